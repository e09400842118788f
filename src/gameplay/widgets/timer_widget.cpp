/*
 * Advances a clock once a frame and shows it. Tick moves m_timer up or down, ends a count-down at
 * 0 and hands over to Refresh, which writes the text and, when the whole second changes, may run
 * the first waiting time action. Pausing skips Tick entirely, so a time changed while paused
 * reaches the text with the next running tick.
 */
#include "gameplay/widgets/timer_widget.h"

#include "engine/scene/field_readers.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZRGameplay {

// Rounds down: 125.7 gives "02:05" as minutes and seconds, "125" as seconds and "126" as seconds
// plus 1. A format outside the enumeration falls through to plain seconds.
std::string TimerWidget::FormatTime(float timer, Format format)
{
    const int seconds = static_cast<int>(std::floor(timer));
    switch (format) {
    case Format::MINUTES_SECONDS:
        return fmt::format("{:02}:{:02}", static_cast<int>(std::floor(timer / 60)), seconds % 60);
    case Format::SECONDS:
        return std::to_string(seconds);
    case Format::SECONDS_PLUS_1:
        return std::to_string(seconds + 1);
    }
    return std::to_string(seconds);
}

void TimerWidget::SetDisplay(Engine::Text* display)
{
    m_display = Engine::Ref<Engine::Text>(display);
}

void TimerWidget::SetTimeActions(std::vector<TimeAction> actions)
{
    // Largest first puts the next action of a count-down at the front, where Refresh looks. The
    // stable sort keeps actions of equal time in the order given.
    m_timeActions = std::move(actions);
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::StartTimer()
{
    m_timer = 0;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback)
{
    m_time = seconds;
    m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

// Leaves the running flag and the finish callback as they are, so a running clock goes on from its
// start value.
void TimerWidget::Reset()
{
    m_timer = m_countDown ? m_time : 0;
}

void TimerWidget::OnUpdate()
{
    Tick(Engine::Time::GetDeltaTime());
}

void TimerWidget::Tick(float seconds)
{
    if (!m_running) {
        return;
    }
    if (m_countDown) {
        m_timer -= seconds;
        if (m_timer <= 0) {
            // The time is held at 0 and the clock marked as stopped before the callback runs;
            // doing it afterwards would undo a count-down started there.
            m_timer = 0;
            m_running = false;
            // Moved out first, so a callback that calls StartCountDown can store a new one without
            // replacing the function that is running.
            if (std::function<void()> callback = std::move(m_countDownFinishedCallback)) {
                m_countDownFinishedCallback = {};
                callback(); // may start a new count-down; the timer is read again below
            }
        }
    } else {
        m_timer += seconds;
    }
    Refresh();
}

void TimerWidget::Refresh()
{
    const int second = static_cast<int>(std::floor(m_timer));
    if (Engine::Text* display = m_display.Get()) {
        display->SetText(FormatTime(m_timer, m_displayFormat));
    }
    if (second == m_lastSecond) {
        return;
    }
    // Compared with >= so that a long frame skipping a second does not lose its action: a
    // count-down going from 11 to 9 still runs the action for 10. One action at most is taken per
    // change of second.
    if (!m_timeActions.empty() && m_timeActions.front().time >= second) {
        s_actionTime = second;
        // Taken out of the list before it runs, because the action may itself replace the list
        // through SetTimeActions.
        const std::function<void()> action = std::move(m_timeActions.front().action);
        m_timeActions.erase(m_timeActions.begin());
        if (action) {
            action();
        }
    }
    m_lastSecond = second;
}

} // namespace ZRGameplay

namespace ZRGameplay {

void TimerWidget::Describe(Engine::Schema<TimerWidget>& schema)
{
    schema.Field("m_display", &TimerWidget::m_display).Field("m_displayFormat", &TimerWidget::m_displayFormat);
}

} // namespace ZRGameplay
