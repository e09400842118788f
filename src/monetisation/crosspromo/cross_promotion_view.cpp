/*
 * Shows a location's ads one after another, as a video or, failing that, a picture. PlayAd stores
 * the callbacks and enters PlayAdInternal, which picks the ad and starts PlayVideo, ShowImage or a
 * silent wait. Those sequences report back and call PlayNext, which in continued play re-enters
 * PlayAdInternal and otherwise stops. The loop counter carried between rounds decides whether the
 * same ad is replayed or the location moves on. The location is looked up by name at each use,
 * since it can vanish while a sequence is suspended.
 */
#include "monetisation/crosspromo/cross_promotion_view.h"

#include "core/facade/audio_access.h"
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
#include "engine/video/video_player.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/crosspromo/cross_promotion_location.h"
#include "monetisation/crosspromo/cross_promotion_manager.h"
#include "server/object_types.h"
#include "services/audio/audio_manager.h"
#include "services/ui/core_ui.h"
#include "settings/morva_game_settings.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZRCrossPromotion::UI {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCrossPromotion::CrossPromotion::CrossPromotionManager;

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::CROSS_PROMOTION);
}

void LogAds(const std::string& line)
{
    Debugger::Log(line, Systems::ADS);
}

/// How long a picture stays when the ad names no time, in milliseconds.
std::int64_t ImageBackupDisplayTime()
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    const auto settings = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    return settings && settings->crossPromotionSettings
               ? settings->crossPromotionSettings->ambientImageBackupDisplayTime
               : 2;
}

} // namespace

void CrossPromotion::Describe(Engine::Schema<CrossPromotion>& schema)
{
    schema.Field("m_image", &CrossPromotion::m_image)
        .Field("m_visualContainer", &CrossPromotion::m_visualContainer)
        .Field("m_loadingSpinner", &CrossPromotion::m_loadingSpinner);
}

void CrossPromotion::OnCreate()
{
    // Makes the picture request's tag unique to this view, so that cancelling in OnDestroy does
    // not touch another view's download.
    m_instanceId = ++s_instances;
    Listen(ZRAds::Ads::AdEvents::AdStartedShow, &CrossPromotion::HandleAdStartedShow);
    Listen(ZRAds::Ads::AdEvents::AdShown, &CrossPromotion::HandleAdShown);
}

void CrossPromotion::OnDisable()
{
    StopAllTasks();
    // The stopped sequences can no longer give the spinner request back, so it is released here.
    SpinnerRequest(false);
}

void CrossPromotion::OnDestroy()
{
    // The tag must match the one LoadImage builds.
    ZRCore::Utils::WebImage::CancelRequest("CrossPromotion" + std::to_string(m_instanceId));
}

void CrossPromotion::HandleAdStartedShow()
{
    Mute(true);
}

void CrossPromotion::HandleAdShown(const std::string&)
{
    Mute(false);
}

// Null when the facade's section is closed, no location was bound, or the manager does not know
// the name. Callers have to test it afresh after each suspension.
Location* CrossPromotion::BoundLocation() const
{
    ZRCore::CrossPromotionAccess* section = ZRCore::Umbrella::CrossPromotion();
    return section != nullptr && !m_adLocation.empty() ? section->GetManager().GetLocationSettings(m_adLocation)
                                                       : nullptr;
}

// Only the name is kept from the location, not the pointer. A null location leaves the name empty,
// and the view then has nothing to show.
void CrossPromotion::Initialize(const Location* location, std::vector<VisualDependency> dependencies)
{
    m_adLocation = location != nullptr ? location->Name() : std::string();
    m_visualDependencies = std::move(dependencies);
}

// Despite the name, no video is needed: the location only has to be able to show, and its ad may
// be a picture or an empty one.
bool CrossPromotion::HasVideosToShow() const
{
    const Location* location = BoundLocation();
    return location != nullptr && location->CanShow();
}

// When offline or without ads, the view hides, or its whole object is destroyed if it has no
// container. Both callbacks passed in then run before this returns, played first, and the stored
// ones are left alone.
void CrossPromotion::PlayAd(Action played, Action error, bool continuedPlay)
{
    const bool online = Engine::Network::IsReachable();
    Log(fmt::format("PlayAd() has videos: {}, network: {}", HasVideosToShow(), online));
    if (online && HasVideosToShow()) {
        m_videoPlayedCallback = std::move(played);
        m_videoErrorCallback = std::move(error);
        m_continuedPlay = continuedPlay;
        PlayAdInternal(false);
        return;
    }
    if (m_visualContainer) {
        SetVisible(false);
    } else {
        Engine::GameObject::Destroy(&GetGameObject());
    }
    const Location* location = BoundLocation();
    Log(location != nullptr ? "Nos ads on location " + location->Name() : std::string("No video settings "));
    if (played) {
        played();
    }
    if (error) {
        error();
    }
}

void CrossPromotion::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_visualContainer) {
        m_visualContainer->SetActive(visible);
    } else if (m_image) {
        m_image->SetEnabled(visible);
    }
    for (const VisualDependency& dependency : m_visualDependencies) {
        if (dependency.sceneObject) {
            dependency.sceneObject->SetActive(dependency.show == visible);
        }
    }
}

// The wish is remembered even without a player, and PlayVideo applies it when it makes one. A
// location that is muted itself stays silent when the wish is lifted.
void CrossPromotion::Mute(bool mute)
{
    m_muted = mute;
    if (m_videoPlayer) {
        const Location* location = BoundLocation();
        m_videoPlayer->SetMuted(mute || (location != nullptr && location->Muted()));
    }
}

void CrossPromotion::PressedAdd()
{
    Log("PressedAdd()");
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlaySFX(audio->AudioSoundList().Get("ButtonNegative"), 0, true, false, {},
                       ZRAudio::AudioManager::CHANNEL_SFX, 1);
    }
    const Location* location = BoundLocation();
    const std::string url = location != nullptr ? location->GetActionUrl() : std::string();
    Log("PressedAdd() open url: " + url);
    if (!url.empty()) {
        ZRCore::OpenLink(url);
    }
}

std::string CrossPromotion::GetCurrentAdAnalyticName() const
{
    const Location* location = BoundLocation();
    return location != nullptr && location->GetAd() != nullptr ? location->GetAd()->name : std::string();
}

void CrossPromotion::TryCacheNextVideo()
{
    if (Location* location = BoundLocation()) {
        location->CacheNext();
    }
}

// Starts one showing and settles what the next will be. A replay keeps the picture already loaded
// and does not hide the view; a new ad hides it and loads afresh.
void CrossPromotion::PlayAdInternal(bool replay)
{
    LogAds(fmt::format("PlayAdInternal() replay: {}", replay));
    Location* location = BoundLocation();
    if (location == nullptr || location->Index() < 0 || location->Index() >= location->AdsCount()) {
        LogAds("PlayAdInternal() index out of range, hiding visual");
        SetVisible(false);
        return;
    }
    // Has to come first: the timer, picture and video path below are all read from the current ad.
    location->UpdateAd();
    if (location->IsEmptyAd()) {
        LogAds("PlayAdInternal() empty");
        SetVisible(false);
        // An empty ad fills its slot with a pause: nothing is visible for its timer, then the next
        // showing starts.
        StartTask(WaitAndPlayNext(location->GetTimer()));
        location->CacheNext();
    } else {
        LogAds("PlayAdInternal() not empty");
        if (!replay) {
            SetVisible(false);
            LoadImage();
            location->CacheNext();
        }
        if (const std::optional<std::string> path = location->GetVideoPath()) {
            StartTask(PlayVideo(*path));
        } else {
            StartTask(ShowImage());
        }
    }
    // The sequences above may have ended the view or moved the location on; the count belongs to this showing.
    location = BoundLocation();
    if (location == nullptr) {
        return;
    }
    const std::int32_t loops = location->GetLoopCount();
    // The loop count is the number of extra showings. With 2, the counter goes 0 to 1, then 2, and
    // the third showing moves the index and resets the counter to 0. A negative count repeats the
    // ad without end. The index thus moves while the last showing is still under way, but the
    // current ad changes only at the next UpdateAd.
    if (loops < 0 || m_currentLoopCounter < loops) {
        ++m_currentLoopCounter;
    } else {
        location->BumpIndex();
        m_currentLoopCounter = 0;
    }
}

// Starts the download and returns; ShowImage waits on the loading flag, so every way the request
// can end has to clear it.
void CrossPromotion::LoadImage()
{
    m_texture.reset();
    m_imageLoading = true;
    const Location* location = BoundLocation();
    const std::optional<std::string> url = location != nullptr ? location->GetImage() : std::nullopt;
    if (!url) {
        LogAds("Empty image url");
        m_imageLoading = false;
        return;
    }
    SpinnerRequest(true);
    // Numbers the request so that an answer to an older one is dropped and cannot overwrite a
    // newer picture. The counter is shared with the callbacks, which can then read it apart from
    // the view; they also check that the view still exists.
    const int request = ++*m_imageRequest;
    Engine::Ref<CrossPromotion> self(this);
    std::shared_ptr<int> latest = m_imageRequest;
    auto current = [self, request, latest] { return self && *latest == request; };
    // Without a download limit from the settings the picture is waited for, rather than failed at once.
    const std::int64_t wait = CrossPromotionManager::MaxWaitTime();
    ZRCore::Utils::WebImage::Request(
        *url,
        [self, current](const ZRCore::Utils::WebImage::ServerImage& image) {
            if (!current()) {
                return;
            }
            self->m_texture = image.texture ? image.texture->GetTexture() : nullptr;
            self->m_imageLoading = false;
        },
        [self, current](const std::string& reason) {
            if (!current()) {
                return;
            }
            LogAds("LoadImage error: " + reason);
            self->m_imageLoading = false;
        },
        {}, "CrossPromotion" + std::to_string(m_instanceId), wait > 0 ? static_cast<double>(wait) : -1.0);
}

// Waits for the download to finish either way, then shows the picture for the ad's time. With no
// picture it hides the view, reports the error and starts no further ad.
Engine::Task CrossPromotion::ShowImage()
{
    while (m_imageLoading) {
        co_await Engine::NextFrame();
    }
    SpinnerRequest(false);
    if (!m_texture || !m_image) {
        LogAds("LoadImageError()");
        SetVisible(false);
        if (m_videoErrorCallback) {
            m_videoErrorCallback();
        }
        co_return;
    }
    SetVisible(true);
    m_image->SetTexture(m_texture);
    m_image->SetAlpha(1);
    const Location* location = BoundLocation();
    std::int64_t timer = location != nullptr ? location->GetTimer() : 0;
    // An ad without a positive time would vanish at once, so the settings' time is used.
    if (timer <= 0) {
        timer = ImageBackupDisplayTime();
    }
    StartTask(WaitAndPlayNext(timer));
}

// The played callback runs before the next showing starts. A timer of 2500 waits 2.5 seconds.
Engine::Task CrossPromotion::WaitAndPlayNext(std::int64_t milliseconds)
{
    const double seconds = static_cast<double>(milliseconds) / 1000.0;
    LogAds(fmt::format("Don't show ads for {} seconds", seconds));
    co_await Engine::WaitSeconds(seconds);
    if (m_videoPlayedCallback) {
        m_videoPlayedCallback();
    }
    PlayNext();
}

// Prepares the video, plays it to its end and then goes on; a broken or slow file hands over to
// ShowImage. The path is taken by value because the sequence outlives its caller's string.
Engine::Task CrossPromotion::PlayVideo(std::string path)
{
    LogAds("Start playing video " + path);
    if (!m_videoPlayer) {
        Engine::VideoPlayer* player = GetGameObject().AddComponent<Engine::VideoPlayer>();
        player->SetPlayOnAwake(false);
        m_videoPlayer = player;
        // A new player knows nothing of the current state, so the remembered wish is applied
        // again, together with the location's own mute.
        Mute(m_muted);
    }
    m_videoPlayer->SetUrl(path);
    m_videoPlayer->Prepare();
    // While a picture is loading, LoadImage has already asked for the spinner; with a picture at
    // hand none is asked for here.
    if (!m_imageLoading && !m_texture) {
        SpinnerRequest(true);
    }
    double waited = 0;
    const auto limit = static_cast<double>(CrossPromotionManager::MaxWaitTime());
    // The player is tested on every pass because it can be destroyed while the sequence is
    // suspended.
    while (m_videoPlayer && !m_videoPlayer->IsPrepared()) {
        if (m_videoPlayer->GetState() == Engine::VideoPlayer::State::Failed) {
            // A broken file: drop it, so that it downloads afresh, and show the picture instead.
            LogAds("The video cannot be played, showing the picture: " + path);
            if (ZRCore::CrossPromotionAccess* section = ZRCore::Umbrella::CrossPromotion()) {
                const Location* location = BoundLocation();
                if (location != nullptr && location->GetAd() != nullptr) {
                    section->GetManager().GetCache().DeleteFromDisk(location->GetAd()->videoUrl);
                    section->GetManager().GetCache().RemoveUrlFromCachedList(location->GetAd()->videoUrl);
                }
            }
            // Removed so that the next video starts with a new player and not with the failed one.
            DestroyVideoPlayer();
            StartTask(ShowImage());
            co_return;
        }
        co_await Engine::NextFrame();
        waited += Engine::Time::GetDeltaTime();
        // Preparation may have finished in the very frame the limit passed, so it is checked once
        // more before giving up.
        if (waited > limit && m_videoPlayer && !m_videoPlayer->IsPrepared()) {
            m_videoPlayer->Stop();
            StartTask(ShowImage());
            co_return;
        }
    }
    if (!m_videoPlayer || !m_image) {
        co_return;
    }
    SetVisible(true);
    // Continued play starts transparent and fades in below; a single showing is opaque throughout.
    m_image->SetAlpha(m_continuedPlay ? 0.0f : 1.0f);
    m_image->SetTexture(m_videoPlayer->GetTexture());
    SpinnerRequest(false);
    m_videoPlayer->Play();
    // The fade's length in frames, counted at the fixed time step and not at the video's own frame
    // rate.
    const double window = FADE_TIME / Engine::Time::GetFixedDeltaTime();
    while (m_videoPlayer && m_videoPlayer->IsPlaying()) {
        m_image->SetTexture(m_videoPlayer->GetTexture());
        if (m_continuedPlay) {
            const std::int64_t frames = m_videoPlayer->GetFrameCount();
            const std::int64_t frame = std::max<std::int64_t>(m_videoPlayer->GetFrame(), 0);
            // The distance to the nearer end of the video, so one formula fades both in and out.
            // With a window of 25 and 100 frames, frame 10 gives 10 / 25 = 0.4, frame 50 gives 1,
            // and frame 95 gives 5 / 25 = 0.2.
            const auto margin = static_cast<double>(std::min(frame, frames - frame));
            m_image->SetAlpha(window <= margin ? 1.0f : static_cast<float>(std::clamp(margin / window, 0.0, 1.0)));
        }
        co_await Engine::NextFrame();
    }
    if (m_videoPlayedCallback) {
        m_videoPlayedCallback();
    }
    PlayNext();
}

// Only continued play goes on; a single showing ends here and leaves its player in place for
// reuse.
void CrossPromotion::PlayNext()
{
    if (!m_continuedPlay) {
        LogAds("Finished playing interstitial ");
        return;
    }
    DestroyVideoPlayer();
    LogAds("Finished playing video AND PLAY NEXT ");
    // A counter other than 0 means PlayAdInternal still owes the same ad a showing. At 0 the index
    // has moved on, so the next ad is loaded in full.
    PlayAdInternal(m_currentLoopCounter != 0);
}

// Destroys the player component, not the view's object. Clearing the reference lets PlayVideo's
// loops end and a later call add a new player.
void CrossPromotion::DestroyVideoPlayer()
{
    if (m_videoPlayer) {
        Engine::GameObject::Destroy(m_videoPlayer.Get());
        m_videoPlayer = nullptr;
    }
}

// The view holds at most one request at a time. Repeated calls with the same value do nothing, so
// callers can release freely without upsetting the spinner's count.
void CrossPromotion::SpinnerRequest(bool add)
{
    if (!m_loadingSpinner || add == m_spinnerRequested) {
        return;
    }
    m_spinnerRequested = add;
    if (add) {
        m_loadingSpinner->AddRequest();
    } else {
        m_loadingSpinner->RemoveRequest();
    }
}

} // namespace ZRCrossPromotion::UI
