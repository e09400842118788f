#pragma once

#include "game/flow/tuning.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"

#include "desktop/host.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// The whole game in drive mode, steered only through the pointer, as a player would.
class PlayCase : public testing::Test {
protected:
    void SetUp() override { Start({540, 960}); }
    /// A new device: an empty data directory (this test's own unless one is set), and a new player asked for an
    /// officer.
    void Start(Engine::Vec2i size)
    {
        if (m_data.empty()) {
            m_data = std::filesystem::temp_directory_path() / ("quillo-play-" + std::to_string(::getpid()));
        }
        std::filesystem::remove_all(m_data);
        m_size = size;
        Launch();
        ASSERT_TRUE(Shows("ChooseGenderScreen/Safe/Him")) << "a new player is not asked for an officer";
        if (!m_tutorial) {
            // The settings as shipped, less the forced tutorial, so that the first case can be lost.
            Game::GameplaySettings settings = Game::Tuning::Gameplay();
            ASSERT_TRUE(settings.present) << "the shipped settings did not arrive";
            settings.forcedFTUE = false;
            Game::Tuning::SetGameplay(&settings);
        }
    }
    void TearDown() override
    {
        DestroyScenes();
        m_host.reset();
        std::filesystem::remove_all(m_data);
    }
    /// The game on the data directory, past its loading screen.
    void Launch()
    {
        Desktop::Options options;
        options.dataDirectory = m_data;
        options.offline = m_offline;
        options.size = m_size;
        int exitCode = 0;
        m_host = Desktop::Host::Start(options, true, exitCode);
        ASSERT_TRUE(m_host) << "the game did not start";
        // The loading screen holds until the settings arrive or its wait runs out.
        for (int i = 0; i < 60 && !Shows("ChooseGenderScreen/Safe/Him") && !Shows("StartScreen/Safe/Play"); ++i) {
            m_host->Step(0.5);
        }
    }
    /// The scene goes first, so that every task still waiting ends with its owner.
    void DestroyScenes()
    {
        if (!m_host) {
            return;
        }
        std::vector<Engine::Scene*> scenes = Engine::Scenes::GetLoaded();
        scenes.push_back(&Engine::Scenes::GetPersistent());
        for (Engine::Scene* scene : scenes) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                Engine::GameObject::Destroy(root);
            }
        }
        m_host->Step(1);
    }

    /// The middle of the first listed item whose path ends with `suffix`; fails the test when none is shown.
    Engine::Vec2 Where(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.size() >= suffix.size() &&
                item.path.compare(item.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return {item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2};
            }
        }
        ADD_FAILURE() << "nothing on screen ends with " << suffix;
        return {-1, -1};
    }
    bool Shows(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.find(suffix) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Tap(Engine::Vec2 at)
    {
        m_host->PointerDown(at);
        m_host->PointerUp();
    }
    void Tap(const std::string& suffix) { Tap(Where(suffix)); }

    /// The sketch canvas on screen, from the top left.
    Engine::Vec2 CanvasPoint(float u, float v)
    {
        for (Engine::Scene* scene : Engine::Scenes::GetLoaded()) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                if (Engine::GameObject* canvas = root->Find("GameScreen/Safe/Notepad/Paper/Canvas")) {
                    const Engine::Rect rect = canvas->GetComponent<Engine::RectTransform>()->GetScreenRect();
                    return {rect.x + rect.width * u, static_cast<float>(m_size.y) - (rect.y + rect.height * v)};
                }
            }
        }
        ADD_FAILURE() << "no sketch canvas";
        return {-1, -1};
    }
    void Sketch()
    {
        m_host->PointerDown(CanvasPoint(0.2f, 0.5f));
        m_host->PointerMove(CanvasPoint(0.5f, 0.7f));
        m_host->PointerMove(CanvasPoint(0.8f, 0.4f));
        m_host->PointerUp();
    }
    /// Hears `count` statements once the first has come in, sketching each, then lets `settle` seconds pass.
    void HearStatements(int count, double settle)
    {
        m_host->Step(3.5);
        for (int statement = 0; statement < count; ++statement) {
            Sketch();
            Tap("Safe/Next");
            m_host->Step(0.6);
        }
        m_host->Step(settle);
    }
    /// Hears the first case's two statements, sketching each, and goes to the row.
    void Statements() { HearStatements(2, 3); }
    /// Swipes the rail camera one suspect along (7 units at 16 units a screen width), then stops it.
    void SwipeOneAlong()
    {
        const float width = static_cast<float>(m_size.x);
        const float distance = width * 7.0f / 16.0f;
        const Engine::Vec2 from = Middle() + Engine::Vec2(width * 0.25f, 0);
        m_host->PointerDown(from);
        for (int i = 1; i <= 8; ++i) {
            m_host->PointerMove(from - Engine::Vec2(distance * static_cast<float>(i) / 8, 0));
        }
        m_host->PointerMove(from - Engine::Vec2(distance, 0));
        m_host->PointerUp();
        m_host->Step(0.5);
    }
    void ArrestTheOneInFront()
    {
        Tap(Middle());
        m_host->Step(0.6);
        Tap("ChooseGuilty/Arrest");
        m_host->Step(2.5);
    }

    /// Steps until something whose path holds `part` shows; false after `seconds`.
    bool WaitFor(const std::string& part, double seconds = 15)
    {
        for (double waited = 0; waited < seconds && !Shows(part); waited += 0.25) {
            m_host->Step(0.25);
        }
        return Shows(part);
    }
    /// Steps until a press at the middle of the control whose path ends with `suffix` reaches it (a pop-up that fades
    /// out over it still takes presses); false after `seconds`.
    bool WaitUntilPressable(const std::string& suffix, double seconds = 15)
    {
        const auto pressable = [&] {
            const std::vector<Desktop::LookItem> items = m_host->Look();
            return std::any_of(items.begin(), items.end(), [&](const Desktop::LookItem& item) {
                return item.path.ends_with(suffix) && item.pressable;
            });
        };
        for (double waited = 0; waited < seconds && !pressable(); waited += 0.25) {
            m_host->Step(0.25);
        }
        return pressable();
    }
    /// Every statement of the current case, sketching each, and on to the row.
    void HearEveryStatement() { HearStatements(Game::LevelManager::Instance()->GetCurrentLevel()->GetClueCount(), 3); }
    Game::SuspectManager* Row()
    {
        for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
            if (Game::SuspectManager* row = root->GetComponent<Game::SuspectManager>()) {
                return row;
            }
        }
        return nullptr;
    }
    /// Where the culprit stands in the row, from the first suspect; -1 without a row.
    int CulpritIndex()
    {
        Game::SuspectManager* row = Row();
        if (row == nullptr) {
            return -1;
        }
        const auto& suspects = row->GetSuspects();
        const auto found = std::find_if(suspects.begin(), suspects.end(),
                                        [&](const auto& suspect) { return suspect.Get() == row->Solution(); });
        return found == suspects.end() ? -1 : static_cast<int>(found - suspects.begin());
    }
    /// Walks the row to the suspect at `index` and arrests them.
    void ArrestAt(int index)
    {
        for (int i = 0; i < index; ++i) {
            SwipeOneAlong();
        }
        ArrestTheOneInFront();
    }
    /// Arrests the culprit, waits for the verdict's stamp and collects the reward.
    void ArrestTheCulpritAndCollect()
    {
        const int culprit = CulpritIndex();
        ASSERT_GE(culprit, 0);
        ArrestAt(culprit);
        ASSERT_TRUE(Shows("Success/Stamp"));
        m_host->Step(3);
        Tap("Success/Collect");
    }
    /// Hears the witness, arrests the culprit, collects the reward and waits for the jail to hand over.
    void WinCase()
    {
        HearEveryStatement();
        ASSERT_NO_FATAL_FAILURE(ArrestTheCulpritAndCollect());
        m_host->Step(0.5);
        m_host->Step(6);
    }
    /// Closes the pop-ups that the office may open (the special offer, the subscription, the free office level), as a
    /// player who buys nothing does.
    void DeclineOffers()
    {
        m_host->Step(0.5);
        for (const char* close : {"PopUp-SpecialOffer/Panel/Close", "PopUp-Subscription/Panel/Close",
                                  "PopUpUpgradeOffice/Panel/NoThanks"}) {
            if (Shows(close)) {
                Tap(close);
                m_host->Step(0.5);
            }
        }
    }
    /// From the office, the first of the three case files.
    void NextCase()
    {
        DeclineOffers();
        Tap("Safe/Play");
        m_host->Step(0.5);
        Tap("PickCase/File0");
    }

    /// Where the suspect in front of the camera stands.
    Engine::Vec2 Middle() const { return {m_size.x * 0.5f, m_size.y * 0.42f}; }
    /// A new player picks an officer, which opens the first case.
    void OpenFirstCase()
    {
        Tap("Safe/Him");
        m_host->Step(0.5);
        const Engine::Vec2 confirm = Where("Safe/Confirm");
        Tap(confirm);
        Tap(confirm); // a second press starts nothing more
    }

    /// Online, the stand-in services answer: the back end, the store and the ads.
    bool m_offline = true;
    /// The first case runs as the shipped settings say, as the forced tutorial.
    bool m_tutorial = false;
    Engine::Vec2i m_size{540, 960};
    std::filesystem::path m_data;
    std::unique_ptr<Desktop::Host> m_host;
};

} // namespace Testing
