/*
 * Wraps one engine web exchange as a request and its response. A Request gathers method, URL,
 * headers and body; Send passes them to an Engine::WebRequest, and the completion hands the same
 * Request back to the caller. Response keeps no status or body of its own: each call reads them
 * through its Request from the exchange. Request stores headers under a trimmed, lower-case name,
 * while Response uses header names exactly as given.
 */
#include "server/http.h"

#include "core/json/json.h"
#include "core/utils/text_encoding.h"
#include "engine/net/web_request.h"
#include "platform/web_access.h"

#include <algorithm>
#include <cctype>

namespace HTTP {
namespace {

/// The text without the white space around it.
std::string Normalise(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For text of white space alone, first reaches the end and last the beginning, and the
    // comparison keeps that reversed range from the string constructor. With " a ", first is 1 and
    // last is 2, which gives "a".
    return first < last ? std::string(first, last) : std::string();
}

/// Header names are kept trimmed and in lower case, so that any spelling finds the same header.
std::string HeaderKey(const std::string& name)
{
    return ZRCore::Utils::TextEncoding::ToLower(Normalise(name));
}

} // namespace

int Response::status() const
{
    const Engine::WebRequest* web = m_request->webRequest();
    return web ? web->Status() : 0;
}

std::string Response::message() const
{
    const Engine::WebRequest* web = m_request->webRequest();
    return web && !web->Error().empty() ? web->Error() : std::string("OK");
}

std::optional<std::string> Response::Text() const
{
    const Engine::WebRequest* web = m_request->webRequest();
    if (!web || web->Bytes().empty()) {
        return std::nullopt;
    }
    return web->Text();
}

void Response::AddHeader(const std::string& name, const std::string& value)
{
    m_headers[name].push_back(value);
}

std::string Response::GetHeader(const std::string& name) const
{
    const auto found = m_headers.find(name);
    return found != m_headers.end() && !found->second.empty() ? found->second.front() : std::string();
}

std::vector<std::string>& Response::GetHeaders(const std::string& name)
{
    // operator[] adds an empty list for an unknown name, which is why GetHeader also tests the
    // list it finds for emptiness.
    return m_headers[name];
}

std::vector<std::string> Response::GetHeaders() const
{
    std::vector<std::string> lines;
    for (const auto& [name, values] : m_headers) {
        for (const std::string& value : values) {
            lines.push_back(name + ": " + value);
        }
    }
    return lines;
}

Request::Request(std::string method_, std::string uri_) : method(std::move(method_)), uri(std::move(uri_)) {}

Request::Request(std::string method_, std::string uri_, const ZRCore::Json::Table& data)
    : Request(std::move(method_), std::move(uri_), JSON::JsonEncode(ZRCore::Json::Value(data)).value_or("{}"))
{
}

// An empty string still fills the optional, so Send calls SetBody with zero bytes; after the
// constructor without a body it makes no such call.
Request::Request(std::string method_, std::string uri_, const std::string& body)
    : method(std::move(method_)), uri(std::move(uri_)), m_bodyRaw(std::vector<std::uint8_t>(body.begin(), body.end()))
{
    AddHeader("Content-Type", "application/json");
}

// Defined here because the header only forward-declares Engine::WebRequest, and unique_ptr needs
// the complete type to delete it.
Request::~Request() = default;

void Request::AddHeader(const std::string& name, const std::string& value)
{
    m_headers[HeaderKey(name)].push_back(Normalise(value));
}

void Request::SetHeader(const std::string& name, const std::string& value)
{
    m_headers[HeaderKey(name)] = {Normalise(value)};
}

std::string Request::GetHeader(const std::string& name) const
{
    const auto found = m_headers.find(HeaderKey(name));
    return found != m_headers.end() && !found->second.empty() ? found->second.front() : std::string();
}

std::vector<std::string>& Request::GetHeaders(const std::string& name)
{
    return m_headers[HeaderKey(name)];
}

std::vector<std::string> Request::GetHeaders() const
{
    std::vector<std::string> lines;
    for (const auto& [name, values] : m_headers) {
        for (const std::string& value : values) {
            lines.push_back(name + ": " + value);
        }
    }
    return lines;
}

void Request::Send(Callback completed)
{
    // m_webRequest doubles as the mark that the request was sent. A second call ends here, and its
    // callback is dropped without being run.
    if (m_webRequest) {
        return;
    }
    // The first request sets the web up, unless the program has done so already.
    Platform::WebAccess::Install();
    m_completedCallback = std::move(completed);
    m_webRequest = std::make_unique<Engine::WebRequest>(method, uri);
    if (m_bodyRaw) {
        m_webRequest->SetBody(*m_bodyRaw);
    }
    for (const auto& [name, values] : m_headers) {
        for (const std::string& value : values) {
            m_webRequest->SetHeader(name, value);
        }
    }
    // Made before the exchange starts, because response() dereferences this pointer and the
    // completion may call it.
    m_response = std::make_unique<Response>(this);
    // Web::Poll runs the completion on the main thread, in the frame's results step, in the order exchanges end.
    m_webRequest->Send([this](Engine::WebRequest&) {
        if (m_completedCallback) {
            // Moved to a local so that whatever the callback captured is released when the call
            // returns. A callback holding a shared handle to this request would otherwise keep it
            // alive through its own member.
            Callback callback = std::move(m_completedCallback);
            callback(*this);
        }
    });
}

} // namespace HTTP
