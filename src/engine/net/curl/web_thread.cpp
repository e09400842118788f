// The web thread over libcurl's multi interface: one thread runs every transfer, and hands results over through
// each transfer's own lock.

#include "engine/net/web_transfer.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <map>
#include <thread>

namespace Engine {
namespace {

constexpr long MAX_REDIRECTS = 8;
constexpr long KEPT_CONNECTIONS = 16;
/// The key exchanges offered, fastest first. A system's list may put P-384 first, whose keys cost many times what
/// X25519's do, on each side of every handshake; each of these is a standard TLS 1.3 group.
constexpr const char* KEY_EXCHANGE_GROUPS = "X25519:P-256:P-384:P-521";

/// The system's trusted certificates together with the configured extra ones, read once and shared by every
/// connection that names the same extra ones: reading the system's list anew cost tens of milliseconds a connection.
/// Also the TLS sessions of the connections under each of them. Web thread only.
class TrustStores {
public:
    TrustStores() = default;
    TrustStores(const TrustStores&) = delete;
    TrustStores& operator=(const TrustStores&) = delete;
    ~TrustStores() { Clear(); }

    /// Lets go of every store and session; once no transfer is left.
    void Clear()
    {
        for (const auto& [pem, store] : m_stores) {
            X509_STORE_free(store);
        }
        m_stores.clear();
        for (const auto& [pem, sessions] : m_sessions) {
            curl_share_cleanup(sessions);
        }
        m_sessions.clear();
    }

    /// The TLS sessions of connections that trusted `pem` ("" for the system's certificates alone). A new connection
    /// to a host already met resumes its session, whose certificate was verified when it began: a full handshake
    /// cost a frame that waits for the answer more than the answer itself. Only connections under the same trust
    /// share them, and only the web thread uses them, so they need no lock.
    CURLSH* Sessions(const std::string& pem)
    {
        CURLSH*& sessions = m_sessions[pem];
        if (sessions == nullptr) {
            sessions = curl_share_init();
            curl_share_setopt(sessions, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
        return sessions;
    }

    /// The store for `pem`, made at its first use.
    X509_STORE* For(const std::string& pem)
    {
        X509_STORE*& store = m_stores[pem];
        if (store != nullptr) {
            return store;
        }
        store = X509_STORE_new();
        // Where curl would have read the system's certificates from.
        CURL* probe = curl_easy_init();
        char* file = nullptr;
        char* folder = nullptr;
        curl_easy_getinfo(probe, CURLINFO_CAINFO, &file);
        curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder);
        if (file == nullptr && folder == nullptr) {
            X509_STORE_set_default_paths(store);
        }
        if (file != nullptr) {
            X509_STORE_load_file(store, file);
        }
        if (folder != nullptr) {
            X509_STORE_load_path(store, folder);
        }
        curl_easy_cleanup(probe);
        BIO* input = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        while (X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr)) {
            X509_STORE_add_cert(store, certificate); // a copy already there is no fault
            X509_free(certificate);
        }
        BIO_free(input);
        ERR_clear_error(); // the end of the text leaves an error behind
        return store;
    }

private:
    std::map<std::string, X509_STORE*> m_stores;
    std::map<std::string, CURLSH*> m_sessions;
};

/// Verifies the connection against the shared store given as `data`.
CURLcode UseTrustStore(CURL*, void* context, void* data)
{
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), static_cast<X509_STORE*>(data));
    return CURLE_OK;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsContentType(std::string_view name)
{
    constexpr std::string_view wanted = "content-type";
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

/// One transfer while curl has it.
struct Active {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* routes = nullptr;
    std::size_t sent = 0;
    char error[CURL_ERROR_SIZE] = {};

    ~Active()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_slist_free_all(routes);
    }
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    WebTransfer& transfer = *static_cast<Active*>(user)->transfer;
    const std::scoped_lock lock(transfer.mutex);
    transfer.bytes.insert(transfer.bytes.end(), data, data + size * count);
    return size * count;
}

std::size_t TakeHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    WebTransfer& transfer = *static_cast<Active*>(user)->transfer;
    const std::string_view line(data, size * count);
    transfer.phase = WebTransfer::Phase::Receiving;
    const std::scoped_lock lock(transfer.mutex);
    if (line.starts_with("HTTP/")) {
        // A new answer, after a redirect or an interim 1xx: only the last one's headers count.
        transfer.responseHeaders.clear();
        transfer.expected = -1;
        const std::size_t space = line.find(' ');
        if (space != line.npos) {
            std::from_chars(line.data() + space + 1, line.data() + line.size(), transfer.status);
        }
        return line.size();
    }
    const std::size_t colon = line.find(':');
    if (colon == line.npos) {
        return line.size();
    }
    WebRequest::Header header{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
    std::string lower = header.name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "content-length") {
        std::from_chars(header.value.data(), header.value.data() + header.value.size(), transfer.expected);
    }
    transfer.responseHeaders.push_back(std::move(header));
    return line.size();
}

/// Tells when the whole request has gone out, which is when the answer becomes the server's to give.
int Watch(CURL*, curl_infotype type, char*, std::size_t size, void* user)
{
    Active& active = *static_cast<Active*>(user);
    WebTransfer& transfer = *active.transfer;
    if (type == CURLINFO_HEADER_OUT) {
        active.sent = 0;
        transfer.phase = transfer.body.empty() ? WebTransfer::Phase::Waiting : WebTransfer::Phase::Sending;
    } else if (type == CURLINFO_DATA_OUT) {
        active.sent += size;
        if (active.sent >= transfer.body.size()) {
            transfer.phase = WebTransfer::Phase::Waiting;
        }
    }
    return 0;
}

class CurlThread {
public:
    CurlThread()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        // curl keeps four idle connections for each transfer it runs at that moment, which between two requests is
        // one or none: the oldest of the game's hosts then lost its connection, and its next request a fresh handshake.
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, KEPT_CONNECTIONS);
        m_thread = std::thread([this] { Run(); });
    }

    ~CurlThread()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        for (auto& [transfer, active] : m_active) {
            curl_multi_remove_handle(m_multi, active->easy);
        }
        m_active.clear();
        curl_multi_cleanup(m_multi);
        m_trust.Clear();
        s_gone = true;
    }

    void Start(std::shared_ptr<WebTransfer> transfer)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_starting.push_back(std::move(transfer));
        }
        curl_multi_wakeup(m_multi);
    }

    /// Has the thread read the certificates that `settings` trusts before the first request needs them.
    void Prepare(std::shared_ptr<const WebSettings> settings)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_preparing.push_back(std::move(settings));
        }
        curl_multi_wakeup(m_multi);
    }

    void Cancel(std::shared_ptr<WebTransfer> transfer)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_cancelling.push_back(std::move(transfer));
        }
        curl_multi_wakeup(m_multi);
    }

    static inline std::atomic<bool> s_gone{false};

private:
    void Run()
    {
        for (;;) {
            std::vector<std::shared_ptr<WebTransfer>> starting;
            std::vector<std::shared_ptr<WebTransfer>> cancelling;
            std::vector<std::shared_ptr<const WebSettings>> preparing;
            {
                const std::scoped_lock lock(m_mutex);
                if (m_stopping) {
                    return;
                }
                starting.swap(m_starting);
                cancelling.swap(m_cancelling);
                preparing.swap(m_preparing);
            }
            for (const auto& settings : preparing) {
                if (!settings->extraCertificate.empty()) {
                    m_trust.For(settings->extraCertificate);
                }
            }
            for (auto& transfer : starting) {
                Begin(std::move(transfer));
            }
            for (const auto& transfer : cancelling) {
                Drop(transfer.get());
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    End(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(std::shared_ptr<WebTransfer> transfer)
    {
        auto active = std::make_unique<Active>();
        active->transfer = transfer;
        CURL* easy = active->easy = curl_easy_init();
        const WebTransfer& request = *transfer;
        const WebSettings& settings = *request.settings;

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        if (request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (request.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        bool typed = false;
        for (const WebRequest::Header& header : request.headers) {
            typed = typed || IsContentType(header.name);
            // "Name;" is curl's way to send a header with no value.
            const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            active->headers = curl_slist_append(active->headers, line.c_str());
        }
        if (!request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            if (!typed) {
                // The body goes as it is; curl would otherwise call it a form.
                active->headers = curl_slist_append(active->headers, "Content-Type:");
            }
        }
        // No waiting a second for a "100 Continue" before a larger body.
        active->headers = curl_slist_append(active->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);

        for (const auto& [place, port] : settings.routes) {
            const std::string route = fmt::format("{}:127.0.0.1:{}", place, port);
            active->routes = curl_slist_append(active->routes, route.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, active->routes);
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, KEY_EXCHANGE_GROUPS);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.extraCertificate.empty()) {
            // curl reads only the extra certificates (a few, cheaply) and then verifies against the shared store that
            // holds them with the system's; its own cache of the system's store must not take them in. The text also
            // keeps connections made under one set of trusted certificates from serving another.
            curl_blob extra{const_cast<char*>(settings.extraCertificate.data()), settings.extraCertificate.size(),
                            CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &extra);
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, UseTrustStore);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, m_trust.For(settings.extraCertificate));
        }
        curl_easy_setopt(easy, CURLOPT_SHARE, m_trust.Sessions(settings.extraCertificate));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TakeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, TakeHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, Watch);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L); // the watch above is only called in verbose mode
        curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());

        if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
            Finish(*transfer, 0, "the request could not be started");
            return;
        }
        m_active.emplace(transfer.get(), std::move(active));
    }

    void Drop(WebTransfer* transfer)
    {
        const auto found = m_active.find(transfer);
        if (found != m_active.end()) {
            curl_multi_remove_handle(m_multi, found->second->easy);
            m_active.erase(found);
        }
    }

    void End(CURL* easy, CURLcode result)
    {
        Active* active = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &active);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            error = active->error[0] ? active->error : curl_easy_strerror(result);
            status = 0;
        }
        WebTransfer* transfer = active->transfer.get();
        Finish(*transfer, static_cast<int>(status), std::move(error));
        Drop(transfer);
    }

    static void Finish(WebTransfer& transfer, int status, std::string error)
    {
        const std::scoped_lock lock(transfer.mutex);
        transfer.status = status;
        transfer.error = std::move(error);
        if (!transfer.error.empty()) {
            transfer.responseHeaders.clear();
            transfer.bytes.clear();
        }
        transfer.endOrder = WebThread::NextEndOrder();
        transfer.phase = WebTransfer::Phase::Ended;
    }

    CURLM* m_multi = nullptr;
    TrustStores m_trust; // web thread only
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_stopping = false;
    std::vector<std::shared_ptr<WebTransfer>> m_starting;
    std::vector<std::shared_ptr<WebTransfer>> m_cancelling;
    std::vector<std::shared_ptr<const WebSettings>> m_preparing;
    std::map<WebTransfer*, std::unique_ptr<Active>> m_active; // web thread only
};

CurlThread& Instance()
{
    static CurlThread thread;
    return thread;
}

} // namespace

void WebThread::Start(std::shared_ptr<WebTransfer> transfer)
{
    Instance().Start(std::move(transfer));
}

void WebThread::Prepare(std::shared_ptr<const WebSettings> settings)
{
    Instance().Prepare(std::move(settings));
}

void WebThread::Cancel(std::shared_ptr<WebTransfer> transfer)
{
    if (!CurlThread::s_gone) {
        Instance().Cancel(std::move(transfer));
    }
}

} // namespace Engine
