#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

/// One recorded frame of a run: where the object was, how it turned, and what happened.
struct GhostFrame {
    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
    std::int32_t frameEvent = 0; ///< bit e: event e happened since the previous frame
};

/// A recorded run as its file holds it.
struct GhostData {
    static constexpr int FRAME_SIZE = 8; ///< floats a frame
    static constexpr int HEADER_SIZE = 20;

    std::string m_fileName;
    float m_recordingTime = 0;
    float m_frameRate = 0;
    std::vector<GhostFrame> m_frames;
    float m_deltaTime = 0;

    /// The file's bytes: little-endian header of two float64 and an int32, then eight float32 a frame.
    std::vector<std::uint8_t> Encode() const;
    /// None when the bytes are short, long or otherwise not a run.
    static std::optional<GhostData> Decode(const std::vector<std::uint8_t>& bytes);
};

} // namespace ZRGameplay
