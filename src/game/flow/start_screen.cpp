/*
 * Runs the office screen and the choice of a case, from the play button to a running level.
 * StartScreen::StartGame activates the case choice, whose PickCaseWidget::OnEnable fills the file
 * buttons from the level manager's selection. A pressed FileButton starts its case at once or, as
 * the special file, after a rewarded video, and both ways end in PickCase, which hands the level
 * to the level manager before the game manager starts it. The screen also follows events for
 * money, upgrades, visibility and the back button.
 */
#include "game/flow/start_screen.h"

#include "game/extras/office_upgrades.h"
#include "game/extras/subscriber_extras.h"
#include "game/flow/ad_locations.h"
#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/game_texts.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/flow/ui_motion.h"

#include "core/facade/morva_market_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "services/gamecore/game_core_events.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace Game {

namespace {

// Puts commas between groups of three digits, working from the right so that earlier insertions do
// not shift later positions. For 1234567 the commas go in at 4 and then at 1, giving 1,234,567;
// for 100 the first position is 0 and the loop does not run. The sign is taken off first, so it is
// not counted as a digit.
std::string Thousands(std::int64_t amount)
{
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return amount < 0 ? "-" + digits : digits;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// StartScreen

void StartScreen::Describe(Engine::Schema<StartScreen>& schema)
{
    schema.Field("m_text", &StartScreen::m_text)
        .Field("m_moneyText", &StartScreen::m_moneyText)
        .Field("m_canvasGroup", &StartScreen::m_canvasGroup)
        .Field("m_pickCase", &StartScreen::m_pickCase)
        .Field("m_playButton", &StartScreen::m_playButton)
        .Handler("StartGame", &StartScreen::StartGame);
}

void StartScreen::OnCreate()
{
    Listen(GameplayEvents::ShowStartScreen, &StartScreen::HandleShowStartScreen);
    Listen(ZRGameCore::Events::GameCoreEvents::MoneyValueChanged, &StartScreen::HandleMoneyChanged);
    Listen(Engine::Input::BackPressed(), &StartScreen::HandleBack);
    Listen(ProjectUpgrades::UpgradeUpgraded, &StartScreen::HandleUpgraded);
    // The choice starts switched off, so that StartGame's SetActive(true) is a real change and
    // enables PickCaseWidget.
    if (m_pickCase) {
        m_pickCase->SetActive(false);
    }
    if (m_text) {
        // The counter is 0 for a new player, so the first case reads as number 1.
        m_text->SetText(fmt::format("{} {}", GameTexts::Get("StartScreen.Case"), Progress::GetCurrentLevel() + 1));
    }
    ShowMoney();
}

void StartScreen::OnStart()
{
    // Shown whatever a previous screen left: a start screen is never invisible.
    HandleShowStartScreen(true);
    ZRCore::Ostrel::TryToShowSpecialOfferAtLocation(SPECIAL_OFFER_LOCATION);
    // Not on the first start screen after launch: the player has just arrived. The subscription waits while a special
    // offer is open.
    if (s_initialised) {
        ZRCore::Ostrel::ShowRateUs();
        ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
        if (market != nullptr && !ProjectSpecialOfferPopUp::IsEnabled()) {
            market->TryShowGameSubscriptionPopUp();
        }
    }
    // Set after the check above, so the first start skips the prompts and later ones in the same
    // run show them.
    s_initialised = true;
}

void StartScreen::ShowMoney()
{
    if (m_moneyText) {
        m_moneyText->SetText(Thousands(Money::GetBalance()));
    }
}

void StartScreen::HandleMoneyChanged(std::int64_t /*total*/, const std::string& /*currency*/, std::int64_t /*change*/)
{
    ShowMoney();
}

void StartScreen::StartGame()
{
    // While the choice is open, a second press must not replay the sound and the pop-in.
    if (m_pickCase && m_pickCase->IsActiveSelf()) {
        return;
    }
    // Offline, the settings' rule may stop play behind the forced-connection pop-up.
    if (!ZRCore::Ostrel::CheckCanPlay({})) {
        return;
    }
    GameplayEvents::SendPickACaseOpen();
    GameSound::PlayOneShot("folderOpen");
    if (m_playButton) {
        m_playButton->SetActive(false);
    }
    if (m_pickCase) {
        m_pickCase->SetActive(true);
        StartTask(UiMotion::PopIn(m_pickCase, 0.3f));
    }
}

void StartScreen::HandleBack()
{
    // Back closes the case choice and leaves the office in view.
    if (m_pickCase && m_pickCase->IsActiveSelf()) {
        m_pickCase->SetActive(false);
        if (m_playButton) {
            m_playButton->SetActive(true);
        }
        HandleShowStartScreen(true);
    }
}

// Hides the screen after an office upgrade unless the level cap is reached, in which case it stays
// in view. Other upgrades just refresh the balance.
void StartScreen::HandleUpgraded(const std::string& name)
{
    // The office grows in plain view; the buy button brings the screen back.
    if (name == ProjectUpgrades::OFFICE) {
        if (!ProjectUpgrades::IsAtLevelCap()) {
            HandleShowStartScreen(false);
        }
        GameHaptics::Choose();
    }
    ShowMoney();
}

void StartScreen::OnDestroy()
{
    GameSound::Stop(GameSound::CHANNEL_LOOP);
}

void StartScreen::HandleShowStartScreen(bool show)
{
    if (m_canvasGroup) {
        // Alpha affects how the group looks; the two flags below also stop the hidden screen from
        // taking presses.
        m_canvasGroup->SetAlpha(show ? 1.0f : 0.0f);
        m_canvasGroup->SetInteractable(show);
        m_canvasGroup->SetBlocksRaycasts(show);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// PickCaseWidget

void PickCaseWidget::Describe(Engine::Schema<PickCaseWidget>& schema)
{
    schema.Field("m_multiplierText", &PickCaseWidget::m_multiplierText).Field("m_buttons", &PickCaseWidget::m_buttons);
}

void PickCaseWidget::OnEnable()
{
    LevelManager* levels = LevelManager::Instance();
    // The selection is drawn when there is none yet, so closing and reopening the choice offers
    // the same cases while the level manager keeps them.
    if (levels->GetLevelSelection().empty()) {
        levels->DoLevelChoice();
    }
    // Subscribers get the fixed multiplier of 5 and other players the tuned one. This value is
    // just shown here; the button passes on a special flag and no number.
    const int multiplier = ZRCore::Ostrel::GetSubscribed() ? VIP_MULT : Tuning::Gameplay().specialCaseCoinMultiplier;
    if (m_multiplierText) {
        m_multiplierText->SetText(fmt::format("X{}", multiplier));
    }
    const auto& offered = levels->GetLevelSelection();
    // Buttons and levels are paired by index, so with three buttons and two offered levels the
    // third button is hidden.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        FileButton* button = m_buttons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // A file with no case to show is hidden; with no video to offer, the special file is a plain one.
        const bool shown = i < offered.size();
        button->GetGameObject().SetActive(shown);
        if (shown) {
            // Has to come before Configure, which asks IsSpecialCase() whether to count an offered
            // video.
            button->SetSpecialOffered(GameAds::CanShowRewardAd());
            button->Configure(offered[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// FileButton

void FileButton::Describe(Engine::Schema<FileButton>& schema)
{
    schema.Field("m_specialCase", &FileButton::m_specialCase)
        .Field("m_title", &FileButton::m_title)
        .Handler("OnPressed", &FileButton::OnPressed);
}

void FileButton::Configure(const LevelManager::Level& level)
{
    m_levelData = level;
    if (m_title && level) {
        m_title->SetText(level->GetDescriptionText(GameTexts::Get));
    }
    // Counts the offer when the file is shown, whether or not the player goes on to press it.
    if (IsSpecialCase()) {
        GameAds::IncreaseRewardAdOfferedCount(AdLocations::Reward::SPECIAL_CASE);
    }
}

void FileButton::SetSpecialOffered(bool offered)
{
    m_specialOffered = offered;
    // The marks follow IsSpecialCase() and not the argument alone, so an ordinary file hides them
    // even when a video is available. A mark that the button's object lacks is skipped.
    for (const char* mark : {"Video", "Badge", "Multiplier"}) {
        if (Engine::GameObject* child = GetGameObject().Find(mark)) {
            child->SetActive(IsSpecialCase());
        }
    }
}

void FileButton::OnPressed()
{
    GameSound::PlayOneShot("fileTap");
    GameHaptics::Tap();
    if (!IsSpecialCase()) {
        PickCase(false);
        return;
    }
    // The video may finish after this button is gone, so the callback holds a Ref and tests it
    // before use, where a captured this could dangle.
    Engine::Ref<FileButton> self = this;
    GameAds::ShowRewardAd(AdLocations::Reward::SPECIAL_CASE, [self] {
        if (self) {
            self->StartSpecialCase();
        }
    });
}

void FileButton::StartSpecialCase()
{
    PickCase(true);
}

void FileButton::PickCase(bool special)
{
    GameManager* manager = GameManager::Instance();
    // The first pick wins: once a level runs, another file or a late video starts nothing.
    if (!m_levelData || manager == nullptr || manager->IsPlaying()) {
        return;
    }
    // Written for both kinds of pick, so a plain pick also clears a flag left on the level
    // earlier. It is set before ChooseLevel and StartGame so that both already see it.
    m_levelData->Special = special;
    LevelManager::Instance()->ChooseLevel(m_levelData);
    manager->StartGame();
}

void GameOverScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN);
}

} // namespace Game
