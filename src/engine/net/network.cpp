/*
 * Keeps one atomic flag, so different threads can read and set it without a lock.
 */
#include "engine/net/network.h"

#include <atomic>

namespace Engine::Network {
namespace {

std::atomic<bool> s_reachable{true};

} // namespace

bool IsReachable()
{
    return s_reachable;
}

void SetReachable(bool reachable)
{
    s_reachable = reachable;
}

} // namespace Engine::Network
