/*
 * Checks the picture lookup against real PNG files, written to a temporary folder that is the
 * renderer's only search path. Each test writes the pictures it needs, asks UiArt for them and
 * compares sizes, a pixel or the texture itself. The picture cache is static and outlives a test,
 * so the fixture clears it before and after each one. The last test stays outside the fixture
 * because it needs a process state with no renderer.
 */
#include "game/progression/ui_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/render/asset_cache.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "game/core/factory_sprite.h"
#include "game/progression/ui_avatar_player.h"
#include "game/progression/widgets_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// A drawing renderer whose asset search path is only a private folder of test pictures.
class UiArtTest : public Testing::WidgetTest {
protected:
    void SetUp() override {
        // Begin comes first because the search path below is set on the current renderer.
        Begin(true);
        UiArt::ClearCache();
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all drops leftovers of an earlier run with the same id.
        _folder = fs::temp_directory_path() / ("ui_art_test_" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder / "ui");
        ASSERT_NE(Engine::Renderer::Current(), nullptr);
        // Replaces the whole list, so pictures in the normal asset folders cannot answer a lookup.
        Engine::Renderer::Current()->assets().setSearchPaths({_folder});
    }
    void TearDown() override {
        // Both static stores are emptied before the base class tears down, so no sprite of this
        // test is carried into the next.
        UiArt::ClearCache();
        UIAvatarPlayer::setAvatars({});
        WidgetTest::TearDown();
        fs::remove_all(_folder);
    }
    // Writes a picture of one colour with only the red channel set. The pixels are packed RGB,
    // three bytes each: 12 x 7 takes 252 bytes, of which every third is red.
    void WritePicture(const std::string& name, int w, int h, uint8_t red) {
        Engine::Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
        for (size_t i = 0; i < image.rgb.size(); i += 3) image.rgb[i] = red;
        ASSERT_TRUE(Engine::WritePng(image, _folder / "ui" / (name + ".png")));
    }
    fs::path _folder;
};

TEST_F(UiArtTest, PresentPictureLoadsOnceAtItsSize) {
    WritePicture("icon_home", 12, 7, 200);
    const Engine::Sprite sprite = UiArt::Get("icon_home");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite.isPlaceholder());
    EXPECT_EQ(sprite.size().x, 12);
    EXPECT_EQ(sprite.size().y, 7);
    // Red 200 reads back as about 0.784; the tolerance allows for roughly two steps of 1/255.
    EXPECT_NEAR(sprite.texture->PixelAt(3, 3).r, 200 / 255.0f, 0.01f);
    // Cached: the same texture again, even after the file is gone.
    fs::remove(_folder / "ui" / "icon_home.png");
    EXPECT_EQ(UiArt::Get("icon_home").texture, sprite.texture);
}

TEST_F(UiArtTest, MissingPictureIsEmptyWithOneLogLine) {
    // The capture must exist before the first Get, since only that call logs the miss.
    Platform::LogCapture log;
    EXPECT_FALSE(UiArt::Get("icon_nowhere"));
    EXPECT_FALSE(UiArt::Get("icon_nowhere"));
    const std::string& text = log.text();
    const auto first = text.find("ui/icon_nowhere.png");
    ASSERT_NE(first, std::string::npos) << text;
    // Searching from one past the first hit finds a second log line if the cached miss was
    // reported again.
    EXPECT_EQ(text.find("ui/icon_nowhere.png", first + 1), std::string::npos) << "logged twice:\n" << text;
    // Once the file appears, a cleared cache finds it.
    WritePicture("icon_nowhere", 4, 4, 10);
    // Needed because the miss itself is cached and would hide the new file.
    UiArt::ClearCache();
    EXPECT_TRUE(UiArt::Get("icon_nowhere"));
}

TEST_F(UiArtTest, TabAndAvatarNames) {
    struct Case {
        CostumeType type;
        const char* name;
    };
    for (const Case c : {Case{CostumeType::Hat, "tab_hat"}, Case{CostumeType::Earring_R, "tab_earring_r"},
                         Case{CostumeType::BackgroundGradient, "tab_backgroundgradient"},
                         Case{CostumeType::BodyColor, "tab_bodycolor"}, Case{CostumeType::Unset, ""},
                         Case{static_cast<CostumeType>(7), ""}})
        EXPECT_EQ(UiArt::TabName(c.type), c.name) << static_cast<int>(c.type);
    // Unset has no tab name, so this returns before any file is looked for.
    EXPECT_FALSE(UiArt::Tab(CostumeType::Unset));
    struct AvatarCase {
        int index;
        const char* name;
    };
    for (const AvatarCase c : {AvatarCase{0, "avatar_00"}, AvatarCase{7, "avatar_07"}, AvatarCase{23, "avatar_23"},
                               AvatarCase{24, "avatar_23"}, AvatarCase{-5, "avatar_00"}})
        EXPECT_EQ(UiArt::AvatarName(c.index), c.name) << c.index;
    // The two pictures differ in size, so the width tells which one was returned: 5 for the left
    // earring tab, 6 for avatar_23, which index 99 is clamped to.
    WritePicture("tab_earring_l", 5, 5, 1);
    WritePicture("avatar_23", 6, 6, 2);
    EXPECT_EQ(UiArt::Tab(CostumeType::Earring_L).size().x, 5);
    EXPECT_EQ(UiArt::Avatar(99).size().x, 6);
}

TEST_F(UiArtTest, PreloadAllDecodesEveryPictureButTheAvatars) {
    WritePicture("icon_home", 4, 4, 10);
    WritePicture("tab_hat", 5, 5, 20);
    WritePicture("avatar_03", 6, 6, 30);
    Engine::AssetCache& assets = Engine::Renderer::Current()->assets();
    // Counted relative to what the cache already holds. Three files are written, but avatar_03 is
    // left out, so the count grows by two.
    const size_t before = assets.textureCount();
    UiArt::PreloadAll();
    EXPECT_EQ(assets.textureCount(), before + 2);
    // Found loaded afterwards: asking for them decodes nothing more.
    EXPECT_EQ(UiArt::Get("tab_hat").size().x, 5);
    EXPECT_EQ(UiArt::Get("icon_home").size().x, 4);
    EXPECT_EQ(assets.textureCount(), before + 2);
}

TEST_F(UiArtTest, InstallAvatarPicturesFollowsTheConfiguredList) {
    const auto& names = FactorySprite::avatars();
    // The test uses the fourth name, so a shorter list has to stop it here.
    ASSERT_GE(names.size(), 4u);
    WritePicture(names[3], 9, 9, 77);
    InstallAvatarPictures();
    ASSERT_EQ(UIAvatarPlayer::avatarCount(), names.size());
    // Only the picture of entry 3 was written, so entry 0 has no file and comes back empty.
    EXPECT_FALSE(UIAvatarPlayer::Avatar(0));
    const Engine::Sprite third = UIAvatarPlayer::Avatar(3);
    ASSERT_TRUE(third);
    EXPECT_NEAR(third.texture->PixelAt(1, 1).r, 77 / 255.0f, 0.01f);
    EXPECT_EQ(UIAvatarPlayer::Avatar(3).texture, third.texture);   // loaded once, then kept
}

TEST(UiArtWithoutRenderer, GivesEmptySprites) {
    // Guards the premise: a renderer left behind by an earlier test would make the checks below
    // meaningless.
    ASSERT_EQ(Engine::Renderer::Current(), nullptr);
    UiArt::ClearCache();
    EXPECT_FALSE(UiArt::Get("icon_home"));
    EXPECT_FALSE(UiArt::Avatar(0));
}

}  // namespace
}  // namespace Game
