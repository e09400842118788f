#include "platform/services.h"
#include "services/haptics/haptics_manager.h"
#include "services/services_fixture.h"
#include "standins/device_standins.h"

namespace ZRHaptics::Haptics {
namespace {

using Type = HapticsManager::HapticType;
using Direction = HapticsManager::HapticIntensityDir;

class HapticsTest : public Testing::ServicesTest {
protected:
    void SetUp() override
    {
        Platform::GetServices().haptics = &m_motor;
        m_haptics = Engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
        m_haptics->Initialise();
    }
    // The motor is a member of the fixture, so the shared services must not keep its address after
    // the test.
    void TearDown() override { Platform::GetServices().haptics = nullptr; }

    Standins::HapticsStandIn m_motor;
    HapticsManager* m_haptics = nullptr;
};

TEST(HapticBursts, StrengthRisesOrFallsOnlyForTheThreeImpactTypes)
{
    struct Case {
        Type from;
        Direction direction;
        // With more pulses than strengths a middle one repeats: 4 falling from HEAVY give HEAVY,
        // MEDIUM, MEDIUM, LIGHT.
        int count;
        std::vector<Type> expected;
    } cases[] = {
        {Type::LIGHT, Direction::Ascending, 3, {Type::LIGHT, Type::MEDIUM, Type::HEAVY}},
        {Type::HEAVY, Direction::Descending, 4, {Type::HEAVY, Type::MEDIUM, Type::MEDIUM, Type::LIGHT}},
        {Type::SELECTION, Direction::Ascending, 3, {Type::SELECTION, Type::SELECTION, Type::SELECTION}},
        {Type::SUCCESS, Direction::Descending, 2, {Type::SUCCESS, Type::SUCCESS}},
        {Type::MEDIUM, Direction::Flat, 2, {Type::MEDIUM, Type::MEDIUM}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(HapticsManager::BurstType(c.from, c.direction, i, c.count),
                      c.expected[static_cast<std::size_t>(i)])
                << HapticsManager::TypeName(c.from) << " pulse " << i;
        }
    }
}

TEST_F(HapticsTest, PulsesOnlyWhenSupportedAndSwitchedOn)
{
    m_haptics->Trigger(Type::LIGHT);
    m_haptics->SetHapticsEnable(false);
    m_haptics->Trigger(Type::HEAVY);
    // Only the first trigger arrives; HEAVY after the switch-off would have added a 3.
    EXPECT_EQ(m_motor.m_pulses, std::vector<int>{1});
}

TEST_F(HapticsTest, AStopTimerEndsOnlyItsOwnRun)
{
    int firstDone = 0;
    m_haptics->TriggerForDuration(Type::LIGHT, 1.0f, 10, 0, false, [&] { ++firstDone; });
    m_haptics->TriggerForDuration(Type::LIGHT, 1.0f, 10, 0, false, [&] { ++firstDone; });
    EXPECT_TRUE(Logged("Haptics already running and cannot start another one"));
    Frames(0.5);
    m_haptics->StopContinuousHaptics();
    int secondDone = 0;
    m_haptics->TriggerForDuration(Type::MEDIUM, 2.0f, 10, 0, false, [&] { ++secondDone; });
    // At 1.3 seconds the first run's 1.0 second timer would have fired, while the second run has
    // used 0.8 of its 2.0 seconds. The first callback stays at 0 because a run stopped by hand
    // does not report completion.
    Frames(0.8);
    EXPECT_TRUE(m_haptics->IsContinuousRunning()) << "the first run's timer must not end the second run";
    EXPECT_EQ(firstDone, 0);
    Frames(1.5);
    EXPECT_FALSE(m_haptics->IsContinuousRunning());
    EXPECT_EQ(secondDone, 1);
}

TEST_F(HapticsTest, ABurstPulsesAndCompletes)
{
    int completed = 0;
    m_haptics->TriggerBurst(3, 0, 0.1f, Type::LIGHT, Direction::Ascending, false, [&] { ++completed; });
    Frames(0.5);
    EXPECT_EQ(m_motor.m_pulses, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace ZRHaptics::Haptics
