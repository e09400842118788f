// Checks what the build baked from assets/sounds/: every recipe's sounds exist, decode, and are even in loudness
// with no clipping, no clicks at the ends and no seam in a loop.

#include "engine/audio/audio_clip.h"
#include "engine/files/files.h"
#include "engine/storage/paths.h"
#include "support/folders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Decibels relative to full scale: 1.0 gives 0 and 0.5 gives about -6. The floor of 1e-10 turns
// silence into -200 instead of minus infinity.
double Level(double amplitude)
{
    return 20 * std::log10(std::max(amplitude, 1e-10));
}

/// The loudest 50 ms, as RMS in dB below full scale.
double ShortTermLoudness(const std::vector<double>& samples, int rate)
{
    // At 44100 a window is 2205 samples and moves on by 441, so windows overlap and a short burst
    // is not missed by being split between two. The rate must be at least 100, or the step is zero
    // and the loop never ends.
    const auto window = static_cast<std::size_t>(rate / 20);
    double loudest = 0;
    for (std::size_t start = 0; start < samples.size(); start += window / 5) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(samples.size(), start + window); ++i) {
            sum += samples[i] * samples[i];
        }
        // A window cut short by the end is still divided by the full length, as if silence
        // followed, so a few loud last samples cannot pass for a loud 50 ms.
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    // The value is a mean square, already a power, so the factor is 10 and not 20, and the floor
    // is 1e-10 squared.
    return 10 * std::log10(std::max(loudest, 1e-20));
}

// The range must lie inside the samples, and `count` must not be zero.
double Rms(const std::vector<double>& samples, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += samples[i] * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(BakedSoundsTest, EveryRecipeBakesToAnEvenCleanSound)
{
    const std::filesystem::path recipes = Engine::Paths::AssetsDirectory() / "sounds";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(recipes)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Without this, an empty recipe folder would pass with nothing checked.
    ASSERT_GE(files.size(), 40u);
    for (const std::filesystem::path& file : files) {
        const nlohmann::json recipe = nlohmann::json::parse(*Engine::Files::ReadText(file));
        std::vector<std::string> names;
        // A recipe with variants yields one sound for each, under the variant's name; a recipe
        // without them yields a single sound named after its file.
        for (const nlohmann::json& variant : recipe.value("variants", nlohmann::json::array())) {
            names.push_back(variant["name"]);
        }
        if (names.empty()) {
            names.push_back(file.stem().string());
        }
        const bool loop = recipe.value("loop", false);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const auto bytes = Engine::Files::ReadAll(Engine::Paths::BakedDirectory() / "Sounds" / (name + ".wav"));
            ASSERT_TRUE(bytes) << "not baked";
            std::string error;
            const auto clip = Engine::AudioClip::FromWav(*bytes, name, &error);
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(clip->Channels(), 1);
            EXPECT_EQ(clip->SampleRate(), 44100);
            EXPECT_NEAR(clip->Length(), recipe["length"].get<double>(), 0.001);

            std::vector<double> samples;
            // Dividing by 32768 maps the lowest sample, -32768, to exactly -1.0.
            for (const std::int16_t sample : clip->Samples()) {
                samples.push_back(sample / 32768.0);
            }
            double peak = 0;
            // The largest step between neighbouring samples inside the sound, which is the
            // yardstick for a loop's seam further down.
            double jump = 0;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                peak = std::max(peak, std::abs(samples[i]));
                if (i > 0) {
                    jump = std::max(jump, std::abs(samples[i] - samples[i - 1]));
                }
            }
            EXPECT_LE(Level(peak), -0.95) << "headroom below full scale";
            EXPECT_GE(Level(peak), -20.0) << "not near silent";
            const double loudness = ShortTermLoudness(samples, clip->SampleRate());
            // The target is the recipe's own or else -18 dB. The two fixed limits below also bind
            // a recipe that sets its own target: one asking for -28 could meet its target and
            // still fail.
            EXPECT_NEAR(loudness, recipe.value("loudness", -18.0), 3.0) << "even in loudness";
            EXPECT_GE(loudness, -26.0);
            EXPECT_LE(loudness, -13.0);
            if (loop) {
                // No seam: the end runs into the start as smoothly as any two samples inside, and neither is faded
                // to a gap.
                EXPECT_LE(std::abs(samples.back() - samples.front()), jump);
                // 10 ms at 44100 samples a second. A loop must hold at least this many samples, or
                // the unsigned size() - edge wraps around.
                const std::size_t edge = 441;
                EXPECT_GT(Level(Rms(samples, 0, edge)), -50.0);
                EXPECT_GT(Level(Rms(samples, samples.size() - edge, edge)), -50.0);
            } else {
                // 0.002 is about 65 steps of a 16-bit sample. A much larger first or last sample
                // would be a sudden step from or to silence, heard as a click.
                EXPECT_LT(std::abs(samples.front()), 0.002) << "fades in";
                EXPECT_LT(std::abs(samples.back()), 0.002) << "fades out";
            }
        }
    }
}

TEST(BakedSoundsTest, APackagedClipIsLoadedOnceAndShared)
{
    const auto clip = Engine::AudioClip::Load("Sounds/PositiveButton");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, Engine::AudioClip::Load("Sounds/PositiveButton"));
    EXPECT_EQ(clip->Name(), "Sounds/PositiveButton");
    // A missing sound and a path that climbs with ".." both give null instead of a clip.
    EXPECT_FALSE(Engine::AudioClip::Load("Sounds/NoSuchSound"));
    EXPECT_FALSE(Engine::AudioClip::Load("../Sounds/PositiveButton"));
}

/// Runs the baker, which sits beside this test, on one recipe; gives its exit status and what it said.
std::pair<int, std::string> Bake(const std::string& recipe)
{
    const std::filesystem::path folder = Testing::MakeTemporaryFolder("recipes");
    EXPECT_TRUE(Engine::Files::WriteAtomically(folder / "Broken.json", recipe));
    // Found through the running program's own path, so the result does not depend on the working
    // directory.
    const std::filesystem::path baker = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bake-sounds";
    // The quotes keep a path with spaces whole. The pipe carries only standard output, so 2>&1 is
    // needed to catch messages on the error stream.
    const std::string command =
        fmt::format("'{}' '{}' '{}' 2>&1", baker.string(), folder.string(), (folder / "out").string());
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    // Waits for the baker to exit, so its folder is removed only afterwards. The result is a wait
    // status, from which WEXITSTATUS takes the exit code.
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    return {WEXITSTATUS(status), output};
}

TEST(BakedSoundsTest, TheBakerNamesTheFaultyPlaceOfARecipe)
{
    // The expected texts point into the recipe by zero-based index: the gain point at 0.2 follows
    // one at 0.5, so gain[1] is blamed.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"length\": 1, \"layers\": [", "not JSON"},
        {R"({"length": -1, "layers": [{}]})", "length: seconds"},
        {R"({"length": 1, "layers": [{"wave": "bell"}]})", "layers[0].wave"},
        {R"({"length": 1, "layers": [{"notes": {"tempo": 90, "sequence": [["H5", 1]]}}]})",
         "layers[0].notes.sequence[0]: \"H5\" is no note"},
        {R"({"length": 1, "layers": [{"gain": [[0.5, 1], [0.2, 0]]}]})", "layers[0].gain[1]: points go forward"},
        {R"({"length": 1, "layers": [{"frequency": [[0, 100], [1, 0]]}]})", "layers[0].frequency: must stay above 0"},
        {R"({"length": 1, "layers": [{"gain": 0}]})", "silent"},
        {R"({"length": 1, "layers": [{}], "variants": [{"pitch": 2}]})", "variants[0]"},
    };
    for (const auto& [recipe, message] : cases) {
        SCOPED_TRACE(recipe);
        const auto [status, output] = Bake(recipe);
        // Exactly 1, because a shell that cannot find the baker exits with 127, which must not
        // pass for a refused recipe.
        EXPECT_EQ(status, 1);
        EXPECT_NE(output.find("Broken.json: "), std::string::npos) << output;
        EXPECT_NE(output.find(message), std::string::npos) << output;
    }
    // The counter-check: a good recipe exits with 0, so a baker that refused everything would fail
    // here.
    EXPECT_EQ(Bake(R"({"length": 0.1, "layers": [{"frequency": 440}]})").first, 0);
}

} // namespace
