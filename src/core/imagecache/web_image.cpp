/*
 * Answers picture requests from the nearest source that can serve them: a live picture in memory,
 * then a cache file that is recent enough, then the network. Callers wait in s_callbacks, listed
 * under the file path while a cache file is read and under the URL while a download runs, and
 * Answer empties such a list in one go. Worker threads only decode; coroutines poll for the
 * result, so the static tables are touched without locks. Cancel keys are tracked apart in
 * s_onGoingRequests, and a download stays current only while s_downloads holds its pointer.
 */
#include "core/imagecache/web_image.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "core/utils/text_encoding.h"
#include "engine/files/files.h"
#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "engine/storage/paths.h"
#include "engine/tasks/task.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "engine/ui/bitmap.h"
#include "settings/morva_game_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace ZRCore::Utils {

namespace {

using Debugging::Debugger;
constexpr auto SYSTEM = Debugging::SharedSystems::Systems::WEB_IMAGE;

void Log(std::string_view line)
{
    Debugger::Log(line, SYSTEM);
}

/// A downloaded picture that a worker decodes, for a task to wait on: a large one takes milliseconds.
struct PendingPicture {
    // Still null after `done` is set when the bytes could not be decoded. The worker writes it and
    // the waiting coroutine reads it only once `done` is true, so it needs no lock.
    std::shared_ptr<Engine::Bitmap> bitmap;
    std::atomic<bool> done = false;
};

std::shared_ptr<PendingPicture> DecodeOnWorker(std::vector<std::uint8_t> bytes)
{
    auto pending = std::make_shared<PendingPicture>();
    // The job owns the bytes and a share of the result, so it can still finish after the coroutine
    // that started it has ended.
    Engine::ThreadPool::Shared().Run([pending, bytes = std::move(bytes)] {
        pending->bitmap = Engine::DecodePicture(bytes);
        // Release pairs with the acquire in Finished: whoever sees true also sees the bitmap
        // stored just before. With the two lines swapped, the pointer could be read while it is
        // being written.
        pending->done.store(true, std::memory_order_release);
    });
    return pending;
}

Engine::WaitAwaiter Finished(const std::shared_ptr<PendingPicture>& pending)
{
    return Engine::WaitUntil([pending] { return pending->done.load(std::memory_order_acquire); });
}

/// The UTF-16 units of UTF-8 text; a malformed sequence counts as U+FFFD.
std::u16string Utf16Units(std::string_view text)
{
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = ZRCore::Utils::TextEncoding::NextCodePoint(text, i);
        if (code >= 0x10000) {
            // A code point beyond U+FFFF becomes a surrogate pair. U+1F600 leaves 0xF600 here; its
            // upper bits give 0xD83D and its low ten bits 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

/// The 32-bit text hash of the key, over UTF-16 units taken in pairs; wraps as signed 32-bit arithmetic does.
std::uint32_t TextHash(std::u16string_view units)
{
    // Two running hashes share the text: "abc" feeds a and c to the first and b to the second. A
    // zero unit ends the text early. Cache file names are built from the result, so a change to
    // this arithmetic orphans the files already on disk.
    std::uint32_t first = 5381;
    std::uint32_t second = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        first = (first * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) {
            break;
        }
        second = (second * 33u) ^ units[i + 1];
    }
    return first + second * 1566083941u;
}

/// Age in seconds of a file's last write; none when it cannot be read.
std::optional<double> FileAgeSeconds(const std::filesystem::path& file)
{
    // The error_code overload reports a missing file, the normal case for a picture not cached
    // yet, without throwing.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    // Negative when the file's time lies ahead of the clock; Request then counts the file as
    // fresh.
    return std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - written).count();
}

std::string DownloadError(const Engine::WebRequest& request)
{
    // An empty error text means that the status is all there is to report, as in "HTTP status
    // 404".
    return request.Error().empty() ? fmt::format("HTTP status {}", request.Status()) : request.Error();
}

} // namespace

WebPicture::WebPicture(std::shared_ptr<const Engine::Bitmap> bitmap) : m_bitmap(std::move(bitmap)) {}

WebPicture::~WebPicture() = default;

const std::shared_ptr<Engine::Texture>& WebPicture::GetTexture()
{
    if (m_texture == nullptr) {
        m_texture = std::make_shared<Engine::Texture>(m_bitmap->size, m_bitmap->rgba, Engine::TextureOptions{});
    }
    return m_texture;
}

void WebImage::Request(std::string url, SuccessCallback successCallback, FailedCallback failedCallback,
                       ProgressCallback progressCallback, std::string cancelKey, double requestTimeout)
{
    // The prefix goes on before the key is computed, so the memory entry, the cache file and the
    // download all belong to the full URL.
    if (!m_prefixURL.empty() && url.find("http") == std::string::npos) {
        url = m_prefixURL + url;
    }
    const std::uint64_t key = GetHashCodeInt64(url);
    Log(fmt::format("WebImage::Request key: {} url: {}", cancelKey, url));
    if (cancelKey.empty()) {
        return;
    }
    const std::shared_ptr<WebPicture> cached = FromMemory(key);
    Log(fmt::format("WebImage::Request useMemoryCache: {}", cached != nullptr ? "True" : "False"));
    // A memory hit is answered before Request returns, so callers must be ready for their
    // callbacks to run synchronously. Nothing is registered under the cancel key in this case.
    if (cached != nullptr) {
        if (progressCallback) {
            progressCallback({1.0f, true});
        }
        if (successCallback) {
            Log(fmt::format("WebImage::Request successCallback key: {} url: {}", cancelKey, url));
            successCallback({cached, true});
        }
        return;
    }
    Waiter waiter{std::move(cancelKey),        std::move(successCallback),
                  std::move(failedCallback),   url,
                  std::move(progressCallback), requestTimeout};
    const std::string file = CacheFilePath(key);
    const std::optional<double> age = FileAgeSeconds(file);
    // Only the first waiter for a fresh file starts a read; later ones join its list and are
    // answered together. They are registered with a null request, since there is no download to
    // abort.
    if (age && *age < CacheTimeout()) {
        std::vector<Waiter>& waiters = s_callbacks[file];
        const bool first = waiters.empty();
        AddRequest(waiter.cancelKey, key, nullptr);
        if (first) {
            // Copied because the coroutine takes a waiter as well. With `waitingList` true it
            // answers from the list, not from its own copy, so the callbacks run once.
            waiters.push_back(waiter);
            CoroutineHelper::Instance()->Run(LoadImageFromDiskInternal(file, key, std::move(waiter), true));
        } else {
            waiters.push_back(std::move(waiter));
        }
        return;
    }
    CoroutineHelper::Instance()->Run(GetImage(std::move(waiter)));
}

void WebImage::LoadImageFromDisk(std::string filePath, SuccessCallback successCallback, FailedCallback failedCallback,
                                 ProgressCallback progressCallback, std::string cancelKey)
{
    Log(fmt::format("LoadImageFromDisk filePath: {}", filePath));
    const std::uint64_t key = GetHashCodeInt64(filePath);
    if (filePath.starts_with("file://")) {
        filePath.erase(0, 7);
    }
    Waiter waiter{std::move(cancelKey),        std::move(successCallback),
                  std::move(failedCallback),   filePath,
                  std::move(progressCallback), -1};
    CoroutineHelper::Instance()->Run(LoadImageFromDiskInternal(std::move(filePath), key, std::move(waiter), false));
}

void WebImage::CancelRequest(const std::string& key)
{
    Log(fmt::format("CancelRequest key: {}", key));
    const auto table = s_onGoingRequests.find(key);
    if (table == s_onGoingRequests.end()) {
        return;
    }
    // The waiters go first, so that the check below sees an empty list exactly when nobody else
    // wants the download.
    for (auto& [source, waiters] : s_callbacks) {
        std::erase_if(waiters, [&](const Waiter& waiter) { return waiter.cancelKey == key; });
    }
    for (const auto& [coded, request] : table->second) {
        // A download that others still wait for goes on; only their answers are kept.
        const auto waiting = s_callbacks.find(request != nullptr ? request->Url() : std::string());
        if (request != nullptr && !request->IsDone() && (waiting == s_callbacks.end() || waiting->second.empty())) {
            request->Abort();
            // With its entry gone, the GetImage coroutine notices at its next check that it is no
            // longer current and ends without answering. It owns the request, which therefore
            // lives until then.
            s_downloads.erase(request->Url());
        }
    }
    s_onGoingRequests.erase(table);
}

void WebImage::ClearCache()
{
    // Entries are weak, so pictures in use stay valid with their holders; they just can no longer
    // be found by key.
    s_cachedImages.clear();
}

void WebImage::SetPrefixURL(std::string prefix)
{
    m_prefixURL = std::move(prefix);
}

std::uint64_t WebImage::GetHashCodeInt64(std::string_view input)
{
    const std::u16string units = Utf16Units(input);
    const std::u16string_view all(units);
    const std::size_t half = all.size() / 2;
    // The first half of the text fills the upper 32 bits and the second half the lower. With an
    // odd length the extra unit falls in the second half: "abc" splits into "a" and "bc".
    return (static_cast<std::uint64_t>(TextHash(all.substr(0, half))) << 32) | TextHash(all.substr(half));
}

std::string WebImage::CacheFilePath(std::uint64_t key)
{
    return (Engine::Paths::CacheDirectory() / fmt::format("CACHE{}", key)).string();
}

double WebImage::CacheTimeout()
{
    MorvaGameSettingsAccess* access = Umbrella::MorvaGameSettings();
    const auto document = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (document == nullptr || document->webImageSettings == nullptr) {
        return DEFAULT_CACHE_TIMEOUT;
    }
    const int seconds = document->webImageSettings->imageCacheTimeout / 1000; // whole seconds
    // The setting can lengthen the default but not shorten it: 5000000 gives 5000 seconds, while
    // 60000 gives 60 and is raised to 4320.
    return std::max(DEFAULT_CACHE_TIMEOUT, static_cast<double>(seconds));
}

Engine::Task WebImage::SaveImage(std::vector<std::uint8_t> data, std::uint64_t codedURL, std::string cancelKey)
{
    // Checked again after each wait, because another coroutine may have taken the free slot first.
    // The limit is shared with disk loads.
    while (s_IO_OperationsCounter >= MAX_IO_OPERATIONS_PER_FRAME) {
        co_await Engine::EndOfFrame();
    }
    ++s_IO_OperationsCounter;
    std::string error;
    if (!Engine::Files::WriteAtomically(CacheFilePath(codedURL), data, &error)) {
        // A failed write costs only the cache file: GetImage has already answered its waiters by
        // the time it saves.
        Debugger::Warning(fmt::format("SaveImage key: {} failed: {}", cancelKey, error), SYSTEM);
    }
    // The slot is held until the end of the frame, so a quick write still counts against that
    // frame's limit.
    co_await Engine::EndOfFrame();
    --s_IO_OperationsCounter;
}

Engine::Task WebImage::UpdateImageProgress(Engine::WebRequest* webRequest, ProgressCallback progressCallback,
                                           FailedCallback failCallback, bool ignoreFileSize)
{
    // The request is borrowed, so its owner must keep it alive until this coroutine ends.
    while (!webRequest->IsDone()) {
        co_await Engine::FixedStep();
        if (webRequest->IsDone()) {
            break;
        }
        std::uint64_t announced = 0;
        const std::string_view header = webRequest->ResponseHeader("Content-Length");
        // A missing or unreadable header leaves `announced` at 0, and then only the bytes received
        // so far can exceed the limit. Exactly 1048576 bytes still pass.
        std::from_chars(header.data(), header.data() + header.size(), announced);
        if (ignoreFileSize || (announced <= MAX_SIZE_BYTES && webRequest->DownloadedBytes() <= MAX_SIZE_BYTES)) {
            if (progressCallback) {
                progressCallback({webRequest->DownloadProgress(), webRequest->IsDone()});
            }
            continue;
        }
        Log(fmt::format("UpdateImageProgress abort file size webRequest.url: {}", webRequest->Url()));
        webRequest->Abort();
        if (failCallback) {
            failCallback(webRequest->Error());
        }
    }
}

Engine::Task WebImage::GetImage(Waiter waiter)
{
    const std::string url = waiter.url;
    const std::uint64_t key = GetHashCodeInt64(url);
    Log(fmt::format("GetImage() key: {} url: {}", waiter.cancelKey, url));
    const bool running = s_downloads.contains(url);
    // Copied out before the waiter is moved into the list. Progress and timeout are those of the
    // waiter that starts the download; joining waiters get just the final answer.
    const ProgressCallback progress = waiter.progress;
    const double requestTimeout = waiter.requestTimeout;
    const std::string cancelKey = waiter.cancelKey;
    s_callbacks[url].push_back(std::move(waiter));
    if (running) {
        AddRequest(cancelKey, key, nullptr);
        co_return; // the running download answers this waiter too
    }
    auto request = std::make_unique<Engine::WebRequest>("GET", url);
    request->Send();
    s_downloads[url] = request.get();
    AddRequest(cancelKey, key, request.get());
    if (request->IsDone()) {
        Debugger::Error(fmt::format("GetImage() request done before its first frame, url: {}", url));
    }
    double timer = 0;
    while (true) {
        co_await Engine::NextFrame();
        timer += Engine::Time::GetDeltaTime();
        if (progress) {
            progress({request->DownloadProgress(), request->IsDone()});
        }
        // Looked up after the progress callback, which may itself cancel. Comparing pointers, not
        // just the URL, tells this download from a newer one for the same URL.
        if (const auto current = s_downloads.find(url);
            current == s_downloads.end() || current->second != request.get()) {
            co_return; // cancelled and replaced by a newer download
        }
        if (request->IsDone() && !request->Succeeded()) {
            s_downloads.erase(url);
            Log(fmt::format("{}\nurl: {}", DownloadError(*request), url));
            Answer(url, key, nullptr, DownloadError(*request));
            co_return;
        }
        if (request->IsDone()) {
            Log(fmt::format("GetImage() done url: {}", url));
            const std::shared_ptr<PendingPicture> pending = DecodeOnWorker(request->Bytes());
            Engine::WaitAwaiter decoded = Finished(pending);
            co_await decoded;
            // The decode spans frames in which a cancel can arrive, so the entry is checked again
            // before anything is answered.
            if (const auto current = s_downloads.find(url);
                current == s_downloads.end() || current->second != request.get()) {
                co_return; // cancelled meanwhile
            }
            s_downloads.erase(url);
            std::shared_ptr<Engine::Bitmap> bitmap = std::move(pending->bitmap);
            if (bitmap == nullptr) {
                Debugger::Warning(fmt::format("GetImage() not an image, url: {}", url), SYSTEM);
                Answer(url, key, nullptr, "not an image");
                co_return;
            }
            // Answering comes before saving, so callers do not wait for the disk. The waiters must
            // keep the picture, as the memory cache holds it only weakly.
            Answer(url, key, std::make_shared<WebPicture>(std::move(bitmap)), {});
            co_await SaveImage(request->Bytes(), key, cancelKey);
            co_return;
        }
        // The timer adds up frame times, so the timeout is noticed at the first frame past the
        // limit; -1 turns it off.
        if (requestTimeout != -1 && timer > requestTimeout) {
            Log("Image download timed out");
            s_downloads.erase(url);
            request->Abort();
            Answer(url, key, nullptr, "timeout");
            co_return;
        }
    }
}

Engine::Task WebImage::LoadImageFromDiskInternal(std::string filePath, std::uint64_t key, Waiter waiter,
                                                 bool waitingList)
{
    Log(fmt::format("LoadImageFromDiskInternal filePath: {}", filePath));
    while (s_IO_OperationsCounter >= MAX_IO_OPERATIONS_PER_FRAME) {
        co_await Engine::EndOfFrame();
    }
    // Waiters from Request were registered there already; a direct load registers itself here.
    if (!waitingList) {
        AddRequest(waiter.cancelKey, key, nullptr);
    }
    ++s_IO_OperationsCounter;
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAll(filePath);
    std::shared_ptr<Engine::Bitmap> bitmap;
    if (bytes) {
        // As a download's, a cached picture is decoded by a worker: a large one takes milliseconds.
        const std::shared_ptr<PendingPicture> pending = DecodeOnWorker(std::move(*bytes));
        Engine::WaitAwaiter decoded = Finished(pending);
        co_await decoded;
        bitmap = std::move(pending->bitmap);
    }
    if (bitmap != nullptr) {
        const auto picture = std::make_shared<WebPicture>(std::move(bitmap));
        if (waitingList) {
            Answer(filePath, key, picture, {});
        } else {
            Remember(key, picture);
            // RemoveRequest returns false once the cancel key has been cancelled, which keeps the
            // callback from running. The picture is remembered either way.
            if (RemoveRequest(waiter.cancelKey, key) && waiter.success) {
                waiter.success({picture, false});
            }
        }
    } else if (waitingList) {
        // A damaged cache file: set aside, and its waiters go to the network instead.
        Debugger::Warning(fmt::format("LoadImageFromDiskInternal unreadable cache file: {}", filePath), SYSTEM);
        std::error_code ignored;
        // Removing the file makes later requests miss the disk cache too, instead of failing on
        // the same bytes again.
        std::filesystem::remove(filePath, ignored);
        std::vector<Waiter> waiters = std::move(s_callbacks[filePath]);
        s_callbacks.erase(filePath);
        for (Waiter& each : waiters) {
            // The disk registration is dropped first because GetImage registers the same key anew.
            // The first waiter for the URL starts the download and the others join it.
            RemoveRequest(each.cancelKey, key);
            CoroutineHelper::Instance()->Run(GetImage(std::move(each)));
        }
    } else {
        Debugger::Warning(fmt::format("LoadImageFromDisk cannot read a picture from: {}", filePath), SYSTEM);
        if (RemoveRequest(waiter.cancelKey, key) && waiter.failure) {
            waiter.failure("not an image");
        }
    }
    co_await Engine::EndOfFrame();
    --s_IO_OperationsCounter;
}

void WebImage::Answer(const std::string& source, std::uint64_t key, const std::shared_ptr<WebPicture>& picture,
                      const std::string& error)
{
    if (picture != nullptr) {
        Remember(key, picture);
    }
    const auto found = s_callbacks.find(source);
    if (found == s_callbacks.end()) {
        return;
    }
    // The list is taken out of the table before any callback runs, since a callback may call
    // Request or CancelRequest and change s_callbacks.
    std::vector<Waiter> waiters = std::move(found->second);
    s_callbacks.erase(found);
    if (waiters.empty()) {
        Log(fmt::format("FinaliseTexture RemoveRequestFailed url: {}", source));
    }
    for (Waiter& waiter : waiters) {
        RemoveRequest(waiter.cancelKey, key);
        if (picture != nullptr) {
            Log(fmt::format("FinaliseTexture successCallback key: {} url: {}", waiter.cancelKey, source));
            if (waiter.success) {
                waiter.success({picture, false});
            }
        } else if (waiter.failure) {
            waiter.failure(error);
        }
    }
}

void WebImage::Remember(std::uint64_t key, const std::shared_ptr<WebPicture>& picture)
{
    // A live picture keeps its entry, so later requests go on sharing it; an expired entry is
    // overwritten.
    if (FromMemory(key) == nullptr) {
        s_cachedImages[key] = CacheImage{picture, false, Engine::Time::NowUnixMilliseconds()};
    }
}

std::shared_ptr<WebPicture> WebImage::FromMemory(std::uint64_t key)
{
    const auto found = s_cachedImages.find(key);
    // An expired entry reads as a miss, exactly like an absent one.
    return found != s_cachedImages.end() ? found->second.weakReference.lock() : nullptr;
}

void WebImage::AddRequest(const std::string& cancelKey, std::uint64_t key, Engine::WebRequest* request)
{
    Log(fmt::format("AddRequest key: {}", cancelKey));
    auto& table = s_onGoingRequests[cancelKey];
    const auto found = table.find(key);
    if (found == table.end()) {
        table.emplace(key, request);
        return;
    }
    Debugger::Warning(fmt::format("repeat request key: {}, codedURL: {}", cancelKey, key), SYSTEM);
    // A null request never overwrites a stored pointer, since CancelRequest needs that pointer to
    // abort the download.
    if (request != nullptr) {
        found->second = request; // a joining waiter keeps the running request's entry
    }
}

bool WebImage::RemoveRequest(const std::string& cancelKey, std::uint64_t key)
{
    Log(fmt::format("RemoveRequest key: {}", cancelKey));
    const auto table = s_onGoingRequests.find(cancelKey);
    if (table == s_onGoingRequests.end() || table->second.erase(key) == 0) {
        return false;
    }
    // The last key takes its cancel key with it, so CancelRequest finds no table for a finished
    // group.
    if (table->second.empty()) {
        s_onGoingRequests.erase(table);
    }
    return true;
}

} // namespace ZRCore::Utils
