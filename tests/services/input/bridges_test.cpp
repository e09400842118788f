#include "core/events/core_events.h"
#include "engine/input/input.h"
#include "monetisation/ads/ad_events.h"
#include "platform/services.h"
#include "services/device/app_delegate_loudspeaker.h"
#include "services/device/device_settings.h"
#include "services/input/zr_input_controller.h"
#include "services/register_types.h"
#include "services/sdk/vendor_wrappers.h"
#include "services/ui/pop_up_base.h"
#include "services/ui_fixture.h"
#include "standins/device_standins.h"

namespace ZRCore {
namespace {

class InputGateTest : public Testing::UiTest {};

TEST_F(InputGateTest, ABlockingPopUpOrAnAdHoldsPressesBack)
{
    // Both components sit on one object, and the gate is initialised with its neighbour, which
    // carries the list of pop-up types that stop input. Only a type named in that list is expected
    // to block.
    const char* text = R"({"name": "Input", "components": [
        {"type": "CoreInputInterface", "m_popUpsToStopInput": ["PopUpInfo"]}, {"type": "ZRInputController"}]})";
    Engine::GameObject* object = Engine::SceneBuilder::Attach(
        Engine::SceneBuilder::Build(Engine::Json::parse(text), "Input"), nullptr, &Engine::Scenes::GetActive());
    auto* gate = object->GetComponent<Input::ZRInputController>();
    gate->Initialise(*object->GetComponent<Interface::CoreInputInterface>());
    Engine::Input::Install();
    Frames(0.1);

    Engine::Input::FeedPointer(Engine::PointerAction::Down, {10, 10});
    // The fed press is read after one frame, and in that frame the button counts both as just
    // pressed and as held. Button 1 would need a second finger, so it reads false and logs the
    // index.
    Frames(1.0 / 60);
    EXPECT_TRUE(gate->GetMouseButtonDown(0));
    EXPECT_TRUE(gate->GetMouseButton(0));
    EXPECT_FALSE(gate->GetMouseButton(1));
    EXPECT_TRUE(Logged("Finger Index is not valid: 1"));

    m_coreUI.ShowInfoPopUp({}, "");
    EXPECT_FALSE(gate->GetMouseButton(0)) << "a blocking pop-up is open";
    for (const auto& child : m_coreUI.GetCanvas()->GetGameObject().GetChildren()) {
        child->GetComponent<UI::PopUpBase>()->Close(false);
    }
    // The pop-up gets 0.6 seconds to close. The finger fed at the start was never lifted, so the
    // button reads as held again without a new press.
    Frames(0.6);
    EXPECT_TRUE(gate->GetMouseButton(0));
    ZRAds::Ads::AdEvents::SendAdStartedShowEvent();
    EXPECT_FALSE(gate->GetMouseButton(0));
    // A failed show must release the input just as a finished ad would, or an ad that never
    // appeared would leave the game deaf to touches.
    ZRAds::Ads::AdEvents::SendAdFailedShowEvent();
    EXPECT_TRUE(gate->GetMouseButton(0));
}

class BridgesTest : public Testing::ServicesTest {
protected:
    void TearDown() override { Platform::GetServices() = {}; }
};

TEST_F(BridgesTest, TheRelayRaisesEachBroadcastAndMasksThePushToken)
{
    RegisterServiceTypes();
    auto* relay = Engine::GameObject::Create("AppDelegateLoudspeaker")->AddComponent<Utils::AppDelegateLoudspeaker>();
    std::vector<std::string> heard;
    // The events are static, and a subscription is known by its owner and a number; the same pair
    // is what Unsubscribe takes. Each subscription in a test therefore uses its own number.
    Utils::AppDelegateLoudspeaker::RegisteredForRemoteNotifications.Subscribe(
        this, 1, [&](const std::string& token) { heard.push_back(token); });
    Utils::AppDelegateLoudspeaker::ReceivedMemoryWarning.Subscribe(this, 2, [&] { heard.push_back("memory"); });
    relay->SetReadyForMessages();
    relay->_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification("secret-token-1234");
    relay->_BroadcastUIApplicationDidReceiveMemoryWarningNotification();
    relay->_BroadcastUIApplicationDidReceiveMemoryWarningNotification();
    // The memory warning is sent twice and heard twice: repeats are passed on, not merged.
    // Subscribers get the full token, while the log may show only its tail, 1234.
    EXPECT_EQ(heard, (std::vector<std::string>{"secret-token-1234", "memory", "memory"}));
    EXPECT_FALSE(Logged("secret-token")) << "the token is masked in the log";
    EXPECT_TRUE(Logged("1234"));

    // The platform delivers each broadcast to the relay's object by the receiver's name.
    using Relay = Utils::AppDelegateLoudspeaker;
    // These broadcasts carry no value, so one loop can check them all through the same event type.
    // The ones that carry a string are sent separately below.
    const std::vector<std::pair<const char*, Engine::Event<>*>> broadcasts = {
        {"_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification",
         &Relay::FailedToRegisterForRemoteNotifications},
        {"_BroadcastUIApplicationDidReceiveLocalNotificationNotification", &Relay::ReceivedLocalNotification},
        {"_BroadcastUIApplicationDidReceiveMemoryWarningNotification", &Relay::ReceivedMemoryWarning},
        {"_BroadcastUIApplicationSignificantTimeChangeNotification", &Relay::SignificantTimeChange},
        {"_BroadcastUIApplicationWillChangeStatusBarFrameNotification", &Relay::WillChangeStatusBarFrame},
        {"_BroadcastUIApplicationWillChangeStatusBarOrientationNotification", &Relay::WillChangeStatusBarOrientation},
        {"_BroadcastUIApplicationDidFinishLaunchingNotification", &Relay::ApplicationDidFinishLaunching},
        {"_BroadcastUIApplicationDidBecomeActiveNotification", &Relay::ApplicationDidBecomeActive},
        {"_BroadcastUIApplicationWillResignActiveNotification", &Relay::ApplicationWillResignActive},
        {"_BroadcastUIApplicationWillTerminateNotification", &Relay::ApplicationWillTerminate}};
    for (const auto& [receiver, event] : broadcasts) {
        int raised = 0;
        event->Subscribe(this, 3, [&raised] { ++raised; });
        // Sending by name must find a receiver, so a name that does not match a registered method
        // fails here, before the event count is looked at.
        EXPECT_TRUE(relay->GetGameObject().SendMessage(receiver)) << receiver;
        EXPECT_EQ(raised, 1) << receiver;
        // The callback refers to a counter that ends with this round of the loop, so it has to be
        // removed before the next round.
        event->Unsubscribe(this, 3);
    }
    std::vector<std::string> texts;
    Relay::ReceivedRemoteNotification.Subscribe(this, 4, [&](const std::string& payload) { texts.push_back(payload); });
    Relay::OpenURL.Subscribe(this, 5, [&](const std::string& url) { texts.push_back(url); });
    relay->GetGameObject().SendMessage("_BroadcastUIApplicationDidReceiveRemoteNotificationNotification",
                                       std::string("payload"));
    relay->GetGameObject().SendMessage("_BroadcastUIApplicationDidOpenURL", std::string("https://example.com/"));
    EXPECT_EQ(texts, (std::vector<std::string>{"payload", "https://example.com/"}));
}

TEST_F(BridgesTest, BroadcastsHeldBeforeTheRelayIsReadyArriveAfterItInTheirOrder)
{
    RegisterServiceTypes();
    Standins::AppBroadcastsStandIn platform;
    // The broadcast source is in place before the relay exists, so that SetReadyForMessages can
    // release what it has been holding.
    Platform::GetServices().broadcasts = &platform;
    auto* relay = Engine::GameObject::Create("AppDelegateLoudspeaker")->AddComponent<Utils::AppDelegateLoudspeaker>();
    using Relay = Utils::AppDelegateLoudspeaker;
    std::vector<std::string> heard;
    Relay::ApplicationReadyToRecieveMessages.Subscribe(this, 1, [&] { heard.emplace_back("ready"); });
    Relay::OpenURL.Subscribe(this, 2, [&](const std::string& url) { heard.push_back(url); });
    Relay::ReceivedMemoryWarning.Subscribe(this, 3, [&] { heard.emplace_back("memory"); });

    platform.Post("_BroadcastUIApplicationDidOpenURL", "quillo://case/7");
    platform.Post("_BroadcastUIApplicationDidReceiveMemoryWarningNotification");
    EXPECT_TRUE(heard.empty()) << "the platform holds its broadcasts until the relay is ready";
    relay->SetReadyForMessages();
    platform.Post("_BroadcastUIApplicationDidReceiveMemoryWarningNotification");
    // Readiness is announced first, then the held link and memory warning in the order they were
    // posted. The second memory warning was posted after that and goes straight through.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "quillo://case/7", "memory", "memory"}));
}

TEST_F(BridgesTest, TheDeviceAnswersLanguageCountryAndAdvertisingId)
{
    for (const auto& [tag, code] : std::vector<std::pair<std::string, std::string>>{
             {"zh-Hant-TW", "zh_Hant"}, {"zh-CN", "zh_Hans"}, {"en", "en"}, {"pt-BR", "pt_BR"}}) {
        // Chinese tags are reduced to their script: TW is dropped from zh-Hant-TW, and CN turns
        // into Hans. Other tags keep their region and only swap the hyphen for an underscore.
        EXPECT_EQ(Utils::DeviceSettings::LanguageCodeFromTag(tag), code) << tag;
    }
    Utils::DeviceSettings settings;
    settings.HandleCountryAnswer(R"({"data": {"country": "FR"}})");
    EXPECT_EQ(settings.GetCountryCode(), "FR");
    // A missing field, text that is not JSON and a country of the wrong type all leave no country.
    // The first of them follows a good answer, so it also shows that the old FR is dropped rather
    // than kept.
    for (const char* broken : {R"({"data": {}})", "not json", R"({"data": {"country": 7}})"}) {
        settings.HandleCountryAnswer(broken);
        EXPECT_FALSE(settings.GetCountryCode()) << broken;
    }

    Standins::AdvertisingIdStandIn platform;
    Platform::GetServices().advertisingId = &platform;
    std::vector<std::string> answers;
    const auto note = [&](const std::string& id, bool allowed) { answers.push_back(id + (allowed ? "+" : "-")); };
    // False means the answer is still to come. Both callers wait for it and both are called when
    // it arrives, so asking twice loses nobody. Once the id is known the call returns true and
    // answers within the call, with no frame in between.
    EXPECT_FALSE(settings.RunAdvertisingIdPlugin(note));
    EXPECT_FALSE(settings.RunAdvertisingIdPlugin(note));
    EXPECT_TRUE(answers.empty()) << "the stand-in answers on a later frame";
    Frames(1.0 / 60);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(settings.RunAdvertisingIdPlugin(note));
    EXPECT_EQ(answers.size(), 3u);
    settings.OnAdvertisingIDReceived("abc~False");
    // The answer is split at the tilde into the id and the permission, so abc~False is noted as
    // "abc-". Text without a tilde is ignored and the earlier answer stays.
    settings.OnAdvertisingIDReceived("no separator");
    settings.RunAdvertisingIdPlugin(note);
    EXPECT_EQ(answers.back(), "abc-");

    // The store locale's country: the platform's answer, else the SIM or network country, else "GB".
    std::vector<std::string> countries;
    Utils::DeviceSettings::RecievedCountryCode.Subscribe(this, 1,
                                                         [&](const std::string& code) { countries.push_back(code); });
    Utils::DeviceSettingsManager manager;
    manager.OnProductLocaleFetched("FR");
    // No device with a country is installed yet, so this request ends at GB; the same request
    // after the device is set gives US.
    manager.Settings().RequestProductLocale("coins_100");
    Standins::DeviceStandIn device;
    device.m_country = "US";
    Platform::GetServices().device = &device;
    manager.Settings().RequestProductLocale("coins_100");
    EXPECT_EQ(countries, (std::vector<std::string>{"FR", "GB", "US"}));
    EXPECT_TRUE(Logged("_OnProductLocaleFetched() countryCode: FR"));

    // Keyboards carry their language's own name; one the culture database does not know is left out.
    device.m_languageOverride = "pt-BR";
    const auto keyboards = manager.Settings().GetKeyboards();
    ASSERT_EQ(keyboards.size(), 1u);
    EXPECT_EQ(keyboards[0].languageID, "pt_BR");
    EXPECT_EQ(keyboards[0].languageDisplayName, "português");
    device.m_languageOverride = "xx-YY";
    EXPECT_TRUE(manager.Settings().GetKeyboards().empty());
    // The log names xx_YY, not xx-YY, because the tag has been turned into a language code before
    // the culture is looked up.
    EXPECT_TRUE(Logged("no culture info found for xx_YY"));
}

TEST_F(BridgesTest, TheLocationSdkStartsOnlyOnceAndOnlyInListedCountries)
{
    Standins::LocationStandIn recorder;
    Platform::GetServices().location = &recorder;
    const Huq::HuqManager::Rules rules{.Enabled = true, .HuqCountries = {"GB", "US"}};
    const Huq::HuqManager::Rules off{.Enabled = false, .HuqCountries = {"GB"}};
    struct Case {
        const char* region;
        const Huq::HuqManager::Rules* rules;
        // The lower-case gb must match the listed GB. The other cases fail for one reason each: a
        // country not listed, rules switched off although GB is listed, and no rules at all.
        bool starts;
    } cases[] = {{"gb", &rules, true}, {"FR", &rules, false}, {"GB", &off, false}, {"GB", nullptr, false}};
    for (const Case& c : cases) {
        Huq::HuqManager manager;
        EXPECT_EQ(manager.Decide(c.region, c.rules), c.starts) << c.region;
        // True means "start now", not "is running", so even the manager that has just said yes
        // answers false the second time. That memory is also why each case gets a new manager.
        EXPECT_FALSE(manager.Decide(c.region, c.rules)) << "a second settings update changes nothing";
    }
}

TEST_F(BridgesTest, TheTrackingStepsCompleteAtOnce)
{
    IDFA::ZRIDFAManager tracking;
    int completed = 0;
    Events::CoreEvents::OnIDFACompleted.Subscribe(this, 3, [&] { ++completed; });
    tracking.Initialise();
    tracking.TryShowHardIDFAPopUp([&] { ++completed; });
    // The event and the callback share one counter, and no frame runs before it is read, so both
    // steps have to finish inside their own calls.
    EXPECT_EQ(completed, 2);
}

} // namespace
} // namespace ZRCore
