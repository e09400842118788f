#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

/// Whether an object still exists. Shared by the object and every handle to it, so a handle can outlive it.
struct Life {
    bool alive = true;
};

/// The base of everything the scene owns (objects and components): a name and a life that handles can watch.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool IsAlive() const { return m_life->alive; }
    const std::shared_ptr<Life>& GetLife() const { return m_life; }

protected:
    /// Marks the object as gone for every handle, before its memory goes.
    void EndLife() { m_life->alive = false; }

private:
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
    std::string m_name;
};

/// A weak handle to an object or component: it reads as empty once its target is destroyed. Keep these, never raw
/// pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target != nullptr && target->IsAlive()) {
            m_target = target;
            m_life = target->GetLife();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_life && m_life->alive ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset()
    {
        m_target = nullptr;
        m_life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_target = nullptr;
    std::shared_ptr<const Life> m_life;
};

} // namespace Engine
