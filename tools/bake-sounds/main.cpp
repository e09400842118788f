// Bakes the game's sounds: every recipe in a folder becomes 16-bit mono WAV files in another.
//
//     bake-sounds RECIPE-FOLDER OUTPUT-FOLDER

#include "synthesiser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Appends the low `width` bytes of value, lowest byte first as WAV needs: 0x1234 with width 2
// gives 34 then 12.
void Put(std::vector<char>& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// Builds the whole file in memory: a 44-byte header, then two bytes a sample.
std::vector<char> Wav(const std::vector<float>& samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte start, so it is the other 36 header bytes plus the
    // data. For 100 samples, dataSize is 200, this field is 236 and the file has 244 bytes.
    Put(bytes, 36 + dataSize, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(bytes, 16, 4);
    Put(bytes, 1, 2); // integer PCM
    Put(bytes, 1, 2); // mono
    Put(bytes, BakeSounds::SAMPLE_RATE, 4);
    // Bytes a second, then bytes a frame, then bits a sample; all three must agree with the 16-bit
    // mono format above.
    Put(bytes, BakeSounds::SAMPLE_RATE * 2, 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put(bytes, dataSize, 4);
    for (const float sample : samples) {
        // Clamping comes first because a value beyond full scale would wrap round in the cast to
        // 16 bits. Full scale maps to 32767 and -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return bytes;
}

/// Written aside and renamed, so a build that stops half way leaves no half a sound.
bool Write(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::filesystem::path aside = path;
    // Appends to the whole name, as in step.wav.part, which keeps the file in the target's folder
    // so that the rename stays within one file system.
    aside += ".part";
    {
        std::ofstream stream(aside, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(aside, path, code);
    return !code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fmt::print(stderr, "usage: bake-sounds RECIPE-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    const std::filesystem::path recipes = argv[1];
    const std::filesystem::path output = argv[2];
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(recipes, code)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (code) {
        fmt::print(stderr, "bake-sounds: cannot read {}: {}\n", recipes.string(), code.message());
        return 1;
    }
    // Directory order is unspecified; sorting gives the same order of work and messages on each
    // run.
    std::sort(files.begin(), files.end());
    std::filesystem::create_directories(output, code);
    int failures = 0;
    for (const std::filesystem::path& file : files) {
        std::ifstream stream(file);
        const nlohmann::json recipe = nlohmann::json::parse(stream, nullptr, false);
        if (recipe.is_discarded()) {
            fmt::print(stderr, "{}: not JSON\n", file.string());
            ++failures;
            continue;
        }
        try {
            // Render finishes all variants of a recipe before the first is written, so a
            // RecipeError in a later variant leaves none of this recipe's files newly written. The
            // error is counted and the next recipe still runs.
            for (const BakeSounds::Sound& sound : BakeSounds::Render(recipe, file.stem().string())) {
                const std::filesystem::path target = output / (sound.name + ".wav");
                if (!Write(target, Wav(sound.samples))) {
                    fmt::print(stderr, "bake-sounds: cannot write {}\n", target.string());
                    ++failures;
                }
            }
        } catch (const BakeSounds::RecipeError& error) {
            fmt::print(stderr, "{}: {}{}{}\n", file.string(), error.place, error.place.empty() ? "" : ": ",
                       error.message);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
