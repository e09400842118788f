/*
 * Keeps a callback table each for enter, update and exit, indexed by state number, and drives them
 * from Update. SetState only records the wanted state. The next Update runs exit for the old one,
 * switches, runs enter, and then runs update for the new one in the same frame. State -1 stands
 * for no state yet, so the first transition has no exit callback to run.
 */
#include "gameplay/widgets/state_machine.h"

#include "core/logging/debugger.h"

namespace ZRGameplay {

StateMachine::StateMachine(int nStates, bool debug)
    : m_debug(debug),
      m_onEnterFunc(static_cast<std::size_t>(std::max(nStates, 0))),
      m_onUpdateFunc(m_onEnterFunc.size()),
      m_onExitFunc(m_onEnterFunc.size())
{
}

// A number outside 0 to nStates - 1 is dropped without notice. Registering a state twice replaces
// its three callbacks.
void StateMachine::RegisterState(int state, Function onEnter, Function onUpdate, Function onExit)
{
    if (state < 0 || state >= static_cast<int>(m_onEnterFunc.size())) {
        return;
    }
    const auto index = static_cast<std::size_t>(state);
    m_onEnterFunc[index] = std::move(onEnter);
    m_onUpdateFunc[index] = std::move(onUpdate);
    m_onExitFunc[index] = std::move(onExit);
}

void StateMachine::SetState(int state)
{
    // A second call before the next Update overwrites the first, and asking for the current state
    // cancels a pending change.
    m_NextState = state;
    if (m_debug) {
        ZRCore::Debugging::Debugger::Log("SET From " + std::to_string(m_currentState) + " to " +
                                         std::to_string(m_NextState));
    }
}

void StateMachine::Run(const std::vector<Function>& table, int state)
{
    // Covers -1, numbers beyond the table and empty callbacks, so a state may leave out the
    // callbacks it has no use for.
    if (state >= 0 && state < static_cast<int>(table.size()) && table[static_cast<std::size_t>(state)]) {
        table[static_cast<std::size_t>(state)]();
    }
}

void StateMachine::Update(float deltaTime)
{
    m_time += deltaTime;
    if (m_NextState != m_currentState) {
        // Exit runs while m_currentState is still the old state. A SetState made inside it changes
        // the target that is entered just below.
        Run(m_onExitFunc, m_currentState);
        if (m_debug) {
            ZRCore::Debugging::Debugger::Log("From " + std::to_string(m_currentState) + " to " +
                                             std::to_string(m_NextState));
        }
        m_lastState = m_currentState;
        m_currentState = m_NextState;
        Run(m_onEnterFunc, m_currentState);
        // Cleared after enter, so the enter callback still reads the old state's time and the
        // first update callback reads 0.
        m_time = 0;
    }
    Run(m_onUpdateFunc, m_currentState);
}

} // namespace ZRGameplay
