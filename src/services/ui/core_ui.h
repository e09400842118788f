#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "services/ui/pop_up_base.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class RectTransform;
class Text;
class Sprite;
class UiImage;
} // namespace Engine

namespace ZRCore::UI {

/// Knows the shared canvas and the core pop-up templates, through the boot object's configuration.
class CoreUI final {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<const Engine::Template> GetInfoPopUp() = 0;
        virtual std::shared_ptr<const Engine::Template> GetForceConnectionPopUp() = 0;
        virtual Engine::Canvas* GetCanvas() = 0;
        virtual void SetCanvas(Engine::Canvas* canvas) = 0;
        virtual void SetCanvasToDontDestroy() = 0;
        /// The templates of the system's tracking prompt and of the game's own one; the prompts belong to another
        /// platform, so nothing here shows them.
        virtual std::shared_ptr<const Engine::Template> GetIDFAPopUp() = 0;
        virtual std::shared_ptr<const Engine::Template> GetOstrelIDFAPopUp() = 0;
    };

    void Initialise(IDelegate* del) { m_delegate = del; }
    Engine::Canvas* GetCanvas() const { return m_delegate != nullptr ? m_delegate->GetCanvas() : nullptr; }
    void SetCanvas(Engine::Canvas* canvas);
    void SetCanvasDontDestroy();
    void ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText);
    IDelegate* GetDelegate() const { return m_delegate; }

private:
    IDelegate* m_delegate = nullptr;
};

/// The boot object's core UI configuration: the core pop-up templates and the shared canvas.
class CoreUIInterface final : public Engine::Component, public CoreUI::IDelegate {
public:
    static void Describe(Engine::Schema<CoreUIInterface>& schema);
    std::shared_ptr<const Engine::Template> GetInfoPopUp() override { return m_prefabInfoPopUp; }
    std::shared_ptr<const Engine::Template> GetForceConnectionPopUp() override { return m_prefabForceConnectionPopUp; }
    Engine::Canvas* GetCanvas() override { return m_canvas.Get(); }
    void SetCanvas(Engine::Canvas* canvas) override;
    void SetCanvasToDontDestroy() override;
    std::shared_ptr<const Engine::Template> GetIDFAPopUp() override { return m_prefabIDFA; }
    std::shared_ptr<const Engine::Template> GetOstrelIDFAPopUp() override { return m_prefabOstrelIDFA; }

private:
    std::shared_ptr<const Engine::Template> m_prefabInfoPopUp;
    std::shared_ptr<const Engine::Template> m_prefabForceConnectionPopUp;
    std::shared_ptr<const Engine::Template> m_prefabIDFA;
    std::shared_ptr<const Engine::Template> m_prefabOstrelIDFA;
    Engine::Ref<Engine::Canvas> m_canvas;
};

/// A scene's root canvas: registers itself as the shared canvas when asked and fits its rectangle to the safe area,
/// lifted over the banner when that applies.
class OstrelCanvas final : public Engine::Component {
public:
    static void Describe(Engine::Schema<OstrelCanvas>& schema);
    void Fit();

private:
    void OnCreate() override;
    void OnStart() override;
    void HandleBannersChanged() { Fit(); }

    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::RectTransform> m_fitted;
    Engine::Ref<Engine::UiImage> m_backgroundImage;
    std::shared_ptr<const Engine::Sprite> m_bgSprite;
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    bool m_adjustBottomToBanners = false;
    bool m_adjustToBannersDynamically = false;
    bool m_overrideCanvas = false;
};

/// Fits its own rectangle to the screen's safe area on its first frame, lifted over the banner when that applies, and
/// again at every banner change when it follows them.
class ScreenSafeAreaScaler final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ScreenSafeAreaScaler>& schema);
    void Fit();

private:
    void OnCreate() override;
    void OnStart() override { Fit(); }
    void HandleBannersChanged() { Fit(); }

    bool m_adjustBottomToBanners = false;
    bool m_adjustToBannersDynamically = false;
};

/// Freezes game time while any instance lives.
class PauseTimeScale final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PauseTimeScale>&) {}
    static int GetPauseCount() { return s_pauseCount; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    static inline int s_pauseCount = 0;
    // The pauses asked for by this world's screens.
    static inline const Engine::WorldReset s_reset{[] { s_pauseCount = 0; }};
};

/// The information pop-up: a message and an OK button.
class PopUpInfo final : public PopUpBase {
public:
    static void Describe(Engine::Schema<PopUpInfo>& schema);
    /// An empty text keeps the template's own.
    void Init(const std::string& bodyTextOverride);

private:
    Engine::Ref<Engine::Text> m_bodyText;
};

/// Stops play while offline; checks the connection every second of game time and closes once it is back. Back does
/// not close it.
class PopUpForceConnection final : public PopUpBase {
public:
    static constexpr float CHECK_TIME = 1.0f;
    static void Describe(Engine::Schema<PopUpForceConnection>& schema);
    bool AllowHardBackButtonPress() override { return false; }

private:
    void OnUpdate() override;
    float m_timer = CHECK_TIME;
};

/// An invisible surface that only catches presses: it draws nothing at all.
class NonDrawingGraphic final : public Engine::Graphic {
public:
    static void Describe(Engine::Schema<NonDrawingGraphic>& schema) { DescribeGraphic(schema); }
    void Populate(Engine::DrawContext& /*context*/) override {}
};

/// Shows while any request is pending.
class LoadingSpinnerWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<LoadingSpinnerWidget>& schema);
    void AddRequest();
    void RemoveRequest();
    void Clear();
    int GetPendingCount() const { return m_numPendingRequests; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Show(bool show);

    std::vector<Engine::Ref<Engine::GameObject>> m_turnOnObjects;
    Engine::Ref<Engine::GameObject> m_wheel;
    int m_numPendingRequests = 0;
};

} // namespace ZRCore::UI
