/*
 * Keeps events and ad revenue in memory and answers through the listener handed to Init. SendEvent
 * and LogAdRevenue record only after Start and while no Stop(true) is in force, whereas the two
 * cross-promotion calls record in any state. Start and ValidatePurchase answer through posted work
 * that captures this and is tied to m_alive.
 */
#include "standins/attribution/attribution_standin.h"

#include "standins/post_later.h"

#include <nlohmann/json.hpp>

namespace Standins {

void AttributionStandIn::Init(const std::string& /*developerKey*/, const std::string& /*appId*/, Listener listener)
{
    m_listener = std::move(listener);
    m_initialised = true;
}

void AttributionStandIn::Start()
{
    m_started = true;
    // Starting again also lifts an earlier Stop(true), so recording resumes.
    m_stopped = false;
    PostWhileAlive(m_alive, [this] {
        // The listener is read when the posted work runs, so an Init in between decides which
        // callback is called.
        if (m_listener.started) {
            m_listener.started();
        }
    });
}

void AttributionStandIn::SendEvent(const std::string& name, const Parameters& parameters)
{
    if (m_started && !m_stopped) {
        m_events.push_back({name, parameters});
    }
}

void AttributionStandIn::LogAdRevenue(const std::string& /*monetizationNetwork*/,
                                      const std::string& /*mediationNetwork*/, const std::string& /*currency*/,
                                      double revenue, const Parameters& /*parameters*/)
{
    if (m_started && !m_stopped) {
        m_revenue.push_back(revenue);
    }
}

void AttributionStandIn::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                               const Parameters& parameters)
{
    Parameters all = parameters;
    // Set after the copy, so these two keys replace entries of the same name in the caller's
    // parameters.
    all["app_id"] = appId;
    all["campaign"] = campaign;
    m_events.push_back({"cross_promo_click", all});
}

void AttributionStandIn::RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                      const Parameters& parameters)
{
    Parameters all = parameters;
    all["app_id"] = appId;
    all["campaign"] = campaign;
    m_events.push_back({"cross_promo_impression", all});
}

void AttributionStandIn::ValidatePurchase(const std::string& productId, const std::string& transactionId, bool valid,
                                          const std::string& purchaseDateMs)
{
    // Without the connector the caller gets no answer at all, not even a failed one.
    if (!m_connector) {
        return;
    }
    // An invalid purchase is still reported, with "success" false.
    nlohmann::json report = {{"success", valid},
                             {"productPurchase", {{"productId", productId}, {"orderId", transactionId}}},
                             {"receiptData",
                              {{"originalTransactionId", transactionId},
                               {"productId", productId},
                               {"originalPurchaseDateMs", purchaseDateMs.empty() ? "0" : purchaseDateMs}}}};
    PostWhileAlive(m_alive, [this, text = report.dump()] {
        if (m_listener.purchaseValidation) {
            m_listener.purchaseValidation(text);
        }
    });
}

} // namespace Standins
