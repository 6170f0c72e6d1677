/*
 * Checks the attribution service by its two visible effects, the JSON lines in a fresh data folder
 * and the captured log. The fixture freezes the clock, so whole records can be compared including
 * their time. Most of the behaviour depends on whether Start was accepted and with which log
 * level, so the tests build their own Attribution object instead of using the shared one.
 */
#include "platform/attribution/attribution.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Platform {
namespace {
namespace fs = std::filesystem;

// Distinctive enough that finding it in the log or the file can only mean the token was let out.
constexpr const char* APP_TOKEN = "appTok3nNotForLogs";

class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> s_counter{0};
        // Process id and counter together give each test its own folder, also when several test
        // processes run at once.
        _dir = fs::temp_directory_path() / ("cc-attribution-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        fs::create_directories(_dir);
        Paths::SetDataDir(_dir);
        Clock::SetVirtual(Clock::TimePoint(std::chrono::milliseconds(1714560000123)));
    }
    void TearDown() override {
        Clock::Reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(_dir / "attribution.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::string FileText() { return ReadFileText(_dir / "attribution.jsonl").value_or(""); }

    // Verbose by default, so no log line is filtered out unless a test asks for a stricter level.
    static AttributionConfig Config(AttributionLogLevel level = AttributionLogLevel::Verbose) {
        return {APP_TOKEN, AttributionEnvironment::Production, level};
    }

    fs::path _dir;
};

TEST_F(AttributionTest, RecordsStartEventsAndAdRevenueAsJsonLines) {
    Attribution attribution;
    ASSERT_TRUE(attribution.Start(Config()));
    EXPECT_TRUE(attribution.isStarted());
    EXPECT_TRUE(attribution.TrackEvent("ab12cd"));
    EXPECT_TRUE(attribution.TrackAdRevenue({"sim_mediation", 0.0125, "USD", "SimNet", "unit-rewarded", "shop_coins"}));

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Compares the complete object, so an unexpected extra field would fail the test as well as a
    // wrong value.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":1714560000123,"kind":"start","environment":"production"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":1714560000123,"kind":"event","environment":"production","token":"ab12cd"})"));
    EXPECT_EQ(lines[2]["kind"], "ad_revenue");
    EXPECT_EQ(lines[2]["source"], "sim_mediation");
    EXPECT_EQ(lines[2]["revenue"], 0.0125);
    EXPECT_EQ(lines[2]["currency"], "USD");
    EXPECT_EQ(lines[2]["network"], "SimNet");
    EXPECT_EQ(lines[2]["unit"], "unit-rewarded");
    EXPECT_EQ(lines[2]["placement"], "shop_coins");
}

TEST_F(AttributionTest, TheAppTokenReachesNeitherTheLogNorTheFile) {
    LogCapture log;
    Attribution attribution;
    ASSERT_TRUE(attribution.Start(Config(AttributionLogLevel::Verbose)));
    // Exercises the refusal path with the same token, since that message must not contain it
    // either.
    attribution.Start(Config(AttributionLogLevel::Verbose));   // a second start is refused with a line
    attribution.TrackEvent("ab12cd");
    // Without this, the next check would also pass if nothing had been logged at all.
    EXPECT_NE(log.text(), "");
    EXPECT_FALSE(log.Contains(APP_TOKEN));
    EXPECT_EQ(FileText().find(APP_TOKEN), std::string::npos);
}

TEST_F(AttributionTest, CallsThatCannotBeRecordedAreDroppedWithALogLine) {
    LogCapture log;
    Attribution attribution;
    EXPECT_FALSE(attribution.TrackEvent("ab12cd"));   // before Start
    EXPECT_FALSE(attribution.TrackAdRevenue({"s", 1.0, "USD", "n", "u", "p"}));
    // The Suppress level in a refused configuration is not adopted and does not silence the
    // message about the missing token.
    EXPECT_FALSE(attribution.Start({"", AttributionEnvironment::Production, AttributionLogLevel::Suppress}));
    EXPECT_FALSE(attribution.isStarted());
    EXPECT_TRUE(log.Contains("app token"));

    // Succeeds after the refused attempt, which shows that a start without a token leaves the
    // service ready for another try.
    ASSERT_TRUE(attribution.Start(Config(AttributionLogLevel::Warn)));
    EXPECT_FALSE(attribution.Start(Config()));   // the first configuration stays
    EXPECT_FALSE(attribution.TrackEvent(""));
    // One value for each way a revenue can be unusable: negative, not a number, and infinite.
    const double bad[] = {-0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double revenue : bad) EXPECT_FALSE(attribution.TrackAdRevenue({"s", revenue, "USD", "n", "u", "p"})) << revenue;
    EXPECT_FALSE(attribution.TrackAdRevenue({"s", 1.0, "", "n", "u", "p"}));
    // The lower edge: zero revenue is recorded, and the empty network, unit and placement do not
    // matter because only the currency is required.
    EXPECT_TRUE(attribution.TrackAdRevenue({"s", 0.0, "EUR", "", "", ""}));
    EXPECT_TRUE(log.Contains("dropped"));
    EXPECT_EQ(Lines().size(), 2u);   // the start and the zero revenue
}

TEST_F(AttributionTest, SuppressSilencesEverythingButWriteFailures) {
    Attribution attribution;
    LogCapture log;
    ASSERT_TRUE(attribution.Start(Config(AttributionLogLevel::Suppress)));
    attribution.TrackEvent("");
    attribution.TrackEvent("ab12cd");
    // The refused configuration asks for Verbose, but the first one's Suppress still applies, so
    // even the refusal stays silent.
    attribution.Start(Config());
    EXPECT_EQ(log.text(), "");

    // The start and the one good event have already created the file, and a folder cannot be made
    // while it occupies the name.
    fs::remove(_dir / "attribution.jsonl");
    fs::create_directories(_dir / "attribution.jsonl");   // a folder where the file should be
    EXPECT_FALSE(attribution.TrackEvent("ab12cd"));
    EXPECT_TRUE(log.Contains("cannot append"));
}

}  // namespace
}  // namespace Platform
