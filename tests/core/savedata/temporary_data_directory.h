#pragma once

#include "core/logging/debugger.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "support/folders.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

/// A data directory of its own for one test, with the preference store opened in it and the log captured.
class TemporaryDataDirectory {
public:
    TemporaryDataDirectory()
    {
        m_path = MakeTemporaryFolder("quillo-core");
        Engine::Paths::SetDataDirectory(m_path);
        Engine::Preferences::Open(PreferencesFile().string());
        ZRCore::Debugging::Debugger::Init();
        ZRCore::Debugging::Debugger::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~TemporaryDataDirectory()
    {
        ZRCore::Debugging::Debugger::SetSink({});
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_path);
    }

    std::filesystem::path PreferencesFile() const { return m_path / "preferences.json"; }
    /// The file as the disk has it once every save handed over has landed.
    std::string ReadPreferencesFile() const
    {
        Engine::Preferences::WaitForSaves();
        std::ifstream file(PreferencesFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    /// Reads the file again, as the next start of the program would.
    void Reopen() const { Engine::Preferences::Open(PreferencesFile().string()); }

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Logged(std::string_view part) const
    {
        for (const std::string& line : m_lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::filesystem::path m_path;
    std::vector<std::string> m_lines;
};

} // namespace Testing
