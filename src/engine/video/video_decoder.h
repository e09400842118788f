#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Reads the pictures of a video file one after another, as 8-bit RGBA with the top row first. Not thread-safe: one
/// thread at a time may use a decoder, and that may be any thread.
class VideoDecoder {
public:
    struct Info {
        Vec2i size{0};
        double frameRate = 0; ///< pictures a second
        std::int64_t frameCount = 0;
        double duration = 0; ///< seconds
        bool hasAudio = false;
    };
    struct Frame {
        std::vector<std::uint8_t> rgba;
        std::int64_t index = 0; ///< counted from 0 in the order shown
        double time = 0;        ///< seconds from the start at which it shows
    };

    /// None when the file cannot be read as a video; `error` then says why.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);

    virtual ~VideoDecoder() = default;
    virtual const Info& GetInfo() const = 0;
    /// The next picture; false at the end of the video, or on an error, which Error then names.
    virtual bool Next(Frame& frame) = 0;
    /// Back to the first picture; false when that fails.
    virtual bool Rewind() = 0;
    /// Empty unless decoding went wrong.
    virtual const std::string& Error() const = 0;
};

} // namespace Engine
