/*
 * Exercises the animator helper against a fake state machine that records the plays it is asked
 * for and changes state only when a test calls Enter. Play passes its checks, reaches the fake as
 * Play or CrossFade and leaves a callback for its layer. Update then polls the fake's current
 * states and runs the callback once the state has been entered and has ended. Refused plays show
 * up as captured log lines, with neither a recorded play nor a callback.
 */
#include "core/logging/debugger.h"
#include "core/utils/animator_helper.h"

#include <gtest/gtest.h>

namespace {

using ZRCore::Utils::AnimatorHelper;
using ZRCore::Utils::AnimatorNameHash;
using ZRCore::Utils::IAnimator;

/// A state machine whose layers the test moves by hand.
class FakeAnimator final : public IAnimator {
public:
    bool enabled = true;
    std::vector<int> states{AnimatorNameHash("Intro"), AnimatorNameHash("Outro"), AnimatorNameHash("Idle")};
    std::map<int, StateInfo> current;
    std::vector<std::string> played;

    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    bool HasState(int, int hash) const override { return std::count(states.begin(), states.end(), hash) > 0; }
    // A layer that was never entered answers a default StateInfo, which stands for an animator
    // that has not reached the requested state yet.
    StateInfo GetCurrentState(int layer) const override
    {
        const auto found = current.find(layer);
        return found == current.end() ? StateInfo{} : found->second;
    }
    void CrossFade(int hash, float transition, int layer, float time) override
    {
        // Records 1 or 0 for whether the target is Outro, then the transition, layer and time.
        // std::to_string writes six decimals, so 0.25 is expected as 0.250000.
        played.push_back("fade " + std::to_string(hash == AnimatorNameHash("Outro")) + " " +
                         std::to_string(transition) + " " + std::to_string(layer) + " " + std::to_string(time));
    }
    void Play(int hash, int layer, float time) override
    {
        played.push_back("play " + std::to_string(hash) + " " + std::to_string(layer) + " " + std::to_string(time));
    }
    void SetSpeed(float) override {}
    std::vector<std::string> GetParameters() const override { return {"open"}; }
    void SetBool(std::string_view, bool) override {}
    void SetInteger(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetTrigger(std::string_view) override {}

    // The default time of 0.2 stands for a state in mid-play; the tests pass 1 for one that has
    // played through.
    void Enter(int layer, std::string_view state, float time = 0.2f)
    {
        current[layer] = {AnimatorNameHash(state), time, true, 1.0f};
    }
};

struct AnimatorHelperTest : testing::Test {
    FakeAnimator animator;
    bool active = true;
    // The helper keeps a pointer to the animator and reads the active flag through this, so both
    // are declared before it: members are built in order and destroyed in reverse.
    AnimatorHelper helper{&animator, "Screen", [this] { return active; }};
    std::vector<std::string> lines;

    AnimatorHelperTest()
    {
        // Sets up the refusals: Missing is listed with the helper but is no state of the animator.
        // The pop_back drops Idle, leaving Intro and Outro as the states the animator has.
        helper.SetStates({"Intro", "Outro", "Missing"});
        animator.states.pop_back();
        ZRCore::Debugging::Debugger::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
};

TEST_F(AnimatorHelperTest, ReportsCompletionOnceWhenThePlayEnds)
{
    int finished = 0;
    helper.Play("Intro", [&] { ++finished; });
    // Without a transition time the helper uses Play rather than CrossFade.
    EXPECT_EQ(animator.played,
              std::vector<std::string>{"play " + std::to_string(AnimatorNameHash("Intro")) + " 0 0.000000"});
    helper.Update(); // not entered yet
    EXPECT_EQ(helper.GetCurrentStateName(), "");
    animator.Enter(0, "Intro");
    helper.Update();
    EXPECT_EQ(helper.GetCurrentStateName(), "Intro");
    helper.Update();
    EXPECT_EQ(finished, 0);
    // A time of 1 ends the play. The second Update checks that the callback is not run again while
    // the animator still shows the finished state.
    animator.Enter(0, "Intro", 1.0f);
    helper.Update();
    helper.Update();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(helper.GetCurrentStateName(), "Intro"); // kept after completion
}

TEST_F(AnimatorHelperTest, ASecondPlayReplacesTheFirstCallback)
{
    std::vector<std::string> finished;
    helper.Play("Intro", [&] { finished.push_back("first"); });
    // The recorded call shows the order of the arguments: 0.5 is the start time and 0.25 the
    // transition, which makes the helper choose CrossFade. Being on the same layer, this play
    // discards the first callback.
    helper.Play(
        "Outro", [&] { finished.push_back("second"); }, 0.5f, false, 0.25f);
    EXPECT_EQ(animator.played.back(), "fade 1 0.250000 0 0.500000");
    animator.Enter(0, "Outro");
    helper.Update();
    // The Update before this saw Outro entered, so leaving it counts as the end although its time
    // had only reached 0.2.
    animator.Enter(0, "Idle"); // left the state: done
    helper.Update();
    EXPECT_EQ(finished, std::vector<std::string>{"second"});
}

TEST_F(AnimatorHelperTest, RefusesPlaysItCannotMake)
{
    bool ran = false;
    // A name missing from the helper's own list is turned down without a log line, unlike the
    // refusals below.
    helper.Play("Unlisted", [&] { ran = true; });
    EXPECT_TRUE(lines.empty());
    helper.Play("Missing", [&] { ran = true; });
    active = false;
    helper.Play("Intro", [&] { ran = true; });
    active = true;
    animator.Enter(0, "Intro");
    // The true asks for no restart of a state that is already playing, and Intro has just been
    // entered. The next refusal omits it, so there only the disabled animator stands in the way.
    helper.Play(
        "Intro", [&] { ran = true; }, 0, true);
    animator.enabled = false;
    helper.Play("Intro", [&] { ran = true; });
    EXPECT_TRUE(animator.played.empty());
    EXPECT_FALSE(ran);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ERROR DEFAULT :: Animation Missing on Screen does not exist as a state on its animator",
                         "ERROR DEFAULT :: Trying to play animation: Intro, but game object is not activeSelf or "
                         "InHierachy",
                         "ERROR DEFAULT :: Trying to play animation: Intro, but it is alreay playing",
                         "ERROR DEFAULT :: Trying to play animation: Intro, but animator is disabled",
                     }));
}

TEST_F(AnimatorHelperTest, CallbacksMayStartPlaysWhileLayersAreWalked)
{
    std::vector<std::string> finished;
    // This callback runs while Update is walking the layers. It adds a layer that was not there
    // before and replaces the play on its own layer, so the walk must cope with its container
    // changing.
    helper.Play("Intro", [&] {
        finished.push_back("layer 0");
        helper.Play(
            "Outro", [&] { finished.push_back("layer 2"); }, 0, false, 0, 2);
        helper.Play("Intro", [&] { finished.push_back("layer 0 again"); });
    });
    helper.Play(
        "Outro", [&] { finished.push_back("layer 1"); }, 0, false, 0, 1);
    animator.Enter(0, "Intro");
    animator.Enter(1, "Outro");
    helper.Update();
    animator.Enter(0, "Intro", 1);
    animator.Enter(1, "Outro", 1);
    helper.Update();
    // The plays started by the callback do not end in the same Update, even though layer 0 still
    // shows Intro at time 1.
    EXPECT_EQ(finished, (std::vector<std::string>{"layer 0", "layer 1"}));
    animator.Enter(2, "Outro");
    animator.Enter(0, "Intro");
    helper.Update();
    animator.Enter(2, "Outro", 1);
    animator.Enter(0, "Idle");
    helper.Update();
    // Layer 2 comes before layer 0 here: the callbacks follow the order in which the plays were
    // started, not the layer numbers.
    EXPECT_EQ(finished, (std::vector<std::string>{"layer 0", "layer 1", "layer 2", "layer 0 again"}));
}

TEST_F(AnimatorHelperTest, RestartsEachLayerWhenEnabledAgain)
{
    helper.Play("Intro");
    animator.Enter(0, "Intro", 0.4f);
    helper.Update();
    helper.Update();
    helper.OnDisable();
    EXPECT_FALSE(animator.enabled);
    // Drops the record of the first Play, so that only the restart made by OnEnable is compared.
    // It resumes at 0.4, the time last seen by Update, and not from the beginning.
    animator.played.clear();
    helper.OnEnable();
    EXPECT_TRUE(animator.enabled);
    EXPECT_EQ(animator.played,
              std::vector<std::string>{"play " + std::to_string(AnimatorNameHash("Intro")) + " 0 0.400000"});
    EXPECT_EQ(helper.GetAnimatorParameters(), std::vector<std::string>{"open"});
}

} // namespace
