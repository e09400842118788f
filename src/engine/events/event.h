#pragma once

#include "engine/scene/object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

/// Who a listener is: the object and the method, so that a handler subscribed twice runs twice and one removal leaves
/// the other.
struct ListenerKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 16> method{};

    friend bool operator==(const ListenerKey& a, const ListenerKey& b)
    {
        return a.object == b.object && (a.type == b.type || (a.type && b.type && *a.type == *b.type)) &&
               a.method == b.method;
    }
};

template <class Method>
ListenerKey MakeListenerKey(const void* object, Method method)
{
    static_assert(sizeof(Method) <= sizeof(ListenerKey::method));
    ListenerKey key{object, &typeid(Method), {}};
    std::memcpy(key.method.data(), &method, sizeof(Method));
    return key;
}

/// What every event is to the world: its listeners belong to one world, and the world's end clears them.
class EventBase {
public:
    /// Clears the listeners of every event that exists; the world's end calls it once its objects are gone.
    static void ClearAll();

protected:
    EventBase();
    EventBase(const EventBase&);
    EventBase& operator=(const EventBase&) = default;
    ~EventBase();

private:
    virtual void ClearListeners() = 0;
};

/// A static event of a hub: listeners in the order they subscribed, raised over a snapshot so that a listener may
/// subscribe or unsubscribe others while it runs. A listener that is a scene object and is destroyed meanwhile is
/// passed over.
template <class... Arguments>
class Event final : public EventBase {
public:
    template <class C>
    void Subscribe(C* object, void (C::*method)(Arguments...))
    {
        Add(MakeListenerKey(object, method), LifeOf(object),
            [object, method](Arguments... arguments) { (object->*method)(arguments...); });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Arguments...))
    {
        Remove(MakeListenerKey(object, method));
    }
    void Subscribe(void (*function)(Arguments...))
    {
        Add(MakeListenerKey(nullptr, function), {}, [function](Arguments... arguments) { function(arguments...); });
    }
    void Unsubscribe(void (*function)(Arguments...)) { Remove(MakeListenerKey(nullptr, function)); }
    /// For a listener that is a closure: `owner` and `tag` name it for unsubscribing.
    void Subscribe(const void* owner, int tag, std::function<void(Arguments...)> handler)
    {
        Add(MakeListenerKey(owner, tag), {}, std::move(handler));
    }
    void Unsubscribe(const void* owner, int tag) { Remove(MakeListenerKey(owner, tag)); }

    bool HasListeners() const { return !m_listeners->empty(); }
    int ListenerCount() const { return static_cast<int>(m_listeners->size()); }
    void Clear() { m_listeners = std::make_shared<List>(); }

    void Raise(Arguments... arguments) const
    {
        const std::shared_ptr<const List> snapshot = m_listeners;
        for (const Listener& listener : *snapshot) {
            if (listener.life.expired() && listener.watched) {
                continue;
            }
            if (const auto life = listener.life.lock(); life && !life->alive) {
                continue;
            }
            if (!Contains(listener.id)) {
                continue; // removed by an earlier listener of this raise
            }
            listener.handler(arguments...);
        }
    }

private:
    void ClearListeners() override { Clear(); }

    struct Listener {
        ListenerKey key;
        unsigned id = 0;
        std::weak_ptr<const Life> life;
        bool watched = false;
        std::function<void(Arguments...)> handler;
    };
    using List = std::vector<Listener>;

    template <class C>
    static std::shared_ptr<const Life> LifeOf(C* object)
    {
        if constexpr (std::is_base_of_v<Object, C>) {
            return object->GetLife();
        } else {
            return {};
        }
    }

    void Add(ListenerKey key, std::shared_ptr<const Life> life, std::function<void(Arguments...)> handler)
    {
        auto next = std::make_shared<List>(*m_listeners);
        const bool watched = life != nullptr;
        next->push_back({key, ++m_nextId, std::move(life), watched, std::move(handler)});
        m_listeners = std::move(next);
    }
    void Remove(const ListenerKey& key)
    {
        auto next = std::make_shared<List>(*m_listeners);
        for (auto at = next->rbegin(); at != next->rend(); ++at) {
            if (at->key == key) {
                next->erase(std::next(at).base());
                m_listeners = std::move(next);
                return;
            }
        }
    }
    bool Contains(unsigned id) const
    {
        for (const Listener& listener : *m_listeners) {
            if (listener.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const List> m_listeners = std::make_shared<List>();
    unsigned m_nextId = 0;
};

} // namespace Engine
