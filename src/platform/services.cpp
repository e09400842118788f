/*
 * Builds one shared Services on first call; callers edit it directly.
 */
#include "platform/services.h"

namespace Platform {

Services& GetServices()
{
    static Services s_services;
    return s_services;
}

} // namespace Platform
