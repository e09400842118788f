/*
 * Tests pop-ups from opening to closing, along with the animator, coin counter, settings screen
 * and time freeze that belong to the same interface. Pop-ups are opened through PopUpBase and
 * placed on the shared canvas, where tests find them as children in the order they were opened.
 * Closing normally waits for an outro, so tests run simulated frames between an action and its
 * result. Several tests also change state that outlives them, such as event subscriptions, the
 * link handler or reachability.
 */
#include "core/events/core_events.h"
#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_data_manager.h"
#include "engine/net/network.h"
#include "engine/net/url_opener.h"
#include "engine/ui/text.h"
#include "services/gamecore/game_core_events.h"
#include "services/localisation/text_manager.h"
#include "services/network/network_settings.h"
#include "services/ui/pop_up_base.h"
#include "services/ui/ui_animator.h"
#include "services/ui_fixture.h"
#include "services/widgets/settings_pop_up.h"
#include "support/fixed_settings.h"

namespace ZRCore::UI {
namespace {

using Events::CoreEvents;

class PopUpTest : public Testing::UiTest {
protected:
    // Opens the standard information pop-up and counts its close callbacks in closed. The callback
    // keeps the pointer, so the counter must outlive the pop-up.
    PopUpInfo* Show(int* closed)
    {
        return PopUpBase::ShowPopup<PopUpInfo>(m_coreUI.GetDelegate()->GetInfoPopUp(), [closed] { ++*closed; });
    }
};

TEST_F(PopUpTest, BackClosesOnlyTheSolePopUpAndTheOutroPlaysBeforeTheCallback)
{
    int firstClosed = 0;
    int secondClosed = 0;
    PopUpInfo* first = Show(&firstClosed);
    PopUpInfo* second = Show(&secondClosed);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_EQ(&second->GetGameObject(), m_coreUI.GetCanvas()->GetGameObject().GetChildren().back().get());
    // Long enough for the intro to end, so both pop-ups rest in "Idle" before they are closed.
    Frames(0.5);

    CoreEvents::SendSystemBackPressedEvent();
    Frames(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2) << "with two open, Back closes none";

    // A reference that notices destruction: it tests false once the pop-up is gone, where the
    // plain pointer would dangle.
    Engine::Ref<PopUpInfo> kept(first);
    second->Close(false);
    EXPECT_EQ(secondClosed, 0) << "the callback waits for the outro";
    // Right after Close the animator still reports the old state; the outro is taken up in the
    // frames that follow. The callback has not come after 0.1 s but has after 0.6 s.
    EXPECT_EQ(second->GetComponent<UIAnimator>()->GetCurrentAnim(), "Idle");
    Frames(0.1);
    EXPECT_EQ(secondClosed, 0);
    Frames(0.5);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);

    // Now only the first pop-up is left, so the same event closes it.
    CoreEvents::SendSystemBackPressedEvent();
    Frames(1);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
}

TEST_F(PopUpTest, ClosingTwiceCallsBackOnceAndAnInactivePopUpStillCallsBack)
{
    int closed = 0;
    int announced = 0;
    // The event is static and the callback refers to a local counter, which is why it is
    // unsubscribed at the end.
    CoreEvents::PopupClosed.Subscribe(this, 1, [&](PopUpBase*) { ++announced; });
    PopUpInfo* popUp = Show(&closed);
    Frames(0.5);
    popUp->Close(true);
    // The second call arrives while the first close is still under way and must not bring a second
    // callback or announcement.
    popUp->Close(true);
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(announced, 1);

    PopUpInfo* hidden = Show(&closed);
    // An inactive object plays no animation, so waiting for an outro would never end. The count
    // therefore rises to 2 within 0.1 s.
    hidden->GetGameObject().SetActive(false);
    hidden->Close(false);
    Frames(0.1);
    EXPECT_EQ(closed, 2) << "the outro cannot play, so it closes at once";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    CoreEvents::PopupClosed.Unsubscribe(this, 1);
}

TEST_F(PopUpTest, APopUpThatWasNeverShownIsNeverCounted)
{
    int closed = 0;
    Show(&closed);
    // Instantiating the template directly bypasses ShowPopup, so the count stays at 1. Destroying
    // the stray must not lower it either, or the pop-up that is really open would be missed.
    Engine::GameObject* stray = m_coreUI.GetDelegate()->GetInfoPopUp()->Instantiate();
    Frames(0.1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    Engine::GameObject::Destroy(stray);
    Frames(0.1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(PopUpTest, WithoutACanvasNothingIsShown)
{
    // Resetting the services takes away the canvas that pop-ups are placed on, so ShowPopup has
    // nowhere to put one and returns null.
    ZRCore::CoreServices::Reset();
    int closed = 0;
    EXPECT_EQ(Show(&closed), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpTest, TheForcedConnectionPopUpIgnoresBackAndClosesOnceOnline)
{
    Network::NetworkSettingsManager network;
    network.Initialise(&m_coreUI);
    ZRCore::CoreServices::Initialise({.network = &network});
    Engine::Network::SetReachable(false);
    int closed = 0;
    EXPECT_TRUE(network.CheckCanPlay([&] { ++closed; })) << "the rule is off until the settings switch it on";
    Testing::FixedSettingsSection settings;
    // Both nested sections are null until they are made, so each level is created before the
    // switch inside it is set.
    settings.Set([](ZRGameSettings::GameSettings& view) {
        view.Connectivity = std::make_shared<ZRGameSettings::Connectivity>();
        view.Connectivity->ForceConnectionPopup = std::make_shared<ZRGameSettings::ForceConnectionPopup>();
        view.Connectivity->ForceConnectionPopup->Enabled = true;
    });
    EXPECT_FALSE(network.CheckCanPlay([&] { ++closed; }));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // It is the only pop-up open, and Back would close an ordinary one in that position. This one
    // must stay, even after three seconds offline.
    CoreEvents::SendSystemBackPressedEvent();
    Frames(3);
    EXPECT_EQ(closed, 0);
    Engine::Network::SetReachable(true);
    // Leaves time for the pop-up to notice the connection and to close. Only then does the
    // callback run, once, and play is allowed again.
    Frames(1.6);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(network.CheckCanPlay([&] { ++closed; }));
}

TEST_F(PopUpTest, TheInformationPopUpKeepsItsTextUnlessGivenOne)
{
    // An empty text leaves the template's own wording in place. The second pop-up replaces it,
    // which shows that one does not alter the other.
    m_coreUI.ShowInfoPopUp({}, "");
    m_coreUI.ShowInfoPopUp({}, "The printer ate the report.");
    Frames(0.1);
    std::vector<std::string> bodies;
    // Children come in opening order, so bodies[0] belongs to the pop-up without a text and
    // bodies[1] to the other.
    for (const auto& child : m_coreUI.GetCanvas()->GetGameObject().GetChildren()) {
        bodies.push_back(child->Find("Panel/Body")->GetComponent<Engine::Text>()->GetText());
    }
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0], "The printer ate the report.");
    EXPECT_FALSE(bodies[0].empty());
    EXPECT_EQ(bodies[1], "The printer ate the report.");
}

class UIAnimatorTest : public Testing::UiTest {};

TEST_F(UIAnimatorTest, AStateAlreadyPlayingIsRefusedAndAnUnknownOneIgnored)
{
    int closed = 0;
    PopUpInfo* popUp = PopUpBase::ShowPopup<PopUpInfo>(m_coreUI.GetDelegate()->GetInfoPopUp(), [&] { ++closed; });
    Frames(0.5);
    UIAnimator* animator = popUp->GetComponent<UIAnimator>();
    int finished = 0;
    // The pop-up has rested in "Idle" since its intro ended, so this request is logged and
    // refused, and its callback is dropped.
    animator->PlayAnimation(
        "Idle", [&] { ++finished; }, 0, true);
    EXPECT_TRUE(Logged("Trying to play animation: Idle, but it is alreay playing"));
    animator->PlayAnimation("Wobble", [&] { ++finished; });
    // "Intro" is already listed, so adding it again leaves the list at three states.
    animator->AddState("Intro");
    EXPECT_EQ(animator->GetAnimationList().size(), 3u);
    animator->PlayAnimation("Intro", [&] { ++finished; });
    // "Intro" plays to its end and calls back once; the animator then moves on to "Idle" by
    // itself, and the tracked name has to follow.
    Frames(1);
    EXPECT_EQ(finished, 1) << "only the known state that was not playing calls back";
    EXPECT_EQ(animator->GetCurrentAnim(), "Idle") << "states entered by the animator's own transitions are tracked";
}

} // namespace
} // namespace ZRCore::UI

namespace ZRUserInterface {
namespace {

class CoinWidgetTest : public Testing::UiTest {};

TEST_F(CoinWidgetTest, TheCountRollsTowardsTheBalanceAndIgnoresOtherCurrencies)
{
    const char* text = R"({"name": "Coins", "components": [{"type": "CoinWidget", "m_currentMoney": "Amount"}],
        "children": [{"name": "Amount", "components": [{"type": "Text"}]}]})";
    // Builds the widget straight from the text above and attaches it to the active scene, so the
    // test needs no template file.
    Engine::GameObject* object = Engine::SceneBuilder::Attach(
        Engine::SceneBuilder::Build(Engine::Json::parse(text), "Coins"), nullptr, &Engine::Scenes::GetActive());
    auto* widget = object->GetComponent<CoinWidget>();
    // The widget gets some frames to start before the event is sent, since an event reaches only
    // those already subscribed.
    Frames(0.1);
    ZRGameCore::Events::GameCoreEvents::SendMoneyValueChanged(100, "", 100);
    std::vector<std::int64_t> shown{0};
    // Stops after 240 frames, 4 s of simulated time, so a widget that never reaches 100 fails the
    // test without hanging it.
    for (int frame = 0; frame < 240 && widget->GetShownValue() != 100; ++frame) {
        Frames(1.0 / 60);
        // Keeps only changes, so frames in which the count stands still add nothing to the
        // sequence.
        if (shown.empty() || shown.back() != widget->GetShownValue()) {
            shown.push_back(widget->GetShownValue());
        }
    }
    // Guards the reads below: the first four values and the last but one must exist.
    ASSERT_GE(shown.size(), 4u);
    // The steps fit a quarter of the remaining gap, rounded down: 100 / 4 = 25, then 75 / 4 gives
    // 18 for 43, then 57 / 4 gives 14 for 57. Near the end a quarter would round to 0, so the
    // count goes on by ones.
    EXPECT_EQ((std::vector<std::int64_t>(shown.begin(), shown.begin() + 4)),
              (std::vector<std::int64_t>{0, 25, 43, 57}));
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(shown[shown.size() - 2], 99) << "it ends in steps of one";
    EXPECT_EQ(object->Find("Amount")->GetComponent<Engine::Text>()->GetText(), "100");
    ZRGameCore::Events::GameCoreEvents::SendMoneyValueChanged(5, "gems", 5);
    Frames(0.5);
    EXPECT_EQ(widget->GetShownValue(), 100);
}

} // namespace
} // namespace ZRUserInterface

namespace ZRCore::UI {
namespace {

class SettingsPopUpTest : public Testing::UiTest {
protected:
    /// Opens the pop-up as its button does and says which of the two sound switches it offers.
    std::pair<bool, bool> OfferedSwitches()
    {
        auto* popUp = PopUpBase::ShowPopup<ZRUserInterface::SettingsPopUp>(ZRUserInterface::SettingsPopUp::PATH, {});
        // Fatal assertions cannot be used in a function that returns a value, so this one only
        // records the failure and the null checks below keep the rest from crashing.
        EXPECT_NE(popUp, nullptr);
        Frames(0.1);
        const auto shown = [popUp](const char* path) {
            Engine::GameObject* toggle = popUp != nullptr ? popUp->GetGameObject().Find(path) : nullptr;
            // A switch counts as offered only if it exists and its parents are active as well, so
            // hiding the whole row also hides the switch.
            return toggle != nullptr && toggle->IsActiveInHierarchy();
        };
        const std::pair<bool, bool> offered{shown("Panel/Sound/Toggle"), shown("Panel/Music/Toggle")};
        if (popUp != nullptr) {
            popUp->Close(false);
        }
        // Lets the pop-up finish closing, so the next call starts without it.
        Frames(1);
        return offered;
    }
};

TEST_F(SettingsPopUpTest, OffersOnlyTheSoundSwitchesThatTheRemoteSettingsLeaveOn)
{
    EXPECT_EQ(OfferedSwitches(), std::make_pair(true, true)) << "without settings both are offered";
    Testing::FixedSettingsSection settings;
    settings.Set([](ZRGameSettings::GameSettings& view) {
        view.Audio = std::make_shared<ZRGameSettings::Audio>();
        view.Audio->EnableMusic = true;
        view.Audio->EnableSFX = false;
    });
    // The first value is the sound switch and the second the music switch, so effects off and
    // music on give false and true.
    EXPECT_EQ(OfferedSwitches(), std::make_pair(false, true));
}

class SettingsLinksTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        Testing::UiTest::SetUp();
        // The save store is ready before the facade is given its address, and the texts are loaded
        // before they are registered.
        m_saveData.Initialise(nullptr, {});
        Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
        m_text.Initialise();
        Umbrella::InitialiseLocalisationUmbrella(m_text);
        Engine::Network::SetReachable(true);
        Engine::UrlOpener::SetHandler([](std::string_view) { return false; }); // a desktop with no opener
    }
    void TearDown() override
    {
        // The handler is shared engine state, so it is cleared before the next test.
        Engine::UrlOpener::SetHandler({});
        Testing::UiTest::TearDown();
    }
    /// The bodies of the information pop-ups on screen.
    std::vector<std::string> InfoBodies() const
    {
        std::vector<std::string> bodies;
        for (const auto& child : m_coreUI.GetCanvas()->GetGameObject().GetChildren()) {
            // The settings pop-up sits on the same canvas; a child without this body is passed
            // over, so only information pop-ups are counted.
            if (Engine::GameObject* body = child->Find("Panel/Body")) {
                bodies.push_back(body->GetComponent<Engine::Text>()->GetText());
            }
        }
        return bodies;
    }

    SaveData::SaveDataManager m_saveData;
    EventsQueue m_queue;
    ZRLocalisation::Localisation::TextManager m_text;
};

TEST_F(SettingsLinksTest, SupportAndRestoreAnswerEvenWhereNothingCanBeOpened)
{
    auto* popUp = PopUpBase::ShowPopup<ZRUserInterface::SettingsPopUp>(ZRUserInterface::SettingsPopUp::PATH, {});
    ASSERT_NE(popUp, nullptr);
    Frames(0.1);
    popUp->OnEmailPressed();
    Frames(0.1);
    // The expected recipient comes from the same text table as the game's, so the test holds
    // whatever address the table contains.
    const std::string recipient = ZRLocalisation::Localisation::TextManager::Localise("SettingsScreen.EmailRecipient");
    std::vector<std::string> bodies = InfoBodies();
    ASSERT_EQ(bodies.size(), 1u) << "the unopened mail link is answered by one information pop-up";
    EXPECT_NE(bodies[0].find(recipient), std::string::npos) << bodies[0];
    EXPECT_EQ(bodies[0].find("mailto:"), std::string::npos) << "the address is shown, not the raw link";

    popUp->OnRestorePurchases();
    Frames(0.1);
    bodies = InfoBodies();
    // The first answer is still open, so the one for restoring purchases is added behind it.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], ZRLocalisation::Localisation::TextManager::Localise("PopUpLink.RestoreNotNeeded"));
}

TEST_F(SettingsLinksTest, TheFootNamesTheGameAndThisBuildsVersion)
{
    auto* popUp = PopUpBase::ShowPopup<ZRUserInterface::SettingsPopUp>(ZRUserInterface::SettingsPopUp::PATH, {});
    ASSERT_NE(popUp, nullptr);
    Frames(0.1);
    const Engine::GameObject* line = popUp->GetGameObject().Find("Panel/Version");
    ASSERT_NE(line, nullptr);
    // The version is written out in full, so this text has to change together with the build's
    // version.
    EXPECT_EQ(line->GetComponent<Engine::Text>()->GetText(), "Quillo 1.5.2.2003");
}

TEST_F(SettingsLinksTest, AnOpenedLinkShowsNothingAndAnUnopenedOneNamesItsAddress)
{
    // Replaces the refusing handler from SetUp. OpenLink passes the handler's answer back, and
    // only a refusal brings up a pop-up with the address.
    Engine::UrlOpener::SetHandler([](std::string_view) { return true; });
    EXPECT_TRUE(OpenLink("https://quillo.example/privacy"));
    Frames(0.1);
    EXPECT_TRUE(InfoBodies().empty());
    Engine::UrlOpener::SetHandler([](std::string_view) { return false; });
    EXPECT_FALSE(OpenLink("https://quillo.example/privacy"));
    Frames(0.1);
    const std::vector<std::string> bodies = InfoBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("quillo.example/privacy"), std::string::npos) << bodies[0];
}

class PauseTimeScaleTest : public Testing::UiTest {};

TEST_F(PauseTimeScaleTest, TimeStaysFrozenUntilTheLastOneGoes)
{
    Engine::GameObject* first = Engine::GameObject::Create("A");
    first->AddComponent<PauseTimeScale>();
    Engine::GameObject* second = Engine::GameObject::Create("B");
    second->AddComponent<PauseTimeScale>();
    // Two objects hold the freeze at once, so removing the first must not release it; the scale
    // returns to 1 only with the second.
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
    Engine::GameObject::Destroy(first);
    // Frames still run while the time scale is 0, so destroyed objects are cleared away and the
    // freeze can end.
    Frames(0.1);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
    Engine::GameObject::Destroy(second);
    Frames(0.1);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1);
}

} // namespace
} // namespace ZRCore::UI
