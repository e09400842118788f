/*
 * Turns a JSON recipe into finished samples, one sound for each variant. Render checks the recipe
 * and has RenderLayer add each layer into a shared mix of doubles, passing an oscillator or a set
 * of notes through gain, tremolo and a filter. A loop then folds its tail back onto its start,
 * while a one-shot is faded at both ends. Last, the mix is scaled to the wanted loudness under a
 * peak limit. Oscillator phases, noise and filters carry state from sample to sample, so samples
 * must be made in time order.
 */
#include "synthesiser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace BakeSounds {
namespace {

// The peak limit wins over the wanted loudness: Render lowers the gain when a sound would pass it.
constexpr double PEAK_LIMIT_DB = -1.0;
constexpr double DEFAULT_LOUDNESS_DB = -18.0;
constexpr double FADE_SECONDS = 0.005;
constexpr double TAIL_SECONDS = 1.0; // room for releases and filters to ring out past a layer's end
constexpr double TWO_PI = 2 * std::numbers::pi;

// Being noreturn, it lets ReadWave end with a call to it and no return value. `place` is the path
// within the recipe, such as layers[0].gain, and is empty for the recipe as a whole.
[[noreturn]] void Fail(std::string place, std::string message)
{
    throw RecipeError{std::move(place), std::move(message)};
}

/// The generator of the noise; small and the same everywhere, so a recipe always bakes to the same bytes.
class Noise {
public:
    // The + 1 gives seed 0 a state of 1. A state of 0 would stay 0 through the shifts and xors of
    // Next.
    explicit Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    double Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        // The top 53 bits fit a double exactly. Divided by 2^52 they lie from 0 up to but not
        // including 2, so the result is at least -1 and below 1.
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    std::uint64_t m_state;
};

/// A value over time: a constant or points [[seconds, value], ...], between which it moves straight (linear) or in
/// equal ratios (exponential, for frequencies).
class Curve {
public:
    Curve() = default;

    Curve(const nlohmann::json& value, const std::string& place, double fallback, bool exponential)
        : m_exponential(exponential)
    {
        // Drops the default point at 0, which would otherwise stay in front of the recipe's points
        // and fail the check for exponential curves.
        m_points.clear();
        if (value.is_null()) {
            m_points = {{0, fallback}};
        } else if (value.is_number()) {
            m_points = {{0, value.get<double>()}};
        } else if (value.is_array() && !value.empty()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& point = value[i];
                if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                    Fail(fmt::format("{}[{}]", place, i), "a point is [seconds, value]");
                }
                const double time = point[0].get<double>();
                // Equal times are allowed and make a jump. With points [0,1], [1,2], [1,5], [2,5],
                // At(1) skips both points at 1 as ends of a segment and gives 5.
                if (!m_points.empty() && time < m_points.back().first) {
                    Fail(fmt::format("{}[{}]", place, i), "points go forward in time");
                }
                m_points.emplace_back(time, point[1].get<double>());
            }
        } else {
            Fail(place, "a number or a list of [seconds, value] points");
        }
        // Equal ratios need positive values: At divides by the earlier level and raises the ratio
        // to a power.
        if (exponential) {
            for (const auto& [time, level] : m_points) {
                if (level <= 0) {
                    Fail(place, "must stay above 0");
                }
            }
        }
    }

    double At(double time) const
    {
        // Before the first point the curve holds its first value, and after the last point its
        // last. The constructor refuses an empty list, so front and back exist.
        if (time <= m_points.front().first) {
            return m_points.front().second;
        }
        for (std::size_t i = 1; i < m_points.size(); ++i) {
            const auto& [t1, v1] = m_points[i];
            if (time < t1) {
                const auto& [t0, v0] = m_points[i - 1];
                const double along = (time - t0) / (t1 - t0);
                // Halfway from 200 to 800, the exponential curve gives 200 * 4^0.5 = 400 and the
                // linear one 500.
                return m_exponential ? v0 * std::pow(v1 / v0, along) : v0 + (v1 - v0) * along;
            }
        }
        return m_points.back().second;
    }

private:
    std::vector<std::pair<double, double>> m_points{{0, 0}};
    bool m_exponential = false;
};

/// The resonant filters of the audio cookbook, as a biquad whose coefficients follow a moving cutoff.
class Filter {
public:
    enum class Kind { None, LowPass, HighPass, BandPass };

    Filter(const nlohmann::json& value, const std::string& place)
    {
        // Without a filter in the recipe the kind stays None and Process hands its input back
        // unchanged.
        if (value.is_null()) {
            return;
        }
        if (!value.is_object()) {
            Fail(place, "an object with \"type\", \"cutoff\" and \"q\"");
        }
        const std::string type = value.value("type", "");
        m_kind = type == "lowpass"    ? Kind::LowPass
                 : type == "highpass" ? Kind::HighPass
                 : type == "bandpass" ? Kind::BandPass
                                      : Kind::None;
        if (m_kind == Kind::None) {
            Fail(place + ".type", "\"lowpass\", \"highpass\" or \"bandpass\"");
        }
        m_cutoff = Curve(value.contains("cutoff") ? value["cutoff"] : nlohmann::json(), place + ".cutoff", 1000, true);
        m_q = value.value("q", 0.707);
        if (m_q <= 0) {
            Fail(place + ".q", "must be above 0");
        }
    }

    // Must be called once for each sample in order, since the output depends on the last two
    // inputs and outputs. One Filter therefore serves one layer of one variant.
    double Process(double input, double time)
    {
        if (m_kind == Kind::None) {
            return input;
        }
        // Working out sines and cosines is costly, so the cutoff is followed every 16 samples. The
        // count starts at 0, so the first sample already has tuned coefficients.
        if (m_count++ % 16 == 0) {
            Tune(m_cutoff.At(time));
        }
        const double output = m_b0 * input + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = input;
        m_y2 = m_y1;
        m_y1 = output;
        return output;
    }

private:
    void Tune(double cutoff)
    {
        // The clamp keeps the cutoff below half the sample rate. Omega then stays between 0 and
        // pi, where the sine is positive, so alpha is above 0 and a0 above 1.
        const double omega = TWO_PI * std::clamp(cutoff, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
        const double alpha = std::sin(omega) / (2 * m_q);
        const double cosine = std::cos(omega);
        double b0 = 0;
        double b1 = 0;
        double b2 = 0;
        switch (m_kind) {
        case Kind::LowPass:
            b0 = b2 = (1 - cosine) / 2;
            b1 = 1 - cosine;
            break;
        case Kind::HighPass:
            b0 = b2 = (1 + cosine) / 2;
            b1 = -(1 + cosine);
            break;
        // Band-pass, as Process returns before tuning when the kind is None. b1 stays 0, and the
        // gain at the centre is 1.
        default:
            b0 = alpha;
            b2 = -alpha;
            break;
        }
        // Dividing by a0 here lets Process leave it out of its sum.
        const double a0 = 1 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2 * cosine / a0;
        m_a2 = (1 - alpha) / a0;
    }

    Kind m_kind = Kind::None;
    Curve m_cutoff;
    double m_q = 0.707;
    std::size_t m_count = 0;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Softens the corners of square and saw waves, which would otherwise fold back as harsh overtones.
double PolyBlep(double phase, double step)
{
    // Just after the jump at phase 0 the correction climbs from -1 to 0 within one step; just
    // before the wrap it climbs from 0 to 1. For a saw, which subtracts it, both sides of the jump
    // meet at 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

Wave ReadWave(const nlohmann::json& layer, const std::string& place)
{
    // A missing wave means sine. A value that is not text equals none of the names and ends in
    // Fail.
    const nlohmann::json name = layer.value("wave", nlohmann::json("sine"));
    constexpr std::pair<const char*, Wave> WAVES[] = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},
    };
    for (const auto& [text, wave] : WAVES) {
        if (name == text) {
            return wave;
        }
    }
    Fail(place + ".wave", "sine, triangle, square, saw or noise");
}

// Gives one sample at `phase`, a position in the cycle from 0 to below 1. `step` is the cycles
// moved in a sample, which sets how wide the softened corners are. Noise ignores both and advances
// its generator instead.
double Oscillate(Wave wave, double phase, double step, double duty, Noise& noise)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(TWO_PI * phase);
    case Wave::Triangle:
        // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1; then it falls back.
        return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square: {
        double value = phase < duty ? 1 : -1;
        // The wave rises at phase 0 and falls at duty, so the two corrections have opposite signs.
        // The second shifts the phase so that duty lands on 0: with duty 0.25, phase 0.25 becomes
        // fmod(1.0, 1.0) = 0.
        value += PolyBlep(phase, step);
        value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), step);
        return value;
    }
    case Wave::Saw:
        return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Noise:
        return noise.Next();
    }
    return 0;
}

/// A slow wobble of pitch or level: {"rate": Hz, "depth": fraction}.
struct Wobble {
    double rate = 0;
    double depth = 0;

    static Wobble Read(const nlohmann::json& layer, const char* key, const std::string& place)
    {
        // With no wobble the depth is 0, so the factors in RenderLayer come out as 1.
        if (!layer.contains(key)) {
            return {};
        }
        const nlohmann::json& value = layer[key];
        if (!value.is_object() || !value.value("rate", nlohmann::json()).is_number() ||
            !value.value("depth", nlohmann::json()).is_number()) {
            Fail(fmt::format("{}.{}", place, key), "an object with a \"rate\" and a \"depth\"");
        }
        return {value["rate"].get<double>(), value["depth"].get<double>()};
    }
};

/// A note of a sequence: when it sounds, for how long, and at what frequency.
struct Note {
    double start;
    double length;
    double frequency;
};

// Reads a capital letter, an optional # or b and one octave digit from 0 to 8. Anything else gives
// nullopt, which ReadNotes reports with the note's place.
std::optional<double> NoteFrequency(const std::string& name)
{
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone, ++at;
    } else if (name[at] == 'b') {
        --semitone, ++at;
    }
    // Exactly one character must be left after the letter and accidental, so "C#" and "C10" are
    // refused.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    // A4 is 12 * 5 + 9 = 69, which gives 440 Hz; C5 is 72, three semitones higher, about 523.25
    // Hz. A flat may cross the octave: Cb4 is 59, the same as B3.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// "notes": {"tempo": beats a minute, "sequence": [["C5", beats], ["rest", beats], [["C4", "E4"], beats], ...]}.
std::vector<Note> ReadNotes(const nlohmann::json& value, const std::string& place)
{
    if (!value.is_object() || !value.value("tempo", nlohmann::json()).is_number() ||
        !value.value("sequence", nlohmann::json()).is_array()) {
        Fail(place, "an object with a \"tempo\" and a \"sequence\"");
    }
    const double beat = 60.0 / value["tempo"].get<double>();
    std::vector<Note> notes;
    double time = 0;
    const nlohmann::json& sequence = value["sequence"];
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const std::string where = fmt::format("{}.sequence[{}]", place, i);
        const nlohmann::json& item = sequence[i];
        if (!item.is_array() || item.size() != 2 || !item[1].is_number() || item[1].get<double>() <= 0) {
            Fail(where, "a note is [name, beats]");
        }
        const double length = item[1].get<double>() * beat;
        // A single name is wrapped in a list, so one loop handles notes and chords. The notes of a
        // chord share start and length.
        const nlohmann::json names = item[0].is_array() ? item[0] : nlohmann::json::array({item[0]});
        for (const nlohmann::json& name : names) {
            if (!name.is_string()) {
                Fail(where, "a note name is text such as \"C#5\"");
            }
            if (name == "rest") {
                continue;
            }
            const std::optional<double> frequency = NoteFrequency(name.get<std::string>());
            if (!frequency) {
                Fail(where, fmt::format("\"{}\" is no note", name.get<std::string>()));
            }
            notes.push_back({time, length, *frequency});
        }
        // Time moves once for each item, not for each name, and for rests too. At tempo 120,
        // ["C5", 1], ["rest", 1], ["E5", 2] starts its notes at 0 and 1 second.
        time += length;
    }
    return notes;
}

// `pitch` multiplies the frequencies of plain layers and notes alike, so 2 is an octave up. `seed`
// changes only the noise.
struct Variant {
    std::string name;
    double pitch = 1;
    std::uint64_t seed = 0;
};

// A missing key gives the fallback, but a key that is present must hold a number, so an explicit
// null fails.
double Number(const nlohmann::json& object, const char* key, double fallback, const std::string& place)
{
    if (!object.contains(key)) {
        return fallback;
    }
    if (!object[key].is_number()) {
        Fail(place.empty() ? key : fmt::format("{}.{}", place, key), "must be a number");
    }
    return object[key].get<double>();
}

/// Adds one layer into `mix`, which is the sound's length plus its tail.
void RenderLayer(const nlohmann::json& layer, const std::string& place, double soundLength, const Variant& variant,
                 std::vector<double>& mix)
{
    if (!layer.is_object()) {
        Fail(place, "a layer is an object");
    }
    const Wave wave = ReadWave(layer, place);
    const double start = Number(layer, "start", 0, place);
    // By default a layer runs to the end of the sound: starting at 0.5 in a 2-second sound, it
    // lasts 1.5 seconds.
    const double length = Number(layer, "length", soundLength - start, place);
    const Curve gain(layer.value("gain", nlohmann::json()), place + ".gain", 1, false);
    const Curve frequency(layer.value("frequency", nlohmann::json()), place + ".frequency", 440, true);
    const double decay = Number(layer, "decay", 0, place);
    const double duty = std::clamp(Number(layer, "duty", 0.5, place), 0.05, 0.95);
    // The floor on attack and release keeps the envelope from dividing by zero. Both shape notes
    // only; a plain layer gets its shape from gain and decay.
    const double attack = std::max(Number(layer, "attack", 0.01, place), 1e-4);
    const double release = std::max(Number(layer, "release", 0.08, place), 1e-4);
    const Wobble vibrato = Wobble::Read(layer, "vibrato", place);
    const Wobble tremolo = Wobble::Read(layer, "tremolo", place);
    Filter filter(layer.value("filter", nlohmann::json()), place + ".filter");
    // Mixes both seeds, so variant 1 with layer seed 2 starts from 7921. Noise layers of one
    // variant with equal seeds get the same sequence, so give them different seeds if they should
    // differ.
    Noise noise(variant.seed * 7919 + static_cast<std::uint64_t>(Number(layer, "seed", 0, place)));

    std::vector<Note> notes;
    if (layer.contains("notes")) {
        notes = ReadNotes(layer["notes"], place + ".notes");
    }
    // Notes may ring for one release past the layer's length, but never past the end of the mix. A
    // 2-second looped layer with the default release renders to 2.08 seconds, and the last 0.08
    // falls in the tail.
    const double end =
        std::min(start + length + (notes.empty() ? 0 : release), static_cast<double>(mix.size()) / SAMPLE_RATE);
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * SAMPLE_RATE);
    const auto last = std::min(mix.size(), static_cast<std::size_t>(end * SAMPLE_RATE));

    // Notes each have a phase of their own; a plain layer is one long note.
    std::vector<double> phases(std::max<std::size_t>(notes.size(), 1), 0.0);
    for (std::size_t i = first; i < last; ++i) {
        // Time counts from the layer's start, so curves, notes, wobbles and the filter's cutoff
        // all move along with `start`.
        const double t = static_cast<double>(i) / SAMPLE_RATE - start;
        const double wobble = 1 + vibrato.depth * std::sin(TWO_PI * vibrato.rate * t);
        double value = 0;
        if (notes.empty()) {
            const double hz = frequency.At(t) * variant.pitch * wobble;
            // Half a cycle a sample is the highest frequency that samples can hold.
            const double step = std::min(hz / SAMPLE_RATE, 0.5);
            value = Oscillate(wave, phases[0], step, duty, noise);
            // The phase is summed step by step, not worked out from t, so a change of frequency
            // bends the wave without a jump.
            phases[0] = std::fmod(phases[0] + step, 1.0);
            if (decay > 0) {
                // The level falls to about 37% in each `decay` seconds.
                value *= std::exp(-t / decay);
            }
        } else {
            for (std::size_t n = 0; n < notes.size(); ++n) {
                const Note& note = notes[n];
                const double local = t - note.start;
                // A note still sounds during its release, so it can overlap the next one; this is
                // why each has its own phase.
                if (local < 0 || local >= note.length + release) {
                    continue;
                }
                const double hz = note.frequency * variant.pitch * wobble;
                const double step = std::min(hz / SAMPLE_RATE, 0.5);
                double envelope = std::min(1.0, local / attack);
                if (decay > 0) {
                    envelope *= std::exp(-local / decay);
                }
                if (local > note.length) {
                    // Falls straight from 1 to 0 over the release. It multiplies the envelope
                    // reached so far, so there is no jump when the note's length is up.
                    envelope *= 1 - (local - note.length) / release;
                }
                value += envelope * Oscillate(wave, phases[n], step, duty, noise);
                phases[n] = std::fmod(phases[n] + step, 1.0);
            }
        }
        // Tremolo starts at full level and only dips: a depth of 0.4 swings between 1 and 0.6.
        value *= gain.At(t) * (1 - tremolo.depth * 0.5 * (1 - std::cos(TWO_PI * tremolo.rate * t)));
        // Notes are summed before this point and share one filter. The gain comes before the
        // filter too, so the filter smooths sudden gain changes as well.
        mix[i] += filter.Process(value, t);
    }
}

std::vector<Variant> ReadVariants(const nlohmann::json& recipe, const std::string& name)
{
    if (!recipe.contains("variants")) {
        // Without variants there is one sound, named after the recipe and at its written pitch.
        return {{name, 1, 0}};
    }
    const nlohmann::json& list = recipe["variants"];
    if (!list.is_array() || list.empty()) {
        Fail("variants", "a list of {\"name\", \"pitch\", \"seed\"}");
    }
    std::vector<Variant> variants;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = fmt::format("variants[{}]", i);
        if (!list[i].is_object() || !list[i].value("name", nlohmann::json()).is_string()) {
            Fail(place, "a variant needs a \"name\"");
        }
        const double pitch = Number(list[i], "pitch", 1, place);
        if (pitch <= 0) {
            Fail(place + ".pitch", "must be above 0");
        }
        // Seeds default to 1, 2, 3 and so on, so variants that leave them out still get different
        // noise.
        variants.push_back({list[i]["name"].get<std::string>(), pitch,
                            static_cast<std::uint64_t>(Number(list[i], "seed", static_cast<double>(i + 1), place))});
    }
    return variants;
}

/// Takes out any offset from zero, which would click at the ends and waste headroom. For a loop it runs twice, so
/// that it has settled by the second pass and the end meets the start.
void RemoveOffset(std::vector<double>& samples, bool loop)
{
    // The pole of a one-pole high-pass with its corner near 10 Hz, low enough to leave audible
    // pitches almost untouched.
    const double pole = 1 - TWO_PI * 10.0 / SAMPLE_RATE;
    double previousIn = 0;
    double previousOut = 0;
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
        // Each pass writes to a fresh buffer, so a loop's second pass reads the original samples
        // again. previousIn and previousOut carry over from the first pass, which is what lets the
        // filter settle.
        std::vector<double> output(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            previousOut = samples[i] - previousIn + pole * previousOut;
            previousIn = samples[i];
            output[i] = previousOut;
        }
        if (pass == (loop ? 1 : 0)) {
            samples = std::move(output);
        }
    }
}

void Fade(std::vector<double>& samples)
{
    // Half the samples at most, so the two fades never overlap. With a single sample the width is
    // 0 and the division below is not reached.
    const auto width = std::min(samples.size() / 2, static_cast<std::size_t>(FADE_SECONDS * SAMPLE_RATE));
    for (std::size_t i = 0; i < width; ++i) {
        const double level = static_cast<double>(i) / static_cast<double>(width);
        samples[i] *= level;
        samples[samples.size() - 1 - i] *= level;
    }
}

} // namespace

// Measures the mean square over windows of 50 ms, moved on by 10 ms, and gives the loudest in
// decibels. A steady 0.5 has a mean square of 0.25, about -6 dB. Pure silence gives -200.
double ShortTermLoudness(const std::vector<float>& samples)
{
    const std::size_t window = SAMPLE_RATE / 20;
    const std::size_t hop = SAMPLE_RATE / 100;
    double loudest = 0;
    for (std::size_t start = 0; start == 0 || start + window <= samples.size(); start += hop) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        // Divides by the full window even when the sound is shorter, as if silence filled the
        // rest. A sound of half a window therefore reads about 3 dB lower.
        loudest = std::max(loudest, sum / static_cast<double>(window));
        if (end == samples.size()) {
            break;
        }
    }
    return loudest > 0 ? 10 * std::log10(loudest) : -200;
}

std::vector<Sound> Render(const nlohmann::json& recipe, const std::string& name)
{
    if (!recipe.is_object()) {
        Fail("", "a recipe is an object");
    }
    // The fallback of 0 makes a missing length fail the check below.
    const double length = Number(recipe, "length", 0, "");
    if (length <= 0 || length > 60) {
        Fail("length", "seconds, above 0 and up to 60");
    }
    const double loudness = Number(recipe, "loudness", DEFAULT_LOUDNESS_DB, "");
    const bool loop = recipe.value("loop", false);
    if (!recipe.contains("layers") || !recipe["layers"].is_array() || recipe["layers"].empty()) {
        Fail("layers", "a list of one or more layers");
    }
    std::vector<Sound> sounds;
    for (const Variant& variant : ReadVariants(recipe, name)) {
        const auto frames = static_cast<std::size_t>(length * SAMPLE_RATE);
        // Only a loop gets room past its end, to be folded back. A one-shot's mix stops at its
        // length.
        std::vector<double> mix(frames + (loop ? static_cast<std::size_t>(TAIL_SECONDS * SAMPLE_RATE) : 0));
        for (std::size_t i = 0; i < recipe["layers"].size(); ++i) {
            RenderLayer(recipe["layers"][i], fmt::format("layers[{}]", i), length, variant, mix);
        }
        if (loop) {
            // What rings on past the end comes round again at the start.
            for (std::size_t i = frames; i < mix.size(); ++i) {
                // The remainder matters when the tail is longer than the loop: with a 0.4-second
                // loop, what sounds at 0.5 and at 0.9 seconds is added at 0.1.
                mix[i % frames] += mix[i];
            }
            mix.resize(frames);
        }
        // Comes after the fold, so that the loop is filtered as it will repeat, and before
        // measuring, so that an offset does not count as loudness.
        RemoveOffset(mix, loop);
        if (!loop) {
            // A loop is not faded, as that would make a dip at every repeat.
            Fade(mix);
        }
        Sound sound{variant.name, std::vector<float>(mix.begin(), mix.end())};
        const double current = ShortTermLoudness(sound.samples);
        // Catches silence before the peak, which would be 0, is used as a divisor.
        if (current < -150) {
            Fail("layers", "the sound is silent");
        }
        // Wanting -18 dB from a sound at -24 dB needs 6 dB more, a factor of about 2.
        double gain = std::pow(10.0, (loudness - current) / 20);
        double peak = 0;
        for (const double sample : mix) {
            peak = std::max(peak, std::abs(sample));
        }
        // The limit of -1 dB is about 0.891, so a peak of 0.5 allows a gain of at most 1.78. A
        // sound with sharp peaks thus ends up quieter than asked, not clipped.
        gain = std::min(gain, std::pow(10.0, PEAK_LIMIT_DB / 20) / peak);
        for (std::size_t i = 0; i < mix.size(); ++i) {
            sound.samples[i] = static_cast<float>(mix[i] * gain);
        }
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

} // namespace BakeSounds
