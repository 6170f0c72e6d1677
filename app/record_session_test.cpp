// A session played in a window (SDL's off-screen video driver, synthetic mouse, wheel and key
// events through the window backend) is recorded with the session recorder, and the recorded
// script, given expectations of the state the session ended in, replays in the real executable
// headless from a fresh data folder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ad_commands.h"
#include "app/boot.h"
#include "engine/automation/driver.h"
#include "engine/automation/session_recorder.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/persistence/z_data_block.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/prefs/pref_store.h"

namespace App {
namespace {
namespace fs = std::filesystem;

// Ends in a slash because the two paths below are appended to it. The same strings find the
// objects and are later looked for in the recorded script, so they must match the scene exactly.
const std::string CHOICE = "Game/Canvas/Screens/CostumeChoice/Dressing/Panel/";
const std::string ITEMS = CHOICE + "Items/Viewport";
const std::string TABS = CHOICE + "Tabs/Viewport";

fs::path TempDir(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards. A failure
    // gives an empty path, which SetUp turns into a test failure.
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Gives each test a temporary folder with two data folders, so that the replay cannot pick up what
// the played session saved.
class RecordSession : public ::testing::Test {
protected:
    void SetUp() override {
        bool found = false;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) found |= std::strcmp(SDL_GetVideoDriver(i), "offscreen") == 0;
        // Skipping here leaves `work` empty, and TearDown relies on that to remove nothing.
        if (!found) GTEST_SKIP() << "SDL has no offscreen video driver";
        work = TempDir("cc-record");
        ASSERT_FALSE(work.empty());
        fs::create_directories(work / "played");
        fs::create_directories(work / "replayed");
    }
    void TearDown() override {
        std::error_code ec;
        if (!work.empty()) fs::remove_all(work, ec);
    }

    // The window pixel at the centre of an object.
    static SDL_Point At(const std::string& path) {
        Engine::GameObject* go = Engine::SceneManager::FindByPath(path);
        // Records the failure but does not stop the test; the caller gets the point 0,0.
        if (!go) ADD_FAILURE() << "no object at " << path;
        auto* rt = go ? go->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!rt || !rt->rootCanvas()) return {0, 0};
        // The centre goes from the object's own space to the canvas and then to the window, and is
        // cut to whole pixels. It holds only for the current layout, so a caller asks again after
        // things have moved.
        const Engine::Vec2 c = rt->rootCanvas()->CanvasToWindow(rt->LocalToCanvas().Apply(rt->rect().center()));
        return {static_cast<int>(c.x), static_cast<int>(c.y)};
    }
    static void Mouse(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so only the one
        // that fits the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x, e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x, e.button.y = p.y;
        }
        // The event is copied into SDL's queue and has no effect until the application runs a
        // frame, which is why callers step frames between events.
        SDL_PushEvent(&e);
    }

    fs::path work;
};

TEST_F(RecordSession, APlayedSessionReplaysHeadlessToTheSameState) {
    Options o;
    o.dataDir = (work / "played").string();
    o.seed = 21;
    // The data blocks and the preference store are shared by the process, so they are released
    // before ConfigureProcess points it at another data folder.
    Zintra::Framework::ZDataBlocks::DetachAll();
    Platform::PrefStore::Main().Close();
    ConfigureProcess(o);
    // SDL picks its video driver when video starts, so the hint has to come before the window is
    // made.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto window = Engine::WindowBackend::Create({"Cosplay Closet", {540, 960}, true, false, true, true, {}});
    if (!window) GTEST_SKIP() << "no offscreen window";
    const fs::path script = work / "session.txt";
    std::string ended;   // expectations of the state the played session ended in
    {
        // The inner block destroys the application before the stores are released and the replay
        // is started.
        Engine::Application app(std::move(window));
        InstallAdverts(ProcessSeed());   // as the game's own run does: the banner covers what it covers
        StartEngine(app);
        // Made before the first frame, so the recording covers the session from its start. The
        // seed, time and size passed here are what the replay needs to begin alike.
        Engine::SessionRecorder recorder(script, {ProcessSeed(), Platform::Clock::UnixSeconds(), {540, 960}});
        auto frames = [&](int n) {
            // A fixed step of 1/60 second makes the waits independent of the machine's speed: 350
            // frames are about 5.8 seconds of game time.
            for (int i = 0; i < n; ++i) app.Frame(1.0 / 60.0);
        };
        auto click = [&](const std::string& path) {
            const SDL_Point p = At(path);
            Mouse(SDL_MOUSEBUTTONDOWN, p);
            frames(3);   // a press held a little
            Mouse(SDL_MOUSEBUTTONUP, p);
            frames(1);
        };
        frames(350);   // the splash and the loading cover
        click("Game/Canvas/Screens/Home/Cards/BtnDollMaker");
        frames(200);
        click(TABS + "/Content/Tab_Hair");
        frames(40);
        // Two notches of the wheel over the item list, then one sideways over the tab bar.
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.preciseY = -2;
        // The point is kept and used again as the start of the drag below.
        const SDL_Point items = At(ITEMS);
        wheel.wheel.mouseX = items.x, wheel.wheel.mouseY = items.y;
        SDL_PushEvent(&wheel);
        frames(20);
        const SDL_Point tabs = At(TABS);
        wheel.wheel.preciseY = -3;
        wheel.wheel.mouseX = tabs.x, wheel.wheel.mouseY = tabs.y;
        SDL_PushEvent(&wheel);
        frames(20);
        // A drag that pulls the item list up by 120 window pixels over 8 frames.
        Mouse(SDL_MOUSEBUTTONDOWN, items);
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            // The offset grows from 15 to 120 pixels, so the last motion already reaches the point
            // of release and letting go adds no jump.
            Mouse(SDL_MOUSEMOTION, {items.x, items.y - 15 * i});
            frames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, {items.x, items.y - 120});
        // Two seconds of frames let the list settle before its position is read.
        frames(120);

        const auto state = [](const std::string& path) {
            Engine::GameObject* go = Engine::SceneManager::FindByPath(path);
            // A missing object gives a null JSON value, which the assertion below reports before
            // anything is indexed.
            return go ? Engine::Driver::Describe(*go) : nlohmann::json();
        };
        const nlohmann::json itemsState = state(ITEMS), tabsState = state(TABS);
        ASSERT_TRUE(itemsState.contains("normalizedPosition"));
        // Element 1 is the vertical position and element 0 the horizontal one.
        const double itemsY = itemsState["normalizedPosition"][1].get<double>();
        const double tabsX = tabsState["normalizedPosition"][0].get<double>();
        EXPECT_LT(itemsY, 1.0) << "the wheel and the drag moved the item list";
        EXPECT_GT(tabsX, 0.0) << "the wheel moved the tab bar sideways";
        // The expectations are written as driver commands. Positions get a band of 0.01 on either
        // side, so 0.60 is accepted from 0.59 to 0.61, because the replay works from recorded
        // commands and not from the raw events.
        std::ostringstream expect;
        expect << "expect Game/Canvas/Screens/CostumeChoice active true\n"
               << "expect Game/Canvas/Screens/Home active false\n"
               << "expect-range " << ITEMS << " normalizedPosition.1 " << itemsY - 0.01 << " " << itemsY + 0.01 << "\n"
               << "expect-range " << TABS << " normalizedPosition.0 " << tabsX - 0.01 << " " << tabsX + 0.01 << "\n";
        ended = expect.str();
        // The recording is closed before the application quits, in the same order as in Run.
        ASSERT_TRUE(recorder.Finish());
        app.Quit();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    Zintra::Framework::ZDataBlocks::DetachAll();
    Platform::PrefStore::Main().Close();

    // An unreadable script becomes empty text and fails the checks below, instead of dereferencing
    // an empty optional.
    const std::string recorded = Platform::ReadFileText(script).value_or("");
    SCOPED_TRACE(recorded);
    EXPECT_EQ(recorded.rfind("#! --seed 21 --clock ", 0), 0u);
    EXPECT_NE(recorded.find("--window 540x960"), std::string::npos);
    // The line break in the pattern makes sure that the path ends there.
    EXPECT_NE(recorded.find("tap Game/Canvas/Screens/Home/Cards/BtnDollMaker\n"), std::string::npos);
    EXPECT_NE(recorded.find("tap " + TABS + "/Content/Tab_Hair\n"), std::string::npos);
    EXPECT_NE(recorded.find("wheel " + ITEMS), std::string::npos);
    EXPECT_NE(recorded.find("drag " + ITEMS), std::string::npos);
    {
        // Appending puts the expectations behind the last recorded command. The temporary stream
        // closes at the end of the statement, so the text is on disk before the replay reads it.
        std::ofstream(script, std::ios::app) << ended;
    }
    const char* bin = std::getenv("CC_BINARY_DIR");
    // Must be fatal, as a path cannot be built from a null pointer.
    ASSERT_NE(bin, nullptr) << "run through CTest (CC_BINARY_DIR names the build tree)";
    // No seed, clock or window is passed: main takes them from the script's first line. Removing
    // DISPLAY shows that the replay needs no screen, and the quotes keep paths with blanks whole.
    const std::string command = "env -u DISPLAY '" + (fs::path(bin) / "cosplay-closet").string() + "' --script '" +
                                script.string() + "' --data-dir '" + (work / "replayed").string() + "' > '" +
                                (work / "replay.log").string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    // Zero means that the program ran and every expectation held; otherwise its log is printed
    // with the failure.
    EXPECT_EQ(rc, 0) << Platform::ReadFileText(work / "replay.log").value_or("");
    Platform::Clock::Reset();
}

}  // namespace
}  // namespace App
