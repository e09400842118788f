#pragma once

#include "platform/installed.h"

#include <functional>
#include <string>

namespace Platform {

/// The in-app bidding service: it turns a bid for one ad slot into network data the mediation service loads with.
class AdBidding {
public:
    enum class Slot { INTERSTITIAL, VIDEO, BANNER };
    /// On success the network key and its data for the mediation service; on failure both empty.
    using BidAnswer = std::function<void(bool success, const std::string& networkKey, const std::string& data)>;

    virtual ~AdBidding() = default;
    virtual void Start(const std::string& appKey) = 0;
    /// Answers on a later frame.
    virtual void RequestBid(Slot slot, const std::string& slotKey, BidAnswer answer) = 0;
};

inline AdBidding* GetAdBidding()
{
    return Installed<AdBidding>::current;
}

inline void SetAdBidding(AdBidding* bidding)
{
    Installed<AdBidding>::current = bidding;
}

} // namespace Platform
