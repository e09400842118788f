/*
 * Builds a stage by requesting its scenes in track order and chaining their roots as they start.
 * Each SceneRoot is moved so that its start point lies on the handler's next position, and its end
 * point then supplies the position for the root after it. Requests and arrivals meet only in
 * shared state: m_currentLoadingStage decides under which stage both names and roots are filed, so
 * a stage's pieces should have started before another load changes it. Unloading works from those
 * two lists.
 */
#include "gameplay/streaming/scene_handler.h"

#include "engine/files/resources.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "gameplay/streaming/scene_list_data.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ZRGameplay {
namespace {

// An empty name counts as missing, so a start, in-between or final scene left blank is simply not
// loaded. The name is checked before it is joined into a path.
bool SceneExists(const std::string& name)
{
    return !name.empty() && Engine::Resources::IsValidPath(name) &&
           Engine::Resources::Find("Scenes/" + name, {".json"}).has_value();
}

} // namespace

void SceneHandler::Configure(Settings settings)
{
    m_settings = std::move(settings);
    const int length =
        static_cast<int>(m_settings.loader == LoadType::SIMPLE_SCENE ? m_settings.simple.levels.size()
                                                                     : m_settings.multiOverrideList.levels.size());
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high. An
    // empty list gives a buffer of 1; 5 levels with a buffer of 8 give 5.
    m_settings.loopedLevelBuffer = std::clamp(m_settings.loopedLevelBuffer, 1, std::max(length, 1));
}

void SceneHandler::LoadScene(const std::string& name)
{
    if (!SceneExists(name)) {
        return; // a missing piece is skipped
    }
    // Filed before the load is requested, so that UnloadOne can later unload the scene by name.
    m_loadedSceneNames[m_currentLoadingStage].push_back(name);
    Engine::Scenes::LoadAsync(name, Engine::LoadMode::Additive);
}

void SceneHandler::LoadContent(int stage, const std::vector<std::string>& scenes)
{
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The in-between scene goes only between two scenes: A, B, C are requested as A,
        // in-between, B, in-between, C, and the stage size grows by 3.
        if (i > 0) {
            LoadScene(m_settings.inbetweenScene);
        }
        LoadScene(scenes[i]);
        ++m_stageSizes[stage];
    }
}

void SceneHandler::LoadStage(int stageIndex, Callback stageLoaded, bool resetPosition)
{
    // Set before the first LoadScene call, which files its names under this stage.
    m_currentLoadingStage = stageIndex;
    m_stageSizes[stageIndex] = 0;
    if (resetPosition) {
        m_nextRootPosition = Engine::Vec3(0);
    }
    // Remembered before the offset is added, so that LoadSceneByName with keepSamePos can return
    // to it.
    m_lastStageStartPosition = m_nextRootPosition;
    m_nextRootPosition += m_settings.sceneStartOffset;
    LoadScene(m_settings.startScene);

    const int buffer = m_settings.loopedLevelBuffer;
    const MultiSceneListData& multi = m_settings.multiOverrideList;
    const int multiCount = static_cast<int>(multi.levels.size());
    switch (m_settings.loader) {
    case LoadType::SIMPLE_SCENE:
        if (!m_settings.simple.levels.empty()) {
            LoadScene(m_settings.simple.GetScene(stageIndex, buffer));
        }
        break;
    case LoadType::MULTI_SCENE:
        LoadContent(stageIndex, multi.GetScenes(stageIndex, buffer));
        break;
    case LoadType::MULTI_SCENE_DIFFICULTY_SCALE:
        // The hand-made list comes first: with 10 levels, stages 0 to 9 use it and stage 10 is the
        // first one drawn from the pools.
        if (stageIndex < multiCount) {
            LoadContent(stageIndex, multi.GetScenes(stageIndex, buffer));
        } else {
            LoadDifficultyScaled(stageIndex);
        }
        break;
    case LoadType::MULTI_SCENE_DIFFICULTY_AUTOSCALE:
        if (stageIndex < multiCount) {
            LoadContent(stageIndex, multi.GetScenes(stageIndex, buffer));
        } else {
            LoadDifficultyAutoscaled(stageIndex);
        }
        break;
    }
    LoadScene(m_settings.finalScene);
    StartTask(AfterLoad(std::move(stageLoaded)));
}

void SceneHandler::LoadDifficultyScaled(int stageIndex)
{
    // Seeding from the stage number makes a stage draw the same scenes whenever it is loaded with
    // the same settings.
    Engine::Random::InitState(stageIndex + m_settings.randomSeedFudge);
    const auto& perStage = m_settings.difficultyData.levels;
    const auto& pools = m_settings.multiDifficultyList.levels;
    if (perStage.empty()) {
        return;
    }
    // Stages past the table use its last entry: with 4 entries, stage 9 reads entry 3.
    const int entry = std::min(std::max(stageIndex, 0), static_cast<int>(perStage.size()) - 1);
    for (int difficulty : perStage[static_cast<std::size_t>(entry)].difficulties) {
        // A difficulty without a pool, or with an empty one, is skipped; this keeps both the index
        // and the draw below within range.
        if (difficulty < 0 || difficulty >= static_cast<int>(pools.size()) ||
            pools[static_cast<std::size_t>(difficulty)].scenes.empty()) {
            continue;
        }
        const auto& pool = pools[static_cast<std::size_t>(difficulty)].scenes;
        LoadScene(pool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))]);
    }
}

void SceneHandler::LoadDifficultyAutoscaled(int stageIndex)
{
    // Kept as the stored levels were made: one difficulty, max(a draw in −2..0, 0), which is always 0.
    const std::vector<int> difficulties{std::max(Engine::Random::Range(-2, 1), 0)};
    Engine::Random::InitState(stageIndex + m_settings.randomSeedFudge);
    const auto& pools = m_settings.multiDifficultyList.levels;
    bool first = true;
    for (int difficulty : difficulties) {
        // Starts at the wanted difficulty, or at the last pool if there are fewer, and walks down
        // past empty pools. It reaches -1 when none is left, and the difficulty then loads
        // nothing.
        int pool = std::min(difficulty, static_cast<int>(pools.size()) - 1);
        while (pool >= 0 && pools[static_cast<std::size_t>(pool)].scenes.empty()) {
            --pool;
        }
        if (pool < 0) {
            continue;
        }
        const auto& scenes = pools[static_cast<std::size_t>(pool)].scenes;
        const int count = static_cast<int>(scenes.size());
        const int pick = count > 1 ? Engine::Random::Range(0, count - 1) : 0; // all but the last
        if (!first) {
            LoadScene(m_settings.inbetweenScene);
        }
        first = false;
        LoadScene(scenes[static_cast<std::size_t>(pick)]);
        ++m_stageSizes[stageIndex];
    }
}

// Loads one extra scene without the stage's start and final scenes or the start offset.
// keepSamePos wins over resetPosition: it goes back to the remembered start, while otherwise the
// piece continues from the next position, or from the origin after a reset.
void SceneHandler::LoadSceneByName(int scenarioIndex, const std::string& sceneName, Callback callback,
                                   bool resetPosition, bool keepSamePos)
{
    m_currentLoadingStage = scenarioIndex;
    if (keepSamePos) {
        m_nextRootPosition = m_lastStageStartPosition;
    } else {
        if (resetPosition) {
            m_nextRootPosition = Engine::Vec3(0);
        }
        m_lastStageStartPosition = m_nextRootPosition;
    }
    LoadScene(sceneName);
    StartTask(AfterLoad(std::move(callback)));
}

// Waits one frame from the request and does not watch the loads themselves. The callback is taken
// by value so that it lives in the coroutine across the wait.
Engine::Task SceneHandler::AfterLoad(Callback callback)
{
    co_await Engine::NextFrame();
    if (callback) {
        callback();
    }
}

void SceneHandler::PlaceRoot(SceneRoot& root)
{
    Engine::Transform& transform = root.GetTransform();
    // The rotation must be set before StartPoint is read below, because StartPoint turns with it.
    // A zero direction leaves the piece's own rotation alone.
    if (m_settings.useOrientation && glm::length(m_nextRootForward) > 0) {
        transform.SetRotation(Engine::LookRotation(m_nextRootForward));
    }
    // Puts the start point, not the pivot, on the next position. Unrotated, with the next position
    // at z 50 and a local start at z -10, the pivot goes to z 60 and the start lands on 50.
    transform.SetPosition(m_nextRootPosition - root.StartPoint());
    RegisterRoot(root);
}

void SceneHandler::RegisterRoot(SceneRoot& root)
{
    const Engine::Vec3 forward = root.EndPointForward();
    const float length = glm::length(forward);
    // A direction too short to normalise is stored as zero, which PlaceRoot takes as no direction.
    m_nextRootForward = length > 0.00001F ? forward / length : Engine::Vec3(0);
    // Uses the root's final position, so the root must already be moved. A pivot at z 60 with an
    // end at z 40 and no offset makes the next position z 100.
    m_nextRootPosition = root.GetTransform().GetPosition() + root.EndPoint() + m_settings.sceneStartOffset;
    m_loadedSceneRoots[m_currentLoadingStage].emplace_back(&root);
}

void SceneHandler::UnloadOne(int index)
{
    const auto roots = m_loadedSceneRoots.find(index);
    if (roots == m_loadedSceneRoots.end() || roots->second.empty()) {
        return; // nothing placed: nothing unloaded
    }
    for (const Engine::Ref<SceneRoot>& root : roots->second) {
        // A root that is already gone gives null and is passed over.
        if (SceneRoot* live = root.Get()) {
            Engine::GameObject::Destroy(&live->GetGameObject());
        }
    }
    for (const std::string& name : m_loadedSceneNames[index]) {
        Engine::Scenes::Unload(name);
    }
    m_loadedSceneRoots.erase(index);
    m_loadedSceneNames.erase(index);
}

Engine::Task SceneHandler::Unload(int index, Callback callback)
{
    if (index >= 0) {
        UnloadOne(index);
    } else {
        // The stage numbers are copied first because UnloadOne erases from the map, which would
        // invalidate the iterator of a loop over it.
        std::vector<int> stages;
        for (const auto& [stage, names] : m_loadedSceneNames) {
            stages.push_back(stage);
        }
        for (int stage : stages) {
            UnloadOne(stage);
        }
        m_loadedSceneRoots.clear();
        m_loadedSceneNames.clear();
    }
    co_await Engine::NextFrame();
    if (callback) {
        callback();
    }
}

void SceneHandler::UnloadStage(int index, Callback callback)
{
    StartTask(Unload(index, std::move(callback)));
}

void SceneHandler::UnloadAll(Callback callback)
{
    // A negative index stands for every stage.
    StartTask(Unload(-1, std::move(callback)));
}

std::string SceneHandler::GetStageClientId(int stage) const
{
    const int buffer = m_settings.loopedLevelBuffer;
    switch (m_settings.loader) {
    case LoadType::SIMPLE_SCENE:
        return m_settings.simple.GetClientId(stage, buffer);
    case LoadType::MULTI_SCENE:
        return m_settings.multiOverrideList.GetClientId(stage, buffer);
    default:
        return {};
    }
}

// The pointers are not owned and hold only as long as the roots live, so they should not be kept
// across an unload.
std::vector<SceneRoot*> SceneHandler::GetAllRootsForStage(int stage) const
{
    std::vector<SceneRoot*> roots;
    if (const auto found = m_loadedSceneRoots.find(stage); found != m_loadedSceneRoots.end()) {
        for (const Engine::Ref<SceneRoot>& root : found->second) {
            if (SceneRoot* live = root.Get()) {
                roots.push_back(live);
            }
        }
    }
    return roots;
}

// Unloading leaves the size in place; the next LoadStage of that stage starts it again from 0. An
// unknown stage gives 0.
int SceneHandler::GetScenarioSize(int stage) const
{
    const auto found = m_stageSizes.find(stage);
    return found != m_stageSizes.end() ? found->second : 0;
}

std::vector<std::string> SceneHandler::GetSceneNames(int stage) const
{
    const auto found = m_loadedSceneNames.find(stage);
    return found != m_loadedSceneNames.end() ? found->second : std::vector<std::string>{};
}

void SceneRoot::Configure(Engine::Vec3 start, Engine::Vec3 end, Engine::Vec3 endForward)
{
    m_startPosition = start;
    m_endPosition = end;
    m_endPointForward = endForward;
}

Engine::Vec3 SceneRoot::StartPoint() const
{
    // Rotation only: callers that need a world point add the position themselves, as RegisterRoot
    // does for the end.
    return GetTransform().GetRotation() * m_startPosition;
}

Engine::Vec3 SceneRoot::EndPoint() const
{
    return GetTransform().GetRotation() * m_endPosition;
}

Engine::Vec3 SceneRoot::EndPointForward() const
{
    return GetTransform().GetRotation() * m_endPointForward;
}

void SceneRoot::OnStart()
{
    // Placed at its first frame, once its fields are in, in the order the pieces arrive.
    if (!m_placed) {
        // Set even when there is no handler, in which case the piece stays where its scene put it.
        m_placed = true;
        if (SceneHandler* handler = SceneHandler::Instance()) {
            handler->PlaceRoot(*this);
        }
    }
}

} // namespace ZRGameplay
