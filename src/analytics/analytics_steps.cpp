#include "analytics/analytics_steps.h"

#include "analytics/attribution/attribution_manager.h"
#include "analytics/consent/gdpr_manager.h"
#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "analytics/events/providers.h"
#include "core/facade/umbrella.h"
#include "engine/scene/game_object.h"

namespace ZRAnalytics {

AnalyticsSteps::AnalyticsSteps(Engine::GameObject& bootObject, ZRCore::Stats::UseStatsManager* useStats,
                               ZRCore::Utils::DeviceSettingsManager* deviceSettings)
    : m_bootObject(bootObject)
{
    AnalyticsContext::s_useStats = useStats;
    AnalyticsContext::s_deviceSettings = deviceSettings;
}

AnalyticsSteps::~AnalyticsSteps()
{
    ZRCore::Umbrella::ResetAnalyticsSections();
    m_attribution.reset();
    m_gdpr.reset();
    m_analytics.reset();
    m_validator.reset();
    AnalyticsContext::s_useStats = nullptr;
    AnalyticsContext::s_deviceSettings = nullptr;
}

void AnalyticsSteps::InitAnalytics(std::vector<ZRCore::ServerInterface*> serverInterfaces)
{
    m_validator = std::make_unique<Analytics::EventValidator>();
    m_analytics = std::make_unique<Analytics::AnalyticsManager>(m_validator.get());
    ZRCore::Umbrella::InitialiseAnalyticsUmbrella(m_analytics.get());
    m_validator->Initialize();
    auto* provider = m_bootObject.GetComponent<Analytics::RedshiftAnalyticsProvider>();
    if (provider == nullptr) {
        provider = m_bootObject.AddComponent<Analytics::RedshiftAnalyticsProvider>();
    }
    m_analytics->Initialize(std::move(serverInterfaces), provider);
}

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

void AnalyticsSteps::AppSuspendHasBegun(bool suspend)
{
    if (m_analytics) {
        m_analytics->AppSuspendHasBegun(suspend);
    }
}

void AnalyticsSteps::PauseAttributionAndAnalytics(bool paused)
{
    if (m_attribution) {
        m_attribution->DoOnApplicationPause(paused);
    }
    if (m_analytics) {
        m_analytics->DoOnApplicationPause(paused);
    }
}

void AnalyticsSteps::PauseConsent(bool paused)
{
    if (m_gdpr) {
        m_gdpr->DoOnApplicationPause(paused);
    }
}

void AnalyticsSteps::Quit()
{
    if (m_analytics) {
        m_analytics->DoOnApplicationQuit();
    }
}

} // namespace ZRAnalytics
