/*
 * Carries HTTP exchanges between the main thread and the web thread. Send copies a request into a
 * shared WebTransfer, registers the request and starts the transfer. Poll then copies progress
 * back, collects the transfers that ended, timed out or lost the network, and runs their callbacks
 * in order of ending. The registry holds plain pointers, so a request leaves it on finishing, on
 * Abort or on destruction. Settings are guarded by a mutex and the end counter is atomic; the
 * registry and the clock have no lock and belong to the main thread.
 */
#include "engine/net/web_request.h"

#include "engine/base/log.h"
#include "engine/net/network.h"
#include "engine/net/web_transfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Engine {
namespace {

// The four-iterator form of std::equal also compares lengths, so "Accept" does not match
// "Accept-Language".
bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::mutex s_settingsMutex;
// Starts as default settings rather than null, so a request sent before Configure still gets a
// valid object.
std::shared_ptr<const WebSettings> s_settings = std::make_shared<WebSettings>();
std::function<double()> s_clock = SteadySeconds;
// Starts at 1 because Refresh returns 0 for a transfer that is still running.
std::atomic<std::uint64_t> s_endOrder{1};

} // namespace

/// The requests in flight, main thread only.
struct WebRequestRegistry {
    static std::vector<WebRequest*>& Requests()
    {
        // Never destroyed: a request that an owner still holds at exit removes itself from it.
        static auto* requests = new std::vector<WebRequest*>();
        return *requests;
    }

    // Does nothing when the request is not listed.
    static void Remove(WebRequest* request)
    {
        auto& requests = Requests();
        requests.erase(std::remove(requests.begin(), requests.end(), request), requests.end());
    }

    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // request that has been destroyed.
    static bool Contains(WebRequest* request)
    {
        const auto& requests = Requests();
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }

    static int BeingAnswered()
    {
        if (!Network::IsReachable()) {
            return 0; // whatever is in flight fails at the next poll
        }
        int count = 0;
        for (WebRequest* request : Requests()) {
            const WebTransfer::Phase phase = request->m_transfer->phase;
            // The comparison adds 0 or 1; Waiting and Ended add nothing.
            count += phase == WebTransfer::Phase::Sending || phase == WebTransfer::Phase::Receiving;
        }
        return count;
    }

    static int Unanswered()
    {
        if (!Network::IsReachable()) {
            return 0;
        }
        const auto& requests = Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const WebRequest* request) {
            return request->m_transfer->phase != WebTransfer::Phase::Ended;
        }));
    }

    /// Copies what the web thread has so far; gives the order of the end when the transfer has ended.
    static std::uint64_t Refresh(WebRequest& request)
    {
        WebTransfer& transfer = *request.m_transfer;
        // Read before the results are copied: a transfer that ends after this line counts as
        // running until the next poll, and its headers, bytes and error stay in place until then.
        const bool ended = transfer.phase == WebTransfer::Phase::Ended;
        const std::scoped_lock lock(transfer.mutex);
        request.m_downloaded = transfer.bytes.size();
        request.m_expected = transfer.expected;
        request.m_status = transfer.status;
        if (!ended) {
            return 0;
        }
        // Moving is possible because the exchange is over and this is the last read of these
        // fields; while it runs, only the counts and the status are copied.
        request.m_responseHeaders = std::move(transfer.responseHeaders);
        request.m_bytes = std::move(transfer.bytes);
        request.m_error = std::move(transfer.error);
        return transfer.endOrder;
    }

    static void Poll()
    {
        struct Ending {
            std::uint64_t order;
            WebRequest* request;
            std::string error; // set when the main thread ends it
        };
        // Endings are gathered first and callbacks run afterwards, because a callback may send,
        // abort or destroy requests and so change the registry that the loop below walks.
        std::vector<Ending> endings;
        const bool reachable = Network::IsReachable();
        const double now = s_clock();
        for (WebRequest* request : Requests()) {
            // A finished exchange is tested first, so an answer that arrived before this poll is
            // delivered even if the network has since gone or the time-out has passed.
            if (const std::uint64_t order = Refresh(*request)) {
                endings.push_back({order, request, {}});
            } else if (!reachable) {
                // Both times come from s_clock. A request sent at 10.0 with a time-out of 5 ends
                // at the first poll where the clock reads 15.0 or more.
                endings.push_back({WebThread::NextEndOrder(), request, "no network connection"});
            } else if (request->m_timeout > 0 && now - request->m_sentAt >= request->m_timeout) {
                endings.push_back({WebThread::NextEndOrder(), request, "timed out"});
            }
        }
        // Numbers come from one counter and do not repeat: if A was sent before B but B ended as 7
        // and A as 9, B's callback runs first.
        std::sort(endings.begin(), endings.end(), [](const Ending& a, const Ending& b) { return a.order < b.order; });
        for (Ending& ending : endings) {
            // An earlier callback may have destroyed this request.
            if (!Contains(ending.request)) {
                continue;
            }
            WebRequest& request = *ending.request;
            if (!ending.error.empty()) {
                WebThread::Cancel(request.m_transfer);
                // Refresh may already have copied a status, say 200, from an answer whose body was
                // still arriving; a request ended here reports 0.
                request.m_status = 0;
                request.m_responseHeaders.clear();
                request.m_bytes.clear();
                request.Finish(0, std::move(ending.error));
            } else {
                request.Finish(request.m_status, std::move(request.m_error));
            }
            // By now the request is done and unlisted, so its destructor has nothing to cancel if
            // the callback destroys it.
            Remove(&request);
            // The callback is moved to a local so that it outlives the request it may destroy. The
            // request must not be touched after the call.
            if (auto completed = std::move(request.m_completed)) {
                completed(request);
            }
        }
    }
};

WebRequest::WebRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

WebRequest::~WebRequest()
{
    // A finished request has already left the registry; an unfinished one must leave it here, or
    // the next Poll would follow a dangling pointer.
    if (m_sent && !m_done) {
        WebThread::Cancel(m_transfer);
        WebRequestRegistry::Remove(this);
    }
}

void WebRequest::SetHeader(std::string_view name, std::string_view value)
{
    // A line break would let a value write headers of its own, and a colon in a name would split it.
    const bool unsafe = name.empty() || name.find_first_of(":\r\n") != name.npos ||
                        value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos;
    if (unsafe) {
        Log::Warning(fmt::format("the header \"{}\" of a request to {} is left out: it is malformed", name, m_url));
        return;
    }
    // Erasing before adding keeps one entry per name: setting "Accept" and then "accept" leaves
    // only the second.
    std::erase_if(m_headers, [name](const Header& header) { return SameName(header.name, name); });
    m_headers.push_back({std::string(name), std::string(value)});
}

void WebRequest::SetBody(std::vector<std::uint8_t> body)
{
    m_body = std::move(body);
}

void WebRequest::SetBody(std::string_view body)
{
    m_body.assign(body.begin(), body.end());
}

void WebRequest::SetTimeout(double seconds)
{
    m_timeout = seconds;
}

void WebRequest::Send(std::function<void(WebRequest&)> completed)
{
    if (m_sent) {
        return;
    }
    m_sent = true;
    m_completed = std::move(completed);
    m_sentAt = s_clock();
    m_transfer = std::make_shared<WebTransfer>();
    // The transfer gets its own copies, so setters called after Send do not affect the exchange,
    // and the web thread does not read the request itself.
    m_transfer->method = m_method;
    m_transfer->url = m_url;
    m_transfer->headers = m_headers;
    m_transfer->body = m_body;
    {
        const std::scoped_lock lock(s_settingsMutex);
        // Shares the settings current at this moment; a later Configure replaces the pointer and
        // leaves this transfer with the old ones.
        m_transfer->settings = s_settings;
    }
    WebRequestRegistry::Requests().push_back(this);
    if (Network::IsReachable()) {
        WebThread::Start(m_transfer);
    } else {
        // Fails at the next Poll, never inside this call.
        m_transfer->error = "no network connection";
        m_transfer->endOrder = WebThread::NextEndOrder();
        // Set last, as Ended tells Refresh that the error and the end number are in place.
        m_transfer->phase = WebTransfer::Phase::Ended;
    }
}

void WebRequest::Abort()
{
    // A callback that aborts its own request ends up here too, since Poll marks it done first.
    if (!m_sent || m_done) {
        return;
    }
    WebThread::Cancel(m_transfer);
    WebRequestRegistry::Remove(this);
    m_completed = nullptr;
    m_status = 0;
    m_responseHeaders.clear();
    m_bytes.clear();
    Finish(0, "aborted");
}

void WebRequest::Finish(int status, std::string error)
{
    m_done = true;
    m_status = status;
    m_error = std::move(error);
    // Matches the count to the bytes kept, so a request that was aborted or timed out reports 0.
    m_downloaded = m_bytes.size();
}

// The view points into the stored headers, so it must not outlive the request.
std::string_view WebRequest::ResponseHeader(std::string_view name) const
{
    for (const Header& header : m_responseHeaders) {
        if (SameName(header.name, name)) {
            return header.value;
        }
    }
    return {};
}

float WebRequest::DownloadProgress() const
{
    if (m_done) {
        return 1;
    }
    // Covers both an unknown length (-1) and an announced length of 0, which would otherwise be a
    // division by zero.
    if (m_expected <= 0) {
        return 0;
    }
    // With 512 of 2048 bytes this gives 0.25; the cap holds it at 1 if more bytes arrive than were
    // announced.
    return std::min(1.0f, static_cast<float>(m_downloaded) / static_cast<float>(m_expected));
}

std::uint64_t WebThread::NextEndOrder()
{
    return s_endOrder++;
}

namespace Web {

void Configure(WebSettings settings)
{
    auto shared = std::make_shared<const WebSettings>(std::move(settings));
    {
        const std::scoped_lock lock(s_settingsMutex);
        s_settings = shared;
    }
    // The system's certificates take tens of milliseconds to read: the web thread reads them now, while the program
    // sets up, rather than when the first request of the first frame needs them.
    if (!shared->extraCertificate.empty()) {
        WebThread::Prepare(std::move(shared));
    }
}

void SetClock(std::function<double()> now)
{
    // An empty function restores the steady clock, so s_clock can be called without a check.
    s_clock = now ? std::move(now) : SteadySeconds;
}

void Poll()
{
    WebRequestRegistry::Poll();
}

int RequestsInFlight()
{
    // Also counts exchanges that have ended but whose callbacks still wait for Poll.
    return static_cast<int>(WebRequestRegistry::Requests().size());
}

int RequestsBeingAnswered()
{
    return WebRequestRegistry::BeingAnswered();
}

int RequestsUnanswered()
{
    return WebRequestRegistry::Unanswered();
}

} // namespace Web

} // namespace Engine
