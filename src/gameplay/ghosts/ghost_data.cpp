/*
 * Packs a recorded run into a flat byte buffer and unpacks it again. Encoding appends the fields
 * in a fixed order and decoding reads them at fixed offsets, so the two must change together. The
 * file name and delta time are not in the bytes, and a decoded run has them at their defaults.
 */
#include "gameplay/ghosts/ghost_data.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace ZRGameplay {
namespace {

template <class T>
void Put(std::vector<std::uint8_t>& bytes, T value)
{
    // Values are copied in the machine's own byte order, so the build stops where that order is
    // not the file's.
    static_assert(std::endian::native == std::endian::little);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

template <class T>
T Take(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value{};
    // Copied rather than read through a cast pointer, since the offset need not be aligned for T.
    // The caller must already have checked that the value lies inside the buffer.
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

} // namespace

std::vector<std::uint8_t> GhostData::Encode() const
{
    std::vector<std::uint8_t> bytes;
    Put<double>(bytes, static_cast<double>(m_recordingTime));
    Put<double>(bytes, static_cast<double>(m_frameRate));
    Put<std::int32_t>(bytes, static_cast<std::int32_t>(m_frames.size()));
    for (const GhostFrame& frame : m_frames) {
        for (float value : {frame.position.x, frame.position.y, frame.position.z, frame.rotation.x, frame.rotation.y,
                            frame.rotation.z, frame.rotation.w, static_cast<float>(frame.frameEvent)}) {
            Put<float>(bytes, value);
        }
    }
    return bytes;
}

std::optional<GhostData> GhostData::Decode(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < HEADER_SIZE) {
        return std::nullopt;
    }
    const auto count = Take<std::int32_t>(bytes, 16);
    constexpr std::size_t frameBytes = FRAME_SIZE * sizeof(float);
    // The count is checked against the bytes that are there, never trusted on its own.
    if (count < 0 || bytes.size() != HEADER_SIZE + frameBytes * static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    GhostData data;
    data.m_recordingTime = static_cast<float>(Take<double>(bytes, 0));
    data.m_frameRate = static_cast<float>(Take<double>(bytes, 8));
    // GhostPlayer multiplies its clock by this rate to find a frame, so a rate that is not finite
    // and positive is refused.
    if (!std::isfinite(data.m_frameRate) || data.m_frameRate <= 0) {
        return std::nullopt;
    }
    data.m_frames.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        float values[FRAME_SIZE];
        std::memcpy(values, bytes.data() + HEADER_SIZE + i * frameBytes, frameBytes);
        GhostFrame frame;
        frame.position = {values[0], values[1], values[2]};
        // The constructor takes w first, while the file holds x, y, z, w.
        frame.rotation = Engine::Quat(values[6], values[3], values[4], values[5]);
        const float mask = values[7];
        // Converting NaN or a float beyond the integer's range is undefined, so such a mask
        // becomes 0, no events.
        frame.frameEvent = std::isfinite(mask) && std::abs(mask) < 2147483520.0F ? static_cast<std::int32_t>(mask) : 0;
        data.m_frames.push_back(frame);
    }
    return data;
}

} // namespace ZRGameplay
