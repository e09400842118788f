#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace ZRGameplay {

/// A running clock, up or down, shown as text, with actions at chosen whole seconds.
class TimerWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<TimerWidget>& schema);
    enum class Format : int { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };
    struct TimeAction {
        int time = 0;
        std::function<void()> action;
    };

    static std::string FormatTime(float timer, Format format);
    static int ActionTime() { return s_actionTime; }

    void SetDisplay(Engine::Text* display);
    void SetFormat(Format format) { m_displayFormat = format; }
    /// Sorted by time, largest first.
    void SetTimeActions(std::vector<TimeAction> actions);

    void StartTimer();
    void StartCountDown(float seconds, std::function<void()> callback);
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    void AddTime(float seconds) { m_timer += seconds; }
    /// Back to where the clock started: the full count-down, or 0 when counting up.
    void Reset();
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    /// One frame of `seconds`; the update passes the scaled frame time.
    void Tick(float seconds);

private:
    void OnUpdate() override;
    void Refresh();

    Engine::Ref<Engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0;
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
    static inline int s_actionTime = 0;
    // Counted from each start.
    static inline const Engine::WorldReset s_reset{[] { s_actionTime = 0; }};
};

} // namespace ZRGameplay
