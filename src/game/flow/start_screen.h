#pragma once

#include "engine/scene/world.h"
#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

/// The office between cases: the money, the case number and the play button that opens the case choice. Each time it
/// starts it asks for a special offer and, from the second time in a run, for the rating prompt and the subscription.
class StartScreen final : public Engine::Component {
public:
    static constexpr const char* SPECIAL_OFFER_LOCATION = "home";

    static void Describe(Engine::Schema<StartScreen>& schema);

    void StartGame();

private:
    void OnCreate() override;
    void OnStart() override;
    void HandleShowStartScreen(bool show);
    void HandleMoneyChanged(std::int64_t total, const std::string& currency, std::int64_t change);
    void ShowMoney();
    void HandleBack();
    void HandleUpgraded(const std::string& name);
    void OnDestroy() override;

    Engine::Ref<Engine::Text> m_text;
    Engine::Ref<Engine::Text> m_moneyText;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::GameObject> m_pickCase;
    Engine::Ref<Engine::GameObject> m_playButton;
    static inline bool s_initialised = false;
    // Once a start.
    static inline const Engine::WorldReset s_reset{[] { s_initialised = false; }};
};

class FileButton;

/// The case choice: three case files of the offered levels, one of them the special file that pays a multiplied
/// reward for a rewarded video.
class PickCaseWidget final : public Engine::Component {
public:
    static constexpr int VIP_MULT = 5;

    static void Describe(Engine::Schema<PickCaseWidget>& schema);

private:
    void OnEnable() override;

    Engine::Ref<Engine::Text> m_multiplierText;
    std::vector<Engine::Ref<FileButton>> m_buttons;
};

/// One case file: its title, and a press that starts its case (once).
class FileButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FileButton>& schema);

    void Configure(const LevelManager::Level& level);
    void OnPressed();
    void PickCase(bool special);
    /// The special file's video has been watched: its case starts with the multiplied reward.
    void StartSpecialCase();
    const LevelManager::Level& GetLevel() const { return m_levelData; }
    /// The special file, while a video can be offered for it.
    bool IsSpecialCase() const { return m_specialCase && m_specialOffered; }
    void SetSpecialOffered(bool offered);

private:
    bool m_specialCase = false;
    bool m_specialOffered = true;
    Engine::Ref<Engine::Text> m_title;
    LevelManager::Level m_levelData;
};

/// The screen that no flow opens: its button goes back to the start.
class GameOverScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<GameOverScreen>& schema)
    {
        schema.Handler("ResetGame", &GameOverScreen::ResetGame);
    }
    void ResetGame();
};

} // namespace Game
