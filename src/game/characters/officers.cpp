/*
 * Runs the people on the police side of a case: the witness, the officer with the outfits they can
 * wear, and the choice of the officer at the start. On the choice screen a pick is sent as an
 * event that makes the models step forward or back; confirming it stores the officer's gender and
 * then announces it. The outfit pictures and the officer shown are set up from that stored flag,
 * so it has to be written before the announcement. Outfits go through the cosmetic manager: the
 * button equips the next one, and both the button and the officer listen for the equipped event.
 */
#include "game/characters/officers.h"

#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/game_texts.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/progress.h"
#include "game/flow/project_analytics.h"
#include "game/levels/game_buckets.h"

#include "core/facade/haptics_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "gameplay/cosmetics/cosmetic_manager.h"
#include "gameplay/cosmetics/unlock_manager.h"
#include "services/gamecore/game_core_events.h"
#include "services/haptics/haptics_manager.h"

#include "engine/assets/assets.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Game {

using ZRGameCore::Events::GameCoreEvents;

// ---------------------------------------------------------------------------------------------------------------------
// Witness

void Witness::Describe(Engine::Schema<Witness>& schema)
{
    schema.Field("m_maleConfig", &Witness::m_maleConfig)
        .Field("m_femaleConfig", &Witness::m_femaleConfig)
        .Field("m_maleLook", &Witness::m_maleLook)
        .Field("m_femaleLook", &Witness::m_femaleLook);
}

void Witness::OnCreate()
{
    Listen(GameCoreEvents::GameStarted, &Witness::HandleGameStarted);
    Listen(GameCoreEvents::GameRestarted, &Witness::HandleGameRestarted);
    Hide();
}

void Witness::HandleGameStarted()
{
    Show();
    Randomize();
    // Asked for after Randomize, which decides which of the two rigs is active. The walk-in takes
    // the place of the seated state that Randomize has just started.
    if (ConfigurableCharacter* rig = ActiveRig()) {
        rig->PlayAnimation(ANIM_WALK_IN); // it ends seated, telling what they saw
    }
}

// Goes by each object's own active flag and tries the male rig first; null when neither is set or
// active.
ConfigurableCharacter* Witness::ActiveRig() const
{
    for (ConfigurableCharacter* rig : {m_maleConfig.Get(), m_femaleConfig.Get()}) {
        if (rig != nullptr && rig->GetGameObject().IsActiveSelf()) {
            return rig;
        }
    }
    return nullptr;
}

void Witness::Randomize()
{
    // Seeding with the level number gives a level the same witness each time it is played. The
    // gender is the first draw after the seed and the look follows, so a draw put in between would
    // change every witness. The generator is shared, so later draws elsewhere go on from this seed
    // too.
    Engine::Random::InitState(Progress::GetCurrentLevel());
    const bool female = Engine::Random::Range(0, 2) == 1;
    if (m_maleConfig) {
        m_maleConfig->GetGameObject().SetActive(!female);
    }
    if (m_femaleConfig) {
        m_femaleConfig->GetGameObject().SetActive(female);
    }
    GameManager* manager = GameManager::Instance();
    MaterialSelector* materials = manager != nullptr ? manager->GetMaterialSelector() : nullptr;
    // Without a manager or its materials the right rig is already showing, but it keeps the look
    // it had and no seated state is played.
    if (materials == nullptr) {
        return;
    }
    if (female && m_femaleConfig) {
        m_femaleConfig->ConfigureFemale(m_femaleLook, *materials);
    } else if (!female && m_maleConfig) {
        m_maleConfig->ConfigureMale(m_maleLook, *materials);
    }
    if (ConfigurableCharacter* rig = ActiveRig()) {
        rig->PlayAnimation(ANIM_SEATED);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// CosmeticImageAssigner

void CosmeticImageAssigner::Describe(Engine::Schema<CosmeticImageAssigner>& schema)
{
    schema.Field("m_femaleImages", &CosmeticImageAssigner::m_femaleImages)
        .Field("m_maleImages", &CosmeticImageAssigner::m_maleImages)
        .Field("m_cosmetic", &CosmeticImageAssigner::m_cosmetic);
}

void CosmeticImageAssigner::OnCreate()
{
    Listen(GameplayEvents::GenderChosedEvent, &CosmeticImageAssigner::Configure);
    // Also before the first case: an officer chosen in an earlier run is not chosen again.
    Configure();
}

void CosmeticImageAssigner::Configure()
{
    // The male officer is the default until a choice has been stored.
    const bool female = ZRCore::Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, false);
    const auto& images = female ? m_femaleImages : m_maleImages;
    // Pictures and cosmetics are paired by position, up to the end of the shorter list: with three
    // cosmetics and two pictures the third keeps its own.
    for (std::size_t i = 0; i < m_cosmetic.size() && i < images.size(); ++i) {
        if (m_cosmetic[i] && !images[i].empty()) {
            // Written to the cosmetic itself, so other code that reads it sees the new picture;
            // PictureFor below falls back to it.
            m_cosmetic[i]->displayImage = Engine::Assets::Load<Engine::Sprite>(images[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// CosmeticButton

void CosmeticButton::Describe(Engine::Schema<CosmeticButton>& schema)
{
    schema.Field("m_cosmeticIcon", &CosmeticButton::m_cosmeticIcon)
        .Field("m_cosmeticLabel", &CosmeticButton::m_cosmeticLabel)
        .Field("m_unlockNumDisplay", &CosmeticButton::m_unlockNumDisplay)
        .Field("m_visual", &CosmeticButton::m_visual)
        .Handler("OnCosmticButtonPressed", &CosmeticButton::OnCosmticButtonPressed);
}

std::shared_ptr<const Engine::Sprite> CosmeticButton::PictureFor(const ZRGameplay::CosmeticData& cosmetic)
{
    const bool female = ZRCore::Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, false);
    // For a cosmetic with the id "hat" and a female officer this is "Art/Officers/hat_female".
    const std::string path = fmt::format("Art/Officers/{}_{}", cosmetic.clientID, female ? "female" : "male");
    try {
        return Engine::Assets::Load<Engine::Sprite>(path);
    } catch (const Engine::AssetError&) {
        // A picture of its own is optional for an outfit: when it cannot be loaded, the cosmetic's
        // general one is shown.
        return cosmetic.displayImage;
    }
}

void CosmeticButton::OnStart()
{
    Listen(ZRGameplay::UnlockManager::CosmeticEquipped, &CosmeticButton::HandleCosmeticEquipped);
    UpdateVisuals();
}

void CosmeticButton::UpdateVisuals()
{
    ZRGameplay::CosmeticManager* cosmetics =
        ZRGameplay::CosmeticManager::Exist() ? ZRGameplay::CosmeticManager::Instance() : nullptr;
    // No manager counts as no unlocks, so the visibility below is still settled before the early
    // return.
    const int unlocked = cosmetics != nullptr ? cosmetics->NumberOfUnlocks() : 0;
    // Without a separate visual the button's own object is switched.
    Engine::GameObject* visual = m_visual ? m_visual.Get() : &GetGameObject();
    visual->SetActive(unlocked > MIN_NUM_UNLOCKS);
    if (cosmetics == nullptr) {
        return;
    }
    m_activeCosmeticData = cosmetics->GetNextSkippableCosmetic();
    // When no cosmetic is left to offer, the icon and the label keep what they showed before.
    if (m_activeCosmeticData) {
        if (m_cosmeticIcon) {
            m_cosmeticIcon->SetSprite(PictureFor(*m_activeCosmeticData));
        }
        if (m_cosmeticLabel) {
            m_cosmeticLabel->SetText(GameTexts::Get(m_activeCosmeticData->localKey));
        }
    }
    if (m_unlockNumDisplay) {
        // The total is one more than the manager's count: 3 unlocked with a count of 7 reads
        // "3/8".
        m_unlockNumDisplay->SetText(fmt::format("{}/{}", unlocked, cosmetics->NumberOfCosmetics() + 1));
    }
}

void CosmeticButton::OnCosmticButtonPressed()
{
    if (!ZRGameplay::CosmeticManager::Exist()) {
        return;
    }
    ZRGameplay::CosmeticManager* cosmetics = ZRGameplay::CosmeticManager::Instance();
    // Asks the manager again instead of using `m_activeCosmeticData`, which may date from an
    // earlier update.
    if (const ZRGameplay::CosmeticRecord next = cosmetics->GetNextSkippableCosmetic()) {
        cosmetics->EquipCosmetic(next->clientID);
    }
    // After equipping, so that the button already offers the one that follows. The sound and the
    // haptics come even when there was nothing to equip.
    UpdateVisuals();
    GameSound::PlayOneShot("swapCharSound");
    if (ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics()) {
        haptics->TriggerBurst(1, 0.02f, 0, ZRCore::HapticsAccess::HapticType::LIGHT,
                              ZRCore::HapticsAccess::Direction::Flat, false, {});
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// CosmeticItem

void CosmeticItem::Describe(Engine::Schema<CosmeticItem>& schema)
{
    schema.Field("clientIds", &CosmeticItem::m_clientIds);
}

void CosmeticItem::CheckEnable(const std::string& clientId)
{
    // Shows the item but never hides it, so the caller has to hide the former outfit first, as
    // WearCosmetic does. One item may serve several outfits by listing all their ids.
    if (std::find(m_clientIds.begin(), m_clientIds.end(), clientId) != m_clientIds.end()) {
        GetGameObject().SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// PoliceOfficer

void PoliceOfficer::OnCreate()
{
    // Gathered once, so items added below the officer later are not switched.
    for (CosmeticItem* item : GetGameObject().GetComponentsInChildren<CosmeticItem>(true)) {
        m_cosmetics.emplace_back(item);
    }
    Listen(ZRGameplay::UnlockManager::CosmeticEquipped, &PoliceOfficer::HandleCosmeticEquipped);
}

void PoliceOfficer::OnStart()
{
    Play(ANIM_AT_DESK);
    // Before anything is worn the manager answers its default outfit; without a manager the model keeps its own.
    if (ZRGameplay::CosmeticManager::Exist()) {
        if (const ZRGameplay::CosmeticRecord worn = ZRGameplay::CosmeticManager::Instance()->GetEquippedCosmetic()) {
            WearCosmetic(worn->clientID);
        }
    }
}

void PoliceOfficer::Idle()
{
    const bool second = Engine::Random::Range(0, 2) == 1;
    // Starting at a random point of the clip keeps two models standing side by side from moving in
    // step.
    Play(second ? ANIM_IDLE_02 : ANIM_IDLE_01, Engine::Random::Range(0.0f, 1.0f));
}

void PoliceOfficer::Play(std::string_view state, float normalisedTime)
{
    // The rig is looked up on each call, so nothing is kept that could go stale; without a rig the
    // call does nothing.
    if (auto* rig = GetGameObject().GetComponentInChildren<ConfigurableCharacter>()) {
        rig->PlayAnimation(state, normalisedTime);
    }
}

void PoliceOfficer::WearCosmetic(const std::string& clientId)
{
    // All items are hidden before any is shown. In a single pass, an item that does not match
    // could hide an object that an earlier match on the same object had just shown. An id no item
    // lists leaves them all hidden.
    for (const Engine::Ref<CosmeticItem>& item : m_cosmetics) {
        if (item) {
            item->GetGameObject().SetActive(false);
        }
    }
    for (const Engine::Ref<CosmeticItem>& item : m_cosmetics) {
        if (item) {
            item->CheckEnable(clientId);
        }
    }
}

void PoliceOfficer::StepForward()
{
    Play(ANIM_STEP_FORWARD);
    // A step still under way is stopped first, or two tasks would write the position in the same
    // frame. The new move starts from wherever the officer stands by then.
    m_move.Stop();
    m_move = StartTask(Move(-0.9f));
}

void PoliceOfficer::Stepback()
{
    Play(ANIM_STEP_BACK);
    m_move.Stop();
    m_move = StartTask(Move(0));
}

Engine::Task PoliceOfficer::Move(float toZ)
{
    Engine::Transform& transform = GetGameObject().GetTransform();
    const Engine::Vec3 from = transform.GetLocalPosition();
    constexpr float SECONDS = 0.35f;
    for (float t = 0; t < SECONDS; t += Engine::Time::GetDeltaTime()) {
        const float k = t / SECONDS;
        // Fast at first and slow at the end: halfway through the time, 1 - 0.5³ = 0.875 of the way
        // is done. Stepping from 0 to -0.9, the officer is then at z -0.7875.
        const float eased = 1 - std::pow(1 - k, 3.0f);
        // The height follows half a sine wave, a small hop that peaks at 0.2 halfway and comes
        // back to the floor.
        transform.SetLocalPosition({from.x, 0.2f * std::sin(k * 3.14159265f), Engine::Lerp(from.z, toZ, eased)});
        co_await Engine::NextFrame();
    }
    // The loop ends before it has written the last position, since `t` steps past the limit by
    // some part of a frame. This puts the officer exactly on the target and on the floor.
    transform.SetLocalPosition({from.x, 0, toZ});
}

// ---------------------------------------------------------------------------------------------------------------------
// ChooseGenderModel

void ChooseGenderModel::Describe(Engine::Schema<ChooseGenderModel>& schema)
{
    schema.Field("m_female", &ChooseGenderModel::m_female);
}

void ChooseGenderModel::OnCreate()
{
    Listen(GameplayEvents::PickMaleEvent, &ChooseGenderModel::HandlePickMale);
    Listen(GameplayEvents::PickFemaleEvent, &ChooseGenderModel::HandlePickFemale);
}

void ChooseGenderModel::OnStart()
{
    if (PoliceOfficer* officer = GetComponent<PoliceOfficer>()) {
        officer->Idle(); // standing, unlike the officer at the desk
    }
}

void ChooseGenderModel::HandlePickMale()
{
    Picked(false);
}

void ChooseGenderModel::HandlePickFemale()
{
    Picked(true);
}

void ChooseGenderModel::Picked(bool female)
{
    PoliceOfficer* officer = GetComponent<PoliceOfficer>();
    if (officer == nullptr) {
        return;
    }
    // Each model hears both events. The one picked steps forward, and the other steps back only if
    // it has been in front, so on the first pick it stays where it is.
    if (female == m_female) {
        officer->StepForward();
        m_isFront = true;
    } else if (m_isFront) {
        officer->Stepback();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// ChooseGenderScreen

void ChooseGenderScreen::Describe(Engine::Schema<ChooseGenderScreen>& schema)
{
    schema.Field("m_confirmButton", &ChooseGenderScreen::m_confirmButton)
        .Field("m_maleButton", &ChooseGenderScreen::m_maleButton)
        .Field("m_femaleButton", &ChooseGenderScreen::m_femaleButton)
        .Field("m_maleTick", &ChooseGenderScreen::m_maleTick)
        .Field("m_femaleTick", &ChooseGenderScreen::m_femaleTick)
        .Field("m_pickedColor", &ChooseGenderScreen::m_pickedColor)
        .Field("m_idleColor", &ChooseGenderScreen::m_idleColor)
        .Handler("ChooseMale", &ChooseGenderScreen::ChooseMale)
        .Handler("ChooseFemale", &ChooseGenderScreen::ChooseFemale)
        .Handler("Confirm", &ChooseGenderScreen::Confirm);
}

void ChooseGenderScreen::OnStart()
{
    // There is nothing to confirm before a pick; one made before the start keeps its button.
    if (m_confirmButton && !m_picked) {
        m_confirmButton->SetActive(false);
    }
}

void ChooseGenderScreen::ChooseMale()
{
    // `m_female` holds a value even before anyone has picked, so it is tested along with
    // `m_picked`; otherwise the first press could pass for a repeat. A real repeat ends here,
    // without a second sound or event.
    if (m_picked && !m_female) {
        return;
    }
    if (m_confirmButton) {
        m_confirmButton->SetActive(true);
    }
    m_female = false;
    m_picked = true;
    ShowPicked();
    GameSound::PlayOneShot("neutralButton");
    // Sent last, when the screen already shows the new pick.
    GameplayEvents::SendPickMaleEvent();
}

void ChooseGenderScreen::ChooseFemale()
{
    // Mirrors ChooseMale; changing from one to the other passes this test and moves the colours
    // and the ticks.
    if (m_picked && m_female) {
        return;
    }
    if (m_confirmButton) {
        m_confirmButton->SetActive(true);
    }
    m_female = true;
    m_picked = true;
    ShowPicked();
    GameSound::PlayOneShot("neutralButton");
    GameplayEvents::SendPickFemaleEvent();
}

// Sets both sides from `m_female` each time, so the side left behind is cleared as well. It is
// called just after a pick, when that flag means something.
void ChooseGenderScreen::ShowPicked()
{
    if (m_maleButton) {
        m_maleButton->SetColor(m_female ? m_idleColor : m_pickedColor);
    }
    if (m_femaleButton) {
        m_femaleButton->SetColor(m_female ? m_pickedColor : m_idleColor);
    }
    if (m_maleTick) {
        m_maleTick->SetActive(!m_female);
    }
    if (m_femaleTick) {
        m_femaleTick->SetActive(m_female);
    }
}

void ChooseGenderScreen::Confirm()
{
    // Once: a double press starts one case.
    if (!m_picked || m_confirmed) {
        return;
    }
    m_confirmed = true;
    // Stored before the event below goes out, because CosmeticImageAssigner::Configure reads the
    // flag from storage when it hears it, and would otherwise set up the pictures for the former
    // officer.
    ZRCore::Ostrel::SetBool(BucketGameplay::OFFICER_GENDER, m_female);
    ZRCore::Ostrel::Save();
    ProjectAnalyticsHandler::SendOfficerChosen(m_female);
    GameSound::PlayOneShot("positiveButton");
    GameplayEvents::SendGenderChosedEvent();
}

// ---------------------------------------------------------------------------------------------------------------------
// OfficerGender

void OfficerGender::Describe(Engine::Schema<OfficerGender>& schema)
{
    schema.Field("m_male", &OfficerGender::m_male).Field("m_female", &OfficerGender::m_female);
}

void OfficerGender::OnStart()
{
    Listen(GameplayEvents::GenderChosedEvent, &OfficerGender::HandleGenderChosen);
    // On level 0 the officer may not be chosen yet, so nothing is set until the event; on any
    // other level the stored choice is used at once.
    if (Progress::GetCurrentLevel() != 0) {
        Configure();
    }
}

void OfficerGender::Configure()
{
    // The first call settles which officer is shown, and any later one changes nothing, even if
    // the stored choice has changed since.
    if (m_configured) {
        return;
    }
    m_configured = true;
    const bool female = ZRCore::Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, false);
    if (m_male) {
        m_male->SetActive(!female);
    }
    if (m_female) {
        m_female->SetActive(female);
    }
}

} // namespace Game
