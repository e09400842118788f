/*
 * Drives a camera brain frame by frame and checks which virtual camera it picks, how it moves from
 * one to the next and what it passes to the lens. The fixture puts the brain and a recording lens
 * on one object and builds cameras on objects of their own. After each run of frames the tests
 * read the view from the brain's transform. The last test builds the same arrangement from JSON,
 * with a camera that follows and looks at a target.
 */
#include "engine/cameras/camera_brain.h"

#include "engine/animation/animation_fixture.h"
#include "engine/scene/template.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::AnimationTest;

/// Stands in for the renderer's camera: takes the lens.
class Lens : public Component, public LensTarget {
public:
    void SetFieldOfView(float degrees) override { fieldOfView = degrees; }
    float fieldOfView = 0;
};

// `lens` and `brain` stay null until `MakeBrain` runs or a test assigns them, so cameras may be
// made first but `View` may not be called before.
class CameraBrainTest : public AnimationTest {
protected:
    VirtualCamera* MakeCamera(const char* name, int priority, Vec3 position, float fieldOfView = 60)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        camera->SetFieldOfView(fieldOfView);
        return camera;
    }
    void MakeBrain()
    {
        GameObject* object = GameObject::Create("MainCamera");
        lens = object->AddComponent<Lens>();
        brain = object->AddComponent<CameraBrain>();
        // With a blend of one second, 60 frames cover it, so frame counts in the tests read as
        // sixtieths of the way.
        brain->SetBlendDuration(1);
    }
    // Reads where the brain has put its own object, which during a blend lies between the cameras.
    Vec3 View() const { return brain->GetTransform().GetPosition(); }

    Lens* lens = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TakesTheFirstCameraAndBlendsToAHigherOneAlongTheEase)
{
    VirtualCamera* desk = MakeCamera("Desk", 10, Vec3(0, 0, 0));
    MakeBrain();
    Frames(1);
    EXPECT_EQ(brain->GetActiveCamera(), desk);
    // The first camera is taken at once, as there is no earlier view to blend from.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(View(), Vec3(0));
    EXPECT_EQ(lens->fieldOfView, 60);

    VirtualCamera* row = MakeCamera("Row", 20, Vec3(10, 0, 0), 40);
    row->GetTransform().SetRotation(FromEuler(Vec3(0, 90, 0)));
    Frames(15); // a quarter of the blend: the ease in and out has covered 5/32 of the way
    EXPECT_EQ(brain->GetActiveCamera(), row);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->GetBlendProgress(), 0.25f, 1e-4f);
    EXPECT_NEAR(View().x, 1.5625f, 1e-2f);
    Frames(15);
    EXPECT_NEAR(View().x, 5, 1e-2f);
    EXPECT_NEAR(lens->fieldOfView, 50, 1e-2f);
    // Makes 61 frames in total, one past the end of the blend, so the values below can be compared
    // exactly.
    Frames(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->GetPose().position, Vec3(10, 0, 0));
    EXPECT_EQ(brain->GetPose().rotation, row->GetTransform().GetRotation());
    EXPECT_EQ(View(), Vec3(10, 0, 0));
    EXPECT_EQ(lens->fieldOfView, 40);
}

TEST_F(CameraBrainTest, TiesGoToTheNewestAndAFallInPriorityBlendsBackFromWhereTheViewIs)
{
    VirtualCamera* first = MakeCamera("First", 10, Vec3(0, 0, 0));
    MakeBrain();
    Frames(1);
    VirtualCamera* second = MakeCamera("Second", 10, Vec3(0, 8, 0));
    // Equal priorities of 10 go to the later camera; half of the blend takes y from 0 to 4.
    Frames(30);
    EXPECT_EQ(brain->GetActiveCamera(), second);
    const float halfway = View().y;
    EXPECT_NEAR(halfway, 4, 1e-2f);

    // The priority falls in the middle of the blend, so the way back starts near y = 4 and not at
    // the second camera's y = 8.
    second->SetPriority(0);
    Frames(1);
    EXPECT_EQ(brain->GetActiveCamera(), first);
    EXPECT_NEAR(View().y, halfway, 0.05f); // no jump: the new blend starts from the view as it stood
    Frames(60);
    EXPECT_EQ(View(), Vec3(0));

    // With no live camera the view stays; the next one is blended to.
    first->GetGameObject().SetActive(false);
    second->GetGameObject().SetActive(false);
    Frames(5);
    EXPECT_EQ(brain->GetActiveCamera(), nullptr);
    EXPECT_EQ(View(), Vec3(0));
    // Priority 0 is enough to be chosen when no other camera is live.
    second->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, FollowsAndLooksAtObjectsAndIsMadeFromData)
{
    const auto node = std::make_shared<Json>(Json::parse(R"({
        "name": "Rig",
        "children": [
            {"name": "Target", "position": [5, 0, 0]},
            {"name": "Close", "components": [{"type": "VirtualCamera", "m_priority": 30, "m_follow": "Target",
                "m_followOffset": [0, 2, -4], "m_lookAt": "Target", "m_fieldOfView": 35}]},
            {"name": "View", "components": [{"type": "CameraBrain", "m_blendDuration": 0.5, "m_blendCurve": "linear"}]}
        ]
    })"));
    GameObject* rig = Template("Test", node).Instantiate();
    const auto* close = rig->Find("Close")->GetComponent<VirtualCamera>();
    const CameraPose pose = close->GetPose();
    // The target's position plus the follow offset: (5, 0, 0) + (0, 2, -4). The pose is right
    // before any frame has run.
    EXPECT_EQ(pose.position, Vec3(5, 2, -4));
    // From (5, 2, -4) to the target at (5, 0, 0) the direction is (0, -2, 4); a dot product of 1
    // between unit vectors means they point the same way.
    EXPECT_NEAR(glm::dot(pose.rotation * FORWARD, Normalized(Vec3(0, -2, 4))), 1, 1e-5f);
    EXPECT_EQ(pose.fieldOfView, 35);

    brain = rig->Find("View")->GetComponent<CameraBrain>();
    Frames(1);
    EXPECT_EQ(brain->GetActiveCamera(), close);
    rig->Find("Target")->GetTransform().SetPosition(Vec3(-5, 0, 0));
    Frames(1);
    // The active camera has not changed, so the view follows the target within one frame and the
    // half-second blend plays no part.
    EXPECT_EQ(brain->GetTransform().GetPosition(), Vec3(-5, 2, -4));
}

} // namespace
} // namespace Engine
