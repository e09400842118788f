/*
 * Moves a subscriber's dog about, has it bark, and switches texts and buttons by what the player
 * owns. The spawner tries again at start and on market, settings and subscription events until a
 * subscriber's dog exists, then hands it a state, two points and a walk time. From there the dog
 * runs on coroutines kept in two task handles; these are stopped before a new move starts, since
 * each writes the same transform. Its walking flag ties those coroutines to the per-frame motion
 * used when it has no animator. The button and the ad-removal switch work out their visibility
 * afresh on each event, while the trial text is filled in once, at start.
 */
#include "game/extras/subscriber_extras.h"

#include "game/flow/game_sound.h"
#include "game/flow/game_texts.h"
#include "game/flow/gameplay_events.h"

#include "core/events/core_events.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "monetisation/market/market_events.h"
#include "services/gamecore/game_core_events.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"

#include "engine/animation/animator.h"
#include "engine/graphics/camera_component.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

ZRCore::MorvaMarketAccess* Market()
{
    return ZRCore::Umbrella::MorvaMarket();
}

/// The rising and settling of a walk: slow out, slow in.
float EaseInOut(float t)
{
    // The last frame of a move overshoots its time, and past 1 the curve falls again: 1.2 would
    // give 0.864 and pull the mover back. Within the range, 0.25 gives about 0.16 and 0.5 gives
    // 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Null both when there is no settings access and when it holds no document, so callers test only
// the result.
std::shared_ptr<const ZRMorva::MorvaGameSettings> Document()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
}

/// A named wait, as every wait a coroutine awaits must be.
Engine::WaitAwaiter Seconds(float seconds)
{
    return Engine::WaitSeconds(seconds);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// VIPDog

void VIPDog::Describe(Engine::Schema<VIPDog>& schema)
{
    schema.Field("m_camFollowOffset", &VIPDog::m_camFollowOffset).Field("m_walkTime", &VIPDog::m_walkTime);
}

void VIPDog::OnCreate()
{
    // Taken before any walk, as this is the place ResetDog returns to.
    m_startPos = GetTransform().GetPosition();
    m_anim = GetComponent<Engine::Animator>();
    Listen(GameplayEvents::SuspectCameraMoved, &VIPDog::HandleCameraMoved);
    Listen(GameplayEvents::RetryQuillo, &VIPDog::ResetDog);
    Listen(ZRGameCore::Events::GameCoreEvents::GameStarted, &VIPDog::ResetDog);
}

// Can be called again at any time: whatever the dog was doing is dropped first. A patrol needs
// both points; without one of them the dog sits. A camera follower sits too, until the camera
// first moves.
void VIPDog::Config(State state, Engine::Ref<Engine::GameObject> start, Engine::Ref<Engine::GameObject> end,
                    float walkTime)
{
    m_state = state;
    m_start = std::move(start);
    m_end = std::move(end);
    m_walkTime = walkTime;
    StopTask(m_startDelay);
    StopTask(m_moveDelay);
    // A stopped walk never reaches its own line that clears the flag, so it is cleared by hand
    // wherever tasks are stopped.
    m_walking = false;
    if (m_state == State::PATROL && m_start && m_end) {
        m_startDelay = StartTask(Patrol());
    } else {
        Sit();
    }
}

void VIPDog::Sit()
{
    m_walking = false;
    PlayIdle();
}

void VIPDog::PlayIdle()
{
    // The idles follow one another in the dog's controller once one plays.
    if (Engine::Animator* anim = m_anim.Get()) {
        anim->SetSpeed(NORMAL_SPEED);
        anim->CrossFadeInFixedTime(IDLE_ANIMS[Engine::Random::Range(0, 3)], 0.2f);
    }
}

// Acts on a camera follower only; a patrolling or sitting dog keeps its place. The follow task is
// stopped before the position is set, or a walk under way would write its own position over it on
// the next frame. The facing is left as it was.
void VIPDog::ResetDog()
{
    if (m_state != State::FOLLOW_CAM) {
        return;
    }
    StopTask(m_moveDelay);
    m_walking = false;
    GetTransform().SetPosition(m_startPos);
}

void VIPDog::Face(Engine::Vec3 point)
{
    Engine::Vec3 away = GetTransform().GetPosition() - point;
    away.y = 0;
    // Standing on the point, or straight above or below it, gives no direction to turn to, so the
    // old facing stays.
    if (glm::length(away) < 1e-4f) {
        return;
    }
    // The model's nose points along -z of its body, which may itself be turned: the dog is turned so that the
    // nose points from the dog to the point.
    Engine::Vec3 nose{0, 0, -1};
    if (const Engine::GameObject* body = GetGameObject().Find("Body")) {
        nose = body->GetTransform().GetLocalRotation() * nose;
    }
    // The heading to the point less the heading the nose has in the model. With the nose along -z
    // (180 degrees) and a point straight ahead on +z (0), this is -180, which the next line wraps
    // to 180. Adding 360 before the remainder keeps the result from 0 up to 360.
    const float yaw = glm::degrees(std::atan2(-away.x, -away.z) - std::atan2(nose.x, nose.z));
    GetTransform().SetLocalEuler({0, std::fmod(yaw + 360.0f, 360.0f), 0});
}

// Takes the same time whatever the distance, so a farther target means a faster dog. The target is
// fixed at the call and not followed if it moves.
Engine::Task VIPDog::WalkTo(Engine::Vec3 target)
{
    Face(target);
    m_walking = true;
    if (Engine::Animator* anim = m_anim.Get()) {
        anim->SetSpeed(NORMAL_SPEED);
        anim->CrossFadeInFixedTime(WALK_STATE, 0.15f);
    }
    const Engine::Vec3 from = GetTransform().GetPosition();
    // The floor keeps a zero or negative walk time from being divided by below.
    const float seconds = std::max(m_walkTime, 0.1f);
    for (float elapsed = 0; elapsed < seconds;) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::GetDeltaTime();
        GetTransform().SetPosition(glm::mix(from, target, EaseInOut(elapsed / seconds)));
    }
    GetTransform().SetPosition(target);
    m_walking = false;
    PlayIdle();
}

// Turns by the clip when the animator has that state, otherwise by rotating the transform. Both
// take 0.6 / 1.5 = 0.4 s, so the callers' timing is the same either way.
Engine::Task VIPDog::Turn()
{
    if (Engine::Animator* anim = m_anim.Get(); anim != nullptr && anim->HasState(TURN_ANIMS[0])) {
        // The clip turns the dog about; the next facing sets where it then points.
        anim->SetSpeed(TURN_SPEED);
        if (!anim->GetCurrentStateInfo().IsName(TURN_ANIMS[0])) {
            anim->Play(TURN_ANIMS[0]);
        }
        co_await Seconds(TURN_SECONDS / TURN_SPEED);
        // Looked up again because the animator may have gone during the wait.
        if (Engine::Animator* still = m_anim.Get()) {
            still->SetSpeed(NORMAL_SPEED);
        }
        co_return;
    }
    const Engine::Vec3 from = GetTransform().GetLocalEuler();
    const float seconds = TURN_SECONDS / TURN_SPEED;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::GetDeltaTime();
        // The yaw is not wrapped, so 270 ends at 450. That does no harm to the next walk, since
        // Face sets an absolute angle.
        GetTransform().SetLocalEuler({0, from.y + 180.0f * EaseInOut(elapsed / seconds), 0});
    }
}

Engine::Task VIPDog::Patrol()
{
    // Out to the far point, a turn, back, a turn, a sniff about, and again.
    for (bool outward = true;; outward = !outward) {
        // Looked up anew for each leg, so a point that has been destroyed ends the patrol.
        Engine::GameObject* point = outward ? m_end.Get() : m_start.Get();
        if (point == nullptr) {
            co_return;
        }
        co_await WalkTo(point->GetTransform().GetPosition());
        co_await Turn();
        // With the default walk of 3 s, a leg lasts about 4.9 to 6.9 s: the walk, the 0.4 s turn
        // and this pause.
        co_await Seconds(Engine::Random::Range(1.5f, 3.5f));
    }
}

// Each camera move drops the pending or running follow and starts its delay again, so a quick
// series of moves leads to one walk, begun from wherever the dog then stands.
void VIPDog::HandleCameraMoved()
{
    if (m_state != State::FOLLOW_CAM) {
        return;
    }
    StopTask(m_moveDelay);
    StopTask(m_startDelay);
    m_walking = false;
    m_moveDelay = StartTask(FollowCamera());
}

Engine::Task VIPDog::FollowCamera()
{
    co_await Seconds(MOVE_DOG_DELAY);
    Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    if (camera == nullptr) {
        co_return;
    }
    // Read after the delay, so it uses where the camera is by then. The offset covers height as
    // well, so the dog rises and sinks with the camera.
    const Engine::Vec3 target = camera->GetTransform().GetPosition() + m_camFollowOffset;
    const Engine::Vec3 here = GetTransform().GetPosition();
    // Only depth counts; a sideways gap alone never moves the dog. With the default offset of 3
    // and the camera at depth 10 the target is 13: a dog at 11.5 stays, one at 10 walks.
    if (std::abs(here.z - target.z) < MIN_DISTANCE_TO_MOVE_DOG) {
        co_return;
    }
    // The dog has to go back: it turns about, walks, turns again and ends facing along +z, the way
    // it faces after a forward walk.
    if (here.z > target.z) {
        co_await Turn();
        co_await WalkTo(target);
        co_await Turn();
        Face({target.x, target.y, RIGHT});
    } else {
        co_await WalkTo(target);
    }
    Sit();
}

void VIPDog::OnUpdate()
{
    // Nobody stands frozen: without clips of its own, the tail wags and the head bobs with each step or breath.
    if (m_anim) {
        return;
    }
    m_clock += Engine::Time::GetDeltaTime();
    if (Engine::GameObject* tail = GetGameObject().Find("Body/Tail")) {
        const float wag = m_walking ? 35.0f : 20.0f;
        tail->GetTransform().SetLocalEuler({0, wag * std::sin(m_clock * (m_walking ? 14.0f : 7.0f)), 0});
    }
    if (Engine::GameObject* head = GetGameObject().Find("Body/Head")) {
        const float nod = m_walking ? 5.0f * std::sin(m_clock * 12.0f) : 3.0f * std::sin(m_clock * 1.7f);
        head->GetTransform().SetLocalEuler({nod, 0, 0});
    }
    if (Engine::GameObject* body = GetGameObject().Find("Body")) {
        // The absolute value keeps the body from dipping below its rest height and gives two
        // bounces for each full nod of the head. The position is written whole, so the body piece
        // must rest at its parent's origin.
        const float bounce = m_walking ? 0.04f * std::abs(std::sin(m_clock * 12.0f)) : 0;
        body->GetTransform().SetLocalPosition({0, bounce, 0});
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// VIPDogSpawner

void VIPDogSpawner::Describe(Engine::Schema<VIPDogSpawner>& schema)
{
    schema.Field("m_spawn", &VIPDogSpawner::m_spawn)
        .Field("m_dog", &VIPDogSpawner::m_dog)
        .Field("m_dogState", &VIPDogSpawner::m_dogState)
        .Field("m_start", &VIPDogSpawner::m_start)
        .Field("m_end", &VIPDogSpawner::m_end)
        .Field("m_walkTime", &VIPDogSpawner::m_walkTime)
        .Field("m_canBark", &VIPDogSpawner::m_canBark)
        .Field("m_minIntervalDuration", &VIPDogSpawner::m_minIntervalDuration)
        .Field("m_maxIntervalDuration", &VIPDogSpawner::m_maxIntervalDuration);
}

// Any of these may be the first moment the subscription is known. Repeated calls are harmless, as
// TrySpawnDog returns at once while a dog exists.
void VIPDogSpawner::OnCreate()
{
    Listen(ZRMorva::MarketEvents::ProductsFetched, &VIPDogSpawner::TrySpawnDog);
    Listen(ZRMorva::MarketEvents::ProductPurchased, &VIPDogSpawner::TrySpawnDog);
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &VIPDogSpawner::TrySpawnDog);
    Listen(ZRCore::Events::UIEvents::SubscriptionClosed, &VIPDogSpawner::TrySpawnDog);
    Listen(GameplayEvents::PickACaseOpen, &VIPDogSpawner::HandlePickACaseOpen);
}

void VIPDogSpawner::OnStart()
{
    TrySpawnDog();
}

void VIPDogSpawner::TrySpawnDog()
{
    if (m_spawnedDog || !m_dog || !ZRCore::Ostrel::GetSubscribed()) {
        return;
    }
    Engine::GameObject* parent = m_spawn ? m_spawn.Get() : &GetGameObject();
    Engine::GameObject* made = m_dog->Instantiate(parent);
    VIPDog* dog = made->GetComponent<VIPDog>();
    if (dog == nullptr) {
        dog = made->AddComponent<VIPDog>();
    }
    m_spawnedDog = dog;
    // The state comes from scene data as a plain number, so it is held to the enum's range: 7
    // becomes FOLLOW_CAM, -1 becomes PATROL.
    dog->Config(static_cast<VIPDog::State>(std::clamp(m_dogState, 0, 2)), m_start, m_end, m_walkTime);
    // The dog stays until the scene ends, even if the subscription lapses.
    if (m_canBark) {
        // If the case choice opened before the dog came, the flag is already off and the dog stays
        // silent.
        StartTask(Bark());
    }
}

// The first bark comes at once with the dog, the next after a random wait, 1 to 2.5 s by default.
Engine::Task VIPDogSpawner::Bark()
{
    while (m_canBark) {
        GameSound::Play("dogBark", GameSound::CHANNEL_DOG, false, true);
        co_await Seconds(Engine::Random::Range(m_minIntervalDuration, m_maxIntervalDuration));
    }
}

// Clearing the flag does not wake the bark loop; it ends when its current wait runs out. Stopping
// the channel cuts off a bark already sounding.
void VIPDogSpawner::StopBarking()
{
    m_canBark = false;
    GameSound::Stop(GameSound::CHANNEL_DOG);
}

void VIPDogSpawner::HandlePickACaseOpen()
{
    StopBarking();
}

void VIPDogSpawner::DestroyDog()
{
    StopBarking();
    if (VIPDog* dog = m_spawnedDog.Get()) {
        Engine::GameObject::Destroy(&dog->GetGameObject());
    }
    // With the reference cleared, a later TrySpawnDog can make a new dog for a subscriber; it will
    // not bark, since the flag stays off.
    m_spawnedDog = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------------
// Texts and buttons

void VIPTryFreeText::Describe(Engine::Schema<VIPTryFreeText>& schema)
{
    schema.Field("m_priceStringWeekly", &VIPTryFreeText::m_priceStringWeekly);
}

void VIPTryFreeText::OnStart()
{
    const auto document = Document();
    ZRCore::MorvaMarketAccess* market = Market();
    Engine::Text* text = m_priceStringWeekly ? m_priceStringWeekly.Get() : GetComponent<Engine::Text>();
    // If anything needed for the offer is absent, the text keeps what the scene gave it.
    if (!document || !document->subscriptionSettings || market == nullptr || text == nullptr ||
        market->GetProductWithClientID(
            document->subscriptionSettings->subscriptionProductClientIDWeekly.value_or("")) == nullptr) {
        return;
    }
    std::string format = GameTexts::Get("VIP.Tryforfree");
    const std::string days = std::to_string(document->subscriptionSettings->trialPeriodLength);
    // Only the first placeholder is replaced, its three characters giving way to the number: "{0}
    // days free" with 7 becomes "7 days free". A text without one is shown unchanged.
    if (const auto at = format.find("{0}"); at != std::string::npos) {
        format.replace(at, 3, days);
    }
    text->SetText(format);
}

void SubscriptionButton::Describe(Engine::Schema<SubscriptionButton>& schema)
{
    schema.Field("m_location", &SubscriptionButton::m_location)
        .Field("m_visual", &SubscriptionButton::m_visual)
        .Handler("OnSubscriptionsPressed", &SubscriptionButton::OnSubscriptionsPressed);
}

void SubscriptionButton::OnCreate()
{
    Listen(ZRMorva::MarketEvents::ProductsFetched, &SubscriptionButton::Refresh);
    Listen(ZRMorva::MarketEvents::ProductPurchased, &SubscriptionButton::Refresh);
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &SubscriptionButton::Refresh);
    Listen(ZRCore::Events::UIEvents::SubscriptionClosed, &SubscriptionButton::Refresh);
    Refresh();
}

// Without a market the button is hidden. When no separate visual is set, the button's own object
// is switched.
void SubscriptionButton::Refresh()
{
    ZRCore::MorvaMarketAccess* market = Market();
    const bool shown = market != nullptr && market->GetSubscriptionsEnabled() && market->ShowIAPS() &&
                       !ZRCore::Ostrel::GetSubscribed();
    Engine::GameObject* visual = m_visual ? m_visual.Get() : &GetGameObject();
    visual->SetActive(shown);
}

void SubscriptionButton::OnSubscriptionsPressed()
{
    if (ZRCore::MorvaMarketAccess* market = Market()) {
        GameSound::PlayOneShot("positiveButton");
        market->ShowUserRequestedSubscriptionFullScreenPopUp();
    }
}

void PurchasedNoAdsControlsActive::Describe(Engine::Schema<PurchasedNoAdsControlsActive>& schema)
{
    schema.Field("m_noAdsWillTurnOff", &PurchasedNoAdsControlsActive::m_noAdsWillTurnOff)
        .Field("m_target", &PurchasedNoAdsControlsActive::m_target);
}

void PurchasedNoAdsControlsActive::OnStart()
{
    Listen(ZRMorva::MarketEvents::ProductsFetched, &PurchasedNoAdsControlsActive::Refresh);
    Listen(ZRMorva::MarketEvents::InventoryFetched, &PurchasedNoAdsControlsActive::Refresh);
    Listen(ZRMorva::MarketEvents::ProductPurchased, &PurchasedNoAdsControlsActive::Refresh);
    Refresh();
}

void PurchasedNoAdsControlsActive::Refresh()
{
    const bool purchased = ZRCore::Ostrel::HasPurchasedNoAds();
    Engine::GameObject* target = m_target ? m_target.Get() : &GetGameObject();
    // With the flag set, a buyer's target is hidden and a non-buyer's shown; with it clear, the
    // reverse.
    target->SetActive(m_noAdsWillTurnOff ? !purchased : purchased);
}

} // namespace Game
