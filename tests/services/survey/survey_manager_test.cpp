#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/schemas.h"
#include "core/savedata/buckets.h"
#include "engine/net/network.h"
#include "platform/services.h"
#include "services/core_fixture.h"
#include "services/gamecore/bank.h"
#include "services/stats/use_stats_manager.h"
#include "services/survey/survey_manager.h"
#include "services/ui_fixture.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"
#include "settings/game_settings_manager.h"
#include "standins/webview/web_view_standin.h"
#include "support/fixed_settings.h"

namespace ZRGameCore::Survey {
namespace {

using Bucket = ZRCore::SaveData::BucketGameCore;

// Keeps only the names of logged events, in order, so tests can tell which were sent without
// depending on their fields.
class SurveyNames final : public ZRAnalytics::Analytics::BaseProvider {
public:
    void StartSession() override {}
    void FlushSession() override {}
    void LogEventInternal(ZRAnalytics::Analytics::BaseSchema& event) override { names.push_back(event.GetEventName()); }
    std::vector<std::string> names;
};

class SurveyTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        Testing::UiTest::SetUp();
        m_saveData.Initialise(nullptr, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
        // This already counts as boot 1, so the first NextBoot in a test is boot 2. It comes after
        // the save store is ready, because the statistics read and write it.
        NextBoot();
        m_view->Survey = std::make_shared<ZRGameSettings::Survey>();
        Testing::FixedSettings* settings = m_boot->AddComponent<Testing::FixedSettings>();
        settings->view = m_view;
        m_settingsManager.Initialise(*settings);
        ZRCore::Umbrella::InitialiseGameSettingsUmbrella(m_settingsManager);
        m_recorder = m_boot->AddComponent<SurveyNames>();
        m_analytics.RegisterProvider(m_recorder);
        ZRCore::Umbrella::InitialiseAnalyticsUmbrella(&m_analytics, &m_validator);
        Platform::GetServices().webViews = &m_webViews;
        // The rules used by the tests: first offered from boot 3 with two games, then again five
        // boots after the last showing with one game, and at most two showings.
        ZRGameSettings::Survey& rules = *m_view->Survey;
        rules.Enabled = true;
        rules.SurveyUrl = "https://quillo.example/survey";
        rules.TimesToShowSurvey = 2;
        rules.FirstShowAfterXBoots = 3;
        rules.FirstShowAfterXGames = 2;
        rules.LoopShowAfterXBoots = 5;
        rules.LoopShowAfterXGames = 1;
    }
    void TearDown() override
    {
        // The table holds the address of a fixture member, which is destroyed after this method.
        // It is cleared first so that no later test finds it.
        Platform::GetServices().webViews = nullptr;
        Testing::UiTest::TearDown();
    }
    /// The next boot, with its own usage statistics, and `games` played in it.
    void NextBoot(int games = 0)
    {
        m_stats = std::make_unique<ZRCore::Stats::UseStatsManager>();
        m_stats->Initialise(&m_saveData);
        // The reset takes away every registered service, so the canvas is handed over again
        // together with the new statistics.
        ZRCore::CoreServices::Reset();
        ZRCore::CoreServices::Initialise({.useStats = m_stats.get(), .coreUI = &m_coreUI});
        Play(games);
    }
    void Play(int games)
    {
        for (int game = 0; game < games; ++game) {
            m_stats->RecordANewPlay();
        }
    }
    int Counter(const ZRCore::SaveData::SaveKey& key) { return Core().GetInt(key, 0); }
    ZRCore::CoreAccess& Core() { return *ZRCore::Umbrella::Core(); }

    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
    std::unique_ptr<ZRCore::Stats::UseStatsManager> m_stats;
    /// A settings view with a survey section that each test sets before announcing it.
    std::shared_ptr<ZRGameSettings::GameSettings> m_view = std::make_shared<ZRGameSettings::GameSettings>();
    ZRGameSettings::GameSettingsManager m_settingsManager;
    ZRAnalytics::Analytics::EventValidator m_validator;
    // Declared after m_validator because it takes its address: members are constructed in this
    // order and destroyed in reverse.
    ZRAnalytics::Analytics::AnalyticsManager m_analytics{&m_validator};
    SurveyNames* m_recorder = nullptr;
    Standins::WebViewsStandIn m_webViews;
};

TEST_F(SurveyTest, TheRulesOfferTheSurveyAfterTheBootsAndGamesAndLoopFromTheLastShowing)
{
    SurveyManager survey;
    // The rules are already enabled in the view, but the manager offers nothing until an update
    // event has arrived.
    EXPECT_FALSE(survey.CanShowSurvey()) << "no settings announced yet";
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();

    NextBoot(2);
    EXPECT_FALSE(survey.CanShowSurvey()) << "boot 2 of 3";
    // Three games have been played in all, yet just one belongs to this boot. Two are needed
    // within the same boot, so the survey is still held back.
    NextBoot(1);
    EXPECT_FALSE(survey.CanShowSurvey()) << "boot 3, one game of two";
    Play(1);
    EXPECT_TRUE(survey.CanShowSurvey());

    survey.ShowSurvey();
    EXPECT_EQ(Counter(Bucket::SURVEY_BOOT_COUNT_LAST_SHOWN), 3);
    EXPECT_FALSE(survey.CanShowSurvey()) << "the loop waits five more boots";
    // The last showing was at boot 3 and the loop needs five more, so 3 + 5 = 8 is the first boot
    // that qualifies. Each boot plays the one game the loop asks for.
    for (int boot = 4; boot <= 8; ++boot) {
        NextBoot(1);
        EXPECT_EQ(survey.CanShowSurvey(), boot == 8) << "boot " << boot;
    }
    survey.ShowSurvey();
    NextBoot(1);
    EXPECT_FALSE(survey.CanShowSurvey()) << "shown as often as the settings allow";
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_SHOWN), 2);
    EXPECT_EQ(Counter(Bucket::SURVEY_GAME_POPUP_TIMES_SHOWN), 2);
}

TEST_F(SurveyTest, TheSurveyPageGetsItsCloseButtonAndClosesFromItOrFromExit)
{
    SurveyManager survey;
    // Showing does not check the rules itself: this is boot 1 and no settings were announced, yet
    // the page opens.
    survey.ShowSurvey();
    EXPECT_EQ(m_recorder->names, (std::vector<std::string>{"survey_shown"}));
    Standins::WebViewStandIn* page = m_webViews.GetLast();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShowing());
    EXPECT_EQ(page->GetUrl(), "https://quillo.example/survey");
    EXPECT_FALSE(page->HasPageButton());
    Frames(0.1); // the page finishes, the packaged script goes in and is run
    EXPECT_TRUE(page->HasPageButton());
    page->PressPageButton();
    // Closing destroys the object that owns the view, so the page pointer is not used after these
    // frames.
    Frames(0.1);
    EXPECT_FALSE(survey.IsOpen());
    EXPECT_EQ(m_webViews.GetLast(), nullptr) << "the view went with its object";
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_CLOSED), 1);

    survey.ShowSurvey();
    // The second way out, by the view's own exit. It must count as a close just as the page button
    // does, which takes the counter from 1 to 2.
    m_webViews.GetLast()->PressDone();
    Frames(0.1);
    EXPECT_FALSE(survey.IsOpen());
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_CLOSED), 2);
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_SHOWN), 2);
}

TEST_F(SurveyTest, AnEmptyAddressOpensNothingButCountsAsShown)
{
    m_view->Survey->SurveyUrl = "";
    SurveyManager survey;
    survey.ShowSurvey();
    EXPECT_FALSE(survey.IsOpen());
    EXPECT_EQ(m_webViews.GetLast(), nullptr);
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_SHOWN), 1);
    EXPECT_EQ(m_recorder->names, (std::vector<std::string>{"survey_shown"}));
}

TEST_F(SurveyTest, TheButtonShowsOnlyWhileTheSurveyMayBeOfferedAndOfflineShowsTheInformation)
{
    GameCoreAccess gameCore(nullptr, nullptr);
    ZRCore::Umbrella::InitialiseGameCoreUmbrella(&gameCore);
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // Makes a fresh button each time and runs one frame, which lets the component start and switch
    // its object off when the survey may not be offered.
    const auto button = [this] {
        Engine::GameObject* object = Engine::GameObject::Create("Survey");
        object->AddComponent<SurveyButton>();
        Frames(1.0 / 60);
        return object;
    };
    EXPECT_FALSE(button()->IsActiveSelf()) << "boot 1 of 3";

    // Boot 1 with no games now meets the rules. The view is shared with the settings, so the next
    // button sees the change without another announcement.
    m_view->Survey->FirstShowAfterXBoots = 1;
    m_view->Survey->FirstShowAfterXGames = 0;
    Engine::GameObject* shown = button();
    EXPECT_TRUE(shown->IsActiveSelf());
    Engine::Network::SetReachable(false);
    const std::size_t before = m_coreUI.GetCanvas()->GetGameObject().GetChildren().size();
    // Offline, the press adds a pop-up to the canvas in place of opening the page, and the showing
    // is not counted.
    shown->GetComponent<SurveyButton>()->OnSurveyPressed();
    EXPECT_EQ(m_coreUI.GetCanvas()->GetGameObject().GetChildren().size(), before + 1) << "the information pop-up";
    EXPECT_EQ(m_webViews.GetLast(), nullptr);
    EXPECT_EQ(Counter(Bucket::SURVEY_TIMES_SHOWN), 0);
    // Reachability is shared engine state, so this both lets the second press open the page and
    // leaves the network up for later tests.
    Engine::Network::SetReachable(true);
    shown->GetComponent<SurveyButton>()->OnSurveyPressed();
    EXPECT_NE(m_webViews.GetLast(), nullptr);
}

} // namespace
} // namespace ZRGameCore::Survey
