#include "engine/animation/animator.h"

#include "engine/animation/animation_fixture.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/scene/template.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::AnimationTest;
using Testing::Probe;

/// An animated root with a probe, a "Panel" child with a probe and a "Panel/Star" below it, and an animator playing
/// `controller`.
class AnimatorTest : public AnimationTest {
protected:
    void Make(std::string_view controller)
    {
        root = GameObject::Create("Root");
        rootProbe = root->AddComponent<Probe>();
        panel = GameObject::Create("Panel", root);
        panelProbe = panel->AddComponent<Probe>();
        star = GameObject::Create("Star", panel);
        star->SetActive(false);
        animator = root->AddComponent<Animator>();
        animator->SetController(Assets::Load<AnimatorController>(controller));
        animator->StateFinished().Subscribe(this, 0, [this](int layer, const std::string& state) {
            finished.push_back(std::to_string(layer) + ":" + state);
        });
    }
    float PanelX() const { return panel->GetTransform().GetLocalPosition().x; }

    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* star = nullptr;
    Probe* rootProbe = nullptr;
    Probe* panelProbe = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> finished;
};

TEST_F(AnimatorTest, EntersItsEntryStateAndLeavesItAtTheExitTime)
{
    Make("Animations/Test/PopUp");
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Intro");
    EXPECT_EQ(animator->GetCurrentStateInfo().normalisedTime, 0);

    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Intro");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalisedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->GetTransform().GetLocalPosition().y, -50, 1e-2f);
    EXPECT_TRUE(finished.empty());

    // The frame that crosses the end carries its overshoot into the next state.
    Frames(31);
    const AnimatorStateInfo idle = animator->GetCurrentStateInfo();
    EXPECT_EQ(idle.name, "Idle");
    EXPECT_EQ(idle.nameHash, StateNameHash("Idle"));
    EXPECT_TRUE(idle.looping);
    EXPECT_NEAR(idle.normalisedTime, 1.0f / 60, 1e-4f);
    EXPECT_EQ(finished, (std::vector<std::string>{"0:Intro"}));
    EXPECT_EQ(rootProbe->notes, (std::vector<std::string>{"half"}));

    // A trigger lets the any-state transition through once, cross-fading out of the looping state.
    animator->SetTrigger("Close");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Outro");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetFadingStateInfo().name, "Idle");
    EXPECT_FALSE(animator->GetBool("Close"));
    Frames(60);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(finished, (std::vector<std::string>{"0:Intro", "0:Idle", "0:Outro"}));
    EXPECT_EQ(rootProbe->alpha, 0);

    // Switched off and on again, it starts over.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Intro");
}

TEST_F(AnimatorTest, AStateLeftWithinALongFrameLeavesWhatOnlyItAnimatesAtItsEnd)
{
    // A pop-up's intro fades it in; the idle after it animates neither the fade nor the position. Slow frames end
    // just before the intro's end and well past it.
    Make("Animations/Test/PopUp");
    Frames(1);
    Frames(4, 0.3);
    ASSERT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_EQ(rootProbe->alpha, 1);
    EXPECT_NEAR(PanelX(), 0, 1e-5f);
    EXPECT_NEAR(panel->GetTransform().GetLocalPosition().y, 0, 1e-4f);
}

TEST_F(AnimatorTest, ClipsMoveTurnScaleTintFadeSwitchAndDriveNumbers)
{
    Make("Animations/Test/Plain");
    ASSERT_TRUE(animator->Play("Show", 0, 0.25f));
    animator->Update(0);
    EXPECT_FALSE(star->IsActiveSelf());

    animator->Play("Show", 0, 0.5f);
    animator->Update(0);
    const Transform& transform = panel->GetTransform();
    EXPECT_NEAR(transform.GetLocalPosition().y, -50, 1e-4f);
    EXPECT_NEAR(transform.GetLocalScale().y, 0.75f, 1e-5f);
    EXPECT_EQ(transform.GetLocalScale().x, 1); // a single channel leaves the others alone
    EXPECT_NEAR(glm::angle(transform.GetLocalRotation()), glm::radians(45.0f), 1e-4f);
    EXPECT_NEAR(panelProbe->color.r, 0.5f, 1e-5f);
    EXPECT_EQ(panelProbe->color.a, 1);
    EXPECT_NEAR(panelProbe->fill, 0.5f, 1e-5f);
    EXPECT_NEAR(rootProbe->alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(star->IsActiveSelf());
    EXPECT_TRUE(rootProbe->notes.empty()); // play that starts on an event does not meet it

    // From the end: the end pose at once.
    animator->Play("Show", 0, 1);
    animator->Update(0);
    EXPECT_EQ(transform.GetLocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(rootProbe->alpha, 1);
}

TEST_F(AnimatorTest, KeyframeHandlersRunOncePerPassHoweverTheFramesFall)
{
    Make("Animations/Test/Plain");
    animator->Play("Spin"); // one tick a second, a quarter into each pass
    animator->Update(0.1f);
    animator->Update(0.1f);
    EXPECT_EQ(panelProbe->ticks + rootProbe->ticks, 0);
    animator->Update(0.05f);
    EXPECT_EQ(rootProbe->ticks, 1);
    animator->Update(2.0f);
    EXPECT_EQ(rootProbe->ticks, 3);
    Frames(12, 0.25); // frames of a quarter second land on the event's time
    EXPECT_EQ(rootProbe->ticks, 6);

    std::vector<std::string> errors;
    Log::SetSink([&errors](Log::Level, std::string_view line) { errors.emplace_back(line); });
    animator->Play("Shout");
    animator->Update(3);
    animator->Play("Shout");
    animator->Update(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Animations/Test/Shout: events/0"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("NobodyListens"), std::string::npos) << errors[0];
}

TEST_F(AnimatorTest, PlaysFromANormalisedTimeAtItsSpeedAndReportsTheEndOnce)
{
    Make("Animations/Test/Plain");
    animator->Play("Slide", 0, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(PanelX(), 5, 1e-5f);
    animator->SetSpeed(2);
    animator->Update(0.125f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalisedTime, 0.75f, 1e-6f);
    EXPECT_NEAR(PanelX(), 7.5f, 1e-5f);
    EXPECT_EQ(finished, (std::vector<std::string>{"1:Still"}));
    animator->Update(0.5f);
    animator->Update(0.5f);
    EXPECT_EQ(PanelX(), 10);
    EXPECT_GT(animator->GetCurrentStateInfo().normalisedTime, 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"1:Still", "0:Slide"})); // a state without a clip ends at once

    // Left before its end counts once too; an unknown state changes nothing.
    animator->Play("Spin");
    animator->Update(0.1f);
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Spin");
    animator->Play("Slide");
    animator->Update(0.1f);
    EXPECT_EQ(finished, (std::vector<std::string>{"1:Still", "0:Slide", "0:Spin"}));
}

TEST_F(AnimatorTest, ALoopingStateOffersItsExitTimeOncePerPass)
{
    Make("Animations/Test/Plain");
    animator->Play("Spin");
    animator->Update(0.7f);
    animator->SetBool("Go", true); // too late for this pass's exit time
    animator->Update(0.1f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Spin");
    animator->Update(0.75f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Slide");
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalisedTime, 0.05f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadesBlendTheTwoStatesByWeight)
{
    Make("Animations/Test/Plain");
    animator->Update(0);
    EXPECT_EQ(PanelX(), -10);

    ASSERT_TRUE(animator->CrossFadeInFixedTime("Right", 0.5f));
    animator->Update(0.125f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetFadingStateInfo().name, "Left");
    EXPECT_NEAR(animator->GetCurrentStateWeight(), 0.25f, 1e-6f);
    EXPECT_NEAR(PanelX(), -5, 1e-4f);
    animator->Update(0.375f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(PanelX(), 10);

    // A normalised duration is a share of the current state's length: a quarter of two seconds. States are also known
    // by their names' hashes.
    EXPECT_TRUE(animator->HasState(StateNameHash("Left")));
    animator->CrossFade(StateNameHash("Left"), 0.25f);
    animator->Update(0.25f);
    EXPECT_NEAR(animator->GetCurrentStateWeight(), 0.5f, 1e-6f);
    EXPECT_NEAR(PanelX(), 0, 1e-4f);
    EXPECT_EQ(finished, (std::vector<std::string>{"1:Still", "0:Left", "0:Right"}));
}

TEST_F(AnimatorTest, UpperLayersBlendOverLowerOnesByTheirWeight)
{
    Make("Animations/Test/Plain");
    animator->Play("Slide", 0, 0.5f);
    animator->Play("Raise", 1);
    animator->Update(0);
    EXPECT_EQ(animator->GetLayerCount(), 2);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
    EXPECT_NEAR(PanelX(), 2.5f, 1e-5f);
    EXPECT_NEAR(panel->GetTransform().GetLocalPosition().y, 5, 1e-5f);

    animator->SetLayerWeight(1, 0);
    animator->Update(0);
    EXPECT_NEAR(PanelX(), 5, 1e-5f);
}

/// Reads its object's x in update and in late update.
class Watcher : public Component {
public:
    float seenInUpdate = 0;
    float seenInLateUpdate = 0;

private:
    void OnUpdate() override { seenInUpdate = GetTransform().GetLocalPosition().x; }
    void OnLateUpdate() override { seenInLateUpdate = GetTransform().GetLocalPosition().x; }
};

TEST_F(AnimatorTest, PosesAfterUpdatesAndBeforeLateUpdates)
{
    Make("Animations/Test/Plain");
    auto* watcher = panel->AddComponent<Watcher>();
    animator->Play("Slide");
    Frames(30);
    EXPECT_NEAR(watcher->seenInLateUpdate, 5, 1e-3f);
    EXPECT_NEAR(watcher->seenInUpdate, 5 - 10.0f / 60, 1e-3f);
}

TEST_F(AnimatorTest, IsMadeFromDataAndRunsInTheFrame)
{
    const auto node = std::make_shared<Json>(Json::parse(R"({
        "name": "Card",
        "components": [{"type": "Animator", "m_controller": "Animations/Test/PopUp", "m_speed": 2}, {"type": "Probe"}],
        "children": [{"name": "Panel", "components": [{"type": "Probe"}], "children": [{"name": "Star"}]}]
    })"));
    GameObject* card = Template("Test", node).Instantiate();
    auto* made = card->GetComponent<Animator>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCurrentStateInfo().name, "Intro");
    Frames(15);
    EXPECT_NEAR(made->GetCurrentStateInfo().normalisedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(card->GetComponent<Probe>()->alpha, 0.5f, 1e-4f);
}

} // namespace
} // namespace Engine
