/*
 * Keeps the pointer that the setter last stored; nothing here deletes the object.
 */
#include "platform/attribution.h"

namespace Platform {

namespace {
Attribution* s_attribution = nullptr;
}

Attribution* GetAttribution()
{
    return s_attribution;
}

void SetAttribution(Attribution* attribution)
{
    s_attribution = attribution;
}

} // namespace Platform
