// The wardrobe's cost against the length of its lists: the free wardrobe on the hair tab with
// the project's catalogue (about 80 hair items) and with a generated catalogue whose hair tab
// holds 5,000 items (the project's assets with the extra items appended, through --assets
// as a player's modded install would be), headless at 540 x 960 in the software renderer.
// Each game runs in its own child process, alternating, ROUNDS times; each measures FRAMES
// whole frames on the hair tab at the top of the list, then FRAMES while the list scrolls
// down and back up, and its process's peak resident memory.
//
// Goals: frame(5,000) <= 1.2 x frame(80) (medians of the per-round ratios of mean frames,
// scrolling included) and the 5,000-item game's peak resident memory <= 150 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_support.h"
#include "bench/game_support.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "platform/core/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 3;
constexpr int LONG_TAB = 5000;
constexpr const char* SCREEN = "Game/Canvas/Screens/CostumeChoice";
constexpr const char* LIST = "Game/Canvas/Screens/CostumeChoice/Dressing/Panel/Items/Viewport";
int g_frames = 300;

// A copy of the project's assets whose catalogue's hair tab holds `hair` items: the authored
// ones, then generated ones (no picture of their own: they show their swatch colour).
fs::path MakeLongCatalogue(const fs::path& into, int hair) {
    const fs::path source = Platform::Paths::AssetsDir();
    std::error_code ec;
    fs::remove_all(into, ec);
    fs::copy(source, into, fs::copy_options::recursive, ec);
    if (ec) return {};
    const fs::path file = into / "config" / "CostumeCatalogue.json";
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc["_costumes"].is_array()) return {};
    int have = 0;
    for (const auto& c : doc["_costumes"]) have += c.value("_type", nlohmann::json()) == "Hair";
    for (int i = have; i < hair; ++i)
        doc["_costumes"].push_back({{"_skin", "hair/long_" + std::to_string(i)},
                                    {"_type", "Hair"},
                                    {"_characterType", 1},
                                    {"_color", {0.2 + 0.6 * (i % 7) / 7.0, 0.3, 0.2 + 0.6 * (i % 5) / 5.0}}});
    std::ofstream(file) << doc.dump();
    return into;
}

// One game: [mean ms at the top, mean ms scrolling, p99 ms overall, peak RSS MiB].
std::optional<std::vector<double>> Measure(const fs::path& assets) {
    auto game = GameSupport::Boot(540, 960, assets);
    if (!game) {
        std::printf("the game did not reach the hub\n");
        return std::nullopt;
    }
    if (!game->Run(std::string("tap ") + GameSupport::HUB) || !game->Run("frames 30") ||
        !game->Run(std::string("expect ") + SCREEN + " active true")) {
        std::printf("%s\n", game->error.c_str());
        return std::nullopt;
    }
    Zintra::Framework::StaticBus<Game::EventCostumeChoiceTabItem>::Post(Game::EventCostumeChoiceTabItem(Game::CostumeType::Hair));
    for (int i = 0; i < 60; ++i) game->Frame();
    std::vector<double> top, scrolling;
    auto timed = [&](std::vector<double>& into) {
        const auto t0 = std::chrono::steady_clock::now();
        game->Frame();
        into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    for (int i = 0; i < g_frames; ++i) timed(top);
    // Drags down the list and back, a swipe every 20 frames (with the fling between).
    for (int i = 0; i < g_frames; i += 20) {
        const bool down = (i / 20) % 4 < 2;
        if (!game->Run(std::string("drag ") + LIST + " 0 " + (down ? "600" : "-600") + " 6")) {
            std::printf("%s\n", game->error.c_str());
            return std::nullopt;
        }
        for (int k = 0; k < 14; ++k) timed(scrolling);
    }
    std::vector<double> all = top;
    all.insert(all.end(), scrolling.begin(), scrolling.end());
    double meanTop = 0, meanScroll = 0;
    for (double t : top) meanTop += t;
    for (double t : scrolling) meanScroll += t;
    meanTop /= static_cast<double>(std::max<size_t>(1, top.size()));
    meanScroll /= static_cast<double>(std::max<size_t>(1, scrolling.size()));
    return std::vector<double>{meanTop, meanScroll, BenchSupport::Percentile(all, 99),
                               static_cast<double>(BenchSupport::PeakRssKiB()) / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = GameSupport::SmokeRun(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (smoke) g_frames = 40;
    const fs::path assets = MakeLongCatalogue(fs::temp_directory_path() / ("cc-long-catalogue-" + std::to_string(::getpid())), LONG_TAB);
    if (assets.empty()) {
        std::printf("cannot make the long catalogue\n");
        return 1;
    }
    std::vector<double> ratios, shortTop, longTop, shortScroll, longScroll, longRss, shortRss, longP99, shortP99;
    const int rounds = smoke ? 1 : ROUNDS;
    for (int round = 0; round < rounds; ++round) {
        const auto s = GameSupport::InChild([] { return Measure({}); });
        const auto l = GameSupport::InChild([&] { return Measure(assets); });
        if (!s || !l || s->size() < 4 || l->size() < 4) {
            std::printf("round %d: a game failed\n", round);
            continue;
        }
        shortTop.push_back((*s)[0]), shortScroll.push_back((*s)[1]), shortP99.push_back((*s)[2]), shortRss.push_back((*s)[3]);
        longTop.push_back((*l)[0]), longScroll.push_back((*l)[1]), longP99.push_back((*l)[2]), longRss.push_back((*l)[3]);
        const double shortMean = ((*s)[0] + (*s)[1]) / 2, longMean = ((*l)[0] + (*l)[1]) / 2;
        ratios.push_back(shortMean > 0 ? longMean / shortMean : 0);
        std::printf("round %d: hair tab of the project's catalogue %.3f ms at the top, %.3f ms scrolling; of %d items %.3f ms, %.3f ms\n",
                    round, (*s)[0], (*s)[1], LONG_TAB, (*l)[0], (*l)[1]);
    }
    std::error_code ec;
    fs::remove_all(assets, ec);
    if (ratios.empty()) return 1;
    std::printf("hair tab, project's catalogue: %.3f ms at the top, %.3f ms scrolling, p99 %.3f ms, peak %.1f MiB\n",
                BenchSupport::Median(shortTop), BenchSupport::Median(shortScroll), BenchSupport::Median(shortP99),
                BenchSupport::Median(shortRss));
    std::printf("hair tab of %d items: %.3f ms at the top, %.3f ms scrolling, p99 %.3f ms, peak %.1f MiB (goal <= 150)\n", LONG_TAB,
                BenchSupport::Median(longTop), BenchSupport::Median(longScroll), BenchSupport::Median(longP99),
                BenchSupport::Median(longRss));
    std::printf("ratio frame %d items/frame project's = %.3f (goal <= 1.2; per-round range %.3f .. %.3f)\n", LONG_TAB,
                BenchSupport::Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    benchmark::Shutdown();
    return 0;
}
