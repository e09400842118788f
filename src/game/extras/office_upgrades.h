#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

/// The office upgrade: one level at a time, bought with the case money, each level showing more furniture. Its curves
/// are the remote `upgrades.officeUpgradeSettings`, registered with the kit's upgrade registry when the settings
/// first arrive; until then, or with no such record, the office stays as it is and nothing is offered.
struct ProjectUpgrades final {
    static constexpr std::string_view OFFICE = "Upgrades.Office";
    /// Raised with the upgrade's name after each new level.
    static inline Engine::Event<const std::string&> UpgradeUpgraded;

    /// Registers the office from the current settings document, or takes a new record in; false without one.
    static bool Config();
    static int GetLevel();
    /// No further level: the cap is reached, or the office has no settings.
    static bool IsAtLevelCap();
    /// What the next level costs.
    static std::int64_t GetCost();
    /// Buys the next level when the bank allows it; false, and nothing spent, otherwise.
    static bool TryUpgrade();
    /// One level for a watched video; false at the level cap.
    static bool UpgradeForReward();
};

/// One object of the office: shown from its unlock level on, and hidden again from its hide level (when above 0).
class UpgradeItem final : public Engine::Component {
public:
    static void Describe(Engine::Schema<UpgradeItem>& schema);

    void Configure(int level, bool withEffect);
    void SetLevels(int unlockLevel, int hideAtLevel)
    {
        m_unlockLevel = unlockLevel;
        m_hideAtLevel = hideAtLevel;
    }

private:
    Engine::Task Appear();

    int m_unlockLevel = 0;
    int m_hideAtLevel = -1;
};

/// Shows the office's objects for its level. The objects of the office set are told their levels by name:
/// "Upgrades/L<nn>_..." shows from level nn; the shabby old desk and chair go at 6, the crooked picture at 11 and the
/// bare bulb at 12.
class OfficeUpgradeManager final : public Engine::Component {
public:
    static void Describe(Engine::Schema<OfficeUpgradeManager>& schema);

    void ConfigWithVFX(bool withEffect);

private:
    void OnCreate() override;
    void OnStart() override;
    void HandleUpgraded(const std::string& name);
    void HandleSettingsUpdated();

    Engine::Ref<Engine::GameObject> m_office;
    std::vector<Engine::Ref<UpgradeItem>> m_officeObjects;
};

/// Offers one more office level for a rewarded video, every other bought level; no thanks brings the office back.
class PopUpUpgradeOffice final : public ZRCore::UI::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "PopUps/PopUpUpgradeOffice";
    static constexpr double START_SCREEN_ENABLE_DELAY = 1.0;

    static void Describe(Engine::Schema<PopUpUpgradeOffice>& schema);
    /// None when it cannot be made.
    static PopUpUpgradeOffice* Open();
    /// Whether the next bought level offers the pop-up; it alternates, and a declined offer comes back next time.
    static bool TakeFreePopUpTurn();

    void OnVideoPressed();
    void OnNoThanksPressed();

private:
    void OnStart() override;
    /// Closed any other way than by its buttons (Back), the pop-up is declined, so that the office comes back.
    void OnDestroy() override;
    void Decline();
    Engine::Task ShowNoThanksLater(double seconds);

    static inline bool s_allowFreePopUp = true;
    // Once a start.
    static inline const Engine::WorldReset s_reset{[] { s_allowFreePopUp = true; }};
    Engine::Ref<Engine::GameObject> m_noThanks;
    bool m_settled = false;
};

/// The start screen's buy button: its price, whether it can be paid, and the purchase.
class UpgradeOfficeButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<UpgradeOfficeButton>& schema);

    void OnPressed();

private:
    /// After a bought level: when the free offer may come, and when the button comes back.
    static constexpr double SHOW_POP_UP_DELAY = 2.0;
    static constexpr double SHOW_BUTTON_DELAY = 3.0;

    void OnCreate() override;
    void OnStart() override;
    void Refresh();
    /// Hidden and not pressable while a bought level settles in.
    void ShowButton(bool show);
    void HandleMoneyChanged(std::int64_t total, const std::string& currency, std::int64_t change);
    void HandleUpgraded(const std::string& name);
    Engine::Task ShowLater();

    Engine::Ref<Engine::GameObject> m_price;
    bool m_busy = false;
};

/// Beside the buy button: a looping gleam while the button can be pressed when the start screen comes up; pressing the
/// button stops it.
class UpgradeButtonSound final : public Engine::Component {
public:
    static void Describe(Engine::Schema<UpgradeButtonSound>& schema);

    void PlayGleamingSound();
    void StopGleamingSound();

private:
    void OnStart() override { PlayGleamingSound(); }

    Engine::Ref<Engine::Button> m_button;
};

} // namespace Game
