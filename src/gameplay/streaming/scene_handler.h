#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "gameplay/streaming/scene_list_data.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZRGameplay {

class SceneRoot;

/// Builds a stage from scene pieces loaded additively, each placed where the previous one ends, so that they join
/// into one track. Stages unload one by one or all together.
class SceneHandler final : public ZRCore::Utils::MonoSingleton<SceneHandler> {
public:
    enum class LoadType : int {
        SIMPLE_SCENE = 0,
        MULTI_SCENE = 1,
        MULTI_SCENE_DIFFICULTY_SCALE = 2,
        MULTI_SCENE_DIFFICULTY_AUTOSCALE = 3
    };
    using Callback = std::function<void()>;

    struct Settings {
        LoadType loader = LoadType::SIMPLE_SCENE;
        Engine::Vec3 sceneStartOffset{0};
        int randomSeedFudge = 0;
        int loopedLevelBuffer = 1;
        bool useOrientation = false;
        std::string startScene;
        std::string inbetweenScene;
        std::string finalScene;
        SimpleSceneListData simple;
        MultiSceneListData multiOverrideList;
        MultiSceneListData multiDifficultyList;
        StageDifficultyData difficultyData;
    };

    /// The set-up a scene gives the handler; the looped-level buffer is brought within the list in use.
    void Configure(Settings settings);

    void LoadStage(int stageIndex, Callback stageLoaded, bool resetPosition);
    void LoadSceneByName(int scenarioIndex, const std::string& sceneName, Callback callback, bool resetPosition,
                         bool keepSamePos);
    void UnloadStage(int index, Callback callback);
    void UnloadAll(Callback callback);
    std::string GetStageClientId(int stage) const;
    std::vector<SceneRoot*> GetAllRootsForStage(int stage) const;
    int GetScenarioSize(int stage) const;
    /// The scenes asked for, per stage, in request order.
    std::vector<std::string> GetSceneNames(int stage) const;
    void RegisterRoot(SceneRoot& root);
    /// Where a new piece goes: called by each piece as it is made.
    void PlaceRoot(SceneRoot& root);

    Engine::Vec3 OrientationForNextRoot() const { return m_nextRootForward; }
    Engine::Vec3 PositionForNextRoot() const { return m_nextRootPosition; }
    Engine::Vec3 LastStageStartlPosition() const { return m_lastStageStartPosition; }
    bool IsUsingOrientation() const { return m_settings.useOrientation; }
    LoadType LoadingType() const { return m_settings.loader; }
    int GetLevelSize() const { return 1; }
    int GetTotalDifficulty() const { return 0; }

private:
    void Init() override {}
    void LoadScene(const std::string& name);
    void LoadContent(int stage, const std::vector<std::string>& scenes);
    /// A stage past the hand-made ones: one scene from the pool of each difficulty its entry lists.
    void LoadDifficultyScaled(int stageIndex);
    /// A stage past the hand-made ones: a scene of the easiest pool that has any.
    void LoadDifficultyAutoscaled(int stageIndex);
    Engine::Task AfterLoad(Callback callback);
    Engine::Task Unload(int index, Callback callback);
    void UnloadOne(int index);

    Settings m_settings;
    Engine::Vec3 m_nextRootForward{0, 0, 1};
    Engine::Vec3 m_nextRootPosition{0};
    Engine::Vec3 m_lastStageStartPosition{0};
    std::map<int, std::vector<std::string>> m_loadedSceneNames;
    std::map<int, std::vector<Engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::map<int, int> m_stageSizes;
    int m_currentLoadingStage = 0;
};

/// The root of a scene piece: where it starts and ends, and the direction it leaves in, local to the piece.
class SceneRoot final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SceneRoot>& schema)
    {
        schema.Field("m_startPosition", &SceneRoot::m_startPosition)
            .Field("m_endPosition", &SceneRoot::m_endPosition)
            .Field("m_endPointForward", &SceneRoot::m_endPointForward);
    }
    void Configure(Engine::Vec3 start, Engine::Vec3 end, Engine::Vec3 endForward = {0, 0, 1});
    void SetStartPoint(Engine::Vec3 start) { m_startPosition = start; }
    void SetEndPoint(Engine::Vec3 end) { m_endPosition = end; }
    void SetEndPointForward(Engine::Vec3 forward) { m_endPointForward = forward; }
    /// The three points turned with the piece.
    Engine::Vec3 StartPoint() const;
    Engine::Vec3 EndPoint() const;
    Engine::Vec3 EndPointForward() const;

private:
    void OnStart() override;

    Engine::Vec3 m_startPosition{0};
    Engine::Vec3 m_endPosition{0};
    Engine::Vec3 m_endPointForward{0, 0, 1};
    bool m_placed = false;
};

} // namespace ZRGameplay
