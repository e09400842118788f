#include "engine/assets/assets.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string> s_journal;

class Recorder : public Component {
public:
    static void Describe(Schema<Recorder>& schema)
    {
        schema.Field("m_label", &Recorder::m_label)
            .Field("m_other", &Recorder::m_other)
            .Field("m_friend", &Recorder::m_friend)
            .Field("m_onPress", &Recorder::m_onPress)
            .Handler("Note", &Recorder::Note)
            .Handler("NoteNumber", &Recorder::NoteNumber);
    }

    std::string m_label = "?";
    Ref<GameObject> m_other;
    Ref<Recorder> m_friend;
    Binding m_onPress;

    void Note() { s_journal.push_back(m_label + ".Note"); }
    void NoteNumber(int number) { s_journal.push_back(m_label + ".Note" + std::to_string(number)); }

private:
    void Write(const char* hook) { s_journal.push_back(m_label + "." + hook); }
    void OnCreate() override { Write("create"); }
    void OnEnable() override { Write("enable"); }
    void OnStart() override { Write("start"); }
    void OnUpdate() override { Write("update"); }
    void OnLateUpdate() override { Write("late"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }
};

/// Stands for a hook that reaches a service: run after the services are gone, it ends the process with its own code.
class ReachesOut : public Component {
private:
    void OnDestroy() override { std::_Exit(3); }
};

class SceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        Types::Register<Recorder>("Recorder");
        Paths::SetAssetsDirectory(Testing::FixturesDirectory() / "assets");
        clock = std::make_shared<SimulatedClock>(0);
        Time::SetClock(clock);
        s_journal.clear();
    }
    void Frame()
    {
        clock->Advance(1.0 / 60);
        World::RunFrame(false);
    }

    std::shared_ptr<SimulatedClock> clock;
};

TEST_F(SceneTest, HooksRunInTheirOrderAndDestructionWaits)
{
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>()->m_label = "a"; // create and enable run inside AddComponent, before the label
    s_journal.clear();
    Frame();
    EXPECT_EQ(s_journal, (std::vector<std::string>{"a.start", "a.update", "a.late"}));

    s_journal.clear();
    object->SetActive(false);
    object->SetActive(true);
    GameObject::Destroy(object);
    GameObject::Destroy(object);
    EXPECT_TRUE(object->IsAlive());
    Ref<GameObject> handle = object;
    Frame();
    EXPECT_EQ(s_journal,
              (std::vector<std::string>{"a.disable", "a.enable", "a.update", "a.late", "a.disable", "a.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, InactiveObjectsWaitForCreationAndSearchFindsThemOnlyWhenAsked)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(s_journal.empty());
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(parent->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), child->GetComponent<Recorder>());
    child->SetActive(true);
    EXPECT_EQ(s_journal, (std::vector<std::string>{"?.create", "?.enable"}));
    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(child->GetPath(), "Parent/Child");
}

TEST_F(SceneTest, TemplatesIncludeOthersAndTheirReferencesFollowEachCopy)
{
    const auto button = Assets::Load<Template>("Templates/Panel");
    GameObject* first = button->Instantiate();
    GameObject* second = button->Instantiate();
    auto* firstRecorder = first->GetComponent<Recorder>();
    auto* secondRecorder = second->GetComponent<Recorder>();
    ASSERT_NE(firstRecorder, nullptr);
    EXPECT_EQ(firstRecorder->m_other.Get(), first->Find("Button/Label"));
    EXPECT_EQ(secondRecorder->m_other.Get(), second->Find("Button/Label"));
    // The include's own reference stays inside the included copy; the override reaches into it.
    auto* inner = first->Find("Button")->GetComponent<Recorder>();
    EXPECT_EQ(inner->m_label, "overridden");
    EXPECT_EQ(inner->m_friend.Get(), inner);
    EXPECT_FALSE(first->Find("Button/Label")->IsActiveSelf());

    s_journal.clear();
    inner->m_onPress.Invoke();
    EXPECT_EQ(s_journal, (std::vector<std::string>{"panel.Note7"}));
    EXPECT_TRUE(first->SendMessage("Note"));
    EXPECT_FALSE(first->SendMessage("Absent"));
}

TEST_F(SceneTest, BrokenDataNamesTheFileAndThePlace)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Templates/UnknownType", "no component type is called \"Nope\""},
        {"Templates/UnknownField", "has no field \"m_nope\""},
        {"Templates/UnknownHandler", "has the handler \"Nope\""},
        {"Templates/Missing", "no such packaged file"},
        {"../outside", "not a packaged path"},
    };
    for (const auto& [path, message] : cases) {
        try {
            Assets::Load<Template>(path)->Instantiate();
            ADD_FAILURE() << path << " loaded";
        } catch (const AssetError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(message), std::string::npos) << text;
            EXPECT_NE(text.find(path.starts_with("..") ? "outside" : path), std::string::npos) << text;
        }
    }
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed)
{
    Scenes::Load("Boot");
    GameObject* keeper = Scenes::GetActive().Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    keeper->DontDestroyOnLoad();

    const auto load = Scenes::LoadAsync("Main");
    load->AllowActivation(false);
    for (int i = 0; i < 200 && load->GetProgress() < 0.9f; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(load->GetProgress(), 0.9f);
    EXPECT_EQ(Scenes::Find("Main"), nullptr);
    load->AllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    ASSERT_NE(Scenes::Find("Main"), nullptr);
    EXPECT_EQ(Scenes::Find("Boot"), nullptr);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_NE(Scenes::Find("Main")->Find("Panel/Button/Label"), nullptr);

    Scenes::Load("Boot", LoadMode::Additive);
    EXPECT_NE(Scenes::Find("Main"), nullptr);
    EXPECT_TRUE(Scenes::Unload("Boot"));
    EXPECT_FALSE(Scenes::Unload("Boot"));
}

TEST_F(SceneTest, APreloadStaysUnseenUntilALoadTakesItOver)
{
    // Its made objects are shown once to whoever makes their meshes ahead, still outside every scene.
    std::vector<std::string> looked;
    Scenes::SetBuiltAheadLooker([&looked](const std::vector<GameObject*>& roots) {
        for (const GameObject* root : roots) {
            looked.push_back(root->GetName() + (root->GetScene() == nullptr ? "" : " in a scene"));
        }
    });
    Scenes::Load("Boot");
    Scenes::Preload("Main");
    Scenes::Preload("Main"); // once is enough
    // A preload reads on a thread that no frame waits for, so the frames go on until its objects are made.
    for (int i = 0; i < 10 || (looked.empty() && i < 2000); ++i) {
        Frame();
        if (looked.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(Scenes::Find("Main"), nullptr);
    EXPECT_NE(Scenes::Find("Boot"), nullptr);
    EXPECT_TRUE(s_journal.empty()) << "no hook of a preloaded object runs";
    EXPECT_EQ(looked, std::vector<std::string>{"Panel"});

    // The load that takes the preload over is let in by default, as any new load, and comes in with its hooks.
    const auto load = Scenes::LoadAsync("Main");
    EXPECT_FLOAT_EQ(load->GetProgress(), 0.9f);
    Frame();
    EXPECT_TRUE(load->IsDone());
    ASSERT_NE(Scenes::Find("Main"), nullptr);
    EXPECT_EQ(Scenes::Find("Boot"), nullptr);
    EXPECT_NE(Scenes::Find("Main")->Find("Panel/Button/Label"), nullptr);
    EXPECT_EQ(std::count(s_journal.begin(), s_journal.end(), "panel.create"), 1);
    EXPECT_EQ(std::count(s_journal.begin(), s_journal.end(), "panel.start"), 1);
    EXPECT_EQ(looked.size(), 1u) << "shown once only";
    Scenes::SetBuiltAheadLooker({});
}

TEST_F(SceneTest, ABackgroundLoadReadsTheDocumentsItNamesAheadAndLetsGoOfThemAfter)
{
    // A copy of the packaged files, so that the templates can be taken away once the document is in.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("scene-test-" + std::to_string(::getpid()));
    std::filesystem::copy(Testing::FixturesDirectory() / "assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Scenes/Main.json")
        << R"({"readAhead": ["LevelData"], "objects": [{"template": "Templates/Panel"}]})";
    Paths::SetAssetsDirectory(assets);
    Scenes::Load("Boot");
    const auto load = Scenes::LoadAsync("Main");
    load->AllowActivation(false);
    for (int i = 0; i < 200 && load->GetProgress() < 0.9f; ++i) {
        Frame();
    }
    // The scene includes the panel, which includes the button: both were read with the scene.
    std::filesystem::remove(assets / "Templates/Panel.json");
    std::filesystem::remove(assets / "Templates/Button.json");
    std::filesystem::remove(assets / "LevelData/Misspelt.json");
    load->AllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->HasFailed()) << load->GetError();
    ASSERT_NE(Scenes::Find("Main"), nullptr);
    EXPECT_NE(Scenes::Find("Main")->Find("Panel/Button/Label"), nullptr);
    // Read ahead once, for that load: the next reading looks at the files again. A folder the scene asks for is
    // read with it and waits for its objects to take it, which they may do only once they start.
    EXPECT_THROW(Assets::LoadJson("Templates/Button"), AssetError);
    EXPECT_NO_THROW(Assets::LoadJson("LevelData/Misspelt"));
    EXPECT_THROW(Assets::LoadJson("LevelData/Misspelt"), AssetError);
    std::filesystem::remove_all(assets);
}

TEST_F(SceneTest, BrokenSceneDataFailsTheLoadAndLeavesTheRunningScene)
{
    // Held back or let in, preloaded or not: the fault reaches the load, and the running scene stays.
    for (const bool preload : {false, true}) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << "preload " << preload << ", held " << held);
            Scenes::Load("Boot");
            if (preload) {
                Scenes::Preload("Broken");
                Frame();
            }
            const auto load = Scenes::LoadAsync("Broken");
            load->AllowActivation(!held);
            for (int i = 0; i < 200 && !load->IsDone(); ++i) {
                Frame();
            }
            EXPECT_TRUE(load->HasFailed());
            EXPECT_NE(load->GetError().find("m_nope"), std::string::npos) << load->GetError();
            EXPECT_EQ(Scenes::Find("Broken"), nullptr);
            EXPECT_NE(Scenes::Find("Boot"), nullptr);
            EXPECT_TRUE(Scenes::Unload("Boot"));
        }
    }
}

TEST_F(SceneTest, AnExitThatSkipsTheQuitRunsNoDestroyHook)
{
    // Xlib exits the process when the display goes; hooks run then would meet services already torn down.
    Types::Register<ReachesOut>("ReachesOut");
    EXPECT_EXIT(
        {
            GameObject::Create("Service user")->AddComponent<ReachesOut>();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Engine
