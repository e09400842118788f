/*
 * Holds what the ad systems share: the record of which system is showing an ad, access to the
 * provider waterfall in the settings, and the analytics event for an ad interaction. The showing
 * flag and its owner are static, so one system's ad is visible to all the others. Subclasses
 * supply the event schema and choose their own list from the waterfall section, while the base
 * adds the common fields and sends the result.
 */
#include "monetisation/ads/ad_system_base.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "engine/math/random.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/providers/ads_provider_base.h"
#include "monetisation/providers/ads_provider_waterfall.h"

#include <fmt/format.h>

#include <limits>

namespace ZRAds::Ads {

namespace {

const char* InteractionName(AdSystemBase::AdInteraction interaction)
{
    switch (interaction) {
    case AdSystemBase::AdInteraction::SHOWN:
        return "shown";
    case AdSystemBase::AdInteraction::CLICKED:
        return "clicked";
    case AdSystemBase::AdInteraction::REWARDED:
        return "rewarded";
    case AdSystemBase::AdInteraction::SKIPPED:
        return "skipped";
    case AdSystemBase::AdInteraction::CLOSED:
        return "closed";
    case AdSystemBase::AdInteraction::FAILED:
        return "failed";
    }
    return "";
}

} // namespace

AdSystemBase::AdSystemBase(std::string systemName) : m_systemName(std::move(systemName)) {}

AdSystemBase::~AdSystemBase()
{
    // A system destroyed during its own ad releases the shared flag, which would otherwise stay
    // set with no owner left to clear it.
    if (s_adShowingOwner == this) {
        s_adShowingOwner = nullptr;
        s_isAdShowing = false;
    }
}

void AdSystemBase::Log(const std::string& line)
{
    ZRCore::Debugging::Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

void AdSystemBase::MarkAdShowing()
{
    s_isAdShowing = true;
    s_adShowingOwner = this;
}

void AdSystemBase::ClearAdShowing()
{
    // Only the latest owner can clear the flag. If one system marks an ad and a second marks its
    // own after it, the first one's clear does nothing and the flag stays set until the second
    // clears it.
    if (s_adShowingOwner == this) {
        s_isAdShowing = false;
        s_adShowingOwner = nullptr;
    }
}

std::optional<std::vector<std::string>> AdSystemBase::GetProvidersWaterfall()
{
    // The shared pointer keeps this view alive for the whole call, even if newer settings replace
    // it meanwhile.
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    if (!view || !view->adPlacementProviderWaterfall) {
        return std::nullopt;
    }
    return GetWaterfallFromAdsPlacementProvider(*view->adPlacementProviderWaterfall);
}

std::string AdSystemBase::GetMediatorName() const
{
    // The Playgap flag wins over the current provider; with neither, the name is empty.
    if (m_isPlaygapAd) {
        return PLAYGAP_ANALYTICS_NAME;
    }
    return m_currentProviderInUse != nullptr ? m_currentProviderInUse->GetProviderName() : "";
}

bool AdSystemBase::IsXPromoSimulationMode()
{
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    return view && view->simulationMode;
}

// The subclass's schema comes first and the common fields are written over it, with flags and
// numbers as text.
void AdSystemBase::SendCorvelAdEvent(AdInteraction interaction, int waterfallChosen)
{
    AdAnalyticsEvent event = GetNewAdSchema();
    SetAdUniqueIDToSchema(event);
    event.values["simulation"] = IsXPromoSimulationMode() ? "true" : "false";
    event.values["impressions_count"] =
        fmt::format("{}", ZRCore::Ostrel::GetInt(ZRCore::SaveData::BucketXPromo::IMPRESSIONS_COUNT, 0));
    event.values["interaction"] = InteractionName(interaction);
    // Steps count from 1, so 3 is sent as "3" while 0 leaves the field out.
    if (waterfallChosen >= 1) {
        event.values["stack_count"] = fmt::format("{}", waterfallChosen);
    }
    AdEnvironment::SendEvent(event);
}

void AdSystemBase::OnAdStarted()
{
    AdEvents::SendAdStartedShowEvent();
}

std::string AdSystemBase::GenerateUniqueAdId(const std::string& adId)
{
    // The random number keeps ids apart when the same ad id is used twice within one millisecond.
    const int random = Engine::Random::Range(0, std::numeric_limits<int>::max());
    return ZRCore::Utils::Encryption::CalculateMD5Hash(
        fmt::format("{}{}{}", adId, ZRCore::Utils::TimeUtils::GetEpochTimeMills(), random));
}

} // namespace ZRAds::Ads
