/*
 * Calls the game-side facade with its services present, absent or already destroyed, and checks
 * that it answers with defaults instead of failing. The fixture registers save data, the core
 * section and the texts, so calls that need another service fall back until a test adds it. The
 * haptics and notification tests create a component, destroy its game object, run a frame and then
 * use the same section again. Sections therefore have to outlive the managers behind them.
 */
#include "core/facade/gdpr_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/push_notifications_access.h"
#include "core/facade/rating_access.h"
#include "engine/net/network.h"
#include "services/core_fixture.h"
#include "services/haptics/haptics_manager.h"
#include "services/localisation/text_manager.h"
#include "services/notifications/local_push_notifications.h"
#include "services/ui_fixture.h"

namespace ZRCore {
namespace {

/// The game-side facade over the core services, with save data, localisation and the core UI.
class OstrelServicesTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        Testing::UiTest::SetUp();
        m_saveData.Initialise(nullptr, {});
        Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
        m_text.Initialise();
        Umbrella::InitialiseLocalisationUmbrella(m_text);
    }
    CoreAccess& Core() { return *Umbrella::Core(); }
    // Counts the direct children of the UI canvas. The number is useful just as a difference, so a
    // test takes it before the call and compares afterwards.
    std::size_t PopUps() const { return m_coreUI.GetCanvas()->GetGameObject().GetChildren().size(); }

    SaveData::SaveDataManager m_saveData;
    EventsQueue m_queue;
    ZRLocalisation::Localisation::TextManager m_text;
};

TEST_F(OstrelServicesTest, FormattedTextFillsThePatternAndABrokenPatternIsGivenAsItIs)
{
    // The pattern is "Ideas for {0}": one value replaces {0}, and with none the pattern comes back
    // unfilled. A key that is not found gives the marker text, whatever values were passed.
    EXPECT_EQ(Ostrel::GetLocalisedText("Feedback.EmailSubject", {"Quillo"}), "Ideas for Quillo");
    EXPECT_EQ(Ostrel::GetLocalisedText("Feedback.EmailSubject", {}), "Ideas for {0}") << "too few values";
    EXPECT_EQ(Ostrel::GetLocalisedText("No.SuchKey", {"x"}), "-KEY NOT FOUND-");
}

TEST_F(OstrelServicesTest, ARewardedAdAskedOfflineOpensTheInformationAndCallsFailOnce)
{
    Engine::Network::SetReachable(false);
    const std::size_t before = PopUps();
    int success = 0;
    int fail = 0;
    Ostrel::ShowRewardAd(
        "double_money", [&success] { ++success; }, [&fail] { ++fail; });
    EXPECT_EQ(PopUps(), before + 1);
    // No frame runs between the call and this check, so the fail callback has to run inside
    // ShowRewardAd itself.
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
    // Without a fail callback the pop-up must still open. The first one is still on the canvas,
    // hence two more than before.
    Ostrel::ShowRewardAd("double_money", [&success] { ++success; }); // no fail callback
    EXPECT_EQ(PopUps(), before + 2);
    // Reachability is global, so it is put back for the tests that follow.
    Engine::Network::SetReachable(true);
}

TEST_F(OstrelServicesTest, MissingServicesGiveTheirDefaults)
{
    EXPECT_FALSE(ZRInput::GetMouseButtonDown(0)) << "no input gate";
    EXPECT_FALSE(ZRInput::GetMouseButton(0));
    EXPECT_FALSE(Ostrel::TryToShowSpecialOfferAtLocation("start")) << "no market";
    EXPECT_EQ(Ostrel::GetGameSettings(), nullptr);
    Ostrel::ShowRateUs(); // no ratings manager: nothing
    Ostrel::TriggerHaptics(HapticsAccess::HapticType::MEDIUM);
    EXPECT_FALSE(Core().IsIDFAAnswered());
    bool finished = false;
    Core().TryShowIDFASoftPopUp([&finished] { finished = true; });
    // The callback is not run at all in this case, so a caller must not rely on it to continue its
    // own flow.
    EXPECT_FALSE(finished) << "no tracking manager, no step";
}

TEST_F(OstrelServicesTest, SectionsWhoseServiceIsMissingOrGoneGiveTheirDefaults)
{
    // A section built on null must answer every question below with false or empty text, and must
    // accept the requests to show a form or pop-up without doing anything.
    GDPRAccess consent(nullptr);
    EXPECT_FALSE(consent.HasGivenConsent());
    EXPECT_FALSE(consent.HasAnsweredGDPR());
    EXPECT_FALSE(consent.DoesGDPRApply());
    EXPECT_EQ(consent.GetPrivacyButtonText(), "");
    consent.ShowConsentForm();
    RatingAccess(nullptr).TryShowRatingPopUp();

    // The haptics component goes with its scene: the section stays and does nothing.
    Engine::GameObject* object = Engine::GameObject::Create("Haptics");
    auto* manager = object->AddComponent<ZRHaptics::Haptics::HapticsManager>();
    manager->Initialise();
    Umbrella::InitialiseHapticsUmbrella(manager);
    HapticsAccess* haptics = Umbrella::Haptics();
    haptics->SetEnabled(true);
    EXPECT_TRUE(haptics->GetEnabled());
    Engine::GameObject::Destroy(object);
    // The destroyed object is gone once a frame has run, so the checks on the section come after
    // it.
    Frames(1.0 / 60);
    EXPECT_EQ(Umbrella::Haptics(), haptics);
    // The flag was set to true above and reads false now: with the component gone, the section
    // gives its default and not the last value.
    EXPECT_FALSE(haptics->GetEnabled());
    haptics->TriggerBurst(3, 0.1f, HapticsAccess::HapticType::LIGHT, false, [] { ADD_FAILURE() << "no burst ran"; });
    // The callback above fails the test if it runs. This second gives a delayed one time to do so.
    Frames(1);
}

TEST_F(OstrelServicesTest, TheNotificationsManagerJoinsTheFacadeWhenItIsMade)
{
    EXPECT_EQ(Umbrella::PushNotifications(), nullptr);
    Engine::GameObject* object = Engine::GameObject::Create("Notifications");
    // Adding the component is enough to create the facade's section; the test makes no
    // registration call of its own.
    auto* manager = object->AddComponent<ZRPushNotifications::LocalPushNotificationsManager>();
    PushNotificationsAccess* section = Umbrella::PushNotifications();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetManager(), manager);
    Engine::GameObject::Destroy(object);
    Frames(1.0 / 60);
    EXPECT_EQ(section->GetManager(), nullptr) << "none once it has gone";
    section->CreateLocalPushNotification(1000, "title", "body", "id", ""); // nothing to send it: nothing

    // The next scene's manager takes the section over.
    auto* next =
        Engine::GameObject::Create("Notifications")->AddComponent<ZRPushNotifications::LocalPushNotificationsManager>();
    // The section object is reused and just its manager changes, so a pointer to the section taken
    // in an earlier scene stays usable.
    EXPECT_EQ(Umbrella::PushNotifications(), section);
    EXPECT_EQ(section->GetManager(), next);
}

} // namespace
} // namespace ZRCore
