/*
 * Makes trees of game objects from JSON in two phases. Objects and components come first, going
 * down through children and included templates, and each component or override queues an entry
 * with its fields. The queue is then run in order, so references resolve against objects that all
 * exist, and an override, queued after the template's own fields, has the last word. A template
 * copy is made in one call, while a list of roots is made in steps that a caller can spread over
 * frames. Queued entries hold plain pointers into the JSON and the objects, so both must stay
 * alive until the queue is done.
 */
#include "engine/scene/template.h"

#include "engine/files/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace Engine {
namespace {

// Sixteen nested includes pass and the seventeenth fails, which stops a template that includes
// itself. Includes side by side do not add up, as the depth drops again after each.
constexpr int DEEPEST_INCLUDE = 16;

/// Fields wait until the whole tree exists, so that references can point anywhere in it.
struct PendingFields {
    Component* component;
    // Points into the parsed document, which must not be changed or freed before the fields are
    // applied.
    const Json* fields;
    // Where relative paths in these fields start: the top object of the tree or template whose
    // file holds them. Paths inside an included template therefore stay within that copy.
    GameObject* scope;
    std::string file;
};

// State shared by one whole build, included templates too, so that all fields end up in a single
// queue.
struct Builder {
    std::vector<PendingFields> pending;
    std::unordered_set<std::string> foundFiles;
    std::vector<std::shared_ptr<const Template>> included; // keeps the data the pending fields point into
    int depth = 0;
};

// Other keys make the build fail, so a misspelt property is reported instead of ignored. Keys that
// start with "//" are let through as notes in the data.
bool IsNodeKey(std::string_view key)
{
    static constexpr std::string_view KEYS[] = {"name", "template", "overrides", "components", "children", "active",
                                                "tag",  "layer",    "position",  "rotation",   "scale"};
    return std::find(std::begin(KEYS), std::end(KEYS), key) != std::end(KEYS) || key.starts_with("//");
}

// Touches only what the JSON names, which lets nodes and overrides share it: an override with just
// a position keeps the template's rotation and scale.
void ApplyProperties(GameObject& object, const Json& node, LoadContext& context)
{
    if (const auto at = node.find("name"); at != node.end()) {
        object.SetName(JsonToString(*at, context));
    }
    if (const auto at = node.find("active"); at != node.end()) {
        bool active = true;
        FieldReader<bool>::Read(*at, active, context);
        object.SetActive(active);
    }
    if (const auto at = node.find("tag"); at != node.end()) {
        object.SetTag(JsonToString(*at, context));
    }
    if (const auto at = node.find("layer"); at != node.end()) {
        object.SetLayer(static_cast<int>(JsonToInteger(*at, context)));
    }
    Transform& transform = object.GetTransform();
    if (const auto at = node.find("position"); at != node.end()) {
        Vec3 position{0};
        FieldReader<Vec3>::Read(*at, position, context);
        transform.SetLocalPosition(position);
    }
    if (const auto at = node.find("rotation"); at != node.end()) {
        Quat rotation = NO_ROTATION;
        FieldReader<Quat>::Read(*at, rotation, context);
        transform.SetLocalRotation(rotation);
    }
    if (const auto at = node.find("scale"); at != node.end()) {
        Vec3 scale{1};
        FieldReader<Vec3>::Read(*at, scale, context);
        transform.SetLocalScale(scale);
    }
}

void AddComponents(GameObject& object, const Json& list, GameObject* scope, const std::string& file, Builder& builder,
                   LoadContext& context)
{
    if (!list.is_array()) {
        context.Fail("\"components\" is a list");
    }
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type")) {
            context.Fail("a component is an object with a \"type\"");
        }
        const std::string typeName = JsonToString(entry["type"], context);
        const TypeInfo* type = Types::Find(typeName);
        if (type == nullptr) {
            context.Fail("no component type is called \"" + typeName + "\"");
        }
        // The component is made at once, though its fields wait, so that overrides in an including
        // file can find it by type.
        Component* component = object.AddComponent(*type);
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            bool value = true;
            FieldReader<bool>::Read(*enabled, value, context);
            component->SetEnabled(value);
        }
        // The whole entry is queued, "type" and "enabled" included; ApplyFields skips those two.
        builder.pending.push_back({component, &entry, scope, file});
    }
}

std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& file, Builder& builder, GameObject* scope,
                                      bool withChildren = true);

// Runs after the template's objects are made and before the including node adds its own components
// and children, so paths reach only what the template brought. An empty path or "." means its top
// object.
void ApplyOverrides(GameObject& root, const Json& overrides, GameObject* scope, const std::string& file,
                    Builder& builder, LoadContext& context)
{
    if (!overrides.is_object()) {
        context.Fail("\"overrides\" maps paths inside the template to what changes there");
    }
    for (const auto& [path, change] : overrides.items()) {
        context.PushPlace("overrides/" + path);
        GameObject* target = path.empty() || path == "." ? &root : root.Find(path);
        if (target == nullptr) {
            context.Fail("the template has no object here");
        }
        if (!change.is_object()) {
            context.Fail("an override is an object");
        }
        ApplyProperties(*target, change, context);
        if (const auto components = change.find("components"); components != change.end()) {
            // Here components are a map from type name to fields, not a list as in a node, since
            // they pick existing components and add none.
            for (const auto& [typeName, fields] : components->items()) {
                Component* component = FindComponentByTypeName(*target, typeName);
                if (component == nullptr) {
                    context.Fail("no component \"" + typeName + "\" to override");
                }
                // If the template sets a speed of 2 and the override 5, both are applied in queue
                // order and 5 stays. The scope is the including tree's, so references in an
                // override start from there and not from the template's top.
                builder.pending.push_back({component, &fields, scope, file});
            }
        }
        context.PopPlace();
    }
}

/// Makes the node's object and, unless told not to, its children; a caller that makes them itself passes each child
/// the scope that this gives them: `scope`, or the node's own object when it has none.
std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& file, Builder& builder, GameObject* scope,
                                      bool withChildren)
{
    // The scope may be null at this point, so this context is used only for reading plain values
    // and reporting failures.
    LoadContext context(file, scope);
    if (!node.is_object()) {
        context.Fail("an object is described by a JSON object");
    }
    for (const auto& [key, value] : node.items()) {
        if (!IsNodeKey(key)) {
            context.Fail("an object has no property \"" + key + "\"");
        }
    }
    std::unique_ptr<GameObject> object;
    if (const auto include = node.find("template"); include != node.end()) {
        if (++builder.depth > DEEPEST_INCLUDE) {
            context.Fail("templates include each other too deeply");
        }
        std::shared_ptr<const Template> included;
        try {
            included = Assets::Load<Template>(JsonToString(*include, context));
        } catch (const AssetError& error) {
            // Puts the including file's name before the message, so a failed load shows which file
            // asked for it. Errors from building the template's nodes are raised outside this
            // block and name the template's own file.
            context.Fail(error.what());
        }
        // Held before the build starts, because the entries queued by the call below point into
        // this template's JSON.
        builder.included.push_back(included);
        // The null scope makes the template's top object the start of its own references. Its
        // children are always made here, even when the caller asked for none of this node's.
        object = BuildNode(included->GetJson(), included->GetPath(), builder, nullptr);
        --builder.depth;
    } else {
        object = GameObject::CreateDetached(node.value("name", std::string("GameObject")));
    }
    GameObject* own = scope != nullptr ? scope : object.get();
    LoadContext here(file, own);
    here.PushPlace(node.value("name", object->GetName()));
    // Comes after the include, so a name or position given on this node replaces the template's.
    ApplyProperties(*object, node, here);
    if (const auto overrides = node.find("overrides"); overrides != node.end()) {
        ApplyOverrides(*object, *overrides, own, file, builder, here);
    }
    if (const auto components = node.find("components"); components != node.end()) {
        AddComponents(*object, *components, own, file, builder, here);
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            here.Fail("\"children\" is a list");
        }
        // The list check has to come before this return: RootsBuild::Step indexes "children"
        // itself and relies on it being a list.
        if (!withChildren) {
            return object;
        }
        for (const Json& child : *children) {
            // A child is complete with all its descendants before it is attached, and its entries
            // are queued after its parent's.
            GameObject::AttachDetached(BuildNode(child, file, builder, own), object.get(), nullptr);
        }
    }
    return object;
}

// Runs one queued entry. Without scene roots, references that start with "/" fail.
void ApplyFields(const PendingFields& pending, GameObject& root, std::unordered_set<std::string>& foundFiles,
                 const std::vector<GameObject*>* sceneRoots = nullptr)
{
    Component& component = *pending.component;
    GameObject* scope = pending.scope != nullptr ? pending.scope : &root;
    LoadContext context(pending.file, scope);
    context.SetSceneRoots(sceneRoots);
    context.SetFoundFiles(&foundFiles);
    const TypeInfo* type = component.GetTypeInfo();
    context.SetPlaceObject(&component.GetGameObject(), type != nullptr ? std::string_view(type->name) : "?");
    for (const auto& [key, value] : pending.fields->items()) {
        if (key == "type" || key == "enabled" || key.starts_with("//")) {
            continue;
        }
        const TypeInfo::FieldSetter* setter = type != nullptr ? type->FindField(key) : nullptr;
        // A component without type information has no setters, so it fails at the first key that
        // is not skipped above.
        if (setter == nullptr) {
            context.Fail("the component has no field \"" + key + "\"");
        }
        context.PushPlace(key);
        (*setter)(component, value, context);
        context.PopPlace();
    }
}

} // namespace

namespace SceneBuilder {

// Gives back a detached tree with all its fields set. No scene roots are passed on, so references
// must stay within the tree.
std::unique_ptr<GameObject> Build(const Json& node, const std::string& file)
{
    // A tree is made in one go: each folder its files are looked up in is looked at once.
    const Resources::SteadyFolders steady;
    Builder builder;
    std::unique_ptr<GameObject> root = BuildNode(node, file, builder, nullptr);
    for (const PendingFields& pending : builder.pending) {
        ApplyFields(pending, *root, builder.foundFiles);
    }
    return root;
}

std::vector<std::unique_ptr<GameObject>> BuildRoots(const Json& nodes, const std::string& file)
{
    RootsBuild build(nodes, file);
    // An empty list is done at the first step and gives no roots.
    while (!build.Step()) {
    }
    return build.TakeRoots();
}

struct RootsBuild::Work {
    // Only a reference, so the caller's JSON must outlive the build.
    const Json& nodes;
    std::string file;
    Builder builder;
    std::vector<std::unique_ptr<GameObject>> roots;
    // The same objects as in roots, as plain pointers, for resolving "/" references and for
    // GetRoots.
    std::vector<GameObject*> raw;
    std::size_t nextNode = 0;
    /// The next child of the root being made, once that root's own object is.
    std::size_t nextChild = 0;
    std::size_t nextFields = 0;
};

RootsBuild::RootsBuild(const Json& nodes, std::string file)
    : m_work(std::make_unique<Work>(Work{nodes, std::move(file), {}, {}, {}, 0, 0, 0}))
{
}

// Defined here because destroying the unique_ptr needs the complete Work type.
RootsBuild::~RootsBuild() = default;

bool RootsBuild::IsDone() const
{
    // Both tests are needed: the queue can be empty while nodes are still waiting, for instance
    // when the first root has no components.
    return m_work->nextNode >= m_work->nodes.size() && m_work->nextFields >= m_work->builder.pending.size();
}

// Does one piece of work: a root's own object, one child with its whole subtree, or one entry's
// fields. Two roots, the first with two children, and three queued entries take 3 + 1 + 3 = 7
// steps, and the seventh returns true.
bool RootsBuild::Step()
{
    const Resources::SteadyFolders steady;
    Work& work = *m_work;
    if (work.nextNode < work.nodes.size()) {
        // Every root exists before any fields are set, so that references can reach across roots. A root's children
        // are made a step each, after it and in their order, as the whole tree at once would make them: a screen or
        // a set spreads over frames too.
        const Json& node = work.nodes[work.nextNode];
        // Equal counts mean that the current root is not made yet; once it is, the list is one
        // longer than nextNode until the node is finished.
        if (work.roots.size() == work.nextNode) {
            work.roots.push_back(BuildNode(node, work.file, work.builder, nullptr, false));
            work.raw.push_back(work.roots.back().get());
        } else {
            GameObject* root = work.roots.back().get();
            // The root is passed as scope, just as BuildNode would pass it, so references in a
            // child resolve the same way in both builds.
            GameObject::AttachDetached(BuildNode(node["children"][work.nextChild++], work.file, work.builder, root),
                                       root, nullptr);
        }
        const auto children = node.find("children");
        if (children == node.end() || work.nextChild >= children->size()) {
            ++work.nextNode;
            work.nextChild = 0;
        }
    } else if (work.nextFields < work.builder.pending.size()) {
        const PendingFields& pending = work.builder.pending[work.nextFields++];
        // A pending entry without a scope belongs to the root that was being built; find it by ancestry.
        GameObject* root = &pending.component->GetGameObject();
        while (root->GetParent() != nullptr) {
            root = root->GetParent();
        }
        // Passing all roots lets "/Root/Child" reach any tree of the scene, including roots that
        // come later in the list.
        ApplyFields(pending, *root, work.builder.foundFiles, &work.raw);
    }
    return IsDone();
}

const std::vector<GameObject*>& RootsBuild::GetRoots() const
{
    return m_work->raw;
}

// Call this only once the build is done: Step tells from the size of the root list whether a root
// exists, and "/" references need the pointers cleared here.
std::vector<std::unique_ptr<GameObject>> RootsBuild::TakeRoots()
{
    m_work->raw.clear();
    return std::move(m_work->roots);
}

GameObject* Attach(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene)
{
    return GameObject::AttachDetached(std::move(root), parent, scene);
}

} // namespace SceneBuilder

// Each call builds a new tree from the kept JSON and attaches it only when its fields are set, so
// a build that throws leaves the parent untouched.
GameObject* Template::Instantiate(GameObject* parent) const
{
    return SceneBuilder::Attach(SceneBuilder::Build(*m_json, m_path), parent, nullptr);
}

// Nodes are not checked here: an unknown component type or a missing included template shows up
// only when a copy is built.
std::shared_ptr<Template> AssetLoader<Template>::Load(std::string_view path)
{
    return std::make_shared<Template>(std::string(path), Assets::LoadJson(path));
}

} // namespace Engine
