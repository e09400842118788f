/*
 * Flattens a JSON object into one process-wide map from dotted key to text, which the getters then
 * read. Loading replaces the whole map, while Set and Remove change single entries. Values stay
 * text until a typed getter converts them on each call. The map has no lock.
 */
#include "platform/configuration.h"

#include "engine/files/files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform::Configuration {
namespace {

// Built on first use, so it is ready even for calls made during static initialisation. The
// transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::string, std::less<>>& Values()
{
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

// Recurses with the path so far as prefix: {"a":{"b":[5,true]}} gives "a.b.0" = "5" and "a.b.1" =
// "true". Nulls and empty containers leave no key.
void Flatten(const nlohmann::json& json, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& into)
{
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            Flatten(value, prefix.empty() ? key : prefix + "." + key, into);
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            Flatten(json[i], prefix + "." + std::to_string(i), into);
        }
    } else if (json.is_string()) {
        into[prefix] = json.get<std::string>();
    } else if (json.is_boolean()) {
        into[prefix] = json.get<bool>() ? "true" : "false";
    } else if (!json.is_null()) {
        into[prefix] = json.dump();
    }
}

} // namespace

bool LoadText(std::string_view text, std::string& problem)
{
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "it is not a JSON object; see config/example.json for its form";
        return false;
    }
    // Filled apart and moved in whole, so keys absent from the new text disappear.
    std::map<std::string, std::string, std::less<>> values;
    Flatten(json, "", values);
    Values() = std::move(values);
    return true;
}

bool LoadFile(const std::filesystem::path& path, std::string& problem)
{
    const std::optional<std::string> text = Engine::Files::ReadText(path);
    if (!text) {
        problem = fmt::format("the configuration file {} cannot be read; check its name", path.string());
        return false;
    }
    if (!LoadText(*text, problem)) {
        problem = fmt::format("the configuration file {}: {}", path.string(), problem);
        return false;
    }
    return true;
}

void Set(std::string key, std::string value)
{
    Values()[std::move(key)] = std::move(value);
}

void Clear()
{
    Values().clear();
}

void Remove(std::string_view key)
{
    if (const auto at = Values().find(key); at != Values().end()) {
        Values().erase(at);
    }
}

std::optional<std::string> Find(std::string_view key)
{
    const auto at = Values().find(key);
    return at != Values().end() ? std::optional<std::string>(at->second) : std::nullopt;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    return Find(key).value_or(std::string(fallback));
}

long long GetInteger(std::string_view key, long long fallback)
{
    const auto value = Find(key);
    if (!value) {
        return fallback;
    }
    // stoll throws when there are no leading digits or the number overflows; for "12px" it reads 2
    // of 4 characters, so the size check gives the fallback too.
    try {
        std::size_t used = 0;
        const long long number = std::stoll(*value, &used);
        return used == value->size() ? number : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

bool GetBool(std::string_view key, bool fallback)
{
    const auto value = Find(key);
    // The fallback serves only a missing key; a present "1" or "True" reads as false.
    return value ? *value == "true" : fallback;
}

bool Has(std::string_view key)
{
    return Find(key).has_value();
}

std::map<std::string, std::string> Section(std::string_view prefix)
{
    std::map<std::string, std::string> section;
    // The dot keeps "routes2.x" out of section "routes". Keys are sorted, so matches lie together
    // and the loop can stop at the first other key.
    const std::string start = std::string(prefix) + ".";
    for (auto at = Values().lower_bound(start); at != Values().end() && at->first.starts_with(start); ++at) {
        section[at->first.substr(start.size())] = at->second;
    }
    return section;
}

} // namespace Platform::Configuration
