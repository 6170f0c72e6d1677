/*
 * Drives a real Application on a NullBackend through text commands and checks the answers, the
 * frame count and the clock. The fixture gives each test a small scene, with Home holding BtnPK
 * and an inactive Hidden, and resets the static state that outlives a test. Two small components
 * stand in for game code: one records the input that reaches it, the other reports a failure on
 * pause. The expected times rest on the driver's default step of 1/60 s.
 */
#include "engine/automation/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "platform/core/clock.h"

namespace Engine {
namespace {

// Adds up what it sees in every Update, so input that stayed visible for a second frame would show
// as a count of 2 or as doubled text.
class KeyWatcher : public Component {
public:
    int escapes = 0;
    std::string text;
protected:
    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) ++escapes;
        text += Input::textInput();
    }
};

// Stands in for a save that cannot be written when the application pauses.
class FailingSaver : public Component {
protected:
    void OnApplicationPause(bool paused) override {
        if (paused) Application::ReportNotificationFailure("Cannot save Test.Block: read-only");
    }
};

// The registry, input, time and clock are static, so what one test leaves there would reach the
// next.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        SceneManager::Register("Game", 1, [](Scene& s) {
            GameObject& home = s.CreateRoot("Home");
            home.CreateChild("BtnPK");
            home.CreateChild("Hidden").SetActive(false);
        });
        // Tests look up objects before running any frame, so the scene has to be loaded here.
        SceneManager::LoadScene("Game");
        app = std::make_unique<Application>(std::make_unique<NullBackend>());
        Input::InstallFrameHook();
        driver = std::make_unique<Driver>(*app);
    }
    void TearDown() override {
        // The driver holds a reference to the application and so goes first.
        driver.reset();
        app.reset();
        SceneManager::UnloadAll();
        // Some tests set a virtual clock at 1000 seconds; the next test must not start with it.
        Platform::Clock::Reset();
    }
    std::unique_ptr<Application> app;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, WaitAndFramesAdvanceTheFixedStep) {
    ASSERT_TRUE(driver->Execute("frames 3").ok);
    EXPECT_EQ(Time::frameCount(), 3);
    ASSERT_TRUE(driver->Execute("wait 1.5").ok);
    // 1.5 s is 90 steps of 1/60 s, on top of the 3 frames before.
    EXPECT_EQ(Time::frameCount(), 93);
    EXPECT_NEAR(Time::time(), 93.0 / 60.0, 1e-4);
    EXPECT_FALSE(driver->Execute("wait -1").ok);
    EXPECT_FALSE(driver->Execute("frames many").ok);
}

// Covers the ways a number can be refused: not a number, NaN, infinite, finite but beyond the
// limit, and a clock step that is allowed in itself but leads below zero (1000 - 2000).
TEST_F(DriverTest, NumbersOutOfRangeAreErrorsNamingTheCommandAndTheLimit) {
    Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::seconds(1000)));
    struct Case {
        const char* line;
        const char* message;   // part of the error
    } cases[] = {
        {"wait 1e308", "wait: SECONDS must be a number from 0 to 3600"},
        {"wait -1", "wait: SECONDS must be a number from 0 to 3600"},
        {"wait nan", "wait: SECONDS"},
        {"wait inf", "wait: SECONDS"},
        {"frames 3e9", "frames: COUNT must be a number from 0 to 216000"},
        {"frames 1e308", "frames: COUNT must be a number from 0 to 216000"},
        {"frames many", "frames: COUNT"},
        {"clock 1e300", "clock: SECONDS must be a number from -3155760000 to 3155760000"},
        {"clock -2000", "clock: the clock must stay from 0 to 253402300799"},
    };
    for (const Case& c : cases) {
        DriverResult r = driver->Execute(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << ": " << r.error;
    }
    // No refused command may have had an effect: no frame ran and the clock did not move.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Platform::Clock::UnixSeconds(), 1000);
    // The limits themselves are allowed: a wait of 0, and a clock that lands exactly on 0.
    EXPECT_TRUE(driver->Execute("wait 0").ok);
    EXPECT_TRUE(driver->Execute("clock -1000").ok);
    EXPECT_EQ(Platform::Clock::UnixSeconds(), 0);
}

TEST_F(DriverTest, APauseWhoseWorkFailedAnswersTheFailure) {
    // Passes without the saver, which shows that the later failure comes from the component. The
    // second pause follows with no resume between, so the test also relies on a repeated pause
    // being notified.
    ASSERT_TRUE(driver->Execute("app pause").ok);
    SceneManager::FindByPath("Home")->AddComponent<FailingSaver>();
    DriverResult r = driver->Execute("app pause");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "app pause: Cannot save Test.Block: read-only");
    EXPECT_TRUE(driver->Execute("app resume").ok);   // the failure is answered once
}

TEST_F(DriverTest, ExpectFailPassesOnlyWhenItsCommandFails) {
    DriverResult r = driver->Execute("expect-fail expect Home/Hidden active true");
    EXPECT_TRUE(r.ok);
    // The answer of `expect-fail` is the error of the inner command.
    EXPECT_NE(r.output.get<std::string>().find("expected true"), std::string::npos);
    EXPECT_FALSE(driver->Execute("expect-fail frames 1").ok);
    EXPECT_FALSE(driver->Execute("expect-fail").ok);
}

TEST_F(DriverTest, ADeeplyNestedRequestIsRefusedAndTheNextOneStillRuns) {
    // The same deep text is tried on both routes. As a request it is refused by the parser; as the
    // value of `expect` it falls back to plain text and simply differs from the name "BtnPK".
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::istringstream in("{\"cmd\":\"frames\",\"args\":" + deep + "}\n" + "expect Home/BtnPK name " + deep + "\n" +
                          "{\"cmd\":\"frames\",\"args\":[\"2\"]}\n");
    std::ostringstream out;
    EXPECT_EQ(driver->RunJsonLines(in, out), 1);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_NE(answers[0]["error"].get<std::string>().find("nesting deeper than"), std::string::npos) << answers[0];
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], true);
    // Only the last request advanced frames, so the refused one ran nothing.
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(DriverTest, QueryAndExpectReadTheObjectState) {
    DriverResult q = driver->Execute("query Home/Hidden");
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.output["active"], false);
    EXPECT_EQ(q.output["path"], "Home/Hidden");
    EXPECT_TRUE(driver->Execute("expect Home/BtnPK activeInHierarchy true").ok);
    EXPECT_TRUE(driver->Execute("expect Game/Home childCount 2").ok);   // scene name prefix
    DriverResult bad = driver->Execute("expect Home/Hidden active true");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("expected true"), std::string::npos);
    EXPECT_FALSE(driver->Execute("query Home/Nope").ok);
    // For a missing object, `exists false` is the one expectation that passes.
    EXPECT_TRUE(driver->Execute("expect Home/Nope exists false").ok);
    EXPECT_FALSE(driver->Execute("bogus").ok);
}

TEST_F(DriverTest, KeysAndTextReachComponentsInTheNextFrame) {
    auto& w = SceneManager::FindByPath("Home")->AddComponent<KeyWatcher>();
    ASSERT_TRUE(driver->Execute("key Escape").ok);
    ASSERT_TRUE(driver->Execute("type Xin chào \"quoted\"").ok);
    // Two more frames show that the key press and the text last for one frame each.
    driver->Execute("frames 2");
    EXPECT_EQ(w.escapes, 1);
    // The quotes arrive too, because `type` does not split its text into words.
    EXPECT_EQ(w.text, "Xin chào \"quoted\"");
    EXPECT_FALSE(driver->Execute("key NoSuchKey").ok);
}

TEST_F(DriverTest, ClockMovesTheVirtualWallClock) {
    Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::seconds(1000)));
    ASSERT_TRUE(driver->Execute("clock +86400").ok);
    // 1000 + 86400 = 87400. The 60 frames below then add 1 second.
    EXPECT_EQ(Platform::Clock::UnixSeconds(), 87400);
    driver->Execute("frames 60");   // frames move it too, by their real length
    EXPECT_EQ(Platform::Clock::UnixSeconds(), 87401);
}

TEST_F(DriverTest, ScriptStopsAtTheFirstFailureWithItsLineNumber) {
    std::istringstream in("frames 1\n# comment\n\nexpect Home/Hidden active true\nframes 100\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver->RunScript(in, out, err), 1);
    EXPECT_NE(err.str().find("line 4"), std::string::npos);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(DriverTest, JsonLinesAnswerEachRequest) {
    // The third line starts with a brace and so is read as a request, not as a command. Its
    // failure makes the exit code 1 but does not stop the lines after it.
    std::istringstream in(
        "{\"cmd\":\"frames\",\"args\":[\"2\"]}\n"
        "query Home\n"
        "{not json\n"
        "app quit\n"
        "frames 1\n");
    std::ostringstream out;
    EXPECT_EQ(driver->RunJsonLines(in, out), 1);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(answers.size(), 4u);   // stops after quit
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["output"]["name"], "Home");
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_TRUE(app->hasQuit());
}

TEST(DriverSplit, QuotesGroupWords) {
    EXPECT_EQ(Driver::Split("tap \"Game/My Button\" x"), (Driver::Args{"tap", "Game/My Button", "x"}));
    EXPECT_EQ(Driver::Split("  a\t b  "), (Driver::Args{"a", "b"}));
    // An empty pair of quotes is still a word.
    EXPECT_EQ(Driver::Split("say \"\""), (Driver::Args{"say", ""}));
}

}  // namespace
}  // namespace Engine
