#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

/// An embedded web page over the game, with a toolbar whose done button asks whether the page may close. Scripts
/// can be added to the page and run in it; a page sends messages by opening an address of the game's own scheme,
/// whose path the view hands over. Every callback comes on the main thread on a later frame.
class WebView {
public:
    struct Toolbar {
        bool top = true;
        bool animated = false;
        bool adjustInset = true;
        std::string doneButtonText;
        float tint[4] = {1, 1, 1, 1};
        float textColour[4] = {1, 1, 1, 1};
    };
    using PageFinished = std::function<void(const std::string& url)>;
    using Message = std::function<void(const std::string& path)>;
    /// Asked when the player presses done; true lets the view close itself.
    using ShouldClose = std::function<bool()>;

    virtual ~WebView() = default;
    /// Where the view sits, in screen pixels from the top left.
    virtual void SetFrame(int x, int y, int width, int height) = 0;
    virtual void SetToolbar(const Toolbar& toolbar) = 0;
    virtual void OnPageFinished(PageFinished handler) = 0;
    virtual void OnMessage(Message handler) = 0;
    virtual void OnShouldClose(ShouldClose handler) = 0;
    virtual void Load(const std::string& url) = 0;
    /// Adds a script to the page; `done` runs once it is in.
    virtual void AddJavaScript(const std::string& script, std::function<void()> done) = 0;
    virtual void EvaluateJavaScript(const std::string& script) = 0;
    /// Shows the view, fading in over `seconds`.
    virtual void Show(float seconds) = 0;
};

/// Makes web views.
class WebViews {
public:
    virtual ~WebViews() = default;
    virtual std::unique_ptr<WebView> Create() = 0;
};

} // namespace Platform
