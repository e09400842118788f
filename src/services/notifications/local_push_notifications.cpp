/*
 * Schedules local notifications when the app is paused, and cancels and reports them when it
 * returns or starts. Each pause sends the configured messages and saves a list of them, which
 * later runs compare with the clock to tell analytics what became of each. A tap is recognised by
 * the ids packed into the notification's data. Permission is asked through a step in the events
 * queue, and m_notificationEnabled, which follows the device's permission, decides whether pausing
 * and resuming do anything.
 */
#include "services/notifications/local_push_notifications.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/events/events_queue.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/singletons/coroutine_helper.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "platform/notifications.h"
#include "platform/services.h"
#include "services/localisation/text_manager.h"
#include "settings/game_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace ZRPushNotifications {

using Bucket = ZRCore::SaveData::PushNotificationsBucket;
using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

namespace {

// Fetched anew at each use and may be null, so callers test it before they use it.
Platform::Notifications* Platform()
{
    return Platform::GetServices().notifications;
}

void Log(const std::string& line)
{
    Debugger::Log(line, Systems::NOTIFICATIONS);
}

// The event is usually a temporary of the caller that ends with the call. Without an analytics
// section it is dropped.
void AddEvent(ZRAnalytics::Analytics::ClosedSchema&& event)
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        analytics->AddEvent(&event);
    }
}

void SendStatusEvent(ZRAnalytics::Analytics::PushNotificationStatusSchema::PushNotificationAcceptance acceptance,
                     const char* name)
{
    Log(std::string("SendPlayerNotificationAnalyticEvent() ") + name);
    AddEvent(ZRAnalytics::Analytics::PushNotificationStatusSchema(acceptance));
}

using Acceptance = ZRAnalytics::Analytics::PushNotificationStatusSchema::PushNotificationAcceptance;

std::string NewUniqueId()
{
    static const char* HEX = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += HEX[Engine::Random::Range(0, 16)];
        if (i == 7 || i == 11 || i == 15 || i == 19) {
            id += '-';
        }
    }
    return id.substr(0, 32);
}

// Polls once per frame until the player has answered. The caller must have made sure that the
// platform service exists, as it is not tested here.
Engine::Task AskPermission(std::weak_ptr<bool> alive, LocalPushNotifications* provider,
                           void (*answered)(LocalPushNotifications*, bool))
{
    Platform::Notifications* platform = Platform();
    platform->RequestPermission();
    while (platform->GetPermissionStatus() == Platform::Notifications::Permission::Pending) {
        co_await Engine::NextFrame();
        // The provider may have been destroyed during the wait, so its token is tested right after
        // each suspension, before the raw pointer is used. If it is gone, no answer is stored.
        if (alive.expired()) {
            co_return;
        }
    }
    answered(provider, platform->GetPermissionStatus() == Platform::Notifications::Permission::Allowed);
}

} // namespace

std::string LocalPushNotifications::Serialise(const std::map<std::string, SavedNotificationData>& saved)
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, data] : saved) {
        // A braced list of pairs that each start with a string becomes a JSON object, so each
        // notification is saved as an object with four named fields.
        json[key] = {
            {"Time", data.Time}, {"Title", data.Title}, {"MessageId", data.MessageId}, {"UniqueId", data.UniqueId}};
    }
    return json.dump();
}

std::map<std::string, LocalPushNotifications::SavedNotificationData>
LocalPushNotifications::Deserialise(const std::string& text)
{
    std::map<std::string, SavedNotificationData> saved;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        // No saved text is the normal state before the first save, so only unreadable content
        // gives a warning.
        if (!text.empty()) {
            Debugger::Warning("The saved notification list is damaged; it counts as empty", Systems::NOTIFICATIONS);
        }
        return saved;
    }
    for (const auto& [key, entry] : json.items()) {
        // An entry without an integer time is skipped, because the report cannot place it before
        // or after now. The other fields fall back to empty text.
        if (entry.is_object() && entry.contains("Time") && entry["Time"].is_number_integer()) {
            saved[key] = {entry["Time"].get<std::int64_t>(), entry.value("Title", ""), entry.value("MessageId", ""),
                          entry.value("UniqueId", "")};
        }
    }
    return saved;
}

void LocalPushNotifications::Initialise()
{
    // Has to come first: the report made by CancelAllLocalNotifications below reads
    // m_notificationEnabled, which is set here.
    CheckForPermissionChange();
    Log("Initialise()");
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->GetEventsQueue().Subscribe(
            ZRCore::EventsQueue::Event::Of(this, &LocalPushNotifications::PermissionStep, "NotificationPermission"),
            NOTIFICATIONS_PRIORITY);
    }
    if (Platform::Notifications* platform = Platform()) {
        // Android 8 and later show a notification only through a registered channel, so this comes
        // before anything is sent to CHANNEL_ID.
        platform->RegisterChannel(CHANNEL_ID, "Quillo_Notification_Channel", "Quillo Android Push Notification");
        Log("RegisterForAndroidNotifications()");
    }
    OnUserRespondedToNotification();
    CancelAllLocalNotifications();
}

void LocalPushNotifications::CheckForPermissionChange()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const bool saved = core != nullptr && core->GetBool(Bucket::PUSH_NOTIFICATION_ENABLED, false);
    const bool device = Platform() != nullptr && Platform()->HasPermission();
    // Catches a permission changed in the system settings while the app was away: saved false and
    // device true sends TURNED_ON once, and storing the new value keeps the next check quiet.
    // Without a core section nothing is stored or sent, yet m_notificationEnabled still follows
    // the device.
    if (saved != device && core != nullptr) {
        core->SetBool(Bucket::PUSH_NOTIFICATION_ENABLED, device);
        SendStatusEvent(device ? Acceptance::TURNED_ON : Acceptance::TURNED_OFF, device ? "TURNED_ON" : "TURNED_OFF");
    }
    Log(fmt::format("CheckForPermissionChange() Saved: {}, Device: {}", saved, device));
    m_notificationEnabled = device;
}

// Asks for permission as one step of the events queue. Each way out that has a core section
// unsubscribes the step, at once if there is nothing to ask and otherwise when the answer arrives.
void LocalPushNotifications::PermissionStep()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    // Built from the same object, method and name as the subscription in Initialise; keep them
    // alike.
    const auto step =
        ZRCore::EventsQueue::Event::Of(this, &LocalPushNotifications::PermissionStep, "NotificationPermission");
    if (core == nullptr || Platform() == nullptr || core->GetBool(Bucket::PUSH_NOTIFICATION_ANSWERED, false)) {
        if (core != nullptr) {
            core->GetEventsQueue().Unsubscribe(step);
        }
        return;
    }
    ZRCore::Utils::CoroutineHelper* host = ZRCore::Utils::CoroutineHelper::Instance();
    // Nothing is stored as answered here, so the question comes up again at the next start.
    if (host == nullptr) {
        core->GetEventsQueue().Unsubscribe(step);
        return;
    }
    // The lambda captures nothing, since AskPermission takes a plain function pointer; the
    // provider arrives as `self`. The core section is fetched again because frames may have passed
    // since the request.
    host->Run(AskPermission(m_alive, this, [](LocalPushNotifications* self, bool accepted) {
        Log(fmt::format("RequestNotificationPermission - Answered: {} ", accepted));
        SendStatusEvent(accepted ? Acceptance::ACCEPTED : Acceptance::REJECTED, accepted ? "ACCEPTED" : "REJECTED");
        ZRCore::CoreAccess* section = ZRCore::Umbrella::Core();
        if (section != nullptr) {
            section->GetEventsQueue().Unsubscribe(ZRCore::EventsQueue::Event::Of(
                self, &LocalPushNotifications::PermissionStep, "NotificationPermission"));
            // A refusal counts as an answer too, so this step does not ask again.
            section->SetBool(Bucket::PUSH_NOTIFICATION_ANSWERED, true);
            section->SetBool(Bucket::PUSH_NOTIFICATION_ENABLED, accepted);
        }
        self->m_notificationEnabled = accepted;
    }));
}

// Without permission both directions do nothing: no message is scheduled, reported or cancelled.
void LocalPushNotifications::DoOnApplicationPause(bool pause)
{
    if (!m_notificationEnabled) {
        return;
    }
    if (pause) {
        for (const PushNotificationsMessage& message : CurrentMessages()) {
            // The configured title and message are localisation keys, so they become texts in the
            // language current at the pause.
            SendLocalPushNotification(
                message.TimeMS, ZRLocalisation::Localisation::TextManager::Localise(message.Title),
                ZRLocalisation::Localisation::TextManager::Localise(message.Message), message.MessageId, "");
        }
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->SetString(Bucket::SCHEDULED_PUSH_NOTIFICATIONS, Serialise(m_notificationsDictionary));
            // Saved at once, since a paused app can be ended by the system without another call.
            core->SaveBucketData();
        }
    } else {
        OnUserRespondedToNotification();
        CancelAllLocalNotifications();
        // Emptied so that the next pause saves only the notifications it schedules itself. The
        // report just made is not affected, as it reads the saved list and not this map.
        m_notificationsDictionary.clear();
    }
}

std::vector<PushNotificationsMessage> LocalPushNotifications::CurrentMessages() const
{
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    // A list in the settings replaces m_messages even if it is empty, which turns the messages
    // off. Only a missing list falls back.
    if (view == nullptr || view->PushNotifications == nullptr || !view->PushNotifications->Messages) {
        return m_messages;
    }
    std::vector<PushNotificationsMessage> messages;
    for (const ZRGameSettings::PushNotificationsMessage& message : *view->PushNotifications->Messages) {
        messages.push_back(
            {message.TimeMS, message.Title.value_or(""), message.Message.value_or(""), message.MessageId.value_or("")});
    }
    return messages;
}

// Returns the platform's id, or -1 when nothing was sent. The delay counts from now, and the
// resulting absolute time is what the saved list keeps for the later report.
int LocalPushNotifications::SendLocalPushNotification(std::int64_t inMilliseconds, const std::string& title,
                                                      const std::string& messageBody, const std::string& messageId,
                                                      const std::string& customData)
{
    if (inMilliseconds == 0) {
        Debugger::Error("Notification trying to be set with a time of 0 which is not allowed, notification not set: " +
                        title);
        return -1;
    }
    if (Platform() == nullptr) {
        return -1;
    }
    Log(fmt::format("SendLocalPushNotification() inMilliseconds: {}, title: {}, messageBody: {}", inMilliseconds, title,
                    messageBody));
    const std::string uniqueId = NewUniqueId();
    const std::int64_t fireTime = Engine::Time::NowUnixMilliseconds() + inMilliseconds;
    // The data ends in a line "messageId,uniqueId", which OnUserRespondedToNotification takes
    // apart again. Change both together, and keep commas out of message ids, because the reader
    // splits at the first one.
    Platform::Notifications::Notification notification{
        title, messageBody, fireTime, customData + "\n" + messageId + "," + uniqueId, GAME_ICON_SMALL, GAME_ICON_LARGE};
    Log("Set NOTIFICATION " + std::to_string(inMilliseconds / 1000));
    const int id = Platform()->Send(notification, CHANNEL_ID);
    // Id 7 with message "day1" gives the key "7_day1". emplace keeps an earlier entry if the same
    // key comes up again.
    m_notificationsDictionary.emplace(std::to_string(id) + "_" + messageId,
                                      SavedNotificationData{fireTime, title, messageId, uniqueId});
    Log("Notification Send with ID: " + std::to_string(id));
    // Analytics gets whole seconds, cut off and not rounded: 90500 ms is sent as 90.
    AddEvent(ZRAnalytics::Analytics::PushNotificationScheduled(uniqueId, title, inMilliseconds / 1000, messageId));
    return id;
}

void LocalPushNotifications::OnUserRespondedToNotification()
{
    const auto intent = Platform() != nullptr ? Platform()->GetLastIntent() : std::nullopt;
    if (!intent) {
        Log("OnUserRespondedToNotification() - Last notification data is null");
        return;
    }
    Log("OnUserRespondedToNotification() called");
    std::string messageId;
    std::string uniqueId;
    // Searching from the end lets the custom data hold line breaks of its own. "\nday1,ab12" gives
    // message id "day1" and unique id "ab12"; without a line break both stay empty and the event
    // is still sent.
    const std::size_t newline = intent->intentData.rfind('\n');
    if (newline != std::string::npos) {
        const std::string tail = intent->intentData.substr(newline + 1);
        const std::size_t comma = tail.find(',');
        // Without a comma the whole tail is the message id.
        messageId = tail.substr(0, comma);
        uniqueId = comma != std::string::npos ? tail.substr(comma + 1) : std::string();
    }
    Log("User opened app using notification, id: " + messageId);
    AddEvent(ZRAnalytics::Analytics::PushNotificationSession(uniqueId, intent->title, messageId));
}

void LocalPushNotifications::CancelAllLocalNotifications()
{
    Log("CancelAllLocalNotifications()");
    // Works from the saved list, so the report is made even where there is no platform service.
    ReportSavedNotifications();
    if (Platform() != nullptr) {
        Platform()->CancelAll();
    }
}

// Sorts each saved notification by its due time: still ahead is "too_early", past due is verified
// if notifications are on and "turned_off" if not. At exactly the due time neither branch runs, so
// it is unverified with duration 0.
void LocalPushNotifications::ReportSavedNotifications()
{
    m_lastReport.clear();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    const std::int64_t now = Engine::Time::NowUnixMilliseconds();
    for (const auto& [key, data] : Deserialise(core->GetString(Bucket::SCHEDULED_PUSH_NOTIFICATIONS, ""))) {
        std::string context;
        bool verified = false;
        std::int64_t duration = 0;
        if (now < data.Time) {
            context = "too_early";
        } else if (now > data.Time) {
            // The time since it was due, in rounded seconds: due at 10000 and now 12600 gives 2.6,
            // so 3. In the default rounding mode halves go to the even number, so 2500 ms gives 2.
            duration = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(now - data.Time) / 1000.0));
            verified = m_notificationEnabled;
            context = verified ? "" : "turned_off";
        }
        Log(fmt::format(
            "GetLastScheduledNotification() messageId: {}, message scheduled at: {} duration: {} context: {}",
            data.MessageId, data.Time, duration, context));
        m_lastReport.push_back(verified ? "verified" : context);
        AddEvent(ZRAnalytics::Analytics::PushNotificationPushVerified(data.UniqueId, duration, data.Title,
                                                                      data.MessageId, verified, context));
    }
}

void LocalPushNotificationsManager::OnCreate()
{
    // Registered first, so the umbrella already has this manager while the provider initialises.
    ZRCore::Umbrella::InitialisePushNotificationsUmbrella(this);
    m_provider.Initialise();
}

} // namespace ZRPushNotifications
