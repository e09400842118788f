#pragma once

#include "core/singletons/mono_singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ZRGameplay {

/// The current score, the best score of each placement (kept in the preference store under "bestScore" + placement)
/// and the best of each placement since the process started.
class ScoreManager final : public ZRCore::Utils::MonoSingleton<ScoreManager> {
public:
    static constexpr std::string_view DEFAULT = "Detaulf";
    static constexpr std::string_view BEST_SCORE = "bestScore";

    static inline Engine::Event<int> ScoreChanged;
    static inline Engine::Event<> PlacementChanged;

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

    void ChangePlacement(const std::string& newPlacement);
    void AddScore(int addScore);
    void SetScore(int newScore);
    /// At the end of a run: keeps a new best, then starts the score over at 0.
    void UpdateScores();
    /// None for the current placement.
    int GetBestScore(const std::optional<std::string>& placement) const;

private:
    void Init() override { Setup(); }
    void Setup();
    static std::string PreferenceKey(const std::string& placement) { return std::string(BEST_SCORE) + placement; }

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement{DEFAULT};
    std::map<std::string, int> m_sessionScoreSave;
};

} // namespace ZRGameplay
