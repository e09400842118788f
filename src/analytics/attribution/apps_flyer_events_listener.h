#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ZRAttribution::Attribution {

/// The attribution SDK's callbacks, raised again as static events for whoever wants them.
struct AppsFlyerEventsListener final {
    static inline Engine::Event<> OnAppsFlyerStartedEvent;
    static inline Engine::Event<const std::string&> OnConversionDataSuccessEvent;
    static inline Engine::Event<const std::string&> OnConversionDataFailEvent;
    static inline Engine::Event<const std::string&> OnAppOpenAttributionSuccessEvent;
    static inline Engine::Event<const std::string&> OnAppOpenAttributionFailEvent;
    static inline Engine::Event<const std::string&> OnOpenStoreLinkGenerated;
};

/// A main-thread dispatcher of attribution's own: work queued from any thread runs, in order, on the next frame.
/// Nothing in the game starts it; the core dispatcher serves the same purpose.
class AppsFlyerActionsDispatcher final : public Engine::Component {
public:
    using Action = std::function<void()>;

    /// Makes the persistent object once.
    static void Initialize();
    static AppsFlyerActionsDispatcher* Instance();
    static void RunOnMainThread(Action action);
    /// On the thread pool.
    static void RunAsync(Action action);

private:
    void OnUpdate() override;

    static inline std::mutex s_lock;
    static inline bool s_queued = false;
    static inline std::vector<Action> s_backlog;
    static inline std::vector<Action> s_actions;
    // What the SDK reported is for this world's services.
    static inline const Engine::WorldReset s_reset{[] {
        const std::scoped_lock lock(s_lock);
        s_queued = false;
        s_backlog.clear();
        s_actions.clear();
    }};
};

} // namespace ZRAttribution::Attribution
