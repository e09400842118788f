#pragma once

#include "core/logging/debugger.h"
#include "core/singletons/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <memory>

namespace ZRCore::Utils {

/// The find-or-create base of scene-bound managers: `T::Instance()` answers the one live T, taking the first active
/// one in the loaded scenes or making an object named after the type; the first initialised instance survives scene
/// loads and its Init runs once for the life of the world. A later duplicate removes itself. Once the program is
/// quitting nothing new is made, until a new world starts. A manager that overrides OnCreate or OnQuit calls this
/// base's first.
template <class T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() { return InstanceOf<T>(); }
    /// The steps of Instance with D, a type derived from T, searched for and made; none when the live instance is
    /// no D.
    template <class D>
    static D* GetTypedInstance()
    {
        return dynamic_cast<D*>(InstanceOf<D>());
    }

    /// Whether a live instance exists; never makes one.
    static bool Exist() { return Alive(); }
    /// Whether Instance had to make the object itself.
    static bool isTemporaryInstance() { return s_isTemporaryInstance; }

protected:
    /// Runs once per type, when the first instance is adopted.
    virtual void Init() = 0;

    void OnCreate() override
    {
        T* self = static_cast<T*>(this);
        if (!Alive()) {
            ForgetWithTheWorld();
            s_instance = self;
            s_life = GetLife();
        } else if (s_instance != self) {
            Debugging::Debugger::Error("Another instance of " + FullTypeName<T>() +
                                       " is already exist! Destroying self...");
            Engine::GameObject::Destroy(this); // the component only; its object stays
            return;
        }
        InitialiseOnce(*self);
    }

    void OnQuit() override
    {
        ForgetWithTheWorld();
        s_isQuitting = true;
    }

private:
    static bool Alive()
    {
        const std::shared_ptr<Engine::Life> life = s_life.lock();
        return s_instance != nullptr && life != nullptr && life->alive;
    }

    template <class D>
    static T* InstanceOf()
    {
        if (Alive()) {
            return s_instance;
        }
        if (s_isQuitting) {
            Debugging::Debugger::Error("Application is quitting, cannot create instance of " + FullTypeName<D>());
            return nullptr;
        }
        ForgetWithTheWorld();
        s_instance = FindInScenes<D>();
        if (s_instance != nullptr) {
            s_life = s_instance->GetLife();
        }
        if (s_instance == nullptr) {
            s_isTemporaryInstance = true;
            Engine::GameObject* object = Engine::GameObject::Create(FullTypeName<D>());
            object->AddComponent<D>(); // its creation hook adopts it and runs Init
            if (!Alive()) {
                Debugging::Debugger::Error("Problem during the creation of " + FullTypeName<D>());
                return nullptr;
            }
        }
        InitialiseOnce(*s_instance);
        return s_instance;
    }

    template <class D>
    static D* FindInScenes()
    {
        for (Engine::Scene* scene : Engine::Scenes::GetLoaded()) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                if (D* found = root->GetComponentInChildren<D>(); found != nullptr && found->IsAlive()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    static void InitialiseOnce(T& instance)
    {
        if (s_isInitialized) {
            return;
        }
        Engine::GameObject& object = instance.GetGameObject();
        if (object.GetParent() == nullptr) {
            object.DontDestroyOnLoad();
        }
        s_isInitialized = true;
        static_cast<MonoSingleton&>(instance).Init();
    }

    /// The flags below belong to one world: the next one finds, makes and initialises its own instance.
    static void ForgetWithTheWorld()
    {
        static const Engine::WorldReset reset([] {
            s_instance = nullptr;
            s_life.reset();
            s_isInitialized = false;
            s_isQuitting = false;
            s_isTemporaryInstance = false;
        });
    }

    static inline T* s_instance = nullptr;
    static inline std::weak_ptr<Engine::Life> s_life;
    static inline bool s_isInitialized = false;
    static inline bool s_isQuitting = false;
    static inline bool s_isTemporaryInstance = false;
};

/// The lazy singleton base of plain objects: made with its parameterless constructor on first use, then Init.
template <class T>
class Singleton {
public:
    static T& Instance()
    {
        if (!s_instance) {
            s_instance = std::make_unique<T>();
            static_cast<Singleton&>(*s_instance).Init();
        }
        return *s_instance;
    }
    static bool Exist() { return s_instance != nullptr; }

    virtual ~Singleton() = default;

protected:
    virtual void Init() = 0;

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace ZRCore::Utils
