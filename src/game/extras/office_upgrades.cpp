#include "game/extras/office_upgrades.h"

#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/ui_motion.h"

#include "core/facade/ostrel.h"
#include "services/gamecore/game_core_events.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game {

namespace {

const ZRCore::Ostrel::SaveKey UPGRADE_KEY{"upgrade_manager_upgrade"};
constexpr int LEVEL_CAP = 12;
// The first level within three cases, then a level every two or three.
constexpr std::int64_t FIRST_COST = 250;
constexpr std::int64_t COST_STEP = 150;

struct ShabbyItem {
    std::string_view name;
    int hideAtLevel;
};
constexpr ShabbyItem SHABBY[] = {{"OldDesk", 6}, {"OldChair", 6}, {"CrookedPicture", 11}, {"Bulb", 12}};

} // namespace

int ProjectUpgrades::GetLevel()
{
    return ZRCore::Ostrel::GetInt(UPGRADE_KEY, 0, ZRCore::SaveData::SubKey(OFFICE));
}

int ProjectUpgrades::GetLevelCap()
{
    return LEVEL_CAP;
}

std::int64_t ProjectUpgrades::GetCost()
{
    return FIRST_COST + COST_STEP * GetLevel();
}

bool ProjectUpgrades::TryUpgrade()
{
    if (IsAtLevelCap() || !Money::TrySpend(GetCost(), "office_upgrade")) {
        return false;
    }
    ZRCore::Ostrel::SetInt(UPGRADE_KEY, GetLevel() + 1, ZRCore::SaveData::SubKey(OFFICE));
    ZRCore::Ostrel::Save();
    UpgradeUpgraded.Raise(std::string(OFFICE));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------------

void UpgradeItem::Describe(Engine::Schema<UpgradeItem>& schema)
{
    schema.Field("m_unlockLevel", &UpgradeItem::m_unlockLevel).Field("m_hideAtLevel", &UpgradeItem::m_hideAtLevel);
}

void UpgradeItem::Configure(int level, bool withEffect)
{
    const bool shown = level >= m_unlockLevel && !(m_hideAtLevel > 0 && level >= m_hideAtLevel);
    GetGameObject().SetActive(shown);
    if (shown && withEffect && level == m_unlockLevel) {
        StartTask(Appear());
    }
}

Engine::Task UpgradeItem::Appear()
{
    // The object that just arrived grows in with a bounce.
    Engine::Transform& transform = GetGameObject().GetTransform();
    const Engine::Vec3 rest = transform.GetLocalScale();
    constexpr float SECONDS = 0.5f;
    for (float t = 0; t < SECONDS; t += Engine::Time::GetDeltaTime()) {
        const float k = t / SECONDS;
        const float overshoot = 1 + 2.70158f * std::pow(k - 1, 3.0f) + 1.70158f * std::pow(k - 1, 2.0f);
        transform.SetLocalScale(rest * std::max(0.01f, overshoot));
        co_await Engine::NextFrame();
    }
    transform.SetLocalScale(rest);
}

// ---------------------------------------------------------------------------------------------------------------------

void OfficeUpgradeManager::Describe(Engine::Schema<OfficeUpgradeManager>& schema)
{
    schema.Field("m_office", &OfficeUpgradeManager::m_office);
}

void OfficeUpgradeManager::OnCreate()
{
    Listen(ProjectUpgrades::UpgradeUpgraded, &OfficeUpgradeManager::HandleUpgraded);
    Engine::GameObject* office = m_office ? m_office.Get() : &GetGameObject();
    if (Engine::GameObject* upgrades = office->Find("Upgrades")) {
        for (const auto& child : upgrades->GetChildren()) {
            const std::string& name = child->GetName();
            if (name.size() > 3 && name[0] == 'L') {
                UpgradeItem* item = child->AddComponent<UpgradeItem>();
                item->SetLevels(std::atoi(name.c_str() + 1), -1);
                m_officeObjects.emplace_back(item);
            }
        }
    }
    if (Engine::GameObject* shabby = office->Find("Shabby")) {
        for (const ShabbyItem& entry : SHABBY) {
            if (Engine::GameObject* child = shabby->Find(entry.name)) {
                UpgradeItem* item = child->AddComponent<UpgradeItem>();
                item->SetLevels(0, entry.hideAtLevel);
                m_officeObjects.emplace_back(item);
            }
        }
    }
}

void OfficeUpgradeManager::OnStart()
{
    ConfigWithVFX(false);
}

void OfficeUpgradeManager::ConfigWithVFX(bool withEffect)
{
    const int level = ProjectUpgrades::GetLevel();
    for (const auto& item : m_officeObjects) {
        if (item) {
            item->Configure(level, withEffect);
        }
    }
}

void OfficeUpgradeManager::HandleUpgraded(const std::string& name)
{
    if (name == ProjectUpgrades::OFFICE) {
        ConfigWithVFX(true);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void UpgradeOfficeButton::Describe(Engine::Schema<UpgradeOfficeButton>& schema)
{
    schema.Field("m_price", &UpgradeOfficeButton::m_price).Handler("OnPressed", &UpgradeOfficeButton::OnPressed);
}

void UpgradeOfficeButton::OnCreate()
{
    Listen(ZRGameCore::Events::GameCoreEvents::MoneyValueChanged, &UpgradeOfficeButton::HandleMoneyChanged);
    Listen(ProjectUpgrades::UpgradeUpgraded, &UpgradeOfficeButton::HandleUpgraded);
}

void UpgradeOfficeButton::OnStart()
{
    Refresh();
}

void UpgradeOfficeButton::Refresh()
{
    if (ProjectUpgrades::IsAtLevelCap()) {
        GetGameObject().SetActive(false);
        return;
    }
    if (m_price) {
        if (Engine::Text* text = m_price->GetComponent<Engine::Text>()) {
            text->SetText(fmt::format("${}", ProjectUpgrades::GetCost()));
        }
    }
    if (Engine::Button* button = GetComponent<Engine::Button>()) {
        button->SetInteractable(!m_busy && Money::GetBalance() >= ProjectUpgrades::GetCost());
    }
}

void UpgradeOfficeButton::HandleMoneyChanged(std::int64_t /*total*/, const std::string& /*currency*/,
                                             std::int64_t /*change*/)
{
    Refresh();
}

void UpgradeOfficeButton::OnPressed()
{
    if (m_busy) {
        return;
    }
    if (ProjectUpgrades::TryUpgrade()) {
        GameSound::PlayOneShot("upgradeOfficeButton");
    }
}

void UpgradeOfficeButton::HandleUpgraded(const std::string& name)
{
    if (name != ProjectUpgrades::OFFICE) {
        return;
    }
    m_busy = true;
    Refresh();
    StartTask(ShowLater());
}

Engine::Task UpgradeOfficeButton::ShowLater()
{
    // The start screen steps aside while the new furniture arrives, and always comes back.
    co_await Engine::WaitSeconds(2.0);
    GameplayEvents::SendShowStartScreen(true);
    m_busy = false;
    Refresh();
}

} // namespace Game
