/*
 * Loads a level table from JSON and turns experience into levels, with a manager that saves and
 * announces the result. Experience caches the current and previous targets, which Init and GiveXP
 * must refresh whenever the level or table changes. ExperienceManager finds or adds the component,
 * passes points to it, then raises events and stores values from its new state.
 */
#include "gameplay/score/experience.h"

#include "core/facade/ostrel.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

void FieldReader<ZRGameplay::ExpData>::Read(const Json& json, ZRGameplay::ExpData& value, LoadContext& context)
{
    const auto levels = json.is_object() ? json.find("levelData") : json.end();
    if (levels == json.end() || !levels->is_array()) {
        context.Fail("a level table is {\"levelData\": [{\"nextLevelXP\", \"reward\"}, ...]}");
    }
    // The value is filled in place, so old levels must go first or a second read would append to
    // them.
    value.levelData.clear();
    for (const Json& level : *levels) {
        // A missing "nextLevelXP" becomes null and fails the integer test, while a missing
        // "reward" becomes 0 and passes.
        if (!level.is_object() || !level.value("nextLevelXP", Json()).is_number_integer() ||
            !level.value("reward", Json(0)).is_number_integer()) {
            context.Fail("each level has a whole \"nextLevelXP\" and \"reward\"");
        }
        value.levelData.push_back({level["nextLevelXP"].get<int>(), level.value("reward", 0)});
    }
}

} // namespace Engine

namespace ZRGameplay {

void Experience::Describe(Engine::Schema<Experience>& schema)
{
    schema.Field("m_xpData", &Experience::m_xpData).Field("m_accumulativeXP", &Experience::m_accumulativeXP);
}

void ExperienceManager::Describe(Engine::Schema<ExperienceManager>& schema)
{
    schema.Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots);
}

void Experience::OnCreate()
{
    // Values set earlier through Init or SetData survive creation.
    if (!m_initialized) {
        Init(0, 0);
    }
}

void Experience::SetData(ExpData data, bool accumulativeXP)
{
    m_xpData = std::move(data);
    m_accumulativeXP = accumulativeXP;
    // Running Init again recomputes the cached targets for the new table and clamps the level:
    // level 4 with a three-entry table becomes 2, with its XP unchanged.
    Init(m_level, m_currentXP);
}

int Experience::Target(int level) const
{
    if (m_xpData.levelData.empty()) {
        return 0;
    }
    const int last = static_cast<int>(m_xpData.levelData.size()) - 1;
    return m_xpData.levelData[static_cast<std::size_t>(std::clamp(level, 0, last))].nextLevelXP;
}

void Experience::Init(int level, int currentXP)
{
    m_maxLevel = static_cast<int>(m_xpData.levelData.size());
    // A stored level past the table (say, after the table was shortened) stands at its last level.
    m_level = std::clamp(level, 0, std::max(m_maxLevel - 1, 0));
    m_currentXP = currentXP;
    m_currentXPTarget = Target(m_level);
    m_lastXPTarget = m_level >= 1 ? Target(m_level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(int xp)
{
    // The level is held at or below the last index, so this holds only for an empty table or
    // before Init; the points are then not added.
    if (m_level >= m_maxLevel) {
        return false;
    }
    m_currentXP += xp;
    if (m_currentXP < m_currentXPTarget) {
        return false;
    }
    // With targets 100 and 250, 90 XP plus 30 reaches 120. Accumulative mode keeps 120 and counts
    // on to 250; otherwise 100 is taken off and 20 counts towards 250. This must happen before the
    // target moves on.
    if (!m_accumulativeXP) {
        m_currentXP -= m_currentXPTarget;
    }
    m_level = std::min(m_level + 1, m_maxLevel - 1);
    // The old target has to be copied before the next line overwrites it.
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = Target(m_level);
    return true;
}

int Experience::GetReward(int level) const
{
    if (m_xpData.levelData.empty()) {
        return 0;
    }
    const int last = static_cast<int>(m_xpData.levelData.size()) - 1;
    return m_xpData.levelData[static_cast<std::size_t>(std::clamp(level, 0, last))].reward;
}

float Experience::CurrentXPNormalized() const
{
    // Accumulative XP is measured between two targets: 120 XP between 100 and 250 gives 20 / 150,
    // about 0.13. Otherwise the target itself is the span, so 20 of 250 gives 0.08.
    const float span = m_accumulativeXP ? static_cast<float>(m_currentXPTarget - m_lastXPTarget)
                                        : static_cast<float>(m_currentXPTarget);
    if (span <= 0) {
        return 1.0F; // at the last level the target does not move on
    }
    const float done =
        m_accumulativeXP ? static_cast<float>(m_currentXP - m_lastXPTarget) : static_cast<float>(m_currentXP);
    return done / span;
}

} // namespace ZRGameplay

namespace ZRGameplay {

void ExperienceManager::Init()
{
    Experience* xp = GetGameObject().GetComponent<Experience>();
    if (xp == nullptr) {
        xp = GetGameObject().AddComponent<Experience>();
    }
    m_xp = Engine::Ref<Experience>(xp);
    // Init marks the component as initialized, so a later OnCreate does not reset the loaded
    // values to 0.
    if (m_saveBetweenBoots) {
        xp->Init(ZRCore::Ostrel::GetInt(CURRENT_LEVEL, 0), ZRCore::Ostrel::GetInt(CURRENT_XP, 0));
    }
}

Experience* ExperienceManager::Xp() const
{
    return m_xp.Get();
}

void ExperienceManager::GiveXP(int xp)
{
    Experience* experience = Xp();
    if (experience == nullptr) {
        return;
    }
    if (experience->GiveXP(xp)) {
        // LevelUp goes out before XPChanged, and each is raised before its own value is saved.
        LevelUp.Raise(experience->Level(), experience->GetReward(experience->Level()));
        if (m_saveBetweenBoots) {
            ZRCore::Ostrel::SetInt(CURRENT_LEVEL, experience->Level());
        }
    }
    XPChanged.Raise(experience->CurrentXPNormalized());
    if (m_saveBetweenBoots) {
        ZRCore::Ostrel::SetInt(CURRENT_XP, experience->CurrentXP());
    }
}

int ExperienceManager::Level() const
{
    return Xp() != nullptr ? Xp()->Level() : 0;
}

int ExperienceManager::CurrentXP() const
{
    return Xp() != nullptr ? Xp()->CurrentXP() : 0;
}

float ExperienceManager::CurrentXPNormalized() const
{
    return Xp() != nullptr ? Xp()->CurrentXPNormalized() : 0;
}

int ExperienceManager::MaxLevel() const
{
    return Xp() != nullptr ? Xp()->MaxLevel() : 0;
}

} // namespace ZRGameplay
