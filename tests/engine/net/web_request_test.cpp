/*
 * Runs web requests against a real HTTPS server on the loopback address, with a certificate made
 * for the test. The fixture trusts that certificate, routes the test host to the server's port and
 * gives the web layer a clock that moves by hand. Requests do their work in the background, and
 * `Web::Poll` on the test's thread marks them done and runs their callbacks, so the tests poll as
 * frames would. The define has to stand before the httplib header, which otherwise leaves out
 * `SSLServer`.
 */
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include "engine/net/network.h"
#include "engine/net/web_request.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::WebRequest;
namespace Web = Engine::Web;

// The certificate, the routes and the URLs must agree on this name. No lookup has to succeed for
// it, as the routes lead to the local server.
constexpr const char* HOST = "api.quillo.example";

/// A throwaway certificate for HOST, made fresh for each test.
struct Certificate {
    // Builds a self-signed certificate and keeps it twice: as OpenSSL objects for the server and
    // as PEM text for the client to trust.
    Certificate()
    {
        key = EVP_EC_gen("prime256v1");
        x509 = X509_new();
        // Versions count from zero, so 2 means X.509 version 3, the one that allows the extensions
        // added below.
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Valid from a minute ago, so that a small difference in time does not make it "not yet
        // valid", until an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_set_pubkey(x509, key);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(HOST), -1, -1, 0);
        // Issuer and subject are the same, which makes the certificate its own root.
        X509_set_issuer_name(x509, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
        // The alternative name is what clients compare with the host they asked for; the CA
        // constraint marks the certificate as one that may serve as a root.
        for (const auto& [id, value] : {std::pair{NID_subject_alt_name, fmt::format("DNS:{}", HOST)},
                                        std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
            X509_add_ext(x509, extension, -1);
            // `X509_add_ext` stores a copy, so the extension made here still has to be freed.
            X509_EXTENSION_free(extension);
        }
        // Signing comes after every other field is set, since the signature covers them; a later
        // change would make it invalid.
        X509_sign(x509, key, EVP_sha256());
        BIO* output = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(output, x509);
        char* data = nullptr;
        const long size = BIO_get_mem_data(output, &data);
        // `data` points into the BIO's own memory, so the text is copied before the BIO is freed.
        pem.assign(data, static_cast<std::size_t>(size));
        BIO_free(output);
    }

    ~Certificate()
    {
        X509_free(x509);
        EVP_PKEY_free(key);
    }

    EVP_PKEY* key = nullptr;
    X509* x509 = nullptr;
    std::string pem;
};

// Starts a fresh server for each test. Its `/echo` describes the request it got, and its `/hold`
// keeps the answer back until `Release`, so a test can look at a request that is still under way.
class WebRequestTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<httplib::SSLServer>(m_certificate.x509, m_certificate.key);
        m_server->set_logger([](const httplib::Request&, const httplib::Response&) {});
        m_server->set_keep_alive_max_count(1); // so that stopping waits for no idle connection
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            const std::string text = fmt::format(
                "{} {} host={} type={} note={} body={}", request.method, request.path, request.get_header_value("Host"),
                request.get_header_value("Content-Type"), request.get_header_value("X-Note"), request.body);
            response.set_header("X-Answer", "yes");
            // Lets a test choose the status, as in `/echo?status=503`; without the parameter it is
            // 200.
            response.status = request.has_param("status") ? std::stoi(request.get_param_value("status")) : 200;
            response.set_content(text, "text/plain");
        };
        m_server->Get("/echo", echo);
        m_server->Post("/echo", echo);
        m_server->Put("/echo", echo);
        m_server->Delete("/echo", echo);
        m_server->Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            // Tells `WaitUntilHeld` that the request has truly reached the server. Both flags
            // share one condition variable, so each waiter checks its own flag.
            m_held = true;
            m_changed.notify_all();
            // The wait gives up the mutex, which lets `Release` take it. If the release came
            // first, the flag is already set and the answer goes out at once.
            m_changed.wait(lock, [this] { return m_released; });
            response.set_content("late", "text/plain");
        });
        // Bound here and not in the thread, so that the port is known when the route is configured
        // below.
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        Web::Configure({m_certificate.pem, {{fmt::format("{}:443", HOST), m_port}}});
        // Timeouts follow `m_now`, which moves when a test adds to it, so no test has to sit
        // through one.
        Web::SetClock([this] { return m_now; });
    }

    void TearDown() override
    {
        // A handler still held would keep the server from finishing, and the join below would wait
        // for it.
        Release();
        m_server->stop();
        m_thread.join();
    }

    void Release()
    {
        const std::scoped_lock lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    void WaitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        // A failed assertion here leaves this helper but not the test that called it. The limit of
        // ten seconds keeps a request that never arrives from hanging the run.
        ASSERT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_held; }));
    }

    /// Polls as frames would, until the request is done or ten real seconds pass.
    static void Finish(const WebRequest& request)
    {
        // Uses the real clock, because `m_now` stands still while polling and could not end the
        // loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Web::Poll();
        }
        ASSERT_TRUE(request.IsDone());
    }

    // The path follows the host directly, so it may begin with a port, as in ":8443/echo".
    static std::string Url(const std::string& path) { return fmt::format("https://{}{}", HOST, path); }

    // Declared before the server, so it is destroyed after it.
    Certificate m_certificate;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    double m_now = 100;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Both flags are guarded by `m_mutex`, as the server's threads and the test's thread use them.
    // Neither is reset, so after `Release` every later `/hold` answers straight away.
    bool m_held = false;
    bool m_released = false;
};

TEST_F(WebRequestTest, SendsEachMethodWithHeadersAndBodyAndReadsTheAnswer)
{
    // One request and the exact text that `/echo` should give back for it.
    struct Case {
        const char* method;
        const char* body;
        const char* type;
        const char* expected;
    };
    const Case cases[] = {
        {"GET", "", "", "GET /echo host=api.quillo.example type= note=hello body="},
        {"POST", "{\"a\":1}", "application/json",
         "POST /echo host=api.quillo.example type=application/json note=hello body={\"a\":1}"},
        {"POST", "a=1&b", "", "POST /echo host=api.quillo.example type= note=hello body=a=1&b"},
        {"PUT", "raw bytes", "text/plain",
         "PUT /echo host=api.quillo.example type=text/plain note=hello body=raw bytes"},
        {"DELETE", "", "", "DELETE /echo host=api.quillo.example type= note=hello body="},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.method, test.body));
        WebRequest request(test.method, Url("/echo"));
        request.SetHeader("x-note", "replaced");
        // Header names match whatever their case, so this replaces the value above and the server
        // sees a single note.
        request.SetHeader("X-Note", "hello");
        request.SetHeader("X-Note", "forged\r\nX-Injected: 1"); // left out, so hello stays
        // The second POST has a body but no type, and its expected text shows that none is made up
        // for it.
        if (*test.type) {
            request.SetHeader("Content-Type", test.type);
        }
        request.SetBody(std::string_view(test.body));
        int calls = 0;
        request.Send([&calls](WebRequest&) { ++calls; });
        Finish(request);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(request.Succeeded()) << request.Error();
        EXPECT_EQ(request.Status(), 200);
        EXPECT_EQ(request.Text(), test.expected);
        // Looked up in another case than the server sent, as is the content length below.
        EXPECT_EQ(request.ResponseHeader("x-answer"), "yes");
        EXPECT_EQ(request.ResponseHeader("CONTENT-LENGTH"), std::to_string(request.Bytes().size()));
        EXPECT_EQ(request.DownloadProgress(), 1.0f);
    }
}

TEST_F(WebRequestTest, AnErrorStatusIsAnAnswerNotATransportFailure)
{
    // The server did answer, so the status and body are kept and the error stays empty;
    // `Succeeded` is false because of the status alone.
    WebRequest request("GET", Url("/echo?status=503"));
    request.Send();
    Finish(request);
    EXPECT_EQ(request.Status(), 503);
    EXPECT_TRUE(request.Error().empty());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Bytes().empty());
}

TEST_F(WebRequestTest, VerifiesTheCertificateUnlessConfiguredToTrustIt)
{
    Web::Configure({"", {{fmt::format("{}:443", HOST), m_port}}});
    WebRequest untrusted("GET", Url("/echo"));
    untrusted.Send();
    Finish(untrusted);
    // Status 0 means that no answer was accepted, and the reason is in the error.
    EXPECT_EQ(untrusted.Status(), 0);
    EXPECT_FALSE(untrusted.Error().empty());
    EXPECT_TRUE(untrusted.Bytes().empty());

    // Trusting the certificate does not trust a different name on it.
    Web::Configure({m_certificate.pem, {{"other.quillo.example:443", m_port}}});
    // The route leads to the same server, whose certificate names HOST and not this host, so the
    // name check has to fail.
    WebRequest misnamed("GET", "https://other.quillo.example/echo");
    misnamed.Send();
    Finish(misnamed);
    EXPECT_EQ(misnamed.Status(), 0);
    EXPECT_FALSE(misnamed.Error().empty());

    // A session, or a connection, begun while the certificate was trusted does not outlive that trust.
    const Certificate another;
    // The second round could reuse what the first set up. The third trusts another certificate for
    // the same name, so reusing anything from before would wrongly give 200.
    for (const bool trusted : {true, true, false}) {
        Web::Configure({trusted ? m_certificate.pem : another.pem, {{fmt::format("{}:443", HOST), m_port}}});
        WebRequest request("GET", Url("/echo"));
        request.Send();
        Finish(request);
        EXPECT_EQ(request.Status(), trusted ? 200 : 0) << request.Error();
    }
}

TEST_F(WebRequestTest, RoutesMatchHostAndPortAndKeepTheNameAsked)
{
    // A port where nothing listens: the route, not the name, decides where a connection goes.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is 0, so the system picks a free one; `getsockname` reads which, and
    // closing the socket leaves nothing listening there.
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int closed = ntohs(address.sin_port);
    ::close(probe);
    Web::Configure(
        {m_certificate.pem, {{fmt::format("{}:8443", HOST), m_port}, {fmt::format("{}:9443", HOST), closed}}});
    WebRequest routed("GET", Url(":8443/echo"));
    routed.Send();
    Finish(routed);
    EXPECT_EQ(routed.Status(), 200) << routed.Error();
    // The 38 characters end just after the port. The Host header carries the port from the URL and
    // not the server's real one; in the other tests the default 443 is left out.
    EXPECT_EQ(routed.Text().substr(0, 38), "GET /echo host=api.quillo.example:8443");

    // Same host but another port, so the second route applies and the connection finds no
    // listener.
    WebRequest refused("GET", Url(":9443/echo"));
    refused.Send();
    Finish(refused);
    EXPECT_EQ(refused.Status(), 0);
    EXPECT_FALSE(refused.Error().empty());
}

TEST_F(WebRequestTest, TimesOutOnTheGivenClockAndCountsOnlyAnswersOnTheWire)
{
    WebRequest request("GET", Url("/hold"));
    request.SetTimeout(5);
    std::string seen = "not called";
    request.Send([&seen](WebRequest& done) { seen = done.Error(); });
    // Past this point the request is known to be at the server, so the counts below describe a
    // held answer and not a slow connection.
    WaitUntilHeld();
    EXPECT_EQ(Web::RequestsInFlight(), 1);
    // The request has gone out and the server holds its answer back: a frame must not wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The count falls on a background thread a moment after sending, so the loop gives it time, up
    // to the deadline.
    while (Web::RequestsBeingAnswered() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(Web::RequestsBeingAnswered(), 0);
    EXPECT_EQ(Web::RequestsUnanswered(), 1) << "a held answer is still owed";

    // An answer that has come in is no longer owed, though it waits for the poll.
    WebRequest answered("GET", Url("/echo"));
    answered.Send();
    // There are two requests, one of them held, so a count of 1 means that the echo has come in.
    // The loop does not poll, which is why `answered` is not done below.
    while (Web::RequestsUnanswered() != 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Web::RequestsUnanswered(), 1);
    EXPECT_FALSE(answered.IsDone());

    // The request was sent at 100 with a timeout of 5. At 104.9 it is still waiting; at 105 the
    // limit is reached, and reaching it is enough.
    m_now += 4.9;
    Web::Poll();
    EXPECT_FALSE(request.IsDone());
    m_now += 0.1;
    Web::Poll();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(seen, "timed out");
    EXPECT_EQ(request.Status(), 0);
    // The echo was finished by the first poll and the held request by its timeout, though the
    // server still holds that one.
    EXPECT_EQ(Web::RequestsInFlight(), 0);
}

TEST_F(WebRequestTest, NetworkOffFailsNewRequestsAndThoseInFlight)
{
    WebRequest held("GET", Url("/hold"));
    held.Send();
    // Makes sure the first request is in flight when the network goes off, so that both cases are
    // covered.
    WaitUntilHeld();
    Engine::Network::SetReachable(false);
    WebRequest fresh("GET", Url("/echo"));
    bool called = false;
    fresh.Send([&called](WebRequest&) { called = true; });
    // The failure is known at once but kept for the next poll, so callers of `Send` need not
    // expect their callback before it returns.
    EXPECT_FALSE(called) << "never inside Send";
    EXPECT_EQ(Web::RequestsBeingAnswered(), 0);
    Web::Poll();
    EXPECT_TRUE(called);
    for (const WebRequest* request : {&held, &fresh}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "no network connection");
        EXPECT_EQ(request->Status(), 0);
    }

    // Reachability is set for the whole engine and not for one request, so it has to be turned on
    // again before anything more can succeed.
    Engine::Network::SetReachable(true);
    WebRequest again("GET", Url("/echo"));
    again.Send();
    Finish(again);
    EXPECT_EQ(again.Status(), 200);
}

TEST_F(WebRequestTest, CallbacksRunInOrderOfEndingAndMayDestroyTheirRequest)
{
    std::vector<std::string> order;
    // Held by a pointer so that its own callback can destroy it.
    auto held = std::make_unique<WebRequest>("GET", Url("/hold"));
    held->Send([&](WebRequest& done) {
        // The text is read before the reset, because `done` refers to the request that the next
        // line destroys.
        order.push_back(done.Text());
        held.reset();
    });
    WaitUntilHeld();
    WebRequest quick("GET", Url("/echo"));
    quick.Send([&](WebRequest&) { order.push_back("quick"); });
    // Sent second but finished first, since the other is still held; the order of ending decides,
    // not the order of sending.
    Finish(quick);
    Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The callback empties `held`, which serves as the sign that it has run.
    while (held && std::chrono::steady_clock::now() < deadline) {
        Web::Poll();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"quick", "late"}));
    EXPECT_FALSE(held);

    // Aborted or abandoned requests call nobody.
    WebRequest aborted("GET", Url("/echo"));
    aborted.Send([&](WebRequest&) { order.push_back("aborted"); });
    aborted.Abort();
    // An abort takes effect at once, without a poll.
    EXPECT_TRUE(aborted.IsDone());
    EXPECT_EQ(aborted.Error(), "aborted");
    {
        // Destroyed at the end of the block with its request possibly still under way.
        WebRequest abandoned("GET", Url("/echo"));
        abandoned.Send([&](WebRequest&) { order.push_back("abandoned"); });
    }
    // Gives both answers time to arrive, so that the poll below would run a callback that had
    // wrongly been kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Web::Poll();
    // Still the two entries from before: neither callback ran.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(Web::RequestsInFlight(), 0);
}

} // namespace
