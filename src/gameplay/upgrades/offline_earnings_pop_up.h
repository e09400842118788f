#pragma once

#include "analytics/events/schemas.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "monetisation/ads/reward_buttons.h"
#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZRGameplay {

/// Pays what the player earned while away: earnings a minute times the whole minutes away, with reward buttons that
/// double or triple it for a video. The choice settles once; a later press does nothing.
class OfflineEarningsPopUp final : public ZRCore::UI::PopUpBase {
public:
    /// Under the packaged templates.
    static constexpr const char* TEMPLATE_PATH = "PopUps/Gameplay/OfflineEarningsPopUp";
    static constexpr const char* CONTEXT = "offline_earnings";

    static void Describe(Engine::Schema<OfflineEarningsPopUp>& schema);
    /// Made under the shared canvas; none when it cannot be made.
    static OfflineEarningsPopUp* Open();
    static bool IsShowing() { return s_isShowing; }

    using ButtonType = ZRAds::UI::VideoEarningsButtons::ButtonTypePressed;

    /// The earnings a minute are rounded to a whole number, halves to even, before they are multiplied. With button
    /// settings the reward buttons offer their videos.
    void Configure(int secondsAway, float earningsPerMinute,
                   const std::optional<ZRMorva::VideoRewardButtonSettings>& buttonSettings = std::nullopt);
    std::int64_t GetAmount() const { return m_amount; }
    /// Any reward button: pays the amount once and closes.
    void OnButtonSelection(ButtonType type);
    /// A watched ad with multiplier m pays the amount m - 1 times more.
    void OnVideoSuccess(ButtonType type, int multiplier);
    void OnContinueButtonPressed();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void PayAndClose();
    static void PayVideoExtra(std::int64_t amount, ButtonType type, int multiplier);
    /// "player_interaction" of the pop-up, with the amount paid as its value.
    static void SendInteraction(ZRAnalytics::Analytics::PlayerInteractionSchema::InteractionAction action,
                                std::int64_t value);

    static inline bool s_isShowing = false;
    // No pop-up outlives its world.
    static inline const Engine::WorldReset s_reset{[] { s_isShowing = false; }};
    Engine::Ref<Engine::Text> m_amountUI;
    Engine::Ref<ZRAds::UI::VideoEarningsButtons> m_earningsButtons;
    /// The plain way on, for a pop-up without reward buttons; the buttons take its place.
    Engine::Ref<Engine::GameObject> m_continueButton;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    std::int64_t m_amount = 0;
    bool m_paid = false;
};

} // namespace ZRGameplay
