// Loading pictures: the engine's PNG path against plain libpng's simplified API, in the same
// run, on the game's real generated art (the character's atlas page and the UI pictures).
//
//   BM_AtlasEngine     the largest page of skeleton/chibi_atlas*.png read and decoded by
//                      PngDecoder to texels
//   BM_AtlasLibpng     the same file by png_image_begin_read_from_file/png_image_finish_read,
//                      to the same texel layout (BGRA bytes = ARGB8888), the baseline
//   BM_SetLoadMany     every atlas page and up to 40 UI pictures as SDL textures of a headless
//                      (software) renderer through Texture::LoadMany
//   BM_SetLoad         the same set through Texture::Load, one after another
//   BM_SetLibpng       the same set decoded by libpng one after another, each then made an SDL
//                      texture (created and updated), the baseline
//
// Prints engine/libpng for the atlas and Load/libpng, LoadMany/libpng for the set (lower is
// better). LoadMany's gain depends on free cores: on a busy machine its workers share them.
#include <benchmark/benchmark.h>
#include <png.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/png.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 5;
constexpr size_t UI_PICTURES = 40;

fs::path g_atlas;
std::vector<fs::path> g_set;
std::unique_ptr<Engine::HeadlessBackend> g_backend;

bool DecodeEngine(const fs::path& path) {
    const auto file = Platform::ReadFileBytes(path);
    if (!file) return false;
    Engine::PngDecoder decoder(*file);
    if (!decoder.ok()) return false;
    auto texels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(decoder.width()) * decoder.height());
    bool opaque = false;
    const bool ok = decoder.DecodeArgb(texels.get(), static_cast<size_t>(decoder.width()), &opaque);
    benchmark::DoNotOptimize(texels.get());
    return ok;
}

// libpng's simplified reader to BGRA bytes; answers the texels (null on failure).
std::unique_ptr<uint32_t[]> DecodeLibpng(const fs::path& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;
    auto texels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, texels.get(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return texels;
}

void BM_AtlasEngine(benchmark::State& state) {
    for (auto _ : state)
        if (!DecodeEngine(g_atlas)) state.SkipWithError("the engine could not decode the atlas");
}

void BM_AtlasLibpng(benchmark::State& state) {
    for (auto _ : state) {
        int w = 0, h = 0;
        auto texels = DecodeLibpng(g_atlas, w, h);
        if (!texels) state.SkipWithError("libpng could not decode the atlas");
        benchmark::DoNotOptimize(texels.get());
    }
}

void BM_SetLoadMany(benchmark::State& state) {
    Engine::Renderer& r = g_backend->renderer();
    for (auto _ : state) {
        const auto textures = Engine::Texture::LoadMany(r, g_set);
        for (const auto& t : textures)
            if (t->isPlaceholder()) state.SkipWithError("a picture did not load");
    }
}

void BM_SetLoad(benchmark::State& state) {
    Engine::Renderer& r = g_backend->renderer();
    for (auto _ : state) {
        std::vector<Engine::TexturePtr> textures;
        for (const auto& path : g_set) textures.push_back(Engine::Texture::Load(r, path));
        for (const auto& t : textures)
            if (t->isPlaceholder()) state.SkipWithError("a picture did not load");
    }
}

void BM_SetLibpng(benchmark::State& state) {
    SDL_Renderer* sdl = g_backend->renderer().sdl();
    for (auto _ : state) {
        std::vector<SDL_Texture*> textures;
        for (const auto& path : g_set) {
            int w = 0, h = 0;
            auto texels = DecodeLibpng(path, w, h);
            if (!texels) {
                state.SkipWithError("libpng could not decode a picture");
                break;
            }
            SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(t, nullptr, texels.get(), w * 4);
            textures.push_back(t);
        }
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
}

// The largest picture of the character's atlas (skeleton/chibi_atlas*.png: one page or
// several); the set: every page and up to UI_PICTURES UI pictures, by name.
bool FindArt() {
    const fs::path assets = Platform::Paths::GeneratedAssetsDir();
    std::error_code ec;
    uintmax_t largest = 0;
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(assets / "skeleton", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png" || name.rfind("chibi_atlas", 0) != 0) continue;
        pages.push_back(entry.path());
        const uintmax_t size = entry.file_size(ec);
        if (!ec && size > largest) largest = size, g_atlas = entry.path();
    }
    std::sort(pages.begin(), pages.end());
    if (g_atlas.empty()) {
        std::fprintf(stderr, "texture_load: no generated atlas in %s (build the art first)\n", (assets / "skeleton").c_str());
        return false;
    }
    std::vector<fs::path> ui;
    for (const auto& entry : fs::directory_iterator(assets / "ui", ec))
        if (entry.path().extension() == ".png") ui.push_back(entry.path());
    std::sort(ui.begin(), ui.end());
    if (ui.size() > UI_PICTURES) ui.resize(UI_PICTURES);
    g_set = pages;
    g_set.insert(g_set.end(), ui.begin(), ui.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!FindArt()) return 1;
    g_backend = std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}});
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"BM_AtlasEngine", BM_AtlasEngine}, {"BM_AtlasLibpng", BM_AtlasLibpng}, {"BM_SetLoadMany", BM_SetLoadMany},
        {"BM_SetLoad", BM_SetLoad},         {"BM_SetLibpng", BM_SetLibpng},
    };
    BenchSupport::RegisterRounds(benches, ROUNDS);
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int w = 0, h = 0;
    DecodeLibpng(g_atlas, w, h);
    std::printf("\natlas page %s (%dx%d); set: %zu pictures (atlas pages and UI); %u hardware threads\n",
                g_atlas.c_str(), w, h, g_set.size(), std::thread::hardware_concurrency());
    auto ms = [&](const char* n) { return BenchSupport::Median(reporter.times[n]); };
    std::printf("ms (medians of %d rounds): atlas engine %.2f | atlas libpng %.2f | set LoadMany %.2f | set Load %.2f"
                " | set libpng %.2f\n",
                ROUNDS, ms("BM_AtlasEngine"), ms("BM_AtlasLibpng"), ms("BM_SetLoadMany"), ms("BM_SetLoad"),
                ms("BM_SetLibpng"));
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_AtlasEngine"], reporter.times["BM_AtlasLibpng"]))
        BenchSupport::PrintRatio("atlas engine/libpng", *r, "goal < 1");
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_SetLoad"], reporter.times["BM_SetLibpng"]))
        BenchSupport::PrintRatio("set Load/libpng", *r, "goal < 1");
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_SetLoadMany"], reporter.times["BM_SetLibpng"]))
        BenchSupport::PrintRatio("set LoadMany/libpng", *r, "goal < 1");
    g_backend.reset();
    return 0;
}
