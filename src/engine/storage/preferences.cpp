#include "engine/storage/preferences.h"

#include "engine/base/log.h"
#include "engine/files/background_writer.h"
#include "engine/files/files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace Engine::Preferences {
namespace {

std::mutex s_mutex;
std::filesystem::path s_path;
nlohmann::json s_values = nlohmann::json::object();
bool s_changed = false;
/// Whether the last save handed to the writer reached the disk; written on the writer's thread, under the mutex.
bool s_lastWriteFailed = false;
constexpr const char* WRITER_KEY = "preferences";

/// Beside the file: the copy of the last save that was read back whole, and where a damaged file is put.
std::filesystem::path LastGoodPath(const std::filesystem::path& file)
{
    std::filesystem::path path = file;
    return path += ".last-good";
}

std::filesystem::path LastGoodPath()
{
    return LastGoodPath(s_path);
}

std::filesystem::path DamagedPath()
{
    std::filesystem::path path = s_path;
    return path += ".damaged";
}

/// One flat object whose values are integers, floats or strings; anything else is damage.
std::optional<nlohmann::json> Parse(const std::string& text)
{
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    if (!values.is_object()) {
        return std::nullopt;
    }
    for (const auto& item : values.items()) {
        const nlohmann::json& value = item.value();
        if (!value.is_number() && !value.is_string()) {
            return std::nullopt;
        }
    }
    return values;
}

std::optional<nlohmann::json> ReadCopy(const std::filesystem::path& path)
{
    const std::optional<std::string> text = Files::ReadText(path);
    return text ? Parse(*text) : std::nullopt;
}

void SetAside()
{
    std::error_code code;
    std::filesystem::rename(s_path, DamagedPath(), code);
    if (code) {
        Log::Error(fmt::format("cannot set the damaged {} aside: {}", s_path.string(), code.message()));
    }
}

void Recover()
{
    SetAside();
    if (std::optional<nlohmann::json> copy = ReadCopy(LastGoodPath())) {
        s_values = std::move(*copy);
        Log::Warning(fmt::format("{} was damaged; it is set aside as {} and the last good copy is used",
                                 s_path.string(), DamagedPath().filename().string()));
    } else {
        Log::Warning(fmt::format("{} was damaged and there is no good copy; it is set aside as {} and the "
                                 "preferences start empty",
                                 s_path.string(), DamagedPath().filename().string()));
    }
    // The next save puts a whole file back in place.
    s_changed = true;
}

void Set(std::string_view key, nlohmann::json value)
{
    const std::scoped_lock lock(s_mutex);
    nlohmann::json& slot = s_values[std::string(key)];
    if (slot != value || slot.type() != value.type()) {
        slot = std::move(value);
        s_changed = true;
    }
}

const nlohmann::json* Find(std::string_view key)
{
    const auto found = s_values.find(std::string(key));
    return found == s_values.end() ? nullptr : &*found;
}

} // namespace

void Open(const std::string& path)
{
    // A save still on its way belongs to the file as it was; it must land before the file is read again.
    Files::BackgroundWriter::Shared().Wait();
    const std::scoped_lock lock(s_mutex);
    s_lastWriteFailed = false;
    s_path = path;
    s_values = nlohmann::json::object();
    s_changed = false;
    std::error_code code;
    if (!std::filesystem::exists(s_path, code)) {
        return;
    }
    if (std::optional<nlohmann::json> values = ReadCopy(s_path)) {
        s_values = std::move(*values);
    } else {
        Recover();
    }
}

bool HasKey(std::string_view key)
{
    const std::scoped_lock lock(s_mutex);
    return Find(key) != nullptr;
}

void DeleteKey(std::string_view key)
{
    const std::scoped_lock lock(s_mutex);
    if (s_values.erase(std::string(key)) > 0) {
        s_changed = true;
    }
}

void DeleteAll()
{
    const std::scoped_lock lock(s_mutex);
    if (!s_values.empty()) {
        s_values = nlohmann::json::object();
        s_changed = true;
    }
}

std::vector<std::string> Keys()
{
    const std::scoped_lock lock(s_mutex);
    std::vector<std::string> keys;
    for (const auto& item : s_values.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

int GetInt(std::string_view key, int fallback)
{
    const std::scoped_lock lock(s_mutex);
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer()) {
        return fallback;
    }
    // An integer beyond 32 bits is another kind of value as far as this store goes.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT32_MAX) ? static_cast<int>(number) : fallback;
    }
    const auto number = value->get<std::int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int>(number) : fallback;
}

float GetFloat(std::string_view key, float fallback)
{
    const std::scoped_lock lock(s_mutex);
    const nlohmann::json* value = Find(key);
    return value && value->is_number_float() ? value->get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    const std::scoped_lock lock(s_mutex);
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        // JSON has no such number: written, it would come back as damage.
        Log::Warning(fmt::format("the preference {} is not stored: {} is not a finite number", key, value));
        return;
    }
    // Kept as the double the float widens to exactly, so it reads back as the same float.
    Set(key, static_cast<double>(value));
}

void SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

namespace {

/// The file's text as the values stand; the caller holds the mutex.
std::string Serialise()
{
    // Replace bytes that are not UTF-8 rather than fail: a bad string must not cost every other value.
    return s_values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

/// Writes one save and its spare copy. Runs on the writer's thread, without the mutex, so the values can change
/// meanwhile; a failure leaves a change behind so that a later save writes again.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::string error;
    const bool written = Files::WriteAtomically(file, text, &error);
    {
        const std::scoped_lock lock(s_mutex);
        s_lastWriteFailed = !written;
        if (!written && file == s_path) {
            s_changed = true;
        }
    }
    if (!written) {
        Log::Error(fmt::format("the preferences were not saved and the old file is kept: {}", error));
        return;
    }
    if (!Files::WriteAtomically(LastGoodPath(file), text, &error)) {
        Log::Warning(fmt::format("the spare copy of the preferences was not written: {}", error));
    }
}

/// Hands the values as they are to the writer; false when there is nothing to write or nowhere to write it.
bool Post()
{
    const std::scoped_lock lock(s_mutex);
    if (!s_changed) {
        return false;
    }
    if (s_path.empty()) {
        Log::Error("the preferences cannot be saved: no file was opened");
        return false;
    }
    s_changed = false;
    Files::BackgroundWriter::Shared().Post(WRITER_KEY, [file = s_path, text = Serialise()] { Write(file, text); });
    return true;
}

} // namespace

bool Save()
{
    {
        const std::scoped_lock lock(s_mutex);
        if (s_changed && s_path.empty()) {
            Log::Error("the preferences cannot be saved: no file was opened");
            return false;
        }
    }
    // Even with nothing new, a save still on its way must be on disk before this returns.
    Post();
    return WaitForSaves();
}

void SaveInBackground()
{
    Post();
}

bool WaitForSaves()
{
    Files::BackgroundWriter::Shared().Wait();
    const std::scoped_lock lock(s_mutex);
    return !s_lastWriteFailed;
}

} // namespace Engine::Preferences
