/*
 * Gives the animation tests a component that records what animation does to it, and a base class
 * that runs the world on a clock moved by hand. Animated values land in the probe's public fields
 * and clip events in its handlers, where a test reads them after calling Frames.
 */
#pragma once

#include "engine/animation/animation_module.h"
#include "engine/animation/animation_targets.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

/// Takes every kind of animated value, and writes down the handlers that clips and timelines call.
class Probe : public Component, public ColorTarget, public AlphaTarget, public FloatTarget {
public:
    // Clip events name their handler by these strings.
    static void Describe(Schema<Probe>& schema) { schema.Handler("Note", &Probe::Note).Handler("Tick", &Probe::Tick); }

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    bool GetAnimatedFloat(std::string_view name, float& value) const override
    {
        value = fill;
        return name == "fill";
    }
    bool SetAnimatedFloat(std::string_view name, float value) override
    {
        fill = value;
        return name == "fill";
    }

    void Note(const std::string& text) { notes.push_back(text); }
    // Adds up the events' arguments, so it equals the number of calls only where the argument is
    // 1.
    void Tick(int count) { ticks += count; }

    Color color = WHITE;
    float alpha = 1;
    float fill = 0;
    std::vector<std::string> notes;
    int ticks = 0;
};

/// The engine's animation with fixture assets, driven frame by frame on the simulated clock.
class AnimationTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterAnimationTypes();
        Types::Register<Probe>("Probe");
        // The leading colons are needed: inside this namespace a plain Testing would mean
        // Engine::Testing.
        Paths::SetAssetsDirectory(::Testing::FixturesDirectory() / "assets");
        clock = std::make_shared<SimulatedClock>(0);
        Time::SetClock(clock);
        World::RunFrame(false); // the first frame has no length
    }
    // By default Frames(30) runs 30 / 60 = 0.5 s, which is half of a one-second clip.
    void Frames(int count, double seconds = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so that the frame run next covers this step.
            clock->Advance(seconds);
            World::RunFrame(false);
        }
    }

    std::shared_ptr<SimulatedClock> clock;
};

} // namespace Engine::Testing
