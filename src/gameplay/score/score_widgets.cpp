/*
 * Shows scores, experience and resource counts as text and bars that follow their managers'
 * events. ScoreWidget writes its values at once, and in GAMEOVER mode it also commits the run's
 * score. ExperienceWidget and ResourcesWidget keep a shown value and a target: event handlers move
 * the target, and an endless task steps the shown value towards it after each delay. The step
 * sizes come from WidgetSteps, whose functions hold no state. Setting both values together makes a
 * counter jump instead of climb.
 */
#include "gameplay/score/score_widgets.h"

#include "core/facade/audio_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/resources/resources_manager.h"
#include "gameplay/score/experience.h"
#include "gameplay/score/score_manager.h"
#include "services/audio/audio_manager.h"
#include "services/haptics/haptics_manager.h"

#include <cmath>

namespace ZRGameplay {
namespace {

} // namespace

void ScoreWidget::Describe(Engine::Schema<ScoreWidget>& schema)
{
    schema.Field("m_where", &ScoreWidget::m_where)
        .Field("m_score", &ScoreWidget::m_score)
        .Field("m_bestScore", &ScoreWidget::m_bestScore)
        .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
        .Field("m_suffix", &ScoreWidget::m_suffix)
        .Field("m_bestTag", &ScoreWidget::m_bestTag)
        .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
        .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
        .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest)
        .Field("m_useUpdatedRecords", &ScoreWidget::m_useUpdatedRecords);
}

void ScoreWidget::OnStart()
{
    Listen(ScoreManager::PlacementChanged, &ScoreWidget::HandlePlacementChanged); // until destroyed
    // Just the GAME mode follows the score live; START and GAMEOVER are rewritten only when Setup
    // runs.
    if (m_where == Where::GAME) {
        Listen(ScoreManager::ScoreChanged, &ScoreWidget::HandleScoreChanged);
    }
    // Opens the way for OnEnable, which does nothing until the first Setup is due here.
    m_started = true;
    Setup();
}

void ScoreWidget::OnEnable()
{
    // Skips an enable that comes before OnStart, which does the first Setup itself. This matters
    // in GAMEOVER mode, where Setup zeroes the score: a second call straight after the first would
    // show 0.
    if (m_started) {
        Setup(); // set up again each time it comes back
    }
}

void ScoreWidget::HandleScoreChanged(int score)
{
    Show(m_score, score);
}

void ScoreWidget::Show(const Engine::Ref<Engine::Text>& text, int value) const
{
    if (Engine::Text* shown = text.Get()) {
        shown->SetText(std::to_string(value) + m_suffix);
    }
}

void ScoreWidget::Setup()
{
    if (m_where == Where::GAMEOVER) {
        ShowGameOver();
        return;
    }
    const ScoreManager* manager = ScoreManager::Instance();
    // The score starts at 0 on screen; in GAME mode ScoreChanged then replaces it.
    Show(m_score, 0);
    Show(m_bestScore, manager->BestScore());
    Show(m_sessionBestScore, manager->BestSessionScore());
}

// Compares the finished run with the old records, then has the manager keep it. Score and records
// are read first because UpdateScores overwrites the records and zeroes the score. For a score of
// 120 against a best of 100, the best shown is 120 with m_useUpdatedRecords and 100 without.
void ScoreWidget::ShowGameOver()
{
    ScoreManager* manager = ScoreManager::Instance();
    const int score = manager->Score();
    const int best = manager->BestScore();
    const int sessionBest = manager->BestSessionScore();
    // A score equal to the best is no record, which matches the strict comparison in UpdateScores.
    const bool newBest = score > best;
    Engine::SetActive(m_bestTag, newBest);
    if (newBest) {
        if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
            audio->PlaySFX(audio->AudioSoundList().Get("NewRecord"), 0, true, false, {},
                           ZRAudio::AudioManager::CHANNEL_SFX, 1);
        }
    }
    // The overall record takes precedence, so the two tags are never switched on together. A score
    // of 80 with a best of 100 and a session best of 60 turns on this one.
    Engine::SetActive(m_dailyBestTag, !newBest && score > sessionBest);
    for (const Engine::Ref<Engine::GameObject>& object : m_toDisableOnBest) {
        SetActive(object, !newBest);
    }
    for (const Engine::Ref<Engine::GameObject>& object : m_toDisableOnSessionBest) {
        // Looks at the session best alone, so these objects also go off when the overall tag
        // replaces the daily one.
        SetActive(object, score <= sessionBest);
    }
    if (m_useUpdatedRecords) {
        manager->UpdateScores(); // the records shown then include this run
        // Uses the value read earlier, as the manager's own score is 0 by now.
        Show(m_score, score);
        Show(m_bestScore, manager->BestScore());
        Show(m_sessionBestScore, manager->BestSessionScore());
        return;
    }
    Show(m_score, score);
    Show(m_bestScore, best);
    Show(m_sessionBestScore, sessionBest);
    manager->UpdateScores();
}

void ExperienceWidget::Describe(Engine::Schema<ExperienceWidget>& schema)
{
    schema.Field("m_levelText", &ExperienceWidget::m_levelText)
        .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
        .Field("m_progressImage", &ExperienceWidget::m_progressImage)
        .Field("m_prefix", &ExperienceWidget::m_prefix)
        .Field("m_suffix", &ExperienceWidget::m_suffix)
        .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
        .Field("m_stepValue", &ExperienceWidget::m_stepValue);
}

void ExperienceWidget::OnCreate()
{
    Listen(ExperienceManager::XPChanged, &ExperienceWidget::HandleXPChanged); // until destroyed
    Listen(ExperienceManager::LevelUp, &ExperienceWidget::HandleLevelUp);
    Setup();
    StartTask(Bar());
}

// Levels count from 0 in the manager and from 1 on screen: level 0 shows as 1, with 2 as the next.
void ExperienceWidget::Setup()
{
    const ExperienceManager* manager = ExperienceManager::Instance();
    const int level = manager->Level();
    if (Engine::Text* text = m_levelText.Get()) {
        text->SetText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    }
    if (Engine::Text* text = m_nextLevelText.Get()) {
        text->SetText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    }
    // Shown value and target are set together, so the bar jumps to the progress without climbing.
    m_shown = m_target = manager->CurrentXPNormalized();
    ShowBar();
}

void ExperienceWidget::HandleXPChanged(float value)
{
    // Ignores differences that are mere float noise. The tolerance is 1e-6 for values up to 1 and
    // grows in proportion above that.
    if (std::abs(value - m_target) <= 1e-6F * std::max(1.0F, std::abs(value))) {
        return;
    }
    m_target = value; // the bar climbs on from what it shows
}

// Goes through Setup to renew both level texts and put the bar straight at the manager's current
// progress.
void ExperienceWidget::HandleLevelUp(int /*level*/, int /*reward*/)
{
    Setup();
}

void ExperienceWidget::ShowBar()
{
    if (Engine::UiImage* image = m_progressImage.Get()) {
        image->SetFillAmount(m_shown);
    }
}

// Runs without end and just waits while the bar is at its target. Handlers therefore only set
// m_target and never start a second task.
Engine::Task ExperienceWidget::Bar()
{
    for (;;) {
        co_await Engine::WaitSeconds(m_valueDelay);
        if (m_shown != m_target) {
            m_shown = WidgetSteps::Bar(m_shown, m_target, m_valueInterpSpeed, m_stepValue);
            ShowBar();
        }
    }
}

// Steps shrink as the gap closes: from 0 to 100 at speed 4 the tally shows 25, 43, 57 and so on. A
// speed of 0 or less counts as 1, which reaches the target in one step.
std::int64_t WidgetSteps::Tally(std::int64_t shown, std::int64_t target, float speed)
{
    if (shown == target) {
        return shown;
    }
    auto step = static_cast<std::int64_t>(static_cast<double>(target - shown) / (speed > 0 ? speed : 1));
    // Truncation gives 0 once the gap is smaller than the speed, as in 2 / 4, and the tally would
    // stall short of its target without this step of 1.
    if (step == 0) {
        step = target > shown ? 1 : -1;
    }
    return shown + step;
}

// With speed 4 and step 0.02, a bar at 0.2 heading for 0.6 moves by 0.4 / 4 = 0.1 to 0.3. At a gap
// of 0.05 the quotient 0.0125 is too small, so it moves by 0.02. Below a gap of 0.02 it lands on
// the target.
float WidgetSteps::Bar(float shown, float target, float speed, float step)
{
    const float difference = target - shown;
    if (difference >= step) {
        return shown + std::max(step, difference / (speed > 0 ? speed : 1));
    }
    return target;
}

std::string WidgetSteps::Grouped(std::int64_t value)
{
    const bool negative = value < 0;
    // Negates as unsigned because the lowest 64-bit value has no positive counterpart in the
    // signed type.
    std::string digits =
        std::to_string(negative ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    // Works from the right so that a comma never shifts the places still to come: 1234567 becomes
    // 1234,567 and then 1,234,567. Stopping at 0 keeps 100 from getting a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return negative ? "-" + digits : digits;
}

void ResourcesWidget::Describe(Engine::Schema<ResourcesWidget>& schema)
{
    schema.Field("m_currentValue", &ResourcesWidget::m_currentValue)
        .Field("m_resource", &ResourcesWidget::m_resource)
        .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix)
        .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
        .Field("m_valueInterpSpeed", &ResourcesWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ResourcesWidget::m_valueDelay)
        .Field("m_hapticsEnabled", &ResourcesWidget::m_hapticsEnabled)
        .Field("m_timeBetweenHaptics", &ResourcesWidget::m_timeBetweenHaptics)
        .Field("m_hapticType", &ResourcesWidget::m_hapticType);
}

void ResourcesWidget::OnCreate()
{
    Listen(ResourcesManager::ResourceValueChanged, &ResourcesWidget::HandleChanged); // until destroyed
    // Without a resource name the count stays as it is until Configure supplies one. With a name
    // it starts at the current amount, not climbing from 0.
    if (!m_resource.empty()) {
        if (ResourcesManager* resources = ResourcesManager::Instance()) {
            m_shown = m_target = resources->GetResource(m_resource);
        }
    }
    Refresh();
    StartTask(Tally());
}

// Tally calls this only when the number moves, so the timer stands still while the count is at
// rest. One call triggers at most one haptic.
void ResourcesWidget::Haptic(float frameTime)
{
    if (!m_hapticsEnabled || m_timeBetweenHaptics <= 0) {
        return;
    }
    m_hapticTimer += frameTime;
    if (m_hapticTimer >= m_timeBetweenHaptics) {
        // Subtracting keeps the surplus for the next interval: 0.21 against 0.2 leaves 0.01.
        m_hapticTimer -= m_timeBetweenHaptics;
        if (ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics()) {
            haptics->Trigger(static_cast<ZRCore::HapticsAccess::HapticType>(m_hapticType));
        }
    }
}

// Points the widget at another text and resource while the running task carries on. The count
// jumps to the new resource's amount, so it doesn't tally across from the old one.
void ResourcesWidget::Configure(Engine::Text* text, std::string resource, std::string prefix, std::string suffix)
{
    m_currentValue = Engine::Ref<Engine::Text>(text);
    m_resource = std::move(resource);
    m_resourcePrefix = std::move(prefix);
    m_resourceSuffix = std::move(suffix);
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        m_shown = m_target = resources->GetResource(m_resource);
    }
    Refresh();
}

void ResourcesWidget::HandleChanged(std::string resource, std::int64_t value)
{
    // The event carries changes of other resources too, so the name picks out this widget's own.
    if (resource == m_resource) {
        m_target = value; // the tally goes on from what is shown
    }
}

void ResourcesWidget::Refresh()
{
    if (Engine::Text* text = m_currentValue.Get()) {
        text->SetText(m_resourcePrefix + WidgetSteps::Grouped(m_shown) + m_resourceSuffix);
    }
}

// One task serves the widget throughout. A new target set in mid-count is picked up at the next
// step, from the number then shown.
Engine::Task ResourcesWidget::Tally()
{
    for (;;) {
        co_await Engine::WaitSeconds(m_valueDelay);
        if (m_shown != m_target) {
            m_shown = WidgetSteps::Tally(m_shown, m_target, m_valueInterpSpeed);
            Haptic(Engine::Time::GetDeltaTime());
            Refresh();
        }
    }
}

} // namespace ZRGameplay
