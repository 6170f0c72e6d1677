// Text: laying out and rasterising a handful of typical labels of the game's screens, against
// making textures of the same sizes from ready RGBA buffers, in the same run.
//
//   BM_Layout      LayoutText of every label (button captions, a coin count, a rich-text quest
//                  line, wrapped Vietnamese, Korean and Japanese paragraphs, a best-fit title)
//   BM_Rasterise   RasteriseText of the laid-out labels into textures of a headless renderer
//   BM_Paragraph   LayoutText of one long wrapped paragraph (line breaking at its worst)
//   BM_Texture     Texture::FromRGBA of buffers of the same sizes as the labels' textures, the
//                  baseline: what a text texture costs when its pixels are already made
//
// Prints layout/texture, rasterise/texture and paragraph/texture (lower is better). The default
// fonts are opened before the rounds, so their opening is not timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/font.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_block.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace {

constexpr int ROUNDS = 5;

struct Label {
    std::string text;
    Engine::TextStyle style;
    Engine::Vec2 box;
};

std::vector<Label> g_labels;
std::vector<Engine::TextLayout> g_layouts;
std::vector<std::vector<uint8_t>> g_buffers;   // one ready RGBA buffer per label texture
std::vector<Engine::PixelSize> g_sizes;
Label g_paragraph;
std::unique_ptr<Engine::HeadlessBackend> g_backend;

std::vector<Label> MakeLabels() {
    using namespace Engine;
    TextStyle button;
    button.size = 40;
    button.bold = true;
    button.horizontal = HorizontalAlign::Center;
    button.vertical = VerticalAlign::Middle;
    button.outlineWidth = 3;
    TextStyle coins;
    coins.size = 32;
    coins.horizontal = HorizontalAlign::Right;
    TextStyle body;
    body.size = 28;
    body.color = Color::FromBytes(70, 40, 90);
    TextStyle title = button;
    title.size = 56;
    title.bestFit = true;
    title.minSize = 20;
    return {
        {"Play", button, {260, 90}},
        {"Wardrobe", button, {260, 90}},
        {"12,500", coins, {180, 50}},
        {"Win <color=orange>3</color> contests in a row to earn <color=#FFD700>200</color> <b>gems</b>", body,
         {480, 0}},
        {"Hãy chọn một bộ trang phục thật đẹp cho buổi trình diễn tối nay nhé!", body, {480, 0}},
        {"오늘의 테마에 맞는 의상을 골라 무대에 올라 보세요.", body, {480, 0}},
        {"きょうのテーマにぴったりのいしょうをえらんで、ステージにたちましょう。", body, {480, 0}},
        {"The Grand Midsummer Costume Festival", title, {460, 80}},
    };
}

void BM_Layout(benchmark::State& state) {
    for (auto _ : state)
        for (const Label& l : g_labels) benchmark::DoNotOptimize(Engine::LayoutText(l.text, l.style, l.box));
}

void BM_Rasterise(benchmark::State& state) {
    for (auto _ : state)
        for (size_t i = 0; i < g_labels.size(); ++i)
            benchmark::DoNotOptimize(Engine::RasteriseText(g_backend->renderer(), g_layouts[i], g_labels[i].style));
}

void BM_Paragraph(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::LayoutText(g_paragraph.text, g_paragraph.style, g_paragraph.box));
}

void BM_Texture(benchmark::State& state) {
    for (auto _ : state)
        for (size_t i = 0; i < g_buffers.size(); ++i)
            benchmark::DoNotOptimize(
                Engine::Texture::FromRGBA(g_backend->renderer(), g_sizes[i].w, g_sizes[i].h, g_buffers[i], "<bench>"));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_backend = std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}});
    if (!Engine::Font::Default(false) || !Engine::Font::Default(true)) {
        std::fprintf(stderr, "text bench: the default fonts (fonts-noto-cjk) are needed\n");
        return 1;
    }
    g_labels = MakeLabels();
    for (const Label& l : g_labels) {
        g_layouts.push_back(Engine::LayoutText(l.text, l.style, l.box));
        const Engine::TexturePtr t = Engine::RasteriseText(g_backend->renderer(), g_layouts.back(), l.style);
        if (!t) {
            std::fprintf(stderr, "text bench: '%s' rasterised to nothing\n", l.text.c_str());
            return 1;
        }
        g_sizes.push_back({t->width(), t->height()});
        g_buffers.emplace_back(static_cast<size_t>(t->width()) * t->height() * 4, uint8_t{200});
    }
    g_paragraph.style.size = 28;
    for (int i = 0; i < 12; ++i)
        g_paragraph.text += "Every costume tells a story, and tonight the stage is yours to fill with colour. ";
    g_paragraph.box = {480, 0};

    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"BM_Layout", BM_Layout},
        {"BM_Rasterise", BM_Rasterise},
        {"BM_Paragraph", BM_Paragraph},
        {"BM_Texture", BM_Texture},
    };
    BenchSupport::RegisterRounds(benches, ROUNDS, 0.2);
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ms = [&](const char* n) { return BenchSupport::Median(reporter.times[n]); };
    std::printf("\n%zu labels; paragraph of %zu bytes in %zu lines\n", g_labels.size(), g_paragraph.text.size(),
                Engine::LayoutText(g_paragraph.text, g_paragraph.style, g_paragraph.box).lines.size());
    std::printf("ms (medians of %d rounds): layout %.3f | rasterise %.3f | paragraph %.3f | texture %.3f\n", ROUNDS,
                ms("BM_Layout"), ms("BM_Rasterise"), ms("BM_Paragraph"), ms("BM_Texture"));
    const auto& base = reporter.times["BM_Texture"];
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_Layout"], base))
        BenchSupport::PrintRatio("layout/texture", *r);
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_Rasterise"], base))
        BenchSupport::PrintRatio("rasterise/texture", *r);
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_Paragraph"], base))
        BenchSupport::PrintRatio("paragraph/texture", *r);
    g_layouts.clear();
    g_backend.reset();
    return 0;
}
