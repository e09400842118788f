#pragma once

#include "platform/attribution.h"

#include <memory>
#include <string>
#include <vector>

namespace Standins {

/// The attribution SDK on a desktop: it records what it is told, confirms a start on the next frame and validates
/// the store's purchases once the purchase connector runs.
class AttributionStandIn final : public Platform::Attribution {
public:
    struct Sent {
        std::string name;
        Parameters parameters;
    };

    void Init(const std::string& developerKey, const std::string& appId, Listener listener) override;
    void EnableTCFDataCollection(bool enable) override { m_tcf = enable; }
    void Start() override;
    void Stop(bool stop) override { m_stopped = stop; }
    bool IsStopped() const override { return m_stopped; }
    void SetCustomerUserId(const std::string& id) override { m_customerUserId = id; }
    void SendEvent(const std::string& name, const Parameters& parameters) override;
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                      const std::string& currency, double revenue, const Parameters& parameters) override;
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const Parameters& parameters) override;
    void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                      const Parameters& parameters) override;
    std::string GetAttributionId() const override { return "standin-attribution-id"; }
    void StartPurchaseConnector() override { m_connector = true; }

    /// A purchase the store completed: validated on the next frame when the connector runs and `valid` holds.
    /// Reports on a later frame; `purchaseDateMs` is the store's original purchase time, "0" when unknown.
    void ValidatePurchase(const std::string& productId, const std::string& transactionId, bool valid = true,
                          const std::string& purchaseDateMs = "0");

    bool m_initialised = false, m_started = false, m_stopped = false, m_tcf = false, m_connector = false;
    std::string m_customerUserId;
    std::vector<Sent> m_events;
    std::vector<double> m_revenue;

private:
    Listener m_listener;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Standins
