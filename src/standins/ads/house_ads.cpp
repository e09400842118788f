/*
 * Plays ads from the game's own templates behind the interfaces of a mediation service, an
 * offline-ads service, an ad-quality companion and a bidding service. A load or show call queues
 * its work, and the outcome reaches the listener from that queued work, never from inside the
 * call. An interstitial or rewarded ad has to be loaded first, and each show uses up the loaded
 * one. Both ad services open a HouseAdScreen, which counts time on every frame and reports opened,
 * earned and closed through callbacks. Those callbacks reach their service through a shared token
 * that the destructor empties, so a late one finds nobody and does nothing.
 */
#include "standins/ads/house_ads.h"

#include "engine/assets/assets.h"
#include "engine/net/network.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "standins/panel.h"
#include "standins/post_later.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

namespace Standins {

namespace {

constexpr const char* SCREEN_TEMPLATE = "Templates/PopUps/Ads/HouseAd";
constexpr const char* BANNER_TEMPLATE = "Templates/PopUps/Ads/HouseBanner";

/// Reads and parses a template's document on a worker while the ad loads, the way a network fetches its creative
/// before the show, so that the show only builds it. A show that comes first reads the file itself.
void ReadAhead(const char* path)
{
    // A template that is already loaded needs no second read.
    if (Engine::Assets::Find(typeid(Engine::Template), path)) {
        return;
    }
    Engine::ThreadPool::Shared().Run([path = std::string(path)] {
        try {
            // Any exception has to stop inside this task, because nobody on the worker waits for
            // its result.
            Engine::Assets::ReadAhead({{path, Engine::Assets::LoadJson(path)}});
        } catch (const std::exception&) {
            // The show reads it again, and reports what is wrong with it.
        }
    });
}

} // namespace

// The full-screen ad.

struct HouseAdScreen::Alive {
    // Shared by the screen and its button listener. The listener holds it weakly and tests both
    // the lock and self, as the token can outlive the screen for a moment while somebody has it
    // locked.
    HouseAdScreen* self;
};

HouseAdScreen::HouseAdScreen() : m_alive(std::make_shared<Alive>(Alive{this}))
{
    // The step captures this directly and not through the token, so the destructor has to remove
    // it.
    m_step = Engine::World::AddStep(Engine::FrameStep::Animation, [this] { Tick(); });
}

HouseAdScreen::~HouseAdScreen()
{
    // Cleared first, so that a click arriving while the rest is torn down finds no owner.
    m_alive->self = nullptr;
    Engine::World::RemoveStep(m_step);
    if (Engine::GameObject* screen = m_screen.Get()) {
        Engine::GameObject::Destroy(screen);
    }
}

// Starts a show and overwrites the state of the previous one without looking at it, so callers
// check IsShowing first.
void HouseAdScreen::Open(Show show)
{
    m_show = std::move(show);
    m_showing = true;
    m_earned = false;
    // Unscaled time, because the game is paused under the ad and a scaled clock could stand still
    // with it.
    m_openedAt = Engine::Time::GetUnscaledTime();
    Engine::GameObject* screen = OpenPanel(SCREEN_TEMPLATE);
    m_screen = screen;
    if (m_show.rewarded) {
        SetLabel(*screen, "Card/Title", "Quillo Gazette: the video");
        SetLabel(*screen, "Close/Label", "Leave");
    }
    if (Engine::GameObject* close = screen->Find("Close")) {
        if (auto* button = close->GetComponent<Engine::Button>()) {
            std::weak_ptr<Alive> weak = m_alive;
            button->GetOnClick().AddListener([weak] {
                if (auto life = weak.lock(); life && life->self != nullptr) {
                    life->self->PressClose();
                }
            });
        }
    }
    // A full-screen ad holds focus from the show on: the game pauses under it.
    Engine::World::SetFocus(false);
    // Runs one step at once so that the countdown and the close button are right before the first
    // frame and before opened is called.
    Tick();
    if (m_show.opened) {
        m_show.opened();
    }
}

void HouseAdScreen::Tick()
{
    Engine::GameObject* screen = m_screen.Get();
    if (!m_showing || screen == nullptr) {
        return;
    }
    const double elapsed = Engine::Time::GetUnscaledTime() - m_openedAt;
    if (m_show.rewarded) {
        // The flag is set before the callback, which makes the reward a one-time event however
        // many frames follow.
        if (!m_earned && elapsed >= m_show.rewardAfter) {
            m_earned = true;
            SetLabel(*screen, "Card/Countdown", "Reward earned! You can close the video.");
            SetLabel(*screen, "Close/Label", "Close");
            if (m_show.earned) {
                m_show.earned();
            }
        } else if (!m_earned) {
            SetLabel(*screen, "Card/Countdown",
                     fmt::format("Reward in {} s", static_cast<int>(std::ceil(m_show.rewardAfter - elapsed))));
        }
    } else if (elapsed < m_show.closableAfter) {
        SetLabel(
            *screen, "Card/Countdown",
            fmt::format("You can close this in {} s", static_cast<int>(std::ceil(m_show.closableAfter - elapsed))));
    } else {
        SetLabel(*screen, "Card/Countdown", "");
    }
    if (Engine::GameObject* close = screen->Find("Close")) {
        if (auto* button = close->GetComponent<Engine::Button>()) {
            // A rewarded video can be left early at the price of the reward, so its button is
            // always active. Other ads unlock it when the countdown ends.
            button->SetInteractable(m_show.rewarded || elapsed >= m_show.closableAfter);
        }
    }
}

// Returns true only when this call closed the ad. It checks the time itself and does not rely on
// the button's state, so a direct call is held to the same limit.
bool HouseAdScreen::PressClose()
{
    if (!m_showing || Engine::Time::GetUnscaledTime() - m_openedAt < m_show.closableAfter) {
        return false;
    }
    // Cleared before anything else happens, so a second press returns false and closed is reported
    // once per show.
    m_showing = false;
    if (Engine::GameObject* screen = m_screen.Get()) {
        Engine::GameObject::Destroy(screen);
    }
    m_screen = nullptr;
    // Focus comes back first; the close is reported on a later frame.
    Engine::World::SetFocus(true);
    const bool earned = m_earned;
    // Copied out of the show because the posted work runs later, when Open may have replaced
    // m_show or the screen may be gone.
    std::function<void(bool)> closed = m_show.closed;
    Engine::MainThread::Post([closed, earned] {
        if (closed) {
            closed(earned);
        }
    });
    return true;
}

// The mediation service.

struct HouseAdMediation::Alive {
    // Plays the same part for the service as the screen's token does for the screen: callbacks
    // given to a show keep it weakly and stop when self is null.
    HouseAdMediation* self;
};

HouseAdMediation::HouseAdMediation() : m_alive(std::make_shared<Alive>(Alive{this})) {}

HouseAdMediation::~HouseAdMediation()
{
    m_alive->self = nullptr;
    if (Engine::GameObject* banner = m_banner.Get()) {
        Engine::GameObject::Destroy(banner);
    }
}

void HouseAdMediation::Later(std::function<void(HouseAdMediation&)> work)
{
    // The queue gets the token and not a bare pointer, and the work receives the service as its
    // argument, so lambdas passed here should not capture this.
    PostToOwner<HouseAdMediation>(m_alive, std::move(work));
}

void HouseAdMediation::Initialise(const std::string& appKey, Platform::AdMediationListener listener)
{
    m_appKey = appKey;
    m_listener = std::move(listener);
}

Platform::AdImpression HouseAdMediation::Impression(const std::string& adUnit, const std::string& placement)
{
    Platform::AdImpression impression;
    // Every call takes a new number, so with the counter at 4 the next id is house-5. A load and
    // the show that follows it therefore report different auction ids.
    impression.auctionId = fmt::format("house-{}", ++m_auction);
    impression.adUnit = adUnit;
    impression.adNetwork = "house";
    impression.instanceName = "Quillo Gazette";
    impression.country = "ZZ";
    impression.placement = placement;
    impression.revenue = m_behaviour.revenue;
    impression.precision = "estimated";
    return impression;
}

void HouseAdMediation::LoadInterstitial()
{
    Later([](HouseAdMediation& self) {
        // The behaviour is read when the queued work runs, so a change made right after the call
        // still counts. With fill off the message is "No fill" even if failLoad is set as well.
        if (!self.m_behaviour.fill || self.m_behaviour.failLoad) {
            if (self.m_listener.interstitialLoadFailed) {
                self.m_listener.interstitialLoadFailed(self.m_behaviour.fill ? "Load failed" : "No fill");
            }
            return;
        }
        // Set before the listener is told, so that a listener that calls ShowInterstitial straight
        // from the callback finds the ad ready.
        self.m_interstitialReady = true;
        if (self.m_listener.interstitialLoaded) {
            self.m_listener.interstitialLoaded(self.Impression("interstitial", ""));
        }
    });
}

void HouseAdMediation::ShowInterstitial(const std::string& placement)
{
    // Taken and cleared at the call, not in the queued work. Two shows in a row after one load
    // give the first the ad and the second "No ad loaded", and a show that fails later has used up
    // its ad too.
    const bool ready = m_interstitialReady;
    m_interstitialReady = false;
    Later([ready, placement](HouseAdMediation& self) {
        if (!ready || self.m_behaviour.failShowCode || self.m_screen.IsShowing()) {
            if (self.m_listener.interstitialShowFailed) {
                self.m_listener.interstitialShowFailed(ready ? "Show failed" : "No ad loaded");
            }
            return;
        }
        // Made once and captured, so the opened and the paid callback carry the same auction id.
        const Platform::AdImpression impression = self.Impression("interstitial", placement);
        std::weak_ptr<Alive> weak = self.m_alive;
        HouseAdScreen::Show show;
        show.closableAfter = INTERSTITIAL_CLOSE_AFTER;
        show.opened = [weak, impression] {
            if (auto life = weak.lock(); life && life->self != nullptr) {
                const Platform::AdMediationListener& listener = life->self->m_listener;
                if (listener.interstitialOpened) {
                    listener.interstitialOpened(impression);
                }
                if (listener.impressionPaid) {
                    listener.impressionPaid(impression);
                }
            }
        };
        show.closed = [weak](bool) {
            if (auto life = weak.lock(); life && life->self != nullptr && life->self->m_listener.interstitialClosed) {
                life->self->m_listener.interstitialClosed();
            }
        };
        self.m_screen.Open(std::move(show));
    });
}

void HouseAdMediation::LoadRewarded()
{
    Later([](HouseAdMediation& self) {
        if (!self.m_behaviour.fill || self.m_behaviour.failLoad) {
            if (self.m_listener.rewardedLoadFailed) {
                self.m_listener.rewardedLoadFailed(self.m_behaviour.fill ? "Load failed" : "No fill");
            }
            return;
        }
        // Kept apart from the interstitial flag, so both formats can be loaded at the same time.
        self.m_rewardedReady = true;
        if (self.m_listener.rewardedLoaded) {
            self.m_listener.rewardedLoaded(self.Impression("rewarded_video", ""));
        }
    });
}

void HouseAdMediation::ShowRewarded(const std::string& placement)
{
    const bool ready = m_rewardedReady;
    m_rewardedReady = false;
    Later([ready, placement](HouseAdMediation& self) {
        // Only the rewarded show needs a connection, and it is tested when the work runs. The
        // loaded ad is already used up by then, so going offline costs a new load.
        const bool connected = Engine::Network::IsReachable();
        if (!ready || !connected || self.m_behaviour.failShowCode || self.m_screen.IsShowing()) {
            if (self.m_listener.rewardedShowFailed) {
                // A code set in the behaviour wins over the one worked out from the connection,
                // while the message is chosen separately. Offline with failShowCode at 7, the
                // listener gets code 7 together with "No connection".
                const int code =
                    self.m_behaviour.failShowCode.value_or(connected ? ERROR_SHOW_FAILED : ERROR_NO_CONNECTION);
                self.m_listener.rewardedShowFailed(code, !connected ? "No connection"
                                                         : ready    ? "Show failed"
                                                                    : "No ad loaded");
            }
            return;
        }
        const Platform::AdImpression impression = self.Impression("rewarded_video", placement);
        std::weak_ptr<Alive> weak = self.m_alive;
        // Looks the listener up each time an event fires, so it returns null once the service is
        // gone and picks up a listener set by a later Initialise.
        auto listener = [weak]() -> Platform::AdMediationListener* {
            auto life = weak.lock();
            return life && life->self != nullptr ? &life->self->m_listener : nullptr;
        };
        // Fixed for the whole show. The earned callback reports the reward when this is false and
        // the closed callback when it is true, so reading it live could give the reward twice or
        // not at all.
        const bool rewardAfterClose = self.m_behaviour.rewardAfterClose;
        HouseAdScreen::Show show;
        show.rewarded = true;
        show.rewardAfter = REWARDED_LENGTH;
        show.opened = [listener, impression] {
            if (Platform::AdMediationListener* l = listener()) {
                if (l->rewardedOpened) {
                    l->rewardedOpened(impression);
                }
                if (l->impressionPaid) {
                    l->impressionPaid(impression);
                }
            }
        };
        show.earned = [listener, rewardAfterClose] {
            Platform::AdMediationListener* l = listener();
            if (l != nullptr && !rewardAfterClose && l->rewardedEarned) {
                l->rewardedEarned();
            }
        };
        // With a late reward the order is closed first, then earned. Leaving before the time is up
        // arrives here as false and gives no reward.
        show.closed = [listener, rewardAfterClose](bool earned) {
            Platform::AdMediationListener* l = listener();
            if (l == nullptr) {
                return;
            }
            if (l->rewardedClosed) {
                l->rewardedClosed();
            }
            if (earned && rewardAfterClose && l->rewardedEarned) {
                l->rewardedEarned();
            }
        };
        self.m_screen.Open(std::move(show));
    });
}

void HouseAdMediation::LoadBanner(int /*size*/)
{
    // Reads the template ahead once at most: the flag stays set after DestroyBanner, and a panel
    // that already exists needs no reading.
    if (!m_bannerReadAhead && !m_banner) {
        m_bannerReadAhead = true;
        ReadAhead(BANNER_TEMPLATE);
    }
    Later([](HouseAdMediation& self) {
        if (!self.m_behaviour.fill || self.m_behaviour.failLoad) {
            if (self.m_listener.bannerLoadFailed) {
                self.m_listener.bannerLoadFailed(self.m_behaviour.fill ? "Load failed" : "No fill");
            }
            return;
        }
        self.m_bannerLoaded = true;
        if (self.m_listener.bannerLoaded) {
            self.m_listener.bannerLoaded(self.Impression("banner", ""), BANNER_HEIGHT);
        }
        // Tested after bannerLoaded has been called, so a ShowBanner made from inside that
        // callback counts as wanted and is paid. A banner loaded only in reserve is not.
        if (self.m_listener.impressionPaid && self.m_bannerWanted) {
            self.m_listener.impressionPaid(self.Impression("banner", ""));
        }
    });
}

void HouseAdMediation::ShowBanner()
{
    // The wish is noted even when nothing is loaded yet. Loading does not open the panel by
    // itself, so ShowBanner has to be called again once the banner has loaded.
    m_bannerWanted = true;
    if (!m_bannerLoaded) {
        return;
    }
    // The panel is built on the first show and only switched on again after a HideBanner.
    if (!m_banner) {
        m_banner = OpenPanel(BANNER_TEMPLATE);
    }
    m_banner->SetActive(true);
}

// Keeps the panel and both flags, so ShowBanner brings the same banner back without a new load,
// and a load in the meantime still counts as wanted.
void HouseAdMediation::HideBanner()
{
    if (Engine::GameObject* banner = m_banner.Get()) {
        banner->SetActive(false);
    }
}

void HouseAdMediation::DestroyBanner()
{
    // Clearing both flags means that a new LoadBanner has to succeed before ShowBanner opens a
    // panel again.
    m_bannerWanted = false;
    m_bannerLoaded = false;
    if (Engine::GameObject* banner = m_banner.Get()) {
        Engine::GameObject::Destroy(banner);
    }
    m_banner = nullptr;
}

bool HouseAdMediation::IsBannerVisible() const
{
    Engine::GameObject* banner = m_banner.Get();
    return banner != nullptr && banner->IsActiveSelf();
}

// The offline-ads service.

struct HouseOfflineAds::Alive {
    // The offline service's own token, with the same rule: emptied in the destructor and tested by
    // each callback.
    HouseOfflineAds* self;
};

HouseOfflineAds::HouseOfflineAds() : m_alive(std::make_shared<Alive>(Alive{this})) {}

HouseOfflineAds::~HouseOfflineAds()
{
    m_alive->self = nullptr;
}

void HouseOfflineAds::Initialise(const std::string& /*apiKey*/, Platform::OfflineAdsListener listener)
{
    // Stored before the work is queued, since that work reads the listener from the service and
    // not from this call.
    m_listener = std::move(listener);
    PostToOwner<HouseOfflineAds>(m_alive, [](HouseOfflineAds& self) {
        if (self.m_listener.initialisationComplete) {
            self.m_listener.initialisationComplete("");
        }
    });
}

void HouseOfflineAds::ShowInterstitial()
{
    Show(false);
}

void HouseOfflineAds::ShowRewarded()
{
    Show(true);
}

// Serves both offline formats. There is no load step here, so a show fails only when failShow is
// set or an ad is already on screen.
void HouseOfflineAds::Show(bool rewarded)
{
    PostToOwner<HouseOfflineAds>(m_alive, [rewarded](HouseOfflineAds& self) {
        if (self.failShow || self.m_screen.IsShowing()) {
            if (self.m_listener.showFailed) {
                self.m_listener.showFailed("Show failed");
            }
            return;
        }
        std::weak_ptr<Alive> weak = self.m_alive;
        auto listener = [weak]() -> Platform::OfflineAdsListener* {
            auto life = weak.lock();
            return life && life->self != nullptr ? &life->self->m_listener : nullptr;
        };
        HouseAdScreen::Show show;
        show.rewarded = rewarded;
        // A rewarded ad may be left at once, while an interstitial waits as long as the mediated
        // one. The reward time set below has no effect on an interstitial, because Tick reads it
        // only for rewarded shows.
        show.closableAfter = rewarded ? 0 : HouseAdMediation::INTERSTITIAL_CLOSE_AFTER;
        show.rewardAfter = HouseAdMediation::REWARDED_LENGTH;
        show.opened = [listener] {
            if (auto* l = listener(); l != nullptr && l->showImpression) {
                l->showImpression("house-offline");
            }
        };
        show.earned = [listener] {
            if (auto* l = listener(); l != nullptr && l->userEarnedReward) {
                l->userEarnedReward("reward");
            }
        };
        // The earned flag is ignored because userEarnedReward has already been called at the
        // moment the time was reached. Completion is reported for a video left early as well.
        show.closed = [listener](bool) {
            if (auto* l = listener(); l != nullptr && l->showCompleted) {
                l->showCompleted();
            }
        };
        self.m_screen.Open(std::move(show));
    });
}

// The ad-quality companion and the bidding service.

void HouseAdQuality::Initialise(const std::string& /*appKey*/, const std::string& playerId,
                                std::function<void()> succeeded,
                                std::function<void(int code, const std::string& message)> failed)
{
    // The count and the player id change at the call itself, even when the answer is going to be a
    // failure.
    ++initialisations;
    userId = playerId;
    // Copied so that the posted work does not need this object and later changes to the switch do
    // not affect a call already made.
    const bool fail = failInitialise;
    Engine::MainThread::Post([fail, succeeded = std::move(succeeded), failed = std::move(failed)] {
        // At most one of the two callbacks runs. If the matching one is empty nothing is reported,
        // and the other is not used in its place.
        if (fail && failed) {
            failed(1, "The stand-in was asked to fail");
        } else if (!fail && succeeded) {
            succeeded();
        }
    });
}

void HouseAdBidding::RequestBid(Slot slot, const std::string& slotKey, BidAnswer answer)
{
    ++bidsAsked;
    // Decided at the call: a request made before the service is started loses, even if it starts
    // before the answer is delivered.
    const bool win = m_started && !failBids;
    // Slot value 1 with the key abc gives house-bid:1:abc. A lost bid gets empty strings for both
    // the network and the data.
    const std::string data = fmt::format("house-bid:{}:{}", static_cast<int>(slot), slotKey);
    Engine::MainThread::Post([win, data, answer = std::move(answer)] {
        if (answer) {
            answer(win, win ? "house" : "", win ? data : "");
        }
    });
}

} // namespace Standins
