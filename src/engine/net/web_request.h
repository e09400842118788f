#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct WebTransfer;

/// How web requests reach their hosts, from the build's configuration.
struct WebSettings {
    /// PEM text of one or more certificates trusted besides the system's own (a local server's, say).
    std::string extraCertificate;
    /// "host:port" to a loopback port: the connection goes to 127.0.0.1 on that port, while the request, its
    /// certificate check included, still names the host asked for.
    std::map<std::string, int> routes;
};

/// One HTTP exchange, run on the web thread and answered on the main thread: its results change only inside
/// Web::Poll, which also calls the completion callback. Certificates are always verified and no proxy is used.
/// Destroying a request that has not finished abandons it without a callback. Main thread only.
class WebRequest final {
public:
    struct Header {
        std::string name;
        std::string value;
    };

    /// `method` is "GET", "POST", "PUT", "DELETE" or any other token; `url` is http:// or https://.
    WebRequest(std::string method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    /// Replaces any header of the same name (names compare without case). A header with a line break, or a name
    /// with a colon, is logged and left out. Call these before Send.
    void SetHeader(std::string_view name, std::string_view value);
    void SetBody(std::vector<std::uint8_t> body);
    void SetBody(std::string_view body);
    /// Seconds on the web clock (Web::SetClock) from Send to the end; 0, the default, waits for ever.
    void SetTimeout(double seconds);

    /// Starts the exchange; `completed` runs once, inside a later Web::Poll, and may destroy the request. A second
    /// Send is ignored.
    void Send(std::function<void(WebRequest&)> completed = {});
    /// Ends the exchange now, as failed with the error "aborted"; the callback does not run.
    void Abort();

    const std::string& Method() const { return m_method; }
    const std::string& Url() const { return m_url; }

    bool IsSent() const { return m_sent; }
    bool IsDone() const { return m_done; }
    /// The HTTP status; 0 while none has come, and for an exchange that got no answer.
    int Status() const { return m_status; }
    /// Empty when an answer came, whatever its status; otherwise why none did ("timed out", "no network
    /// connection", the transport's own words).
    const std::string& Error() const { return m_error; }
    /// An answer came with a status below 400.
    bool Succeeded() const { return m_done && m_error.empty() && m_status > 0 && m_status < 400; }

    /// The answer's headers, as they came (of the last answer when redirects were followed).
    const std::vector<Header>& ResponseHeaders() const { return m_responseHeaders; }
    /// The first value of a header, by name without case; "" when absent.
    std::string_view ResponseHeader(std::string_view name) const;
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::string Text() const { return {m_bytes.begin(), m_bytes.end()}; }

    std::uint64_t DownloadedBytes() const { return m_downloaded; }
    /// From 0 to 1; 0 until done when the answer gives no length.
    float DownloadProgress() const;

private:
    friend struct WebRequestRegistry;

    void Finish(int status, std::string error);

    std::string m_method;
    std::string m_url;
    std::vector<Header> m_headers;
    std::vector<std::uint8_t> m_body;
    double m_timeout = 0;
    double m_sentAt = 0;
    std::function<void(WebRequest&)> m_completed;
    std::shared_ptr<WebTransfer> m_transfer;
    bool m_sent = false;
    bool m_done = false;
    int m_status = 0;
    std::string m_error;
    std::vector<Header> m_responseHeaders;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_downloaded = 0;
    std::int64_t m_expected = -1;
};

/// The web thread as the frame sees it.
namespace Web {

/// Also has the web thread read the certificates to trust, ahead of the first request.
void Configure(WebSettings settings);
/// The clock that time-outs are measured on, in seconds; the steady clock until set.
void SetClock(std::function<double()> now);
/// Brings every request's results up to date and runs the callbacks of those that ended, in the order they ended.
/// The frame calls it once, on the main thread.
void Poll();

/// Requests sent and not yet done.
int RequestsInFlight();
/// Requests in flight that are on the wire: still going out, or with their answer arriving. Not those waiting for a
/// server to begin its answer, nor those that ended and wait for Poll. A simulated frame waits for these before it
/// polls, so that an answer in progress lands in the same frame from run to run; it never waits for a server that
/// holds an answer back.
int RequestsBeingAnswered();
/// Requests in flight whose exchange has not ended, those waiting for a server to begin its answer included; 0
/// without a network, where all of them fail at the next poll. A frame that knows which of them a local server
/// holds back on purpose may wait for the others.
int RequestsUnanswered();

} // namespace Web

} // namespace Engine
