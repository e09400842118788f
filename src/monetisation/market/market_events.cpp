/*
 * Raises the two market events that also leave a log line; each sender checks for listeners first,
 * so with nobody subscribed it neither logs nor raises anything.
 */
#include "monetisation/market/market_events.h"

#include "core/logging/debugger.h"

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

void MarketEvents::SendInventoryItemsFetchedEvent()
{
    if (InventoryItemsFetched.HasListeners()) {
        Debugger::Log("Event InventoryItemsFetched sent", Systems::MARKET);
        InventoryItemsFetched.Raise();
    }
}

void MarketEvents::SendBankFetchedEvent()
{
    if (BankFetched.HasListeners()) {
        Debugger::Log("Event BankFetched sent", Systems::MARKET);
        BankFetched.Raise();
    }
}

} // namespace ZRMorva
