/*
 * Sells levels of the office, for money or for a watched video, and changes the furniture to
 * match. The level lives in the upgrade registry under one name, and the office is registered
 * there as soon as the settings allow. Both ways of gaining a level save first and then raise the
 * same event. The furniture manager answers it by showing and hiding objects; the buy button
 * answers it by stepping aside for a while and perhaps opening the video offer. Whichever way that
 * offer ends, it has to bring the start screen back.
 */
#include "game/extras/office_upgrades.h"

#include "game/flow/ad_locations.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/ui_motion.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "gameplay/upgrades/upgrade_manager.h"
#include "services/gamecore/game_core_events.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Game {

namespace {

const std::string OFFICE_NAME{ProjectUpgrades::OFFICE};

struct ShabbyItem {
    std::string_view name;
    int hideAtLevel;
};
// The worn furniture of the early levels, with the first level at which each piece is gone:
// OldDesk is shown at levels 0 to 5 and hidden from 6 on.
constexpr ShabbyItem SHABBY[] = {{"OldDesk", 6}, {"OldChair", 6}, {"CrookedPicture", 11}, {"Bulb", 12}};

} // namespace

namespace {

// The returned pointer belongs to the document, so the caller must keep its shared pointer for as
// long as it uses the settings. Null when the document or its upgrades part is absent.
const ZRMorva::UpgradeSettings* OfficeSettings(const std::shared_ptr<const ZRMorva::MorvaGameSettings>& document)
{
    if (document == nullptr || document->upgrades == nullptr) {
        return nullptr;
    }
    return document->upgrades->officeUpgradeSettings.get();
}

std::shared_ptr<const ZRMorva::MorvaGameSettings> Document()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
}

/// The registry, once the office is in it; registering it first when the settings allow.
ZRGameplay::UpgradeManager* Registry()
{
    ZRGameplay::UpgradeManager* registry = ZRGameplay::UpgradeManager::Instance();
    if (registry != nullptr && !registry->IsRegistered(OFFICE_NAME)) {
        ProjectUpgrades::Config();
    }
    // Asked again because Config fails while there are no settings. A non-null result therefore
    // means that the office is registered.
    return registry != nullptr && registry->IsRegistered(OFFICE_NAME) ? registry : nullptr;
}

} // namespace

// May be called repeatedly: the first success registers the office, and later calls hand the
// current settings to the existing entry. It asks for the registry instance directly, because
// Registry() calls this method in turn. False means that the registry or the settings are not
// there yet and nothing was changed.
bool ProjectUpgrades::Config()
{
    ZRGameplay::UpgradeManager* registry = ZRGameplay::UpgradeManager::Instance();
    const auto document = Document();
    const ZRMorva::UpgradeSettings* settings = OfficeSettings(document);
    if (registry == nullptr || settings == nullptr) {
        return false;
    }
    if (registry->IsRegistered(OFFICE_NAME)) {
        registry->UpdateUpgrade(OFFICE_NAME, *settings);
    } else {
        registry->Register(OFFICE_NAME, *settings, 0);
        registry->Configure(true);
    }
    return true;
}

// Until the office can be registered, the level comes straight from the save, with 0 when none is
// stored, so the furniture can be set up without the settings.
int ProjectUpgrades::GetLevel()
{
    ZRGameplay::UpgradeManager* registry = Registry();
    return registry != nullptr ? registry->GetLevel(OFFICE_NAME)
                               : ZRCore::Ostrel::GetInt(ZRGameplay::UpgradeManager::UPGRADE_LEVEL, 0,
                                                        ZRCore::SaveData::SubKey(OFFICE_NAME));
}

// Without a registered office this answers true, which keeps both upgrade methods from going on.
bool ProjectUpgrades::IsAtLevelCap()
{
    ZRGameplay::UpgradeManager* registry = Registry();
    return registry == nullptr || registry->IsAtLevelCap(OFFICE_NAME);
}

// The 0 returned without a registry is no price to sell at; TryUpgrade tests the cap first, and
// that test already fails the purchase in this case.
std::int64_t ProjectUpgrades::GetCost()
{
    ZRGameplay::UpgradeManager* registry = Registry();
    return registry != nullptr ? registry->GetCost(OFFICE_NAME) : 0;
}

bool ProjectUpgrades::TryUpgrade()
{
    // The cap is tested before anything is taken.
    if (IsAtLevelCap() || !Money::TrySpend(GetCost(), "office_upgrade")) {
        return false;
    }
    // Registry() is not null here, since IsAtLevelCap would have returned true otherwise.
    Registry()->Upgrade(OFFICE_NAME, false);
    ZRCore::Ostrel::Save();
    // Raised last, so that listeners asking for the level or the cost see the new, saved state.
    UpgradeUpgraded.Raise(OFFICE_NAME);
    return true;
}

// Takes no money, but otherwise follows the same order as TryUpgrade: upgrade, save, then tell the
// listeners.
bool ProjectUpgrades::UpgradeForReward()
{
    if (IsAtLevelCap() || Registry() == nullptr) {
        return false;
    }
    Registry()->Upgrade(OFFICE_NAME, true);
    ZRCore::Ostrel::Save();
    UpgradeUpgraded.Raise(OFFICE_NAME);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------------

namespace {

// Ownerless, so that it outlives the pop-up that starts it.
Engine::Task ShowStartScreenAfter(double seconds)
{
    auto wait = Engine::WaitSeconds(seconds);
    co_await wait;
    GameplayEvents::SendShowStartScreen(true);
}

} // namespace

void PopUpUpgradeOffice::Describe(Engine::Schema<PopUpUpgradeOffice>& schema)
{
    schema.Field("m_noThanks", &PopUpUpgradeOffice::m_noThanks)
        .Handler("OnVideoPressed", &PopUpUpgradeOffice::OnVideoPressed)
        .Handler("OnNoThanksPressed", &PopUpUpgradeOffice::OnNoThanksPressed);
}

// A failure to build the pop-up is logged and turned into null, on which
// UpgradeOfficeButton::ShowLater brings back the start screen itself.
PopUpUpgradeOffice* PopUpUpgradeOffice::Open()
{
    try {
        return ShowPopup<PopUpUpgradeOffice>(TEMPLATE_PATH, {});
    } catch (const std::exception& error) {
        ZRCore::Debugging::Debugger::Error(std::string("PopUpUpgradeOffice: ") + error.what());
        return nullptr;
    }
}

// Flips the flag and returns its former value. Starting from true, the first call returns true and
// leaves false, and the second returns false and leaves true, so the turns alternate until Decline
// sets the flag again.
bool PopUpUpgradeOffice::TakeFreePopUpTurn()
{
    s_allowFreePopUp = !s_allowFreePopUp;
    return !s_allowFreePopUp;
}

void PopUpUpgradeOffice::OnStart()
{
    GameAds::IncreaseRewardAdOfferedCount(AdLocations::Reward::OFFICE_UPGRADE);
    const auto document = Document();
    const float delay =
        document && document->gameplaySettings ? document->gameplaySettings->officeUpgradeNoThanksDelay : 0;
    if (Engine::GameObject* noThanks = m_noThanks.Get()) {
        noThanks->SetActive(false);
    }
    // The setting is in milliseconds: 2500 becomes a wait of 2.5 seconds. Without settings the
    // delay is 0.
    StartTask(ShowNoThanksLater(static_cast<double>(delay) / 1000.0));
}

Engine::Task PopUpUpgradeOffice::ShowNoThanksLater(double seconds)
{
    auto wait = Engine::WaitSeconds(seconds);
    co_await wait;
    if (Engine::GameObject* noThanks = m_noThanks.Get()) {
        noThanks->SetActive(true);
    }
}

void PopUpUpgradeOffice::OnVideoPressed()
{
    if (m_settled || IsClosing()) {
        return;
    }
    // The video may outlast the pop-up, so the callback holds a reference it can test instead of a
    // bare this.
    Engine::Ref<PopUpUpgradeOffice> self(this);
    // A watched video pays its level even when the pop-up has gone meanwhile.
    GameAds::ShowRewardAd(AdLocations::Reward::OFFICE_UPGRADE, [self] {
        Engine::Tasks::Start(ShowStartScreenAfter(START_SCREEN_ENABLE_DELAY));
        ProjectUpgrades::UpgradeForReward();
        if (PopUpUpgradeOffice* popUp = self.Get()) {
            // Must be set before closing, or OnDestroy would take the rewarded pop-up for a
            // declined one.
            popUp->m_settled = true;
            popUp->Close(true);
        }
    });
}

void PopUpUpgradeOffice::OnNoThanksPressed()
{
    if (m_settled || IsClosing()) {
        return;
    }
    Decline();
    Close(true);
}

// Marks the offer as settled first, so that OnDestroy does not decline a second time. Setting the
// flag back to true means that the next call of TakeFreePopUpTurn grants an offer.
void PopUpUpgradeOffice::Decline()
{
    m_settled = true;
    s_allowFreePopUp = true;
    GameplayEvents::SendShowStartScreen(true);
}

void PopUpUpgradeOffice::OnDestroy()
{
    // A pop-up that goes away without an answer counts as declined; otherwise nothing here would
    // bring the start screen back.
    if (!m_settled) {
        Decline();
    }
    PopUpBase::OnDestroy();
}

// ---------------------------------------------------------------------------------------------------------------------

void UpgradeItem::Describe(Engine::Schema<UpgradeItem>& schema)
{
    schema.Field("m_unlockLevel", &UpgradeItem::m_unlockLevel).Field("m_hideAtLevel", &UpgradeItem::m_hideAtLevel);
}

void UpgradeItem::Configure(int level, bool withEffect)
{
    // Shown from the unlock level up to, but not including, the hide level; a hide level of 0 or
    // less means it never hides. With levels 0 and 6, the item shows at 5 and not at 6.
    const bool shown = level >= m_unlockLevel && !(m_hideAtLevel > 0 && level >= m_hideAtLevel);
    GetGameObject().SetActive(shown);
    // The effect is for the item that this very level unlocks; those from earlier levels are
    // already standing there.
    if (shown && withEffect && level == m_unlockLevel) {
        StartTask(Appear());
    }
}

Engine::Task UpgradeItem::Appear()
{
    // The object that just arrived grows in with a bounce.
    Engine::Transform& transform = GetGameObject().GetTransform();
    const Engine::Vec3 rest = transform.GetLocalScale();
    constexpr float SECONDS = 0.5f;
    for (float t = 0; t < SECONDS; t += Engine::Time::GetDeltaTime()) {
        const float k = t / SECONDS;
        // Rises from 0, overshoots and settles at 1. Halfway, at k = 0.5, it is 1 - 0.338 + 0.425,
        // about 1.09 times the resting size. At k = 0 it is about 0, which the floor of 0.01 below
        // lifts to a small visible scale.
        const float overshoot = 1 + 2.70158f * std::pow(k - 1, 3.0f) + 1.70158f * std::pow(k - 1, 2.0f);
        transform.SetLocalScale(rest * std::max(0.01f, overshoot));
        co_await Engine::NextFrame();
    }
    // The loop ends without reaching k = 1, so the exact resting size is put back here.
    transform.SetLocalScale(rest);
}

// ---------------------------------------------------------------------------------------------------------------------

void OfficeUpgradeManager::Describe(Engine::Schema<OfficeUpgradeManager>& schema)
{
    schema.Field("m_office", &OfficeUpgradeManager::m_office);
}

void OfficeUpgradeManager::OnCreate()
{
    Listen(ProjectUpgrades::UpgradeUpgraded, &OfficeUpgradeManager::HandleUpgraded);
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &OfficeUpgradeManager::HandleSettingsUpdated);
    // With no office set in the scene, the manager's own object is searched.
    Engine::GameObject* office = m_office ? m_office.Get() : &GetGameObject();
    if (Engine::GameObject* upgrades = office->Find("Upgrades")) {
        for (const auto& child : upgrades->GetChildren()) {
            const std::string& name = child->GetName();
            // The level is read from the object's name: L12_Rug unlocks at 12. Reading stops at
            // the first character that is not a digit, and a name with no digits after the L gives
            // 0, which shows the object from the start.
            if (name.size() > 3 && name[0] == 'L') {
                UpgradeItem* item = child->AddComponent<UpgradeItem>();
                item->SetLevels(std::atoi(name.c_str() + 1), -1);
                m_officeObjects.emplace_back(item);
            }
        }
    }
    if (Engine::GameObject* shabby = office->Find("Shabby")) {
        for (const ShabbyItem& entry : SHABBY) {
            if (Engine::GameObject* child = shabby->Find(entry.name)) {
                UpgradeItem* item = child->AddComponent<UpgradeItem>();
                // Unlock level 0 has the worn pieces in place from the beginning. A piece missing
                // from the scene is passed over.
                item->SetLevels(0, entry.hideAtLevel);
                m_officeObjects.emplace_back(item);
            }
        }
    }
}

void OfficeUpgradeManager::OnStart()
{
    ProjectUpgrades::Config();
    // No effect here: this restores a level reached earlier, and its furniture should not bounce
    // in again.
    ConfigWithVFX(false);
}

void OfficeUpgradeManager::HandleSettingsUpdated()
{
    // A fresh record: the office is registered now if it was not, and the buy button hears the balance again.
    if (ProjectUpgrades::Config()) {
        ConfigWithVFX(false);
        Money::AddToBank(0, "collect");
    }
}

void OfficeUpgradeManager::ConfigWithVFX(bool withEffect)
{
    const int level = ProjectUpgrades::GetLevel();
    for (const auto& item : m_officeObjects) {
        if (item) {
            item->Configure(level, withEffect);
        }
    }
}

void OfficeUpgradeManager::HandleUpgraded(const std::string& name)
{
    // The event carries the name of what was upgraded, and other names do not concern the office.
    if (name == ProjectUpgrades::OFFICE) {
        ConfigWithVFX(true);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void UpgradeOfficeButton::Describe(Engine::Schema<UpgradeOfficeButton>& schema)
{
    schema.Field("m_price", &UpgradeOfficeButton::m_price).Handler("OnPressed", &UpgradeOfficeButton::OnPressed);
}

void UpgradeOfficeButton::OnCreate()
{
    Listen(ZRGameCore::Events::GameCoreEvents::MoneyValueChanged, &UpgradeOfficeButton::HandleMoneyChanged);
    Listen(ProjectUpgrades::UpgradeUpgraded, &UpgradeOfficeButton::HandleUpgraded);
}

void UpgradeOfficeButton::OnStart()
{
    Refresh();
}

void UpgradeOfficeButton::Refresh()
{
    if (ProjectUpgrades::IsAtLevelCap()) {
        GetGameObject().SetActive(false);
        return;
    }
    if (m_price) {
        if (Engine::Text* text = m_price->GetComponent<Engine::Text>()) {
            text->SetText(fmt::format("${}", ProjectUpgrades::GetCost()));
        }
    }
    if (Engine::Button* button = GetComponent<Engine::Button>()) {
        // A balance equal to the cost is enough. While m_busy is set, the button stays off even if
        // a change of balance causes a refresh.
        button->SetInteractable(!m_busy && Money::GetBalance() >= ProjectUpgrades::GetCost());
    }
}

void UpgradeOfficeButton::HandleMoneyChanged(std::int64_t /*total*/, const std::string& /*currency*/,
                                             std::int64_t /*change*/)
{
    // The event's values are not needed, as Refresh reads the balance and the cost afresh.
    Refresh();
}

void UpgradeOfficeButton::OnPressed()
{
    if (m_busy) {
        return;
    }
    if (ProjectUpgrades::TryUpgrade()) {
        GameSound::PlayOneShot("upgradeOfficeButton");
    }
}

// Runs for levels bought with money and for those earned by video, since both raise the same
// event.
void UpgradeOfficeButton::HandleUpgraded(const std::string& name)
{
    if (name != ProjectUpgrades::OFFICE) {
        return;
    }
    if (ProjectUpgrades::IsAtLevelCap()) {
        // The last level: the start screen stayed in view, and the button has nothing more to sell.
        Refresh();
        return;
    }
    // Set before Refresh, which then keeps the button off, and cleared at the end of ShowLater.
    m_busy = true;
    ShowButton(false);
    Refresh();
    StartTask(ShowLater());
}

// Works through the canvas group and leaves the object active, unlike Refresh at the level cap.
// Without a canvas group it does nothing.
void UpgradeOfficeButton::ShowButton(bool show)
{
    if (Engine::CanvasGroup* visual = GetComponent<Engine::CanvasGroup>()) {
        visual->SetAlpha(show ? 1.0f : 0.0f);
        visual->SetInteractable(show);
        visual->SetBlocksRaycasts(show);
    }
}

Engine::Task UpgradeOfficeButton::ShowLater()
{
    // The start screen steps aside while the new furniture arrives, and comes back at once or after the free offer
    // that every other bought level makes.
    co_await Engine::WaitSeconds(SHOW_POP_UP_DELAY);
    // Without a video to show there is nothing to offer.
    if (ProjectUpgrades::IsAtLevelCap() || !GameAds::CanShowRewardAd() || !PopUpUpgradeOffice::TakeFreePopUpTurn() ||
        PopUpUpgradeOffice::Open() == nullptr) {
        // Reached when no pop-up was opened; an open one brings the start screen back by itself.
        // The conditions are tested in order, so a turn is used up only when a level is left to
        // gain and a video is ready.
        GameplayEvents::SendShowStartScreen(true);
    }
    // Waits for the remainder, so that SHOW_BUTTON_DELAY counts from the upgrade and not from the
    // offer.
    co_await Engine::WaitSeconds(SHOW_BUTTON_DELAY - SHOW_POP_UP_DELAY);
    // Cleared before Refresh, which would otherwise leave the returning button switched off.
    m_busy = false;
    ShowButton(true);
    Refresh();
}

// ---------------------------------------------------------------------------------------------------------------------

void UpgradeButtonSound::Describe(Engine::Schema<UpgradeButtonSound>& schema)
{
    schema.Field("m_button", &UpgradeButtonSound::m_button)
        .Handler("StopGleamingSound", &UpgradeButtonSound::StopGleamingSound);
}

void UpgradeButtonSound::PlayGleamingSound()
{
    // A button that cannot be pressed, for want of money for example, does not start the sound.
    if (m_button && m_button->IsInteractable()) {
        GameSound::Play("gleamingSound", GameSound::CHANNEL_LOOP, true, true);
    }
}

void UpgradeButtonSound::StopGleamingSound()
{
    // Stops the looping channel as a whole, whichever sound is playing on it.
    GameSound::Stop(GameSound::CHANNEL_LOOP);
}

} // namespace Game
