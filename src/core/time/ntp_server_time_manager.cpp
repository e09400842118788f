/*
 * Gets the time from a server and keeps it as a static pair, the server's time and the uptime at
 * which it was stored, from which the current time is worked out. Each attempt has a worker thread
 * for the blocking UDP exchange and a main-thread task that watches it. They meet in
 * m_threadRunning: the worker stores the reply before lowering the flag, and the task reads the
 * reply only once the flag is down. After a failed attempt the task waits, then Reset joins the
 * old worker and starts the next attempt.
 */
#include "core/time/ntp_server_time_manager.h"

#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "engine/net/udp_socket.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <cmath>

namespace ZRCore::Utils {
namespace {

using Debugging::Debugger;
using Systems = Debugging::SharedSystems::Systems;

// How long one receive may block, and so about how late the worker notices a lowered
// m_threadRunning.
constexpr std::chrono::milliseconds POLL_INTERVAL{100};
/// From 1900-01-01, where SNTP counts from, to 1970-01-01.
constexpr std::int64_t SECONDS_1900_TO_1970 = 2208988800LL;

bool s_isTimeInitialized = false;
DateTime s_ntpDate;
float s_updateTime = 0;
float s_lastSystemUptime = 0;
int s_attempt = 0;
// Each world asks the time server again.
const Engine::WorldReset s_reset([] {
    s_isTimeInitialized = false;
    s_ntpDate = {};
    s_updateTime = 0;
    s_lastSystemUptime = 0;
    s_attempt = 0;
});

// Needs at least four bytes. The casts come before the shifts because a byte would otherwise be
// shifted as a signed int. Bytes 0, 0, 1, 2 give 258.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

} // namespace

NTPServerTimeManager::NTPServerTimeManager(std::string server, std::uint16_t port)
    : m_server(std::move(server)), m_port(port)
{
}

NTPServerTimeManager::~NTPServerTimeManager()
{
    Dispose();
}

void NTPServerTimeManager::SetNetworkReachable(std::function<bool()> isReachable)
{
    m_isReachable = std::move(isReachable);
}

NTPServerTimeManager::Resolver NTPServerTimeManager::RoutesResolver(std::map<std::string, int> routes)
{
    return [routes = std::move(routes)](const std::string& host, std::uint16_t port, std::string& error) {
        const auto route = routes.find(fmt::format("{}:{}", host, port));
        // A route to 5000 gives loopback port 5000; one to 0 or 70000 is passed over and the host
        // is looked up.
        if (route != routes.end() && route->second > 0 && route->second <= 65535) {
            return std::optional<Engine::UdpEndpoint>(
                Engine::UdpEndpoint{0x7F000001, static_cast<std::uint16_t>(route->second)});
        }
        return Engine::UdpEndpoint::Resolve(host, port, &error);
    };
}

void NTPServerTimeManager::SetResolver(Resolver resolver)
{
    m_resolver = std::move(resolver);
}

void NTPServerTimeManager::Initialise()
{
    if (m_server.empty()) {
        Debugger::Log("NTP - No time server configured", Systems::CORE);
        return;
    }
    RefreshNetworkTimeAsync();
}

void NTPServerTimeManager::RefreshNetworkTimeAsync()
{
    if (m_ntpWaitForRequest.IsRunning()) {
        return;
    }
    // Raised before the task and the thread start, since both take a lowered flag as the end of
    // the request.
    m_threadRunning = true;
    m_ntpWaitForRequest = Engine::Tasks::Start(WaitForRequest(this));
    m_timeRequestThread = std::thread([this] { Request(); });
}

void NTPServerTimeManager::Request()
{
    m_receivedTimeData.reset();
    Engine::UdpSocket socket;
    if (!socket.Open()) {
        Debugger::LogSync(fmt::format("NTP - Cannot open UDP port: {}", socket.Error()), Systems::CORE);
        // Lowered on failure too, so the task need not sit out the whole timeout.
        m_threadRunning = false;
        return;
    }
    std::string error = "the network is unreachable";
    // The network check comes first, so no name is looked up while offline and error keeps its
    // initial text.
    const std::optional<Engine::UdpEndpoint> server = !Engine::Network::IsReachable() ? std::nullopt
                                                      : m_resolver
                                                          ? m_resolver(m_server, m_port, error)
                                                          : Engine::UdpEndpoint::Resolve(m_server, m_port, &error);
    std::array<std::uint8_t, NTP_BUFFER_SIZE> request{};
    request[0] = NTP_HEADER;
    if (!server || !socket.SendTo(request, *server)) {
        Debugger::LogSync(fmt::format("NTP - Cannot get time via NTP: {}", server ? socket.Error() : error),
                          Systems::CORE);
        m_threadRunning = false;
        return;
    }
    while (m_threadRunning) {
        std::optional<Engine::Datagram> reply = socket.Receive(POLL_INTERVAL);
        if (reply && reply->sender == *server) {
            m_receivedTimeData = std::move(reply->bytes);
            break;
        }
        if (!reply && !socket.Error().empty()) {
            Debugger::LogSync(fmt::format("NTP - Cannot get time via NTP: {}", socket.Error()), Systems::CORE);
            break;
        }
        // A datagram from anyone else is no answer; keep waiting for the server.
    }
    socket.Close();
    m_threadRunning = false;
}

Engine::Task NTPServerTimeManager::WaitForRequest(NTPServerTimeManager* manager)
{
    // The manager stops this task before it goes (Dispose), so the pointer holds while the task runs.
    const double start = Engine::Time::GetRealtimeSinceStartup();
    // On a timeout the flag is still up, and the worker may go on polling until Reset stops it.
    while (manager->m_threadRunning && Engine::Time::GetRealtimeSinceStartup() - start < NTP_TIMEOUT) {
        co_await Engine::NextFrame();
    }
    if (manager->FinishAttempt()) {
        co_return;
    }
    co_await Engine::WaitSeconds(RELOAD_WAIT_TIME_NO_CONNECTION);
    while (manager->m_isReachable ? !manager->m_isReachable() : !Engine::Network::IsReachable()) {
        co_await Engine::WaitSeconds(RELOAD_WAIT_TIME_NO_CONNECTION);
    }
    // Starts a new task and worker; this task has only the callback left to make.
    manager->Reset();
    if (OnRequestCompleted) {
        OnRequestCompleted();
    }
}

bool NTPServerTimeManager::FinishAttempt()
{
    ++s_attempt;
    if (!m_threadRunning && m_receivedTimeData) {
        if (const std::optional<DateTime> time = TimeFromReply(*m_receivedTimeData)) {
            // Zeroed before the callbacks, so a listener that asks HasExceededMaxRetries gets
            // false.
            s_attempt = 0;
            SetTime(*time);
            if (OnRequestCompleted) {
                OnRequestCompleted();
            }
            return true;
        }
        Debugger::Log(m_receivedTimeData->size() < NTP_BUFFER_SIZE
                          ? "NTP - Error setting NTP. received time data is too short"
                          : "NTP - Error setting NTP. received time stamp is zero",
                      Systems::CORE);
    }
    // With a limit of 3, failures 1 and 2 are logged here; later ones are not, though the retries
    // go on.
    if (s_attempt < MAX_NTP_RETRIES) {
        Debugger::Log(fmt::format("NTP - Error setting NTP Server Time. Attempt {}", s_attempt), Systems::CORE);
    }
    return false;
}

void NTPServerTimeManager::DoOnApplicationQuit()
{
    Dispose();
}

void NTPServerTimeManager::Dispose()
{
    m_ntpWaitForRequest.Stop();
    m_threadRunning = false;
    if (m_timeRequestThread.joinable()) {
        // The worker reads and writes members, so it has to end before they are destroyed or
        // another worker is started.
        m_timeRequestThread.join();
    }
}

// s_ntpDate is kept, so NTPDate goes on counting from the last reply while IsTimeInitialized is
// false.
void NTPServerTimeManager::Reset()
{
    s_isTimeInitialized = false;
    m_ntpWaitForRequest.Reset(); // forgotten, not stopped: Reset may run inside that very task
    Dispose();
    RefreshNetworkTimeAsync();
}

std::optional<DateTime> NTPServerTimeManager::TimeFromReply(std::span<const std::uint8_t> reply)
{
    if (reply.size() < NTP_BUFFER_SIZE) {
        return std::nullopt;
    }
    const std::uint32_t seconds = BigEndian(reply.subspan(40, 4));
    const std::uint32_t fraction = BigEndian(reply.subspan(44, 4));
    if (seconds == 0 && fraction == 0) {
        return std::nullopt;
    }
    // Seconds 2208988801 with fraction 2147483648, about half the 32-bit range, give 2208988801500
    // ms since 1900; less 2208988800000 that is 1500 ms, or 1970-01-01 00:00:01.500.
    const double since1900 = seconds + fraction / 4294967295.0;
    const auto milliseconds = static_cast<std::int64_t>(std::llround(since1900 * 1000.0));
    return DateTime(std::chrono::milliseconds(milliseconds - SECONDS_1900_TO_1970 * 1000));
}

void NTPServerTimeManager::SetTime(DateTime time)
{
    // The time and its uptime are stored before OnNTPInitialised is called, so a listener can
    // already use NTPDate.
    s_updateTime = static_cast<float>(Engine::Time::GetRealtimeSinceStartup());
    s_ntpDate = time;
    s_isTimeInitialized = true;
    if (OnNTPInitialised) {
        OnNTPInitialised();
    }
    Debugger::Log(fmt::format("NTP - Server Time Set: {:%Y-%m-%d %H:%M:%S}", NTPDate()), Systems::CORE);
}

DateTime NTPServerTimeManager::NTPDate()
{
    const auto now = static_cast<float>(Engine::Time::GetRealtimeSinceStartup());
    s_lastSystemUptime = now;
    // A reply of 12:00:00 stored at uptime 10.0 reads as 12:00:02.500 at uptime 12.5. Before any
    // reply both stored values are zero, which gives the start of 1970 plus the uptime.
    const float elapsed = now - s_updateTime;
    return s_ntpDate + std::chrono::milliseconds(std::llround(static_cast<double>(elapsed) * 1000.0));
}

bool NTPServerTimeManager::IsTimeInitialized()
{
    return s_isTimeInitialized;
}

void NTPServerTimeManager::SetTimeInitialized(bool initialized)
{
    s_isTimeInitialized = initialized;
}

// True from the third failure in a row, when s_attempt reaches 3; a good reply or a world reset
// makes it false again.
bool NTPServerTimeManager::HasExceededMaxRetries()
{
    return s_attempt > MAX_NTP_RETRIES - 1;
}

} // namespace ZRCore::Utils
