#include "standins/backend/local_backend.h"

#include "standins/backend/catalogue.h"
#include "standins/backend/game_api.h"
#include "standins/backend/identity.h"
#include "standins/backend/sntp_responder.h"
#include "standins/backend/store.h"

#include <fcntl.h>
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace Standins::Backend {

namespace {

constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;
constexpr size_t WORKERS = 24;
constexpr size_t KEPT_ALIVE_REQUESTS = 1000;

std::string Url(const std::string& host, int port, const std::string& path)
{
    return "https://" + host + (port == 443 ? "" : ":" + std::to_string(port)) + path;
}

} // namespace

std::vector<std::string> BackendHosts::Names() const
{
    std::vector<std::string> names;
    for (const std::string* host : {&live, &test, &auth, &analytics, &content, &time}) {
        if (std::find(names.begin(), names.end(), *host) == names.end()) {
            names.push_back(*host);
        }
    }
    return names;
}

namespace {

nlohmann::json ConfigDocument(const BackendConnection& connection);

void Flatten(const nlohmann::json& value, const std::string& key, std::map<std::string, std::string>& into)
{
    if (value.is_object()) {
        for (const auto& [name, inner] : value.items()) {
            Flatten(inner, key.empty() ? name : key + "." + name, into);
        }
    } else {
        into[key] = value.get<std::string>();
    }
}

} // namespace

std::string BackendConnection::ToConfigJson() const
{
    return ConfigDocument(*this).dump(2) + "\n";
}

std::map<std::string, std::string> BackendConnection::ConfigValues() const
{
    std::map<std::string, std::string> values;
    Flatten(ConfigDocument(*this), "", values);
    return values;
}

namespace {

nlohmann::json ConfigDocument(const BackendConnection& connection)
{
    nlohmann::json routes = nlohmann::json::object();
    for (const BackendRoute& route : connection.routes) {
        routes[route.host + ":" + std::to_string(route.port)] = "127.0.0.1:" + std::to_string(route.loopbackPort);
    }
    return {{"hosts",
             {{"backendLive", connection.liveUrl},
              {"backendTest", connection.testUrl},
              {"country", connection.countryUrl},
              {"analytics", connection.analyticsUrl},
              {"content", connection.contentUrl},
              {"tokenLive", connection.tokenHostLive},
              {"tokenTest", connection.tokenHostTest},
              {"timeServer", connection.timeServer}}},
            {"credentials",
             {{"tokenClientId", connection.tokenClientId},
              {"tokenRealmLive", connection.tokenRealmLive},
              {"tokenRealmTest", connection.tokenRealmTest},
              {"tokenSecretLive", connection.tokenSecretLive},
              {"tokenSecretTest", connection.tokenSecretTest},
              {"countryPassword", connection.countryPassword},
              {"analyticsPassword", connection.analyticsPassword}}},
            // The house-ad stand-ins take any key; the offline-ads service expects 16 letters and digits.
            {"ads", {{"offlineAdsApiKey", "QuilloHouseAds16"}}},
            {"trustedCertificate", std::filesystem::absolute(connection.certificateFile).string()},
            {"routes", routes}};
}

} // namespace

LocalBackend::LocalBackend(BackendOptions options) : m_options(std::move(options))
{
    if (!m_options.clock) {
        m_options.clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

LocalBackend::~LocalBackend()
{
    Stop();
}

int64_t LocalBackend::Now() const
{
    return m_options.clock();
}

void LocalBackend::Start()
{
    LockFolder();
    try {
        const std::filesystem::path& folder = m_options.dataDirectory;
        m_identity = std::make_unique<Identity>(Identity::LoadOrMake(folder, m_options.hosts.Names()));
        m_store = std::make_unique<Store>(folder / "backend.sqlite");
        const std::string contentUrl = Url(m_options.hosts.content, BackendHosts::CONTENT_PORT, "/");
        m_catalogue = std::make_unique<Catalogue>(Catalogue::Load(m_options.assetsDirectory, Now(), contentUrl));
        m_api = std::make_unique<GameApi>(*m_store, *m_catalogue, *m_identity, m_options);
        MakeServer();
        const int port = Listen();
        m_sntp = std::make_unique<SntpResponder>(*this, m_options.clock, m_options.sntpPort);
        DescribeConnection(port, contentUrl);
    } catch (...) {
        Stop();
        throw;
    }
}

void LocalBackend::LockFolder()
{
    const std::filesystem::path& folder = m_options.dataDirectory;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) {
        throw std::runtime_error("cannot use the back end's data folder " + folder.string() + ": " + error.message());
    }
    m_lockFile = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFile < 0 || ::flock(m_lockFile, LOCK_EX | LOCK_NB) != 0) {
        Stop();
        throw std::runtime_error("another back end is already using " + folder.string());
    }
}

void LocalBackend::MakeServer()
{
    m_server =
        std::make_unique<httplib::SSLServer>(m_identity->certificateFile.c_str(), m_identity->privateKeyFile.c_str());
    if (!m_server->is_valid()) {
        throw std::runtime_error("the back end's certificate in " + m_options.dataDirectory.string() +
                                 " cannot be used");
    }
    m_server->set_payload_max_length(MAX_BODY_BYTES);
    // A worker waits this long on an idle kept-alive connection, and the server's stop waits for every worker:
    // with the library's 5 s every quit of the game took 5 s.
    m_server->set_keep_alive_timeout(1);
    // The library closes a connection after its fifth request, and the game's next request on it then paid for a
    // fresh TLS handshake, which a simulated frame waits for.
    m_server->set_keep_alive_max_count(KEPT_ALIVE_REQUESTS);
    // An answer goes out as its headers and then its body: without this the body waited for the client's delayed
    // acknowledgement of the headers, some 40 ms an answer.
    m_server->set_tcp_nodelay(true);
    // Enough workers that the game's kept-alive connections, a few per host and sixteen at most, never hold up a new
    // request.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<BackendFault> fault = TakeFault(request.path);
        if (!fault || !Meet(*fault, response)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // Answered before its body was read: what is left of the body would be read as the next request on this
        // connection, so the connection ends with the answer.
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content(R"({"message":"internal error","status":500})", "application/json");
    });
    m_api->SetAnswerGate([this](const httplib::Request& request, httplib::Response& response) {
        if (const std::optional<BackendFault> fault = TakeFault(request.path, true)) {
            Meet(*fault, response);
        }
    });
    m_api->Register(*m_server);
}

int LocalBackend::Listen()
{
    int port = m_options.httpsPort;
    if (port == 0) {
        port = m_server->bind_to_any_port("127.0.0.1");
    } else if (!m_server->bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        throw std::runtime_error("the back end cannot listen on loopback port " + std::to_string(m_options.httpsPort));
    }
    m_serverThread = std::thread([this] { m_server->listen_after_bind(); });
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port;
}

void LocalBackend::DescribeConnection(int httpsPort, const std::string& contentUrl)
{
    const BackendHosts& hosts = m_options.hosts;
    BackendConnection& connection = m_connection;
    connection.liveUrl = Url(hosts.live, BackendHosts::API_PORT, "/");
    connection.testUrl = Url(hosts.test, BackendHosts::API_PORT, "/");
    connection.countryUrl = Url(hosts.test, BackendHosts::COUNTRY_PORT, "/get_country");
    connection.analyticsUrl = Url(hosts.analytics, BackendHosts::API_PORT, "/events");
    connection.contentUrl = contentUrl;
    connection.tokenHostLive = Url(hosts.auth, BackendHosts::AUTH_PORT, "");
    connection.tokenHostTest = connection.tokenHostLive;
    connection.timeServer = hosts.time;
    connection.tokenClientId = m_identity->tokenClientId;
    connection.tokenSecretLive = m_identity->tokenSecretLive;
    connection.tokenSecretTest = m_identity->tokenSecretTest;
    connection.countryPassword = m_identity->countryPassword;
    connection.analyticsPassword = m_identity->analyticsPassword;
    connection.certificateFile = m_identity->certificateFile;
    connection.certificatePem = m_identity->certificatePem;
    connection.routes.clear();
    const auto route = [&](const std::string& host, int publicPort, const char* protocol, int loopback) {
        for (const BackendRoute& known : connection.routes) {
            if (known.host == host && known.port == publicPort) {
                return;
            }
        }
        connection.routes.push_back({host, publicPort, protocol, uint16_t(loopback)});
    };
    route(hosts.live, BackendHosts::API_PORT, "https", httpsPort);
    route(hosts.test, BackendHosts::API_PORT, "https", httpsPort);
    route(hosts.test, BackendHosts::COUNTRY_PORT, "https", httpsPort);
    route(hosts.auth, BackendHosts::AUTH_PORT, "https", httpsPort);
    route(hosts.analytics, BackendHosts::API_PORT, "https", httpsPort);
    route(hosts.content, BackendHosts::CONTENT_PORT, "https", httpsPort);
    route(hosts.time, BackendHosts::TIME_PORT, "udp", m_sntp->Port());
}

void LocalBackend::Stop()
{
    {
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_server) {
        m_server->stop();
    }
    if (m_serverThread.joinable()) {
        m_serverThread.join();
    }
    m_sntp.reset();
    m_server.reset();
    m_api.reset();
    m_catalogue.reset();
    m_store.reset();
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
        m_lockFile = -1;
    }
    m_stopping = false;
}

void LocalBackend::SetFault(std::string target, BackendFault fault)
{
    std::lock_guard lock(m_faultMutex);
    m_faults.emplace_back(std::move(target), fault);
}

void LocalBackend::ClearFaults()
{
    std::lock_guard lock(m_faultMutex);
    m_faults.clear();
}

bool LocalBackend::Meet(const BackendFault& fault, httplib::Response& response)
{
    ++m_held;
    const bool released = (fault.delayMs == 0 || WaitOnClock(fault.delayMs)) && !fault.silent;
    if (!released) {
        WaitForStop();
    }
    --m_held;
    if (!released) {
        response.status = 503;
        return true;
    }
    if (fault.garbage) {
        response.status = 200;
        response.set_content("\x01<not json>{", "application/json");
        return true;
    }
    if (fault.status != 0) {
        response.status = fault.status;
        response.set_content(nlohmann::json({{"message", "answered so by a test"}, {"status", fault.status}}).dump(),
                             "application/json");
        return true;
    }
    return false;
}

std::optional<BackendFault> LocalBackend::TakeFault(const std::string& target, bool afterHandling)
{
    std::lock_guard lock(m_faultMutex);
    for (auto entry = m_faults.begin(); entry != m_faults.end(); ++entry) {
        const bool matches =
            entry->second.afterHandling == afterHandling &&
            (entry->first == "sntp" ? target == "sntp" : target != "sntp" && target.starts_with(entry->first));
        if (!matches) {
            continue;
        }
        const BackendFault fault = entry->second;
        if (entry->second.times > 0 && --entry->second.times == 0) {
            m_faults.erase(entry);
        }
        return fault;
    }
    return std::nullopt;
}

bool LocalBackend::WaitOnClock(int64_t delayMs)
{
    const int64_t until = Now() + delayMs;
    std::unique_lock lock(m_stopMutex);
    while (Now() < until) {
        if (m_stopped.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_stopping.load(); })) {
            return false;
        }
    }
    return true;
}

void LocalBackend::WaitForStop()
{
    std::unique_lock lock(m_stopMutex);
    m_stopped.wait(lock, [this] { return m_stopping.load(); });
}

std::vector<std::string> LocalBackend::ReceivedEvents() const
{
    return m_store ? m_store->Events() : std::vector<std::string>();
}

} // namespace Standins::Backend
