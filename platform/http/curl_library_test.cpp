#include "platform/http/curl_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/http/http_client.h"
#include "platform/http/test_server.h"

namespace Platform {
namespace {
using namespace std::chrono_literals;

size_t CountLines(const std::string& text, const std::string& needle) {
    size_t n = 0;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t end = text.find('\n', lineStart);
        if (end == std::string::npos) end = text.size();
        if (text.substr(lineStart, end - lineStart).find(needle) != std::string::npos) ++n;
        lineStart = end + 1;
    }
    return n;
}

TEST(CurlLibrary, TheInstalledLibraryLoadsWithEveryFunction) {
    CurlLibrary library(CurlLibrary::DEFAULT_FILE_NAME);
    ASSERT_TRUE(library.Wait(10000));
    EXPECT_NE(library.api(), nullptr);
    EXPECT_EQ(library.error(), "");
}

TEST(CurlLibrary, NothingLoadsBeforeStart) {
    CurlLibrary library(CurlLibrary::DEFAULT_FILE_NAME, false);
    EXPECT_FALSE(library.Wait(20));   // returns at once: there is no load to wait for
    EXPECT_FALSE(library.finished());
    EXPECT_EQ(library.api(), nullptr);
    library.Start();
    library.Start();   // a second Start does nothing
    EXPECT_TRUE(library.Wait(10000));
    EXPECT_NE(library.api(), nullptr);
}

// A library that cannot serve: every request, made before or after the load failed, completes
// with a clear error through its callback, and the reason is logged exactly once.
TEST(CurlLibrary, AnUnusableLibraryFailsEveryRequestThroughItsCompletion) {
    struct Case {
        const char* fileName;
        const char* reason;   // part of the logged line and of each request's error
    } cases[] = {
        {"libcc-no-such-curl.so.4", "cannot load libcc-no-such-curl.so.4"},
        // Present on every Linux system, but not libcurl.
        {"libc.so.6", "libc.so.6 lacks curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        LogCapture log;
        CurlLibrary library(c.fileName, false);
        HttpClient client(library);
        std::vector<HttpResult> results;
        auto collect = [&](HttpResult r) { results.push_back(std::move(r)); };

        client.Get("http://127.0.0.1:9/before", {}, collect);
        client.Poll();
        EXPECT_TRUE(results.empty());   // still waiting for the library
        EXPECT_EQ(client.pendingCount(), 1u);

        library.Start();
        ASSERT_TRUE(library.Wait(10000));
        EXPECT_EQ(library.api(), nullptr);
        EXPECT_NE(library.error().find(c.reason), std::string::npos) << library.error();
        client.Get("http://127.0.0.1:9/after", {}, collect);
        client.Get("http://127.0.0.1:9/again", {}, collect);
        EXPECT_TRUE(Testing::PollUntil(client, [&] { return results.size() == 3; }, 5s));

        ASSERT_EQ(results.size(), 3u);
        for (const HttpResult& r : results) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.body, "");
            EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        }
        EXPECT_EQ(client.pendingCount(), 0u);
        EXPECT_EQ(CountLines(log.text(), c.reason), 1u) << log.text();
    }
}

}  // namespace
}  // namespace Platform
