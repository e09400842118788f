#pragma once

#include "platform/installed.h"

#include <functional>
#include <map>
#include <string>

namespace Platform {

/// The install-attribution SDK: started and stopped by consent, told of in-app events and ad revenue, and
/// validating store purchases. Its callbacks come on a later frame, on the main thread.
class Attribution {
public:
    using Parameters = std::map<std::string, std::string>;
    struct Listener {
        std::function<void()> started;
        std::function<void(const std::string&)> conversionData;
        std::function<void(const std::string&)> conversionDataFail;
        std::function<void(const std::string&)> appOpenAttribution;
        std::function<void(const std::string&)> appOpenAttributionFail;
        /// The purchase connector's validation report, as JSON text.
        std::function<void(const std::string&)> purchaseValidation;
        std::function<void(const std::string&)> storeLinkGenerated;
    };

    virtual ~Attribution() = default;
    virtual void Init(const std::string& developerKey, const std::string& appId, Listener listener) = 0;
    virtual void EnableTCFDataCollection(bool enable) = 0;
    virtual void Start() = 0;
    virtual void Stop(bool stop) = 0;
    virtual bool IsStopped() const = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                              const std::string& currency, double revenue, const Parameters& parameters) = 0;
    virtual void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const Parameters& parameters) = 0;
    virtual void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                              const Parameters& parameters) = 0;
    virtual std::string GetAttributionId() const = 0;
    /// Starts watching store transactions; each purchase is validated and reported through the listener.
    virtual void StartPurchaseConnector() = 0;
};

/// The attribution SDK of this run, or none.
inline Attribution* GetAttribution()
{
    return Installed<Attribution>::current;
}

inline void SetAttribution(Attribution* attribution)
{
    Installed<Attribution>::current = attribution;
}

} // namespace Platform
