/*
 * Plays a consent form with a panel inside the game. The constructor settles from the region
 * whether consent is required; ShowForm opens the panel and keeps the callback, the panel's
 * buttons lead to Answer, and Answer writes the purpose string, closes the panel and posts the
 * callback.
 */
#include "standins/consent/consent_form_standin.h"

#include "engine/scene/game_object.h"
#include "standins/panel.h"
#include "standins/post_later.h"

#include <algorithm>
#include <cctype>

namespace Standins {

void ConsentFormView::OnAgree()
{
    // The owner is set by ShowForm; a view created in another way has none, and its buttons do
    // nothing.
    if (m_owner != nullptr) {
        m_owner->Answer(true);
    }
}

void ConsentFormView::OnRefuse()
{
    if (m_owner != nullptr) {
        m_owner->Answer(false);
    }
}

const std::vector<std::string>& ConsentFormStandIn::DefaultEuCountries()
{
    static const std::vector<std::string> s_countries{"GB", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                      "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                      "PL", "PT", "RO", "SK", "SI", "ES", "SE", "CH", "AT"};
    return s_countries;
}

ConsentFormStandIn::ConsentFormStandIn(std::string region, std::vector<std::string> euCountries)
{
    std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::toupper(c); });
    // The region is in capitals by now, so "gb" matches "GB"; the list is compared as given. An
    // empty region needs no consent.
    m_required = !region.empty() && std::find(euCountries.begin(), euCountries.end(), region) != euCountries.end();
    Engine::Types::Register<ConsentFormView>("ConsentFormView");
}

ConsentFormStandIn::~ConsentFormStandIn()
{
    // The view points back to this object, so it must not stay behind.
    if (m_view) {
        Engine::GameObject::Destroy(m_view.Get());
    }
}

void ConsentFormStandIn::RequestConsentInfoUpdate(Done done)
{
    // The error is read when the posted call runs, not when it is posted.
    PostWhileAlive(m_alive, [this, done = std::move(done)] { done(m_updateError); });
}

void ConsentFormStandIn::LoadForm(Done done)
{
    PostWhileAlive(m_alive, [this, done = std::move(done)] {
        m_loaded = !m_loadError;
        done(m_loadError);
    });
}

void ConsentFormStandIn::ShowForm(Done dismissed)
{
    if (m_showError) {
        PostWhileAlive(m_alive, [this, dismissed = std::move(dismissed)] { dismissed(m_showError); });
        return;
    }
    m_dismissed = std::move(dismissed);
    // A panel already open is kept, and its answer goes to the newest callback.
    if (m_view) {
        return;
    }
    Engine::GameObject* view = OpenPanel(TEMPLATE);
    if (auto* component = view->GetComponent<ConsentFormView>()) {
        component->m_owner = this;
    }
    m_view = view;
}

bool ConsentFormStandIn::IsShowing() const
{
    return static_cast<bool>(m_view);
}

void ConsentFormStandIn::Answer(bool agree)
{
    // The callback doubles as the mark of an open question: a second press finds it empty and
    // changes nothing.
    if (!m_dismissed) {
        return;
    }
    m_purposeConsents = std::string(PURPOSES, agree ? '1' : '0');
    if (m_view) {
        Engine::GameObject::Destroy(m_view.Get());
        m_view = nullptr;
    }
    Done dismissed = std::move(m_dismissed);
    // A move need not leave the source empty, and the check above depends on that.
    m_dismissed = nullptr;
    PostWhileAlive(m_alive, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
}

} // namespace Standins
