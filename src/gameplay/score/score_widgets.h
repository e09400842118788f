#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Text;
class UiImage;
} // namespace Engine

namespace ZRGameplay {

/// The steps the widgets' counters take towards their targets.
struct WidgetSteps final {
    /// A tally's next value: (target − shown) / speed truncated towards zero, at least 1 in the right direction.
    static std::int64_t Tally(std::int64_t shown, std::int64_t target, float speed);
    /// A bar's next fill: up by max(step, difference / speed) while the difference is at least `step`, else the
    /// target at once (so decreases are immediate).
    static float Bar(float shown, float target, float speed, float step);
    /// "{0:n0}": thousands separated by commas, no decimals.
    static std::string Grouped(std::int64_t value);
};

/// Shows the score, the best and the best since start-up of the current placement; at the end of a run it marks a
/// new record and keeps it.
class ScoreWidget final : public Engine::Component {
public:
    enum class Where : int { START = 0, GAME = 1, GAMEOVER = 2 };
    static void Describe(Engine::Schema<ScoreWidget>& schema);

    void SetWhere(Where where) { m_where = where; }

private:
    void OnStart() override;
    void OnEnable() override;
    void HandlePlacementChanged() { Setup(); }
    void HandleScoreChanged(int score);
    void Setup();
    void ShowGameOver();
    void Show(const Engine::Ref<Engine::Text>& text, int value) const;

    Where m_where = Where::START;
    Engine::Ref<Engine::Text> m_score;
    Engine::Ref<Engine::Text> m_bestScore;
    Engine::Ref<Engine::Text> m_sessionBestScore;
    std::string m_suffix;
    Engine::Ref<Engine::GameObject> m_bestTag;
    Engine::Ref<Engine::GameObject> m_dailyBestTag;
    std::vector<Engine::Ref<Engine::GameObject>> m_toDisableOnBest;
    std::vector<Engine::Ref<Engine::GameObject>> m_toDisableOnSessionBest;
    bool m_useUpdatedRecords = false;
    bool m_started = false;
};

/// Shows the player's level and the next, with a bar that climbs towards the progress.
class ExperienceWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ExperienceWidget>& schema);

    float GetShown() const { return m_shown; }

private:
    void OnCreate() override;
    void HandleXPChanged(float value);
    void HandleLevelUp(int level, int reward);
    void Setup();
    void ShowBar();
    Engine::Task Bar();

    Engine::Ref<Engine::Text> m_levelText;
    Engine::Ref<Engine::Text> m_nextLevelText;
    Engine::Ref<Engine::UiImage> m_progressImage;
    std::string m_prefix;
    std::string m_suffix;
    float m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03F;
    float m_stepValue = 0.02F;
    float m_shown = 0;
    float m_target = 0;
};

/// Shows one resource counter, tallying towards each new value.
class ResourcesWidget final : public Engine::Component {
public:
    static constexpr float VALUE_DELAY = 0.03F;
    static void Describe(Engine::Schema<ResourcesWidget>& schema);

    void Configure(Engine::Text* text, std::string resource, std::string prefix = {}, std::string suffix = {});
    void SetSpeed(float speed) { m_valueInterpSpeed = speed; }
    std::int64_t GetShown() const { return m_shown; }

private:
    void OnCreate() override;
    void HandleChanged(std::string resource, std::int64_t value);
    void Refresh();
    Engine::Task Tally();
    void Haptic(float frameTime);

    Engine::Ref<Engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    float m_valueInterpSpeed = 4;
    float m_valueDelay = VALUE_DELAY;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2F;
    /// A haptics type number: light, medium or heavy.
    int m_hapticType = 1;
    float m_hapticTimer = 0;
    std::int64_t m_shown = 0;
    std::int64_t m_target = 0;
};

} // namespace ZRGameplay
