#pragma once

#include "services/corerequests/core_request.h"

#include <filesystem>
#include <mutex>
#include <vector>

namespace ZRCore::CoreRequests {

/// Keeps the cacheable core requests in "core_requests_cache.dat.gz" in the data directory so that they outlast the
/// app: a 4-byte little-endian length of the payload, then the payload gzipped. Written aside and renamed, so a
/// failed write keeps the old file.
class CoreRequestsCache final {
public:
    static constexpr const char* FILE_NAME = "core_requests_cache.dat.gz";

    /// The file in the engine's data directory.
    CoreRequestsCache();
    explicit CoreRequestsCache(std::filesystem::path path);

    /// Replaces the file's content with the list; false when it could not be written.
    bool Write(const std::vector<CoreRequest>& requests);
    /// The stored list; empty when there is none or it is damaged (a payload that does not decode is deleted).
    std::vector<CoreRequest> Read();
    void NukeCache();

    const std::filesystem::path& GetPath() const { return m_path; }

    /// The payload encoding, exposed for tests.
    static std::string Serialise(const std::vector<CoreRequest>& requests);
    /// Throws on a payload that does not decode.
    static std::vector<CoreRequest> Deserialise(const std::string& payload);

private:
    std::filesystem::path m_path;
    std::mutex m_cacheWriteLock;
};

} // namespace ZRCore::CoreRequests
