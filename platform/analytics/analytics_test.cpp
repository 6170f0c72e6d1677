/*
 * Exercises the analytics service through a real folder on disk. The tests either log events and
 * read the file back as JSON, or start a dependency check and pump the main-thread queue until its
 * completion has run. The data folder, settings, clock and queue are shared by the whole process,
 * so the fixture puts them into a known state around each test. A completion runs only while the
 * queue is being drained, which is why the test thread does the draining itself instead of just
 * sleeping.
 */
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"

namespace Platform {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh data folder for each test, removed afterwards; settings and clock reset.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> s_counter{0};
        // The process id separates test binaries running side by side, and the counter separates
        // tests within one process, so no test reads lines written by another.
        _dir = fs::temp_directory_path() / ("cc-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        fs::create_directories(_dir);
        Paths::SetDataDir(_dir);
        Settings::Clear();
        // Runs whatever is still queued now, so that it cannot run in the middle of this test's
        // own drains.
        MainThreadQueue::Main().Drain();
    }
    void TearDown() override {
        MainThreadQueue::Main().Drain();
        Settings::Clear();
        Clock::Reset();
        // With an error code the removal reports failure instead of throwing, so a leftover folder
        // does not turn a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // Every line of analytics.jsonl, parsed.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        // A missing file simply gives no lines. A line that is not complete JSON makes parse
        // throw, which fails the calling test.
        std::ifstream in(_dir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // Drains the main-thread queue (as the frame loop would) until `done` or the limit.
    static bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        // The limit is measured on the steady clock because the platform clock may be virtual and
        // stand still during a test.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is asked before the first drain, so one that already holds drains nothing.
        // A condition that is constantly false turns this into pumping for a fixed time.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so that a completion run by the last drain before the deadline still
        // counts.
        return done();
    }

    fs::path _dir;
};

TEST_F(AnalyticsTest, DependencyCheckReportsTheConfiguredStatusOnTheMainThread) {
    struct Case {
        const char* setting;   // nullptr: not set
        AnalyticsDependencyStatus expected;
    } cases[] = {
        {nullptr, AnalyticsDependencyStatus::Available},
        {"Available", AnalyticsDependencyStatus::Available},
        {"UnavailableDisabled", AnalyticsDependencyStatus::UnavailableDisabled},
        {"UnavailableMissing", AnalyticsDependencyStatus::UnavailableMissing},
        {"UnavailableUpdating", AnalyticsDependencyStatus::UnavailableUpdating},
        {"UnavailableUpdateRequired", AnalyticsDependencyStatus::UnavailableUpdateRequired},
        {"available", AnalyticsDependencyStatus::UnavailableOther},   // names are exact
    };
    // One object serves all the cases and is built before their settings are made, so this also
    // shows that the status setting is read for each check and not once at construction.
    Analytics analytics;
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        Settings::Clear();
        if (c.setting) Settings::Set("analytics.dependencyStatus", c.setting);
        std::optional<AnalyticsDependencyStatus> got;
        // A default thread id belongs to no thread, so it cannot match the main thread by
        // accident.
        std::thread::id ranOn;
        analytics.CheckDependencies([&](AnalyticsDependencyStatus s) {
            got = s;
            ranOn = std::this_thread::get_id();
        });
        // Has to come before the first drain, since after that a completion may legitimately have
        // run.
        EXPECT_FALSE(got.has_value());   // never inside the call
        ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
        EXPECT_EQ(*got, c.expected);
        EXPECT_EQ(ranOn, mainThread);
    }
}

TEST_F(AnalyticsTest, AnUnknownStatusNameIsLogged) {
    // Capturing starts before the check, so the warning is caught whether it is logged at once or
    // later.
    LogCapture log;
    Settings::Set("analytics.dependencyStatus", "Sideways");
    Analytics analytics;
    std::optional<AnalyticsDependencyStatus> got;
    analytics.CheckDependencies([&](AnalyticsDependencyStatus s) { got = s; });
    ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
    // The bad name still produces an answer: the caller gets a status to act on, and the log names
    // the setting to correct.
    EXPECT_EQ(*got, AnalyticsDependencyStatus::UnavailableOther);
    EXPECT_TRUE(log.Contains("analytics.dependencyStatus"));
}

TEST_F(AnalyticsTest, ASlowCheckAnswersLaterAndAStoppedOneNever) {
    Settings::Set("analytics.dependencyCheckDelay", "0.2");
    int calls = 0;
    auto analytics = std::make_unique<Analytics>();
    analytics->CheckDependencies([&](AnalyticsDependencyStatus) { ++calls; });
    // Pumps for 50 ms of the 200 ms delay; a completion counted here would have come too early.
    DrainUntil([] { return false; }, 50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(DrainUntil([&] { return calls == 1; }));

    Settings::Set("analytics.dependencyCheckDelay", "30");
    // The same object picks up the new delay, so this second check would take 30 seconds if left
    // alone.
    analytics->CheckDependencies([&](AnalyticsDependencyStatus) { ++calls; });
    const auto start = std::chrono::steady_clock::now();
    analytics.reset();   // stops the 30-second check at once
    // Two seconds is far below the 30-second delay yet leaves room for a slow machine, so passing
    // means the destructor cut the wait short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Pumps again to catch a completion that the stopped check might have posted. The count of 1
    // comes from the first check.
    DrainUntil([] { return false; }, 50ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnalyticsTest, StatusNamesRoundTrip) {
    // Walks the enumerators by number, which relies on them being consecutive from 0 with
    // UnavailableOther last. A status added after it would not be covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(AnalyticsDependencyStatus::UnavailableOther); ++i) {
        const auto status = static_cast<AnalyticsDependencyStatus>(i);
        EXPECT_EQ(ParseAnalyticsDependencyStatus(ToString(status)), status) << ToString(status);
    }
    EXPECT_FALSE(ParseAnalyticsDependencyStatus("").has_value());
}

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTypedParameters) {
    // A fixed virtual time lets the test compare the time field exactly.
    Clock::SetVirtual(Clock::TimePoint(std::chrono::milliseconds(1714560000123)));
    WriteFileAtomic(_dir / "analytics.jsonl", std::string_view("{\"earlier\":true}\n"));
    Analytics analytics;
    // The type of each argument selects the variant alternative: a literal becomes text, int64_t
    // an integer and 0.25 a double. The checks below expect the same three kinds in the JSON.
    EXPECT_TRUE(analytics.LogEvent("game_mode", {{"mode", "pk"}, {"success", int64_t{1}}, {"ratio", 0.25}}));
    EXPECT_TRUE(analytics.LogLogin());
    EXPECT_TRUE(analytics.LogEvent("item_used", {{"count", 9007199254740993}, {"count", 2}}));

    auto lines = Lines();
    // One line that was there beforehand plus the three events logged above.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"earlier":true})"));   // kept, not replaced
    EXPECT_EQ(lines[1]["time"], 1714560000123);
    EXPECT_EQ(lines[1]["name"], "game_mode");
    EXPECT_TRUE(lines[1]["params"]["mode"].is_string());
    // The kind is checked as well as the value because the JSON library treats 1 and 1.0 as equal.
    EXPECT_TRUE(lines[1]["params"]["success"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["success"], 1);
    EXPECT_TRUE(lines[1]["params"]["ratio"].is_number_float());
    EXPECT_EQ(lines[1]["params"]["ratio"], 0.25);
    EXPECT_EQ(lines[2]["name"], "login");
    // An event without parameters still carries an empty object, so readers of the file find the
    // key on such a line too.
    EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
    EXPECT_EQ(lines[3]["params"]["count"], 2);   // a later duplicate replaces the value
}

TEST_F(AnalyticsTest, AwkwardValuesStayOnOneReadableLine) {
    Analytics analytics;
    // The literal is split after \xff because the b is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_TRUE(analytics.LogEvent("odd", {{"text", "line one\nline \"two\""},
                                           {"bad_utf8", "a\xff" "b"},
                                           {"nan", std::numeric_limits<double>::quiet_NaN()},
                                           {"big", std::numeric_limits<int64_t>::min()}}));
    auto lines = Lines();
    // The line break inside the text has to be escaped; written raw, it would split the record in
    // two and the parse would fail.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["text"], "line one\nline \"two\"");
    // These three bytes are U+FFFD in UTF-8: the one bad byte became one replacement character and
    // its neighbours survived.
    EXPECT_EQ(lines[0]["params"]["bad_utf8"], "a\xEF\xBF\xBD" "b");
    EXPECT_TRUE(lines[0]["params"]["nan"].is_null());
    EXPECT_EQ(lines[0]["params"]["big"].get<int64_t>(), std::numeric_limits<int64_t>::min());
}

TEST_F(AnalyticsTest, EventsWithBadNamesAreDroppedWithAWarning) {
    Analytics analytics;
    LogCapture log;
    // One character over the limit; the 40-character name further down is the longest that passes.
    const std::string tooLong(41, 'a');
    for (const std::string& name : {std::string(""), std::string("1st"), std::string("_x"), std::string("has space"),
                                    std::string("dash-ed"), tooLong}) {
        EXPECT_FALSE(analytics.LogEvent(name)) << name;
        // Here the event name is good and only the parameter name is bad, yet the whole event is
        // dropped rather than just the parameter.
        EXPECT_FALSE(analytics.LogEvent("fine", {{name, int64_t{1}}})) << name;
    }
    EXPECT_TRUE(analytics.LogEvent(std::string(40, 'a')));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("invalid"));
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedNotThrown) {
    // A folder in the file's place makes opening fail even for a user whom file permissions do not
    // stop.
    fs::create_directories(_dir / "analytics.jsonl");   // a folder where the file should be
    Analytics analytics;
    LogCapture log;
    EXPECT_FALSE(analytics.LogEvent("login"));
    EXPECT_TRUE(log.Contains("cannot append"));
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAreWrittenWhole) {
    Analytics analytics;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop changes it while earlier threads
        // are still running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                analytics.LogEvent("burst", {{"thread", int64_t{t}}, {"payload", std::string(300, static_cast<char>('a' + t))}});
        });
    }
    // All writers must have finished before the file is read, otherwise the count would depend on
    // timing.
    for (auto& th : threads) th.join();
    auto lines = Lines();   // a torn line would fail to parse
    // 8 threads with 50 events each; a lost line shows up here even if the remaining ones parse.
    EXPECT_EQ(lines.size(), 400u);
}

}  // namespace
}  // namespace Platform
