#pragma once

#include "analytics/events/analytic_parameter_types.h"
#include "core/json/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAnalytics::Analytics {

class BaseSchema;

/// One accepted key: its type name and length.
struct ParameterDefinition {
    std::string field;
    std::string dataType;
    std::int32_t length = 0;
};

/// A definitions document; the field map is built on first use, the first of a repeated field kept.
class ParameterDefinitions {
public:
    std::vector<ParameterDefinition> parameters;
    const ParameterDefinition* Find(const std::string& field);
    /// None for a text that is not a document with a "parameters" list.
    static std::optional<ParameterDefinitions> Parse(const ZRCore::Json::Value& document);

private:
    void BuildMap();
    std::optional<std::map<std::string, ParameterDefinition>> m_parameterDictionary;
};

/// The packaged copy of the definitions.
class EventValidatorCache final {
public:
    static constexpr const char* CACHE_RESOURCE_NAME = "EventValidatorCache";
    static constexpr const char* CACHE_FILE_NAME = "EventValidatorCache.bytes";
    static constexpr const char* RESOURCE_PATH = "Configs/EventValidatorCache";

    std::optional<ParameterDefinitions> LoadCache();
};

/// Asks the game-services server for fresh definitions.
class AnalyticsEventValidatorRequestHandler final {
public:
    static constexpr const char* ENDPOINT = "get_analytics_parameter";
    /// The configuration values of the server's address and of the credential sent in the "password" header.
    static constexpr const char* SERVER_URL_SETTING = "hosts.backendLive";
    static constexpr const char* PASSWORD_SETTING = "credentials.analyticsPassword";

    void RequestParameterDefinitions(std::function<void(const std::string&)> onSuccess,
                                     std::function<void(const std::string&)> onFailure);
    std::string GetServerUrl() const;
};

/// Checks each value set on an event against the analytics service's definition of its key: a misfit stays out
/// of the event and is reported as an "event_info_error" event. Main thread only.
class EventValidator final {
public:
    void Initialize();
    bool IsValidEvent(const AnalyticParameterTypes::BaseParameterType& key, BaseSchema& event,
                      const std::string& eventJoinId);
    ParameterDefinitions* GetParameterDefinitions()
    {
        return m_parameterDefinitions ? &*m_parameterDefinitions : nullptr;
    }
    std::optional<ParameterDefinitions> GetBakedParameterDefinitions();
    void Cleanup();
    bool IsInitialized() const { return m_isInitialized; }

    /// The server's answer: {"data": definitions}. A bad answer leaves the definitions in force.
    void HandleServerAnswer(const std::string& response);
    void HandleServerError(const std::string& error);
    /// Whether the value fits the definition.
    static bool Fits(const ZRCore::Json::Value& value, const ParameterDefinition& definition);

private:
    std::optional<ParameterDefinitions> m_parameterDefinitions;
    EventValidatorCache m_eventValidatorCache;
    AnalyticsEventValidatorRequestHandler m_requestHandler;
    bool m_isInitialized = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRAnalytics::Analytics
