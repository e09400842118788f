/*
 * Keeps two independent pointers, for the consent form and for attribution. Both start null, and
 * setting one leaves the other as it was.
 */
#include "platform/attribution.h"
#include "platform/consent_form.h"

namespace Platform {

namespace {

ConsentForm* s_consentForm = nullptr;
Attribution* s_attribution = nullptr;

} // namespace

ConsentForm* GetConsentForm()
{
    return s_consentForm;
}

void SetConsentForm(ConsentForm* form)
{
    s_consentForm = form;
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
