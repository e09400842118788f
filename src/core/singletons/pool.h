#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/template.h"

#include <deque>
#include <memory>
#include <unordered_set>

namespace ZRGameCore {

/// Keeps idle copies of a template whose root carries a T, hands them out and takes them back. Idle copies are
/// inactive under the default parent.
template <class T>
class Pool final {
public:
    /// Makes `initialSize` idle copies at once.
    Pool(bool dynamicSize, std::shared_ptr<const Engine::Template> prefab, int initialSize,
         Engine::GameObject* defaultParent)
        : m_prefab(std::move(prefab)), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent)
    {
        for (int i = 0; i < initialSize; ++i) {
            if (T* element = MakeCopy(false)) {
                Idle(*element);
            }
        }
    }

    /// An idle element, or a new one when the pool may grow; none otherwise. A null parent is the default parent.
    T* GetElement() { return GetElement(nullptr, true); }
    T* GetElement(Engine::GameObject* newParent, bool worldPositionStays)
    {
        if (newParent == nullptr) {
            newParent = m_defaultParent.Get();
        }
        T* element = nullptr;
        while (element == nullptr && !m_elements.empty()) {
            element = m_elements.front().Get(); // skips elements destroyed while idle
            m_elements.pop_front();
        }
        if (element != nullptr) {
            m_hashes.erase(element);
        } else if (m_dynamicSize) {
            element = MakeCopy(worldPositionStays);
        }
        if (element == nullptr) {
            return nullptr;
        }
        element->GetGameObject().SetParent(newParent, worldPositionStays);
        element->GetGameObject().SetActive(true);
        return element;
    }

    /// A second return of the same element does nothing.
    void ReturnElement(T* component)
    {
        if (component == nullptr || m_hashes.contains(component)) {
            return;
        }
        component->GetGameObject().SetParent(m_defaultParent.Get(), true);
        Idle(*component);
    }

    /// Destroys the idle elements' components (not their objects); elements handed out stay.
    void Clear()
    {
        for (const Engine::Ref<T>& element : m_elements) {
            if (T* component = element.Get()) {
                Engine::GameObject::Destroy(component);
            }
        }
        m_elements.clear();
        m_hashes.clear();
    }

    int IdleCount() const { return static_cast<int>(m_elements.size()); }

private:
    T* MakeCopy(bool worldPositionStays)
    {
        if (!m_prefab) {
            return nullptr;
        }
        Engine::GameObject* copy = m_prefab->Instantiate(nullptr);
        copy->SetParent(m_defaultParent.Get(), worldPositionStays);
        return copy->GetComponent<T>();
    }

    void Idle(T& element)
    {
        m_elements.emplace_back(&element);
        m_hashes.insert(&element);
        element.GetGameObject().SetActive(false);
    }

    std::deque<Engine::Ref<T>> m_elements;
    std::unordered_set<const T*> m_hashes;
    std::shared_ptr<const Engine::Template> m_prefab;
    bool m_dynamicSize;
    Engine::Ref<Engine::GameObject> m_defaultParent;
};

} // namespace ZRGameCore
