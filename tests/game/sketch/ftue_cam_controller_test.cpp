/*
 * Builds a small object tree from JSON with a controller that lists two of its three children,
 * then sends gameplay events and reads which children are active. The forced tutorial setting
 * decides whether those events have an effect. The third child is left off the list to show that
 * the controller touches nothing else.
 */
#include "game/flow/gameplay_events.h"
#include "game/flow/tuning.h"
#include "game/flow_fixture.h"

#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

using Game::GameplayEvents;
using Testing::GameFlowTest;

class FTUECamControllerTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        const char* text = R"({"name": "Tutorial",
            "components": [{"type": "FTUECamController", "m_enableDuringFTUE": ["Arrow", "Lens"]}],
            "children": [{"name": "Arrow", "active": false}, {"name": "Lens", "active": false},
                         {"name": "Other", "active": false}]})";
        // All three children start inactive, so one that is active later was switched on during
        // the test.
        m_tutorial = Keep(Engine::SceneBuilder::Attach(
            Engine::SceneBuilder::Build(Engine::Json::parse(text), "Tutorial"), nullptr, &Engine::Scenes::GetActive()));
    }
    void TearDown() override
    {
        // The setting is reached through a static call and does not belong to the fixture, so it
        // is taken back here before the base tears down.
        Game::Tuning::SetGameplay(nullptr);
        GameFlowTest::TearDown();
    }
    static void SetForcedTutorial(bool on)
    {
        Game::GameplaySettings settings;
        settings.present = true;
        settings.forcedFTUE = on;
        Game::Tuning::SetGameplay(&settings);
    }
    /// Which of the three children are active: its list's two, then one that is not listed.
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const char* name : {"Arrow", "Lens", "Other"}) {
            // This reads the child's own flag, whatever its parents' state. Find's result is used
            // unchecked, so the names must match those in the JSON.
            shown.push_back(m_tutorial->Find(name)->IsActiveSelf());
        }
        return shown;
    }

    Engine::GameObject* m_tutorial = nullptr;
};

TEST_F(FTUECamControllerTest, TheForcedTutorialShowsTheListForTheChoiceAndHidesItAtTheArrest)
{
    SetForcedTutorial(true);
    // Forcing the tutorial shows nothing by itself; the list waits for the camera event.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    GameplayEvents::SendEnableFTUECamera();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false})) << "only the listed objects";
    GameplayEvents::SendPersonArrestedEvent();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(FTUECamControllerTest, OutsideTheForcedTutorialTheListIsLeftAsItIs)
{
    SetForcedTutorial(false);
    GameplayEvents::SendEnableFTUECamera();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));

    // Shown by someone else, an arrest outside the tutorial does not hide them either.
    m_tutorial->Find("Arrow")->SetActive(true);
    // Arrow has to be active before this event. With everything hidden, the check would pass even
    // if the arrest did hide the list.
    GameplayEvents::SendPersonArrestedEvent();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

} // namespace
