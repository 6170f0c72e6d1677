/*
 * Runs the HTTP client against a loopback server and checks what reaches the completions. The
 * fixture registers the routes, starts the server and clears the process-wide settings around each
 * of its tests, so a test sets a limit before its Get reads it. Most tests go through Fetch, which
 * starts one GET and polls until its result is in; the others poll by hand to look at the moments
 * between Get and completion. A gate in the server holds back the slow routes until a test opens
 * it. The escape test at the end needs neither server nor client.
 */
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/http/test_server.h"

namespace Platform {
namespace {
using namespace std::chrono_literals;
using Testing::PollUntil;
using Testing::TestServer;

// Answers the first match and compares names with their case. The "<absent>" answer tells a
// missing header from one with an empty value.
std::string HeaderValue(const HttpHeaders& headers, const std::string& name) {
    for (const auto& [k, v] : headers)
        if (k == name) return v;
    return "<absent>";
}

// A loopback server with the routes every test here uses, and a client polled by the test.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        auto& s = _server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hi", "text/plain");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Both values come back in one body, joined by a bar, so a test can see what the
            // client really sent.
            res.set_content(req.get_header_value("X-Test") + "|" + req.get_header_value("User-Agent"), "text/plain");
        });
        s.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        s.Get("/status404", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        s.Get("/redirect-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // Points at this same server, so something does listen there: the request has to fail
            // on its scheme, not on a refused connection.
            res.set_header("Location", "ftp://127.0.0.1:" + std::to_string(_server.port()) + "/x");
        });
        s.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/redirect-loop"); });
        s.Get("/bytes/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // The content is set as a whole, so its length is known in advance and curl can refuse
            // it from the announced size.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        s.Get("/chunked/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // Sent without a total length, so the cap can only be kept by counting what arrives.
            // For 1000 the provider writes 500 bytes at offsets 0 and 500 and finishes at 1000.
            const size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<size_t>(500, total - offset), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for as long as the gate is shut, so a client time-out has to
            // end the request.
            _server.gate().Wait();
            res.set_content("late", "text/plain");
        });
        // Sends a few bytes, then nothing until the gate opens.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("start", 5);
                _server.gate().Wait();
                sink.done();
                return true;
            });
        });
        // Comes after the routes, so no request can meet a half-filled table. A failure here is
        // fatal and gtest skips the test body.
        ASSERT_TRUE(_server.Start());
    }
    // Settings are shared by the whole process; a short time-out left behind would change tests
    // that run later.
    void TearDown() override { Settings::Clear(); }

    // Runs one GET to completion (bounded) and answers its result.
    std::optional<HttpResult> Fetch(const std::string& url, HttpHeaders headers = {}, HttpOptions options = {}) {
        // Stays empty when 10 seconds pass without a completion, so callers assert that it holds a
        // value before they read it.
        std::optional<HttpResult> result;
        _client.Get(url, std::move(headers), [&](HttpResult r) { result = std::move(r); }, options);
        PollUntil(_client, [&] { return result.has_value(); }, 10s);
        return result;
    }

    // Declared before the client and so destroyed after it: the client drops its transfers while
    // the server still exists.
    TestServer _server;
    HttpClient _client;
};

TEST_F(HttpClientTest, SuccessGivesStatusBodyAndResponseHeaders) {
    auto r = Fetch(_server.Url("/hello"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hi");
    EXPECT_EQ(r->error, "");
    EXPECT_EQ(HeaderValue(r->headers, "X-Reply"), "yes");
}

TEST_F(HttpClientTest, RequestHeadersReachTheServer) {
    auto r = Fetch(_server.Url("/echo"), {{"X-Test", "token 42"}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->body, "token 42|CosplayCloset/1.1");
}

TEST_F(HttpClientTest, AHeaderWithALineBreakIsRefusedWithoutSendingAnything) {
    int served = 0;
    // Counts the requests the server handled, which shows that the refusal came before anything
    // was sent and not from the server's answer.
    _server.server().set_logger([&](const httplib::Request&, const httplib::Response&) { ++served; });
    auto r = Fetch(_server.Url("/echo"), {{"X-Test", "a\r\nX-Injected: 1"}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error, "");
    EXPECT_EQ(served, 0);
}

TEST_F(HttpClientTest, OutcomeOfEachKindOfAnswer) {
    // Puts the limit exactly between /bytes/1000, which passes, and /bytes/1001, which fails. The
    // chunked routes test the same cap without an announced length.
    Settings::Set("http.maxBodyBytes", "1000");
    struct Case {
        const char* path;
        bool ok;
        int status;          // -1: not checked
        const char* body;    // nullptr: not checked
        const char* error;   // part of the error text; "" means no error
    } cases[] = {
        {"/status500", false, 500, "boom", "HTTP status 500"},
        {"/status404", false, 404, "nothing here", "HTTP status 404"},
        {"/redirect", true, 200, "hi", ""},
        // The redirect is refused, so the local file is never read.
        {"/redirect-file", false, -1, "", "file"},
        {"/redirect-ftp", false, -1, "", "Protocol \"ftp\""},
        {"/redirect-loop", false, -1, "", "redirect"},
        {"/bytes/1000", true, 200, nullptr, ""},
        {"/bytes/1001", false, -1, "", "larger than 1000 bytes"},
        {"/chunked/1000", true, 200, nullptr, ""},
        {"/chunked/5000", false, -1, "", "larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(_server.Url(c.path));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, c.ok);
        // A refused redirect may still report the status of the redirect response itself, so those
        // rows leave the status open.
        if (c.status >= 0) {
            EXPECT_EQ(r->status, c.status);
        }
        if (c.body) {
            EXPECT_EQ(r->body, c.body);
        }
        if (c.ok) {
            EXPECT_EQ(r->error, "");
        } else {
            // Looks for a part only, since some of these texts are curl's own wording around the
            // word that matters.
            EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    // The first three use schemes outside the list that Start gives curl, and the last is no URL
    // at all. They must all end in a completion with an error, not in a request that stays
    // pending.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        SCOPED_TRACE(url);
        auto r = Fetch(url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->body, "");
        EXPECT_NE(r->error, "");
    }
}

TEST_F(HttpClientTest, SlowServerHitsTheTotalTimeout) {
    Settings::Set("http.totalTimeout", "0.3");
    const auto start = std::chrono::steady_clock::now();
    auto r = Fetch(_server.Url("/slow"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    // Far above the 0.3 s asked for, to allow for a busy machine, yet well below the 30 s default,
    // so passing shows that the setting was used.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HttpClientTest, ARequestMayAskForItsOwnTotalTimeout) {
    // With 30 s in force Fetch would give up after its 10 s and answer nothing, so getting a
    // result at all shows that the request's own 0.3 s won.
    Settings::Set("http.totalTimeout", "30");
    const auto start = std::chrono::steady_clock::now();
    HttpOptions options;
    options.totalTimeout = 0.3;
    auto r = Fetch(_server.Url("/slow"), {}, options);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HttpClientTest, AStalledTransferIsAbandoned) {
    // Longer than the 8 s checked below, so the total time-out cannot be what ends this transfer;
    // only the stall time-out of 1 s can.
    Settings::Set("http.totalTimeout", "20");
    Settings::Set("http.stallTimeout", "1");
    const auto start = std::chrono::steady_clock::now();
    auto r = Fetch(_server.Url("/stall"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->body, "");   // the partial body is not handed out
    EXPECT_NE(r->error, "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithAnErrorText) {
    // Taken while the server is still running, so the URL names the port it really used.
    const std::string url = _server.Url("/hello");
    _server.Stop();   // nothing listens on the port any more
    auto r = Fetch(url);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error, "");
}

TEST_F(HttpClientTest, CompletionRunsOnALaterPollNeverInsideGet) {
    int calls = 0;
    _client.Get("ftp://127.0.0.1/refused", {}, [&](HttpResult) { ++calls; });
    _client.Get(_server.Url("/hello"), {}, [&](HttpResult) { ++calls; });
    EXPECT_EQ(calls, 0);
    // One of the two is bound to fail and the other to succeed, yet both still count as pending:
    // neither outcome is delivered before the first Poll.
    EXPECT_EQ(_client.pendingCount(), 2u);
    EXPECT_TRUE(PollUntil(_client, [&] { return calls == 2; }));
    EXPECT_EQ(_client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
    int calls = 0;
    // The three requests are cancelled at different stages: this one while the server holds its
    // answer, the gopher one before any Poll has moved it, and the one with the bad header when
    // its failure is already queued.
    HttpHandle inFlight = _client.Get(_server.Url("/slow"), {}, [&](HttpResult) { ++calls; });
    PollUntil(_client, [] { return false; }, 50ms);   // the request reaches the server
    HttpHandle refused = _client.Get("gopher://127.0.0.1/", {}, [&](HttpResult) { ++calls; });
    HttpHandle badHeader = _client.Get(_server.Url("/hello"), {{"X\n", "1"}}, [&](HttpResult) { ++calls; });
    EXPECT_TRUE(_client.Cancel(inFlight));
    EXPECT_TRUE(_client.Cancel(refused));
    EXPECT_TRUE(_client.Cancel(badHeader));
    EXPECT_FALSE(_client.Cancel(inFlight));   // already gone
    EXPECT_FALSE(_client.Cancel(HttpHandle{}));
    EXPECT_EQ(_client.pendingCount(), 0u);
    // Frees the server to answer, and the polling after it would run any completion that the
    // cancels had left behind.
    _server.gate().Open();
    PollUntil(_client, [] { return false; }, 300ms);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACompletionMayCancelAnotherWhoseResultIsAlreadyIn) {
    // Both fail before reaching the network, so both completions arrive in the same Poll; the
    // first cancels the second.
    int secondCalls = 0;
    HttpHandle second;
    // `second` is captured by reference and filled in on the next statement. That is early enough,
    // because this completion cannot run before the first Poll.
    _client.Get(_server.Url("/a"), {{"Bad\r\n", ""}}, [&](HttpResult) { EXPECT_TRUE(_client.Cancel(second)); });
    second = _client.Get(_server.Url("/b"), {{"Bad\r\n", ""}}, [&](HttpResult) { ++secondCalls; });
    PollUntil(_client, [&] { return _client.pendingCount() == 0; });
    // Polls on after the count has reached 0, to catch a cancelled completion that would run late.
    PollUntil(_client, [] { return false; }, 50ms);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(HttpClientTest, ACompletionMayStartTheNextRequest) {
    std::vector<std::string> bodies;
    _client.Get(_server.Url("/hello"), {}, [&](HttpResult first) {
        bodies.push_back(first.body);
        // Started while Poll is running the batch, so it joins curl's transfers and completes on a
        // later Poll.
        _client.Get(_server.Url("/echo"), {{"X-Test", "chained"}}, [&](HttpResult second) { bodies.push_back(second.body); });
    });
    EXPECT_TRUE(PollUntil(_client, [&] { return bodies.size() == 2; }));
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "hi");
    // Compares 7 characters only, the length of "chained"; /echo adds the bar and the user agent
    // after them.
    EXPECT_EQ(bodies[1].substr(0, 7), "chained");
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete) {
    int done = 0;
    // No Poll between the Gets, so all 20 are pending at once. Only successes are counted, so a
    // single failure makes the wait run out.
    for (int i = 0; i < 20; ++i)
        _client.Get(_server.Url("/hello"), {}, [&](HttpResult r) { done += r.ok ? 1 : 0; });
    EXPECT_TRUE(PollUntil(_client, [&] { return done == 20; }, 10s));
}

TEST(HttpEscape, EscapesEverythingButUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"plain-._~AZaz09", "plain-._~AZaz09"},
        {"x y", "x%20y"},
        {"a&b=c?d", "a%26b%3Dc%3Fd"},
        {"/#%+;", "%2F%23%25%2B%3B"},
        {"\xC3\xBC", "%C3%BC"},                    // ü
        {"\xED\x95\x9C", "%ED%95%9C"},             // 한
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::Escape(c.in), c.out) << c.in;
    // The length is given because a plain C string would end at the zero byte; that byte has to
    // come out as %00 with the b after it kept.
    EXPECT_EQ(HttpClient::Escape(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace Platform
