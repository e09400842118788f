/*
 * Tests when the rating pop-up is offered, how the stars lead to a choice, and what is reported
 * when it closes. The fixture builds the services it needs on top of the UI fixture: save data,
 * usage statistics, texts, and settings that ask after 2 plays and treat 4 stars as the threshold.
 * Tests record plays, ask the manager to show the pop-up, find it on the canvas and press its
 * buttons directly. Frames lets closing and waiting finish, and a saved flag keeps the question
 * from being asked twice.
 */
#include "core/savedata/buckets.h"
#include "engine/assets/assets.h"
#include "engine/net/url_opener.h"
#include "engine/ui/text.h"
#include "services/core_fixture.h"
#include "services/localisation/text_manager.h"
#include "services/rating/ratings_manager.h"
#include "services/stats/use_stats_manager.h"
#include "services/ui_fixture.h"
#include "support/fixed_settings.h"
#include "support/recorded_analytics.h"

namespace ZRRating {
namespace {

class Prefab final : public Rating::RatingsManager::IDelegate {
public:
    std::shared_ptr<const Engine::Template> GetRatingPrefabObject() override
    {
        return Engine::Assets::Load<Engine::Template>("Templates/PopUps/PopUp-Rate");
    }
};

/// The pop-up fixture with save data and usage statistics.
class RatingTest : public Testing::UiTest {
protected:
    // The order follows the dependencies: save data is initialised before the umbrella and the
    // statistics receive it, and the texts before they are handed to the umbrella.
    void SetUp() override
    {
        Testing::UiTest::SetUp();
        m_saveData.Initialise(nullptr, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
        m_stats.Initialise(&m_saveData);
        ZRCore::CoreServices::Initialise({.useStats = &m_stats});
        m_text.Initialise();
        ZRCore::Umbrella::InitialiseLocalisationUmbrella(m_text);
        m_manager.Initialise(&m_prefab);
        m_settings.Set([](ZRGameSettings::GameSettings& view) {
            view.Rating = std::make_shared<ZRGameSettings::Rating>();
            view.Rating->Enabled = true;
            view.Rating->RatingReviewThreshold = 4;
            view.Rating->ShowAfterXGames = 2;
        });
    }
    // Returns the open rating pop-up or null. One that is being destroyed can still be a child of
    // the canvas, so it is skipped and counts as closed.
    UI::RatePopUp* Shown() const
    {
        for (const auto& child : m_coreUI.GetCanvas()->GetGameObject().GetChildren()) {
            if (auto* popUp = child->GetComponent<UI::RatePopUp>(); popUp != nullptr && !child->IsDestroying()) {
                return popUp;
            }
        }
        return nullptr;
    }

    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
    ZRCore::Stats::UseStatsManager m_stats;
    Prefab m_prefab;
    ZRLocalisation::Localisation::TextManager m_text;
    Rating::RatingsManager m_manager;
    Testing::FixedSettingsSection m_settings;
};

TEST_F(RatingTest, AsksOnceAfterEnoughPlays)
{
    m_stats.RecordANewPlay();
    m_manager.TryShowRatingsPopUp();
    // One play is below ShowAfterXGames, which is 2, so nothing appears; the next play reaches it.
    EXPECT_EQ(Shown(), nullptr);
    m_stats.RecordANewPlay();
    m_manager.TryShowRatingsPopUp();
    ASSERT_NE(Shown(), nullptr);
    Shown()->OnNotNowPressed();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    m_manager.TryShowRatingsPopUp();
    EXPECT_EQ(Shown(), nullptr) << "never asked twice, even when dismissed";
    EXPECT_TRUE(ZRCore::Umbrella::Core()->GetBool(ZRCore::SaveData::BucketRating::RATING_SHOWN, false));
}

TEST_F(RatingTest, TheShownPopUpIsReportedOnceWithItsTypeAndHowItClosed)
{
    // Leaving feedback opens an address. This handler claims success without opening anything, so
    // that path can be completed here.
    Engine::UrlOpener::SetHandler([](std::string_view) { return true; });
    m_stats.RecordANewPlay();
    m_stats.RecordANewPlay();
    struct Case {
        const char* closeType;
        std::function<void(UI::RatePopUp&)> close;
    };
    const std::vector<Case> cases = {
        {"Close", [](UI::RatePopUp& popUp) { popUp.OnClosedPopUpPressed(); }},
        {"Not Now", [](UI::RatePopUp& popUp) { popUp.OnNotNowPressed(); }},
        {"Leave Feedback",
         [this](UI::RatePopUp& popUp) {
             // Two stars are below the threshold of 4, so the confirm button leads to feedback
             // rather than to a rating.
             popUp.OnStarPressed(2);
             Frames(2); // the feedback button comes after a wait
             popUp.OnConfirmPressed();
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.closeType);
        // A new recorder for each case means the count of one event belongs to this pop-up alone.
        Testing::RecordedAnalytics analytics;
        // The flag is set once the pop-up has been shown, so without this reset the second case
        // would get no pop-up.
        ZRCore::Umbrella::Core()->SetBool(ZRCore::SaveData::BucketRating::RATING_SHOWN, false);
        m_manager.TryShowRatingsPopUp();
        ASSERT_NE(Shown(), nullptr);
        EXPECT_TRUE(analytics.Named("player_popup").empty()) << "open until the pop-up closes";
        each.close(*Shown());
        Frames(1);
        const auto events = analytics.Named("player_popup");
        ASSERT_EQ(events.size(), 1u);
        // A key that is missing or does not hold a string reads as "(none)", so the comparison
        // fails with a readable message instead of following a null pointer.
        const auto text = [&events](const char* key) {
            const auto* value = events[0].keys.Find(key);
            const std::string* found = value != nullptr ? value->As<std::string>() : nullptr;
            return found != nullptr ? *found : std::string("(none)");
        };
        EXPECT_EQ(text("app_action_type"), "ZRRating.UI.RatePopUp");
        EXPECT_EQ(text("app_action_context"), each.closeType);
    }
    // The handler is shared by the whole process and would otherwise stay in force for later
    // tests.
    Engine::UrlOpener::SetHandler({});
}

TEST_F(RatingTest, LowRatingsWaitBeforeOfferingFeedbackAndAHighOneWins)
{
    m_stats.RecordANewPlay();
    m_stats.RecordANewPlay();
    m_manager.TryShowRatingsPopUp();
    UI::RatePopUp* popUp = Shown();
    ASSERT_NE(popUp, nullptr);
    Frames(0.5);
    // Three stars are below the threshold, so the choice stays open during the wait. Five stars
    // settle it at once, with no frame needed.
    popUp->OnStarPressed(3);
    Frames(1);
    EXPECT_FALSE(popUp->IsRated()) << "another star can still be chosen";
    popUp->OnStarPressed(5);
    EXPECT_TRUE(popUp->IsRated());
    // Long enough for the wait begun by the three stars to run out, had the five stars not ended
    // it.
    Frames(2);
    EXPECT_EQ(popUp->GetRating(), 5);
    const auto* label = popUp->GetGameObject().Find("Panel/Confirm/Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), "Rate") << "the low rating's buttons never appear";
    popUp->OnStarPressed(1);
    EXPECT_EQ(popUp->GetRating(), 5) << "the choice is final";
    popUp->OnConfirmPressed();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr) << "without a store page to go to, the pop-up closes rather than locking";
}

} // namespace
} // namespace ZRRating
