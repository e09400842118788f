#pragma once

#include "engine/threads/thread_pool.h"

#include <functional>
#include <memory>

namespace Standins {

/// Runs `work` on the main thread on a later frame, as every stand-in answers, unless `alive` has expired by then:
/// the stand-in that holds it has gone.
inline void PostWhileAlive(const std::weak_ptr<bool>& alive, std::function<void()> work)
{
    Engine::MainThread::Post([alive, work = std::move(work)] {
        if (alive.lock()) {
            work();
        }
    });
}

/// The same for a stand-in whose life token points back at it (`Life::self`, cleared as it goes): `work` is given the
/// stand-in.
template <class Owner, class Life>
void PostToOwner(const std::shared_ptr<Life>& life, std::function<void(Owner&)> work)
{
    std::weak_ptr<Life> weak = life;
    Engine::MainThread::Post([weak, work = std::move(work)] {
        if (auto held = weak.lock(); held && held->self != nullptr) {
            work(*held->self);
        }
    });
}

} // namespace Standins
