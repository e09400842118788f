/*
 * Passes canvas and pop-up requests on, fits rectangles to the screen's safe area and to banners,
 * freezes game time, and runs two small pop-ups and a loading spinner. CoreUI forwards to a
 * delegate, a role CoreUIInterface can fill from its configured fields. A canvas component may
 * hand its canvas to CoreUI at start, and an event then tells listeners. Fitting runs at start
 * and, when both banner flags are set, again at every banner change. The pause and spinner parts
 * rest on counts, so overlapping users do not undo each other.
 */
#include "services/ui/core_ui.h"

#include "core/events/core_events.h"
#include "core/facade/ads_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/assets/assets.h"
#include "engine/input/screen.h"
#include "engine/scene/field_readers.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "monetisation/ads/ad_events.h"
#include "services/core_services.h"
#include "services/network/network_settings.h"

#include <cmath>

namespace ZRCore::UI {

namespace {

/// The height, in screen pixels, to keep clear for the banner: none unless the bottom is fitted to banners and, when
/// it follows them, banners are on.
float BannerHeight(bool adjustBottomToBanners, bool adjustToBannersDynamically)
{
    AdsAccess* ads = Umbrella::Ads();
    if (!adjustBottomToBanners || ads == nullptr) {
        return 0;
    }
    // Without the dynamic flag the banner state is not asked, and the height is kept clear even
    // while banners are off.
    if (adjustToBannersDynamically && !ads->GetBannerAdsEnabled()) {
        return 0;
    }
    return ads->GetBannersHeight();
}

} // namespace

void CoreUI::SetCanvas(Engine::Canvas* canvas)
{
    // Until Initialise() has given a delegate the call does nothing, and the canvas is not
    // remembered for later.
    if (m_delegate != nullptr) {
        m_delegate->SetCanvas(canvas);
    }
}

void CoreUI::SetCanvasDontDestroy()
{
    if (m_delegate != nullptr) {
        m_delegate->SetCanvasToDontDestroy();
    }
}

void CoreUI::ShowInfoPopUp(std::function<void()> closedCallback, const std::string& overrideBodyText)
{
    // Without a delegate the closed callback is dropped and does not run.
    if (m_delegate == nullptr) {
        return;
    }
    if (PopUpInfo* popUp = PopUpBase::ShowPopup<PopUpInfo>(m_delegate->GetInfoPopUp(), std::move(closedCallback))) {
        popUp->Init(overrideBodyText);
    }
}

void CoreUIInterface::Describe(Engine::Schema<CoreUIInterface>& schema)
{
    schema.Field("m_prefabInfoPopUp", &CoreUIInterface::m_prefabInfoPopUp)
        .Field("m_prefabForceConnectionPopUp", &CoreUIInterface::m_prefabForceConnectionPopUp)
        .Field("m_prefabIDFA", &CoreUIInterface::m_prefabIDFA)
        .Field("m_prefabOstrelIDFA", &CoreUIInterface::m_prefabOstrelIDFA)
        .Field("m_canvas", &CoreUIInterface::m_canvas);
}

void CoreUIInterface::SetCanvas(Engine::Canvas* canvas)
{
    m_canvas = canvas;
    // Sent after the field is set, so a listener that asks for the canvas gets the new one.
    Events::CoreEvents::SendOnCanvasChangedEvent();
}

void CoreUIInterface::SetCanvasToDontDestroy()
{
    if (m_canvas) {
        Engine::GameObject& object = m_canvas->GetGameObject();
        // The mark goes on the topmost ancestor: for a canvas under A, itself under B, the loop
        // ends at B.
        Engine::GameObject* root = object.GetParent() != nullptr ? object.GetParent() : &object;
        while (root->GetParent() != nullptr) {
            root = root->GetParent();
        }
        root->DontDestroyOnLoad();
    }
}

void OstrelCanvas::Describe(Engine::Schema<OstrelCanvas>& schema)
{
    schema.Field("m_canvas", &OstrelCanvas::m_canvas)
        .Field("m_fitted", &OstrelCanvas::m_fitted)
        .Field("m_backgroundImage", &OstrelCanvas::m_backgroundImage)
        .Field("m_bgSprite", &OstrelCanvas::m_bgSprite)
        .Field("m_useTopSafeArea", &OstrelCanvas::m_useTopSafeArea)
        .Field("m_useBottomSafeArea", &OstrelCanvas::m_useBottomSafeArea)
        .Field("m_adjustBottomToBanners", &OstrelCanvas::m_adjustBottomToBanners)
        .Field("m_adjustToBannersDynamically", &OstrelCanvas::m_adjustToBannersDynamically)
        .Field("m_overrideCanvas", &OstrelCanvas::m_overrideCanvas);
}

void OstrelCanvas::OnCreate()
{
    if (!m_canvas) {
        m_canvas = GetComponent<Engine::Canvas>();
    }
    // With only m_adjustBottomToBanners set, OnStart() still reads the height, but later banner
    // changes are not followed.
    if (m_adjustBottomToBanners && m_adjustToBannersDynamically) {
        Listen(ZRAds::Ads::AdEvents::OnBannersStatusChangedEvent, &OstrelCanvas::HandleBannersChanged);
    }
}

void OstrelCanvas::OnStart()
{
    if (!m_canvas) {
        Debugging::Debugger::Error("OstrelCanvas - Canvas is not set");
    } else if (m_overrideCanvas) {
        if (UI::CoreUI* coreUI = CoreServices::GetCoreUI()) {
            coreUI->SetCanvas(m_canvas.Get());
        }
    }
    if (m_backgroundImage) {
        if (m_bgSprite) {
            m_backgroundImage->SetSprite(m_bgSprite);
        } else {
            m_backgroundImage->GetGameObject().SetActive(false);
        }
    }
    Fit();
}

void OstrelCanvas::Fit()
{
    // The canvas itself always covers the screen; its fitted child takes the safe area.
    Engine::RectTransform* rect = m_fitted.Get();
    const Engine::Vec2i screen = Engine::Screen::GetSize();
    if (rect == nullptr || screen.y == 0 || screen.x == 0) {
        return;
    }
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    // A NaN here would pass through the sums below into the anchors.
    if (std::isnan(safe.y)) {
        return;
    }
    // On a 1000 x 2000 screen with a safe area at (0, 100) of 1000 x 1800 and a banner of 150, the
    // position ends at (0, 250) and the size at 1000 x 1650, which gives anchors from (0, 0.125)
    // to (1, 0.95).
    Engine::Vec2 position{safe.x, safe.y};
    Engine::Vec2 size{safe.width, safe.height};
    if (!m_useTopSafeArea) {
        // Adds the gap above the safe area, 2000 - 1900 = 100 in that example. The position stays,
        // since y counts from the bottom.
        size.y += static_cast<float>(screen.y) - (safe.y + safe.height);
    }
    if (!m_useBottomSafeArea) {
        // The height must grow by position.y before the position is cleared, or the strip below
        // would be lost.
        size.y += position.y;
        position = {0, 0};
    }
    // A canvas that gives up the bottom safe area ignores the banner too.
    const float banner = m_useBottomSafeArea ? BannerHeight(m_adjustBottomToBanners, m_adjustToBannersDynamically) : 0;
    position.y += banner;
    size.y -= banner;
    const Engine::Vec2 screenSize(screen);
    rect->SetAnchors(position / screenSize, (position + size) / screenSize);
}

void ScreenSafeAreaScaler::Describe(Engine::Schema<ScreenSafeAreaScaler>& schema)
{
    schema.Field("m_adjustBottomToBanners", &ScreenSafeAreaScaler::m_adjustBottomToBanners)
        .Field("m_adjustToBannersDynamically", &ScreenSafeAreaScaler::m_adjustToBannersDynamically);
}

void ScreenSafeAreaScaler::OnCreate()
{
    if (m_adjustBottomToBanners && m_adjustToBannersDynamically) {
        Listen(ZRAds::Ads::AdEvents::OnBannersStatusChangedEvent, &ScreenSafeAreaScaler::HandleBannersChanged);
    }
}

void ScreenSafeAreaScaler::Fit()
{
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Vec2i screen = Engine::Screen::GetSize();
    // A screen of no size has no safe area to divide by.
    if (rect == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    const float banner = BannerHeight(m_adjustBottomToBanners, m_adjustToBannersDynamically);
    // Lifting and shrinking by the same banner height keeps the top edge in place: 100 + 1800 and
    // 250 + 1650 both end at 1900.
    const Engine::Vec2 position(safe.x, safe.y + banner);
    const Engine::Vec2 size(safe.width, safe.height - banner);
    const Engine::Vec2 screenSize(screen);
    rect->SetAnchors(position / screenSize, (position + size) / screenSize);
}

void PauseTimeScale::OnCreate()
{
    ++s_pauseCount;
    Engine::Time::SetTimeScale(0);
}

void PauseTimeScale::OnDestroy()
{
    --s_pauseCount;
    // With two instances, the first to go takes the count from 2 to 1 and time stays frozen; the
    // second reaches 0 and sets the scale to 1. The test also covers a count that s_reset cleared
    // while an instance still lived.
    if (s_pauseCount <= 0) {
        Engine::Time::SetTimeScale(1);
    }
}

void PopUpInfo::Describe(Engine::Schema<PopUpInfo>& schema)
{
    schema.Field("m_bodyText", &PopUpInfo::m_bodyText)
        .Handler("OnClosedPopUpPressed", &PopUpInfo::OnClosedPopUpPressed);
}

void PopUpInfo::Init(const std::string& bodyTextOverride)
{
    if (!bodyTextOverride.empty() && m_bodyText) {
        m_bodyText->SetText(bodyTextOverride);
    }
}

void PopUpForceConnection::Describe(Engine::Schema<PopUpForceConnection>& schema)
{
    schema.Handler("OnClosedPopUpPressed", &PopUpForceConnection::OnClosedPopUpPressed);
}

void PopUpForceConnection::OnUpdate()
{
    m_timer -= Engine::Time::GetDeltaTime();
    if (m_timer <= 0) {
        const Network::NetworkSettingsManager* network = CoreServices::GetNetwork();
        // Later checks may call Close() again while the outro plays; PopUpBase ignores the repeat.
        // With no network manager the pop-up stays open until a later check.
        if (network != nullptr && !network->IsInAirplaneMode()) {
            Close(true);
        }
        m_timer = CHECK_TIME;
    }
}

void LoadingSpinnerWidget::Describe(Engine::Schema<LoadingSpinnerWidget>& schema)
{
    schema.Field("m_turnOnObjects", &LoadingSpinnerWidget::m_turnOnObjects)
        .Field("m_wheel", &LoadingSpinnerWidget::m_wheel);
}

void LoadingSpinnerWidget::OnCreate()
{
    Show(false);
}

void LoadingSpinnerWidget::OnUpdate()
{
    if (m_wheel) {
        // One turn every 1.2 s of real time, so that it turns while the game is frozen too.
        Engine::Transform& transform = m_wheel->GetTransform();
        // The angle comes from the clock and not from added steps, so the frame rate has no
        // effect: at 2 s, 600 degrees wrap to 240. Wrapping in double before narrowing keeps
        // precision over long runs.
        const float degrees = static_cast<float>(std::fmod(Engine::Time::GetUnscaledTime() * 300.0, 360.0));
        transform.SetLocalRotation(Engine::FromEuler(Engine::Vec3(0, 0, -degrees)));
    }
}

void LoadingSpinnerWidget::AddRequest()
{
    ++m_numPendingRequests;
    Show(true);
}

void LoadingSpinnerWidget::RemoveRequest()
{
    // A removal arriving after Clear() would give -1; it is put back to 0, so the next
    // AddRequest() counts 1 again.
    if (--m_numPendingRequests <= 0) {
        m_numPendingRequests = 0;
        Show(false);
    }
}

void LoadingSpinnerWidget::Clear()
{
    m_numPendingRequests = 0;
    Show(false);
}

void LoadingSpinnerWidget::Show(bool show)
{
    for (const Engine::Ref<Engine::GameObject>& object : m_turnOnObjects) {
        if (object) {
            object->SetActive(show);
        }
    }
    GetGameObject().SetActive(show);
}

} // namespace ZRCore::UI
