/*
 * Keeps the store pointer last set, without taking ownership.
 */
#include "platform/store.h"

namespace Platform {

namespace {
Store* s_store = nullptr;
}

Store* GetStore()
{
    return s_store;
}

void SetStore(Store* store)
{
    s_store = store;
}

} // namespace Platform
