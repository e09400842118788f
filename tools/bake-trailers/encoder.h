#pragma once

#include "canvas.h"

#include <string>

namespace Trailers {

/// Writes pictures as an MP4 video with libavcodec's own MPEG-4 encoder, and single pictures as PNG.
class VideoWriter final {
public:
    VideoWriter(const std::string& file, int width, int height, int framesPerSecond);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    void Add(const Canvas& picture);
    /// Flushes the encoder and closes the file; throws when anything failed.
    void Finish();

private:
    struct State;
    State* m_state;
};

void WritePng(const std::string& file, const Canvas& picture);

} // namespace Trailers
