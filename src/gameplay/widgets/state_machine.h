#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZRGameplay {

/// A plain state machine over numbered states with enter, update and exit callbacks. A transition asked for with
/// SetState happens on the next Update, never inside the call.
class StateMachine final {
public:
    using Function = std::function<void()>;

    template <class Enumeration>
    requires std::is_enum_v<Enumeration>
    explicit StateMachine(Enumeration stateCount) : StateMachine(static_cast<int>(stateCount), false) {}
    StateMachine(int nStates, bool debug);

    void RegisterState(int state, Function onEnter, Function onUpdate, Function onExit);
    void SetState(int state);
    /// Once a frame, with the frame's scaled seconds.
    void Update(float deltaTime);
    bool IsState(int state) const { return m_currentState == state; }
    int GetState() const { return m_currentState; }
    int GetLastState() const { return m_lastState; }
    float GetStateTime() const { return m_time; }

private:
    static void Run(const std::vector<Function>& table, int state);

    int m_currentState = -1;
    int m_NextState = -1;
    int m_lastState = -1;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onUpdateFunc;
    std::vector<Function> m_onExitFunc;
    float m_time = 0;
};

} // namespace ZRGameplay
