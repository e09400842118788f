/*
 * Turns the packaged JSON record into a list of per-system switches, or builds the default list
 * with every system enabled. Load starts from a default-built object and replaces just the parts
 * that the record supplies in a usable form. Systems in the data are checked against the table
 * from SharedSystems::Names(), whose last entry is a count marker and is left out of both the
 * lookup and the defaults.
 */
#include "core/logging/debugger_settings_scriptable.h"

#include "engine/assets/assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <span>

namespace ZRCore::Debugging {
namespace {

/// A system from data, by its number or its member name.
std::optional<SharedSystems::Systems> SystemOf(const nlohmann::json& value)
{
    const std::span<const std::string_view> names = SharedSystems::Names();
    const int count = static_cast<int>(names.size()) - 1; // the count marker names no system
    if (value.is_number_integer()) {
        const int number = value.get<int>();
        // With 50 names the count is 49, so 0 to 48 pass, while -1 and 49 give none.
        return number >= 0 && number < count ? std::optional(static_cast<SharedSystems::Systems>(number))
                                             : std::nullopt;
    }
    if (value.is_string()) {
        // The match is exact and stops before the marker, so "MAX_SYSTEMS" is not found. The
        // offset doubles as the enum value because the table is in value order: "SERVER_CACHE" is
        // found at offset 5 and becomes system 5.
        const auto found = std::find(names.begin(), names.begin() + count, value.get<std::string>());
        if (found != names.begin() + count) {
            return static_cast<SharedSystems::Systems>(found - names.begin());
        }
    }
    return std::nullopt;
}

} // namespace

std::string DebuggerSetting::SystemName() const
{
    // The value indexes the table unchecked, so m_debugSystem has to be a member of the
    // enumeration.
    return std::string(SharedSystems::Names()[static_cast<std::size_t>(m_debugSystem)]);
}

DebuggerSettingsScriptable::DebuggerSettingsScriptable()
{
    const std::size_t count = SharedSystems::Names().size() - 1;
    for (std::size_t system = 0; system < count; ++system) {
        m_debuggerSettings.push_back({static_cast<SharedSystems::Systems>(system), DEFAULT_SYSTEM_VALUE});
    }
    // After sorting, a position is no longer a system number: ADS (19) comes first, so look
    // entries up by m_debugSystem.
    std::sort(m_debuggerSettings.begin(), m_debuggerSettings.end(),
              [](const DebuggerSetting& a, const DebuggerSetting& b) { return a.SystemName() < b.SystemName(); });
}

void DebuggerSettingsScriptable::SetAllEnabled(bool enabled)
{
    for (DebuggerSetting& setting : m_debuggerSettings) {
        setting.m_isEnabled = enabled;
    }
}

std::shared_ptr<const DebuggerSettingsScriptable> DebuggerSettingsScriptable::Load()
{
    std::shared_ptr<const Engine::Json> document;
    try {
        document = Engine::Assets::LoadJson(RESOURCE_PATH);
    } catch (const Engine::AssetError&) {
        return nullptr; // the build carries no settings
    }
    // A record whose root is not an object counts as no settings at all.
    if (!document->is_object()) {
        return nullptr;
    }
    auto settings = std::make_shared<DebuggerSettingsScriptable>();
    if (const auto list = document->find("m_debuggerSettings"); list != document->end() && list->is_array()) {
        // The record's list replaces the defaults instead of merging with them: a system it leaves
        // out has no entry, its order and repeats are kept, and an empty array leaves no switches.
        settings->m_debuggerSettings.clear();
        for (const nlohmann::json& entry : *list) {
            // Entries that are not objects, or that name no known system, are skipped without
            // failing the load.
            const std::optional<SharedSystems::Systems> system =
                entry.is_object() && entry.contains("m_debugSystem") ? SystemOf(entry["m_debugSystem"]) : std::nullopt;
            if (system) {
                // A missing or non-boolean flag, such as the number 1, falls back to enabled.
                const auto enabled = entry.find("m_isEnabled");
                settings->m_debuggerSettings.push_back({*system, enabled != entry.end() && enabled->is_boolean()
                                                                     ? enabled->get<bool>()
                                                                     : DEFAULT_SYSTEM_VALUE});
            }
        }
    }
    if (const auto console = document->find("m_debugConsoleEnabled");
        console != document->end() && console->is_boolean()) {
        settings->m_debugConsoleEnabled = console->get<bool>();
    }
    return settings;
}

} // namespace ZRCore::Debugging
