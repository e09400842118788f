#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class Template;
class Text;
} // namespace Engine

namespace Game {

/// The subscriber's dog: patrols between two points, sits, or trots after the rail camera. The model is rigid
/// pieces, so its walk, turns and idles are moved here rather than played from clips.
class VIPDog final : public Engine::Component {
public:
    enum class State { PATROL = 0, SIT = 1, FOLLOW_CAM = 2 };

    static constexpr float MOVE_DOG_DELAY = 0.2f; ///< s
    static constexpr float TURN_SPEED = 1.5f;     ///< times the normal turn
    static constexpr float NORMAL_SPEED = 1.0f;
    static constexpr float MIN_DISTANCE_TO_MOVE_DOG = 2; ///< units along depth
    static constexpr float RIGHT = 1000;                 ///< a depth far ahead, to face along +z
    static constexpr float TURN_SECONDS = 0.6f;          ///< a half turn at normal speed
    static constexpr const char* WALK_STATE = "DogWalk-Static";
    static constexpr std::array<const char*, 2> TURN_ANIMS{"Arm_Dog|Turn_180_L", "Arm_Dog|Turn_180_R"};
    static constexpr std::array<const char*, 3> IDLE_ANIMS{"Arm_Dog|idle_1", "Arm_Dog|idle_2", "Arm_Dog|idle_3"};

    static void Describe(Engine::Schema<VIPDog>& schema);

    void Config(State state, Engine::Ref<Engine::GameObject> start, Engine::Ref<Engine::GameObject> end,
                float walkTime);
    void Sit();
    void ResetDog();
    State GetState() const { return m_state; }
    bool IsWalking() const { return m_walking; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void HandleCameraMoved();

    Engine::Task Patrol();
    Engine::Task WalkTo(Engine::Vec3 target);
    Engine::Task Turn();
    Engine::Task FollowCamera();
    void Face(Engine::Vec3 point);
    void PlayIdle();

    Engine::Ref<Engine::Animator> m_anim;
    State m_state = State::SIT;
    Engine::Ref<Engine::GameObject> m_start;
    Engine::Ref<Engine::GameObject> m_end;
    float m_walkTime = 3;
    Engine::Vec3 m_camFollowOffset{2, -1.6f, 3};
    Engine::Vec3 m_startPos{0};
    Engine::TaskHandle m_moveDelay;
    Engine::TaskHandle m_startDelay;
    bool m_walking = false;
    float m_clock = 0;
};

/// Puts the dog in the office for a subscriber, and has it bark now and then until the case choice opens.
class VIPDogSpawner final : public Engine::Component {
public:
    static void Describe(Engine::Schema<VIPDogSpawner>& schema);

    void TrySpawnDog();
    void DestroyDog();
    VIPDog* GetDog() const { return m_spawnedDog.Get(); }
    bool CanBark() const { return m_canBark; }

private:
    void OnCreate() override;
    void OnStart() override;
    void HandlePickACaseOpen();
    void StopBarking();
    Engine::Task Bark();

    Engine::Ref<Engine::GameObject> m_spawn;
    std::shared_ptr<const Engine::Template> m_dog;
    int m_dogState = 0;
    Engine::Ref<Engine::GameObject> m_start;
    Engine::Ref<Engine::GameObject> m_end;
    float m_walkTime = 3;
    bool m_canBark = true;
    float m_minIntervalDuration = 1.0f;
    float m_maxIntervalDuration = 2.5f;
    Engine::Ref<VIPDog> m_spawnedDog;
};

/// Announces the free trial when the weekly subscription is on sale.
class VIPTryFreeText final : public Engine::Component {
public:
    static void Describe(Engine::Schema<VIPTryFreeText>& schema);

private:
    void OnStart() override;

    Engine::Ref<Engine::Text> m_priceStringWeekly;
};

/// The office's VIP button: shown while subscriptions are on sale to a player who has none; opens the offer.
class SubscriptionButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SubscriptionButton>& schema);
    void OnSubscriptionsPressed();

private:
    void OnCreate() override;
    void Refresh();

    std::string m_location;
    Engine::Ref<Engine::GameObject> m_visual;
};

/// Shows its object by the ad-removal purchase: to non-buyers when `m_noAdsWillTurnOff`, else to buyers only.
class PurchasedNoAdsControlsActive final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PurchasedNoAdsControlsActive>& schema);

private:
    void OnStart() override;
    void Refresh();

    bool m_noAdsWillTurnOff = true;
    Engine::Ref<Engine::GameObject> m_target;
};

/// Marks the game's special-offer pop-up as open, so that the start screen asks for no subscription pop-up over it.
class ProjectSpecialOfferPopUp final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ProjectSpecialOfferPopUp>& /*schema*/) {}
    static bool IsEnabled() { return s_enabled; }

private:
    void OnCreate() override { s_enabled = true; }
    void OnDestroy() override { s_enabled = false; }

    static inline bool s_enabled = false;
    // Each start reads the subscription again.
    static inline const Engine::WorldReset s_reset{[] { s_enabled = false; }};
};

} // namespace Game
