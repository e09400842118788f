#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

/// A loaded scene: the roots it owns. Its objects go when it is unloaded or replaced.
class Scene final {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& GetName() const { return m_name; }
    std::vector<GameObject*> GetRoots() const;
    /// A root by name, or a descendant by "Root/Child" path.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend struct SceneAccess;
    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Release(GameObject& root);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

/// A scene being loaded in the background. Progress stops at 0.9 once its file is read; it becomes a loaded scene, its
/// objects in place and their hooks run, only once activation is allowed. While it waits its objects are made a slice
/// a frame outside every scene; what is left when activation comes is made then.
class SceneLoad {
public:
    float GetProgress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool HasFailed() const { return !m_error.empty(); }
    const std::string& GetError() const { return m_error; }
    void AllowActivation(bool allow) { m_allowActivation = allow; }
    bool IsActivationAllowed() const { return m_allowActivation; }
    /// Called on the main thread once the scene is in (or has failed).
    std::function<void()> onDone;

private:
    friend struct SceneAccess;
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    std::string m_error;
    std::string m_name;
    bool m_additive = false;
    std::shared_ptr<void> m_parsed;
};

enum class LoadMode { Single, Additive };

/// Scenes by name: "Scenes/<name>" among the packaged resources.
namespace Scenes {

/// Loads now. Single mode unloads every other scene first, sparing persistent objects.
Scene* Load(std::string_view name, LoadMode mode = LoadMode::Single);
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
/// Begins making the scene's objects in the background, unseen, so that a later LoadAsync of it has less to do;
/// nothing of it shows until that load is let in. Does nothing when the scene is being loaded already.
void Preload(std::string_view name);
/// Called once with the roots of each held-back load (a preload, or a load not yet let in) as soon as all its objects
/// are made, while they wait unseen with no hook run, so that what their first drawn frame would make (meshes on the
/// graphics device, say) can be made ahead, a little a frame. The roots are valid during the call only. One looker at a
/// time; empty for none.
void SetBuiltAheadLooker(std::function<void(const std::vector<GameObject*>& roots)> look);
/// Destroys the scene's objects and forgets it. Gives false when no such scene is loaded.
bool Unload(std::string_view name);
Scene* Find(std::string_view name);
/// Where new roots go.
Scene& GetActive();
void SetActive(Scene& scene);
/// The scene that keeps persistent objects.
Scene& GetPersistent();
std::vector<Scene*> GetLoaded();
/// The roots of every loaded scene, the persistent scene's first.
std::vector<GameObject*> GetLoadedRoots();
/// The first object at `path` ("Root/Child") in the loaded scenes, the persistent scene first; null when none has it.
GameObject* FindInLoaded(std::string_view path);
/// Drives the background loads; the world calls it each frame.
void Update();
/// Forgets every loaded scene and every background load, as the world ends; the persistent scene stays, emptied.
void UnloadAll();

} // namespace Scenes

} // namespace Engine
