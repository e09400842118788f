#include "app/component_types.h"
#include "core/facade/ostrel.h"
#include "engine/net/network.h"
#include "engine/scene/template.h"
#include "monetisation/ads/reward_buttons.h"
#include "monetisation/ads_fixture.h"

#include <nlohmann/json.hpp>

namespace ZRAds::UI {
namespace {

using Type = VideoEarningsButtons::ButtonTypePressed;

class RewardButtonsTest : public Testing::AdsFixture {
protected:
    // The order matters: the base sets up clock and save data, the component types must be
    // registered before Make instantiates a template that names them, and the settings must be in
    // place before the ad layer starts.
    void SetUp() override
    {
        AdsFixture::SetUp();
        ZRCore::RegisterComponentTypes();
        Settings(Testing::OPEN_SETTINGS);
        StartAds();
    }

    void TearDown() override
    {
        // Reachability is global state, so it is put back here even if a test ended early with the
        // network off.
        Engine::Network::SetReachable(true);
        AdsFixture::TearDown();
    }

    /// Three buttons, each a root with a label, under one component.
    VideoEarningsButtons& Make()
    {
        auto button = [](const char* name) {
            return nlohmann::json{
                {"name", name},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}},
                {"children", {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}};
        };
        // The component names its three buttons by the names of the child objects, so these
        // strings must match the children built below.
        nlohmann::json root = {{"name", "Buttons"},
                               {"components",
                                {{{"type", "RectTransform"}},
                                 {{"type", "VideoEarningsButtons"},
                                  {"m_doubleButton", "Double"},
                                  {"m_tripleButton", "Triple"},
                                  {"m_collectButton", "Collect"}}}},
                               {"children", {button("Double"), button("Triple"), button("Collect")}}};
        Engine::Template made("Buttons", std::make_shared<const nlohmann::json>(root));
        // The object lives in the scene, not in the template, so the reference stays good after
        // this function until the object is destroyed.
        return *made.Instantiate()->GetComponent<VideoEarningsButtons>();
    }

    void Configure(VideoEarningsButtons& buttons, bool forceTriple = false)
    {
        // The callbacks capture the fixture and not the widget, so they can still be called after
        // the widget is destroyed.
        buttons.Config(
            100, settings, [this](Type type) { clicked.push_back(type); },
            [this](Type type, int multiplier) { succeeded.emplace_back(type, multiplier); }, forceTriple,
            [this] { ++failed; }, -1);
    }

    int Ignored() const
    {
        // The sub-key is the earningsType of the settings below; another earnings type would have
        // a count of its own.
        return ZRCore::Ostrel::GetInt(VideoEarningsButtons::DOUBLE_BUTTON_IGNORE_COUNT, 0,
                                      ZRCore::SaveData::SubKey("offline"));
    }

    /// Plays the offered video to its end.
    void Watch()
    {
        Frames(0.1);
        // A failed assertion returns from Watch alone; the calling test goes on.
        ASSERT_TRUE(mediation.GetScreen().IsShowing());
        Frames(5.1);
        mediation.GetScreen().PressClose();
        Frames(0.5);
    }

    ZRMorva::VideoRewardButtonSettings settings{.adLocationDouble = "double_money",
                                                .adLocationTriple = "triple_money",
                                                .earningsType = "offline",
                                                .ignoreDoubleTargetShowTriple = 3,
                                                .collectButtonDelayTime = 2500,
                                                .doubleTripleButtonDelayTime = 1000,
                                                .resetDoubleIgnoreCount = true};
    std::vector<Type> clicked;
    std::vector<std::pair<Type, int>> succeeded;
    int failed = 0;
};

TEST_F(RewardButtonsTest, TheCollectButtonWaitsWholeSecondsAndTheOfferComesAfterItsOwnDelay)
{
    VideoEarningsButtons& buttons = Make();
    Configure(buttons);
    EXPECT_FALSE(buttons.GetCollectButton().IsShown());
    EXPECT_FALSE(buttons.GetDoubleButton().IsShown());
    Frames(1.1);
    // 1.1 s is just past the 1000 ms of the offer and well short of the collect button's delay.
    EXPECT_TRUE(buttons.GetDoubleButton().IsShown());
    EXPECT_FALSE(buttons.GetTripleButton().IsShown());
    EXPECT_FALSE(buttons.GetCollectButton().IsShown());
    Frames(1.0); // 2500 ms is 2 whole seconds
    EXPECT_TRUE(buttons.GetCollectButton().IsShown());
}

TEST_F(RewardButtonsTest, PassingOverTheDoubleThreeTimesOffersTheTripleWhichResetsTheCount)
{
    for (int collect = 0; collect < 3; ++collect) {
        // A new widget for each round, as the count is carried by save data and not by the object.
        VideoEarningsButtons& buttons = Make();
        Configure(buttons);
        Frames(2.1);
        EXPECT_EQ(buttons.GetVideoRewardTryingToShow(), Type::DOUBLE);
        // Collecting while the double is on offer is what counts as passing it over. It pays at
        // once with multiplier 1.
        buttons.OnCollectPressed();
        Engine::GameObject::Destroy(&buttons.GetGameObject());
    }
    EXPECT_EQ(Ignored(), 3);
    // The outer parentheses keep the commas of the template arguments and braces from splitting
    // the macro's arguments.
    EXPECT_EQ(succeeded, (std::vector<std::pair<Type, int>>(3, {Type::COLLECT, 1})));

    // The triple now: a finished one, with the reset set, brings the count back to 0.
    succeeded.clear();
    VideoEarningsButtons& triple = Make();
    Configure(triple);
    Frames(1.1);
    // The count of 3 has reached ignoreDoubleTargetShowTriple, so the triple takes the place of
    // the double.
    ASSERT_TRUE(triple.GetTripleButton().IsShown());
    EXPECT_FALSE(triple.GetDoubleButton().IsShown());
    triple.OnTriplePressed();
    Watch();
    EXPECT_EQ(succeeded, (std::vector<std::pair<Type, int>>{{Type::TRIPLE, 3}}));
    EXPECT_EQ(Ignored(), 0);

    // A finished double leaves the count as it was, and pays even once its buttons are gone.
    ZRCore::Ostrel::SetInt(VideoEarningsButtons::DOUBLE_BUTTON_IGNORE_COUNT, 1, ZRCore::SaveData::SubKey("offline"));
    succeeded.clear();
    // A count of 1 is below the target of 3, so the double is offered again.
    VideoEarningsButtons& doubled = Make();
    Configure(doubled);
    Frames(1.1);
    doubled.OnDoublePressed();
    // Destroyed after the request but before the video has opened; the reward must not depend on
    // the widget.
    Engine::GameObject::Destroy(&doubled.GetGameObject());
    Watch();
    EXPECT_EQ(succeeded, (std::vector<std::pair<Type, int>>{{Type::DOUBLE, 2}}));
    EXPECT_EQ(Ignored(), 1);
    // clicked is not cleared between the rounds, so it holds the five presses of the whole test in
    // order.
    EXPECT_EQ(clicked, (std::vector<Type>{Type::COLLECT, Type::COLLECT, Type::COLLECT, Type::TRIPLE, Type::DOUBLE}));
}

TEST_F(RewardButtonsTest, ADoubleWithoutNetworkAsksForNoVideoAndCallsNothing)
{
    VideoEarningsButtons& buttons = Make();
    Configure(buttons, true);
    Frames(1.1);
    // The stored count is 0 here, so the force flag alone brings up the triple.
    EXPECT_TRUE(buttons.GetTripleButton().IsShown()); // forced
    Engine::Network::SetReachable(false);
    buttons.OnDoublePressed();
    buttons.OnTriplePressed();
    Frames(0.5);
    EXPECT_FALSE(mediation.GetScreen().IsShowing());
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(succeeded.empty());
    // A press without network is dropped before the click callback, and it is not reported as a
    // failed video either.
    EXPECT_EQ(failed, 0);
}

} // namespace
} // namespace ZRAds::UI
