#include "monetisation/providers/ad_pop_ups.h"

#include "core/logging/debugger.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "monetisation/ads/ad_settings.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZRAds::UI {

namespace {

using ZRCore::Debugging::Debugger;

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

Engine::Ref<ClearInterstitialPopUp> s_thisPopup;

} // namespace

// The blocker.

void RewardAdBlocker::Init(Ads::RewardAdBlockerDelegate* delegate)
{
    Log("RewardAdBlocker::Init()");
    m_delegate = delegate;
}

bool RewardAdBlocker::IsFinished() const
{
    Log(fmt::format("RewardAdBlocker::IsFinished(): m_finished: {}", Flag(m_finished)));
    return m_finished;
}

void RewardAdBlocker::Close()
{
    Engine::GameObject::Destroy(&Component::GetGameObject());
}

void RewardAdBlocker::OnUpdate()
{
    const std::shared_ptr<const Ads::AdSettingsView> view = Ads::AdSettingsSource::Current();
    if (!view || !view->adSettings || m_delegate == nullptr || m_finished) {
        return;
    }
    const Ads::RewardAdBlockerSettings& settings = view->adSettings->rewardAdBlockerSettings;
    const double frame = Engine::Time::GetUnscaledDeltaTime();
    if (m_pendingFinish) {
        m_overtimeTimer += frame;
        if (m_overtimeTimer >= std::max(1000, settings.overtimeToKill) / 1000.0) {
            Log(fmt::format("RewardAdBlocker: overtime passed, waiting: {}, pendingRetry: {}, pendingFinish: {}",
                            Flag(m_waitingOnShowAttemptCallback), Flag(m_pendingRetry), Flag(m_pendingFinish)));
            m_finished = true;
            m_delegate->KillRewardAdBlocker(); // destroys this blocker
        }
        return;
    }
    m_closeTimer += frame;
    m_pingTimer += frame;
    if (m_closeTimer >= settings.duration / 1000.0) {
        if (m_waitingOnShowAttemptCallback) {
            m_pendingRetry = false;
        } else {
            RetryShow();
        }
        m_pendingFinish = true;
    } else if (m_pingTimer >= settings.retryInterval / 1000.0) {
        if (m_waitingOnShowAttemptCallback) {
            m_pendingRetry = true;
        } else {
            RetryShow();
        }
    }
}

void RewardAdBlocker::RetryShow()
{
    Log("RewardAdBlocker::RetryShow()");
    m_waitingOnShowAttemptCallback = true;
    m_pendingRetry = false;
    m_pingTimer = 0;
    m_delegate->RetryRewardVideo();
}

void RewardAdBlocker::Outcome(const char* what)
{
    Log(fmt::format("RewardAdBlocker::{}(): m_waitingOnShowAttemptCallback: {}, m_pendingRetry: {}, "
                    "m_pendingFinish: {}",
                    what, Flag(m_waitingOnShowAttemptCallback), Flag(m_pendingRetry), Flag(m_pendingFinish)));
    m_waitingOnShowAttemptCallback = false;
    if (m_pendingFinish) {
        m_finished = true;
    } else if (m_pendingRetry && m_delegate != nullptr) {
        RetryShow();
    }
}

void RewardAdBlocker::AdLoaded()
{
    Outcome("AdLoaded");
}

void RewardAdBlocker::AdShowFailed()
{
    Outcome("AdShowFailed");
}

// The clear pop-up.

void ClearInterstitialPopUp::OnCreate()
{
    if (Engine::GameObject* okay = Component::GetGameObject().Find("Panel/Okay")) {
        if (auto* button = okay->GetComponent<Engine::Button>()) {
            Engine::Ref<ClearInterstitialPopUp> self(this);
            button->GetOnClick().AddListener([self] {
                if (ClearInterstitialPopUp* popUp = self.Get()) {
                    popUp->OnClosePressed();
                }
            });
        }
    }
    if (ClearInterstitialPopUp* open = s_thisPopup.Get()) {
        open->OnClosePressed();
    }
    s_thisPopup = this;
}

void ClearInterstitialPopUp::OnClosePressed()
{
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
    Engine::GameObject::Destroy(&Component::GetGameObject());
    if (m_closed) {
        std::function<void()> closed = std::move(m_closed);
        m_closed = nullptr;
        closed();
    }
}

void ClearInterstitialPopUp::OnDestroy()
{
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
}

void ClearInterstitialPopUp::ClosePopUp()
{
    if (ClearInterstitialPopUp* open = s_thisPopup.Get()) {
        open->OnClosePressed();
    }
}

} // namespace ZRAds::UI

namespace ZRAds::Interface {

namespace {

template <class T>
T* Open(const std::shared_ptr<const Engine::Template>& made)
{
    if (!made) {
        return nullptr;
    }
    Engine::GameObject* object = made->Instantiate();
    object->DontDestroyOnLoad();
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        ZRCore::Debugging::Debugger::Error("An ad pop-up template lacks its pop-up component");
        Engine::GameObject::Destroy(object);
    }
    return component;
}

} // namespace

Ads::AdPopUp* AdsInterface::ShowInterstitialClearPopUp(std::function<void()> closed)
{
    UI::ClearInterstitialPopUp* popUp = Open<UI::ClearInterstitialPopUp>(m_interstitialClearTemplate);
    if (popUp != nullptr) {
        popUp->SetClosed(std::move(closed));
    }
    return popUp;
}

Ads::AdBreakPopUp* AdsInterface::ShowAdBreakPopup(std::function<void()> /*closed*/)
{
    return nullptr; // this game offers no ad break; the interstitial shows directly
}

Ads::RewardAdBlockerPopUp* AdsInterface::ShowRewardAdBlocker()
{
    return Open<UI::RewardAdBlocker>(m_rewardAdBlockerTemplate);
}

Engine::GameObject* AdsInterface::CreateBannerBackground()
{
    if (!m_bannerBackgroundTemplate) {
        return nullptr;
    }
    Engine::GameObject* strip = m_bannerBackgroundTemplate->Instantiate();
    strip->DontDestroyOnLoad();
    return strip;
}

} // namespace ZRAds::Interface
