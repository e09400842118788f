/*
 * Builds WAV files byte by byte and checks what AudioClip::FromWav makes of them. Put writes
 * numbers, Chunk frames a body, and Wav assembles a whole file, so a case can bend one property,
 * such as the sample format or the declared data size. The first test compares decoded samples
 * with exact 16-bit values; the second expects no clip and an error that starts with the clip's
 * name.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `width` bytes of the value, lowest first, as WAV stores numbers: 0x1234 in two
// bytes becomes 34 12. The width is at most 4, since a shift by 32 is undefined.
void Put(Bytes& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The size is passed apart from the body so that a case can declare a false one. An odd body gets
// a pad byte, which the size does not count.
void Chunk(Bytes& bytes, const char* id, const Bytes& body, std::uint32_t size)
{
    bytes.insert(bytes.end(), id, id + 4);
    Put(bytes, size, 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2) {
        bytes.push_back(0);
    }
}

/// A WAV file of the given shape; `data` holds the samples as they are stored.
Bytes Wav(std::uint16_t format, int channels, int rate, int bits, const Bytes& data, bool extensible = false,
          std::uint32_t dataSize = 0)
{
    Bytes shape;
    // 0xFFFE marks the extensible layout, where the real format code moves into the sub-format
    // field below.
    Put(shape, extensible ? 0xFFFE : format, 2);
    Put(shape, static_cast<std::uint32_t>(channels), 2);
    Put(shape, static_cast<std::uint32_t>(rate), 4);
    Put(shape, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(shape, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(shape, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // The extension's 22 bytes are the valid bits (2), the speaker mask (4) and a sub-format
        // (16), whose first two bytes hold the format code.
        Put(shape, 22, 2);
        Put(shape, static_cast<std::uint32_t>(bits), 2);
        Put(shape, 0, 4);
        Put(shape, format, 2);
        shape.resize(shape.size() + 14);
    }
    Bytes body = {'W', 'A', 'V', 'E'};
    Chunk(body, "fmt ", shape, static_cast<std::uint32_t>(shape.size()));
    Chunk(body, "LIST", {'a', 'b', 'c'}, 3); // an odd chunk, padded, before the samples
    Chunk(body, "data", data, dataSize ? dataSize : static_cast<std::uint32_t>(data.size()));
    Bytes file = {'R', 'I', 'F', 'F'};
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Floats(std::initializer_list<float> values)
{
    Bytes bytes;
    for (float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put(bytes, bits, 4);
    }
    return bytes;
}

TEST(AudioClipTest, DecodesEveryPcmKindToSixteenBits)
{
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // 8-bit samples are unsigned around 128, so 255 becomes 127 << 8 and 0 becomes -32768. 24-bit
    // samples keep their upper two bytes. Floats scale by 32767 and are clamped: 0.5 gives
    // 16383.5, rounded to 16384, and 2.0 gives 32767. Five bytes of 16-bit stereo hold one 4-byte
    // frame, and the fifth byte is dropped.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 44100, 16, {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80}), 1, {0, 32767, -32768}},
        {"8-bit stereo", Wav(1, 2, 22050, 8, {128, 255, 0, 128}), 2, {0, 127 << 8, -32768, 0}},
        {"24-bit", Wav(1, 1, 48000, 24, {0x00, 0x34, 0x12, 0xff, 0xff, 0xff}), 1, {0x1234, -1}},
        {"32-bit float", Wav(3, 1, 44100, 32, Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
        {"extensible", Wav(1, 1, 44100, 16, {0x01, 0x00}, true), 1, {1}},
        {"a part frame at the end", Wav(1, 2, 44100, 16, {1, 0, 2, 0, 3}), 2, {1, 2}},
        {"a streamed size", Wav(1, 1, 44100, 16, {5, 0, 6, 0}, false, 0xFFFFFFFF), 1, {5, 6}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string error;
        const auto clip = Engine::AudioClip::FromWav(test.file, "clip", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Channels(), test.channels);
        EXPECT_EQ(clip->Samples(), test.samples);
    }
    const auto clip = Engine::AudioClip::FromWav(Wav(1, 2, 8000, 16, Bytes(8000 * 4)), "long");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 8000u);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    EXPECT_EQ(clip->SampleRate(), 8000);
}

TEST(AudioClipTest, RefusesWhatItCannotPlay)
{
    Bytes noData = Wav(1, 1, 44100, 16, {});
    noData.resize(noData.size() - 8); // the empty data chunk's header
    const std::pair<const char*, Bytes> cases[] = {
        {"not a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"not a WAV file", {}},
        {"only mono and stereo", Wav(1, 6, 44100, 16, Bytes(12))},
        {"unsupported sample format", Wav(2, 1, 44100, 4, Bytes(4))},
        {"unsupported sample format", Wav(1, 1, 44100, 12, Bytes(4))},
        {"sample rate", Wav(1, 1, 0, 16, Bytes(4))},
        {"no data chunk", noData},
    };
    for (const auto& [reason, file] : cases) {
        SCOPED_TRACE(reason);
        std::string error;
        EXPECT_FALSE(Engine::AudioClip::FromWav(file, "bad", &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix check.
        EXPECT_EQ(error.rfind("bad: ", 0), 0u) << "the error names the clip";
    }
}

} // namespace
