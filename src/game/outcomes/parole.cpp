/*
 * Runs a parole case from the count that makes it due to the payout. The system seats a prisoner,
 * has a mugshot taken of a second copy, draws three statements and fills the widget's folder; the
 * widget sends keep and release presses back to it. The calls run in the order IsParoleLevel,
 * StartParoleCase, OpenParoleFolder, one decision, then FinishParole, which the result's button
 * reaches through a callback. The right answer is fixed by IsParoleLevel and read again when
 * statements are drawn and when the decision is judged. The widget holds the reward and its
 * multiplier and pays when the claim is pressed.
 */
#include "game/outcomes/parole.h"
#include "game/characters/configurable_character.h"
#include "game/characters/officers.h"

#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/game_texts.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/flow/project_analytics.h"
#include "game/flow/tuning.h"
#include "game/flow/ui_motion.h"
#include "game/levels/game_buckets.h"
#include "game/outcomes/jail.h"
#include "game/parade/suspect_manager.h"

#include "core/facade/ostrel.h"
#include "services/ui/ui_animator.h"

#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/render/render_target.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Game {

using ZRCore::Ostrel;

namespace {

// Walks from the back, swapping each item with one at or before it. The range ends at i + 1 so
// that an item may also stay where it is; without that some orders could never come up.
template <class T>
void Shuffle(std::vector<T>& list)
{
    // The size becomes an int before 1 is taken off, so an empty list starts at -1 and skips the
    // loop instead of wrapping to a huge unsigned number.
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(Engine::Random::Range(0, i + 1))]);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// ParoleStatements

void ParoleStatements::InitialiseStatements()
{
    // Drawing a statement removes it from its pool, so both pools are rebuilt in full for each
    // case, from Good0 and Bad0 up to Good23 and Bad23.
    m_positives.clear();
    m_negatives.clear();
    for (int i = 0; i < POOL_SIZE; ++i) {
        m_positives.push_back(GameTexts::Get(fmt::format("Parole.Good{}", i)));
        m_negatives.push_back(GameTexts::Get(fmt::format("Parole.Bad{}", i)));
    }
    Shuffle(m_positives);
    Shuffle(m_negatives);
}

// Draws without replacement: the text is moved out and its slot erased, which is what keeps a
// statement from coming up twice in a case. An empty pool gives the error string rather than an
// index out of range.
std::string ParoleStatements::GetStatement(bool good)
{
    std::vector<std::string>& list = good ? m_positives : m_negatives;
    if (list.empty()) {
        return std::string(LevelData::ERROR_STRING);
    }
    const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
    std::string statement = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return statement;
}

// ---------------------------------------------------------------------------------------------------------------------
// ParoleSystem

void ParoleSystem::Describe(Engine::Schema<ParoleSystem>& schema)
{
    // A case can run with the other references unset, each being checked before use, but without
    // m_suspectModel StartParoleCase refuses, since MakePerson has nothing to copy.
    schema.Field("m_suspectModel", &ParoleSystem::m_suspectModel)
        .Field("m_prisonerSeat", &ParoleSystem::m_prisonerSeat)
        .Field("m_mugshotSpawn", &ParoleSystem::m_mugshotSpawn)
        .Field("m_mugshotCam", &ParoleSystem::m_mugshotCam)
        .Field("m_prisonerNameBoard", &ParoleSystem::m_prisonerNameBoard)
        .Field("m_witness", &ParoleSystem::m_witness);
}

std::vector<ParoleSystem::ParoleEntry> ParoleSystem::Sequence()
{
    return Tuning::Gameplay().paroleSettings;
}

// Adds one to the stored count and looks for an entry with exactly that number. With entries at 2
// and 5, the second and fifth calls return true, the count then starts over, and the seventh and
// tenth are next. Every call counts, so it must be made once per completion.
bool ParoleSystem::IsParoleLevel()
{
    const int n = Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, 0) + 1;
    Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, n);
    const std::vector<ParoleEntry> sequence = Sequence();
    bool due = false;
    for (const ParoleEntry& entry : sequence) {
        if (entry.paroleLevelID == n) {
            // Changes only on a match, so the answer stays as it is through the whole case that
            // follows.
            m_shouldBeKeptInJail = entry.paroleIsGuilty;
            due = true;
            break;
        }
    }
    // The last entry marks the end of the cycle, so the sequence has to be in rising order: an
    // entry numbered above the last would never be reached. With no sequence the count is held at
    // 0.
    if (sequence.empty() || n >= sequence.back().paroleLevelID) {
        Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, 0);
    }
    return due;
}

bool ParoleSystem::StartParoleCase()
{
    // All three gates are closed before anything can fail, so presses left over from an earlier
    // case decide nothing.
    m_decided = false;
    m_open = false;
    m_canStamp = false;
    m_paroledCriminalData = LevelManager::Instance()->GetLevelDataForParole();
    // No prisoner, or one whose case is gone: no parole case, and the list keeps nobody who cannot be shown.
    if (!m_paroledCriminalData || !m_suspectModel) {
        return false;
    }
    Engine::GameObject* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::PAROLE_WIDGET);
    m_paroleWidget = screen != nullptr ? screen->GetComponent<ParoleWidget>() : nullptr;
    if (m_paroleWidget) {
        m_paroleWidget->SetSystem(this);
    }
    // The witness has gone; the next case brings one back.
    if (m_witness) {
        m_witness->Hide();
    }
    // Without a seat the prisoner is placed under this system's own object.
    Engine::GameObject* seat = m_prisonerSeat ? m_prisonerSeat.Get() : &GetGameObject();
    // Whatever is not FEMALE is made as a man here and dressed from solutionM below; the two tests
    // must agree, or the figure and its outfit would not match.
    Suspect* prisoner = MakePerson(*seat, m_paroledCriminalData->m_solutionGender != ConfigEnums::Gender::FEMALE);
    if (m_paroledCriminalData->m_solutionGender == ConfigEnums::Gender::FEMALE) {
        prisoner->Configure(m_paroledCriminalData->solutionF, true);
    } else {
        prisoner->Configure(m_paroledCriminalData->solutionM, true);
    }
    // The row's people face along -x; across the desk the prisoner faces the officer along +z.
    prisoner->GetGameObject().GetTransform().SetLocalEuler({0, 90, 0});
    prisoner->PlayIdleAtDeskAnimation();
    m_prisoner = prisoner;
    // The photo's copy of the prisoner is made the frame after: two people and the new screen in one frame would
    // stall it, and the folder with the photo opens well after.
    m_mugshotTask.Stop();
    // The delayed photo needs a task, and an inactive object takes the direct way instead, so the
    // folder still gets its picture.
    if (GetGameObject().IsActiveInHierarchy()) {
        m_mugshotTask = StartTask(TakeMugshotNextFrame());
    } else {
        TakeMugshot();
    }

    // The pools must be full before the draws below, or GetStatement would hand out error strings.
    m_statements.InitialiseStatements();
    std::string inmate;
    if (m_prisonerNameBoard) {
        m_prisonerNameBoard->SetInmateNumber();
        inmate = m_prisonerNameBoard->GetInmateNumber();
    } else {
        inmate = PrisonerNameBoard::NewInmateNumber();
    }
    // The pools were shuffled before this new seed; the draws and the shuffle after it follow from
    // the current second.
    Engine::Random::InitState(static_cast<int>(Engine::Time::NowUnixMilliseconds() / 1000));
    std::vector<std::string> chosen;
    // A prisoner who should stay gets one bad statement for certain and two decided by coin flips,
    // so anything from one to three bad ones. A prisoner who should go gets three good ones. A
    // single bad statement is therefore enough to tell that the right call is to keep.
    if (m_shouldBeKeptInJail) {
        chosen.push_back(m_statements.GetStatement(false));
        for (int i = 0; i < 2; ++i) {
            chosen.push_back(m_statements.GetStatement(Engine::Random::Range(0, 2) == 0));
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            chosen.push_back(m_statements.GetStatement(true));
        }
    }
    // The certain bad statement was pushed first; without this it would always stand on the top
    // line.
    Shuffle(chosen);
    if (m_paroleWidget) {
        m_paroleWidget->Fill(m_paroledCriminalData->GetDescriptionText(GameTexts::Get), inmate, chosen);
        m_paroleWidget->HideFolder();
    }
    return true;
}

Engine::Task ParoleSystem::TakeMugshotNextFrame()
{
    co_await Engine::NextFrame();
    TakeMugshot();
}

// Dresses and places the copy, aims the camera at it, renders once and passes the picture to the
// folder, in that order, because the single render shows only what is in place by then. Any
// earlier copy is let go first, so there is never more than one sitter.
void ParoleSystem::TakeMugshot()
{
    LetGo(m_mugshotSitter);
    if (!m_mugshotSpawn || !m_mugshotCam || !m_paroledCriminalData) {
        return;
    }
    Suspect* sitter =
        MakePerson(*m_mugshotSpawn, m_paroledCriminalData->m_solutionGender != ConfigEnums::Gender::FEMALE);
    if (m_paroledCriminalData->m_solutionGender == ConfigEnums::Gender::FEMALE) {
        sitter->Configure(m_paroledCriminalData->solutionF, true);
    } else {
        sitter->Configure(m_paroledCriminalData->solutionM, true);
    }
    Engine::Transform& transform = sitter->GetGameObject().GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalEuler({0, 0, 0});
    m_mugshotSitter = sitter;
    // The camera rises or sinks to the sitter's face, so that short and tall people alike are taken face on.
    ConfigurableCharacter* rig = sitter->GetActiveCharacter();
    if (Engine::GameObject* head = rig != nullptr ? rig->GetHatParent() : nullptr) {
        // Only the height changes; the camera keeps its distance and sideways place. For an
        // upright head at height 1.6 with a scale of 1, the camera goes to 1.87.
        Engine::Transform& camera = m_mugshotCam->GetGameObject().GetTransform();
        Engine::Vec3 position = camera.GetPosition();
        position.y = head->GetTransform().TransformPoint({0, MUGSHOT_FACE_ABOVE_HEAD, 0}).y;
        camera.SetPosition(position);
    }
    m_mugshotCam->RenderOnce();
    if (m_paroleWidget) {
        Engine::RenderTarget* target = m_mugshotCam->GetTarget();
        m_paroleWidget->SetPhoto(target != nullptr ? target->ColorTexture() : nullptr);
    }
}

// The jail's people are used only if it works from the very same template object, and a null from
// it falls through to a fresh copy. The caller must have checked m_suspectModel, which is used
// here unchecked.
Suspect* ParoleSystem::MakePerson(Engine::GameObject& parent, bool male)
{
    GameManager* manager = GameManager::Instance();
    Jail* jail = manager != nullptr ? manager->GetJail() : nullptr;
    if (jail != nullptr && jail->GetSuspectModel() == m_suspectModel) {
        if (Suspect* person = jail->MakePerson(parent, male)) {
            return person;
        }
    }
    return m_suspectModel->Instantiate(&parent)->GetComponent<Suspect>();
}

// Makes the same template test as MakePerson, so that the jail gets only people of its own kind.
// Takes the member by reference and clears it, which makes a second call harmless.
void ParoleSystem::LetGo(Engine::Ref<Suspect>& person)
{
    if (!person) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    Jail* jail = manager != nullptr ? manager->GetJail() : nullptr;
    if (jail != nullptr && jail->GetSuspectModel() == m_suspectModel) {
        jail->KeepSpare(*person);
    } else {
        Engine::GameObject::Destroy(&person->GetGameObject());
    }
    person.Reset();
}

void ParoleSystem::OpenParoleFolder()
{
    // The two gates open at different times: a decision counts from this moment, while the folder
    // is still coming in, but ink stamps wait for the callback.
    m_open = true;
    GameSound::PlayOneShot("folderOpen");
    if (!m_paroleWidget) {
        m_canStamp = true;
        return;
    }
    // Stamps wait until the folder lies open.
    Engine::Ref<ParoleSystem> self = this;
    m_paroleWidget->OpenFolder([self] {
        if (self) {
            self->m_canStamp = true;
        }
    });
}

void ParoleSystem::Decide(bool release)
{
    // One decision a case: a second press, or a press before the folder opened, decides nothing.
    if (m_decided || !m_open) {
        return;
    }
    // Set before the sequence starts, since the sequence waits several seconds during which more
    // presses can arrive. It also makes CanStamp false at once.
    m_decided = true;
    StartTask(FinishSequence(release));
}

Engine::Task ParoleSystem::FinishSequence(bool release)
{
    GameSound::PlayOneShot("stampFolder");
    GameHaptics::Choose();
    co_await Engine::WaitSeconds(0.5);
    GameSound::PlayOneShot("folderClose");
    if (m_paroleWidget) {
        m_paroleWidget->CloseFolder();
    }
    co_await Engine::WaitSeconds(0.3);
    if (GameManager* manager = GameManager::Instance()) {
        manager->FinishParoleCamera();
    }
    co_await Engine::WaitSeconds(0.5);
    // Right when exactly one of the two holds: releasing someone who should go, or keeping someone
    // who should stay. Releasing (true) a prisoner who should be kept (true) compares equal, so it
    // is wrong and the reward is 0.
    const bool correct = release != m_shouldBeKeptInJail;
    const std::int64_t reward = correct ? LevelManager::Instance()->GetCurrentParoleReward() : 0;
    // Keeping hands the case data back to the jail whether or not the call was right; a released
    // prisoner is not returned.
    if (!release) {
        LevelManager::Instance()->ReturnPrisonerToJail(m_paroledCriminalData);
    }
    // A released prisoner is happy even if the release was wrong. A kept one is angry if they
    // belonged in jail and sad if they did not, so the reaction already hints at the verdict.
    if (m_prisoner) {
        if (release) {
            m_prisoner->PlaySatDownHappyAnimation();
        } else if (m_shouldBeKeptInJail) {
            m_prisoner->PlaySatDownAngryAnimation();
        } else {
            m_prisoner->PlaySatDownSadAnimation();
        }
    }
    GameSound::PlayOneShot(correct ? "goodDecisionSound" : "negativeButton");
    ProjectAnalyticsHandler::SendParoleDecision(correct, Progress::GetCurrentLevel());
    // The reaction plays out before the result comes in over it.
    co_await Engine::WaitSeconds(RESULT_DELAY);
    const std::string context = release ? "release_correct" : "in_jail_correct";
    Engine::Ref<ParoleSystem> self = this;
    if (m_paroleWidget) {
        m_paroleWidget->ShowResult(release, correct, reward, context, [self] {
            if (self) {
                self->FinishParole();
            }
        });
    } else {
        // With no widget there is no button to end the case, so it ends here.
        FinishParole();
    }
}

void ParoleSystem::FinishParole()
{
    // Stopped first, since a photo still waiting for its frame would make a new sitter after the
    // old one was let go.
    m_mugshotTask.Stop();
    LetGo(m_prisoner);
    LetGo(m_mugshotSitter);
    if (m_paroleWidget) {
        m_paroleWidget->RemoveAllStamps();
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->ResetScene();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// ParoleWidget

void ParoleWidget::Describe(Engine::Schema<ParoleWidget>& schema)
{
    // The four Pressed handlers have no caller in this class and are reached by the names given
    // here, so a changed name must be changed wherever it is used too.
    schema.Field("m_folder", &ParoleWidget::m_folder)
        .Field("m_caseName", &ParoleWidget::m_caseName)
        .Field("m_inmate", &ParoleWidget::m_inmate)
        .Field("m_photo", &ParoleWidget::m_photo)
        .Field("m_statementTexts", &ParoleWidget::m_statementTexts)
        .Field("m_stamp", &ParoleWidget::m_stamp)
        .Field("m_stampSprite", &ParoleWidget::m_stampSprite)
        .Field("m_stampContainer", &ParoleWidget::m_stampContainer)
        .Field("m_result", &ParoleWidget::m_result)
        .Field("m_resultTitle", &ParoleWidget::m_resultTitle)
        .Field("m_moneyEarned", &ParoleWidget::m_moneyEarned)
        .Field("m_mult", &ParoleWidget::m_mult)
        .Field("m_animator", &ParoleWidget::m_animator)
        .Field("m_verdict", &ParoleWidget::m_verdict)
        .Field("m_claimButton", &ParoleWidget::m_claimButton)
        .Field("m_continueButton", &ParoleWidget::m_continueButton)
        .Handler("ClaimPressed", &ParoleWidget::ClaimPressed)
        .Handler("ContinuePressed", &ParoleWidget::ContinuePressed)
        .Handler("KeepPressed", &ParoleWidget::KeepPressed)
        .Handler("ReleasePressed", &ParoleWidget::ReleasePressed)
        .Handler("AnimEvent_TryShowMult", &ParoleWidget::AnimEvent_TryShowMult)
        .Handler("AnimEvent_UpdateEarnings", &ParoleWidget::AnimEvent_UpdateEarnings);
}

void ParoleWidget::OnCreate()
{
    // Read once, when the screen is made: the badge, the shown amount and the payout all use this
    // value, so they agree even if the subscription changes meanwhile.
    m_earningMult = Ostrel::GetSubscribed() ? VIP_MULT : 1;
    if (m_result) {
        m_result->SetActive(false);
    }
    if (m_stamp) {
        m_stamp->SetActive(false);
    }
    if (m_mult) {
        m_mult->SetActive(false);
    }
}

void ParoleWidget::OnUpdate()
{
    if (m_stamping || !m_system || !m_system->CanStamp() || !Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const Engine::Vec2 pointer = Engine::Input::GetMousePosition();
    // A press on keep or release is the decision, not a stamp.
    const Engine::GameObject* target = Engine::EventSystem::FindPressTarget(pointer);
    if (target != nullptr && target->GetComponent<Engine::Selectable>() != nullptr) {
        return;
    }
    Stamp(pointer);
}

// Checks the paper and the running stamp itself but not CanStamp, which OnUpdate asks first;
// another caller has to do the same.
void ParoleWidget::Stamp(Engine::Vec2 screenPoint)
{
    Engine::GameObject* paper = m_stampContainer.Get();
    const auto* rect = paper != nullptr ? paper->GetComponent<Engine::RectTransform>() : nullptr;
    if (m_stamping || !m_stampSprite || rect == nullptr || !rect->ContainsScreenPoint(screenPoint)) {
        return;
    }
    const std::optional<Engine::Vec2> at = rect->ScreenToNormalizedPoint(screenPoint);
    if (!at) {
        return;
    }
    Engine::GameObject* mark = m_stampSprite->Instantiate(paper);
    if (auto* markRect = mark->GetComponent<Engine::RectTransform>()) {
        // Both anchors sit on the pressed point as a fraction of the paper, with no offset, so the
        // mark keeps its place if the paper changes size. A press a quarter across and halfway up
        // gives (0.25, 0.5).
        markRect->SetAnchors(*at, *at);
        markRect->SetAnchoredPosition({0, 0});
    }
    mark->GetTransform().SetLocalEuler({0, 0, Engine::Random::Range(STAMP_MIN_ANGLE, STAMP_MAX_ANGLE)});
    m_inkMarks.emplace_back(mark);
    // Has to be set before StampDown starts, because that task is what clears it; the other way
    // round could leave stamping blocked.
    m_stamping = true;
    GameSound::PlayOneShot("stampFolder");
    GameHaptics::Choose();
    StartTask(StampDown(mark));
}

// Takes the mark by value, so the reference lives in the task across the wait. The flag is cleared
// even if the mark is already gone, or no further stamp could be made.
Engine::Task ParoleWidget::StampDown(Engine::Ref<Engine::GameObject> mark)
{
    if (mark) {
        co_await UiMotion::PopIn(mark, STAMP_SECONDS);
    }
    m_stamping = false;
}

void ParoleWidget::RemoveAllStamps()
{
    for (const Engine::Ref<Engine::GameObject>& mark : m_inkMarks) {
        if (mark) {
            Engine::GameObject::Destroy(mark.Get());
        }
    }
    m_inkMarks.clear();
}

void ParoleWidget::SetPhoto(std::shared_ptr<const Engine::Texture> photo)
{
    if (m_photo) {
        m_photo->SetTexture(std::move(photo));
    }
}

void ParoleWidget::Fill(const std::string& caseName, const std::string& inmate,
                        const std::vector<std::string>& statements)
{
    if (m_caseName) {
        m_caseName->SetText(caseName);
    }
    if (m_inmate) {
        m_inmate->SetText(inmate);
    }
    // Stops at the shorter of the two lists: spare statements are dropped, and spare text lines
    // keep what they showed before.
    for (std::size_t i = 0; i < m_statementTexts.size() && i < statements.size(); ++i) {
        if (m_statementTexts[i]) {
            m_statementTexts[i]->SetText(statements[i]);
        }
    }
}

void ParoleWidget::OpenFolder(std::function<void()> opened)
{
    // On this path the folder object is not switched on here, so the animation state has to show
    // it after HideFolder. Without the state, the folder pops in and `opened` runs at once, not at
    // the end of the pop.
    if (m_animator && m_animator->HasAnimationStateWithName(OPEN_FOLDER)) {
        m_animator->PlayAnimation(OPEN_FOLDER, std::move(opened));
        return;
    }
    if (m_folder) {
        m_folder->SetActive(true);
        StartTask(UiMotion::PopIn(m_folder, 0.35f));
    }
    if (opened) {
        opened();
    }
}

void ParoleWidget::CloseFolder()
{
    if (m_animator && m_animator->HasAnimationStateWithName(CLOSE_FOLDER)) {
        m_animator->PlayAnimation(CLOSE_FOLDER);
        return;
    }
    HideFolder();
}

void ParoleWidget::HideFolder()
{
    if (m_folder) {
        m_folder->SetActive(false);
    }
}

const char* ParoleWidget::IntroState(bool shouldBeKept, bool correct)
{
    if (shouldBeKept) {
        return correct ? INTRO_BAD_GOOD : INTRO_BAD_BAD;
    }
    return correct ? INTRO_GOOD_GOOD : INTRO_GOOD_BAD;
}

void ParoleWidget::ShowResult(bool release, bool correct, std::int64_t reward, std::string context,
                              std::function<void()> callback)
{
    // Stored before the card is shown, because the buttons and the keyframes read these values.
    m_buttonCallback = std::move(callback);
    m_moneyToEarn = reward;
    m_moneyAnalytics = std::move(context);
    if (m_resultTitle) {
        m_resultTitle->SetText(GameTexts::Get(correct ? "ParoleWidget.RightCall" : "ParoleWidget.WrongCall"));
    }
    if (m_moneyEarned) {
        // The reward as won; a subscriber's doubling comes in with the intro.
        m_moneyEarned->SetText(correct ? fmt::format("+${}", reward) : "");
    }
    if (m_verdict) {
        m_verdict->SetText(correct ? ""
                                   : GameTexts::Get(release ? "ParoleWidget.WrongRelease" : "ParoleWidget.WrongKeep"));
    }
    if (!m_result) {
        return;
    }
    m_result->SetActive(true);
    // The intro shows the form's button and calls the keyframes; a screen without it shows everything at once.
    const char* intro = IntroState(release != correct, correct);
    if (m_animator && m_animator->HasAnimationStateWithName(intro)) {
        m_animator->PlayAnimation(intro);
        return;
    }
    StartTask(UiMotion::PopIn(m_result, 0.35f));
    if (m_claimButton) {
        m_claimButton->SetActive(correct);
    }
    if (m_continueButton) {
        m_continueButton->SetActive(!correct);
    }
    // Same order as the keyframes: the badge first, then the amount it doubles.
    if (correct) {
        AnimEvent_TryShowMult();
        AnimEvent_UpdateEarnings();
    }
}

void ParoleWidget::AnimEvent_TryShowMult()
{
    if (m_earningMult <= 1 || !m_mult) {
        return;
    }
    m_mult->SetActive(true);
    PlaceAmountBesideBadge();
}

// Lays out amount, gap and badge as one row centred where the amount stood. On a 400 wide card
// with a full-width amount inset by 40 and a 60 wide badge, the room is 360 and the amount may
// take 290. A text of 150 makes a row of 220 from -110 to 110, with the amount centred at -35 and
// the badge at 80. The caller must have checked m_mult, and the sums expect an amount with centred
// pivot and anchors.
void ParoleWidget::PlaceAmountBesideBadge()
{
    auto* amount = m_moneyEarned ? m_moneyEarned->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    auto* badge = m_mult->GetComponent<Engine::RectTransform>();
    Engine::GameObject* cardObject = m_mult->GetParent();
    auto* card = cardObject != nullptr ? cardObject->GetComponent<Engine::RectTransform>() : nullptr;
    if (amount == nullptr || badge == nullptr || card == nullptr || amount->GetGameObject().GetParent() != cardObject) {
        return;
    }
    // Worked out from where the two stand in the screen's layout, so that showing the badge again changes nothing.
    if (!m_amountPlace) {
        m_amountPlace.emplace(amount->GetAnchoredPosition(), amount->GetSizeDelta());
        m_badgePlace = badge->GetAnchoredPosition();
    }
    const auto [amountPosition, amountSizeDelta] = *m_amountPlace;
    // Before the card has been laid out its width can be 0, and its size delta stands in.
    const float cardWidth = card->GetRect().width > 0 ? card->GetRect().width : card->GetSizeDelta().x;
    // The amount's rectangle stretches across the card and the badge hangs from one point of it; both are kept
    // centred on the card, the row being the amount, the gap and the badge.
    const float amountAnchorWidth = (amount->GetAnchorMax().x - amount->GetAnchorMin().x) * cardWidth;
    const float room = amountAnchorWidth + amountSizeDelta.x;
    const float badgeWidth = badge->GetSizeDelta().x;
    const float widest = std::max(room - badgeWidth - MULT_GAP, 0.0f);
    // Measures the multiplied text although the plain one may still be showing, so the row already
    // fits when the number changes. A reward of 250 is measured as "+$500".
    const std::string shown = fmt::format("+${}", m_moneyToEarn * m_earningMult);
    const float width = std::min(m_moneyEarned->MeasureWidth(shown), widest);
    const float left = amountPosition.x - (width + MULT_GAP + badgeWidth) / 2;

    // A size delta is added to the width between the anchors, so that width is taken off: 150 on a
    // 400 wide stretch becomes -250.
    amount->SetSizeDelta({width - amountAnchorWidth, amountSizeDelta.y});
    amount->SetAnchoredPosition({left + width / 2, amountPosition.y});
    // Turns a position measured from the card's centre into one measured from the badge's own
    // anchor and pivot. A badge hung from the right edge of a 400 wide card takes off 200, so 80
    // becomes -120.
    const float badgeAnchorX = (badge->GetAnchorMin().x - 0.5f) * cardWidth;
    const float badgePivotShift = (badge->GetPivot().x - 0.5f) * badgeWidth;
    badge->SetAnchoredPosition(
        {left + width + MULT_GAP + badgeWidth / 2 - badgeAnchorX + badgePivotShift, m_badgePlace->y});
    // The lower limit never passes the font's own size: a font of 16 keeps 16 as its minimum
    // instead of 20.
    m_moneyEarned->SetBestFit(true, std::min(AMOUNT_MIN_SIZE, m_moneyEarned->GetFontSize()),
                              m_moneyEarned->GetFontSize());
}

void ParoleWidget::AnimEvent_UpdateEarnings()
{
    // Changes only what is shown. ClaimPressed multiplies for itself, so the payout does not
    // depend on this keyframe having run.
    if (m_earningMult > 1 && m_moneyEarned) {
        m_moneyEarned->SetText(fmt::format("+${}", m_moneyToEarn * m_earningMult));
        GameSound::PlayOneShot("CoinWidgetTallyUp");
    }
}

void ParoleWidget::ClaimPressed()
{
    // Pays once: the callback is taken before anything else runs.
    if (!m_buttonCallback || m_claimed) {
        return;
    }
    // Never set back to false, so one widget pays at most once in its life.
    m_claimed = true;
    std::function<void()> callback = std::move(m_buttonCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied by hand; the
    // check at the top relies on that.
    m_buttonCallback = nullptr;
    // Amount and context are copied out before the callback, which resets the scene and may take
    // this widget with it. Nothing after the callback touches a member.
    const std::int64_t amount = m_moneyToEarn * m_earningMult;
    const std::string context = m_moneyAnalytics;
    callback();
    Money::AddToBank(amount, context);
    GameSound::PlayOneShot("positiveButton");
}

// Ends the case without paying. It shares one callback with ClaimPressed, so whichever button is
// pressed first shuts out the other.
void ParoleWidget::ContinuePressed()
{
    if (!m_buttonCallback) {
        return;
    }
    std::function<void()> callback = std::move(m_buttonCallback);
    m_buttonCallback = nullptr;
    callback();
}

void ParoleWidget::KeepPressed()
{
    // The stamp pops in on every press; whether the press counts is left to the system, which
    // takes only the first.
    if (m_stamp) {
        m_stamp->SetActive(true);
        StartTask(UiMotion::PopIn(m_stamp, 0.2f));
    }
    if (m_system) {
        m_system->KeepInJail();
    }
}

void ParoleWidget::ReleasePressed()
{
    if (m_stamp) {
        m_stamp->SetActive(true);
        StartTask(UiMotion::PopIn(m_stamp, 0.2f));
    }
    if (m_system) {
        m_system->Release();
    }
}

} // namespace Game
