#pragma once

#include "engine/scene/world.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct Bitmap;
class Texture;
class WebRequest;
} // namespace Engine

namespace ZRCore::Utils {

/// A decoded remote picture: kept on the processor, with its device texture made the first time one is asked for.
class WebPicture final {
public:
    explicit WebPicture(std::shared_ptr<const Engine::Bitmap> bitmap);
    ~WebPicture();

    const Engine::Bitmap& Bitmap() const { return *m_bitmap; }
    /// Needs a graphics context; made once and kept as long as the picture.
    const std::shared_ptr<Engine::Texture>& GetTexture();

private:
    std::shared_ptr<const Engine::Bitmap> m_bitmap;
    std::shared_ptr<Engine::Texture> m_texture;
};

/// Loads remote pictures by URL from memory, from the disk cache or from the network, with one download per URL
/// and the answers grouped under cancel keys. Main thread only.
class WebImage final {
public:
    struct ServerImage {
        std::shared_ptr<WebPicture> texture;
        bool isCached = false; ///< answered from the memory cache
    };
    struct CacheImage {
        std::weak_ptr<WebPicture> weakReference; ///< the cache never keeps a picture alive
        bool isCached = false;
        std::int64_t timeStamp = 0; ///< Unix milliseconds, UTC
    };
    struct ProgressResponse {
        float progress = 0;
        bool isDone = false;
    };
    using SuccessCallback = std::function<void(const ServerImage&)>;
    using FailedCallback = std::function<void(const std::string&)>;
    using ProgressCallback = std::function<void(const ProgressResponse&)>;

    static constexpr double DEFAULT_CACHE_TIMEOUT = 4320.0; ///< seconds
    static constexpr int MAX_IO_OPERATIONS_PER_FRAME = 5;
    static constexpr std::uint64_t MAX_SIZE_BYTES = 1048576;
    static constexpr std::string_view DEFAULT_URL_CANCEL_KEY = "default_url";
    static constexpr std::string_view DEFAULT_DISK_CANCEL_KEY = "default_disk";

    /// `requestTimeout` is in scaled seconds; -1 waits for ever. An empty cancel key is ignored.
    static void Request(std::string url, SuccessCallback successCallback, FailedCallback failedCallback = {},
                        ProgressCallback progressCallback = {},
                        std::string cancelKey = std::string(DEFAULT_URL_CANCEL_KEY), double requestTimeout = -1);
    /// Loads a picture file; a "file://" prefix is dropped.
    static void LoadImageFromDisk(std::string filePath, SuccessCallback successCallback,
                                  FailedCallback failedCallback = {}, ProgressCallback progressCallback = {},
                                  std::string cancelKey = std::string(DEFAULT_DISK_CANCEL_KEY));
    /// Drops the answers of every waiter registered under the cancel key; other waiters are still answered.
    static void CancelRequest(const std::string& key);
    /// Empties the memory cache; the disk files stay.
    static void ClearCache();
    static void SetPrefixURL(std::string prefix);
    static std::uint64_t GetHashCodeInt64(std::string_view input);
    /// The disk cache file of a key.
    static std::string CacheFilePath(std::uint64_t key);
    /// Writes a disk cache file, within the disk operation limit.
    static Engine::Task SaveImage(std::vector<std::uint8_t> data, std::uint64_t codedURL, std::string cancelKey);
    /// Passes a large download only when asked to ignore its size; aborts it otherwise.
    static Engine::Task UpdateImageProgress(Engine::WebRequest* webRequest, ProgressCallback progressCallback,
                                            FailedCallback failCallback, bool ignoreFileSize);

    /// Disk operations in flight.
    static int IOOperationsInFlight() { return s_IO_OperationsCounter; }
    /// The largest age, in seconds, of a disk cache file still used.
    static double CacheTimeout();

private:
    struct Waiter {
        std::string cancelKey;
        SuccessCallback success;
        FailedCallback failure;
        std::string url; ///< what a damaged cache file falls back to
        ProgressCallback progress;
        double requestTimeout = -1;
    };

    static Engine::Task GetImage(Waiter waiter);
    static Engine::Task LoadImageFromDiskInternal(std::string filePath, std::uint64_t key, Waiter waiter,
                                                  bool waitingList);
    static void Answer(const std::string& source, std::uint64_t key, const std::shared_ptr<WebPicture>& picture,
                       const std::string& error);
    static void Remember(std::uint64_t key, const std::shared_ptr<WebPicture>& picture);
    static std::shared_ptr<WebPicture> FromMemory(std::uint64_t key);
    static void AddRequest(const std::string& cancelKey, std::uint64_t key, Engine::WebRequest* request);
    static bool RemoveRequest(const std::string& cancelKey, std::uint64_t key);

    static inline std::map<std::uint64_t, CacheImage> s_cachedImages;
    /// Cancel key to the keys registered under it, with the web request when there is one.
    static inline std::map<std::string, std::map<std::uint64_t, Engine::WebRequest*>> s_onGoingRequests;
    /// The waiters of each URL being downloaded or each cache file being read.
    static inline std::map<std::string, std::vector<Waiter>> s_callbacks;
    /// The download running for each URL; one that was abandoned answers nobody.
    static inline std::map<std::string, Engine::WebRequest*> s_downloads;
    static inline int s_IO_OperationsCounter = 0;
    // The requests, waiters and textures of one world.
    static inline const Engine::WorldReset s_reset{[] {
        s_cachedImages.clear();
        s_onGoingRequests.clear();
        s_callbacks.clear();
        s_downloads.clear();
        s_IO_OperationsCounter = 0;
    }};
    static inline std::string m_prefixURL;
};

} // namespace ZRCore::Utils
