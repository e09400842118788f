/*
 * Decides whether to ask the player for a store rating, then runs the request through the
 * platform's review flow or through a five-star pop-up. The manager gets the pop-up's template
 * from its delegate, shows it and hands over the threshold and store address from the settings. In
 * the pop-up a star press fixes the rating and brings up the button, and confirming then leads to
 * a feedback mail or the store page. A saved flag links separate runs: once it is set, later tries
 * stop at the first check.
 */
#include "services/rating/ratings_manager.h"

#include "analytics/events/schemas.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/singletons/coroutine_helper.h"
#include "core/utils/text_encoding.h"
#include "engine/net/network.h"
#include "engine/net/url_opener.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/text.h"
#include "platform/sdks.h"
#include "platform/services.h"
#include "services/core_services.h"
#include "services/localisation/text_manager.h"
#include "services/stats/use_stats_manager.h"
#include "services/ui/ui_animator.h"
#include "settings/game_settings.h"

#include <fmt/format.h>

namespace ZRRating {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::Utils::TextEncoding::PercentEncode;
using ZRLocalisation::Localisation::TextManager;

namespace {

// Replaces each {0} in the pattern. The search resumes after the inserted value, so a value that
// itself contains {0} is not expanded again: "Rate {0}!" with "Chess" matches at 5, and the next
// search starts at 10.
std::string Fill(std::string pattern, const std::string& value)
{
    for (std::size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + value.size())) {
        pattern.replace(at, 3, value);
    }
    return pattern;
}

} // namespace

namespace Rating {

// Passes a chain of gates, each of which ends the try without setting the flag: already shown, no
// Rating section, disabled, updated install, too few plays.
void RatingsManager::TryShowRatingsPopUp()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Without a core the flag reads as not shown, so the remaining gates decide.
    const bool shown = core != nullptr && core->GetBool(ZRCore::SaveData::BucketRating::RATING_SHOWN, false);
    Debugger::Log(std::string("TryShowRatingsPopUp() Ratings pop up already shown: ") + (shown ? "True" : "False"),
                  Systems::RATING);
    if (shown) {
        return;
    }
    // The shared pointer has to stay in scope for the whole method, because rules is a plain
    // pointer into the object it holds.
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    const ZRGameSettings::Rating* rules = view ? view->Rating.get() : nullptr;
    if (rules == nullptr) {
        return;
    }
    Debugger::Log(fmt::format("TryShowRatingsPopUp() Ratings pop up is enabled: {}", rules->Enabled), Systems::RATING);
    if (!rules->Enabled) {
        return;
    }
    ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    const bool updated = stats != nullptr && stats->GetHasBeenUpdated();
    const int plays = stats != nullptr ? stats->GetTotalNumberOfPlays() : 0;
    Debugger::Log(fmt::format("TryShowRatingsPopUp() useStats.GetHasBeenUpdated(): {}", updated), Systems::RATING);
    Debugger::Log(fmt::format("TryShowRatingsPopUp() Total number of plays: {}", plays), Systems::RATING);
    Debugger::Log(fmt::format("TryShowRatingsPopUp() Show Rating pop up after: {} games", rules->ShowAfterXGames),
                  Systems::RATING);
    // The play count is inclusive: with ShowAfterXGames at 5, 4 plays return here and 5 go on.
    // Without a stats manager the count is 0 and the install counts as not updated.
    if (updated || plays < rules->ShowAfterXGames) {
        return;
    }
    if (rules->Native) {
        if (ZRCore::Utils::CoroutineHelper* host = ZRCore::Utils::CoroutineHelper::Instance()) {
            // The review runs as a task on the coroutine host and is not awaited, so this method
            // carries on at once.
            host->Run(NativeReview());
        }
    } else if (m_delegate != nullptr) {
        if (const std::shared_ptr<const Engine::Template> popUp = m_delegate->GetRatingPrefabObject()) {
            if (UI::RatePopUp* shown = ZRCore::UI::PopUpBase::ShowPopup<UI::RatePopUp>(popUp, {})) {
                // The rules reach the pop-up only after it has been created; until this call it
                // works with its default threshold and an empty store address.
                shown->SetRules(rules->RatingReviewThreshold, rules->AppstoreAndroidURL.value_or(""));
            }
        }
    }
    if (core != nullptr) {
        // Set as soon as the prompt has been started, without waiting for the player's answer or
        // the review flow's result.
        core->SetBool(ZRCore::SaveData::BucketRating::RATING_SHOWN, true);
    }
}

// Two callback steps turned into one sequence: request the review info, then launch the review. An
// error in the first step ends the task before the launch.
Engine::Task RatingsManager::NativeReview()
{
    Platform::ReviewFlow* flow = Platform::GetServices().reviewFlow;
    if (flow == nullptr) {
        co_return;
    }
    // An unset optional means no answer yet, an empty string success, and other text an error. The
    // callback holds its own share of the result, so it can still write there if the task has
    // ended before it is called.
    auto requested = std::make_shared<std::optional<std::string>>();
    flow->RequestReviewInfo([requested](const std::string& error) { *requested = error; });
    // Checks once per frame with no time limit; the task waits for as long as the callback stays
    // away.
    while (!*requested) {
        co_await Engine::NextFrame();
    }
    if (!(*requested)->empty()) {
        Debugger::Error("Error at ShowAndroidReviewPopUp.requestFlowOperation() " + **requested);
        co_return;
    }
    // A fresh result is needed here, as the first one is already set and would end the second wait
    // at once.
    auto launched = std::make_shared<std::optional<std::string>>();
    flow->LaunchReview([launched](const std::string& error) { *launched = error; });
    while (!*launched) {
        co_await Engine::NextFrame();
    }
    if (!(*launched)->empty()) {
        Debugger::Error("Error at ShowAndroidReviewPopUp.launchFlowOperation " + **launched);
    }
}

} // namespace Rating

namespace Interface {

void RatingInterface::Describe(Engine::Schema<RatingInterface>& schema)
{
    schema.Field("m_prefabRatingPopUp", &RatingInterface::m_prefabRatingPopUp);
}

} // namespace Interface

namespace UI {

void RatePopUp::Describe(Engine::Schema<RatePopUp>& schema)
{
    // Fields and handlers are bound by these strings, so a renamed member can keep its string,
    // while a changed string must also be changed in the data that uses it.
    schema.Field("m_stars", &RatePopUp::m_stars)
        .Field("m_title", &RatePopUp::m_title)
        .Field("m_content", &RatePopUp::m_content)
        .Field("m_buttonText", &RatePopUp::m_buttonText)
        .Field("m_button", &RatePopUp::m_button)
        .Field("m_lockInputLayer", &RatePopUp::m_lockInputLayer)
        .Handler("OnStarPressed", &RatePopUp::OnStarPressed)
        .Handler("OnConfirmPressed", &RatePopUp::OnConfirmPressed)
        .Handler("OnNotNowPressed", &RatePopUp::OnNotNowPressed)
        .Handler("OnClosedPopUpPressed", &RatePopUp::OnClosedPopUpPressed);
}

void RatePopUp::OnCreate()
{
    CreateSchema();
}

// Sets the opening texts and hides the button, which stays hidden until a star press leads to
// showing it. Each reference may be unset, and its step is then skipped.
void RatePopUp::OnStart()
{
    if (m_title) {
        m_title->SetText(Fill(TextManager::Localise("RatingWidget.Title"), TextManager::Localise("Generic.GameName")));
    }
    if (m_content) {
        m_content->SetText(TextManager::Localise("RatingWidget.PleaseRate"));
    }
    if (m_button) {
        m_button->SetActive(false);
    }
}

int RatePopUp::Threshold() const
{
    return m_threshold;
}

void RatePopUp::SetRules(int threshold, std::string storeUrl)
{
    m_threshold = threshold;
    m_storeUrl = std::move(storeUrl);
}

// The star is passed as a reference and tested after the wait, since it may have been destroyed in
// the meantime.
Engine::Task RatePopUp::FillStar(Engine::Ref<ZRCore::UI::UIAnimator> star, float delay)
{
    co_await Engine::WaitRealSeconds(delay);
    if (star) {
        star->PlayAnimation("FilledIn");
    }
}

// Ends a low rating. Until the delay is over m_rated stays false, so the player can still pick
// another star; afterwards the choice is final.
Engine::Task RatePopUp::ShowButtonsLater(Engine::Ref<RatePopUp> self)
{
    co_await Engine::WaitRealSeconds(SHOW_BUTTON_DELAY);
    // The pop-up may have been closed during the wait. The method is static and reaches members
    // through self, so this test has to come before the first access.
    if (!self) {
        co_return;
    }
    if (self->m_buttonText) {
        self->m_buttonText->SetText(TextManager::Localise("RatingWidget.Feedback"));
    }
    if (self->m_button) {
        self->m_button->SetActive(true);
    }
    self->m_rated = true;
}

// Shows the chosen stars, then branches on the threshold. At the default of 4, three stars take
// the delayed feedback path, while four offer the store button at once and lock the rating.
void RatePopUp::OnStarPressed(int stars)
{
    if (m_rated) {
        return;
    }
    PlayButtonSound("ButtonNegative");
    m_rating = stars;
    // Each star is emptied first, so a lower second choice does not keep the stars of a higher
    // one. The fills are staggered: a rating of 3 starts them after 0, 0.1 and 0.2 seconds.
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (m_stars[i]) {
            m_stars[i]->PlayAnimation("Empty");
            if (static_cast<int>(i) < stars) {
                StartTask(FillStar(m_stars[i], static_cast<float>(i) * STAR_DELAY));
            }
        }
    }
    if (stars < Threshold()) {
        if (m_content) {
            m_content->SetText(TextManager::Localise("RatingWidget.Low"));
        }
        // A repeated low press replaces the pending task, so the delay counts from the latest
        // press.
        StopTask(m_showButtons);
        m_showButtons = StartTask(ShowButtonsLater(Engine::Ref<RatePopUp>(this)));
    } else {
        if (m_buttonText) {
            m_buttonText->SetText(TextManager::Localise("RatingWidget.Rate"));
        }
        if (m_content) {
            m_content->SetText(TextManager::Localise("RatingWidget.HighPrize"));
        }
        if (m_button) {
            m_button->SetActive(true);
        }
        m_rated = true;
        // Cancels the wait left by an earlier low press, which would otherwise replace the
        // button's text with the feedback one.
        StopTask(m_showButtons);
    }
}

// Acts on the stored rating. Offline, an information pop-up is requested and this one stays open,
// so the player can confirm again later.
void RatePopUp::OnConfirmPressed()
{
    PlayButtonSound("ButtonNegative");
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (!Engine::Network::IsReachable()) {
        if (core != nullptr) {
            core->ShowPopUpInfo({});
        }
        return;
    }
    if (m_rating < Threshold()) {
        SendFeedbackMail();
        SetCloseType("Leave Feedback");
        Close(true);
        return;
    }
    // The empty test comes first, so the opener is not called without an address.
    if (m_storeUrl.empty() || !Engine::UrlOpener::Open(m_storeUrl)) {
        // No store page to go to: nothing waits for a return from it, so the pop-up closes.
        Close(true);
        return;
    }
    // Blocks further input while the store page is open; OnFocus lifts the layer again.
    if (m_lockInputLayer) {
        m_lockInputLayer->SetActive(true);
    }
    m_leftFeedback = true;
}

// Closes the pop-up once OnConfirmPressed has opened the store page. Before that, focus changes
// leave it open.
void RatePopUp::OnFocus(bool)
{
    if (m_leftFeedback) {
        if (m_lockInputLayer) {
            m_lockInputLayer->SetActive(false);
        }
        Close(true);
    }
}

void RatePopUp::OnNotNowPressed()
{
    PlayButtonSound("ButtonNegative");
    SetCloseType("Not Now");
    Close(true);
}

void RatePopUp::SetCloseType(const std::string& closeType)
{
    // Without a schema the close type is dropped and the closing itself goes on.
    if (ZRAnalytics::Analytics::PlayerPopupSchema* schema = GetSchema()) {
        schema->SetCloseType(closeType);
    }
}

// Builds a mailto address from localised patterns. The player ID goes into the body, or an empty
// text when there is no core.
void RatePopUp::SendFeedbackMail()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::string name = TextManager::Localise("Generic.GameName");
    const std::string recipient = Fill(TextManager::Localise("Feedback.EmailRecipient"), name);
    const std::string subject = Fill(TextManager::Localise("Feedback.EmailSubject"), name);
    const std::string body =
        Fill(TextManager::Localise("Feedback.EmailBody"), core != nullptr ? core->GetPlayerID() : "");
    // Subject and body are encoded because characters such as & or a space would otherwise break
    // up the query; & becomes %26.
    Engine::UrlOpener::Open("mailto:" + recipient + "?subject=" + PercentEncode(subject) +
                            "&body=" + PercentEncode(body));
}

} // namespace UI
} // namespace ZRRating
