// Every screen of the game, one by one, as a player reaches it through the driver: whole
// frames (input, update, tweens, layout, the animations running, drawing, present) over
// FRAMES frames, headless in the software renderer at 540 x 960 and at 1080 x 1920, against a
// bare clear + present of the same size in the same game. Each screen and size runs in a
// game of its own (a child process started on the hub), so screens do not share warm caches
// or left-over state.
//
// For each it prints p50 and p99 of the frame, the bare frame's p50 and the ratio of the two
// p50s. Goals: p99 <= 8.3 ms at 540 x 960 and <= 16.7 ms at 1080 x 1920 (a phone without a
// GPU at 60 frames a second).
//
// Another screen is one line in SCREENS: its name and the driver lines that bring the game
// from the hub to it (with settings of its own, or from the start instead of the hub, when it
// needs them). --only=TEXT measures only the screens whose name holds TEXT.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "bench/game_support.h"
#include "engine/render/renderer.h"

namespace {

using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;

struct Screen {
    const char* name;
    Lines setup;               // driver lines run from the hub (or from the start, below)
    Settings settings = {};    // beyond the instant splash and loading cover
    bool fromStart = false;    // the setup starts right after the game starts, not on the hub
};

constexpr const char* CHOICE = "Game/Canvas/Screens/CostumeChoice";
#define WARDROBE "tap Game/Canvas/Screens/Home/Cards/BtnDollMaker", "frames 30", "expect Game/Canvas/Screens/CostumeChoice active true"
#define TAB(slot) "tap Game/Canvas/Screens/CostumeChoice/Dressing/Panel/Tabs/Viewport/Content/Tab_" slot, "frames 10"

const Screen SCREENS[] = {
    {"hub", {}},
    {"loading cover", {"frames 30", "expect Game/Canvas/Loading active true"}, {{"loading.duration", "1000"}}, true},
    {"wardrobe, body colour tab", {WARDROBE}},
    {"wardrobe, hat tab", {WARDROBE, TAB("Hat")}},
    {"wardrobe, dress tab", {WARDROBE, TAB("Dress")}},
    {"wardrobe, hair tab (longest)", {WARDROBE, TAB("Hair")}},
    {"wardrobe, confirm view", {WARDROBE, "tap Game/Canvas/Screens/CostumeChoice/Dressing/BtnConfirm", "frames 30"}},
    {"wardrobe, unlock preview popup",
     {"wait 2", WARDROBE, TAB("Hat"), "tap Game/Canvas/Screens/CostumeChoice/Dressing/Panel/Items/Viewport/Content/Item_hat_beret_red",
      "wait 1.3", "tap AdOverlay/Fullscreen/Card/BtnClose", "wait 0.6",
      "expect Game/Canvas/Popups/CostumeChoiceUnlockPreview exists true"},
     {{"ads.rewardedSeconds", "1"}}},
    {"battle wardrobe, leave popup",
     {"tap Game/Canvas/Screens/Home/Cards/BtnPK", "frames 40", "tap Game/Canvas/Screens/CostumeChoice/Dressing/BtnHome", "frames 30",
      "expect Game/Canvas/Popups/PopupConfirm exists true"}},
    {"free coins popup",
     {"tap Game/Canvas/Top/Resources/ResourceBarCoin/ObjPlus", "frames 30", "expect Game/Canvas/Popups/PopupFreeCoins exists true"}},
    {"archive", {"tap Game/Canvas/Screens/Home/BtnArchive", "frames 30", "expect Game/Canvas/Screens/Archive active true"}},
    {"cosplay selection",
     {"tap Game/Canvas/Screens/Home/Cards/BtnCosplay", "frames 30", "expect Game/Canvas/Screens/CosplaySelection active true"}},
    // The adverts are loaded a moment after the start; an interstitial waits for its first stage
    // (the wall clock moved on).
    {"interstitial advert", {"wait 2", "clock +400", "wait 23", "ads show-interstitial pk_battle_button_plus", "frames 10", "expect AdOverlay/Fullscreen active true"}},
    {"rewarded advert", {"wait 2", "ads show-rewarded gift_button_get", "frames 10", "expect AdOverlay/Fullscreen active true"}},
    {"app-open advert", {"wait 2", "ads show-app-open", "frames 10", "expect AdOverlay/Fullscreen active true"}},
    {"banner advert on the hub", {"ads banner bottom", "frames 30"}},
};

struct Size {
    int w, h;
    double goalP99;
};
constexpr Size SIZES[] = {{540, 960, 8.3}, {1080, 1920, 16.7}};

int g_frames = 300;

// [p50, p99, bare p50, bare p99] of one screen at one size, or nothing.
std::optional<std::vector<double>> Measure(const Screen& screen, const Size& size) {
    std::unique_ptr<GameSupport::Game> game;
    if (screen.fromStart) {
        // Without waiting for the hub: the screen is on the way there.
        Settings settings = screen.settings;
        game = GameSupport::Boot(size.w, size.h, {}, settings, /*waitForHub=*/false);
    } else {
        game = GameSupport::Boot(size.w, size.h, {}, screen.settings);
    }
    if (!game) {
        std::printf("%s: the game did not start\n", screen.name);
        return std::nullopt;
    }
    for (const std::string& line : screen.setup)
        if (!game->Run(line)) {
            std::printf("%s: %s\n", screen.name, game->error.c_str());
            return std::nullopt;
        }
    for (int i = 0; i < 60; ++i) game->Frame();
    std::vector<double> frames, bare;
    for (int i = 0; i < g_frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        game->Frame();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const Engine::Color lilac = Engine::Color::FromBytes(244, 238, 252);
    for (int i = 0; i < g_frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        game->backend->renderer().Clear(lilac);
        game->backend->Render();
        bare.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return std::vector<double>{BenchSupport::Median(frames), BenchSupport::Percentile(frames, 99), BenchSupport::Median(bare),
                               BenchSupport::Percentile(bare, 99)};
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = GameSupport::SmokeRun(argc, argv);
    // --only=TEXT measures the screens whose name holds TEXT (to profile one of them).
    std::string only;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--only=")) {
            only = argv[i] + 7;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc, --i;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (smoke) g_frames = 20;
    std::printf("%-34s %-10s %9s %9s %9s %8s  %s\n", "screen", "size", "p50 ms", "p99 ms", "bare p50", "ratio", "goal p99");
    int failed = 0, missed = 0;
    for (const Size& size : SIZES) {
        for (const Screen& screen : SCREENS) {
            if (std::string_view(screen.name).find(only) == std::string_view::npos) continue;
            const auto r = GameSupport::InChild([&] { return Measure(screen, size); });
            const std::string dims = std::to_string(size.w) + "x" + std::to_string(size.h);
            if (!r || r->size() < 4) {
                std::printf("%-34s %-10s failed\n", screen.name, dims.c_str());
                ++failed;
                continue;
            }
            const double p50 = (*r)[0], p99 = (*r)[1], bare = (*r)[2];
            const bool met = p99 <= size.goalP99;
            missed += !met;
            std::printf("%-34s %-10s %9.3f %9.3f %9.3f %8.2f  <= %.1f %s\n", screen.name, dims.c_str(), p50, p99, bare,
                        bare > 0 ? p50 / bare : 0, size.goalP99, met ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }
    std::printf("%zu screens x %zu sizes, %d not measured, %d over their goal\n", std::size(SCREENS), std::size(SIZES), failed, missed);
    benchmark::Shutdown();
    return failed == 0 ? 0 : 1;
}
