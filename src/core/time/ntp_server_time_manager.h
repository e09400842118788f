#pragma once

#include "core/time/date_time.h"
#include "engine/net/udp_socket.h"
#include "engine/tasks/task.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace ZRCore::Utils {

/// Fetches network time: a worker thread asks the configured time server over SNTP, while a task on the main thread
/// gives each attempt 2 seconds, tries again every few seconds while the network is reachable, and publishes the
/// result in static state that the time utilities read. With no time server configured it asks nobody.
class NTPServerTimeManager final {
public:
    static constexpr std::uint16_t NTP_SERVER_PORT = 123;
    static constexpr std::size_t NTP_BUFFER_SIZE = 48;
    static constexpr std::uint8_t NTP_HEADER = 0x23;
    static constexpr float NTP_TIMEOUT = 2.0f;
    static constexpr float RELOAD_WAIT_TIME_NO_CONNECTION = 3;
    static constexpr int MAX_NTP_RETRIES = 3;

    /// `server` is the configured time server, a host name or address; empty means none.
    explicit NTPServerTimeManager(std::string server = {}, std::uint16_t port = NTP_SERVER_PORT);
    ~NTPServerTimeManager();

    NTPServerTimeManager(const NTPServerTimeManager&) = delete;
    NTPServerTimeManager& operator=(const NTPServerTimeManager&) = delete;

    /// Where a host and port are reached, on the worker thread: a routes table can send them to loopback. The
    /// name is looked up when not set. Replies count only from the endpoint it gives.
    using Resolver = std::function<std::optional<Engine::UdpEndpoint>(const std::string& host, std::uint16_t port,
                                                                      std::string& error)>;

    /// A resolver for a routes table of "host:port" to a loopback port, looking up every other host.
    static Resolver RoutesResolver(std::map<std::string, int> routes);

    /// Whether the network can be reached now; the engine's network switch when not set.
    void SetNetworkReachable(std::function<bool()> isReachable);
    /// Set before Initialise.
    void SetResolver(Resolver resolver);

    /// Starts the first attempt.
    void Initialise();
    void DoOnApplicationQuit();
    /// Stops the worker, waiting for it at most about one poll.
    void Dispose();
    /// Forgets the time and starts again.
    void Reset();

    /// The server time of the last reply, moved on by the real time since.
    static DateTime NTPDate();
    static bool IsTimeInitialized();
    static void SetTimeInitialized(bool initialized);
    static bool HasExceededMaxRetries();

    /// The server's transmit time in a reply of at least 48 bytes; none for a shorter reply or a zero stamp.
    static std::optional<DateTime> TimeFromReply(std::span<const std::uint8_t> reply);

    static inline std::function<void()> OnNTPInitialised;
    static inline std::function<void()> OnRequestCompleted;

private:
    void RefreshNetworkTimeAsync();
    void Request();
    /// The main-thread side of one attempt.
    static Engine::Task WaitForRequest(NTPServerTimeManager* manager);
    /// Counts the attempt and applies its reply; false when it failed.
    bool FinishAttempt();
    static void SetTime(DateTime time);

    std::string m_server;
    std::uint16_t m_port;
    std::function<bool()> m_isReachable;
    Resolver m_resolver;

    Engine::TaskHandle m_ntpWaitForRequest;

    std::thread m_timeRequestThread;
    std::atomic<bool> m_threadRunning = false;
    std::optional<std::vector<std::uint8_t>> m_receivedTimeData;
};

} // namespace ZRCore::Utils
