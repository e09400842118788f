/*
 * Builds the row of people, moves and animates each of them, and carries an arrest through to its
 * verdict. GenerateSuspects clears the old row and notes the level; MakeNextSuspect is then called
 * until it returns false, making one person per call and dressing and placing them all in the
 * last. One of them is kept as the solution, against which an arrest is checked. Arrest plays the
 * reaction at once and leaves money, progress and the next screen to a task that acts two seconds
 * later.
 */
#include "game/parade/suspect_manager.h"

#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/levels/level_manager.h"
#include "game/outcomes/level_complete_screen.h"
#include "game/parade/suspect_row.h"

#include "core/facade/ostrel.h"

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Game {

// ---------------------------------------------------------------------------------------------------------------------
// Suspect

void Suspect::Describe(Engine::Schema<Suspect>& schema)
{
    // OneFigureModel looks up m_male and m_female by these names in the template's JSON, so a
    // rename here has to be made there as well.
    schema.Field("m_male", &Suspect::m_male).Field("m_female", &Suspect::m_female).Field("m_body", &Suspect::m_body);
}

// Returns a lighter model for a person of one gender: a copy of the JSON in which the figure that
// will stay hidden has lost its children. The copy keeps the shared model intact for the other
// gender. Wherever the expected structure is not found, the full model is returned, which works as
// well but costs more to make.
std::shared_ptr<const Engine::Template> Suspect::OneFigureModel(const std::shared_ptr<const Engine::Template>& model,
                                                                bool male)
{
    // The other figure is the object that the person's own component names; what it holds goes, the figure stays.
    auto json = std::make_shared<Engine::Json>(model->GetJson());
    const auto components = json->find("components");
    if (components == json->end() || !components->is_array()) {
        return model;
    }
    for (const Engine::Json& component : *components) {
        const auto figure = component.find(male ? "m_female" : "m_male");
        if (component.value("type", "") != "Suspect" || figure == component.end() || !figure->is_string()) {
            continue;
        }
        Engine::Json* node = json.get();
        const std::string path = figure->get<std::string>();
        for (std::size_t from = 0; node != nullptr && from <= path.size();) {
            // Walks the path one name at a time, starting below the root. "Body/Female" gives
            // "Body" from 0 to 4, then "Female" from 5 to 11; find reports no further slash, min
            // turns that into the length, and from becomes 12, which ends the loop. A name with no
            // matching child makes node null and ends it too.
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, to - from);
            Engine::Json* next = nullptr;
            if (const auto children = node->find("children"); children != node->end() && children->is_array()) {
                for (Engine::Json& child : *children) {
                    if (child.value("name", "") == name) {
                        next = &child;
                        break;
                    }
                }
            }
            node = next;
            from = to + 1;
        }
        // Nothing erased means nothing saved, so the original model is handed back instead of an
        // equal copy.
        if (node != nullptr && node->erase("children") > 0) {
            return std::make_shared<Engine::Template>(model->GetPath(), std::move(json));
        }
        break;
    }
    return model;
}

template <class Description>
void Suspect::ConfigureFigure(const Description& description, bool male, bool prisionerOutfit)
{
    // Goes with the body's return to the origin below: a newly dressed person counts as standing
    // in line and must also be there.
    m_inLine = true;
    m_isMale = male;
    if (m_male) {
        m_male->SetActive(male);
    }
    if (m_female) {
        m_female->SetActive(!male);
    }
    Engine::GameObject* figure = male ? m_male.Get() : m_female.Get();
    m_activeCharacterConfig = figure != nullptr ? figure->GetComponentInChildren<ConfigurableCharacter>(true) : nullptr;
    GameManager* manager = GameManager::Instance();
    MaterialSelector* materials = manager != nullptr ? manager->GetMaterialSelector() : nullptr;
    if (m_activeCharacterConfig && materials != nullptr) {
        // The two descriptions are different types, so the call that does not fit has to be
        // dropped at compile time.
        if constexpr (std::is_same_v<Description, MaleCharacterDescription>) {
            m_activeCharacterConfig->ConfigureMale(description, *materials);
        } else {
            m_activeCharacterConfig->ConfigureFemale(description, *materials);
        }
        if (prisionerOutfit) {
            m_activeCharacterConfig->ConfigureAsPrisioner();
        }
    }
    if (m_body) {
        m_body->GetTransform().SetLocalPosition({0, 0, 0});
    }
}

void Suspect::Configure(const MaleCharacterDescription& description, bool prisionerOutfit)
{
    ConfigureFigure(description, true, prisionerOutfit);
}

void Suspect::Configure(const FemaleCharacterDescription& description, bool prisionerOutfit)
{
    ConfigureFigure(description, false, prisionerOutfit);
}

void Suspect::RandomIdle()
{
    const int idle = Engine::Random::Range(0, static_cast<int>(IDLE_ANIMS.size()));
    // The pace depends on the animation drawn: index 0 gives 0.8 and index 1 gives 0.9. The phase
    // is both the animation's starting point and the start of the breathing in OnUpdate, so
    // neighbours with the same idle are not in step.
    m_idleSpeed = 0.8f + 0.1f * static_cast<float>(idle);
    m_idlePhase = Engine::Random::Range(0.0f, 1.0f);
    PlayAnimation(IDLE_ANIMS[static_cast<std::size_t>(idle)], m_idlePhase, 0.1f);
}

void Suspect::PlayAnimation(std::string_view state, float normalisedTime, float crossFadeSeconds)
{
    if (m_activeCharacterConfig) {
        m_activeCharacterConfig->PlayAnimation(state, normalisedTime, crossFadeSeconds);
    }
}

void Suspect::OnUpdate()
{
    // Breathing: a slow squash and stretch, each person at a pace and phase of their own.
    m_idlePhase += Engine::Time::GetDeltaTime() * 0.45f * m_idleSpeed;
    // The phase counts whole breaths, and 6.28 turns it into an angle. At a pace of 0.8 it grows
    // by 0.36 a second, so one breath takes about 2.8 seconds.
    const float breath = std::sin(m_idlePhase * 6.2831853f);
    if (m_body) {
        m_body->GetTransform().SetLocalScale({1.0f - 0.012f * breath, 1.0f + 0.018f * breath, 1.0f - 0.012f * breath});
    }
}

void Suspect::StepFoward()
{
    if (m_activeCharacterConfig && m_activeCharacterConfig->IsSmelly()) {
        GameSound::Play("smellyFly", GameSound::CHANNEL_LOOP, true, true);
    }
    // While this is set, ChooseGuiltyWidget takes neither a press nor a tap for this person. Step
    // clears it on arrival.
    m_changingPosition = true;
    PlayAnimation("Character_StepFoward");
    GameHaptics::Tap();
    m_stepTask.Stop();
    // Forward is local -x. The distance grows with the figure's scale, so that larger figures step
    // out in proportion.
    m_stepTask = StartTask(Step(-STEP_DISTANCE * FigureScale(), false, true));
}

void Suspect::Stepback()
{
    // The loop that StepFoward may have started has no end of its own, so it is stopped here even
    // for somebody out of sight.
    GameSound::Stop(GameSound::CHANNEL_LOOP);
    // An older step has to end before the body is put in place, or it would go on moving it
    // afterwards.
    m_stepTask.Stop();
    if (!IsActiveAndEnabled()) {
        // Out of sight: in line at once.
        if (m_body) {
            m_body->GetTransform().SetLocalPosition({0, 0, 0});
        }
        m_inLine = true;
        m_changingPosition = false;
        return;
    }
    m_changingPosition = true;
    PlayAnimation("Character_StepBack", 0, 0.1f);
    m_stepTask.Stop();
    m_stepTask = StartTask(Step(0, true, false));
}

Engine::Task Suspect::Step(float toX, bool inLineAtEnd, bool announce)
{
    if (!m_body) {
        co_return;
    }
    Engine::Transform& body = m_body->GetTransform();
    // Read from the body rather than assumed, so a step that interrupts another one goes on from
    // where the body is.
    const float fromX = body.GetLocalPosition().x;
    const float hop = 0.25f * FigureScale();
    for (float t = 0; t < STEP_SECONDS; t += Engine::Time::GetDeltaTime()) {
        // The curve below runs from 0 at k = 0 to 1 at k = 1 and peaks at about 1.05 near k =
        // 0.64, so the body goes some 5 percent too far and comes back.
        const float k = t / STEP_SECONDS;
        // Ease out with a small overshoot, and a hop on the way.
        const float eased = 1 + 2.2f * std::pow(k - 1, 3.0f) + 1.2f * std::pow(k - 1, 2.0f);
        const Engine::Vec3 at = body.GetLocalPosition();
        body.SetLocalPosition({Engine::Lerp(fromX, toX, eased), hop * std::sin(k * 3.14159265f), at.z});
        co_await Engine::NextFrame();
    }
    // The loop's last frame falls short of the end, so the exact place is set here, with the hop's
    // height back at 0.
    body.SetLocalPosition({toX, 0, 0});
    // Both flags are settled before the event goes out, so a listener finds the person already in
    // front. m_inLine changes only here, which means that somebody still stepping out counts as in
    // line.
    m_inLine = inLineAtEnd;
    m_changingPosition = false;
    if (announce) {
        GameplayEvents::SendShowArrestButton();
    } else {
        RandomIdle();
    }
}

Engine::Task Suspect::Hop()
{
    if (!m_body) {
        co_return;
    }
    Engine::Transform& body = m_body->GetTransform();
    const Engine::Vec3 base = body.GetLocalPosition();
    // As high against each person's own height, so that the close-up, which frames people by their height, shows
    // the same hop for everybody.
    const float height = 0.5f * FigureScale() * GetHeightScale();
    // One full sine turn in 0.6 seconds, made positive, gives two hops of 0.3 seconds each.
    for (float t = 0; t < 0.6f; t += Engine::Time::GetDeltaTime()) {
        body.SetLocalPosition({base.x, height * std::abs(std::sin(t / 0.6f * 6.2831853f)), base.z});
        co_await Engine::NextFrame();
    }
    body.SetLocalPosition(base);
}

// Where the body ends up after StepFoward, in world space, wherever it is at the moment. Both use
// the same distance, so a change to one has to be made to the other.
Engine::Vec3 Suspect::GetFrontPosition() const
{
    return GetTransform().TransformPoint({-STEP_DISTANCE * FigureScale(), 0, 0});
}

float Suspect::GetHeightScale() const
{
    return m_activeCharacterConfig ? m_activeCharacterConfig->GetHeightScale() : 1.0f;
}

// Takes x for the whole figure, which assumes that it is scaled evenly. With no figure the
// distances stay unscaled.
float Suspect::FigureScale() const
{
    const Engine::GameObject* figure = m_isMale ? m_male.Get() : m_female.Get();
    return figure != nullptr ? figure->GetTransform().GetLocalScale().x : 1.0f;
}

void Suspect::PlayArrestedAnimation(bool success)
{
    GameSound::Stop(GameSound::CHANNEL_LOOP);
    GameSound::PlayOneShot(success ? "guiltyReact" : "playerInnocent");
    PlayAnimation(success ? "Character_Arrested_Guilty" : "Character_Arrested_Innocent");
    StartTask(Hop());
}

void Suspect::PlaySatDownAngryAnimation()
{
    PlayAnimation("Character_Angry_Guilty");
    GameSound::PlayOneShot(m_isMale ? "angryReactionMale" : "angryReactionFemale");
}

void Suspect::SpawnFTUEArrow(const Engine::Template& arrow)
{
    // Keeps each person to one arrow, however often this is called.
    DestroyFTUEArrow();
    // Over the figure that is shown: the other one is hidden, and so would be its arrow.
    Engine::GameObject* mount = m_activeCharacterConfig ? m_activeCharacterConfig->GetHatParent() : nullptr;
    Engine::GameObject* parent = mount != nullptr ? mount : &GetGameObject();
    Engine::GameObject* made = arrow.Instantiate(parent);
    // Without a hat mount, above a person's height from their feet (people are under 2 units tall).
    made->GetTransform().SetLocalPosition({0, mount != nullptr ? FTUE_HATE_POS : 2.2f, 0});
    m_ftueArrow = made;
}

void Suspect::DestroyFTUEArrow()
{
    if (m_ftueArrow) {
        Engine::GameObject::Destroy(m_ftueArrow.Get());
    }
    m_ftueArrow.Reset();
}

// ChooseGuiltyWidget listens for this event; the press has no effect on the person until that
// widget calls back through the row.
void Suspect::OnColliderPressed()
{
    GameplayEvents::SendPlayerTouchedEvent(this);
}

// ---------------------------------------------------------------------------------------------------------------------
// SuspectManager

void SuspectManager::Describe(Engine::Schema<SuspectManager>& schema)
{
    schema.Field("m_suspectModel", &SuspectManager::m_suspectModel).Field("m_ftueArrow", &SuspectManager::m_ftueArrow);
}

void SuspectManager::OnCreate()
{
    Listen(GameplayEvents::EnableFTUECamera, &SuspectManager::HandleEnableFTUECamera);
    Listen(GameplayEvents::PersonArrested, &SuspectManager::HandlePersonArrested);
}

void SuspectManager::HandleEnableFTUECamera()
{
    // The solution is known only once DressRow has run, so an event that comes earlier places no
    // arrow.
    if (m_solution && m_ftueArrow) {
        m_solution->SpawnFTUEArrow(*m_ftueArrow);
    }
}

void SuspectManager::HandlePersonArrested()
{
    for (const auto& member : m_suspects) {
        if (member) {
            member->DestroyFTUEArrow();
        }
    }
}

Suspect* SuspectManager::MakeSuspect(std::optional<bool> male)
{
    // Without a gender the full model with both figures is used. There has to be a model by now:
    // GenerateSuspects leaves no level pending without one, so row building does not get this far.
    const Engine::Template& model = male ? OneGenderModel(*male) : *m_suspectModel;
    Engine::GameObject* made = model.Instantiate(&GetGameObject());
    return made->GetComponent<Suspect>();
}

const Engine::Template& SuspectManager::OneGenderModel(bool male)
{
    // Slot 0 is for men and slot 1 for women. Each is trimmed on first use and kept for later
    // rows.
    std::shared_ptr<const Engine::Template>& model = m_oneGenderModels[male ? 0 : 1];
    if (!model) {
        model = Suspect::OneFigureModel(m_suspectModel, male);
    }
    return *model;
}

void SuspectManager::GenerateSuspects()
{
    Engine::GameObject& self = GetGameObject();
    while (self.GetChildCount() > 0) {
        Engine::GameObject* old = self.GetChild(0);
        // Takes the child out of the count at once, so the loop ends and the new row does not mix
        // with the old one.
        old->SetParent(nullptr);
        Engine::GameObject::Destroy(old);
    }
    m_suspects.clear();
    m_made.clear();
    m_solution.Reset();
    m_arrested.Reset();
    m_success = false;
    const LevelManager::Level& level = LevelManager::Instance()->GetCurrentLevel();
    // With no model or no level nothing is pending, so MakeNextSuspect returns false straight away
    // and the row stays empty.
    m_pendingLevel = m_suspectModel ? level : nullptr;
}

bool SuspectManager::MakeNextSuspect()
{
    if (!m_pendingLevel) {
        return false;
    }
    // Making a person from the template is the cost of a row; dressing draws the looks, all in one go in a frame of
    // its own after the last person is made, so that nothing drawn in the frames between can change them.
    const std::size_t count = m_pendingLevel->males.size() + m_pendingLevel->females.size() + 1;
    // The count is the innocents and one culprit. Three men and two women make six: six calls
    // return true, the seventh dresses the row and returns false, and so does any call after it.
    if (m_made.size() < count) {
        // The gender is foretold in the order in which DressRow will ask, so the people made here
        // fit without being made again.
        const bool male = SuspectRow::AsksForMale(*m_pendingLevel, m_made.size());
        Suspect* suspect = MakeSuspect(male);
        // Undressed people wait out of sight, far below the row; hiding them would wake them twice.
        suspect->GetGameObject().GetTransform().SetLocalPosition({0, -1000, 0});
        m_made.push_back({suspect, male});
        return true;
    }
    DressRow();
    return false;
}

void SuspectManager::FinishSuspects()
{
    // The body is empty because each call does its own work, the last one being the dressing.
    while (MakeNextSuspect()) {
    }
}

void SuspectManager::DressRow()
{
    // Both members are emptied before the work starts, so the row is dressed once and a further
    // MakeNextSuspect finds nothing to do.
    const LevelManager::Level level = std::exchange(m_pendingLevel, nullptr);
    std::vector<Made> made = std::exchange(m_made, {});
    std::size_t next = 0;
    const auto take = [this, &made, &next](bool male) {
        Suspect* suspect = next < made.size() ? made[next].suspect.Get() : nullptr;
        // The prepared person has the other gender's figure stripped and cannot be dressed as it,
        // so a mismatch is replaced by a fresh one. The index moves on either way, to stay in step
        // with the requests.
        if (suspect != nullptr && made[next].male != male) {
            Engine::GameObject::Destroy(&suspect->GetGameObject());
            suspect = nullptr;
        }
        ++next;
        return suspect != nullptr ? suspect : MakeSuspect(male); // one that went meanwhile is made again
    };
    // Each callback overwrites this, so after Build it holds the last person made.
    Suspect* culprit = nullptr;
    auto row = SuspectRow::Build<Suspect*>(
        *level,
        [&](const MaleCharacterDescription& male) {
            Suspect* suspect = take(true);
            suspect->Configure(male, false);
            culprit = suspect;
            return suspect;
        },
        [&](const FemaleCharacterDescription& female) {
            Suspect* suspect = take(false);
            suspect->Configure(female, false);
            culprit = suspect;
            return suspect;
        });
    // The culprit is made last.
    m_solution = culprit;
    // The row's order decides the place, not the order of making. This also brings people up from
    // their waiting place: index 2 stands two separations along z.
    for (std::size_t i = 0; i < row.people.size(); ++i) {
        Suspect* suspect = row.people[i];
        suspect->GetGameObject().GetTransform().SetLocalPosition({0, 0, SEPARATION * static_cast<float>(i)});
        suspect->RandomIdle();
        m_suspects.emplace_back(suspect);
    }
}

void SuspectManager::StepBack(Suspect* suspect)
{
    for (const auto& member : m_suspects) {
        // Somebody who is not in this row, or null, is ignored; a member that has gone reads as
        // null and must not match a null argument.
        if (member.Get() == suspect && suspect != nullptr) {
            suspect->Stepback();
        }
    }
}

void SuspectManager::StepFoward(Suspect* suspect)
{
    for (const auto& member : m_suspects) {
        if (member.Get() == suspect && suspect != nullptr) {
            suspect->StepFoward();
        }
    }
}

void SuspectManager::StepAllBackInLine(bool force)
{
    for (const auto& member : m_suspects) {
        // IsInLine stays true until a step forward is complete, so without force somebody still on
        // the way out is passed over.
        if (member && (force || !member->IsInLine())) {
            member->Stepback();
        }
    }
}

bool SuspectManager::IsCorrect(const Suspect* suspect) const
{
    // The null test matters while no solution is set, when a null suspect would otherwise equal
    // it.
    return suspect != nullptr && suspect == m_solution.Get();
}

// Clears the way for another arrest in the same row, since Arrest refuses while m_arrested is set.
// People and solution stay as they are.
void SuspectManager::ResetArrest()
{
    m_arrested.Reset();
    m_success = false;
}

bool SuspectManager::Arrest(Suspect* suspect)
{
    // Nobody chosen, or somebody arrested already: nothing to do.
    if (suspect == nullptr || m_arrested) {
        return false;
    }
    m_arrested = suspect;
    // Stored as well as used here, because Verdict reads it after its wait.
    m_success = IsCorrect(suspect);
    suspect->PlayArrestedAnimation(m_success);
    GameSound::PlayOneShot("arrestSound");
    GameHaptics::Choose();
    StartTask(Verdict());
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayCLoseUpCameraTransition();
    }
    return true;
}

Engine::Task SuspectManager::Verdict()
{
    co_await Engine::WaitSeconds(2.0);
    GameManager* manager = GameManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (m_success) {
        // Level and reward are read before CompleteCurrentLevel, so that the payout and the screen
        // both belong to the case just solved.
        const LevelManager::Level level = levels->GetCurrentLevel();
        manager->PlayJailTransition();
        std::int64_t reward = levels->GetCurrentLevelReward(0);
        if (level && level->Special) {
            // Special cases multiply the whole reward: 100 coins at a multiplier of 3 become 300.
            // Subscribers get a fixed multiplier in place of the tuned one, not on top of it.
            reward *= ZRCore::Ostrel::GetSubscribed() ? VIP_SPECIAL_MULT : Tuning::Gameplay().specialCaseCoinMultiplier;
        }
        Money::AddPending(reward);
        GameSound::PlayOneShot("guiltySiren");
        GameHaptics::Pulse(GameHaptics::Type::HEAVY);
        levels->CompleteCurrentLevel();
        Engine::GameObject* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE);
        if (LevelCompleteScreen* complete = screen != nullptr ? screen->GetComponent<LevelCompleteScreen>() : nullptr) {
            complete->Init(level);
        }
    } else {
        // A wrong arrest pays nothing and leaves the level uncompleted; the manager is told before
        // the screen changes.
        Progress::FailStage();
        manager->NoteWrongArrest();
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE);
    }
}

} // namespace Game
