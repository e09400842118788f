#pragma once

#include "services/ui/pop_up_base.h"

#include "engine/scene/world.h"
#include "engine/tasks/task.h"

#include <functional>
#include <string_view>

namespace Game {

/// Every place the game asks for an ad, by a fixed location name that pacing, reporting and remote rules tell
/// apart.
struct AdLocations final {
    struct Reward final {
        static constexpr std::string_view OFFICE_UPGRADE = "office";
        static constexpr std::string_view LEVEL_SKIP = "skip";
        static constexpr std::string_view PICK_AGAIN = "pick_again";
        static constexpr std::string_view SPECIAL_CASE = "special_case";
        static constexpr std::string_view DOUBLE_MONEY = "double_money";
        static constexpr std::string_view TRIPLE_MONEY = "triple_money";
    };
    struct Interstitial final {
        static constexpr std::string_view LEVEL_COMPLETE = "level_complete";
        static constexpr std::string_view LEVEL_RESET = "level_reset";
    };
};

/// The game's door to rewarded and interstitial ads. A rewarded request calls `finished` only when the video was
/// watched to the end; without an ad service (offline, or before it exists) no video is offered at all.
namespace GameAds {

/// A rewarded video can be offered now; buttons that cost one hide otherwise.
bool CanShowRewardAd();
void ShowRewardAd(std::string_view location, std::function<void()> finished);
void IncreaseRewardAdOfferedCount(std::string_view location);

} // namespace GameAds

/// Shows an interstitial and continues when it is over. At most one continuation waits: a newer request runs the
/// older one's at once. Without an ad service the request is refused and the continuation runs at once.
class InterstitialManager final {
public:
    static constexpr double AD_POP_UP_WAIT_TIME = 0.5;

    static void TryShowAd(std::string_view location, std::function<void()> continuation);
    /// Covers the screen half a second later with a pop-up that ends the wait when the player closes it; the request
    /// ending first takes the pop-up away.
    static void OnInterstitialShown();

private:
    static void Finished();
    static Engine::Task CoverLater();
    static inline std::function<void()> s_closed;
    static inline Engine::TaskHandle s_coverTask;
    static inline Engine::Ref<Engine::GameObject> s_initPopup;
    static inline int s_covers = 0;
    // It calls back into this world's flow.
    static inline const Engine::WorldReset s_reset{[] {
        s_closed = nullptr;
        s_coverTask.Stop();
        s_initPopup = nullptr;
    }};
};

/// The pop-up over the screen while an interstitial is on its way.
class PopupClearInterstitial final : public ZRCore::UI::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "PopUps/PopupClearInterstitial";

    static void Describe(Engine::Schema<PopupClearInterstitial>& schema);
    /// Closes the open one, if any.
    static void ClosePopUp();
    static PopupClearInterstitial* Current() { return s_thisPopup.Get(); }

    void OnClosePressed();

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline Engine::Ref<PopupClearInterstitial> s_thisPopup;
    static inline const Engine::WorldReset s_reset{[] { s_thisPopup = nullptr; }};
};

} // namespace Game
