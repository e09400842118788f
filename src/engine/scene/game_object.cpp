/*
 * Builds, moves and tears down the tree of game objects and the components on them. An attached
 * object is owned by its parent's child list or, as a root, by its scene; Detach takes it from
 * that owner, and SetParent hands it to the next. SetActive and changes of parent end in
 * UpdateActiveInHierarchy, which runs the create, enable and disable hooks down the subtree.
 * Destroy marks and queues, while DestroyNow disables, runs the destroy hooks and then frees.
 * Hooks may call back into these methods, so the loops that run them go by index.
 */
#include "engine/scene/game_object.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name)
{
    SetName(std::move(name));
}

GameObject::~GameObject()
{
    // Components go before children, whatever the order of the members. OnDestroy is not called
    // from here; DestroyNow sees to it before it frees the object.
    EndLife();
    m_components.clear();
    m_children.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return AttachDetached(CreateDetached(std::move(name)), parent, parent != nullptr ? parent->m_scene : nullptr);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name)
{
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::AttachDetached(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene)
{
    GameObject* object = root.get();
    object->m_parent = parent;
    object->m_transform.Invalidate();
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(root));
        // The scene is set before activation, so that the hooks run with the object already in
        // place. With a parent, the scene argument is not used.
        object->SetScene(parent->m_scene);
        object->UpdateActiveInHierarchy(parent->m_activeInHierarchy);
    } else {
        Scene& target = scene != nullptr ? *scene : Scenes::GetActive();
        target.Adopt(std::move(root));
        object->SetScene(&target);
        object->UpdateActiveInHierarchy(true);
    }
    return object;
}

void GameObject::Destroy(Object* object)
{
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        // Keeps the object from being queued twice.
        if (gameObject->m_destroying) {
            return;
        }
        gameObject->m_destroying = true;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->m_destroying) {
            return;
        }
        // Makes IsActiveAndEnabled false from here on, and stops a second queueing.
        component->m_destroying = true;
    }
    World::QueueDestroy(*object);
}

void GameObject::DestroyImmediate(Object* object)
{
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject& owner = component->GetGameObject();
        component->RunDestroy();
        std::erase_if(owner.m_components, [component](const auto& held) { return held.get() == component; });
    }
}

// Children come before their parent: with A over B over C, the components of C are destroyed first
// and those of A last.
void GameObject::RunDestroyHooks()
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->RunDestroyHooks();
    }
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->RunDestroy();
    }
    m_destroying = true;
    EndLife();
}

void GameObject::DestroyNow()
{
    if (!IsAlive()) {
        return;
    }
    // Runs OnDisable through the whole active subtree before the first OnDestroy.
    if (m_activeInHierarchy) {
        m_activeSelf = false;
        UpdateActiveInHierarchy(false);
    }
    RunDestroyHooks();
    // Null when neither a parent nor a scene held the object; whoever holds it then still owns it.
    // Otherwise the object is freed as this method ends, so no member may be used after this line.
    std::unique_ptr<GameObject> self = Detach();
    // `self` goes here, with its children and components.
}

std::unique_ptr<GameObject> GameObject::Detach()
{
    std::unique_ptr<GameObject> self;
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        const auto at =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (at != siblings.end()) {
            self = std::move(*at);
            siblings.erase(at);
        }
    } else if (m_scene != nullptr) {
        self = m_scene->Release(*this);
    }
    m_parent = nullptr;
    return self;
}

void GameObject::SetLayer(int layer)
{
    m_layer = std::clamp(layer, 0, 31);
}

void GameObject::SetLayerRecursively(int layer)
{
    SetLayer(layer);
    for (const auto& child : m_children) {
        child->SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    const bool parentActive = m_parent != nullptr ? m_parent->m_activeInHierarchy : IsAttached();
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive)
{
    const bool active = parentActive && m_activeSelf && IsAttached() && IsAlive();
    // A child's state follows from its parent's, so no change here means none below.
    if (active == m_activeInHierarchy) {
        return;
    }
    // Set before the hooks, so that a SetActive called by one of them compares with the new state.
    m_activeInHierarchy = active;
    // Hooks may add components or children; indices keep the walk valid.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (active) {
            if (!component.m_created) {
                component.RunCreate();
            }
            // The flag is read again because OnCreate may have deactivated the object. The
            // remaining components are then created but not enabled, and the children below are
            // passed false.
            if (component.m_enabled && m_activeInHierarchy) {
                component.RunEnable();
            }
        } else {
            component.RunDisable();
            // Called for disabled components too, as disabling alone leaves their tasks running.
            component.StopAllTasks();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->UpdateActiveInHierarchy(m_activeInHierarchy);
    }
}

void GameObject::SetScene(Scene* scene)
{
    m_scene = scene;
    for (const auto& child : m_children) {
        child->SetScene(scene);
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorld)
{
    // Refuses a parent from the object's own subtree, which would close a loop.
    if (parent == m_parent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read while the old parent is still linked, since the world values depend on it.
    const Vec3 position = m_transform.GetPosition();
    const Quat rotation = m_transform.GetRotation();
    const Vec3 scale = m_transform.GetLossyScale();
    Scene* scene = m_scene;
    std::unique_ptr<GameObject> self = Detach();
    if (!self) {
        return;
    }
    m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(self));
        SetScene(parent->m_scene);
    } else {
        Scene& target = scene != nullptr ? *scene : Scenes::GetActive();
        target.Adopt(std::move(self));
        SetScene(&target);
    }
    ++m_transform.m_version;
    m_transform.Invalidate();
    if (keepWorld) {
        m_transform.SetPosition(position);
        m_transform.SetRotation(rotation);
        const Vec3 parentScale = parent != nullptr ? parent->GetTransform().GetLossyScale() : Vec3(1);
        // Divides by the size of the parent's scale and carries over its sign: a world scale of 2
        // under a parent of -4 gives 2 / 4 * -1 = -0.5, and -0.5 * -4 is 2 again. The floor of
        // 1e-6 avoids a division by zero; a parent scale of 0 has the sign 0, so the local scale
        // becomes 0.
        m_transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
    }
    // A move between two active parents changes nothing here and runs no hooks.
    UpdateActiveInHierarchy(parent != nullptr ? parent->m_activeInHierarchy : IsAttached());
}

GameObject* GameObject::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

int GameObject::GetSiblingIndex() const
{
    if (m_parent == nullptr) {
        if (m_scene == nullptr) {
            return 0;
        }
        const auto roots = m_scene->GetRoots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    // Roots stay where they are; only children can be reordered.
    if (m_parent == nullptr) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index counts after the removal: moving A from 0 to 2 in A, B, C first leaves B, C, and
    // inserting at 2 gives B, C, A.
    siblings.insert(siblings.begin() + to, std::move(self));
    ++m_transform.m_version;
}

void GameObject::SetAsLastSibling()
{
    // Far above a real child count, and clamped down to the last place.
    SetSiblingIndex(1 << 30);
}

void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// An empty path gives the object itself; "A/B" looks for A among the children, then for B among
// A's.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->m_children) {
            // The first child of that name is taken for good: a later one with the same name is
            // not tried if the rest of the path fails.
            if (child->GetName() == name) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Starts with the root's own name, which Find leaves out: the child A of a root R has the path
// "R/A", but R finds it as "A".
std::string GameObject::GetPath() const
{
    return m_parent != nullptr ? m_parent->GetPath() + "/" + GetName() : GetName();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* at = m_parent; at != nullptr; at = at->m_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::DontDestroyOnLoad()
{
    if (m_parent != nullptr) {
        Log::Warning(fmt::format("Only a root object can persist across scenes: {}", GetPath()));
        return;
    }
    Scene& persistent = Scenes::GetPersistent();
    if (m_scene == &persistent || m_scene == nullptr) {
        return;
    }
    persistent.Adopt(m_scene->Release(*this));
    SetScene(&persistent);
}

const TypeInfo* GameObject::TypeOf(const std::type_info& type)
{
    return Types::Find(type);
}

bool GameObject::IsLive(const Component& component)
{
    // A component that Destroy has only queued still counts as live until RunDestroy.
    return !component.m_destroyed;
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type)
{
    // The reference stays valid when m_components grows, as the vector moves only the owning
    // pointers.
    Component& added = *component;
    added.m_gameObject = this;
    added.m_type = type;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy) {
        added.RunCreate();
        // OnCreate may have disabled the component or deactivated the object.
        if (added.m_enabled && m_activeInHierarchy && added.IsAlive()) {
            added.RunEnable();
        }
    }
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    const TypeInfo* type = Types::Find(typeName);
    if (type == nullptr) {
        Log::Error(fmt::format("No component type is called \"{}\"", typeName));
        return nullptr;
    }
    return AddComponent(*type);
}

Component* GameObject::AddComponent(const TypeInfo& type)
{
    auto component = type.make();
    Component* added = component.get();
    Attach(std::move(component), &type);
    return added;
}

namespace {

// The component's own type is asked before its bases, so a derived type's handler wins. A
// component without a registered type handles nothing.
bool Call(Component& component, std::string_view handler, const HandlerArgument& argument)
{
    for (const TypeInfo* type = component.GetTypeInfo(); type != nullptr; type = type->base) {
        if (const auto* call = type->FindHandler(handler)) {
            (*call)(component, argument);
            return true;
        }
    }
    return false;
}

} // namespace

bool GameObject::SendMessage(std::string_view handler, const HandlerArgument& argument)
{
    bool handled = false;
    const Ref<GameObject> self = this;
    for (std::size_t i = 0; i < m_components.size() && self; ++i) {
        Component& component = *m_components[i];
        if (!component.m_destroyed) {
            // Call stands on the left so that it still runs once handled is true.
            handled = Call(component, handler, argument) || handled;
        }
    }
    return handled;
}

bool GameObject::BroadcastMessage(std::string_view handler, const HandlerArgument& argument)
{
    // Passes over the whole subtree of an inactive object; SendMessage itself does not look at the
    // active state.
    if (!m_activeInHierarchy) {
        return false;
    }
    bool handled = SendMessage(handler, argument);
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        handled = m_children[i]->BroadcastMessage(handler, argument) || handled;
    }
    return handled;
}

void SetActive(const Ref<GameObject>& object, bool active)
{
    // An empty reference is passed over, so callers need not test it first.
    if (GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace Engine
