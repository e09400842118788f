/*
 * Keeps downloaded cross-promotion videos on disk together with a JSON list of their URLs, time
 * stamps and formats. CacheVideo starts a coroutine that fetches the file, writes it on a worker
 * thread and only then adds a record and saves the list. Lookups trust a record only if its file
 * is still there and drop it otherwise. CleanOutDates removes records, and their files, that have
 * gone unrefreshed for too long. Init should run before lookups, since loading replaces the list
 * in memory.
 */
#include "monetisation/crosspromo/cross_promotion_cache.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "core/utils/digests.h"
#include "engine/base/log.h"
#include "engine/files/background_writer.h"
#include "engine/files/files.h"
#include "engine/net/web_request.h"
#include "engine/storage/paths.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "settings/morva_game_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>

namespace ZRCrossPromotion::CrossPromotion {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::CROSS_PROMOTION);
}

std::int64_t NowSeconds()
{
    return Engine::Time::NowUnixMilliseconds() / 1000;
}

constexpr std::size_t MAX_FORMAT_LENGTH = 5;

} // namespace

std::filesystem::path CrossPromotionCache::ListFile()
{
    // The first character is cut off before joining, because operator/ discards the data directory
    // when its right side starts with a slash.
    return Engine::Paths::DataDirectory() / std::string(LIST_PATH.substr(1));
}

// The path is rebuilt from the URL's hash and the format each time and is not stored. The record
// must therefore keep the exact format the file was written with, or the file will not be found
// again.
std::filesystem::path CrossPromotionCache::VideoFile(std::string_view url, std::string_view format)
{
    return Engine::Paths::DataDirectory() /
           (std::string(VIDEO_PATH.substr(1)) + ZRCore::Utils::Encryption::CalculateMD5Hash(url) + "." +
            std::string(format));
}

std::string CrossPromotionCache::FormatOf(std::string_view url)
{
    // Only the path counts: a query or fragment, or a dot in a folder name, must not reach the file name.
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t slash = path.find('/', scheme + 3);
        // An address with only a host leaves an empty path, so the ending of the host name is not
        // taken for a file extension.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    const std::string_view name =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    // For "videos/v1.2/clip.webm?x=a.b" the query is cut first, the name is then "clip.webm" and
    // the result "webm". A name without a dot gets the default.
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) {
        return std::string(DEFAULT_FORMAT);
    }
    const std::string_view extension = name.substr(dot + 1);
    // Allowing only a few letters and digits keeps separators and other odd characters out of the
    // file name. The cast matters because isalnum is undefined for negative char values.
    const bool usable = !extension.empty() && extension.size() <= MAX_FORMAT_LENGTH &&
                        std::all_of(extension.begin(), extension.end(),
                                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return usable ? std::string(extension) : std::string(DEFAULT_FORMAT);
}

void CrossPromotionCache::Init()
{
    LoadListFromDisk();
}

void CrossPromotionCache::LoadListFromDisk()
{
    Engine::Files::BackgroundWriter::Shared().Wait(); // a list still on its way is the newest
    const std::optional<std::string> text = Engine::Files::ReadText(ListFile());
    // A missing file leaves the list in memory as it is, whereas an unreadable one empties it.
    if (!text) {
        return;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which the array check
    // below turns away.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        Debugger::Warning("The cached video list cannot be read; it starts again empty", Systems::CROSS_PROMOTION);
        m_knowUrls.clear();
        return;
    }
    std::vector<CacheRecord> records;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object() || !entry.contains("URL") || !entry["URL"].is_string() || !entry.contains("timeStamp") ||
            !entry["timeStamp"].is_number_integer() || !entry.contains("format") || !entry["format"].is_string()) {
            Debugger::Warning("A cached video record cannot be read and is skipped", Systems::CROSS_PROMOTION);
            continue;
        }
        const std::string format = entry["format"].get<std::string>();
        // A format passes only if FormatOf gives it back unchanged. "webm" does; "mp4?x" comes
        // back as "mp4" and its record is skipped, so an edited list cannot steer the path.
        if (FormatOf("x." + format) != format) {
            Debugger::Warning("A cached video record names no usable format and is skipped", Systems::CROSS_PROMOTION);
            continue;
        }
        records.push_back({entry["URL"].get<std::string>(), entry["timeStamp"].get<std::int64_t>(), format});
    }
    // Replaced in one step after the whole file has been read, with just the records that passed.
    m_knowUrls = std::move(records);
}

// The list is turned into text here, on the caller's side, so the background writer works on its
// own copy and does not touch m_knowUrls.
void CrossPromotionCache::SaveListToDisk() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const CacheRecord& record : m_knowUrls) {
        list.push_back({{"URL", record.URL}, {"timeStamp", record.timeStamp}, {"format", record.format}});
    }
    // Only the list's newest form matters, and the disk can take a good part of a second: the writer has it.
    Engine::Files::BackgroundWriter::Shared().Post("cross-promotion list", [file = ListFile(), text = list.dump()] {
        std::string error;
        if (!Engine::Files::WriteAtomically(file, text, &error)) {
            Engine::Log::Error("The cross-promotion video list was not saved: " + error);
        }
    });
}

bool CrossPromotionCache::IsDownloading(const std::string& url) const
{
    return std::find(m_downloadingVideos.begin(), m_downloadingVideos.end(), url) != m_downloadingVideos.end();
}

void CrossPromotionCache::CacheVideo(const std::string& url)
{
    // Asking again for a video already on disk renews its time stamp, which postpones its expiry.
    if (url.empty() || IsVideoCached(url, true)) {
        return;
    }
    Log("Download and cache video " + url);
    ZRCore::Utils::CoroutineHelper* runner = ZRCore::Utils::CoroutineHelper::Instance();
    if (runner != nullptr) {
        runner->Run(DownloadAndCache(this, url, FormatOf(url), m_alive));
    }
}

// A static coroutine with parameters held by value: they live in its frame across the waits, when
// the caller's strings may be gone. The cache itself is a bare pointer, so alive has to be checked
// after a wait before the pointer is used.
Engine::Task CrossPromotionCache::DownloadAndCache(CrossPromotionCache* cache, std::string url, std::string format,
                                                   std::shared_ptr<bool> alive)
{
    Log("Try to donwload video" + url);
    if (cache->IsDownloading(url)) {
        co_return;
    }
    Log("Downloading " + url);
    // Entered before the first wait, so a second request for the same URL in a later frame stops
    // at the check above.
    cache->m_downloadingVideos.push_back(url);
    auto request = std::make_shared<Engine::WebRequest>("GET", url);
    request->Send();
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    if (!*alive) {
        co_return;
    }
    if (request->Succeeded()) {
        // A video is hundreds of kilobytes: it is written and flushed on a worker, not in a frame, and its download
        // runs until it is on disk.
        struct Written {
            std::atomic<bool> done = false;
            bool ok = false;
            std::string error;
        };
        auto written = std::make_shared<Written>();
        Engine::ThreadPool::Shared().Run([path = VideoFile(url, format), bytes = request->Bytes(), written] {
            written->ok = Engine::Files::WriteAtomically(path, bytes, &written->error);
            // The release store pairs with the acquire load in the loop below: once done reads
            // true, the worker's ok and error are visible to this coroutine although they are not
            // atomic themselves.
            written->done.store(true, std::memory_order_release);
        });
        while (!written->done.load(std::memory_order_acquire)) {
            co_await Engine::NextFrame();
        }
        if (!*alive) {
            co_return;
        }
        if (written->ok) {
            cache->Downloaded(url, format);
        } else {
            Debugger::Error("Error" + written->error);
        }
    } else {
        const std::string reason =
            request->Error().empty() ? "HTTP status " + std::to_string(request->Status()) : request->Error();
        Debugger::Error("Downloading error " + url + ", error: " + reason);
    }
    // Reached after success and failure alike. A failed download leaves no record, so a later
    // CacheVideo can try again.
    std::erase(cache->m_downloadingVideos, url);
}

void CrossPromotionCache::Downloaded(const std::string& url, const std::string& format)
{
    Log("Saved to disk");
    // Recorded only after the file is written, so a list saved here does not name a video still on
    // its way.
    m_knowUrls.push_back({url, NowSeconds(), format});
    SaveListToDisk();
    Log("Video downloaded and saved in " + VideoFile(url, format).string());
}

// More than a query: it can renew a time stamp, and it removes records whose file has disappeared,
// saving the list in both cases.
bool CrossPromotionCache::IsVideoCached(const std::string& url, bool refresh)
{
    for (std::size_t i = 0; i < m_knowUrls.size();) {
        if (m_knowUrls[i].URL != url) {
            ++i;
            continue;
        }
        std::error_code error;
        // The error_code overload reports a file system problem as false instead of throwing, so
        // an unreadable file counts as missing.
        if (std::filesystem::is_regular_file(VideoFile(url, m_knowUrls[i].format), error)) {
            if (refresh) {
                m_knowUrls[i].timeStamp = NowSeconds();
                SaveListToDisk();
                Log("Updated video time stamp :" + url);
            }
            return true;
        }
        std::erase_if(m_knowUrls, [&url](const CacheRecord& record) { return record.URL == url; });
        SaveListToDisk();
        // The erase shifts the indices, so the scan starts over. With records A, B, A and no file
        // for A, both A entries go, B is passed and the answer is false; no A is left to match, so
        // this cannot repeat.
        i = 0;
    }
    return false;
}

std::optional<std::string> CrossPromotionCache::GetCachedVideo(const std::string& url)
{
    // Looking a video up for playing does not renew its time stamp; CacheVideo does that.
    if (IsVideoCached(url, false)) {
        std::optional<std::string> path = GetVideoPath(url);
        std::error_code error;
        if (path && std::filesystem::is_regular_file(*path, error)) {
            Log("Got video Path " + *path);
            Log("Cached play from disk");
            return path;
        }
        Log("Cached but doesnt exist " + url);
        return std::nullopt;
    }
    Log("Not cached yet " + url);
    return std::nullopt;
}

// Builds the path from the first matching record without looking at the disk, so callers check the
// file themselves.
std::optional<std::string> CrossPromotionCache::GetVideoPath(const std::string& url) const
{
    for (const CacheRecord& record : m_knowUrls) {
        if (record.URL == url) {
            return VideoFile(url, record.format).string();
        }
    }
    return std::nullopt;
}

void CrossPromotionCache::RemoveUrlFromCachedList(const std::string& url)
{
    // Only the record goes; the video file stays on disk.
    std::erase_if(m_knowUrls, [&url](const CacheRecord& record) { return record.URL == url; });
    SaveListToDisk();
}

void CrossPromotionCache::DeleteFromDisk(const std::string& url)
{
    if (!IsVideoCached(url, false)) {
        return;
    }
    const std::optional<std::string> path = GetVideoPath(url);
    std::error_code error;
    // The record is left in the list here; the next IsVideoCached finds the file missing and drops
    // it.
    if (path && std::filesystem::remove(*path, error)) {
        Log("Deleted cached video " + *path);
    }
}

void CrossPromotionCache::CalculateExpireDate()
{
    // The minimum is set first, so it also holds when the settings are not available.
    m_expireTimeSeconds = MIN_EXPIRE_TIME_SECONDS;
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto settings = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (settings && settings->crossPromotionSettings) {
        const std::int64_t expire = settings->crossPromotionSettings->videoCacheExpireTime;
        // The setting is in milliseconds and the result in seconds, never below the minimum. If
        // the minimum were 60, a setting of 90500 would give 90 and one of 59999 would give 60.
        m_expireTimeSeconds = expire >= MIN_EXPIRE_TIME_SECONDS * 1000 ? expire / 1000 : MIN_EXPIRE_TIME_SECONDS;
    }
}

void CrossPromotionCache::CleanOutDates()
{
    CalculateExpireDate();
    const std::int64_t now = NowSeconds();
    bool removed = false;
    // Runs from the back so that an erase moves only entries already visited. On an empty list the
    // test fails at once, before the wrapped index is used.
    for (std::size_t i = m_knowUrls.size(); i-- > 0;) {
        // A record exactly as old as the limit is kept.
        if (now - m_knowUrls[i].timeStamp > m_expireTimeSeconds) {
            const std::string url = m_knowUrls[i].URL;
            Log("Video expired, delete: " + url);
            std::error_code error;
            // The result is ignored, so the record goes even when its file was already missing or
            // could not be deleted.
            std::filesystem::remove(VideoFile(url, m_knowUrls[i].format), error);
            m_knowUrls.erase(m_knowUrls.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    // One save covers all removals, and a pass that removes nothing leaves the disk alone.
    if (removed) {
        SaveListToDisk();
    }
}

void CrossPromotionCache::PrintKnowUrls() const
{
    std::string text = "know URLS\n";
    for (const CacheRecord& record : m_knowUrls) {
        text += record.URL + " - " + std::to_string(record.timeStamp) + "\n";
    }
    Log(text);
}

} // namespace ZRCrossPromotion::CrossPromotion
