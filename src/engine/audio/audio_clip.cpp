/*
 * Turns WAV bytes into 16-bit samples and shares the resulting clips by path. FromWav walks the
 * chunks, has the format checked, and only then converts sample by sample. Loading looks in a
 * locked table of weak references, decodes outside the lock on a miss, and lets the table settle
 * which clip stays if two threads decoded the same path. LoadAll follows the same path but spreads
 * the decoding over the worker pool when called from the main thread.
 */
#include "engine/audio/audio_clip.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/threads/thread_pool.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>

namespace Engine {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_SAMPLE_RATE = 384000;

// Atomic because clips are also built on worker threads. Counting starts at 1, so no clip gets 0
// at the start.
std::atomic<std::uint64_t> s_nextId{1};

std::uint32_t Read32(const std::uint8_t* bytes)
{
    // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 does
    // not fit a signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int16_t ToShort(double value)
{
    // The scale is the same both ways: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
    // Louder input is clipped, not wrapped round.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

/// One sample of the given kind, from the first of its little-endian bytes.
std::int16_t Convert(const std::uint8_t* sample, std::uint16_t format, int bits)
{
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            float value;
            // Copied, not cast, as a sample may start at an address not aligned for a float.
            std::memcpy(&value, sample, 4);
            // NaN and infinity become silence; NaN would pass through clamp unchanged and has no
            // defined rounding.
            return ToShort(std::isfinite(value) ? value : 0.0);
        }
        // Check passes float only at 32 or 64 bits, so what is left here is 64.
        double value;
        std::memcpy(&value, sample, 8);
        return ToShort(std::isfinite(value) ? value : 0.0);
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
        return static_cast<std::int16_t>((sample[0] - 128) << 8);
    case 16:
        return static_cast<std::int16_t>(Read16(sample));
    case 24:
        // The two high bytes are kept and the lowest is dropped without rounding; the 32-bit case
        // below drops its two lowest in the same way.
        return static_cast<std::int16_t>(sample[1] | sample[2] << 8);
    default:
        return static_cast<std::int16_t>(sample[2] | sample[3] << 8);
    }
}

// The zeros stand until a format chunk is read, and a format still 0 after the walk is reported as
// a lacking chunk.
struct Shape {
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Gives an empty text when the shape can be decoded. FromWav relies on this for its arithmetic:
// bits are a multiple of 8 and there is at least one channel, so the frame size it divides by is
// never zero.
std::string Check(const Shape& shape)
{
    const bool pcm =
        shape.format == FORMAT_PCM && (shape.bits == 8 || shape.bits == 16 || shape.bits == 24 || shape.bits == 32);
    const bool floating = shape.format == FORMAT_FLOAT && (shape.bits == 32 || shape.bits == 64);
    if (!pcm && !floating) {
        return fmt::format("unsupported sample format {} of {} bits", shape.format, shape.bits);
    }
    if (shape.channels < 1 || shape.channels > 2) {
        return fmt::format("{} channels; only mono and stereo are played", shape.channels);
    }
    if (shape.sampleRate < 1 || shape.sampleRate > MAX_SAMPLE_RATE) {
        return fmt::format("a sample rate of {}", shape.sampleRate);
    }
    return {};
}

// Gives null so that a caller can report and return in one statement; `error` may be null when the
// reason is not wanted.
std::shared_ptr<const AudioClip> Fail(std::string* error, const std::string& name, const std::string& reason)
{
    if (error) {
        *error = fmt::format("{}: {}", name, reason);
    }
    return nullptr;
}

} // namespace

// Channels and sample rate must be above zero, because Frames and Length divide by them; FromWav
// has both checked before it builds a clip.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : m_name(std::move(name)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_samples(std::move(samples)),
      m_id(s_nextId++)
{
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string* error)
{
    // The size is tested first, so the comparisons never read past a short buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, name, "not a WAV file");
    }
    Shape shape;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // Goes on while a whole 8-byte chunk header fits, which also keeps the subtraction in the size
    // limit below from wrapping.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        // A writer that streams leaves the size unknown and too large; what is there is what counts.
        const std::size_t size = std::min<std::size_t>(Read32(chunk + 4), bytes.size() - at - 8);
        // With 16 bytes of body, the reads up to offset 24 from the chunk's start stay inside the
        // buffer.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            shape.format = Read16(chunk + 8);
            shape.channels = Read16(chunk + 10);
            // Capped so that a huge rate does not turn negative as an int; Check then refuses it
            // as too high.
            shape.sampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(chunk + 12), INT32_MAX));
            shape.bits = Read16(chunk + 22);
            // A shorter chunk keeps the extensible tag, which Check refuses as unsupported.
            if (shape.format == FORMAT_EXTENSIBLE && size >= 40) {
                shape.format = Read16(chunk + 32); // the first two bytes of the sub-format's GUID
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only a view is taken here and converted after the walk, so the format chunk may come
            // after the data. If there are several data chunks, the last one counts.
            data = bytes.subspan(at + 8, size);
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. The padding may step one past the end,
        // which simply ends the loop.
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    if (shape.format == 0) {
        return Fail(error, name, "no format chunk");
    }
    if (const std::string problem = Check(shape); !problem.empty()) {
        return Fail(error, name, problem);
    }
    if (!haveData) {
        return Fail(error, name, "no data chunk");
    }
    const std::size_t width = static_cast<std::size_t>(shape.bits / 8);
    const std::size_t frameBytes = width * static_cast<std::size_t>(shape.channels);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo are 2 whole frames
    // of 4 bytes, so 4 samples.
    const std::size_t count = data.size() / frameBytes * static_cast<std::size_t>(shape.channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = Convert(data.data() + i * width, shape.format, shape.bits);
    }
    return std::make_shared<const AudioClip>(std::move(name), shape.channels, shape.sampleRate, std::move(samples));
}

namespace {

/// The clips loaded so far, by path, while anything holds them.
struct Loaded {
    // Guards `clips`, and is held for lookups and stores but not while a file is decoded.
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> clips;

    std::shared_ptr<const AudioClip> Find(std::string_view path)
    {
        const std::scoped_lock lock(mutex);
        const auto found = clips.find(path);
        // An entry whose clip has gone gives null, like a missing one; it stays in the map until
        // Keep fills it again.
        return found != clips.end() ? found->second.lock() : nullptr;
    }
    /// Keeps `clip` unless another load of the same path came first, and gives the one kept.
    std::shared_ptr<const AudioClip> Keep(std::string_view path, std::shared_ptr<const AudioClip> clip)
    {
        const std::scoped_lock lock(mutex);
        // Makes an empty entry for a new path, whose lock() gives null just as an expired one
        // does.
        std::weak_ptr<const AudioClip>& held = clips[std::string(path)];
        if (auto earlier = held.lock()) {
            // The caller's own copy is dropped, so all holders of a path share one clip and one
            // Id.
            return earlier;
        }
        held = clip;
        return clip;
    }
};

Loaded& LoadedClips()
{
    static Loaded loaded;
    return loaded;
}

/// Reads and decodes a packaged clip without logging, so that it can run on any thread; none, with the fault in
/// `error`.
std::shared_ptr<const AudioClip> Decode(const std::string& path, std::string& error)
{
    const auto bytes = Resources::ReadBytes(path, {".wav"});
    if (!bytes) {
        error = fmt::format("no sound named \"{}\" is packaged", path);
        return nullptr;
    }
    std::string reason;
    auto clip = AudioClip::FromWav(*bytes, path, &reason);
    if (!clip) {
        // `reason` already begins with the path, since FromWav was given it as the clip's name.
        error = fmt::format("the sound {} cannot be read", reason);
    }
    return clip;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path)
{
    Loaded& loaded = LoadedClips();
    if (auto clip = loaded.Find(path)) {
        return clip;
    }
    std::string error;
    auto clip = Decode(std::string(path), error);
    // A failure is not remembered, so each later Load of this path tries the file and logs again.
    if (!clip) {
        Log::Error(error);
        return nullptr;
    }
    return loaded.Keep(path, std::move(clip));
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(const std::vector<std::string>& paths)
{
    Loaded& loaded = LoadedClips();
    // Slots start as null, and a path that fails leaves its slot null, so answers stay lined up
    // with `paths`.
    std::vector<std::shared_ptr<const AudioClip>> clips(paths.size());
    // Decoded side by side on the workers; a worker itself must not wait for the others.
    const bool spread = MainThread::IsMainThread();
    // A default future is not valid, which later tells the paths that were never submitted from
    // those to wait for.
    std::vector<std::future<std::pair<std::shared_ptr<const AudioClip>, std::string>>> decoding(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        clips[i] = loaded.Find(paths[i]);
        if (clips[i] == nullptr && spread) {
            // The path is copied into the task. A path listed twice may be decoded twice, and Keep
            // then gives both slots the same clip.
            decoding[i] = ThreadPool::Shared().Submit([path = paths[i]] {
                std::string error;
                auto clip = Decode(path, error);
                return std::pair(std::move(clip), std::move(error));
            });
        }
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (clips[i] != nullptr) {
            continue;
        }
        if (!decoding[i].valid()) {
            // Reached when not on the main thread: clips are decoded here one after another, so a
            // pool worker never waits on its own pool.
            clips[i] = Load(paths[i]);
            continue;
        }
        // Waits in the order asked, so faults are logged from the calling thread in that order,
        // whichever task ends first.
        auto [clip, error] = decoding[i].get();
        if (clip == nullptr) {
            Log::Error(error);
        } else {
            clips[i] = loaded.Keep(paths[i], std::move(clip));
        }
    }
    return clips;
}

} // namespace Engine
