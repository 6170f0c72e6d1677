/*
 * Plays the demo through taps and queries on scene paths, in a headless application of 540 by 960
 * pixels, then checks the labels, the worn items and some pixels. The fixture clears the engine's
 * global state around each test, since scenes, input and time would otherwise carry over. One test
 * uses the small rig and catalogue of the test support, one the generated art, and one no rig at
 * all. The last two are opposites: depending on whether CharacterRig::Shared() finds a rig, one or
 * the other skips.
 */
#include "game/rig/character_demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <unistd.h>

#include "engine/automation/driver.h"
#include "engine/automation/ui_commands.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_backend.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/rig/character.h"
#include "game/rig/character_skin.h"
#include "game/rig/rig_test_support.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// The demo run headless through the automation driver, as a tester would script it.
class CharacterDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::SceneManager::UnloadAll();
        // Each test registers the demo scene under the same name, so the registration of the test
        // before has to go.
        Engine::SceneManager::ClearRegistry();
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}, 1.0 / 60}));
        Engine::Input::InstallFrameHook();
        Engine::RegisterUICommands();
        driver = std::make_unique<Engine::Driver>(*app);
        // Screenshots go where CC_RIG_SHOTS_DIR says, else to a scratch folder.
        const char* shots = std::getenv("CC_RIG_SHOTS_DIR");
        // The process id keeps test processes that run side by side out of each other's folder.
        shotDir = shots ? fs::path(shots) : fs::path(::testing::TempDir()) / ("rig_demo_" + std::to_string(::getpid()));
        fs::create_directories(shotDir);
    }
    // The driver goes first because it works on the application, and the scenes are unloaded while
    // the application and its backend still exist.
    void TearDown() override {
        driver.reset();
        Engine::SceneManager::UnloadAll();
        app.reset();
        Engine::UI::EventSystem::Reset();
        Engine::Input::Reset();
        // Only the scratch folder is deleted; a folder named by the variable keeps its pictures.
        if (!std::getenv("CC_RIG_SHOTS_DIR")) fs::remove_all(shotDir);
    }
    // A failed ASSERT here leaves only this helper: the test is marked as failed but carries on
    // with its next line.
    void Run(const std::string& line) {
        const Engine::DriverResult r = driver->Execute(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.error;
    }
    std::string Text(const std::string& path) {
        Engine::GameObject* go = Engine::SceneManager::FindByPath(path);
        return go ? Engine::Driver::Describe(*go).value("text", std::string("?")) : "missing " + path;
    }
    // Looked up anew on each call, because the scene and its character are built only once the
    // demo has started.
    CharacterSkin* Skin() {
        Engine::GameObject* go = Engine::SceneManager::FindByPath("DemoCanvas/Stage/Target/Character");
        return go ? go->GetComponent<CharacterSkin>() : nullptr;
    }
    // Taps "Next slot" until the slot label names `slot`.
    void GoToSlot(const std::string& slot) {
        // The limit of 40 taps ends the loop when no such slot exists, and the check after it then
        // fails. The space after the name keeps "Hat" from matching a longer name that begins the
        // same way.
        for (int i = 0; i < 40 && Text("DemoCanvas/Panel/SlotLabel").find("Slot: " + slot + " ") == std::string::npos; ++i)
            Run("tap DemoCanvas/Panel/BtnSlotNext");
        ASSERT_NE(Text("DemoCanvas/Panel/SlotLabel").find("Slot: " + slot + " "), std::string::npos);
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::Driver> driver;
    fs::path shotDir;
};

TEST_F(CharacterDemoTest, ButtonsWalkTheSlotsAndItemsPoseAndShowThePictures) {
    StartCharacterDemo({RigTest::Rig(), RigTest::Catalogue()});
    Run("frames 3");
    ASSERT_TRUE(Skin());
    EXPECT_EQ(Text("DemoCanvas/Panel/Status"), "Idle");
    // rfind with position 0 can match only at the start, so this is a "begins with" test.
    // BodyColor is the first slot that has items.
    EXPECT_EQ(Text("DemoCanvas/Panel/SlotLabel").rfind("Slot: BodyColor", 0), 0u) << Text("DemoCanvas/Panel/SlotLabel");
    Run("shot " + (shotDir / "character_demo_idle.png").string());

    // The frame: a lilac background, and the character standing in the stage.
    auto img = Engine::RenderBackend::Current()->ReadPixels();
    ASSERT_TRUE(img);
    // Near the screen's corner, in the margin around the stage. The limits hold for both ends of
    // the gradient, (244, 238, 252) and (230, 218, 248).
    const Engine::Image::Pixel corner = img->At(2, 2);
    EXPECT_GT(corner.b, 230);
    EXPECT_GT(corner.r, 220);
    EXPECT_LT(corner.g, corner.b) << "lilac";

    GoToSlot("Hat");
    EXPECT_EQ(Text("DemoCanvas/Panel/ItemLabel").rfind("(none)", 0), 0u);
    // From "none", one step on is the first item of the list.
    Run("tap DemoCanvas/Panel/BtnItemNext");
    Run("expect DemoCanvas/Stage/Target/Character costumes.Hat \"hat/beret_red\"");
    EXPECT_EQ(Text("DemoCanvas/Panel/ItemLabel").rfind("hat/beret_red", 0), 0u);
    Run("tap DemoCanvas/Panel/BtnItemPrev");   // back to none: the slot is emptied
    Run("expect DemoCanvas/Stage/Target/Character costumes.Hat null");
    Run("tap DemoCanvas/Panel/BtnItemPrev");   // around the ring to the last hat
    EXPECT_EQ(Skin()->GetCostumeConfig(CostumeType::Hat)->skin(), "moss/hood");

    GoToSlot("Dress");
    Run("tap DemoCanvas/Panel/BtnItemNext");
    EXPECT_EQ(Skin()->GetCostumeConfig(CostumeType::Dress)->skin(), "dress/sundress");
    GoToSlot("Hair");
    Run("tap DemoCanvas/Panel/BtnItemNext");
    Run("tap DemoCanvas/Panel/BtnPose");
    // The status is written in Update, so this also shows that a frame has run since the tap.
    EXPECT_EQ(Text("DemoCanvas/Panel/Status").rfind("Posing: wave", 0), 0u) << Text("DemoCanvas/Panel/Status");
    Run("wait 0.5");
    Run("shot " + (shotDir / "character_demo_dressed.png").string());
    Run("wait 1");
    // The two waits add up to 1.5 seconds, by which time the pose has ended and the character
    // idles again.
    EXPECT_EQ(Text("DemoCanvas/Panel/Status"), "Idle");

    // The pictures of the hair slot: "none" and one cell per item; a tap wears the item.
    Run("tap DemoCanvas/Panel/BtnPictures");
    Run("expect DemoCanvas/Pictures active true");
    EXPECT_EQ(Text("DemoCanvas/Pictures/Title"), "Hair pictures");
    // "None" and three hair items.
    Run("expect DemoCanvas/Pictures/Viewport/Content childCount 4");
    // Item0 is "none", so Item2 is the second hair of the list.
    Run("tap DemoCanvas/Pictures/Viewport/Content/Item2");
    EXPECT_EQ(Skin()->GetCostumeConfig(CostumeType::Hair)->skin(), "hair/twin_pink");
    Run("shot " + (shotDir / "character_demo_pictures.png").string());
    Run("tap DemoCanvas/Pictures/Viewport/Content/Item0");
    EXPECT_EQ(Skin()->GetCostumeConfig(CostumeType::Hair), nullptr);
    Run("tap DemoCanvas/Pictures/BtnClose");
    Run("expect DemoCanvas/Pictures active false");
    EXPECT_TRUE(fs::exists(shotDir / "character_demo_pictures.png"));
}

// The generated art of this build, when it has made it: the default character in its
// default outfit, then dressed up.
TEST_F(CharacterDemoTest, TheGeneratedArtDressesUp) {
    // Drops a rig that was set by hand, so that Shared() has to look for the generated one.
    CharacterRig::SetShared(nullptr);
    if (!CharacterRig::Shared()) GTEST_SKIP() << "no generated art in this build";
    StartCharacterDemo();
    Run("frames 3");
    ASSERT_TRUE(Skin());
    // The default outfit and the default items fill the slots.
    EXPECT_NE(std::find(Skin()->drawnSkins().begin(), Skin()->drawnSkins().end(), "shirt/tee_white"), Skin()->drawnSkins().end());
    Run("shot " + (shotDir / "character_demo_art_idle.png").string());
    // Many colours on the stage: a drawn figure, not an empty card.
    auto img = Engine::RenderBackend::Current()->ReadPixels(Engine::PixelRect{120, 80, 300, 460});
    ASSERT_TRUE(img);
    std::set<int> colours;
    for (int y = 0; y < img->h; y += 3)
        for (int x = 0; x < img->w; x += 3) {
            const auto p = img->At(x, y);
            // Packs red, green and blue into one number, 8 bits each, so that a set can count
            // distinct colours: (255, 128, 170) becomes 0xFF80AA. Alpha is left out.
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 40u);

    // In slot order, so the walk goes round once.
    for (const char* slot : {"Background", "Hat", "Dress", "Hair", "Boots"}) {
        // The slot found last is the starting point of the next search, which only goes forward.
        GoToSlot(slot);
        Run("tap DemoCanvas/Panel/BtnItemNext");
        Run("tap DemoCanvas/Panel/BtnItemNext");
    }
    Run("frames 20");
    Run("shot " + (shotDir / "character_demo_art_dressed.png").string());
    Run("tap DemoCanvas/Panel/BtnPose");
    Run("wait 0.3");
    Run("shot " + (shotDir / "character_demo_art_posing.png").string());
    Run("tap DemoCanvas/Panel/BtnSlotPrev");
    Run("tap DemoCanvas/Panel/BtnPictures");
    // Gives the new cells time to be laid out before the picture is taken.
    Run("frames 2");
    Run("shot " + (shotDir / "character_demo_art_pictures.png").string());
}

TEST_F(CharacterDemoTest, WithoutARigTheScreenSaysWhatIsMissing) {
    // An empty catalogue is enough: the rig is checked first.
    CharacterRig::SetShared(nullptr);
    StartCharacterDemo({nullptr, CostumeCatalogue{}});
    Run("frames 2");
    // Asked only after the demo has run: where Shared() does find a rig, the screen shows the
    // character and there is no message to check.
    if (CharacterRig::Shared()) GTEST_SKIP() << "this build has generated art; the message cannot show";
    Run("expect DemoCanvas/Message active true");
    EXPECT_NE(Text("DemoCanvas/Message").find("character rig is missing"), std::string::npos);
}

}  // namespace
}  // namespace Game
