#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A sound decoded to 16-bit PCM, mono or stereo, shared by every source that plays it.
class AudioClip final {
public:
    /// Decodes a WAV file (integer PCM of 8 to 32 bits, or float); none, with the reason in `error`, when it cannot.
    static std::shared_ptr<const AudioClip> FromWav(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string* error = nullptr);
    /// The packaged clip of a resource path ("Sounds/ButtonPositive"), loaded once and shared while anything holds
    /// it. A missing or broken file is logged and gives none.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    /// Load for many paths at once, decoded side by side on the worker threads; each answer in the order asked.
    static std::vector<std::shared_ptr<const AudioClip>> LoadAll(const std::vector<std::string>& paths);

    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    /// Interleaved, Channels() to a frame.
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    std::size_t Frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    /// Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / m_sampleRate; }
    /// Tells clips apart for the life of the process, unlike an address that may be reused.
    std::uint64_t Id() const { return m_id; }

private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
    std::uint64_t m_id;
};

} // namespace Engine
