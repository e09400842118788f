/*
 * Builds the game's services in separate start-up steps, configured by components found on the
 * boot object. This class owns most of them and publishes plain pointers or references through
 * CoreServices and Umbrella, by which other code reaches them. The steps depend on each other:
 * SendLocationRequest needs InitCoreServices, and the bank calls have an effect only after
 * InitGameCore has produced a bank. On destruction the published access is withdrawn first, and
 * the services are destroyed after that.
 */
#include "services/service_steps.h"

#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/plugins/market_interface.h"
#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "services/audio/audio_manager.h"
#include "services/core_services.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/device/app_delegate_loudspeaker.h"
#include "services/device/device_settings.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/load_manager.h"
#include "services/gamecore/progress_manager.h"
#include "services/haptics/haptics_manager.h"
#include "services/input/zr_input_controller.h"
#include "services/localisation/text_manager.h"
#include "services/network/network_settings.h"
#include "services/rating/ratings_manager.h"
#include "services/sdk/firebase_manager.h"
#include "services/sdk/vendor_wrappers.h"
#include "services/stats/use_stats_manager.h"
#include "services/ui/core_ui.h"

namespace ZRCore {

// The boot object is kept by reference and searched for components in later steps, so it must
// outlive this object.
ServiceSteps::ServiceSteps(Engine::GameObject& bootObject) : m_bootObject(bootObject) {}

// The body runs before the members are destroyed, so the shared access points are reset while the
// services they refer to still exist.
ServiceSteps::~ServiceSteps()
{
    // Relay handlers are keyed from 1 upwards, so with two relays keys 1 and 2 are removed.
    for (int relay = 1; relay <= m_relays; ++relay) {
        Utils::AppDelegateLoudspeaker::ReceivedMemoryWarning.Unsubscribe(this, relay);
    }
    Umbrella::ResetServiceSections();
    CoreServices::Reset();
}

void ServiceSteps::InitLocationData()
{
    // A repeated call keeps the existing manager; a new one would forget the decision already
    // taken and wait for settings again.
    if (!m_huq) {
        m_huq = std::make_unique<Huq::HuqManager>();
    }
}

void ServiceSteps::InitCoreRequests()
{
    m_coreRequests = std::make_unique<CoreRequests::CoreRequestsHandler>();
    m_coreRequests->Initialise();
    CoreServices::Initialise({.coreRequests = m_coreRequests.get()});
}

// Builds the services in order of need: the network manager takes the core UI, so that has to
// exist first. Everything is published together at the end, when the services have been set up.
void ServiceSteps::InitCoreServices(SaveData::SaveDataManager* saveDataManager)
{
    m_useStats = std::make_unique<Stats::UseStatsManager>();
    m_useStats->Initialise(saveDataManager);
    InitAppDelegateRelay();
    m_device = std::make_unique<Utils::DeviceSettingsManager>();
    m_coreUI = std::make_unique<UI::CoreUI>();
    m_coreUI->Initialise(m_bootObject.GetComponent<UI::CoreUIInterface>());
    // Stays null when the boot object has no input component, and is then published as null.
    Input::ZRInputController* inputGate = nullptr;
    if (const auto* input = m_bootObject.GetComponent<Interface::CoreInputInterface>()) {
        Engine::GameObject* gate = Engine::GameObject::Create("ZRInputController");
        inputGate = gate->AddComponent<Input::ZRInputController>();
        inputGate->Initialise(*input);
        // The gate belongs to the scene system and not to this class, so it has to be kept across
        // scene loads for the published pointer to stay valid.
        gate->DontDestroyOnLoad();
    }
    m_network = std::make_unique<Network::NetworkSettingsManager>();
    m_network->Initialise(m_coreUI.get());
    m_tracking = std::make_unique<IDFA::ZRIDFAManager>();
    m_tracking->Initialise();
    CoreServices::Initialise({.useStats = m_useStats.get(),
                              .coreUI = m_coreUI.get(),
                              .network = m_network.get(),
                              .device = m_device.get(),
                              .input = inputGate,
                              .tracking = m_tracking.get()});
}

void ServiceSteps::InitAppDelegateRelay()
{
    Engine::GameObject* relay = Engine::GameObject::Create("AppDelegateLoudspeaker");
    relay->DontDestroyOnLoad();
    relay->AddComponent<Utils::AppDelegateLoudspeaker>()->SetReadyForMessages();
    // Each relay adds the handler again, so after the second phase one warning unloads twice.
    Utils::AppDelegateLoudspeaker::ReceivedMemoryWarning.Subscribe(this, ++m_relays,
                                                                   [] { Engine::Assets::UnloadUnused(); });
}

// Call only after InitCoreServices, which creates both objects; neither pointer is checked here.
void ServiceSteps::SendLocationRequest()
{
    m_device->SendLocationRequest();
    m_tracking->SetExistingTrackingEnabled();
}

void ServiceSteps::InitGameCore(MarketInterface* market)
{
    auto* configuration = m_bootObject.GetComponent<ZRGameCore::Interface::GameCoreInterface>();
    m_loadManager = std::make_unique<ZRGameCore::LoadGame::ZRLoadManager>();
    m_loadManager->Initialise(configuration, CoreServices::GetCanvas());
    m_progress = std::make_unique<ZRGameCore::Progress::ProgressManager>();
    // The server bank is used only when the configuration asks for it; a missing configuration
    // falls through to the local bank. A server bank without a market interface leaves m_bank
    // null.
    if (configuration != nullptr && configuration->GetBankType() == ZRGameCore::BankType::SERVER_BANK) {
        m_bank = market != nullptr ? market->GetServerBank() : nullptr;
    } else {
        m_bank = std::make_unique<ZRGameCore::Bank::LocalBank>();
    }
    if (!m_bank) {
        Debugging::Debugger::Error("m_marketInterface.GetServerBank() = null, please make sure you have a bank system "
                                   "setup in your server submodule.");
    }
    // Created even without a bank, so the load and progress managers stay reachable; the bank
    // pointer handed over is then null.
    m_gameCore = std::make_unique<ZRGameCore::GameCoreAccess>(m_bank.get(), m_loadManager.get(), m_progress.get());
    Umbrella::InitialiseGameCoreUmbrella(m_gameCore.get());
}

void ServiceSteps::InitLocalisation()
{
    m_text = std::make_unique<ZRLocalisation::Localisation::TextManager>();
    m_text->Initialise();
    Umbrella::InitialiseLocalisationUmbrella(*m_text);
}

// Rating, audio and haptics are each initialised before they are published, so code that finds one
// through Umbrella does not meet it half set up.
void ServiceSteps::InitAfterSplash()
{
    m_rating = std::make_unique<ZRRating::Rating::RatingsManager>();
    m_rating->Initialise(m_bootObject.GetComponent<ZRRating::Interface::RatingInterface>());
    Umbrella::InitialiseRatingUmbrella(m_rating.get());

    m_audio = std::make_unique<ZRAudio::AudioManager>();
    m_audio->Initialise(m_bootObject.GetComponent<ZRAudio::AudioInterface>());
    Umbrella::InitialiseAudioUmbrella(*m_audio);

    Engine::GameObject* hapticsObject = Engine::GameObject::Create("Haptics");
    hapticsObject->DontDestroyOnLoad();
    // The haptics manager is a component owned by its game object, hence no member here and the
    // object's survival across scene loads.
    auto* haptics = hapticsObject->AddComponent<ZRHaptics::Haptics::HapticsManager>();
    haptics->Initialise();
    Umbrella::InitialiseHapticsUmbrella(haptics);

    m_social = std::make_unique<Facebook::FacebookManager>();
    // Construction alone starts the reporter's dependency check; reporting opens later, when the
    // answer arrives.
    m_crashReport = std::make_unique<Firebase::FirebaseManager>();
}

void ServiceSteps::InitialiseBank()
{
    // Without a bank start-up has logged the error already; there is nothing to link.
    if (m_bank) {
        m_bank->InitialiseBank(m_bootObject.GetComponent<ZRGameCore::Interface::GameCoreInterface>());
    }
}

// The flag makes a second call do nothing. The bank object itself is kept, because m_gameCore was
// given a plain pointer to it.
void ServiceSteps::DisposeBank()
{
    if (m_bank && !m_bankDisposed) {
        m_bankDisposed = true;
        m_bank->Dispose();
    }
}

} // namespace ZRCore
