/*
 * Runs the same checks on texture loading against three ways of storing texels, chosen by the test
 * parameter. The fixture builds one renderer per test and points r at it. The tests write small
 * PNGs with known texels into a temporary directory, load them singly, in bulk or ahead of time,
 * and compare the result texel by texel or through a rendered frame. Bad input is judged by the
 * placeholder texture and the captured log text. Checks that need an SDL texture are left out or
 * inverted when the renderer has none.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/asset_loader.h"
#include "engine/render/png.h"
#include "engine/render/driver_leak_excuse.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A translucent ramp: texel (x, y) = (x * 8, y * 8, 255 - x, 255 - y * 4).
std::vector<uint8_t> Ramp(int w, int h) {
    // The bytes are straight RGBA, not premultiplied. Red and green wrap at 256, so x = 32 gives
    // red 0 again, while alpha falls by 4 a row and would wrap from y = 64. Row 0 is the only
    // fully opaque row in the sizes used here.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 8);
            p[2] = static_cast<uint8_t>(255 - x), p[3] = static_cast<uint8_t>(255 - y * 4);
        }
    return px;
}

// Each place the texels can live: SDL's software texture (headless), our own buffer beside an
// accelerated renderer's texture, and our own buffer with no SDL renderer at all.
enum class Storage { Software, Accelerated, NoSdl };

// Only one of the three owners is filled for a given parameter, and r is a plain pointer into it,
// valid only while that owner lives. Tests go through r and look at the parameter only where
// behaviour differs by storage.
class TextureFiles : public ::testing::TestWithParam<Storage> {
protected:
    Testing::DriverLeakExcuse excuse;   // first member: covers set-up to tear-down
    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the same path, which works because TearDown removes the directory each time.
    fs::path dir = fs::temp_directory_path() / ("cc_texture_test_" + std::to_string(::getpid()));
    std::unique_ptr<HeadlessBackend> headless;
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<Renderer> bare;
    Renderer* r = nullptr;

    void SetUp() override {
        fs::create_directories(dir);
        switch (GetParam()) {
            case Storage::Software:
                headless = std::make_unique<HeadlessBackend>(HeadlessOptions{{64, 64}});
                r = &headless->renderer();
                break;
            case Storage::Accelerated:
                // SDL reads this hint when its video subsystem starts, so it has to be set before
                // the window backend is created.
                SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
                window = WindowBackend::Create({"texture test", {64, 64}, false, false, false, true, {}});
                // The skip returns from SetUp with r still null. GoogleTest then leaves out the
                // test body but still calls TearDown, so the directory and the hint are cleaned up
                // in this case too.
                if (!window || !window->accelerated()) GTEST_SKIP() << "no accelerated offscreen renderer";
                r = &window->renderer();
                break;
            case Storage::NoSdl:
                bare = std::make_unique<Renderer>(nullptr);
                r = bare.get();
                break;
        }
    }
    void TearDown() override {
        // The window goes first, while the driver hint it was created under is still in place.
        // Hints are process-wide, so the offscreen choice must not stay behind for later tests.
        window.reset();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        fs::remove_all(dir);
    }
    fs::path WritePicture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
        const auto png = EncodePng(w, h, 4, rgba);
        EXPECT_TRUE(png);
        // The write reports failure with a result that converts to true, hence the inverted check.
        EXPECT_FALSE(Platform::WriteFileAtomic(dir / name, *png));
        return dir / name;
    }
    fs::path WriteBytes(const std::string& name, std::span<const uint8_t> bytes) {
        EXPECT_FALSE(Platform::WriteFileAtomic(dir / name, bytes));
        return dir / name;
    }
    // Walks the texture's own width and height, so rgba must hold at least width x height x 4
    // bytes. A failed ASSERT leaves only this helper; the calling test carries on.
    static void ExpectTexels(const Texture& t, const std::vector<uint8_t>& rgba, const char* what) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * t.width() + x) * 4];
                ASSERT_EQ(t.PixelAt(x, y), Color::FromBytes(p[0], p[1], p[2], p[3])) << what << " at " << x << "," << y;
                // Row() gives packed 0xAARRGGBB words: ramp texel (1, 0) is (8, 0, 254, 255) and
                // must read 0xFF0800FE. Alpha is widened to unsigned before the shift because 128
                // or more moved up by 24 bits does not fit a signed int.
                ASSERT_EQ(t.Row(y)[x], static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2]) << what;
            }
    }
};

TEST_P(TextureFiles, LoadGivesTheFilesTexelsAndDrawsThem) {
    const auto rgba = Ramp(24, 20);
    const TexturePtr t = Texture::Load(*r, WritePicture("ramp.png", 24, 20, rgba));
    ASSERT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->size(), (PixelSize{24, 20}));
    EXPECT_EQ(t->name(), (dir / "ramp.png").string());
    ExpectTexels(*t, rgba, "loaded");
    EXPECT_FALSE(t->opaque());
    EXPECT_TRUE(t->IsOpaque({0, 0, 24, 1}));    // the top row has alpha 255
    // Adding row 1, whose alpha is 251, must be enough to make the rectangle count as translucent.
    EXPECT_FALSE(t->IsOpaque({0, 0, 24, 2}));
    ExpectTexels(*Texture::FromRGBA(*r, 24, 20, rgba), rgba, "from RGBA");
    EXPECT_TRUE(Texture::Load(*r, WritePicture("solid.png", 2, 2, std::vector<uint8_t>(16, 255)))->opaque());
    // Without an SDL renderer there is no SDL texture to inspect and no frame to read back, so the
    // NoSdl run ends here.
    if (!r->sdl()) return;

    ASSERT_NE(t->sdl(), nullptr);
    if (GetParam() == Storage::Software) {
        // One copy of the texels: ours are the software texture's own pixels.
        void* pixels = nullptr;
        int pitch = 0;
        // Only the address matters, so the texture is unlocked at once. SDL locks streaming
        // textures only, so this also requires that kind of texture.
        ASSERT_EQ(SDL_LockTexture(t->sdl(), nullptr, &pixels, &pitch), 0);
        SDL_UnlockTexture(t->sdl());
        EXPECT_EQ(pixels, static_cast<const void*>(t->Row(0)));
    }
    // Drawn 1:1 over black, each texel shows as its colour times its alpha.
    r->setClearColor(Color::Black());
    // The matrix maps y to 20 - y, turning the y-up local rectangle over so that texel row 0 lands
    // on screen row 0 and frame coordinates equal texel coordinates.
    r->DrawTexture(*t, {0, 0, 24, 20}, {0, 0, 24, 20}, Affine2D{1, 0, 0, -1, 0, 20});
    RenderBackend* backend = headless ? static_cast<RenderBackend*>(headless.get()) : window.get();
    backend->Render();
    const auto frame = backend->ReadPixels();
    ASSERT_TRUE(frame);
    // Two opposite corners and two inner points. Texel (5, 3) is (40, 24, 250, 243), so over black
    // its red should be about 40 * 243 / 255 = 38; the tolerance of 2 absorbs rounding in the
    // blend.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 3}, {23, 19}, {12, 10}}) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * 24 + x) * 4];
        const Image::Pixel seen = frame->At(x, y);
        EXPECT_NEAR(seen.r, p[0] * p[3] / 255.0, 2) << x << "," << y;
        EXPECT_NEAR(seen.g, p[1] * p[3] / 255.0, 2) << x << "," << y;
        EXPECT_NEAR(seen.b, p[2] * p[3] / 255.0, 2) << x << "," << y;
    }
}

TEST_P(TextureFiles, BadFilesGiveThePlaceholderWithOneLineNamingThePath) {
    const std::vector<uint8_t> good = *EncodePng(16, 16, 4, Ramp(16, 16));
    std::vector<uint8_t> bomb = good;   // claims 8192 x 8192 in a file of a few hundred bytes
    // A PNG keeps its width and height as big-endian 32-bit numbers at bytes 16 to 23, after the
    // signature and the header chunk's length and type. 00 00 20 00 is 8192, which as RGBA would
    // need 256 MiB.
    bomb[16] = 0, bomb[17] = 0, bomb[18] = 0x20, bomb[19] = 0, bomb[20] = 0, bomb[21] = 0, bomb[22] = 0x20, bomb[23] = 0;
    const std::string text = "GIF89a, not ours";
    struct Case {
        fs::path path;
        const char* reason;
    };
    // The text case begins with a GIF signature under a .png name, so the contents have to decide,
    // not the extension.
    const Case cases[] = {
        {dir / "absent.png", "cannot read"},
        {WriteBytes("empty.png", {}), "empty"},
        {WriteBytes("text.png", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), "not a PNG"},
        {WriteBytes("cut.png", std::span(good).first(good.size() / 2)), ""},
        {WriteBytes("bomb.png", bomb), ""},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so a line logged for one file cannot satisfy the check for the
        // next.
        Platform::LogCapture log;
        const TexturePtr t = Texture::Load(*r, c.path);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaceholder()) << c.path;
        EXPECT_EQ(t->PixelAt(0, 0), Color::FromBytes(255, 0, 255));
        const std::string line = "cannot load '" + c.path.string() + "'";
        EXPECT_NE(log.text().find(line), std::string::npos) << log.text();
        // First and last occurrence coincide only when the line appears once; the check above has
        // already ruled out that both are npos.
        EXPECT_EQ(log.text().find(line), log.text().rfind(line)) << log.text();
        EXPECT_NE(log.text().find(c.reason), std::string::npos) << log.text();
    }
}

TEST_P(TextureFiles, LoadManyAnswersAsLoadInOrder) {
    std::vector<fs::path> paths;
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < 12; ++i) {
        // Picks i = 3 and i = 8, so failures sit between good files and a result shifted by one
        // place would show. The empty picture pushed below marks these entries for the checking
        // loop.
        if (i % 5 == 3) {
            paths.push_back(dir / ("missing" + std::to_string(i) + ".png"));
            pictures.emplace_back();
            continue;
        }
        // Sizes run from 8 x 5 to 41 x 16, no two alike.
        const int w = 8 + i * 3, h = 5 + i;
        auto rgba = Ramp(w, h);
        rgba[0] = static_cast<uint8_t>(i);   // tell them apart
        paths.push_back(WritePicture("p" + std::to_string(i) + ".png", w, h, rgba));
        pictures.push_back(std::move(rgba));
    }
    Platform::LogCapture log;
    const std::vector<TexturePtr> loaded = Texture::LoadMany(*r, paths);
    ASSERT_EQ(loaded.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (pictures[i].empty()) {
            EXPECT_TRUE(loaded[i]->isPlaceholder()) << i;
            EXPECT_NE(log.text().find("cannot load '" + paths[i].string() + "'"), std::string::npos) << i;
            continue;
        }
        ASSERT_FALSE(loaded[i]->isPlaceholder()) << i;
        EXPECT_EQ(loaded[i]->name(), paths[i].string());
        ExpectTexels(*loaded[i], pictures[i], paths[i].c_str());
        EXPECT_EQ(loaded[i]->sdl() != nullptr, r->sdl() != nullptr) << i;
    }
    EXPECT_TRUE(Texture::LoadMany(*r, {}).empty());
}

TEST_P(TextureFiles, FilesLoadedAheadLoadAsTheirOwnDecodeWould) {
    const auto a = Ramp(10, 6), b = Ramp(7, 9);
    const fs::path pa = WritePicture("a.png", 10, 6, a), pb = WritePicture("b.png", 7, 9, b);
    const std::string text = "not a picture";
    const fs::path bad = WriteBytes("bad.png", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The third path reaches a.png through a "." component, so it differs from pa as text though
    // it names the same file. b.png is left out on purpose, to be decoded by LoadMany.
    Texture::LoadAhead(std::vector<fs::path>{pa, bad, dir / "." / "a.png"});   // the same file twice: decoded once
    // A mix: two loaded ahead, one not.
    Platform::LogCapture log;
    const std::vector<TexturePtr> loaded = Texture::LoadMany(*r, std::vector<fs::path>{pa, pb, bad});
    ASSERT_EQ(loaded.size(), 3u);
    // Has to come before the first sdl() call below, so that the adopted texels are read before
    // they can move; the same comparison is repeated afterwards.
    ExpectTexels(*loaded[0], a, "loaded ahead");
    ExpectTexels(*loaded[1], b, "decoded here");
    // The decoded texels are adopted; the first draw makes the SDL side, and with the software
    // renderer moves them into it (still one copy), reading the same.
    EXPECT_EQ(loaded[0]->sdl() != nullptr, r->sdl() != nullptr);
    ExpectTexels(*loaded[0], a, "loaded ahead, once drawn");
    if (r->sdl() && GetParam() == Storage::Software) {
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(loaded[0]->sdl(), nullptr, &pixels, &pitch), 0);
        SDL_UnlockTexture(loaded[0]->sdl());
        EXPECT_EQ(pixels, static_cast<const void*>(loaded[0]->Row(0)));
    }
    EXPECT_TRUE(loaded[2]->isPlaceholder());
    EXPECT_NE(log.text().find("cannot load '" + bad.string() + "': not a PNG"), std::string::npos) << log.text();
    // Taken once: a second load decodes the file again, to the same texels.
    ExpectTexels(*Texture::Load(*r, pa), a, "again");

    // Dropped texels are not used: with the file gone, the load reports it.
    Texture::LoadAhead(std::vector<fs::path>{pb});
    AssetLoader::Drop();
    // Removing the file separates the two outcomes: leftover texels would still give a picture,
    // whereas a real reload can only fail.
    fs::remove(pb);
    Platform::LogCapture later;
    EXPECT_TRUE(Texture::Load(*r, pb)->isPlaceholder());
    EXPECT_NE(later.text().find("cannot read"), std::string::npos) << later.text();
}

TEST_P(TextureFiles, APictureLoadedAheadDrawnScaledFirstLooksAsItDoesLater) {
    if (GetParam() != Storage::Software) GTEST_SKIP() << "scaled copies are the software renderer's";
    const auto a = Ramp(40, 30);
    const fs::path pa = WritePicture("scaled.png", 40, 30, a);
    Texture::LoadAhead(std::vector<fs::path>{pa});
    const TexturePtr t = Texture::Load(*r, pa);   // adopted texels, no SDL side yet
    const Sprite sprite = Sprite::FromTexture(t);
    // Maps local y to 18 - y, so the 18-unit-high sprite fills screen rows 0 to 17 the right way
    // up.
    const Affine2D UPRIGHT = Affine2D::TRS({0, 18}, 0, {1, -1});   // local y up, as the UI draws
    // Drawn at 24 x 18 in two frames: the first from a copy made from the texels at once, the
    // second after the SDL side exists; both as SDL scales it.
    auto frame = [&] {
        r->Clear(Color::Black());
        r->DrawSprite(sprite, {0, 0, 24, 18}, UPRIGHT);
        // Read before EndFrame, while the frame just drawn is still the current one.
        auto image = r->ReadPixels(PixelRect{0, 0, 24, 18});
        r->EndFrame();
        return image;
    };
    const auto first = frame();
    EXPECT_EQ(r->scaledCopies(), 1u);   // made on the first sight, from the texels
    (void)t->sdl();
    const auto second = frame();
    const TexturePtr plain = Texture::FromRGBA(*r, 40, 30, a, "plain");   // drawn through SDL's own path
    const Sprite plainSprite = Sprite::FromTexture(plain);
    r->Clear(Color::Black());
    r->DrawSprite(plainSprite, {0, 0, 24, 18}, UPRIGHT);
    const auto sdlOwn = r->ReadPixels(PixelRect{0, 0, 24, 18});
    r->EndFrame();
    ASSERT_TRUE(first && second && sdlOwn);
    int differing = 0, lit = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 24; ++x) {
            const auto p = first->At(x, y), q = sdlOwn->At(x, y);
            // Counts pixels that differ from a default-made Pixel. More than 300 of the 24 x 18 =
            // 432 must do so, so the images cannot pass merely by agreeing with each other.
            lit += p != decltype(p){};
            // A pixel counts once however many channels are off. One step per channel is allowed
            // against SDL's own scaling, while the first and second frames must match exactly.
            differing += std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1;
            EXPECT_EQ(first->At(x, y), second->At(x, y)) << x << "," << y;
        }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(differing, 0);
}

TEST_P(TextureFiles, OutlivingTheRendererLeavesAnEmptyTextureOfTheSameSize) {
    const TexturePtr t = Texture::Load(*r, WritePicture("keep.png", 10, 6, std::vector<uint8_t>(10 * 6 * 4, 255)));
    const TexturePtr grey = Texture::FromRGBA(*r, 10, 6, Ramp(10, 6));
    EXPECT_TRUE(t->opaque());
    EXPECT_EQ(grey->sdl(true) != nullptr, r->sdl() != nullptr);   // a grey variant made while it lived
    // Destroys whichever backend this run uses; the other two pointers are already null. From here
    // r dangles and must not be used, so the checks below go through the textures alone.
    headless.reset();
    window.reset();
    bare.reset();
    for (const TexturePtr& texture : {t, grey}) {
        EXPECT_EQ(texture->sdl(), nullptr);
        EXPECT_EQ(texture->sdl(true), nullptr);
        EXPECT_EQ(texture->renderer(), nullptr);
        EXPECT_EQ(texture->size(), (PixelSize{10, 6}));
        // The first texture was opaque before the renderer went, so this shows that the answer
        // follows the cleared texels and is not a remembered flag.
        EXPECT_FALSE(texture->opaque());
        EXPECT_FALSE(texture->IsOpaque({0, 0, 10, 6}));
        for (int y = 0; y < 6; ++y) {
            EXPECT_EQ(texture->PixelAt(9, y), Color::Clear());
            for (int x = 0; x < 10; ++x) ASSERT_EQ(texture->Row(y)[x], 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, TextureFiles,
                         ::testing::Values(Storage::Software, Storage::Accelerated, Storage::NoSdl),
                         [](const auto& info) {
                             // These strings end the test names, as in
                             // Storage/TextureFiles.<test>/Software, and GoogleTest accepts only
                             // letters, digits and underscores in them. A new Storage value needs
                             // a case here, one in SetUp and an entry in Values.
                             switch (info.param) {
                                 case Storage::Software: return std::string("Software");
                                 case Storage::Accelerated: return std::string("Accelerated");
                                 case Storage::NoSdl: return std::string("NoSdl");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace Engine
