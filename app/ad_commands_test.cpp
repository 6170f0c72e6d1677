// The `ads` driver command over the whole start-up of the executable, in-process: the end-to-end
// script tests/e2e/ads_overlay.txt run as the game would run it, and the command's answers to
// bad input.
#include "app/ad_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/boot.h"
#include "app/options.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "framework/persistence/z_data_block.h"
#include "platform/ads/ad_network.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "platform/prefs/pref_store.h"
#include "sdk/ads/zintra_ads_sdk.h"

namespace App {
namespace {
namespace fs = std::filesystem;

// The source tree from the test's environment (__FILE__ may be relative to the build folder).
const fs::path SCRIPT = (std::getenv("CC_SOURCE_DIR") ? fs::path(std::getenv("CC_SOURCE_DIR"))
                                                      : fs::path(__FILE__).parent_path().parent_path()) /
                        "tests" / "e2e" / "ads_overlay.txt";

// Gives each test a private data folder and clears the process-wide state that the start-up
// touches, so that tests in one process do not see each other's adverts or preferences.
class AdCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cc-ads-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so `pattern` holds the real
        // folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Zintra::Sdk::ZintraAdsSdk::Reset();
        Platform::AdNetwork::Main().Reset();
    }
    void TearDown() override {
        Zintra::Sdk::ZintraAdsSdk::Reset();
        Platform::AdNetwork::Main().Reset();
        Zintra::Framework::ZDataBlocks::DetachAll();
        // The data blocks are detached and the preference store is closed before the folder they
        // may use is removed below.
        Platform::PrefStore::Main().Close();
        Platform::Clock::Reset();
        Platform::Settings::Clear();
        fs::remove_all(dir);
    }

    // The options of a run of `script` as tests/run_script.cmake starts it.
    Options OptionsFor(const fs::path& script) {
        std::vector<std::string> args;
        std::ifstream in(script);
        std::string first;
        std::getline(in, first);
        // A script may carry its own options on a first line starting with "#!". A line "#! --seed
        // 7" would give the two arguments "--seed" and "7", with the test's own options added
        // after them.
        if (first.rfind("#!", 0) == 0) {
            std::istringstream words(first.substr(2));
            for (std::string w; words >> w;) args.push_back(w);
        }
        for (const std::string& a : std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--script", script.string()})
            args.push_back(a);
        ParseResult parsed = ParseOptions(args);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        return parsed.options;
    }

    fs::path dir;
};

// Follows the order of a real run: configure the process, create the application, start the
// engine, install the adverts, then run the script through a driver.
TEST_F(AdCommandsTest, TheEndToEndScriptPassesThroughTheRealStartUp) {
    ASSERT_TRUE(fs::exists(SCRIPT)) << SCRIPT;
    const Options o = OptionsFor(SCRIPT);
    ConfigureProcess(o);
    std::ostringstream out, err;
    int code = -1;
    {
        // The inner block destroys the driver and then the application before the exit code is
        // checked and before TearDown resets the state they use.
        Engine::Application app(MakeBackend(o));
        StartEngine(app);
        InstallAdverts(o.seed.value_or(1));
        Engine::Driver driver(app);
        // Opened before the working directory changes, since SCRIPT may be a relative path.
        std::ifstream in(SCRIPT);
        const auto cwd = fs::current_path();
        fs::current_path(dir);   // `shot` writes beside the run, as the e2e runner does
        code = driver.RunScript(in, out, err);
        // Restored at once, because TearDown deletes the folder and the process should not be left
        // standing in it.
        fs::current_path(cwd);
        EXPECT_TRUE(fs::exists(dir / "ads_rewarded_watched.png"));
        app.Quit();
    }
    EXPECT_EQ(code, 0) << err.str() << "\n" << out.str();
}

// Pairs each bad line with a fragment of the reason it must give, then checks that good lines
// reach the network's state. InstallAdverts has to come first, as it registers the command.
TEST_F(AdCommandsTest, BadArgumentsFailWithAReason) {
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    ConfigureProcess(o);
    Engine::Application app(MakeBackend(o));
    StartEngine(app);
    InstallAdverts();
    Engine::Driver driver(app);
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"ads", "usage"},
        {"ads dance", "unknown ads subcommand"},
        {"ads force-fill maybe", "unknown advert error code"},
        {"ads force-fill no video", "neither an advert format nor a count"},
        {"ads force-fill no rewarded 0", "neither an advert format nor a count"},
        {"ads force-watch sometimes", "unknown outcome"},
        {"ads force-watch end banner", "banners have no show outcome"},
        {"ads fill-rate 1.5", "usage"},
        {"ads expect-reward maybe", "usage"},
        {"ads banner left", "usage"},
    };
    // Looks for a fragment rather than the whole message, so rewording the rest of a message does
    // not break the test. The line with count 0 covers the lower limit of 1.
    for (const auto& c : cases) {
        Engine::DriverResult r = driver.Execute(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << ": " << r.error;
    }
    // Good ones change the network as asked.
    ASSERT_TRUE(driver.Execute("ads force-fill NetworkTimeout app-open always").ok);
    ASSERT_TRUE(driver.Execute("ads fill-rate 0.25").ok);
    const Engine::DriverResult state = driver.Execute("ads state");
    ASSERT_TRUE(state.ok);
    EXPECT_EQ(state.output["forcedLoads"][0]["result"], "NetworkTimeout");
    EXPECT_EQ(state.output["forcedLoads"][0]["format"], "AppOpen");
    // The word "always" is stored as -1, so it must come back as that number.
    EXPECT_EQ(state.output["forcedLoads"][0]["count"], -1);
    EXPECT_FLOAT_EQ(state.output["fillRate"].get<float>(), 0.25f);
    // The SDK start-up ran with the first scene and installed the advert layer.
    EXPECT_EQ(state.output["managerInstalled"], true);
    app.Quit();
}

}  // namespace
}  // namespace App
