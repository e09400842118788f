/*
 * Runs the supply of cases: which exist, which are offered, which is being played and which are
 * done. LoadCatalogue fills one queue per difficulty, DoLevelChoice moves cases from the queues
 * into the offer, and CompleteCurrentLevel returns the unchosen ones, records the finished one and
 * draws again. An offered case is in no queue, so whoever drops an offer must put it back. The
 * completed list runs newest first; parole takes from its end.
 */
#include "game/levels/level_manager.h"

#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/levels/game_buckets.h"
#include "game/levels/server_level_data.h"

#include "core/facade/ostrel.h"
#include "core/time/time_utils.h"

#include "engine/assets/assets.h"
#include "engine/files/resources.h"

#include <algorithm>
#include <limits>

namespace Game {

using ZRCore::Ostrel;
using ZRCore::SaveData::SubKey;

namespace {

constexpr std::string_view LEVEL_FOLDER = "LevelData";

} // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Init()
{
    // Only the list is read here; the flag of each level is asked for when the catalogue is built.
    m_completedLevels = Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST);
}

void LevelManager::OnStart()
{
    if (!m_serverData) {
        m_serverData = std::make_shared<ServerLevelData>(*this);
    }
    // Comes before the check for an empty catalogue, so levels that are there when it returns keep
    // the packaged order from being loaded.
    m_serverData->FetchLevels();
    // Without a back end, or before its first answer, the packaged cases stand in for its order.
    if (m_allLevels.empty()) {
        LoadCatalogue(PackagedOrder());
    }
}

// Opens every packaged case just to learn its own difficulty, which takes the place of the one an
// order would give.
std::vector<std::pair<std::string, int>> LevelManager::PackagedOrder()
{
    std::vector<std::pair<std::string, int>> order;
    for (const Engine::Resources::Entry& entry : Engine::Resources::List(LEVEL_FOLDER)) {
        if (entry.isFolder) {
            continue;
        }
        const auto level = Engine::Assets::Load<LevelData>(std::string(LEVEL_FOLDER) + "/" + entry.name);
        order.emplace_back(entry.name, level->Difficulty);
    }
    return order;
}

void LevelManager::LoadCatalogue(const std::vector<std::pair<std::string, int>>& order)
{
    m_allLevels.clear();
    // The queues are emptied but stay in the map, and m_maxDifficulty is not lowered;
    // DoLevelChoice steps over empty difficulties.
    for (auto& [difficulty, queue] : m_levelPool) {
        queue.clear();
    }
    // The packaged case folder does not change while the game runs: it is listed once, for every catalogue.
    if (m_packaged.empty()) {
        for (const Engine::Resources::Entry& entry : Engine::Resources::List(LEVEL_FOLDER)) {
            if (!entry.isFolder) {
                m_packaged.insert(entry.name);
            }
        }
    }
    const std::set<std::string, std::less<>>& packaged = m_packaged;
    for (const auto& [id, difficulty] : order) {
        AddLevel(id, difficulty, packaged);
    }
    // Has to follow the loop, since the choice draws from the queues just filled.
    DataPopulated();
}

// An id listed twice keeps the difficulty of its first entry.
void LevelManager::AddLevel(const std::string& id, int difficulty, const std::set<std::string, std::less<>>& packaged)
{
    // Only a packaged case counts: an id that names no file of the case folder is skipped, never joined into a path.
    if (!packaged.contains(id) || SearchByName(id)) {
        return;
    }
    const auto asset = Engine::Assets::Load<LevelData>(std::string(LEVEL_FOLDER) + "/" + id);
    // A copy, so that the difficulty given by the order does not overwrite the asset's own value,
    // which PackagedOrder reads.
    auto level = std::make_shared<LevelData>(*asset);
    level->Difficulty = difficulty;
    level->Special = false;
    m_allLevels.push_back(level);
    // Completed and current cases stay out of the queue but remain in m_allLevels, where parole
    // can still find them by id.
    std::deque<Level>& queue = m_levelPool[difficulty];
    if (!IsCompleted(*level) && !IsCurrent(*level)) {
        queue.push_back(level);
    }
    m_maxDifficulty = std::max(m_maxDifficulty, difficulty);
}

void LevelManager::DataPopulated()
{
    // At level 0 nothing is offered: the first case comes straight from the queues through
    // ChooseInitialLevel.
    if (Progress::GetCurrentLevel() != 0) {
        m_levelChoices.clear();
        DoLevelChoice();
        m_completedLevels = Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST);
    }
}

void LevelManager::DoLevelChoice()
{
    // The catalogue may hold fewer than three cases that can be offered: the loop runs once, then whatever there is
    // is offered; when even the loop leaves nothing to offer, every case comes round again.
    for (int pass = 0; pass < 3; ++pass) {
        m_levelChoices.clear();
        // Easiest first, and a difficulty is used up before the next is touched: with one case
        // left at 0 and four at 1, three places are filled by one from 0 and two from 1.
        for (int difficulty = 0; static_cast<int>(m_levelChoices.size()) < NLEVELS && difficulty <= m_maxDifficulty;) {
            auto found = m_levelPool.find(difficulty);
            if (found != m_levelPool.end() && !found->second.empty()) {
                m_levelChoices.push_back(found->second.front());
                found->second.pop_front();
            } else {
                ++difficulty;
            }
        }
        // The first pass accepts only a full offer, the second any offer that is not empty, and
        // the third whatever it has, so an empty catalogue ends with no offer instead of looping
        // on.
        if (static_cast<int>(m_levelChoices.size()) >= NLEVELS || (pass >= 1 && !m_levelChoices.empty()) || pass == 2) {
            return;
        }
        // Back into their queues before the loop refills them, so none is lost or offered twice.
        for (const Level& level : m_levelChoices) {
            m_levelPool[level->Difficulty].push_front(level);
        }
        // No difficulty is below the smallest int, so the second reset leaves out no case but the
        // current one.
        Reset(pass == 0 ? Tuning::Gameplay().difficultyLoop : std::numeric_limits<int>::min());
    }
}

void LevelManager::Reset(int difficultyLoop)
{
    // Each flag by its own key: a prefix delete of "levelCompleted" would also take "levelCompletedList".
    for (const Level& level : m_allLevels) {
        Ostrel::SetBool(BucketGameplay::LEVEL_COMPLETED, false, SubKey(level->GetId()));
    }
    for (auto& [difficulty, queue] : m_levelPool) {
        queue.clear();
    }
    for (const Level& level : m_allLevels) {
        // Creates the queue if it is missing, so the difficulty has one even when none of its
        // cases goes in.
        m_levelPool[level->Difficulty];
        if (level->Difficulty < difficultyLoop) {
            // With a loop difficulty of 2, cases of 0 and 1 are marked completed again, which also
            // keeps AddLevel from queueing them at the next catalogue; those of 2 and above return
            // to play.
            Ostrel::SetBool(BucketGameplay::LEVEL_COMPLETED, true, SubKey(level->GetId()));
        } else if (!IsCurrent(*level)) {
            m_levelPool[level->Difficulty].push_back(level);
        }
    }
}

// Leaves the offer and the queues alone; CompleteCurrentLevel sorts them out later by id. A null
// level keeps the current one.
void LevelManager::ChooseLevel(const Level& level)
{
    if (!level) {
        return;
    }
    m_currentLevel = level;
    m_startTimeStamp = ZRCore::Utils::TimeUtils::GetEpochTimeMills();
}

bool LevelManager::ChooseInitialLevel()
{
    for (auto& [difficulty, queue] : m_levelPool) {
        if (!queue.empty()) {
            Level level = queue.front();
            // Removed from its queue, so the case being played is not offered as well.
            queue.pop_front();
            ChooseLevel(level);
            return true;
        }
    }
    return false;
}

void LevelManager::CompleteCurrentLevel()
{
    if (!m_currentLevel) {
        return;
    }
    Progress::CompleteStage();
    CanSkipLevel = false;
    // Cases passed over go to the back of their queues, behind those not yet shown. The chosen one
    // left its queue when it was offered and is not returned.
    for (const Level& offered : m_levelChoices) {
        if (offered->GetId() != m_currentLevel->GetId()) {
            m_levelPool[offered->Difficulty].push_back(offered);
        }
    }
    Ostrel::SetBool(BucketGameplay::LEVEL_COMPLETED, true, SubKey(m_currentLevel->GetId()));
    m_completedLevels.insert(m_completedLevels.begin(), m_currentLevel->GetId());
    SaveCompletedList();
    // Cleared before the new choice: Reset skips the current case, so a catalogue of a single case
    // would otherwise have nothing to offer.
    m_currentLevel.reset();
    m_levelChoices.clear();
    DoLevelChoice();
    // Comes last, so the flag, the list and any flags changed by a loop are saved together.
    Ostrel::Save();
}

// Takes the longest-held prisoner, but only in memory: the saved list keeps the id until
// ReleasePrisoner or ReturnPrisonerToJail writes the list, so a parole broken off by closing the
// game is not lost.
LevelManager::Level LevelManager::GetLevelDataForParole()
{
    if (m_completedLevels.empty()) {
        return nullptr;
    }
    Level level = SearchByName(m_completedLevels.back());
    m_completedLevels.pop_back();
    if (!level) {
        SaveCompletedList(); // a case that is gone cannot be shown in a cell either
    }
    return level;
}

void LevelManager::ReleasePrisoner()
{
    // The id already left the list in GetLevelDataForParole; writing the list makes that final.
    SaveCompletedList();
}

void LevelManager::ReturnPrisonerToJail(const Level& level)
{
    if (level) {
        // Back at the front, as if newly jailed, so all other prisoners come up for parole first.
        m_completedLevels.insert(m_completedLevels.begin(), level->GetId());
        SaveCompletedList();
    }
}

LevelManager::Level LevelManager::SearchByName(std::string_view id) const
{
    for (const Level& level : m_allLevels) {
        if (level->GetId() == id) {
            return level;
        }
    }
    return nullptr;
}

std::int64_t LevelManager::GetCurrentLevelReward(int levelOffset) const
{
    const GameplaySettings::Rewards rewards = Tuning::Gameplay().rewards;
    // Starting reward 100, scaling 25 and level 4 give 200, or 175 with an offset of -1. The cast
    // makes the multiplication 64-bit, so large levels do not overflow an int.
    return rewards.startingReward +
           rewards.scalingReward * static_cast<std::int64_t>(Progress::GetCurrentLevel() + levelOffset);
}

std::int64_t LevelManager::GetCurrentParoleReward() const
{
    // Uses the level before the current one. Multiplying comes before dividing: 175 * 50 / 100 is
    // 87 with the remainder dropped, while 50 / 100 alone would be 0.
    return GetCurrentLevelReward(-1) * Tuning::Gameplay().rewards.paroleRewardPercentage / 100;
}

bool LevelManager::IsCompleted(const LevelData& level) const
{
    return Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, SubKey(level.GetId()));
}

bool LevelManager::IsCurrent(const LevelData& level) const
{
    // Compared by id, because LoadCatalogue builds new objects while m_currentLevel may still hold
    // one from the previous catalogue.
    return m_currentLevel && m_currentLevel->GetId() == level.GetId();
}

void LevelManager::SaveCompletedList()
{
    Ostrel::SetList(BucketGameplay::LEVEL_COMPLETED_LIST, m_completedLevels);
}

} // namespace Game
