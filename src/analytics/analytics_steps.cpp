/*
 * Turns the ad layer's events, which carry a name and text values, into typed schemas for the
 * analytics hub, and builds and tears down the analytics, consent and attribution managers. The
 * constructor fills the static analytics context, the Init steps create and publish one manager
 * after another, and the destructor undoes it all. Ad events travel from the sink through
 * FromAdLayer to the facade's analytics section, so InitAnalytics must have run before they arrive
 * there.
 */
#include "analytics/analytics_steps.h"

#include "analytics/attribution/attribution_manager.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/providers.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/game_object.h"
#include "monetisation/ads/ad_environment.h"

#include <cstdlib>
#include <memory>

namespace ZRAnalytics {

namespace {

using namespace Analytics;

// Null tells an absent key from one with an empty value. The pointer leads into the event's own
// map, so it must not outlive the event.
const std::string* Find(const ZRAds::Ads::AdAnalyticsEvent& event, const std::string& key)
{
    const auto found = event.values.find(key);
    return found != event.values.end() ? &found->second : nullptr;
}

// For callers that need not tell a missing key from an empty value: both give an empty string.
std::string Text(const ZRAds::Ads::AdAnalyticsEvent& event, const std::string& key)
{
    const std::string* value = Find(event, key);
    return value != nullptr ? *value : std::string();
}

/// The ad systems' own keys, shared by their interstitial, rewarded, banner and native events.
void FillAdSchema(AdSchema& schema, const ZRAds::Ads::AdAnalyticsEvent& event)
{
    // An interaction that matches none of these words, or a missing one, leaves the schema's
    // interaction unset.
    const std::string interaction = Text(event, "interaction");
    if (interaction == "shown") {
        schema.SetInteractionShown();
    } else if (interaction == "clicked") {
        schema.SetInteractionClicked();
    } else if (interaction == "rewarded") {
        schema.SetInteractionRewarded();
    } else if (interaction == "skipped") {
        schema.SetInteractionSkipped();
    } else if (interaction == "closed") {
        schema.SetInteractionClosed();
    } else if (interaction == "failed") {
        schema.SetInteractionFailed();
    }
    schema.SetAdUniqueID(Text(event, "ad_unique_id"));
    // Set only when the event carries the key, so that "not told" stays distinct from "not
    // simulated". Any text but "true" counts as false.
    if (Find(event, "simulation") != nullptr) {
        schema.SetSimulated(Text(event, "simulation") == "true");
    }
    // A count of "3" becomes 3 and text that starts with no number becomes 0, while an absent key
    // leaves the field untouched.
    if (const std::string* count = Find(event, "impressions_count")) {
        schema.SetImpressionsCount(std::atoi(count->c_str()));
    }
    if (const std::string* count = Find(event, "stack_count")) {
        schema.SetStackCount(std::atoi(count->c_str()));
    }
}

/// The ad layer's events, told by name and text values, as the catalogue's events.
std::unique_ptr<ClosedSchema> FromAdLayer(const ZRAds::Ads::AdAnalyticsEvent& event)
{
    // Stays null when the event has no location, and the schemas that take the pointer get that
    // null.
    const std::string* location = Find(event, "location");
    std::unique_ptr<AdSchema> ad;
    if (event.name == "ad_interstitial") {
        ad = std::make_unique<AdInterstitialSchema>(Text(event, "mediator"), location);
    } else if (event.name == "ad_reward") {
        ad = std::make_unique<AdRewardSchema>(Text(event, "mediator"), location);
    } else if (event.name == "ad_banner") {
        ad = std::make_unique<AdBannerSchema>(Text(event, "mediator"));
    } else if (event.name == "ad_native") {
        ad = std::make_unique<AdNativeSchema>(Text(event, "mediator"));
    }
    // Set by the four ad formats above, which share FillAdSchema; the other names fall through to
    // schemas of their own.
    if (ad) {
        FillAdSchema(*ad, event);
        return ad;
    }
    if (event.name == "no_fill") {
        return std::make_unique<AdNoFillSchema>(Text(event, "ad_unit_format"), Text(event, "system_cause"),
                                                Text(event, "mediator_cause"), location != nullptr ? *location : "");
    }
    // Both numbers come from text: a score of "0.75" is read as 0.75, and a missing score or
    // threshold becomes 0.0.
    if (event.name == "ad_interstitial_opportunity") {
        const std::string* score = Find(event, "score");
        return std::make_unique<AdInterstitialOpportunitySchema>(
            location, score != nullptr ? std::strtod(score->c_str(), nullptr) : 0.0,
            std::strtod(Text(event, "threshold").c_str(), nullptr));
    }
    if (event.name == "active_mediators") {
        return std::make_unique<ActiveMediatorsSchema>(Text(event, "active_mediators"));
    }
    // Null stands for a name the catalogue does not know; SendAdLayerEvent logs it as an error.
    return nullptr;
}

// The sink that the ad layer calls. With no analytics section published the event is dropped
// without a log line. AddEvent gets a bare pointer, and the schema is destroyed as soon as the
// call is over.
void SendAdLayerEvent(const ZRAds::Ads::AdAnalyticsEvent& event)
{
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    if (analytics == nullptr) {
        return;
    }
    if (std::unique_ptr<ClosedSchema> schema = FromAdLayer(event)) {
        analytics->AddEvent(schema.get());
    } else {
        ZRCore::Debugging::Debugger::Error("Unknown ad analytics event: " + event.name);
    }
}

} // namespace

// Both managers are borrowed, not owned: the static context keeps bare pointers to them until the
// destructor clears it, so they must outlive this object.
AnalyticsSteps::AnalyticsSteps(Engine::GameObject& bootObject, ZRCore::Stats::UseStatsManager* useStats,
                               ZRCore::Utils::DeviceSettingsManager* deviceSettings)
    : m_bootObject(bootObject)
{
    AnalyticsContext::s_useStats = useStats;
    AnalyticsContext::s_deviceSettings = deviceSettings;
}

// The order matters. The ad layer is cut off first, then the facade is reset, and only then are
// the managers freed, so neither leads to a dead object. The validator goes after the analytics
// manager that was given its pointer, and the context is cleared last because the managers may
// read it until they are gone.
AnalyticsSteps::~AnalyticsSteps()
{
    ZRAds::Ads::AdEnvironment::SetAnalyticsSink(nullptr);
    ZRCore::Umbrella::ResetAnalyticsSections();
    m_attribution.reset();
    m_gdpr.reset();
    m_analytics.reset();
    m_validator.reset();
    AnalyticsContext::s_useStats = nullptr;
    AnalyticsContext::s_deviceSettings = nullptr;
}

// The validator comes first because the manager's constructor takes its pointer. The sink is set
// last, so the ad layer's events are passed on only after the manager has its servers and its
// provider.
void AnalyticsSteps::InitAnalytics(std::vector<ZRCore::ServerInterface*> serverInterfaces)
{
    m_validator = std::make_unique<Analytics::EventValidator>();
    m_analytics = std::make_unique<Analytics::AnalyticsManager>(m_validator.get());
    m_validator->Initialize();
    ZRCore::Umbrella::InitialiseAnalyticsUmbrella(m_analytics.get(), m_validator.get());
    auto* provider = m_bootObject.GetComponent<Analytics::RedshiftAnalyticsProvider>();
    if (provider == nullptr) {
        provider = m_bootObject.AddComponent<Analytics::RedshiftAnalyticsProvider>();
    }
    m_analytics->Initialize(std::move(serverInterfaces), provider);
    ZRAds::Ads::AdEnvironment::SetAnalyticsSink(SendAdLayerEvent);
}

// The device settings come from the context that the constructor filled. The manager is published
// before Initialise, so that what this sets off can already find it through the facade.
void AnalyticsSteps::InitConsent(std::vector<ZRCore::ServerInterface*> serverInterfaces)
{
    m_gdpr = std::make_unique<ZRGDPR::GDPR::GDPRManager>();
    ZRCore::Umbrella::InitialiseGDPRUmbrella(m_gdpr.get());
    m_gdpr->Initialise(AnalyticsContext::s_deviceSettings, std::move(serverInterfaces));
}

void AnalyticsSteps::InitAttribution()
{
    m_attribution = std::make_unique<ZRAttribution::Attribution::AttributionManager>();
    ZRCore::Umbrella::InitialiseAttributionUmbrella(m_attribution.get());
    m_attribution->Initialise();
}

} // namespace ZRAnalytics
