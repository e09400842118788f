#pragma once

#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <string>

namespace ZRGameplay {

/// Pays what the player earned while away: earnings a minute times the whole minutes away. The choice settles
/// once; a later press does nothing.
class OfflineEarningsPopUp final : public ZRCore::UI::PopUpBase {
public:
    /// Under the packaged templates.
    static constexpr const char* TEMPLATE_PATH = "PopUps/Gameplay/OfflineEarningsPopUp";
    static constexpr const char* CONTEXT = "offline_earnings";

    static void Describe(Engine::Schema<OfflineEarningsPopUp>& schema);
    /// Made under the shared canvas; none when it cannot be made.
    static OfflineEarningsPopUp* Open();
    static bool IsShowing() { return s_isShowing; }

    /// The earnings a minute are rounded to a whole number, halves to even, before they are multiplied.
    void Configure(int secondsAway, float earningsPerMinute);
    std::int64_t GetAmount() const { return m_amount; }
    /// Any reward button: pays the amount once and closes.
    void OnButtonSelection();
    /// A watched ad with multiplier m pays the amount m - 1 times more.
    void OnVideoSuccess(int multiplier);
    void OnContinueButtonPressed();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void PayAndClose();

    static inline bool s_isShowing = false;
    Engine::Ref<Engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    std::int64_t m_amount = 0;
    bool m_paid = false;
};

} // namespace ZRGameplay
