// A portrait test scene drawn headless with every drawing feature, written as render_demo.png in
// the build folder for a person to look at, and checked at a few known points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_block.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr Color BACKGROUND = Color::FromBytes(244, 238, 252);
constexpr Color PLUM = Color::FromBytes(70, 40, 90);
constexpr Color PINK = Color::FromBytes(255, 128, 170);
constexpr Color PINK_RIM = Color::FromBytes(214, 84, 132);
constexpr Color TAB = Color::FromBytes(179, 146, 227);
constexpr Color TAB_OFF = Color::FromBytes(214, 209, 227);
constexpr Color GOLD = Color::FromBytes(255, 196, 64);
constexpr Color TEAL = Color::FromBytes(64, 200, 210);
constexpr Color GREEN = Color::FromBytes(96, 200, 120);

// A rounded rectangle with an anti-aliased edge and an optional rim, as RGBA.
TexturePtr RoundedRect(Renderer& r, int w, int h, float radius, Color fill, Color rim, float rimWidth) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(x + 0.5f, radius, w - radius), cy = std::clamp(y + 0.5f, radius, h - radius);
            const float d = radius - std::hypot(x + 0.5f - cx, y + 0.5f - cy);   // inside distance
            const float cover = std::clamp(d + 0.5f, 0.0f, 1.0f);
            const Color c = Color::Lerp(rim, fill, std::clamp(d - rimWidth + 0.5f, 0.0f, 1.0f));
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = Color::ToByte(c.a * cover);
        }
    return Texture::FromRGBA(r, w, h, px, "rounded");
}

Sprite Sliced(TexturePtr t, float border) {
    Sprite s = Sprite::FromTexture(std::move(t));
    s.border = {border, border, border, border};
    return s;
}

std::filesystem::path OutputDir() {
    if (const char* d = std::getenv("CC_BINARY_DIR")) return d;
    return CC_RENDER_TEST_OUTPUT;
}

TEST(RenderDemo, PortraitSceneWithEveryFeature) {
    constexpr int W = 540, H = 960;
    HeadlessBackend backend{HeadlessOptions{{W, H}}};
    Renderer& r = backend.renderer();
    r.setClearColor(BACKGROUND);
    // The UI's view: 1080x1920 reference canvas units (y up) scaled to the window.
    const float scale = static_cast<float>(W) / 1080.0f;
    const Affine2D canvas{scale, 0, 0, -scale, 0, static_cast<float>(H)};

    const Sprite panel = Sliced(RoundedRect(r, 64, 64, 24, Color(1, 1, 1, 0.95f), TAB_OFF, 3), 28);
    const Sprite button = Sliced(RoundedRect(r, 96, 96, 40, PINK, PINK_RIM, 6), 44);
    const Sprite pill = Sliced(RoundedRect(r, 64, 64, 31, Color::White(), TAB_OFF, 3), 31);
    const Sprite disc = Sprite::FromTexture(RoundedRect(r, 128, 128, 64, Color::White(), Color::White(), 0));
    const Sprite card = Sliced(RoundedRect(r, 48, 48, 16, Color::White(), TAB, 4), 18);

    // Top bar with coin and gem counters.
    r.FillRect({0, 1780, 1080, 140}, canvas, Color(1, 1, 1, 0.95f));
    TextStyle counter;
    counter.size = 44;
    counter.color = PLUM;
    counter.vertical = VerticalAlign::Middle;
    counter.horizontal = HorizontalAlign::Center;
    const float pills[2][2] = {{40, 0}, {420, 1}};
    TextBlock counters[2];
    for (int i = 0; i < 2; ++i) {
        const float x = pills[i][0];
        r.DrawSliced(pill, {x, 1805, 320, 90}, canvas);
        r.DrawSprite(disc, {x + 10, 1815, 70, 70}, canvas, i == 0 ? GOLD : TEAL);
        counters[i].Update(r, i == 0 ? "12,500" : "85", counter, {220, 90}, scale);
        counters[i].Draw(r, {x + 90, 1805, 220, 90}, canvas);
    }

    // Title.
    TextStyle title;
    title.size = 96;
    title.bold = true;
    title.color = PLUM;
    title.horizontal = HorizontalAlign::Center;
    TextBlock titleText;
    titleText.Update(r, "Cosplay Closet", title, {1080, 140}, scale);
    titleText.Draw(r, {0, 1610, 1080, 140}, canvas);

    // A pop-up card: header band, wrapped text in four languages, a rich-text line.
    r.DrawSliced(panel, {90, 930, 900, 660}, canvas, Color::White(), 1.5f);
    r.PushClip(Rect{90, 1490, 900, 100}, canvas);
    r.DrawSliced(panel, {90, 1430, 900, 160}, canvas, TAB, 1.5f);
    r.PopClip();
    TextStyle header = title;
    header.size = 56;
    header.color = Color::White();
    header.outlineWidth = 4;
    header.vertical = VerticalAlign::Middle;
    TextBlock headerText;
    headerText.Update(r, "Daily Reward", header, {900, 100}, scale);
    headerText.Draw(r, {90, 1490, 900, 100}, canvas);
    TextStyle body;
    body.size = 44;
    body.color = PLUM;
    body.lineSpacing = 1.1f;
    TextBlock bodyText;
    bodyText.Update(r,
                    "Win <color=orange>200 coins</color> and <color=#40C8D2>5 gems</color> today!\n"
                    "Tủ đồ hóa trang của bạn đã sẵn sàng.\n코스프레 옷장에 오신 것을 환영합니다.\n"
                    "コスプレのクローゼットへようこそ。",
                    body, {820, 400}, scale);
    bodyText.Draw(r, {130, 1010, 820, 400}, canvas);

    // Primary button with white, plum-outlined text.
    r.DrawSliced(button, {290, 780, 500, 130}, canvas);
    TextStyle label = header;
    label.size = 60;
    TextBlock labelText;
    labelText.Update(r, "Play", label, {500, 130}, scale);
    labelText.Draw(r, {290, 780, 500, 130}, canvas);

    // Progress: horizontal fill on a track, and a radial ring.
    // Filled images stretch the whole sprite (borders ignored), so the bar has its own picture.
    const Sprite bar = Sprite::FromTexture(RoundedRect(r, 280, 30, 15, Color::White(), Color::White(), 0));
    r.DrawSliced(pill, {90, 680, 560, 60}, canvas, TAB_OFF);
    r.DrawFilled(bar, {90, 680, 560, 60}, canvas, {FillMethod::Horizontal, 0, 0.65f, true}, GREEN);
    r.DrawSprite(disc, {760, 560, 220, 220}, canvas, TAB_OFF);
    r.DrawFilled(disc, {760, 560, 220, 220}, canvas, {FillMethod::Radial360, 2, 0.7f, true}, PINK);
    r.DrawSprite(disc, {800, 600, 140, 140}, canvas, Color::White());
    TextStyle percent = counter;
    percent.size = 40;
    TextBlock percentText;
    percentText.Update(r, "70%", percent, {140, 140}, scale);
    percentText.Draw(r, {800, 600, 140, 140}, canvas);

    // A masked list of item cards: the fourth is cut by the mask, the locked one is grey.
    const Rect mask{90, 300, 900, 220};
    r.FillRect(mask, canvas, Color(1, 1, 1, 0.6f));
    r.PushClip(mask, canvas);
    for (int i = 0; i < 4; ++i) {
        const Rect cell{110.0f + i * 250, 320, 230, 180};
        r.DrawSliced(card, cell, canvas, Color::White(), 1, true, /*grey=*/i == 2);
        r.DrawSprite(disc, {cell.x + 65, cell.y + 40, 100, 100}, canvas, i % 2 ? TEAL : GOLD, /*grey=*/i == 2);
    }
    r.PopClip();

    // A "character": textured triangles placed by an orthographic camera, rotated like a bone.
    const Camera cam({0, 0}, 5, {0, 0, W, H});
    Mesh limb;
    AppendSliced(limb, card, {-0.6f, -1.2f, 1.2f, 2.4f}, Color::White(), 0.01f);
    r.DrawMesh(card.texture.get(), limb, cam.WorldToPixelMatrix() * Affine2D::TRS({-1.5f, -4.25f}, 20, {0.55f, 0.55f}), PINK);
    r.DrawMesh(card.texture.get(), limb, cam.WorldToPixelMatrix() * Affine2D::TRS({-0.6f, -4.25f}, -15, {0.45f, 0.45f}),
               TEAL.WithAlpha(0.7f));

    backend.Render();
    const auto path = OutputDir() / "render_demo.png";
    ASSERT_TRUE(backend.WriteScreenshot(path)) << path;
    const Image img = *ReadImageFile(path);
    ASSERT_EQ(img.w, W);
    ASSERT_EQ(img.h, H);

    auto at = [&](float cx, float cy) {   // canvas units -> pixel
        const Vec2 p = canvas.Apply({cx, cy});
        return img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_EQ(at(540, 30), (Image::Pixel{244, 238, 252}));   // background
    EXPECT_EQ(at(540, 795), (Image::Pixel{255, 128, 170}));   // button body (under no text)
    EXPECT_EQ(at(300, 710), (Image::Pixel{96, 200, 120}));    // filled part of the bar
    EXPECT_EQ(at(620, 710), (Image::Pixel{214, 209, 227}));   // unfilled track
    EXPECT_EQ(at(870, 770), (Image::Pixel{255, 128, 170}));   // radial ring, swept part
    const auto cut = at(995, 400);                            // just outside the mask: no card
    EXPECT_TRUE(cut.r > 240 && cut.g > 235) << int(cut.r) << "," << int(cut.g) << "," << int(cut.b);
    const auto grey = at(110 + 2 * 250 + 115, 410);           // locked card's gold disc, grey-scale
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_LT(grey.r, 230);
}

}  // namespace
}  // namespace Engine
