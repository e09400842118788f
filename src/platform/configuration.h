#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The build's configuration values: hosts, credentials, SDK keys, the certificate to trust, the time server, the
/// device profile. Read from the --config file, or filled in by the in-process back end. Nested objects of the file
/// become dotted keys ("device.region"); secrets live here and nowhere in the source.
namespace Platform::Configuration {

/// Replaces the values with the file's. On failure keeps the old values and puts one line in `problem`.
bool LoadFile(const std::filesystem::path& path, std::string& problem);
bool LoadText(std::string_view json, std::string& problem);

void Set(std::string key, std::string value);
void Remove(std::string_view key);
void Clear();

std::optional<std::string> Find(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = {});
long long GetInteger(std::string_view key, long long fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);
bool Has(std::string_view key);
/// Every value whose key starts with `prefix` + ".", keyed by the rest.
std::map<std::string, std::string> Section(std::string_view prefix);

} // namespace Platform::Configuration
