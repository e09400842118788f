#include "platform/ad_mediation.h"

namespace Platform {

namespace {
AdMediation* s_mediation = nullptr;
}

AdMediation* GetAdMediation()
{
    return s_mediation;
}

void SetAdMediation(AdMediation* mediation)
{
    s_mediation = mediation;
}

} // namespace Platform
