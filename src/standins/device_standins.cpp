/*
 * Answers the phone's services on a desktop from settable fields, the LANG variable and two files,
 * the crash log and the notification list. Requests that are answered later post their reply
 * through Engine::MainThread::Post, except the dependency check, which replies from a pool thread.
 * Some posted work carries copies of the values it needs; the rest captures `this`, so those
 * objects must still exist when it runs. Broadcasts are held until Start and then go straight to
 * the relay object. The notification list is read once at construction and written again after
 * each change.
 */
#include "standins/device_standins.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

namespace Standins {

std::string DeviceStandIn::GetLanguageTag() const
{
    // An override wins untouched: it skips the trimming and the change of separators below.
    if (!m_languageOverride.empty()) {
        return m_languageOverride;
    }
    // "pt_BR.UTF-8" -> "pt-BR"; the C locale counts as English.
    const char* lang = std::getenv("LANG");
    // LANG may be unset, and a std::string must not be built from a null pointer.
    std::string tag = lang != nullptr ? lang : "";
    // Without a dot, find gives npos and the whole text is kept. "C.UTF-8" becomes "C" here, so
    // the test below catches it too.
    tag = tag.substr(0, tag.find('.'));
    if (tag.empty() || tag == "C" || tag == "POSIX") {
        return "en-GB";
    }
    for (char& c : tag) {
        if (c == '_') {
            c = '-';
        }
    }
    return tag;
}

std::optional<std::string> DeviceStandIn::GetNativeLanguageName(const std::string& tag) const
{
    static const std::map<std::string, std::string> names = {
        {"ar", "العربية"},      {"cs", "čeština"},    {"da", "dansk"},    {"de", "Deutsch"},   {"el", "Ελληνικά"},
        {"en", "English"},      {"es", "español"},    {"fi", "suomi"},    {"fr", "français"},  {"hi", "हिन्दी"},
        {"hu", "magyar"},       {"id", "Indonesia"},  {"it", "italiano"}, {"ja", "日本語"},    {"ko", "한국어"},
        {"nb", "norsk bokmål"}, {"nl", "Nederlands"}, {"pl", "polski"},   {"pt", "português"}, {"ro", "română"},
        {"ru", "русский"},      {"sv", "svenska"},    {"th", "ไทย"},      {"tr", "Türkçe"},    {"uk", "українська"},
        {"vi", "Tiếng Việt"},   {"zh", "中文"}};
    // A specific culture ("pt_BR") is named by its neutral parent ("pt").
    const std::string language = tag.substr(0, tag.find_first_of("_-"));
    // The map holds bare language codes in lower case, so "zh-Hant" is looked up as "zh", while
    // "PT" finds nothing and gives nullopt.
    const auto found = names.find(language);
    return found != names.end() ? std::optional(found->second) : std::nullopt;
}

void AppBroadcastsStandIn::Start()
{
    // Set before the held broadcasts go out, so one posted during the loop is delivered at once
    // instead of landing in a list that nobody empties again.
    m_started = true;
    std::vector<Broadcast> held;
    // The swap leaves m_held empty, so a second Start does not deliver the same broadcasts twice.
    held.swap(m_held);
    for (const Broadcast& broadcast : held) {
        Deliver(broadcast);
    }
}

void AppBroadcastsStandIn::Post(std::string receiver, std::optional<std::string> payload)
{
    Broadcast broadcast{std::move(receiver), std::move(payload)};
    if (m_started) {
        Deliver(broadcast);
    } else {
        m_held.push_back(std::move(broadcast));
    }
}

void AppBroadcastsStandIn::Deliver(const Broadcast& broadcast)
{
    // Looked up for each delivery instead of being kept, so the relay may be replaced between two
    // broadcasts.
    Engine::GameObject* relay = Engine::Scenes::FindInLoaded("AppDelegateLoudspeaker");
    if (relay == nullptr) {
        return; // as on the phone, a broadcast with no receiver is lost
    }
    // The test is whether a payload was given, not whether it has text: an empty string still goes
    // out as an argument.
    if (broadcast.payload) {
        relay->SendMessage(broadcast.receiver, *broadcast.payload);
    } else {
        relay->SendMessage(broadcast.receiver);
    }
}

void AdvertisingIdStandIn::Request(Answer answer)
{
    if (m_silent) {
        return;
    }
    // The id and the tracking choice are copied now, so changing the fields after the request does
    // not alter its answer, and the posted work does not need this object.
    Engine::MainThread::Post(
        [answer = std::move(answer), id = m_id, allowed = m_trackingAllowed] { answer(id, allowed); });
}

CrashReporterStandIn::CrashReporterStandIn(std::filesystem::path file, std::uintmax_t maximumBytes, bool echo)
    : m_file(std::move(file)), m_maximumBytes(maximumBytes), m_echo(echo)
{
}

void CrashReporterStandIn::CheckDependencies(std::function<void(Status)> done)
{
    // Copied before the task starts, so the pool thread does not read the member while a test may
    // be changing it. `done` must be ready to run off the main thread.
    const Status status = m_dependencies;
    // The real SDK answers from a thread of its own; so does this one.
    Engine::ThreadPool::Shared().Run([done = std::move(done), status] { done(status); });
}

void CrashReporterStandIn::SetUserId(std::string_view id)
{
    Write(std::string("[user] ") + std::string(id));
}

void CrashReporterStandIn::SetCustomKey(std::string_view /*key*/, std::string_view /*value*/)
{
    // Keys travel with a crash report; the log would only fill up with them.
}

void CrashReporterStandIn::Log(std::string_view line)
{
    Write(line);
}

void CrashReporterStandIn::RecordException(std::string_view what)
{
    Write(std::string("[non-fatal] ") + std::string(what));
}

void CrashReporterStandIn::LogEvent(std::string_view name,
                                    const std::vector<std::pair<std::string, std::string>>& parameters)
{
    // An event "level_up" with the parameter level=3 becomes the single line "[event] level_up
    // level=3".
    std::string line = "[event] " + std::string(name);
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    Write(line);
}

void CrashReporterStandIn::Write(std::string_view line)
{
    // One lock covers the echo, the change of file, the write and the count, so lines from
    // different threads do not mix and m_written stays in step with the stream.
    std::lock_guard lock(m_lock);
    if (m_echo) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // The file stays open between lines, and its size is counted here: a chatty frame logs dozens of lines, and
    // opening, measuring and closing the file for each cost more than the rest of the frame.
    std::error_code error;
    // The size is tested before the write, so the last line may run past the limit. With a limit
    // of 100 and 95 bytes written, a line of 20 still goes in and makes 116; the next line starts
    // a new file.
    if (m_out.is_open() && m_written >= m_maximumBytes) {
        // Closed before the rename: an open stream would keep writing to the moved file on some
        // systems and block the move on others.
        m_out.close();
        std::filesystem::path older = m_file;
        older += ".1";
        // A failed rename does not throw. The same file is then reopened for appending, and the
        // next line tries the move again.
        std::filesystem::rename(m_file, older, error);
    }
    if (!m_out.is_open()) {
        // Append mode keeps the lines of earlier runs.
        m_out.open(m_file, std::ios::app);
        if (!m_out.is_open()) {
            return; // tried again with the next line
        }
        std::filesystem::permissions(m_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     error);
        const std::uintmax_t size = std::filesystem::file_size(m_file, error);
        // What earlier runs left counts towards the limit, so the bound holds across restarts and
        // not just within one.
        m_written = error ? 0 : size;
    }
    m_out << line << '\n';
    m_out.flush(); // each line reaches the file at once, as a crash would leave it
    // The extra one is the newline.
    m_written += line.size() + 1;
}

void HapticsStandIn::Pulse(int strength)
{
    m_pulses.push_back(strength);
}

NotificationsStandIn::NotificationsStandIn(std::filesystem::path file) : m_file(std::move(file))
{
    // Without a file the defaults stay: permission pending and ids from 1.
    std::ifstream in(m_file);
    if (!in) {
        return;
    }
    // With exceptions switched off, text that cannot be parsed gives a discarded value, which is
    // not an object and so ends the load below.
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object()) {
        return; // a damaged list counts as none
    }
    const std::int64_t now = Engine::Time::NowUnixMilliseconds();
    // Store writes the enumerator's integer value, so 1 and 2 must go on matching Allowed and
    // Denied in the enum. Any other number leaves the permission pending.
    if (stored.value("permission", 0) == 1) {
        m_permission = Permission::Allowed;
    } else if (stored.value("permission", 0) == 2) {
        m_permission = Permission::Denied;
    }
    m_nextId = stored.value("nextId", 1);
    if (const auto list = stored.find("scheduled"); list != stored.end() && list->is_array()) {
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) {
                continue;
            }
            Notification notification;
            notification.title = entry.value("title", "");
            notification.text = entry.value("text", "");
            notification.fireTime = entry.value("fireTime", std::int64_t{0});
            notification.intentData = entry.value("intentData", "");
            notification.smallIcon = entry.value("smallIcon", "");
            notification.largeIcon = entry.value("largeIcon", "");
            // An entry without a fire time reads as 0 and so counts as already due.
            if (notification.fireTime <= now) {
                // The latest one that came due is the one the player tapped to come back.
                if (!m_lastIntent || m_lastIntent->fireTime < notification.fireTime) {
                    // Entries due at 100, 300 and 200 leave the one at 300; of two with the same
                    // time the first is kept.
                    m_lastIntent = notification;
                }
            }
            m_scheduled.push_back(notification);
        }
    }
}

bool PermissionsStandIn::HasUserAuthorizedPermission(std::string_view permission) const
{
    // While m_desktop is set the granted list is not consulted.
    return m_desktop || std::find(m_granted.begin(), m_granted.end(), permission) != m_granted.end();
}

void PermissionsStandIn::RequestUserPermission(std::string_view permission)
{
    m_requests.emplace_back(permission);
    // The name is copied because the view may not outlive this call. m_playerAllows is read when
    // the work runs, so a test may still set it after the request.
    Engine::MainThread::Post([this, name = std::string(permission)] {
        // In desktop mode the permission already counts as held, so nothing is added; the same
        // test keeps duplicates out of the list.
        if (m_playerAllows && !HasUserAuthorizedPermission(name)) {
            m_granted.push_back(name);
        }
    });
}

void NotificationsStandIn::RequestPermission()
{
    // The player is asked once: an answer loaded from the file also counts, so a later run does
    // not ask again.
    if (m_permission != Permission::Pending) {
        return;
    }
    Engine::MainThread::Post([this] {
        m_permission = m_playerAllows ? Permission::Allowed : Permission::Denied;
        Store();
    });
}

void NotificationsStandIn::RegisterChannel(const std::string&, const std::string&, const std::string&) {}

int NotificationsStandIn::Send(const Notification& notification, const std::string& /*channel*/)
{
    m_scheduled.push_back(notification);
    Store();
    return m_nextId++;
}

void NotificationsStandIn::CancelAll()
{
    // The last intent, the permission and the id counter are left as they are.
    m_scheduled.clear();
    Store();
}

void NotificationsStandIn::Store() const
{
    nlohmann::json stored = {{"permission", static_cast<int>(m_permission)}, {"nextId", m_nextId}};
    nlohmann::json list = nlohmann::json::array();
    for (const Notification& notification : m_scheduled) {
        list.push_back({{"title", notification.title},
                        {"text", notification.text},
                        {"fireTime", notification.fireTime},
                        {"intentData", notification.intentData},
                        {"smallIcon", notification.smallIcon},
                        {"largeIcon", notification.largeIcon}});
    }
    stored["scheduled"] = std::move(list);
    // The list is written to a second file and then moved over the old one, so a run that stops in
    // the middle of writing leaves the old list in place.
    const std::filesystem::path aside = m_file.string() + ".new";
    {
        // The inner scope closes the stream, which flushes it, before the file is renamed.
        std::ofstream out(aside, std::ios::trunc);
        out << stored.dump();
    }
    std::error_code error;
    std::filesystem::permissions(aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    std::filesystem::rename(aside, m_file, error);
}

void SocialStandIn::Initialise(std::function<void()> initialised)
{
    Engine::MainThread::Post([this, initialised = std::move(initialised)] {
        // Set before the callback, so code called from it already sees IsInitialised() return
        // true.
        m_initialised = true;
        if (initialised) {
            initialised();
        }
    });
}

void ReviewFlowStandIn::RequestReviewInfo(std::function<void(const std::string& error)> done)
{
    // The error text is copied at the call; a test has to set it beforehand.
    Engine::MainThread::Post([done = std::move(done), error = m_requestError] { done(error); });
}

void ReviewFlowStandIn::LaunchReview(std::function<void(const std::string& error)> done)
{
    // Counted at the call, whether or not an error is set for the answer.
    ++m_launches;
    Engine::MainThread::Post([done = std::move(done), error = m_launchError] { done(error); });
}

} // namespace Standins
