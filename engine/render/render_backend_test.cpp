/*
 * Drives the headless and window render backends and checks what comes out: pixels, image files,
 * input events and application state. A drawing test sets the clear colour, draws through the
 * backend's renderer, calls Render and only then reads pixels back. An input test pushes raw SDL
 * events, lets PollEvents translate them, calls Input::BeginFrame and then reads Input. Window
 * tests share a fixture that runs each of them once per renderer kind. Input, the target frame
 * rate, SDL hints and the environment outlive a single test, so tests that change them reset or
 * restore them.
 */
#include "engine/render/render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/driver_leak_excuse.h"
#include "engine/render/texture.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
constexpr Color PINK = Color::FromBytes(255, 128, 170);
constexpr Color LILAC = Color::FromBytes(244, 238, 252);

TEST(ParseWindowSize, AcceptsWidthByHeightOnly) {
    struct Case {
        const char* text;
        std::optional<PixelSize> want;
    };
    // Either case of the separator is accepted. Signs, zero, leading spaces and trailing text are
    // refused, and so is a size that is too large: 1920 passes but 20000 does not.
    const Case cases[] = {
        {"540x960", PixelSize{540, 960}}, {"1080X1920", PixelSize{1080, 1920}}, {"1x1", PixelSize{1, 1}},
        {"540", std::nullopt},            {"x960", std::nullopt},               {"540x", std::nullopt},
        {"0x960", std::nullopt},          {"-5x10", std::nullopt},              {"540x960x2", std::nullopt},
        {"20000x10", std::nullopt},       {" 540x960", std::nullopt},           {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.want) << c.text;
}

TEST(HeadlessBackend, DrawsDuringEventRenderAndWritesTheFrameAsPng) {
    // The process id keeps parallel runs apart. Nothing here creates the folder, so the write
    // further down succeeds only if WriteScreenshot makes it.
    const fs::path png = fs::temp_directory_path() / ("cc_shot_" + std::to_string(::getpid())) / "frame.png";
    auto owned = std::make_unique<HeadlessBackend>(HeadlessOptions{{120, 80}, 1.0 / 30});
    // Taken before the move below empties the pointer; the backend itself stays at the same
    // address, now owned by the application.
    HeadlessBackend& backend = *owned;
    Application app(std::move(owned));
    EXPECT_TRUE(app.headless());
    EXPECT_EQ(RenderBackend::Current(), &backend);
    EXPECT_EQ(Input::windowSize(), (Vec2{120, 80}));
    EXPECT_DOUBLE_EQ(backend.NextFrameSeconds(), 1.0 / 30);
    backend.renderer().setClearColor(LILAC);

    // Kept in a variable so that the same delegate can be removed again. The event is static and
    // the lambda holds a reference to this backend, so a delegate left behind would dangle once
    // the test ends.
    const auto draw = Delegate<>::FromLambda(&backend, "draw", [&backend] {
        backend.renderer().FillPixelRect({10, 10, 30, 20}, PINK);
    });
    Application::eventRender.Add(draw);
    app.Step();
    Application::eventRender.Remove(draw);

    EXPECT_EQ(backend.pixelSize(), (PixelSize{120, 80}));
    ASSERT_TRUE(backend.WriteScreenshot(png));
    const auto image = ReadImageFile(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 120);
    EXPECT_EQ(image->h, 80);
    // The fill covers x 10 to 39 and y 10 to 29, so (20, 20) lies inside it and (60, 60) shows the
    // clear colour.
    EXPECT_EQ(image->At(20, 20), (Image::Pixel{255, 128, 170}));
    EXPECT_EQ(image->At(60, 60), (Image::Pixel{244, 238, 252}));
    // The buffer starts with the red byte of the top-left pixel, which is background here.
    EXPECT_EQ(*image->rgb.data(), 244);
    fs::remove_all(png.parent_path());
}

TEST(HeadlessBackend, ScreenshotFailuresAreReportedNotHidden) {
    HeadlessBackend backend{HeadlessOptions{{16, 16}}};
    // A frame exists before the write is tried, so the failure below comes from the path and not
    // from missing pixels.
    backend.Render();
    Platform::LogCapture log;
    const fs::path blocker = fs::temp_directory_path() / ("cc_blocker_" + std::to_string(::getpid()));
    { std::ofstream(blocker) << "x"; }
    EXPECT_FALSE(backend.WriteScreenshot(blocker / "shot.png"));   // parent is a file
    EXPECT_TRUE(log.Contains("png: cannot write"));
    fs::remove(blocker);
    EXPECT_FALSE(WritePng(Image{}, "/tmp/never.png"));
}

TEST(HeadlessBackend, WorksWithoutADisplay) {
    // The test program runs under `env -u DISPLAY` in CI; make sure regardless.
    const char* saved = std::getenv("DISPLAY");
    // Copied because the pointer from getenv need not stay valid once the variable is unset.
    const std::string keep = saved ? saved : "";
    ::unsetenv("DISPLAY");
    {
        // The inner scope destroys the backend before DISPLAY is put back.
        HeadlessBackend backend{HeadlessOptions{{32, 32}}};
        // An explicit Clear cancels the renderer's pending background clear, so the frame stays
        // pink up to its last pixel, (31, 31).
        backend.renderer().Clear(PINK);
        backend.Render();
        EXPECT_EQ(backend.ReadPixels()->At(31, 31), (Image::Pixel{255, 128, 170}));
    }
    if (saved) ::setenv("DISPLAY", keep.c_str(), 1);
}

// The window backend against SDL's off-screen video driver, so it runs without a display;
// with the accelerated renderer the driver offers (param false) and the software one (true).
class WindowBackendOffscreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope
        // with a null app.
        bool found = false;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) found |= std::strcmp(SDL_GetVideoDriver(i), "offscreen") == 0;
        if (!found) GTEST_SKIP() << "SDL has no offscreen video driver";
        // SDL chooses its video driver when video starts, so the hint must be set before the
        // window is created.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Input::Reset();
        auto window = WindowBackend::Create({"Cosplay Closet", {90, 160}, true, false, GetParam(), true, {}});
        if (!window) GTEST_SKIP() << "no offscreen window";
        // Borrowed before the move; valid for as long as app lives.
        backend = window.get();
        app = std::make_unique<Application>(std::move(window));
    }
    void TearDown() override {
        // Destroys the window backend along with the application, before the hint and Input change
        // under it. The backend pointer must not be used after this.
        app.reset();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        Input::Reset();
    }
    // SDL copies the event, so callers may alter and push the same one again. A failed assertion
    // here returns from Push only; the calling test carries on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    }

    Testing::DriverLeakExcuse excuse;   // first member: covers set-up to tear-down
    WindowBackend* backend = nullptr;
    std::unique_ptr<Application> app;
};

TEST_P(WindowBackendOffscreen, TranslatesPointerKeyAndTextEvents) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10, down.button.y = 20;
    Push(down);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;   // ignored
    Push(right);
    SDL_Event touchTwin = down;
    touchTwin.button.which = SDL_TOUCH_MOUSEID;   // mouse copy of a touch: ignored
    Push(touchTwin);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f, finger.tfinger.y = 0.25f;
    Push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    Push(key);
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    Push(text);

    // Four presses were queued, three from the mouse and one from a finger; the right button and
    // the touch's mouse copy must drop out, leaving two in the order they were pushed.
    backend->PollEvents(*app);
    Input::BeginFrame();
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].position, (Vec2{10, 20}));
    // In the 90x160 window, 0.5 * 90 = 45 and 0.25 * 160 = 40.
    EXPECT_EQ(events[1].position, (Vec2{45, 40}));   // finger: normalised * window size
    // The platform's back key arrives as Escape.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    EXPECT_EQ(Input::textInput(), "é");
}

TEST_P(WindowBackendOffscreen, TranslatesApplicationNotifications) {
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    backend->PollEvents(*app);
    EXPECT_TRUE(app->isPaused());
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    backend->PollEvents(*app);
    EXPECT_FALSE(app->isPaused());
    // The application-level notifications must pause and resume just as the window events above
    // do.
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Push(bg);
    backend->PollEvents(*app);
    EXPECT_TRUE(app->isPaused());
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    Push(bg);
    backend->PollEvents(*app);
    EXPECT_FALSE(app->isPaused());
    // Checked before the quit event is pushed, so that pausing and resuming are known not to
    // request it.
    EXPECT_FALSE(app->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend->PollEvents(*app);
    EXPECT_TRUE(app->quitRequested());
}

TEST_P(WindowBackendOffscreen, FrameIsReadableAfterPresentAndTheLoopIsPaced) {
    EXPECT_FALSE(app->headless());
    // Only the software case has a certain answer; otherwise it depends on what the driver offers.
    if (GetParam()) {
        EXPECT_FALSE(backend->accelerated());
    }
    EXPECT_EQ(backend->pixelSize(), (PixelSize{90, 160}));
    // Must come before the first draw, because that draw is what clears the frame, using the
    // colour set at that moment.
    backend->renderer().setClearColor(LILAC);
    backend->renderer().FillPixelRect({0, 0, 45, 80}, PINK);   // top-left quarter
    backend->Render();
    const auto img = backend->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->At(10, 20), (Image::Pixel{255, 128, 170}));
    EXPECT_EQ(img->At(80, 20), (Image::Pixel{244, 238, 252}));
    EXPECT_EQ(img->At(10, 140), (Image::Pixel{244, 238, 252}));

    // The rate is shared by the whole process, so it is put back after the measurement.
    const int savedRate = Time::targetFrameRate();
    Time::setTargetFrameRate(50);
    // The first result is thrown away because it may include time spent before the loop; the three
    // that follow are measured from here.
    backend->NextFrameSeconds();
    double total = 0;
    for (int i = 0; i < 3; ++i) total += backend->NextFrameSeconds();
    Time::setTargetFrameRate(savedRate);
    // Three frames of 0.02 s make 0.06 s; the 10 % tolerance lowers the bound to 0.054 s. There is
    // no upper bound, since a busy machine may run slower.
    EXPECT_GE(total, 3 * 0.02 * 0.9);   // capped at 50 frames a second
}

// A window the player resizes draws its frame at the new size: never the old frame stretched.
TEST_P(WindowBackendOffscreen, AResizedWindowDrawsItsFrameAtTheNewSize) {
    SDL_SetWindowSize(backend->window(), 160, 90);
    // The new size reaches the backend and Input through the event queue, so polling has to come
    // before the size checks and the drawing.
    backend->PollEvents(*app);
    EXPECT_EQ(backend->pixelSize(), (PixelSize{160, 90}));
    EXPECT_EQ(Input::windowSize(), (Vec2{160, 90}));
    backend->renderer().setClearColor(LILAC);
    backend->renderer().FillPixelRect({0, 0, 80, 45}, PINK);   // top-left quarter of the new frame
    backend->Render();
    const auto img = backend->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 160);
    EXPECT_EQ(img->h, 90);
    // The fill ends at x 80 and y 45, and the three points sit close to that corner. A 90x160
    // frame stretched to 160x90 would move the edges to about x 142 and y 25, and all but the last
    // check would fail.
    EXPECT_EQ(img->At(75, 40), (Image::Pixel{255, 128, 170}));
    EXPECT_EQ(img->At(85, 40), (Image::Pixel{244, 238, 252}));
    EXPECT_EQ(img->At(75, 50), (Image::Pixel{244, 238, 252}));
}

TEST_P(WindowBackendOffscreen, TranslatesWheelTurnsWithThePointersPosition) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2, wheel.wheel.preciseY = -2.0f;
    wheel.wheel.mouseX = 30, wheel.wheel.mouseY = 40;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    SDL_Event flipped = wheel;   // "natural" scrolling: SDL reports the turn the other way round
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // The whole and precise values differ on purpose, to show which of them is used.
    flipped.wheel.x = 1, flipped.wheel.preciseX = 0.5f;
    Push(flipped);
    SDL_Event touch = wheel;     // synthesised from a touch: not a wheel
    touch.wheel.which = SDL_TOUCH_MOUSEID;
    Push(touch);
    backend->PollEvents(*app);
    Input::BeginFrame();
    const auto& turns = Input::wheelEvents();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].notches, (Vec2{0, -2}));
    EXPECT_EQ(turns[0].position, (Vec2{30, 40}));
    // The flipped turn (0.5, -2) is negated on both axes. The 0.5 comes from preciseX; the
    // whole-number x would have given -1.
    EXPECT_EQ(turns[1].notches, (Vec2{-0.5f, 2}));
}

TEST_P(WindowBackendOffscreen, TheIconIsSetFromAPngAndABadFileIsOnlyReported) {
    const auto dir = std::filesystem::temp_directory_path();
    Image icon;
    icon.w = icon.h = 16;
    // Three bytes a pixel, without alpha: 768 bytes for the 16x16 icon.
    for (int i = 0; i < 16 * 16; ++i) icon.rgb.insert(icon.rgb.end(), {255, 128, 170});
    const auto good = dir / ("cc-icon-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WritePng(icon, good));
    EXPECT_TRUE(backend->SetIcon(good));
    const auto bad = dir / ("cc-icon-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // SetIcon reads it.
    std::ofstream(bad) << "not a picture";
    EXPECT_FALSE(backend->SetIcon(bad));
    EXPECT_FALSE(backend->SetIcon(dir / "cc-no-such-icon.png"));
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

// The headless frame changes size mid-run (the driver's `resize`): pictures made before keep
// drawing, and the frame reads back at the new size.
TEST(HeadlessBackend, ResizesItsFrameAndKeepsItsTextures) {
    // Resizing the backend changes the window size held in Input, so the test starts from a clean
    // state and leaves one behind.
    Input::Reset();
    HeadlessBackend backend{HeadlessOptions{{32, 32}}};
    // 4x4 texels of four bytes each, filled below with opaque pink.
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 1] = 128, px[i + 2] = 170, px[i + 3] = 255;
    const TexturePtr tex = Texture::FromRGBA(backend.renderer(), 4, 4, px, "pink");
    // One size is wide and the other tall, so swapped width and height would show. The texture is
    // made once, before both resizes.
    for (PixelSize size : {PixelSize{48, 16}, PixelSize{20, 60}}) {
        ASSERT_TRUE(backend.Resize(size));
        EXPECT_EQ(backend.pixelSize(), size);
        EXPECT_EQ(Input::windowSize(), (Vec2{static_cast<float>(size.w), static_cast<float>(size.h)}));
        backend.renderer().setClearColor(LILAC);
        // The texture over the left half, in pixels (y down).
        backend.renderer().DrawTexture(*tex, {0, 0, 4, 4}, {0, 0, size.w / 2.0f, static_cast<float>(size.h)},
                                       {1, 0, 0, -1, 0, static_cast<float>(size.h)});
        backend.Render();
        const auto img = backend.ReadPixels();
        ASSERT_TRUE(img);
        EXPECT_EQ(img->w, size.w);
        EXPECT_EQ(img->h, size.h);
        // At 48x16 the texture covers x 0 to 23 over the full height, so (1, 14) is pink and (46,
        // 1) is background.
        EXPECT_EQ(img->At(1, size.h - 2), (Image::Pixel{255, 128, 170}));
        EXPECT_EQ(img->At(size.w - 2, 1), (Image::Pixel{244, 238, 252}));
    }
    // A size with a zero side is refused.
    EXPECT_FALSE(backend.Resize({0, 10}));
    Input::Reset();
}

// The generated names end in Default or Software, so a failure tells which renderer it came from.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowBackendOffscreen, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Default"; });

}  // namespace
}  // namespace Engine
