#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The flat key-value store kept as preferences.json in the data directory: integers, floats and strings. Changes
/// live in memory until a save, which writes the whole file aside, syncs it and renames it over the old one, so the
/// file on disk is always one whole save.
namespace Engine::Preferences {

/// Reads the file, or the last good copy when it is damaged (the damaged one is set aside). An absent file is empty.
/// Waits for the saves still being written first.
void Open(const std::string& path);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Every key, in no particular order.
std::vector<std::string> Keys();

/// A getter gives `fallback` when the key is absent or holds another kind of value.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

/// Writes the file when anything changed since the last save, after any save still being written, and returns once
/// it is on disk. A failed write keeps the old file, is logged and gives false.
bool Save();
/// Takes the values as they are now and writes them on the background writer, so the frame does not wait for the
/// disk; a newer save replaces one that has not started. A failed write keeps the old file, is logged, and leaves the
/// change for the next save.
void SaveInBackground();
/// Returns once every save handed over is on disk, or has failed; false when the last one failed.
bool WaitForSaves();

} // namespace Engine::Preferences
