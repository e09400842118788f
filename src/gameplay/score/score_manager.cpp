/*
 * Measures a run's score against a stored best and a since-launch best per placement: Setup loads
 * both, the score changes raise ScoreChanged, and UpdateScores commits new bests.
 */
#include "gameplay/score/score_manager.h"

#include "engine/storage/preferences.h"

namespace ZRGameplay {

void ScoreManager::Setup()
{
    m_score = 0;
    const auto saved = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = saved != m_sessionScoreSave.end() ? saved->second : 0;
    m_bestScore = Engine::Preferences::GetInt(PreferenceKey(m_scorePlacement), 0);
}

// A real change also drops the running score to 0. The event comes after Setup so that listeners
// read the new placement's records.
void ScoreManager::ChangePlacement(const std::string& newPlacement)
{
    if (newPlacement == m_scorePlacement) {
        return;
    }
    m_scorePlacement = newPlacement;
    Setup();
    PlacementChanged.Raise();
}

void ScoreManager::AddScore(int addScore)
{
    m_score += addScore;
    ScoreChanged.Raise(m_score);
}

void ScoreManager::SetScore(int newScore)
{
    if (newScore != m_score) {
        m_score = newScore;
        ScoreChanged.Raise(m_score);
    }
}

// Zeroes the score without raising ScoreChanged, so read Score() first. A tie writes nothing.
void ScoreManager::UpdateScores()
{
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        Engine::Preferences::SetInt(PreferenceKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int ScoreManager::GetBestScore(const std::optional<std::string>& placement) const
{
    // The current best is already in memory; other placements are read from the store, with 0 when
    // nothing is saved.
    if (!placement || *placement == m_scorePlacement) {
        return m_bestScore;
    }
    return Engine::Preferences::GetInt(PreferenceKey(*placement), 0);
}

} // namespace ZRGameplay
