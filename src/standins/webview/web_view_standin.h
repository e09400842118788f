#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "platform/web_view.h"

#include <memory>
#include <string>
#include <vector>

namespace Standins {

class WebViewStandIn;

/// What the player sees of a stand-in web page: the toolbar with its done button, the page's address, a line that
/// says no page is loaded, and the close button that the page's script adds.
class WebPageView final : public Engine::Component {
public:
    static void Describe(Engine::Schema<WebPageView>& schema)
    {
        schema.Handler("OnDone", &WebPageView::OnDone).Handler("OnPageButton", &WebPageView::OnPageButton);
    }

    WebViewStandIn* m_owner = nullptr;

private:
    void OnDone();
    void OnPageButton();
};

/// A web view on a desktop: it loads no page but draws a panel above the game with the address. A script that
/// defines `initXButton` and is then run gives the page its close button, which sends the message "x_button", as
/// the packaged script does in a real page.
class WebViewStandIn final : public Platform::WebView {
public:
    static constexpr const char* TEMPLATE = "Templates/PopUps/WebView/WebPage";

    ~WebViewStandIn() override;

    void SetFrame(int x, int y, int width, int height) override;
    void SetToolbar(const Toolbar& toolbar) override { m_toolbar = toolbar; }
    void OnPageFinished(PageFinished handler) override { m_pageFinished = std::move(handler); }
    void OnMessage(Message handler) override { m_message = std::move(handler); }
    void OnShouldClose(ShouldClose handler) override { m_shouldClose = std::move(handler); }
    void Load(const std::string& url) override;
    void AddJavaScript(const std::string& script, std::function<void()> done) override;
    void EvaluateJavaScript(const std::string& script) override;
    void Show(float seconds) override;

    /// The player presses the toolbar's done button, or the page's close button.
    void PressDone();
    void PressPageButton();

    bool IsShowing() const { return static_cast<bool>(m_view); }
    bool HasPageButton() const { return m_pageButton; }
    const std::string& GetUrl() const { return m_url; }
    const std::vector<std::string>& GetScripts() const { return m_scripts; }
    std::weak_ptr<bool> GetLife() const { return m_alive; }

private:
    void Refresh();

    Toolbar m_toolbar;
    PageFinished m_pageFinished;
    Message m_message;
    ShouldClose m_shouldClose;
    std::string m_url;
    std::vector<std::string> m_scripts;
    bool m_pageButton = false;
    Engine::Ref<Engine::GameObject> m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// Makes stand-in web views and keeps the last, for tests.
class WebViewsStandIn final : public Platform::WebViews {
public:
    WebViewsStandIn();
    std::unique_ptr<Platform::WebView> Create() override;

    /// The view made last, while it lives.
    WebViewStandIn* GetLast() const;

private:
    std::weak_ptr<bool> m_lastAlive;
    WebViewStandIn* m_lastView = nullptr;
};

} // namespace Standins
