#pragma once

/// Whether this device can reach the network. The desktop has no radio to ask, so it is a switch: on at start,
/// turned off by the offline option or the driver's "network off". While it is off every web request fails as it
/// would with no connection.
namespace Engine::Network {

bool IsReachable();
void SetReachable(bool reachable);

} // namespace Engine::Network
