/*
 * Decides when a survey may be offered, shows it as a web page in a full-screen view, and keeps
 * saved counts of showings and closings. Settings arrive through an event and are held for the
 * rules, and the counters written by an opening feed the next round of those rules. An opening
 * creates a scene object and a web view, whose callbacks lead back to Close(), which lets both go.
 * The button component works through the game core facade: it asks once whether to appear, then
 * requests the opening when pressed.
 */
#include "services/survey/survey_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/files/resources.h"
#include "engine/input/screen.h"
#include "engine/net/network.h"
#include "engine/scene/game_object.h"
#include "engine/threads/thread_pool.h"
#include "platform/services.h"
#include "platform/web_view.h"
#include "services/core_services.h"
#include "services/gamecore/bank.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"

#include <fmt/format.h>

namespace ZRGameCore::Survey {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using Bucket = ZRCore::SaveData::BucketGameCore;

void Log(const std::string& line, Debugger::Colour colour = Debugger::Colour::WHITE)
{
    Debugger::Log(line, Systems::GAME_CORE, colour);
}

const char* Bool(bool value)
{
    return value ? "True" : "False";
}

// A missing core facade reads as 0, the same as a counter never saved, so the rules then treat the
// survey as not yet shown.
int GetCounter(const ZRCore::SaveData::SaveKey& key)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetInt(key, 0) : 0;
}

void SetCounter(const ZRCore::SaveData::SaveKey& key, int value)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetInt(key, value);
    }
}

} // namespace

SurveyManager::SurveyManager()
{
    Log("[SURVEY] SurveyManager Initialised");
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, 1, [this] { OnSettingsUpdated(); });
}

SurveyManager::~SurveyManager()
{
    // The pair of this and 1 must match the one given to Subscribe in the constructor, or the
    // lambda holding this would outlive the manager.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, 1);
    // Close() is not called here, so the closed counter stays as it is. The view goes with the
    // members: m_alive is declared after m_view and is destroyed first, so a callback raised while
    // the view is torn down finds the guard expired.
    if (m_object) {
        Engine::GameObject::Destroy(m_object.Get());
    }
}

void SurveyManager::OnSettingsUpdated()
{
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    // An update without a survey section keeps the section from an earlier one; until the first
    // arrives, m_surveySettings stays null.
    if (view != nullptr && view->Survey != nullptr) {
        m_surveySettings = view->Survey;
    }
}

bool SurveyManager::CanShowSurvey()
{
    // The order matters: SystemEnabled() rules out null settings, and the two rules after it read
    // m_surveySettings without a check.
    return SystemEnabled() && BootsAllow() && GamesAllow();
}

bool SurveyManager::SystemEnabled()
{
    const int shown = GetCounter(Bucket::SURVEY_TIMES_SHOWN);
    Log(fmt::format("[SURVEY] timesSurveyShown {0}", shown));
    if (m_surveySettings == nullptr) {
        Log("[SURVEY] surveySettings are null", Debugger::Colour::RED);
        return false;
    }
    // TimesToShowSurvey limits the saved total: with 3, totals of 0 to 2 pass and 3 is refused.
    if (!m_surveySettings->Enabled || shown >= m_surveySettings->TimesToShowSurvey) {
        Log("[SURVEY] Survey is disabled.", Debugger::Colour::RED);
        return false;
    }
    Log("[SURVEY] Survey system is enabled.");
    return true;
}

bool SurveyManager::BootsAllow()
{
    const int boots = ZRCore::CoreServices::GetNumberOfBoots();
    if (GetCounter(Bucket::SURVEY_TIMES_SHOWN) <= 0) {
        const bool allowed = boots >= m_surveySettings->FirstShowAfterXBoots;
        Log(fmt::format("[SURVEY] Can Survey be shown first boot = {0} ", Bool(allowed)) +
            fmt::format("firstShowAfterXBoots = {0}", m_surveySettings->FirstShowAfterXBoots));
        return allowed;
    }
    const int lastShown = GetCounter(Bucket::SURVEY_BOOT_COUNT_LAST_SHOWN);
    // With the last showing at boot 4 and LoopShowAfterXBoots at 5, boot 8 gives 4 and is refused,
    // while boot 9 gives 5 and passes.
    const bool allowed = boots - lastShown >= m_surveySettings->LoopShowAfterXBoots;
    Log(fmt::format("[SURVEY] Can Survey be shown loop = {0}", Bool(allowed)) +
        fmt::format(" bootCountAtLastShow = {0}; ", lastShown) + fmt::format("numbOfBoots = {0}; ", boots) +
        fmt::format("loopShowAfterXBoots = {0}", m_surveySettings->LoopShowAfterXBoots));
    return allowed;
}

bool SurveyManager::GamesAllow()
{
    const int games = ZRCore::CoreServices::GetNumberOfPlaysThisBoot();
    // The threshold is picked by a saved counter but compared with the plays of this boot, so the
    // games must be played anew after each start.
    const bool first = GetCounter(Bucket::SURVEY_GAME_POPUP_TIMES_SHOWN) <= 0;
    const bool allowed =
        games >= (first ? m_surveySettings->FirstShowAfterXGames : m_surveySettings->LoopShowAfterXGames);
    Log(fmt::format("[SURVEY] Can Show After Games Player = {0} ", Bool(allowed)) +
        fmt::format("NumberOfPlaysThisBoot = {0}; ", games) +
        fmt::format("firstShowAfterXGames = {0} ", m_surveySettings->FirstShowAfterXGames) +
        fmt::format("loopShowAfterXGames = {0} ", m_surveySettings->LoopShowAfterXGames));
    return allowed;
}

void SurveyManager::ShowSurvey()
{
    Log("[SURVEY] Will Show Survey ");
    if (m_object) {
        Close(); // one survey at a time: a second opening replaces the first
    }
    Engine::GameObject* object = Engine::GameObject::Create(OBJECT_NAME);
    object->DontDestroyOnLoad();
    m_object = object;
    Platform::WebViews* views = Platform::GetServices().webViews;
    m_view = views != nullptr ? views->Create() : nullptr;

    const std::shared_ptr<const ZRGameSettings::GameSettings> settings = ZRCore::GameSettingsAccess::Current();
    // The address is read from the current settings, not from the section the rules hold.
    const ZRGameSettings::Text url =
        settings != nullptr && settings->Survey != nullptr ? settings->Survey->SurveyUrl : std::nullopt;
    if (!url || url->empty() || m_view == nullptr) {
        // Nothing to show: the object goes at once, and the opening still counts.
        m_view.reset();
        Engine::GameObject::Destroy(object);
        m_object = nullptr;
    } else {
        OpenView(*url);
    }

    // These three values drive the rules: the boot number saved here is what BootsAllow() later
    // subtracts from the current one.
    const int shown = GetCounter(Bucket::SURVEY_TIMES_SHOWN) + 1;
    SetCounter(Bucket::SURVEY_TIMES_SHOWN, shown);
    SetCounter(Bucket::SURVEY_BOOT_COUNT_LAST_SHOWN, ZRCore::CoreServices::GetNumberOfBoots());
    SetCounter(Bucket::SURVEY_GAME_POPUP_TIMES_SHOWN, GetCounter(Bucket::SURVEY_GAME_POPUP_TIMES_SHOWN) + 1);
    Log(fmt::format("[SURVEY] Times Survey Shown : {0}", shown));
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        ZRAnalytics::Analytics::SurveyShowedSchema event;
        analytics->AddEvent(&event);
    }
}

void SurveyManager::OpenView(const std::string& url)
{
    Platform::WebView& view = *m_view;
    view.SetFrame(0, 0, Engine::Screen::GetWidth(), Engine::Screen::GetHeight());
    Platform::WebView::Toolbar toolbar;
    toolbar.top = true;
    toolbar.animated = false;
    toolbar.adjustInset = true;
    toolbar.doneButtonText = "Exit";
    const float tint[4] = {1, 203.0f / 255, 5.0f / 255, 1};
    std::copy(std::begin(tint), std::end(tint), std::begin(toolbar.tint));
    view.SetToolbar(toolbar);
    // The callbacks hold a weak reference to m_alive, which belongs to the manager. It must be
    // tested before m_view, since reading a member through a dead this would be invalid.
    std::weak_ptr<bool> alive = m_alive;
    view.OnPageFinished([this, alive](const std::string&) {
        if (alive.expired() || m_view == nullptr) {
            return;
        }
        const std::string script = Engine::Resources::ReadText(INJECT_SCRIPT).value_or("");
        // initXButton() is called from the completion callback, so that the injected script comes
        // first.
        m_view->AddJavaScript(script, [this, alive] {
            if (!alive.expired() && m_view != nullptr) {
                m_view->EvaluateJavaScript("initXButton();");
            }
        });
    });
    view.OnShouldClose([this, alive] {
        if (!alive.expired()) {
            Close();
        }
        return false;
    });
    view.OnMessage([this, alive](const std::string& path) {
        if (!alive.expired() && path == "x_button") {
            Close();
        }
    });
    view.Load(url);
    view.Show(0.4f);
}

void SurveyManager::Close()
{
    const int closed = GetCounter(Bucket::SURVEY_TIMES_CLOSED) + 1;
    SetCounter(Bucket::SURVEY_TIMES_CLOSED, closed);
    Log("[SURVEY] Times Survey Closed : " + std::to_string(closed));
    // The view goes with its object; a callback of the view may be running, so it is let go on the next frame.
    std::shared_ptr<Platform::WebView> view = std::move(m_view);
    // m_view is null from the move on, so IsOpen() is false at once and the page-finished
    // callbacks stop at their null test. The posted task holds a shared pointer because it can be
    // copied with the lambda, as a unique pointer could not.
    if (view) {
        Engine::MainThread::Post([view] {});
    }
    if (m_object) {
        Engine::GameObject::Destroy(m_object.Get());
        m_object = nullptr;
    }
}

void SurveyButton::OnStart()
{
    ZRGameCore::GameCoreAccess* gameCore = ZRCore::Umbrella::GameCore();
    // Decided once, at start: nothing here turns the button back on if the rules begin to allow
    // the survey later.
    GetGameObject().SetActive(gameCore != nullptr && gameCore->CanShowSurvey());
}

void SurveyButton::OnSurveyPressed()
{
    if (Engine::Network::IsReachable()) {
        if (ZRGameCore::GameCoreAccess* gameCore = ZRCore::Umbrella::GameCore()) {
            gameCore->ShowSurvey();
        }
    } else if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->ShowPopUpInfo(nullptr);
    }
}

} // namespace ZRGameCore::Survey
