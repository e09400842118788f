/*
 * Runs an SNTP client against a small UDP responder on loopback, then checks the time conversion
 * helpers. Datagrams travel in real time, while the retry test drives the attempt timeout and the
 * pause between attempts with a simulated clock, so it waits in real time for a request and then
 * moves the clock to end the attempt. StepUntil and Pass run engine frames as they wait, which
 * gives the manager its chance to act. CaptureLog opens each test that starts a manager and
 * collects the log lines checked later.
 */
#include "core/logging/debugger.h"
#include "core/threading/actions_dispatcher.h"
#include "core/time/ntp_server_time_manager.h"
#include "core/time/time_utils.h"
#include "engine/net/network.h"
#include "engine/net/udp_socket.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

using namespace std::chrono;
using ZRCore::Utils::NTPServerTimeManager;
using ZRCore::Utils::TimeUtils;

/// 2024-01-01 00:00:00 UTC in SNTP seconds.
constexpr std::array<std::uint8_t, 4> NEW_YEAR_2024 = {0xE9, 0x3C, 0x7F, 0x00};
// The same instant in Unix time: 0xE93C7F00 is 3913056000 seconds since 1900, less the 2208988800
// seconds from 1900 to 1970, times 1000.
constexpr std::int64_t NEW_YEAR_2024_MS = 1704067200000;

// Builds a 48-byte reply that is zero apart from its first byte and the transmit stamp: whole
// seconds in bytes 40 to 43 and the binary fraction in 44 to 47, highest byte first.
std::vector<std::uint8_t> Reply(std::array<std::uint8_t, 4> seconds, std::array<std::uint8_t, 4> fraction = {})
{
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x24;
    std::copy(seconds.begin(), seconds.end(), reply.begin() + 40);
    std::copy(fraction.begin(), fraction.end(), reply.begin() + 44);
    return reply;
}

/// A time server on loopback that answers each request with what the test gives it, first letting a stranger
/// send the client something when asked to.
class Responder {
public:
    explicit Responder(std::vector<std::vector<std::uint8_t>> replies, bool stranger = false)
        : m_replies(std::move(replies)), m_stranger(stranger)
    {
        EXPECT_TRUE(m_socket.Open("127.0.0.1"));
        // Started only after the socket is open, so Port is valid and requests can be received as
        // soon as the constructor returns.
        m_thread = std::thread([this] { Serve(); });
    }
    // Serve sees the flag after at most one receive timeout, unless it is busy answering. The join
    // keeps the socket and the replies alive until the thread has left them.
    ~Responder()
    {
        m_stop = true;
        m_thread.join();
    }

    std::uint16_t Port() const { return m_socket.LocalEndpoint().port; }
    int Requests() const { return m_requests; }

private:
    void Serve()
    {
        while (!m_stop) {
            const std::optional<Engine::Datagram> request = m_socket.Receive(milliseconds(20));
            if (!request) {
                continue;
            }
            EXPECT_EQ(request->bytes.size(), 48u);
            EXPECT_EQ(request->bytes[0], 0x23);
            // Counted before any answer is sent, so a test that sees the count rise knows the
            // request came in, not that the reply has gone out.
            const std::size_t index = static_cast<std::size_t>(m_requests++);
            if (m_stranger) {
                // A second socket has its own port, so this well-formed reply comes from an
                // endpoint the client never asked. The pause lets it arrive ahead of the real
                // answer.
                Engine::UdpSocket stranger;
                stranger.Open("127.0.0.1");
                stranger.SendTo(Reply({0x01, 0x02, 0x03, 0x04}), request->sender);
                std::this_thread::sleep_for(milliseconds(50));
            }
            // Requests beyond the end of the list get no answer either.
            if (index < m_replies.size() && !m_replies[index].empty()) { // an empty reply is none
                m_socket.SendTo(m_replies[index], request->sender);
            }
        }
    }

    Engine::UdpSocket m_socket;
    std::vector<std::vector<std::uint8_t>> m_replies;
    bool m_stranger;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_requests = 0;
    std::thread m_thread;
};

/// Real time that the test moves by hand.
std::shared_ptr<Engine::SimulatedClock> UseSimulatedClock(std::int64_t startUnixMilliseconds = -1)
{
    auto clock = std::make_shared<Engine::SimulatedClock>(startUnixMilliseconds);
    Engine::Time::SetClock(clock);
    return clock;
}

/// Runs frames until the condition holds, for at most two real seconds.
template <class Condition>
bool StepUntil(Condition condition)
{
    // Measured on the steady clock, so a simulated clock that stands still cannot keep the loop
    // going.
    const auto deadline = steady_clock::now() + seconds(2);
    while (!condition() && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(5));
        Engine::World::RunFrame(false);
    }
    return condition();
}

/// Runs frames of a quarter second on the simulated clock until the seconds have passed.
void Pass(Engine::SimulatedClock& clock, double seconds)
{
    // Small steps give the manager a frame at each quarter second instead of one large jump: 3.25
    // seconds make 13 frames. Quarters are exact in binary, so the sum does not drift.
    for (double passed = 0; passed < seconds; passed += 0.25) {
        clock.Advance(0.25);
        Engine::World::RunFrame(false);
    }
}

std::vector<std::string> s_lines;

void CaptureLog()
{
    ZRCore::Utils::ActionsDispatcher::Initialize();
    ZRCore::Debugging::Debugger::Init();
    s_lines.clear(); // this test's lines only
    ZRCore::Debugging::Debugger::SetSink([](std::string_view line) { s_lines.emplace_back(line); });
}

TEST(NTPServerTimeManager, ReadsTheTransmitStamp)
{
    EXPECT_EQ(NTPServerTimeManager::TimeFromReply(Reply(NEW_YEAR_2024))->time_since_epoch().count(), NEW_YEAR_2024_MS);
    // 2^31 / (2^32 - 1) is just over half a second.
    EXPECT_EQ(NTPServerTimeManager::TimeFromReply(Reply(NEW_YEAR_2024, {0x80, 0, 0, 0}))->time_since_epoch().count(),
              NEW_YEAR_2024_MS + 500);
    // One byte short of a full reply. The bytes are ones, so the zero-stamp rule cannot be what
    // rejects it.
    EXPECT_EQ(NTPServerTimeManager::TimeFromReply(std::vector<std::uint8_t>(47, 1)), std::nullopt);
    EXPECT_EQ(NTPServerTimeManager::TimeFromReply(Reply({0, 0, 0, 0})), std::nullopt);
}

TEST(NTPServerTimeManager, TakesTheTimeFromTheRoutedServerAndOnlyFromIt)
{
    CaptureLog();
    Responder server({Reply(NEW_YEAR_2024)}, true);
    NTPServerTimeManager manager("time.example");
    // The route is looked up by name and port together; the manager was given only a name, so the
    // key shows that it asks for port 123 by default.
    manager.SetResolver(NTPServerTimeManager::RoutesResolver({{"time.example:123", server.Port()}}));
    int completed = 0;
    NTPServerTimeManager::OnRequestCompleted = [&] { ++completed; };
    EXPECT_EQ(TimeUtils::GetEpochTimeMillsNTP(), std::nullopt);
    manager.Initialise();
    ASSERT_TRUE(StepUntil([] { return NTPServerTimeManager::IsTimeInitialized(); }));
    const std::int64_t now = *TimeUtils::GetEpochTimeMillsNTP();
    // The time runs on from the stamp, so a range is checked. The stranger's stamp would fall far
    // outside it.
    EXPECT_GE(now, NEW_YEAR_2024_MS);
    EXPECT_LT(now, NEW_YEAR_2024_MS + 1000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(NTPServerTimeManager::HasExceededMaxRetries());
    EXPECT_EQ(s_lines.back(), "MESSAGE CORE :: NTP - Server Time Set: 2024-01-01 00:00:00");
}

TEST(NTPServerTimeManager, CountsEveryFailedAttemptAndRetriesWhenTheNetworkIsBack)
{
    CaptureLog();
    const auto clock = UseSimulatedClock();
    // One entry for each attempt: 20 bytes, a zero stamp, silence, and then a good reply.
    Responder server({std::vector<std::uint8_t>(20, 7), Reply({0, 0, 0, 0}), {}, Reply(NEW_YEAR_2024)});
    NTPServerTimeManager manager("127.0.0.1", server.Port());
    bool reachable = true;
    manager.SetNetworkReachable([&] { return reachable; });
    manager.Initialise();

    // Takes one attempt from its request to the start of the next: waits for the request in real
    // time, ends the attempt by moving the clock, then passes the pause before a retry. A failed
    // ASSERT_TRUE leaves only this lambda, not the test.
    const auto failAttempt = [&](int requests) {
        ASSERT_TRUE(StepUntil([&] { return server.Requests() == requests; }));
        std::this_thread::sleep_for(milliseconds(150)); // the reply, when there is one, is in
        clock->Advance(2.5);                            // the attempt's time is up
        Engine::World::RunFrame(false);
        EXPECT_FALSE(NTPServerTimeManager::IsTimeInitialized());
        Pass(*clock, 3.25);
    };
    failAttempt(1); // too short
    EXPECT_FALSE(NTPServerTimeManager::HasExceededMaxRetries());
    failAttempt(2); // a zero stamp
    // The third attempt has already begun during the last Pass, so this holds back only the
    // fourth.
    reachable = false;
    failAttempt(3); // no reply at all
    EXPECT_TRUE(NTPServerTimeManager::HasExceededMaxRetries());
    // Longer than the 3.25 seconds that were enough for each earlier retry, so an unchanged count
    // comes from the network being off.
    Pass(*clock, 6);
    EXPECT_EQ(server.Requests(), 3);
    reachable = true;
    Pass(*clock, 3.25);
    ASSERT_TRUE(StepUntil([] { return NTPServerTimeManager::IsTimeInitialized(); }));
    // The reply may land in any of those frames; the time goes on from it by the simulated clock.
    const std::int64_t now = *TimeUtils::GetEpochTimeMillsNTP();
    EXPECT_GE(now, NEW_YEAR_2024_MS);
    // StepUntil leaves the simulated clock alone, so the time can have run on by no more than the
    // 3.25 seconds just passed.
    EXPECT_LE(now, NEW_YEAR_2024_MS + 3250);
    // A success clears the flag that the third failure set.
    EXPECT_FALSE(NTPServerTimeManager::HasExceededMaxRetries());

    const auto count = [](std::string_view text) { return std::count(s_lines.begin(), s_lines.end(), text); };
    EXPECT_EQ(count("MESSAGE CORE :: NTP - Error setting NTP. received time data is too short"), 1);
    EXPECT_EQ(count("MESSAGE CORE :: NTP - Error setting NTP. received time stamp is zero"), 1);
    EXPECT_EQ(count("MESSAGE CORE :: NTP - Error setting NTP Server Time. Attempt 1"), 1);
    EXPECT_EQ(count("MESSAGE CORE :: NTP - Error setting NTP Server Time. Attempt 2"), 1);
    // The third failure sets the exceeded flag and logs no attempt line.
    EXPECT_EQ(count("MESSAGE CORE :: NTP - Error setting NTP Server Time. Attempt 3"), 0);
}

TEST(NTPServerTimeManager, AsksNobodyWithoutAConfiguredServer)
{
    CaptureLog();
    NTPServerTimeManager manager;
    manager.Initialise();
    Engine::World::RunFrame(false);
    EXPECT_FALSE(NTPServerTimeManager::IsTimeInitialized());
    // Compares the whole list, so any further line would fail the test.
    EXPECT_EQ(s_lines, std::vector<std::string>{"MESSAGE CORE :: NTP - No time server configured"});
}

TEST(NTPServerTimeManager, ReportsAServerThatCannotBeFoundFromTheWorker)
{
    CaptureLog();
    // The top-level name "invalid" is reserved and never resolves.
    NTPServerTimeManager manager("host.invalid");
    manager.Initialise();
    ASSERT_TRUE(StepUntil([] { return !s_lines.empty(); }));
    EXPECT_TRUE(s_lines[0].starts_with("MESSAGE CORE :: NTP - Cannot get time via NTP: cannot resolve")) << s_lines[0];
}

TEST(NTPServerTimeManager, AsksNothingWhileTheNetworkIsOff)
{
    CaptureLog();
    Responder server({Reply(NEW_YEAR_2024)});
    // Switched off before Initialise, so the first attempt already meets it. The responder is up
    // with a good reply, so zero requests means that none was sent.
    Engine::Network::SetReachable(false);
    NTPServerTimeManager manager("127.0.0.1", server.Port());
    manager.Initialise();
    ASSERT_TRUE(StepUntil([] { return !s_lines.empty(); }));
    EXPECT_EQ(s_lines[0], "MESSAGE CORE :: NTP - Cannot get time via NTP: the network is unreachable");
    EXPECT_EQ(server.Requests(), 0);
}

TEST(TimeUtils, ConvertsAndFormats)
{
    EXPECT_EQ(TimeUtils::MillisecondsToSeconds(1500), 1.5);
    EXPECT_EQ(TimeUtils::GetDateStringAsNumberFormatFromEpochTime(0), "1.01.70");
    EXPECT_EQ(TimeUtils::GetDateStringFromEpochTime(0), "1 January 1970");
    // One millisecond before midnight UTC still belongs to the old year.
    EXPECT_EQ(TimeUtils::GetDateStringFromEpochTime(NEW_YEAR_2024_MS - 1), "31 December 2023");
    // A 2024 date gives its midnight plus 1000 ms, while 1970-01-01 and an earlier date both give
    // 0.
    EXPECT_EQ(TimeUtils::GetTimeMills(2024, 1, 1), NEW_YEAR_2024_MS + 1000);
    EXPECT_EQ(TimeUtils::GetTimeMills(1970, 1, 1), 0);
    EXPECT_EQ(TimeUtils::GetTimeMills(1969, 6, 1), 0);
    EXPECT_EQ(TimeUtils::ConvertDateTimeToEpochTime(TimeUtils::GetDateTimeFromEpochTime(123456)), 123456);
}

TEST(TimeUtils, ReadsTheReplaceableClock)
{
    const auto clock = UseSimulatedClock(1999);
    // 1999 ms is cut down to 1 second, not rounded to 2.
    EXPECT_EQ(TimeUtils::GetEpochTimeSeconds(), 1);
    EXPECT_EQ(TimeUtils::GetEpochTimeMills(), 1999);
    // Days count from Sunday as 0, and the offset wraps both ways: Sunday - 1 gives 6, Saturday +
    // 1 gives 0, Monday + 6 is 7 and gives 0, Monday - 6 is -5 and gives 2.
    struct Case {
        std::int64_t day;
        int offset;
        int expected;
    };
    // 2024-01-07 was a Sunday, 2024-01-06 a Saturday.
    const Case cases[] = {{NEW_YEAR_2024_MS + 6 * TimeUtils::MS_IN_DAYS, -1, 6},
                          {NEW_YEAR_2024_MS + 5 * TimeUtils::MS_IN_DAYS, 1, 0},
                          {NEW_YEAR_2024_MS, 0, 1},
                          {NEW_YEAR_2024_MS, 6, 0},
                          {NEW_YEAR_2024_MS, -6, 2}};
    for (const Case& c : cases) {
        // Moves by the difference to the wanted day, which is negative when a case lies before the
        // one ahead of it.
        clock->Advance(static_cast<double>(c.day - TimeUtils::GetEpochTimeMills()) / 1000);
        EXPECT_EQ(TimeUtils::GetDayOfTheWeek(c.offset), c.expected) << c.day << " " << c.offset;
    }
}

TEST(TimeUtils, TakesTheUtcOffsetAtOneInstant)
{
    // POSIX zone strings count hours west of UTC as positive, so "EET-2" is two hours ahead. Half
    // hours are cut toward zero: +5:30 gives 5 and -3:30 gives -3.
    struct Case {
        const char* zone;
        int hours;
    };
    const Case cases[] = {{"UTC0", 0}, {"EET-2", 2}, {"IST-5:30", 5}, {"NST3:30", -3}, {"XYZ+8", -8}};
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // Makes the C library take up the new TZ value before the offset is read.
        tzset();
        EXPECT_EQ(TimeUtils::GetUTCOffsetHours(), c.hours) << c.zone;
    }
}

} // namespace
