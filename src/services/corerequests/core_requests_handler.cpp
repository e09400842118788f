/*
 * Carries requests from the queue through a web request to their callbacks, and keeps undelivered
 * cacheable ones on disk. AddNewCoreRequest() fills the queue; SendQueue(), run by the ticker and
 * at a pause, turns each sendable entry into a Flight; Finished() takes the flight out again and
 * reports success, or reports the error and moves the request to the pending list. Pending
 * requests enter the queue only in Initialise(). The owner has to call that once and pass on pause
 * and quit, or the offline file is neither resent nor renewed.
 */
#include "services/corerequests/core_requests_handler.h"

#include "core/logging/debugger.h"
#include "core/utils/compression.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/tasks/task.h"
#include "platform/configuration.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZRCore::CoreRequests {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;

namespace {

// The coroutine can outlive the handler, so it holds a weak reference to m_alive beside the plain
// pointer. The pointer may be used only after the check that follows each wait.
Engine::Task Ticker(std::weak_ptr<bool> alive, CoreRequestsHandler* handler)
{
    while (true) {
        co_await Engine::WaitRealSeconds(CoreRequestsHandler::QUEUE_REFRESH_TIME);
        if (alive.expired()) {
            co_return;
        }
        handler->SendQueue();
    }
}

/// The address for the log: query values masked, since they carry the auth payload.
std::string MaskedAddress(const std::string& address)
{
    const std::size_t query = address.find('?');
    if (query == std::string::npos) {
        return address;
    }
    // Names stay readable and each value is replaced by a fixed mask, so not even its length
    // shows: "x?a=1&b=22" becomes "x?a=***&b=***".
    std::string masked = address.substr(0, query + 1);
    bool inValue = false;
    for (std::size_t i = query + 1; i < address.size(); ++i) {
        const char c = address[i];
        if (c == '=') {
            masked += "=***";
            inValue = true;
        } else if (c == '&') {
            masked += c;
            inValue = false;
        } else if (!inValue) {
            masked += c;
        }
    }
    return masked;
}

} // namespace

// One request under way. The address is kept because the request may be moved out before the last
// log entry needs it.
struct CoreRequestsHandler::Flight {
    CoreRequest request;
    std::unique_ptr<Engine::WebRequest> web;
    std::string address;
};

CoreRequestsHandler::CoreRequestsHandler() : CoreRequestsHandler(std::filesystem::path()) {}

// An empty path selects the default file. Both arms build the cache in place, which is required
// because the mutex in it makes it neither copyable nor movable.
CoreRequestsHandler::CoreRequestsHandler(std::filesystem::path cacheFile)
    : m_coreRequestsCache(cacheFile.empty() ? CoreRequestsCache() : CoreRequestsCache(std::move(cacheFile)))
{
    m_requestsPending = m_coreRequestsCache.Read();
}

// Defined here because destroying the list of flights needs the complete Flight type. Members go
// in reverse order of declaration, so m_alive expires before the flights are destroyed and a late
// callback does nothing.
CoreRequestsHandler::~CoreRequestsHandler() = default;

void CoreRequestsHandler::Initialise()
{
    // A second call must not start a second ticker.
    if (m_isProcessActive) {
        return;
    }
    m_isProcessActive = true;
    // Walks the list backwards and skips a request whose data is already queued, by an earlier
    // caller or by this loop: a file with A, B, A gives the queue A, B.
    for (auto it = m_requestsPending.rbegin(); it != m_requestsPending.rend(); ++it) {
        const bool queued = std::any_of(m_coreRequestsQueue.begin(), m_coreRequestsQueue.end(),
                                        [&](const CoreRequest& other) { return other.SameData(*it); });
        if (!queued) {
            m_coreRequestsQueue.push_back(std::move(*it));
        }
    }
    m_requestsPending.clear();
    Engine::Tasks::Start(Ticker(m_alive, this));
}

void CoreRequestsHandler::AddNewCoreRequest(CoreRequest request)
{
    // Being early is only logged. The request is still queued and stays ahead of those that
    // Initialise() adds from the file.
    if (!m_isProcessActive) {
        Debugger::Error("AddNewCoreRequest() - Request added before queue is active");
    }
    m_coreRequestsQueue.push_back(std::move(request));
}

void CoreRequestsHandler::DoOnApplicationPause(bool pause)
{
    Debugger::Log(std::string("DoOnApplicationPause(), pause: ") + (pause ? "True" : "False"), Systems::CORE);
    if (pause) {
        // The file is written before sending starts, while the queue is still whole.
        WriteCache();
        SendQueue();
    }
}

void CoreRequestsHandler::DoOnApplicationQuit()
{
    Debugger::Log("DoOnApplicationQuit", Systems::CORE);
    // Whatever has not been delivered yet, in flight included, must outlast the app.
    WriteCache();
}

void CoreRequestsHandler::WriteCache()
{
    std::vector<CoreRequest> cacheable;
    const auto keep = [&](const CoreRequest& request) {
        if (request.shouldCacheRequests) {
            // Works on a copy, since the original still has to report to its callbacks. The copy
            // drops them because they cannot be stored.
            CoreRequest copy = request;
            copy.successCallback = nullptr;
            copy.errorCallback = nullptr;
            cacheable.push_back(std::move(copy));
        }
    };
    std::for_each(m_requestsPending.begin(), m_requestsPending.end(), keep);
    for (const auto& flight : m_inFlight) {
        keep(flight->request);
    }
    std::for_each(m_coreRequestsQueue.begin(), m_coreRequestsQueue.end(), keep);
    m_coreRequestsCache.Write(cacheable);
}

void CoreRequestsHandler::SendQueue()
{
    // Offline, the queue is left untouched and the next tick tries again.
    if (!Engine::Network::IsReachable()) {
        Debugger::Log("HasInternetConnection() Couldn't connect to server. Please check your internet connection... ",
                      Systems::CORE);
        return;
    }
    std::deque<CoreRequest> queue;
    // The queue is emptied before the loop because Send() may run an error callback at once. A
    // request added from there lands in the fresh queue and cannot disturb the iteration.
    queue.swap(m_coreRequestsQueue);
    for (CoreRequest& request : queue) {
        Send(std::move(request));
    }
}

void CoreRequestsHandler::Send(CoreRequest request)
{
    auto flight = std::make_unique<Flight>();
    flight->address = request.BuildAddress();
    const std::string methodName = MethodName(request.method);
    Debugger::Log(fmt::format("SendRequestToServer() coreRequest.method : {} , request.method: {}, ",
                              static_cast<int>(request.method), methodName) +
                      "URI: " + MaskedAddress(flight->address) + ", coreRequest.postData: " + request.postData,
                  Systems::HTTP_REQUEST);
    if (methodName.empty()) {
        // Only GET, POST and PUT can be sent: such a request ends in its error callback.
        if (request.errorCallback) {
            request.errorCallback("The request method cannot be sent: " +
                                  std::to_string(static_cast<int>(request.method)));
        }
        return;
    }
    flight->web = std::make_unique<Engine::WebRequest>(methodName, flight->address);
    for (const CoreRequestHeader& header : request.requestHeaders) {
        std::string value = header.requestValue;
        if (!header.configurationKey.empty()) {
            // The credential goes only into the web request, never back into the CoreRequest, so
            // WriteCache() cannot store it. A setting that is not found is sent as an empty value.
            value = Platform::Configuration::Find(header.configurationKey).value_or("");
            if (header.configurationBase64) {
                value = Utils::Base64::Encode(value);
            }
        }
        flight->web->SetHeader(header.GetName(), value);
    }
    if (request.method != RequestMethod::GET && !request.postData.empty()) {
        flight->web->SetBody(std::string_view(request.postData));
    }
    // Moved only now, after the method, headers and body have been read from it.
    flight->request = std::move(request);
    Flight* raw = flight.get();
    // The flight is listed before it is sent so that Finished() can find it even if the completion
    // came at once. The raw pointer stays valid when the vector grows, since only the unique_ptr
    // moves.
    m_inFlight.push_back(std::move(flight));
    std::weak_ptr<bool> alive = m_alive;
    raw->web->Send([this, raw, alive](Engine::WebRequest&) {
        if (!alive.expired()) {
            Finished(raw);
        }
    });
}

void CoreRequestsHandler::Finished(Flight* flight)
{
    const auto found = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                    [flight](const std::unique_ptr<Flight>& f) { return f.get() == flight; });
    if (found == m_inFlight.end()) {
        return;
    }
    // Taken out of the list before any callback runs: a callback may send more requests, which
    // changes m_inFlight and would invalidate the iterator. The local owner keeps the flight alive
    // to the end of the method.
    std::unique_ptr<Flight> done = std::move(*found);
    m_inFlight.erase(found);
    Engine::WebRequest& web = *done->web;
    const std::string body = web.Text();
    // A status of 400 or more fails even without an error text, and is then reported as "HTTP
    // error"; so does status 0. A 204 counts as success and passes on its body, empty or not.
    if (!web.Error().empty() || web.Status() >= 400 || web.Status() == 0) {
        if (done->request.errorCallback) {
            done->request.errorCallback(fmt::format("Web request {} failed: {}\nResponse Code : {}\n",
                                                    done->request.GetAuthURLPrefix(),
                                                    web.Error().empty() ? "HTTP error" : web.Error(), web.Status()) +
                                        "message: " + body + "\nuri: " + MaskedAddress(done->address) +
                                        "\npostData: " + done->request.postData);
        }
        // Comes after the error callback, which still reads the request's fields. It waits here
        // for the next WriteCache() and is not retried in this run.
        m_requestsPending.push_back(std::move(done->request));
    } else if (done->request.successCallback) {
        done->request.successCallback(body);
    }
    // The request may have been moved away above, but its method is a plain enum that keeps its
    // value; the rest comes from the flight itself.
    Debugger::Log(fmt::format("SendRequestToServer() Response Code : {} coreRequest.method : {}, request.method: {}, ",
                              web.Status(), static_cast<int>(done->request.method), web.Method()) +
                      "URI: " + MaskedAddress(done->address) + ", request.response.Text: " + body,
                  Systems::HTTP_RESPONSE);
}

// Unwraps JSON that was embedded as an escaped string. Quotes that touch the outside of an object
// and all backslashes go first, then the characters around the first array: {"d":"[{\"a\":1}]"}
// becomes {"d":[{"a":1}]}.
std::string CoreRequestsHandler::BeautifyJsonSubstring(std::string json)
{
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"' && ((i + 1 < json.size() && json[i + 1] == '{') || (i > 0 && json[i - 1] == '}'))) {
            continue;
        }
        if (c == '\\') {
            continue;
        }
        out += c;
    }
    // Removes whatever stands directly before the first '[', which is the opening quote when the
    // array was embedded as a string. At index 0 there is nothing to remove.
    if (const std::size_t open = out.find('['); open != std::string::npos && open > 0) {
        out.erase(open - 1, 1);
    }
    // Searched only after the erase above, which shifts the positions. It takes the first ']', and
    // a ']' at the very end has nothing behind it to drop.
    if (const std::size_t close = out.find(']'); close != std::string::npos && close + 1 < out.size()) {
        out.erase(close + 1, 1);
    }
    return out;
}

} // namespace ZRCore::CoreRequests
