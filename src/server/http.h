#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class WebRequest;
}

namespace HTTP {

class Request;

/// The answer of one request, read from the engine's exchange.
class Response {
public:
    explicit Response(Request* request) : m_request(request) {}

    /// The HTTP status; 0 when no answer came.
    int status() const;
    /// The transport's error text, or "OK".
    std::string message() const;
    /// The body as UTF-8; none when no body came.
    std::optional<std::string> Text() const;

    void AddHeader(const std::string& name, const std::string& value);
    std::string GetHeader(const std::string& name) const;
    std::vector<std::string>& GetHeaders(const std::string& name);
    /// "name: value" for every value of every header.
    std::vector<std::string> GetHeaders() const;

private:
    Request* m_request;
    std::map<std::string, std::vector<std::string>> m_headers;
};

/// A request with a method, a URL, headers and a raw body, sent on the web thread; its completion always runs on the
/// main thread, inside the frame's results step, in the order the exchanges ended.
class Request {
public:
    using Callback = std::function<void(Request& request)>;

    Request(std::string method, std::string uri);
    /// A JSON body, sent with "Content-Type: application/json".
    Request(std::string method, std::string uri, const std::string& body);
    /// The table's JSON text as the body, sent with "Content-Type: application/json".
    Request(std::string method, std::string uri, const ZRCore::Json::Table& data);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    void AddHeader(const std::string& name, const std::string& value);
    void SetHeader(const std::string& name, const std::string& value);
    std::string GetHeader(const std::string& name) const;
    std::vector<std::string>& GetHeaders(const std::string& name);
    /// "name: value" for every value of every header.
    std::vector<std::string> GetHeaders() const;

    /// Sends once; the callback runs once the exchange has ended in any way.
    void Send(Callback completed);

    const std::string method;
    const std::string uri;
    std::optional<std::vector<std::uint8_t>> m_bodyRaw;

    Response& response() { return *m_response; }
    Engine::WebRequest* webRequest() const { return m_webRequest.get(); }

private:
    std::map<std::string, std::vector<std::string>> m_headers;
    std::unique_ptr<Engine::WebRequest> m_webRequest;
    std::unique_ptr<Response> m_response;
    Callback m_completedCallback;
};

} // namespace HTTP
