#pragma once

#include "engine/assets/assets.h"

#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Scene;

/// A tree of objects described in data, copied into a scene as often as needed. A node may include another template
/// and override what is inside it; references inside a template follow each copy.
class Template final {
public:
    Template(std::string path, std::shared_ptr<const Json> json) : m_path(std::move(path)), m_json(std::move(json)) {}

    const std::string& GetPath() const { return m_path; }
    const Json& GetJson() const { return *m_json; }

    /// Makes a copy under `parent`, or as a root of the active scene; its hooks run inside this call when it lands in
    /// the active hierarchy. Throws AssetError for broken data.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string m_path;
    std::shared_ptr<const Json> m_json;
};

template <>
struct AssetLoader<Template> {
    static std::shared_ptr<Template> Load(std::string_view path);
};

/// Builds object trees from nodes of data; shared by templates and scenes.
namespace SceneBuilder {

/// Builds the node as a detached tree whose hooks have not run; Attach puts it in place and runs them.
std::unique_ptr<GameObject> Build(const Json& node, const std::string& file);
/// Builds a scene's roots together, so that "/Root/Child" references can reach across them.
std::vector<std::unique_ptr<GameObject>> BuildRoots(const Json& nodes, const std::string& file);
GameObject* Attach(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene);

/// The same build as BuildRoots, a piece at a time, so that a large scene can spread its making (and the loading of
/// what it refers to) over frames. Each step makes one root's objects or sets one component's fields; the result
/// is the one BuildRoots gives. `nodes` must outlive the build.
class RootsBuild final {
public:
    RootsBuild(const Json& nodes, std::string file);
    ~RootsBuild();
    RootsBuild(const RootsBuild&) = delete;
    RootsBuild& operator=(const RootsBuild&) = delete;

    /// Does the next piece; throws AssetError for broken data. Gives true once nothing is left to do.
    bool Step();
    bool IsDone() const;
    /// The built roots, detached with their hooks not run; once done.
    std::vector<std::unique_ptr<GameObject>> TakeRoots();
    /// The roots made so far, still held by the build.
    const std::vector<GameObject*>& GetRoots() const;

private:
    struct Work;
    std::unique_ptr<Work> m_work;
};

} // namespace SceneBuilder

} // namespace Engine
