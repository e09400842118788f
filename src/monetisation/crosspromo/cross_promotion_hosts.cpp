/*
 * Hosts the promotion view in three settings, an ambient slot, a banner and an interstitial
 * pop-up, and adds a button that opens the publisher's link. Each host finds its view, initialises
 * it with a location and starts it with PlayAd; for the banner and the pop-up Init must come
 * before OnStart, which plays. The slot keeps only the location's name and checks the rules again
 * whenever it is enabled. Callbacks given to the view or the image loader hold a Ref to their host
 * and test it, since the host may be gone by then.
 */
#include "monetisation/crosspromo/cross_promotion_hosts.h"

#include "core/facade/core_access.h"
#include "core/facade/cross_promotion_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/imagecache/web_image.h"
#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/crosspromo/cross_promotion_location.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"
#include "monetisation/crosspromo/cross_promotion_types.h"
#include "platform/configuration.h"
#include "settings/morva_game_settings.h"

#include <cmath>

namespace ZRCrossPromotion::UI {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::CROSS_PROMOTION);
}

// Looks the location up afresh by name, so the slot holds no pointer between one enabling and the
// next. Null without the facade section.
Location* FindLocation(const std::string& name)
{
    ZRCore::CrossPromotionAccess* section = ZRCore::Umbrella::CrossPromotion();
    return section != nullptr ? section->GetManager().GetLocationSettings(name) : nullptr;
}

/// The settings document's links; none without the document or the section.
std::shared_ptr<const ZRMorva::MorvaGameSettings> Settings()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
}

// The member pointer selects which link to read. A missing document, section or value all come
// back as an empty string, which is the one case callers have to test.
std::string Link(std::optional<std::string> ZRMorva::Links::*field)
{
    const auto settings = Settings();
    return settings && settings->links ? ((*settings->links).*field).value_or("") : std::string();
}

} // namespace

// The ambient slot.

void CrossPromotionAmbient::Describe(Engine::Schema<CrossPromotionAmbient>& schema)
{
    schema.Field("m_crossPromotion", &CrossPromotionAmbient::m_crossPromotion)
        .Handler("PressedButton", &CrossPromotionAmbient::PressedButton);
}

// Only stores what StartupCheck will use; nothing plays yet. A null location leaves the name
// empty.
void CrossPromotionAmbient::Init(const Location* location, std::string analyticsLocation,
                                 std::vector<CrossPromotion::VisualDependency> dependencies)
{
    m_crossPromoLocation = location != nullptr ? location->Name() : std::string();
    m_analyticsLocation = std::move(analyticsLocation);
    m_visualDependencies = std::move(dependencies);
}

void CrossPromotionAmbient::OnEnable()
{
    // Binding comes before the check below because StartupCheck finds its location by the name
    // that Init stores.
    if (ZRCore::CrossPromotionAccess* section = ZRCore::Umbrella::CrossPromotion()) {
        section->TryShowCrossPromotionAmbient(this);
    }
    // On the first enabling m_started is still false and OnStart makes the check; later ones make
    // it here. Without the flag the first showing would be started twice.
    if (m_started) {
        StartupCheck();
    }
}

void CrossPromotionAmbient::OnStart()
{
    StartupCheck();
    m_started = true;
}

void CrossPromotionAmbient::StartupCheck()
{
    bool justTaken = false;
    if (!m_crossPromotion) {
        m_crossPromotion = GetComponent<CrossPromotion>();
        justTaken = true;
    }
    CrossPromotion* view = m_crossPromotion.Get();
    if (view == nullptr) {
        return;
    }
    // Hidden before the rules are asked, so a refusal leaves the slot empty instead of showing an
    // earlier ad.
    view->SetVisible(false);
    Location* location = FindLocation(m_crossPromoLocation);
    if (!Engine::Network::IsReachable() || location == nullptr || !location->CanShow() ||
        !location->CanShow_BootsBetween() || !location->CanShow_TimeBefore()) {
        return;
    }
    if (justTaken) {
        view->Initialize(location, std::move(m_visualDependencies));
        m_visualDependencies.clear();
    }
    // No callbacks are passed because the slot has nothing to do on either outcome. The last
    // argument is true here, while the banner and the pop-up, which show one promotion, pass
    // false.
    view->PlayAd({}, {}, true);
}

void CrossPromotionAmbient::PressedButton()
{
    Log("PressedButton()");
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        view->PressedAdd();
    }
}

// The banner.

void CrossPromotionBanner::Describe(Engine::Schema<CrossPromotionBanner>& schema)
{
    schema.Field("m_crossPromotion", &CrossPromotionBanner::m_crossPromotion)
        .Handler("PressedButton", &CrossPromotionBanner::PressedButton);
}

// Stores both callbacks and prepares the view. OnStart does not search for the view itself, so if
// the schema left the field empty it must be found here.
void CrossPromotionBanner::Init(const Location* location, Action played, Action failed)
{
    Log("Init()");
    m_playedCallback = std::move(played);
    m_failCallback = std::move(failed);
    if (!m_crossPromotion) {
        m_crossPromotion = GetComponent<CrossPromotion>();
    }
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        Log("Init() initialise Cross Promotion");
        view->Initialize(location, {});
    }
}

void CrossPromotionBanner::OnStart()
{
    Log("Start()");
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        Log("Start() try to play");
        // BannerDestroy can remove the banner while its ad is still loading or playing, so the
        // callbacks capture a Ref and not the bare pointer.
        Engine::Ref<CrossPromotionBanner> self(this);
        view->PlayAd(
            [self] {
                if (self) {
                    self->Played();
                }
            },
            [self] {
                if (self) {
                    self->Failed();
                }
            },
            false);
    }
}

void CrossPromotionBanner::Played()
{
    Log(" CROSS PROMOTION Banner displayed sucess");
    // The callback is moved to a local and both fields are cleared before it runs, so that a
    // second report, even one caused by the callback itself, finds nothing to call. At most one of
    // the two callbacks is ever run. The explicit null is needed because a moved-from
    // std::function has no guaranteed state.
    Action played = std::move(m_playedCallback);
    m_playedCallback = nullptr;
    m_failCallback = nullptr;
    if (played) {
        played();
    }
    Engine::GameObject::Destroy(&GetGameObject());
}

void CrossPromotionBanner::Failed()
{
    Log(" CROSS PROMOTION: Banner loadign failed");
    // Same order as in Played, so a late success report cannot run the played callback after a
    // failure.
    Action failed = std::move(m_failCallback);
    m_failCallback = nullptr;
    m_playedCallback = nullptr;
    if (failed) {
        failed();
    }
    Engine::GameObject::Destroy(&GetGameObject());
}

void CrossPromotionBanner::PressedButton()
{
    Log("PressedButton()");
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        view->PressedAdd();
    }
}

void CrossPromotionBanner::OnDestroy()
{
    Log("OnDestroy()");
}

// The interstitial pop-up.

void CrossPromotionInterstitialPopup::Describe(Engine::Schema<CrossPromotionInterstitialPopup>& schema)
{
    schema.Field("m_closeButtonTimerText", &CrossPromotionInterstitialPopup::m_closeButtonTimerText)
        .Field("m_closeButtonIconObject", &CrossPromotionInterstitialPopup::m_closeButtonIconObject)
        .Field("m_closeButtonTimerObject", &CrossPromotionInterstitialPopup::m_closeButtonTimerObject)
        .Field("m_crossPromotion", &CrossPromotionInterstitialPopup::m_crossPromotion)
        .Handler("PressedAd", &CrossPromotionInterstitialPopup::PressedAd)
        .Handler("PressedClose", &CrossPromotionInterstitialPopup::PressedClose);
}

// A delay of zero or less, or no location at all, offers the close icon at once. Otherwise the
// countdown starts and OnUpdate brings the icon in.
void CrossPromotionInterstitialPopup::Init(const Location* location, std::string analyticsLocation)
{
    m_analyticsLocation = std::move(analyticsLocation);
    if (!m_crossPromotion) {
        m_crossPromotion = GetGameObject().GetComponentInChildren<CrossPromotion>(true);
    }
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        view->Initialize(location, {});
    }
    const float delay = location != nullptr ? location->GetDelayBeforeClose() : 0;
    if (delay <= 0) {
        if (m_closeButtonIconObject) {
            m_closeButtonIconObject->SetActive(true);
        }
        if (m_closeButtonTimerObject) {
            m_closeButtonTimerObject->SetActive(false);
        }
    } else {
        m_closeButtonTimer = delay;
        ShowCountdown(delay);
    }
    // Copied because OnDestroy reports the name when the location is no longer at hand.
    m_locationName = location != nullptr ? location->Name() : std::string();
}

void CrossPromotionInterstitialPopup::ShowCountdown(float seconds)
{
    if (m_closeButtonIconObject) {
        m_closeButtonIconObject->SetActive(false);
    }
    if (m_closeButtonTimerObject) {
        m_closeButtonTimerObject->SetActive(true);
    }
    if (m_closeButtonTimerText) {
        // Rounding up keeps the text from reading 0 while time remains: 2.1 shows 3, 2.0 shows 2
        // and 0.2 shows 1.
        m_closeButtonTimerText->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
    }
}

void CrossPromotionInterstitialPopup::OnStart()
{
    CrossPromotion* view = m_crossPromotion.Get();
    // With no view or no videos the pop-up closes straight away. This is the one close in this
    // class that passes true.
    if (view == nullptr || !view->HasVideosToShow()) {
        Close(true);
        return;
    }
    Engine::Ref<CrossPromotionInterstitialPopup> self(this);
    // The success callback is left empty, so a video that ends does not close the pop-up; the
    // player does that through PressedAd or PressedClose. A failure closes it.
    view->PlayAd(
        {},
        [self] {
            if (self) {
                self->Close(false);
            }
        },
        false);
}

void CrossPromotionInterstitialPopup::OnUpdate()
{
    // The timer object being active is what marks a running countdown; there is no separate flag.
    if (!m_closeButtonTimerObject || !m_closeButtonTimerObject->IsActiveInHierarchy()) {
        return;
    }
    // Unscaled time keeps the countdown going when the game's time scale is zero. From a delay of
    // 1.5 with steps of 0.5 the text goes from 2 to 1, stays at 1, and then the icon takes its
    // place.
    m_closeButtonTimer -= Engine::Time::GetUnscaledDeltaTime();
    if (m_closeButtonTimer <= 0) {
        m_closeButtonTimerObject->SetActive(false);
        if (m_closeButtonIconObject) {
            m_closeButtonIconObject->SetActive(true);
        }
    } else if (m_closeButtonTimerText) {
        m_closeButtonTimerText->SetText(std::to_string(static_cast<int>(std::ceil(m_closeButtonTimer))));
    }
}

void CrossPromotionInterstitialPopup::PressedAd()
{
    // The view handles the press before Close, while the pop-up that holds it is still open.
    if (CrossPromotion* view = m_crossPromotion.Get()) {
        view->PressedAdd();
    }
    Close(false);
}

void CrossPromotionInterstitialPopup::PressedClose()
{
    PlayButtonSound("ButtonNegative");
    Close(false);
}

// Both shown events are sent on destruction, so they go out once per pop-up whichever way it was
// closed.
void CrossPromotionInterstitialPopup::OnDestroy()
{
    PopUpBase::OnDestroy();
    ZRAds::Ads::AdEvents::SendCrossPromotionAdShownEvent(m_locationName);
    ZRAds::Ads::AdEvents::SendAdShownEvent(m_locationName);
}

// The publishing button.

void PublishButton::Describe(Engine::Schema<PublishButton>& schema)
{
    schema.Field("m_banner", &PublishButton::m_banner).Handler("OnPressed", &PublishButton::OnPressed);
}

void PublishButton::OnStart()
{
    m_url = Link(&ZRMorva::Links::publishingLink);
    // Without a link a press would do nothing, so the button is hidden and no image is requested.
    if (m_url.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    LoadImage();
}

void PublishButton::LoadImage()
{
    const std::string path = Link(&ZRMorva::Links::publishingBannerURI);
    const std::string host = Platform::Configuration::GetString("hosts.content");
    if (path.empty() || host.empty()) {
        return;
    }
    // Plain joining with no separator added, so the host or the path has to bring the slash:
    // "content" and "/pub/banner.png" give "content/pub/banner.png".
    const std::string url = host + path;
    Log("LoadImage() imageUrl: " + url);
    Engine::Ref<PublishButton> self(this);
    ZRCore::Utils::WebImage::Request(
        url,
        [self](const ZRCore::Utils::WebImage::ServerImage& image) {
            // The button may have been destroyed during the request, the image field may be unset
            // and the result may carry no texture; in each case nothing is changed. A failed
            // request is only logged, and the button stays usable.
            if (self && self->m_banner && image.texture) {
                self->m_banner->SetTexture(image.texture->GetTexture());
            }
        },
        [](const std::string& reason) { Log("LoadImages() failed for: publishing banner ad, reason: " + reason); }, {},
        "PublishingBanner", -1);
}

void PublishButton::OnPressed()
{
    // Read again instead of taking m_url, so a press follows the settings as they are now, and
    // does nothing if the link has since gone.
    const std::string link = Link(&ZRMorva::Links::publishingLink);
    if (!link.empty()) {
        ZRCore::OpenLink(link);
    }
}

} // namespace ZRCrossPromotion::UI
