/*
 * Tests the UI and pixel commands through the text form of Execute, with a headless backend of 540
 * by 960 pixels that really produces frames. Two tests build a one-button scene, with or without a
 * cover on top, and the third drives the demo screen. Results are checked through the driver's own
 * `expect` commands, the JSON output, a click counter and PNG files. Each test starts from cleared
 * global state and writes to a temporary folder that is removed afterwards.
 */
#include "engine/automation/ui_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/automation/demo_ui.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace UI;

class UICommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        app = std::make_unique<Application>(std::make_unique<HeadlessBackend>(HeadlessOptions{{540, 960}, 1.0 / 60.0}));
        // The UI system and the commands are set up before any scene is loaded or frame run.
        UISystem::Install();
        RegisterUICommands();
        driver = std::make_unique<Driver>(*app);
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("ui_commands_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        driver.reset();
        // The button's listener captures this fixture, so the scene is unloaded while the fixture
        // is still whole.
        SceneManager::UnloadAll();
        app.reset();
        TweenManager::KillAll();
        fs::remove_all(folder);
    }
    // A canvas with a pink button "Panel/Btn" and, optionally, a cover over it.
    void BuildButtonScene(bool covered) {
        // The builder runs inside LoadScene below, so `covered` is captured by value and `clicks`
        // is reached through `this`.
        SceneManager::Register("Buttons", 5, [this, covered](Scene& s) {
            UINode canvas(s.CreateRoot("Canvas"));
            canvas.Add<Canvas>();
            UINode panel = canvas.Child("Panel").Stretch();
            // Sizes are in canvas units. On this 540-pixel-wide window two units make one pixel,
            // so the button appears as 150 by 60 pixels.
            UINode btn = panel.Child("Btn").Size(300, 120);
            btn.AddImage({}, Color::FromBytes(255, 128, 170));
            btn.AddButton().onClick.AddListener(this, "c", [this] { ++clicks; });
            // Created after "Panel", the cover lies in front of it, and at 400 by 400 it hides the
            // whole 300 by 120 button.
            if (covered) canvas.Child("Cover").Size(400, 400).AddImage({}, Color::White());
        });
        SceneManager::LoadScene("Buttons");
        // Runs one frame so that there is a picture for `shot`, which advances none itself.
        driver->AdvanceFrames(1);
    }
    std::unique_ptr<Application> app;
    std::unique_ptr<Driver> driver;
    fs::path folder;
    int clicks = 0;
};

TEST_F(UICommandsTest, TapGoesThroughTheRaycastSoACoveredButtonMissesIt) {
    BuildButtonScene(true);
    DriverResult r = driver->Execute("tap Canvas/Panel/Btn");
    // The tap succeeds even though the cover took it; only "hit" and the click counter tell the
    // difference.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.output["hit"], "Canvas/Cover");
    EXPECT_EQ(clicks, 0);
    // With the cover inactive, the same tap at the same point reaches the button.
    SceneManager::FindByPath("Canvas/Cover")->SetActive(false);
    r = driver->Execute("tap Canvas/Panel/Btn");
    EXPECT_EQ(r.output["hit"], "Canvas/Panel/Btn");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(driver->Execute("expect Canvas/Panel/Btn clicks 1").ok);
    EXPECT_FALSE(driver->Execute("tap Canvas/Cover").ok);   // inactive
    EXPECT_FALSE(driver->Execute("tap Canvas/Nothing").ok);
}

TEST_F(UICommandsTest, ShotWritesTheFrameAndExpectPixelReadsIt) {
    BuildButtonScene(false);
    const fs::path png = folder / "frame.png";
    ASSERT_TRUE(driver->Execute("shot " + png.string()).ok);
    ASSERT_TRUE(fs::exists(png));
    // The button is centred: 150 x 60 pixels around (270, 480).
    EXPECT_TRUE(driver->Execute("expect-pixel " + png.string() + " 270 480 255 128 170 2").ok);
    // A point outside the button shows the black background. The red channel is off by 255, far
    // beyond the default tolerance of 8, and the message must give the colour found.
    DriverResult miss = driver->Execute("expect-pixel " + png.string() + " 10 10 255 128 170");
    EXPECT_FALSE(miss.ok);
    EXPECT_NE(miss.error.find("is 0 0 0"), std::string::npos) << miss.error;
    DriverResult px = driver->Execute("pixel 270 480");
    ASSERT_TRUE(px.ok);
    EXPECT_EQ(px.output["g"], 128);
    EXPECT_FALSE(driver->Execute("expect-pixel " + (folder / "none.png").string() + " 1 1 0 0 0").ok);
}

TEST_F(UICommandsTest, TheDemoScreenAnswersTapsDragsAndTyping) {
    StartUIDemo();
    driver->AdvanceFrames(5);
    ASSERT_TRUE(driver->Execute("tap DemoCanvas/Buttons/BtnTap").ok);
    // The quotes keep "Tapped 1" together as one argument. It is not valid JSON, so `expect`
    // compares it as plain text.
    EXPECT_TRUE(driver->Execute("expect DemoCanvas/Buttons/BtnTap/Label text \"Tapped 1\"").ok);
    // No frame count is given, so the 250 units are covered in 10 moves of 25.
    DriverResult d = driver->Execute("drag DemoCanvas/List/Viewport 0 250");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.output["dragged"], "DemoCanvas/List/Viewport");
    // The `.1` picks the second element of an array value. At most 0.95 shows that the drag moved
    // the list, and the next check shows that the same value fails a range it lies outside.
    EXPECT_TRUE(driver->Execute("expect-range DemoCanvas/List/Viewport normalizedPosition.1 0 0.95").ok);
    EXPECT_FALSE(driver->Execute("expect-range DemoCanvas/List/Viewport normalizedPosition.1 0.99 1").ok);
    EXPECT_FALSE(driver->Execute("expect-range DemoCanvas/List/Viewport name 0 1").ok);   // not a number
    // The order matters: the tap gives the field focus, the text then goes into it, and Enter
    // submits it so that the greeting changes.
    ASSERT_TRUE(driver->Execute("tap DemoCanvas/Form/NameField").ok);
    ASSERT_TRUE(driver->Execute("type Rin").ok);
    ASSERT_TRUE(driver->Execute("key Enter").ok);
    EXPECT_TRUE(driver->Execute("expect DemoCanvas/Form/Greeting text \"Hello, Rin!\"").ok);
}

}  // namespace
}  // namespace Engine
