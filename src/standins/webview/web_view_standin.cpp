/*
 * Stands in for a web view by drawing a panel instead of loading a page. Load, EvaluateJavaScript
 * and Show change stored state and Refresh copies it to the panel, so an address set before Show
 * appears once the panel opens. Button presses go from the panel's component to its owner, and the
 * caller's handlers are run through PostWhileAlive with the view's life token rather than called
 * directly.
 */
#include "standins/webview/web_view_standin.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "standins/panel.h"
#include "standins/post_later.h"

#include <algorithm>

namespace Standins {

void WebPageView::OnDone()
{
    if (m_owner != nullptr) {
        m_owner->PressDone();
    }
}

void WebPageView::OnPageButton()
{
    if (m_owner != nullptr) {
        m_owner->PressPageButton();
    }
}

WebViewStandIn::~WebViewStandIn()
{
    if (m_view) {
        Engine::GameObject::Destroy(m_view.Get());
    }
}

void WebViewStandIn::SetFrame(int /*x*/, int /*y*/, int /*width*/, int /*height*/)
{
    // The panel always covers the whole screen.
}

void WebViewStandIn::Load(const std::string& url)
{
    m_url = url;
    m_pageButton = false; // a new page has none of the old page's scripts
    Refresh();
    // The address is captured by value because the caller's string may be gone when the work runs.
    // The handler is read only then, so one set just after Load is still called.
    PostWhileAlive(m_alive, [this, url] {
        if (m_pageFinished) {
            m_pageFinished(url);
        }
    });
}

void WebViewStandIn::AddJavaScript(const std::string& script, std::function<void()> done)
{
    m_scripts.push_back(script);
    PostWhileAlive(m_alive, [done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void WebViewStandIn::EvaluateJavaScript(const std::string& script)
{
    // The one call a stand-in page understands: the close button's set-up, once a script has defined it.
    const bool defined = std::any_of(m_scripts.begin(), m_scripts.end(), [](const std::string& added) {
        return added.find("function initXButton") != std::string::npos;
    });
    // Running the call before the defining script was added does nothing and is not remembered.
    // Load keeps m_scripts, so after a new page the call alone brings the button back.
    if (defined && script.find("initXButton()") != std::string::npos) {
        m_pageButton = true;
        Refresh();
    }
}

void WebViewStandIn::Show(float /*seconds*/)
{
    if (m_view) {
        return;
    }
    Engine::GameObject* view = OpenPanel(TEMPLATE);
    if (auto* component = view->GetComponent<WebPageView>()) {
        component->m_owner = this;
    }
    m_view = view;
    Refresh();
}

void WebViewStandIn::Refresh()
{
    if (!m_view) {
        return;
    }
    if (Engine::GameObject* address = m_view->Find("Page/Address")) {
        if (auto* text = address->GetComponent<Engine::Text>()) {
            text->SetText(m_url);
        }
    }
    if (Engine::GameObject* done = m_view->Find("Toolbar/Done/Label")) {
        // An empty text leaves the label that the template came with.
        if (auto* text = done->GetComponent<Engine::Text>(); text != nullptr && !m_toolbar.doneButtonText.empty()) {
            text->SetText(m_toolbar.doneButtonText);
        }
    }
    if (Engine::GameObject* button = m_view->Find("PageButton")) {
        button->SetActive(m_pageButton);
    }
}

void WebViewStandIn::PressDone()
{
    PostWhileAlive(m_alive, [this] {
        // Without a handler the panel closes; a handler that returns false keeps it open. Two
        // quick presses can queue this twice, so the panel is checked again here.
        if (!m_shouldClose || m_shouldClose()) {
            if (m_view) {
                Engine::GameObject::Destroy(m_view.Get());
                m_view = nullptr;
            }
        }
    });
}

void WebViewStandIn::PressPageButton()
{
    if (!m_pageButton) {
        return;
    }
    PostWhileAlive(m_alive, [this] {
        if (m_message) {
            m_message("x_button");
        }
    });
}

WebViewsStandIn::WebViewsStandIn()
{
    Engine::Types::Register<WebPageView>("WebPageView");
}

std::unique_ptr<Platform::WebView> WebViewsStandIn::Create()
{
    auto view = std::make_unique<WebViewStandIn>();
    m_lastView = view.get();
    m_lastAlive = view->GetLife();
    return view;
}

WebViewStandIn* WebViewsStandIn::GetLast() const
{
    // The raw pointer is handed out only while the view's token lives, so a destroyed view gives
    // null, as does asking before the first Create.
    return m_lastAlive.lock() ? m_lastView : nullptr;
}

} // namespace Standins
