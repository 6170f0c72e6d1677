/*
 * Renders the two default popups over a mock game screen, saves a screenshot of each and checks
 * single pixels against the palette. The fixture starts the scene with drawing on, BuildScreen
 * puts coloured content behind the popup root, and PixelAt reads the frame back at a canvas
 * position. Each test must advance past the opening animation before it samples, or the scale and
 * the fade would shift positions and colours.
 */
#include "framework/popup/popup_templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_backend.h"
#include "engine/ui/text.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/popup_test_support.h"
#include "framework/popup/ui_popup_confirm.h"
#include "framework/popup/ui_popup_message.h"

namespace Zintra::Framework {
namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;

std::filesystem::path OutputDir() {
    // The environment variable wins over the compiled-in directory, and the temporary directory is
    // the last resort.
    if (const char* dir = std::getenv("CC_BINARY_DIR")) return dir;
#ifdef CC_POPUP_TEST_OUTPUT
    return CC_POPUP_TEST_OUTPUT;
#else
    return std::filesystem::temp_directory_path();
#endif
}

class PopupLookTest : public Testing::PopupTest {
protected:
    // Drawing is switched on, unlike in the base fixture, because these tests read pixels.
    void SetUp() override { Begin(true, {540, 960}); }

    // A plain lilac screen with a few white cards, so the dimmer has something to dim.
    void BuildScreen() {
        UINode screen = UINode::Create(*canvasObject, "Screen").Stretch();
        // Begin() has already made the popup root, so the screen has to move to the front of the
        // sibling list to be drawn behind it.
        screen.go().SetAsFirstSibling();
        screen.AddImage({}, PopupPalette::BACKGROUND);
        UINode bar = screen.Child("TopBar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 150);
        bar.AddImage({}, PopupPalette::HEADER);
        bar.Child("Title").Stretch().AddText("Cosplay Closet", 64, Color::White()).setOutline(4);
        // Three columns and two rows: tile 4 has column 1 and row 1, which puts it at (0, -80).
        for (int i = 0; i < 6; ++i) {
            UINode tile = screen.Child("Tile" + std::to_string(i))
                              .Anchor({0.5f, 0.5f})
                              .Size(300, 360)
                              .Pos(-340.0f + 340.0f * (i % 3), 360.0f - 440.0f * (i / 3));
            tile.AddImage(PopupSkin::Card(), Color(1, 1, 1, 0.95f));
            tile.Child("Swatch").Size(180, 180).Pos(0, 30).AddImage(PopupSkin::Circle(),
                                                                   i % 2 ? PopupPalette::SECONDARY : PopupPalette::PRIMARY);
        }
    }

    // Canvas units are halved and y is flipped, as image rows count from the top: (20, 20) reads
    // pixel (10, 949). A failed read is reported and gives a default pixel, so the test goes on.
    Engine::Image::Pixel PixelAt(Engine::Vec2 canvasPoint) {
        auto image = static_cast<Engine::RenderBackend&>(app->backend()).ReadPixels();
        EXPECT_TRUE(image.has_value());
        // The 1080 x 1920 canvas on 540 x 960 pixels, y up.
        return image ? image->At(static_cast<int>(canvasPoint.x / 2), static_cast<int>(959 - canvasPoint.y / 2))
                     : Engine::Image::Pixel{};
    }
};

TEST_F(PopupLookTest, ConfirmPopupOverALilacScreen) {
    BuildScreen();
    UIPopupConfirm* popup = UIPopupHelper::CreateConfirm(UIPopupConfirm::DEFAULT_TEMPLATE, "Unlock outfit?",
                                                         "Spend 300 coins to unlock the Starlight Dress?", {});
    ASSERT_NE(popup, nullptr);
    // 30 frames of 0.01 s, more than the 0.2 s opening.
    Advance(0.3f);
    ASSERT_TRUE(popup->isShown());

    const std::filesystem::path path = OutputDir() / "popup_confirm.png";
    ASSERT_TRUE(static_cast<Engine::RenderBackend&>(app->backend()).WriteScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::cout << "screenshot: " << path.string() << "\n";

    // The lilac background is dimmed, never black.
    const auto corner = PixelAt({20, 20});
    EXPECT_LT(corner.r, 200);
    EXPECT_GT(corner.r + corner.g + corner.b, 150);
    // The card is white below the header, the header band lavender, the yes button pink.
    const Engine::Rect card = popup->gameObject().Find("Panel")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // 30 units in from the edge is left of the text, which starts at 70.
    const auto white = PixelAt({card.x + 30, card.y + card.height / 2});
    EXPECT_GT(white.r, 245);
    EXPECT_GT(white.b, 245);
    // x + 60 lies past the 56-unit corner, and 20 units below the top is above the sparkles.
    const auto band = PixelAt({card.x + 60, card.y + card.height - 20});
    EXPECT_NEAR(band.r, 179, 6);
    EXPECT_NEAR(band.b, 227, 6);
    const Engine::Rect yes = popup->btnYes()->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // Near the left end at mid height, the sample misses both the rim and the centred label.
    const auto pink = PixelAt({yes.x + 30, yes.y + yes.height / 2});
    EXPECT_GT(pink.r, 240);
    EXPECT_LT(pink.g, 150);
}

}  // namespace
}  // namespace Zintra::Framework

namespace Zintra::Framework {
namespace {

TEST_F(PopupLookTest, MessagePopupOverALilacScreen) {
    BuildScreen();
    UIPopupMessage* popup = UIPopupHelper::CreateMessage(UIPopupMessage::DEFAULT_TEMPLATE, "Your outfit was saved to the archive!");
    ASSERT_NE(popup, nullptr);
    Advance(0.3f);
    ASSERT_TRUE(static_cast<Engine::RenderBackend&>(app->backend()).WriteScreenshot(OutputDir() / "popup_message.png"));
    // The button is found by its path, so renaming either node in the template breaks this test.
    const Engine::Rect ok = popup->gameObject().Find("Panel/BtnOk")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const auto pink = PixelAt({ok.x + 30, ok.y + ok.height / 2});
    EXPECT_GT(pink.r, 240);
    EXPECT_LT(pink.g, 150);
}

}  // namespace
}  // namespace Zintra::Framework
