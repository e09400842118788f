#pragma once

#include "core/logging/shared_systems.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZRCore::Debugging {

/// One shared system's switch in the logger's settings.
struct DebuggerSetting {
    SharedSystems::Systems m_debugSystem = SharedSystems::Systems::SERVER;
    bool m_isEnabled = true;

    /// The system's member name ("SERVER_CACHE").
    std::string SystemName() const;
    DebuggerSetting Clone() const { return *this; }
};

/// The logger's packaged settings: a switch for each shared system and one for a debug console. The crash
/// reporter's log takes every line whatever they say.
class DebuggerSettingsScriptable final {
public:
    static constexpr bool DEFAULT_SYSTEM_VALUE = true;
    static constexpr std::string_view RESOURCE_PATH = "DebuggerSettings/DebuggerSettings";

    /// One enabled setting for each shared system, in the order of their names.
    DebuggerSettingsScriptable();

    void SetAllEnabled(bool enabled);

    /// The packaged record, or none when the build carries none or it cannot be read.
    static std::shared_ptr<const DebuggerSettingsScriptable> Load();

    std::vector<DebuggerSetting> m_debuggerSettings;
    bool m_debugConsoleEnabled = true;
};

} // namespace ZRCore::Debugging
