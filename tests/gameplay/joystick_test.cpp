/*
 * Checks how the two touch controls turn presses and finger positions into start, changed and stop
 * calls on a registered receiver. Presses arrive through the static TouchArea::SendInputEvent,
 * while the tests call Track themselves with a position and a screen width, so no real input is
 * needed. Offsets are reported as fractions of that width.
 */
#include "engine/input/screen.h"
#include "gameplay/joystick/virtual_joystick.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

namespace ZRGameplay {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Answers both interfaces with one set of overrides, so the same call log serves either control.
class Receiver final : public IOffsetControllable, public IJoyControllable {
public:
    void ControlStart() override { calls.push_back("start"); }
    void ControlChanged(Vec2 offset) override { last = offset, calls.push_back("changed"); }
    void ControlStop() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
    Vec2 last{0};
};

class JoystickTest : public testing::Test {
protected:
    Testing::KitScene scene;
    Receiver receiver;
};

TEST_F(JoystickTest, TheDeadZoneIsMeasuredInScreenWidths)
{
    OffsetControl* control = OffsetControl::Instance();
    control->RegisterControllable(&receiver);
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    // 50 / 1080 is about 0.046 and stays inside the dead zone; 60 / 1080, about 0.056, leaves it.
    control->Track({50, 0, 0}, 1080);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start"}));
    control->Track({60, 0, 0}, 1080);
    EXPECT_NEAR(receiver.last.x, 60.0F / 1080, 1e-6F);
    control->Track({10, 0, 0}, 1080); // once moving, small offsets report too
    EXPECT_NEAR(receiver.last.x, 10.0F / 1080, 1e-6F);
    TouchArea::SendInputEvent(TouchArea::PressType::UP);
    EXPECT_EQ(receiver.calls.back(), "stop");

    control->DeregisterControllble();
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    control->Track({500, 0, 0}, 1080);
    // The four are start, two changes and stop; the press and drag after deregistering add
    // nothing.
    EXPECT_EQ(receiver.calls.size(), 4U);
}

TEST_F(JoystickTest, TheBaseFollowsTheFingerPastTheRadius)
{
    VirtualJoystick* joystick = VirtualJoystick::Instance();
    joystick->RegisterControllable(&receiver);
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    TouchArea::SendInputEvent(TouchArea::PressType::UP); // a release with no drag still stops
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "stop"}));

    TouchArea::SendInputEvent(TouchArea::PressType::DOWN);
    const Vec3 base = joystick->GetBase();
    // The radius is 0.3 of the width, 324 pixels. A finger 540 away reports 0.3, and the base
    // moves 540 - 324 = 216 towards it.
    joystick->Track(base + Vec3(540, 0, 0), 1080);
    EXPECT_NEAR(receiver.last.x, 0.3F, 1e-6F);
    EXPECT_NEAR(receiver.last.y, 0, 1e-6F);
    EXPECT_NEAR(joystick->GetBase().x, base.x + 540 - 324, 1e-3F);
    // The finger is now 432 from the old base and 432 - 216 = 216 from the new one: 216 / 1080 =
    // 0.2.
    joystick->Track(base + Vec3(540 - 108, 0, 0), 1080); // back left: from the new base at once
    EXPECT_NEAR(receiver.last.x, 0.2F, 1e-5F);
}

} // namespace
} // namespace ZRGameplay

#include "engine/scene/game_object.h"

namespace ZRGameplay {
namespace {

// An unnamed namespace opened again is the same one within a source file, so the fixture above is
// visible here.
TEST_F(JoystickTest, AControlThatIsGoneHearsNoMorePresses)
{
    OffsetControl* control = OffsetControl::Instance();
    control->RegisterControllable(&receiver);
    Engine::GameObject::Destroy(&control->GetGameObject());
    // The destruction is complete once this frame has run, which is why the checks come after it.
    scene.Frame();
    EXPECT_FALSE(OffsetControl::Exist());
    TouchArea::SendInputEvent(TouchArea::PressType::DOWN); // would reach a destroyed control if still subscribed
    EXPECT_TRUE(receiver.calls.empty());
}

} // namespace
} // namespace ZRGameplay
