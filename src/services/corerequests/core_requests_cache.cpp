/*
 * Stores a list of requests as a JSON array, gzipped behind a length prefix, and reads it back.
 * Write() runs the list through Serialise() and the codec and replaces the whole file; Read()
 * undoes the steps in reverse and checks the length before anything is parsed. Callbacks are not
 * stored, so a request that was read back has none. Damage found on the way back is logged and
 * gives an empty list.
 */
#include "services/corerequests/core_requests_cache.h"

#include "core/logging/debugger.h"
#include "core/utils/compression.h"
#include "engine/files/files.h"
#include "engine/storage/paths.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

namespace ZRCore::CoreRequests {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;

CoreRequestsCache::CoreRequestsCache() : CoreRequestsCache(Engine::Paths::DataDirectory() / FILE_NAME) {}

CoreRequestsCache::CoreRequestsCache(std::filesystem::path path) : m_path(std::move(path)) {}

std::string CoreRequestsCache::Serialise(const std::vector<CoreRequest>& requests)
{
    nlohmann::json list = nlohmann::json::array();
    for (const CoreRequest& request : requests) {
        nlohmann::json headers = nlohmann::json::array();
        for (const CoreRequestHeader& header : request.requestHeaders) {
            // A credential is never written: its setting's name travels instead.
            headers.push_back({{"type", header.requestHeaderType},
                               {"value", header.configurationKey.empty() ? header.requestValue : ""},
                               {"custom", header.customHeader},
                               {"setting", header.configurationKey},
                               {"base64", header.configurationBase64}});
        }
        // The method is stored as its enum number, which makes the values of RequestMethod part of
        // the file format: renumbering them would change the meaning of files already on disk.
        nlohmann::json entry = {{"method", static_cast<int>(request.method)},
                                {"endpoint", request.endpoint},
                                {"uri", request.uri},
                                {"postData", request.postData},
                                {"headers", headers},
                                {"cache", request.shouldCacheRequests}};
        // The key is left out when there is no payload, so that "none" and "empty" are still
        // different after a round trip; SameData() tells them apart.
        if (request.authPayload) {
            nlohmann::json payload = nlohmann::json::array();
            for (const auto& [key, value] : *request.authPayload) {
                // Each pair becomes a two-element array, such as ["a","1"] or ["b",null]. A JSON
                // object would sort the keys and merge duplicates, and the payload's order decides
                // the order of the query string.
                payload.push_back({key, value ? nlohmann::json(*value) : nlohmann::json()});
            }
            entry["authPayload"] = payload;
        }
        list.push_back(std::move(entry));
    }
    return list.dump();
}

std::vector<CoreRequest> CoreRequestsCache::Deserialise(const std::string& payload)
{
    const nlohmann::json list = nlohmann::json::parse(payload); // throws on damage
    std::vector<CoreRequest> requests;
    // parse() accepts any valid JSON, a lone number or an object included, so the outer shape
    // needs its own check.
    if (!list.is_array()) {
        throw std::runtime_error("the payload is not a list");
    }
    for (const nlohmann::json& entry : list) {
        CoreRequest request;
        // The cast takes any number. One outside the enum is not refused here, but MethodName()
        // gives "" for it and it is then not sent.
        request.method = static_cast<RequestMethod>(entry.at("method").get<int>());
        request.endpoint = entry.at("endpoint").get<std::string>();
        request.uri = entry.at("uri").get<std::string>();
        request.postData = entry.at("postData").get<std::string>();
        request.shouldCacheRequests = entry.at("cache").get<bool>();
        for (const nlohmann::json& header : entry.at("headers")) {
            CoreRequestHeader read;
            read.requestHeaderType = header.at("type").get<std::string>();
            read.requestValue = header.at("value").get<std::string>();
            read.customHeader = header.at("custom").get<std::string>();
            // These two keys may be absent and then mean "no setting"; the fields read with at()
            // are required, and a missing one throws.
            read.configurationKey = header.value("setting", "");
            read.configurationBase64 = header.value("base64", false);
            request.requestHeaders.push_back(std::move(read));
        }
        if (const auto payloadEntry = entry.find("authPayload"); payloadEntry != entry.end()) {
            AuthPayload authPayload;
            for (const nlohmann::json& pair : *payloadEntry) {
                // pair.at(1) throws when the element is too short, so half a pair counts as
                // damage. A JSON null turns back into a value of none.
                const nlohmann::json& value = pair.at(1);
                authPayload.emplace_back(pair.at(0).get<std::string>(),
                                         value.is_null() ? PayloadValue{} : PayloadValue{value.get<std::string>()});
            }
            request.authPayload = std::move(authPayload);
        }
        requests.push_back(std::move(request));
    }
    return requests;
}

bool CoreRequestsCache::Write(const std::vector<CoreRequest>& requests)
{
    Debugger::Log("Write()", Systems::SERVER_CACHE);
    // Held until the file is replaced, so two writes cannot overlap.
    std::lock_guard lock(m_cacheWriteLock);
    const std::string payload = Serialise(requests);
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string bytes;
    // The length is that of the JSON before compression, lowest byte first whatever the machine's
    // own byte order: 300 bytes (0x12C) give 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((length >> shift) & 0xFF);
    }
    // The codec speaks Base64 around its gzip stream; the file holds the stream itself.
    bytes += Utils::Base64::Decode(Utils::Compression::CompressStringGZip(payload)).value_or("");
    std::string error;
    if (!Engine::Files::WriteAtomically(m_path, bytes, &error)) {
        Debugger::Error("Failed to write cache to disk: " + error);
        return false;
    }
    Debugger::Log("Write() cache written successfully", Systems::SERVER_CACHE);
    return true;
}

std::vector<CoreRequest> CoreRequestsCache::Read()
{
    Debugger::Log("Read()", Systems::SERVER_CACHE);
    std::optional<std::string> payload;
    if (std::filesystem::exists(m_path)) {
        const std::optional<std::string> bytes = Engine::Files::ReadText(m_path);
        std::string problem;
        // Fewer than four bytes cannot hold the prefix. This check also keeps the indexing and
        // substr(4) below within bounds.
        if (!bytes || bytes->size() < 4) {
            problem = "the length is missing";
        } else {
            std::uint32_t length = 0;
            for (int i = 0; i < 4; ++i) {
                // The step through unsigned char matters where char is signed: a byte C8 would
                // otherwise widen to FFFFFFC8 and overwrite the upper bytes of the length.
                length |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[static_cast<std::size_t>(i)]))
                          << (8 * i);
            }
            // The codec expects Base64 around the gzip stream, so the raw bytes after the prefix
            // are wrapped again first.
            payload =
                Utils::Compression::DecompressStringGZip(Utils::Base64::Encode(std::string_view(*bytes).substr(4)));
            if (!payload) {
                problem = "the compressed part is damaged";
            } else if (payload->size() != length) {
                // The length is checked, not trusted.
                problem = "the length does not match the payload";
                // Dropping the payload sends a mismatch down the same path as a missing file.
                payload.reset();
            }
        }
        if (!problem.empty()) {
            Debugger::Error("GetCacheStream() Failed to get stream at '" + m_path.string() + "': " + problem);
        }
    }
    // Reached for a missing file as well as for a damaged one. A damaged file stays on disk here
    // until the next Write() replaces it.
    if (!payload) {
        Debugger::Log("Read() Cache does not exist", Systems::SERVER_CACHE);
        return {};
    }
    try {
        // All or nothing: one bad entry throws, and the entries decoded before it are lost with
        // it.
        std::vector<CoreRequest> requests = Deserialise(*payload);
        Debugger::Log("Read() Cache loaded successfully", Systems::SERVER_CACHE);
        return requests;
    } catch (const std::exception& error) {
        Debugger::Error(std::string("Read() Failed to read cache: ") + error.what());
        // The file unpacked correctly but its content does not decode, so it would fail in the
        // same way at each start; it is removed.
        NukeCache();
        return {};
    }
}

void CoreRequestsCache::NukeCache()
{
    std::error_code error;
    // The overload with an error code does not throw. It returns false for a file that was not
    // there, so the log entry means that something was really deleted.
    if (std::filesystem::remove(m_path, error)) {
        Debugger::Log("Cache nuked!", Systems::SERVER_CACHE);
    }
}

} // namespace ZRCore::CoreRequests
