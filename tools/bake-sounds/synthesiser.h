#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace BakeSounds {

constexpr int SAMPLE_RATE = 44100;

/// A recipe that failed to read, with the place in it that is wrong.
struct RecipeError {
    std::string place;
    std::string message;
};

/// One finished sound: mono samples from -1 to 1.
struct Sound {
    std::string name;
    std::vector<float> samples;
};

/// Renders a recipe: a mix of layers (oscillators, noise, note sequences) with envelopes, filters and pitch
/// movement, then evened out in loudness, faded at both ends (or wrapped, for a loop) and kept below full scale.
/// A recipe with "variants" gives one sound a variant, each named by it; otherwise one sound named `name`.
/// Throws RecipeError.
std::vector<Sound> Render(const nlohmann::json& recipe, const std::string& name);

/// The loudness that Render aims at: the loudest 50 ms of a sound, as RMS in dB below full scale.
double ShortTermLoudness(const std::vector<float>& samples);

} // namespace BakeSounds
