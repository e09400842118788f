#include "engine/scene/scene.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace Engine {

Scene::~Scene()
{
    // Destroy roots with their hooks, newest first, while the scene still exists.
    while (!m_roots.empty()) {
        GameObject* root = m_roots.back().get();
        GameObject::DestroyImmediate(root);
        if (!m_roots.empty() && m_roots.back().get() == root) {
            m_roots.pop_back();
        }
    }
}

std::vector<GameObject*> Scene::GetRoots() const
{
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) {
        roots.push_back(root.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->GetName() == name) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root)
{
    m_roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root)
{
    const auto at =
        std::find_if(m_roots.begin(), m_roots.end(), [&root](const auto& held) { return held.get() == &root; });
    if (at == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> released = std::move(*at);
    m_roots.erase(at);
    return released;
}

struct SceneAccess {
    static void SetUp(SceneLoad& load, std::string name, bool additive)
    {
        load.m_name = std::move(name);
        load.m_additive = additive;
    }
    static std::string& Error(SceneLoad& load) { return load.m_error; }
    static float& Progress(SceneLoad& load) { return load.m_progress; }
    static bool& Done(SceneLoad& load) { return load.m_done; }
    static const std::string& Name(const SceneLoad& load) { return load.m_name; }
    static bool Additive(const SceneLoad& load) { return load.m_additive; }
    static Scene* Build(const Json& document, const std::string& name, bool additive);
    /// The list of objects of a scene's document; throws AssetError when there is none.
    static const Json& Objects(const Json& document, const std::string& name);
    /// Puts built roots in place as a new scene, replacing the others unless additive; their hooks run here.
    static Scene* Activate(std::vector<std::unique_ptr<GameObject>> roots, const std::string& name, bool additive);
};

namespace Scenes {
namespace {

/// Real time that a held-back load may spend building each frame, beyond its first piece: with the last piece's
/// overrun (a person is the largest, some 0.7 ms) a frame's logic stays within a third of a drawn frame's.
constexpr auto BUILD_SLICE = std::chrono::microseconds(1000);

/// A scene's document and every packaged document that it names, directly or through another (templates, animator
/// controllers and their clips, ...), read and parsed off the main thread: reading them is most of the cost of making
/// a scene's objects.
struct Parsed {
    std::shared_ptr<const Json> document;
    std::vector<std::pair<std::string, std::shared_ptr<const Json>>> named;
    /// The documents of the folders listed under "readAhead": what the scene's objects read as they start, after
    /// the build, so they wait until taken.
    std::vector<std::pair<std::string, std::shared_ptr<const Json>>> foldered;
};

/// Reads and parses each of `paths` that names a packaged document, on the pool's threads and the caller's at once:
/// a scene's few hundred documents take a fraction of the time one thread takes. The caller takes its share too and
/// waits only for documents already begun, so a caller that is itself on the pool never waits for work that no thread
/// is free to start; without `onPool` the caller reads them all itself. A path with no document, or a broken one,
/// gives none: whoever reads it reports it in place.
std::vector<std::shared_ptr<const Json>> LoadAll(std::vector<std::string> paths, bool onPool)
{
    struct Batch {
        std::vector<std::string> paths;
        std::vector<std::shared_ptr<const Json>> documents;
        std::atomic<std::size_t> next = 0;
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;
        std::exception_ptr failure;
    };
    auto batch = std::make_shared<Batch>();
    batch->documents.resize(paths.size());
    batch->paths = std::move(paths);
    const auto work = [batch] {
        const Resources::SteadyFolders steady;
        for (std::size_t at; (at = batch->next.fetch_add(1)) < batch->paths.size();) {
            const std::string& path = batch->paths[at];
            std::shared_ptr<const Json> document;
            std::exception_ptr failure;
            try {
                if (Resources::Find(path, {".json"})) {
                    document = Assets::LoadJson(path);
                }
            } catch (const AssetError&) {
                // Left to whoever reads it, who reports it with the place that names it.
            } catch (...) {
                failure = std::current_exception();
            }
            const std::scoped_lock lock(batch->mutex);
            batch->documents[at] = std::move(document);
            if (failure && !batch->failure) {
                batch->failure = failure;
            }
            if (++batch->done == batch->paths.size()) {
                batch->finished.notify_all();
            }
        }
    };
    const std::size_t helpers =
        onPool && batch->paths.size() > 1 ? std::min(ThreadPool::Shared().ThreadCount(), batch->paths.size() - 1) : 0;
    for (std::size_t helper = 0; helper < helpers; ++helper) {
        ThreadPool::Shared().Run(work);
    }
    work();
    std::unique_lock lock(batch->mutex);
    batch->finished.wait(lock, [&batch] { return batch->done == batch->paths.size(); });
    if (batch->failure) {
        std::rethrow_exception(batch->failure);
    }
    return std::move(batch->documents);
}

void ReadFolders(const Json& document, Parsed& parsed, bool onPool)
{
    const auto folders = document.is_object() ? document.find("readAhead") : document.end();
    if (folders == document.end() || !folders->is_array()) {
        return;
    }
    std::vector<std::string> paths;
    for (const Json& folder : *folders) {
        if (!folder.is_string() || !Resources::IsValidPath(folder.get_ref<const std::string&>())) {
            continue;
        }
        const std::string& name = folder.get_ref<const std::string&>();
        for (const Resources::Entry& entry : Resources::List(name)) {
            if (!entry.isFolder) {
                paths.push_back(name + "/" + entry.name);
            }
        }
    }
    std::vector<std::shared_ptr<const Json>> documents = LoadAll(paths, onPool);
    for (std::size_t at = 0; at < paths.size(); ++at) {
        if (documents[at] != nullptr) {
            parsed.foldered.emplace_back(std::move(paths[at]), std::move(documents[at]));
        }
    }
}

/// Each text in `json` that could name a packaged file.
void FindNames(const Json& json, std::vector<std::string>& names)
{
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text.find('/') != std::string::npos && Resources::IsValidPath(text)) {
            names.push_back(text);
        }
    } else if (json.is_structured()) {
        for (const Json& inner : json) {
            FindNames(inner, names);
        }
    }
}

Parsed Parse(const std::string& path, bool onPool)
{
    const Resources::SteadyFolders steady;
    Parsed parsed{Assets::LoadJson(path), {}, {}};
    ReadFolders(*parsed.document, parsed, onPool);
    // A round at a time: the documents that the last round named and no round has read yet.
    std::vector<std::string> named;
    FindNames(*parsed.document, named);
    std::set<std::string> seen;
    while (!named.empty()) {
        std::vector<std::string> round;
        for (std::string& name : named) {
            if (seen.insert(name).second) {
                round.push_back(std::move(name));
            }
        }
        named.clear();
        std::vector<std::shared_ptr<const Json>> documents = LoadAll(round, onPool);
        for (std::size_t at = 0; at < round.size(); ++at) {
            if (documents[at] != nullptr) {
                FindNames(*documents[at], named);
                parsed.named.emplace_back(std::move(round[at]), std::move(documents[at]));
            }
        }
    }
    return parsed;
}

struct Pending {
    std::shared_ptr<SceneLoad> load;
    std::future<Parsed> parsed;
    std::shared_ptr<const Json> document;
    /// The documents read ahead with it and named by its objects, let go of once the build is over.
    std::vector<std::string> readAhead;
    /// Made once the document is in; its objects wait outside every scene, hooks not run, until activation.
    std::unique_ptr<SceneBuilder::RootsBuild> build;
    /// A preload that no LoadAsync has taken yet: it never activates, and a failure waits to be reported to the load.
    bool preload = false;
    /// Whether the looker has seen its objects, made while the load was held back.
    bool shownAhead = false;
};

struct State {
    std::list<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    Scene* active = nullptr;
    std::vector<Pending> pending;
    std::function<void(const std::vector<GameObject*>&)> builtAheadLooker;
};

State& Current()
{
    // Never torn down at exit: by then the services that the objects' destroy hooks reach are gone, so an exit that
    // skips the orderly quit (the display lost, say) would run those hooks against freed state. The host destroys
    // every object itself when it quits.
    static State& state = *new State;
    return state;
}

std::string PathOf(std::string_view name)
{
    return "Scenes/" + std::string(name);
}

/// A scene let in leaves its document and the build's notes behind, for the main scene about half a millisecond of
/// freeing, which a worker does rather than the frame that lets the scene in. Only once its objects are taken.
void LetGoOnWorker(Pending& pending)
{
    auto leftovers =
        std::make_shared<std::pair<std::shared_ptr<const Json>, std::unique_ptr<SceneBuilder::RootsBuild>>>(
            std::move(pending.document), std::move(pending.build));
    ThreadPool::Shared().Run([leftovers = std::move(leftovers)]() mutable { leftovers.reset(); });
}

/// Takes in what the load's reading gave, waiting for it if it is still being read, and readies the build.
void TakeDocuments(Pending& pending)
{
    SceneLoad& load = *pending.load;
    try {
        Parsed parsed = pending.parsed.get();
        pending.document = std::move(parsed.document);
        for (const auto& named : parsed.named) {
            pending.readAhead.push_back(named.first);
        }
        Assets::ReadAhead(std::move(parsed.named));
        Assets::ReadAhead(std::move(parsed.foldered));
        pending.build = std::make_unique<SceneBuilder::RootsBuild>(
            SceneAccess::Objects(*pending.document, SceneAccess::Name(load)), PathOf(SceneAccess::Name(load)));
        SceneAccess::Progress(load) = 0.9f;
    } catch (const std::exception& error) {
        SceneAccess::Error(load) = error.what();
    }
}

/// Begins a load by reading its documents: a load's on the pool, which a simulated frame waits for, so that its
/// progress is the same from run to run; a preload's on a thread of its own, which no frame waits for, so that the
/// frames behind the logo go on while it reads. Nothing sees a preload's documents until a load takes it over; on the
/// simulated clock the load then waits for them, so that it too stands where it would from run to run.
std::shared_ptr<SceneLoad> Start(std::string_view name, LoadMode mode, bool preload)
{
    auto load = std::make_shared<SceneLoad>();
    SceneAccess::SetUp(*load, std::string(name), mode == LoadMode::Additive);
    const std::string path = PathOf(name);
    Pending pending{load,
                    preload ? std::async(std::launch::async, [path] { return Parse(path, false); })
                            : ThreadPool::Shared().Submit([path] { return Parse(path, true); }),
                    nullptr,
                    {}};
    pending.preload = preload;
    Current().pending.push_back(std::move(pending));
    return load;
}

} // namespace

Scene& GetPersistent()
{
    return *Current().persistent;
}

Scene& GetActive()
{
    State& state = Current();
    if (state.active == nullptr) {
        state.loaded.push_back(std::make_unique<Scene>("Untitled"));
        state.active = state.loaded.back().get();
    }
    return *state.active;
}

void SetActive(Scene& scene)
{
    Current().active = &scene;
}

Scene* Find(std::string_view name)
{
    for (const auto& scene : Current().loaded) {
        if (scene->GetName() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GetLoadedRoots()
{
    std::vector<GameObject*> roots;
    for (Scene* scene : GetLoaded()) {
        for (GameObject* root : scene->GetRoots()) {
            roots.push_back(root);
        }
    }
    return roots;
}

GameObject* FindInLoaded(std::string_view path)
{
    for (Scene* scene : GetLoaded()) {
        if (GameObject* found = scene->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Scene*> GetLoaded()
{
    std::vector<Scene*> scenes{Current().persistent.get()};
    for (const auto& scene : Current().loaded) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

bool Unload(std::string_view name)
{
    State& state = Current();
    const auto at = std::find_if(state.loaded.begin(), state.loaded.end(),
                                 [name](const auto& scene) { return scene->GetName() == name; });
    if (at == state.loaded.end()) {
        return false;
    }
    std::unique_ptr<Scene> scene = std::move(*at);
    state.loaded.erase(at);
    if (state.active == scene.get()) {
        state.active = state.loaded.empty() ? nullptr : state.loaded.front().get();
    }
    scene.reset();
    return true;
}

Scene* Load(std::string_view name, LoadMode mode)
{
    const auto document = Assets::LoadJson(PathOf(name));
    return SceneAccess::Build(*document, std::string(name), mode == LoadMode::Additive);
}

std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadMode mode)
{
    for (Pending& pending : Current().pending) {
        if (pending.preload && SceneAccess::Name(*pending.load) == name) {
            pending.preload = false;
            SceneAccess::SetUp(*pending.load, std::string(name), mode == LoadMode::Additive);
            pending.load->AllowActivation(true); // as a new load is
            if (!pending.document && pending.parsed.valid() && Time::GetClock().IsSimulated()) {
                TakeDocuments(pending);
            }
            return pending.load;
        }
    }
    return Start(name, mode, false);
}

void Preload(std::string_view name)
{
    for (const Pending& pending : Current().pending) {
        if (SceneAccess::Name(*pending.load) == name) {
            return;
        }
    }
    Start(name, LoadMode::Single, true)->AllowActivation(false);
}

void SetBuiltAheadLooker(std::function<void(const std::vector<GameObject*>& roots)> look)
{
    Current().builtAheadLooker = std::move(look);
}

void Update()
{
    State& state = Current();
    // A load held back builds in slices while it waits, so that no frame makes a whole scene; one let in is built
    // at once, as its caller wants it now.
    const auto sliceEnds = std::chrono::steady_clock::now() + BUILD_SLICE;
    bool stepped = false;
    for (std::size_t i = 0; i < state.pending.size();) {
        Pending& pending = state.pending[i];
        SceneLoad& load = *pending.load;
        if (!pending.document && pending.parsed.valid() &&
            pending.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            TakeDocuments(pending);
        }
        const bool letIn = !pending.preload && load.IsActivationAllowed();
        if (pending.build && !load.HasFailed() && !pending.build->IsDone()) {
            try {
                if (letIn) {
                    while (!pending.build->Step()) {
                    }
                } else {
                    while (!pending.build->IsDone() && (!stepped || std::chrono::steady_clock::now() < sliceEnds)) {
                        pending.build->Step();
                        stepped = true;
                    }
                }
            } catch (const std::exception& error) {
                SceneAccess::Error(load) = error.what();
            }
        }
        if (!letIn && !pending.shownAhead && pending.build && pending.build->IsDone() && !load.HasFailed()) {
            pending.shownAhead = true;
            if (state.builtAheadLooker) {
                state.builtAheadLooker(pending.build->GetRoots());
            }
        }
        // What the build has not taken by its end, nothing of this load will.
        if (!pending.readAhead.empty() && (load.HasFailed() || (pending.build && pending.build->IsDone()))) {
            Assets::Withdraw(pending.readAhead);
            pending.readAhead.clear();
        }
        if (pending.preload) {
            ++i;
            continue;
        }
        const bool ready = letIn && !load.HasFailed() && pending.build && pending.build->IsDone();
        if (ready) {
            try {
                SceneAccess::Activate(pending.build->TakeRoots(), SceneAccess::Name(load), SceneAccess::Additive(load));
            } catch (const std::exception& error) {
                SceneAccess::Error(load) = error.what();
            }
            LetGoOnWorker(pending);
        }
        if (ready || load.HasFailed()) {
            if (load.HasFailed()) {
                Log::Error(fmt::format("The scene {} could not load: {}", SceneAccess::Name(load), load.GetError()));
            } else {
                SceneAccess::Progress(load) = 1;
            }
            SceneAccess::Done(load) = true;
            const auto keep = pending.load;
            Assets::Withdraw(pending.readAhead);
            state.pending.erase(state.pending.begin() + static_cast<long>(i));
            if (keep->onDone) {
                keep->onDone();
            }
            continue;
        }
        ++i;
    }
}

void UnloadAll()
{
    State& state = Current();
    for (const Pending& pending : state.pending) {
        Assets::Withdraw(pending.readAhead);
    }
    state.pending.clear();
    while (!state.loaded.empty()) {
        Unload(state.loaded.back()->GetName());
    }
    for (GameObject* root : state.persistent->GetRoots()) {
        GameObject::DestroyImmediate(root);
    }
    state.active = nullptr;
}

} // namespace Scenes

const Json& SceneAccess::Objects(const Json& document, const std::string& name)
{
    const Json* objects = document.is_object() && document.contains("objects") ? &document["objects"] : nullptr;
    if (objects == nullptr || !objects->is_array()) {
        throw AssetError(Scenes::PathOf(name) + ": a scene is an object with a list \"objects\"");
    }
    return *objects;
}

Scene* SceneAccess::Build(const Json& document, const std::string& name, bool additive)
{
    // Build everything first, so that a broken file leaves the running scenes as they are.
    return Activate(SceneBuilder::BuildRoots(Objects(document, name), Scenes::PathOf(name)), name, additive);
}

Scene* SceneAccess::Activate(std::vector<std::unique_ptr<GameObject>> roots, const std::string& name, bool additive)
{
    auto& state = Scenes::Current();
    if (!additive) {
        while (!state.loaded.empty()) {
            Scenes::Unload(state.loaded.front()->GetName());
        }
    }
    state.loaded.push_back(std::make_unique<Scene>(name));
    Scene* scene = state.loaded.back().get();
    if (!additive || state.active == nullptr) {
        state.active = scene;
    }
    for (auto& root : roots) {
        SceneBuilder::Attach(std::move(root), nullptr, scene);
    }
    return scene;
}

} // namespace Engine
