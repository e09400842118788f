#pragma once

#include "engine/tasks/task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRCrossPromotion::CrossPromotion {

/// Keeps the promotion videos on disk in the data directory, one file per video address, with a list of what is
/// kept and since when. Downloads run as tasks on the core's sequence runner. Main thread only.
class CrossPromotionCache final {
public:
    struct CacheRecord {
        std::string URL;
        std::int64_t timeStamp = 0; ///< Unix seconds
        std::string format;         ///< the file's extension
    };

    static constexpr std::int64_t MIN_EXPIRE_TIME_SECONDS = 259200;
    static constexpr std::string_view LIST_PATH = "/crossPromoCachedList";
    static constexpr std::string_view VIDEO_PATH = "/crossPromoCachedVideo";
    /// The extension of a video whose address gives none that is usable.
    static constexpr std::string_view DEFAULT_FORMAT = "mp4";

    CrossPromotionCache() = default;
    CrossPromotionCache(const CrossPromotionCache&) = delete;
    CrossPromotionCache& operator=(const CrossPromotionCache&) = delete;
    ~CrossPromotionCache() { *m_alive = false; }

    void Init();
    void LoadListFromDisk();
    void CacheVideo(const std::string& url);
    bool IsVideoCached(const std::string& url, bool refresh);
    std::optional<std::string> GetCachedVideo(const std::string& url);
    std::optional<std::string> GetVideoPath(const std::string& url) const;
    void RemoveUrlFromCachedList(const std::string& url);
    void DeleteFromDisk(const std::string& url);
    void CalculateExpireDate();
    void CleanOutDates();
    void PrintKnowUrls() const;

    /// A short alphanumeric extension from the address's path, else DEFAULT_FORMAT.
    static std::string FormatOf(std::string_view url);
    /// The file that keeps the video of an address in that format.
    static std::filesystem::path VideoFile(std::string_view url, std::string_view format);
    static std::filesystem::path ListFile();

    const std::vector<CacheRecord>& GetKnownUrls() const { return m_knowUrls; }
    bool IsDownloading(const std::string& url) const;
    std::int64_t GetExpireTimeSeconds() const { return m_expireTimeSeconds; }

private:
    static Engine::Task DownloadAndCache(CrossPromotionCache* cache, std::string url, std::string format,
                                         std::shared_ptr<bool> alive);
    /// Records a video whose file is on disk.
    void Downloaded(const std::string& url, const std::string& format);
    void SaveListToDisk() const;

    std::vector<CacheRecord> m_knowUrls;
    std::vector<std::string> m_downloadingVideos;
    std::int64_t m_expireTimeSeconds = MIN_EXPIRE_TIME_SECONDS;
    /// Cleared when the cache goes, so that a download finishing later touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRCrossPromotion::CrossPromotion
