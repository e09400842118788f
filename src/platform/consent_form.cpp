/*
 * Keeps the form pointer last set, null at first, without owning it.
 */
#include "platform/consent_form.h"

namespace Platform {

namespace {
ConsentForm* s_consentForm = nullptr;
}

ConsentForm* GetConsentForm()
{
    return s_consentForm;
}

void SetConsentForm(ConsentForm* form)
{
    s_consentForm = form;
}

} // namespace Platform
