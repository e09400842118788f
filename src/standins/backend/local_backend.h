#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Response;
} // namespace httplib

namespace Standins::Backend {

class Catalogue;
class GameApi;
class SntpResponder;
class Store;
struct Identity;

/// Epoch milliseconds. In tests it is the game's simulated clock.
using Clock = std::function<int64_t()>;

/// The host names the game asks for; the certificate names all of them. Ports are fixed (see the constants).
struct BackendHosts {
    std::string live = "api.quillo.example";
    std::string test = "api-test.quillo.example";
    std::string auth = "auth.quillo.example";
    std::string analytics = "analytics.quillo.example";
    std::string content = "cdn.quillo.example";
    std::string time = "time.quillo.example";

    static constexpr int API_PORT = 743;
    static constexpr int COUNTRY_PORT = 742;
    static constexpr int AUTH_PORT = 443;
    static constexpr int CONTENT_PORT = 443;
    static constexpr int TIME_PORT = 123;

    /// Each name once, in the order above.
    std::vector<std::string> Names() const;
};

struct BackendOptions {
    /// The back end's own folder: certificate, credentials and database, all owner-only.
    std::filesystem::path dataDirectory;
    /// The readable files it serves (assets/backend).
    std::filesystem::path assetsDirectory;
    /// Further served media that the build makes (baked/backend); may be empty.
    std::filesystem::path bakedDirectory;
    BackendHosts hosts;
    /// Loopback ports; 0 takes any free one.
    uint16_t httpsPort = 0;
    uint16_t sntpPort = 0;
    /// The system clock when empty.
    Clock clock;
    /// What the country request answers.
    std::string country = "GB";
};

/// One entry of the routes table: a host and port the game asks for, and the loopback port that answers it.
struct BackendRoute {
    std::string host;
    int port = 0;
    std::string protocol; ///< "https" or "udp"
    uint16_t loopbackPort = 0;
};

/// Everything a client needs to reach a running back end: addresses, the certificate to trust, credentials and the
/// routes. The in-process form hands it over as it is; quillo-backend writes it as a --config file.
struct BackendConnection {
    std::string liveUrl;      ///< base URL of the live environment, ending in "/"
    std::string testUrl;      ///< base URL of every other environment
    std::string countryUrl;   ///< the full country request address
    std::string analyticsUrl; ///< where analytics batches are posted
    std::string contentUrl;   ///< base URL of pictures and videos, ending in "/"
    std::string tokenHostLive;
    std::string tokenHostTest;
    std::string tokenRealmLive = "live_keycloak";
    std::string tokenRealmTest = "gugc-bhxbi-kipph";
    std::string timeServer;
    std::string tokenClientId;
    std::string tokenSecretLive;
    std::string tokenSecretTest;
    std::string countryPassword;
    std::string analyticsPassword;
    std::filesystem::path certificateFile;
    std::string certificatePem;
    std::vector<BackendRoute> routes;

    /// The --config form (see tools/quillo-backend/README.md).
    std::string ToConfigJson() const;
    /// The same values as the program's configuration holds them, nested keys joined with "." ("hosts.backendLive",
    /// "routes.api.quillo.example:743"), for the in-process form to hand over.
    std::map<std::string, std::string> ConfigValues() const;
};

/// How a test wants some requests answered. Every field may be combined with a delay.
struct BackendFault {
    int status = 0;       ///< answer with this HTTP status and the error body, when not 0
    int64_t delayMs = 0;  ///< answer only once the clock has moved on this far
    bool garbage = false; ///< answer 200 with a body that is no JSON (SNTP: a short datagram)
    bool silent = false;  ///< never answer
    int times = -1;       ///< how many requests it takes; -1 for all
    /// Meets an API call once it has been handled: its change is made and only the answer is held back or lost.
    bool afterHandling = false;
};

/// The stand-in for the game-services back end: HTTPS on loopback for the API, the token endpoint, the country and
/// analytics services and the content host, and SNTP over UDP. Started by the desktop program on threads of its own
/// when no hosts are configured, and by quillo-backend alone. It refuses a second instance on one data folder.
class LocalBackend final {
public:
    explicit LocalBackend(BackendOptions options);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    /// Makes or reads its identity, opens its database and starts listening. Throws std::runtime_error with a
    /// one-line reason.
    void Start();
    /// Stops listening and releases requests held by a fault; also done by the destructor.
    void Stop();

    const BackendConnection& GetConnection() const { return m_connection; }

    /// `target` is a path prefix ("/users", "/realms/", "/" for all HTTPS) or "sntp"; the first match answers.
    void SetFault(std::string target, BackendFault fault);
    void ClearFaults();

    /// How many requests a delay or a silence holds at this moment: a simulated clock must not wait for them.
    int HeldRequests() const { return m_held; }

    /// The JSON text of every analytics event received, oldest first.
    std::vector<std::string> ReceivedEvents() const;

private:
    friend class SntpResponder;

    int64_t Now() const;
    /// Makes the data folder private and takes its lock; throws when another back end holds it.
    void LockFolder();
    /// The HTTPS server over this back end's certificate, with its limits, its fault gates and the game's routes.
    void MakeServer();
    /// Binds to loopback, on the chosen port or any, and serves from a thread of its own; the port bound.
    int Listen();
    /// Writes down how a client reaches this back end: its addresses, credentials and loopback routes.
    void DescribeConnection(int httpsPort, const std::string& contentUrl);
    /// What a request (or datagram) to `target` should meet, consuming one use of the matching fault.
    std::optional<BackendFault> TakeFault(const std::string& target, bool afterHandling = false);
    /// Holds or replaces the answer as the fault wants; false when the request goes on untouched.
    bool Meet(const BackendFault& fault, httplib::Response& response);
    /// Waits until the clock has moved `delayMs` on, or the back end stops; false when it stopped.
    bool WaitOnClock(int64_t delayMs);
    /// Waits until the back end stops.
    void WaitForStop();

    BackendOptions m_options;
    BackendConnection m_connection;
    std::unique_ptr<Identity> m_identity;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<GameApi> m_api;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::unique_ptr<SntpResponder> m_sntp;
    std::thread m_serverThread;
    int m_lockFile = -1;

    std::mutex m_faultMutex;
    std::vector<std::pair<std::string, BackendFault>> m_faults;
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_held = 0;
};

} // namespace Standins::Backend
