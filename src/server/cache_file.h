#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The form of the back-end cache files, shared by the client and the build step that bakes the packaged cache.
/// A file is a container: a signed 32-bit little-endian length, then a gzip stream of that many bytes, the
/// snapshot's JSON text {"cacheObjects": {id: stored object}, "cacheRequests": {key: answer}, "localCache":
/// {"saved_request_N": request}}.
namespace ZRServer::Server::CacheFile {

/// The largest snapshot a container may announce; a longer length field marks a damaged file.
constexpr std::int64_t MAX_SNAPSHOT_BYTES = 256LL * 1024 * 1024;

std::vector<std::uint8_t> EncodeContainer(std::string_view snapshot);
/// None for a cut, damaged or implausible container, with the reason in `problem`.
std::optional<std::string> DecodeContainer(std::span<const std::uint8_t> bytes, std::string* problem);
/// One object as a snapshot stores it: its registered type and its table.
ZRCore::Json::Table StoredObject(const std::string& objectType, ZRCore::Json::Table data);

} // namespace ZRServer::Server::CacheFile
