// Drawing skeletons in SDL's software renderer (the headless backend, 540 x 960): the
// skeleton drawer's cached path (parts composed on the CPU, shown as one upright quad) against
// the naive path (every part a rotated quad through SDL_RenderGeometry), with plain upright
// textured quads of the same count and size as the baseline of what the renderer can do.
//
//   twenty/*     20 skeletons of 30 rotated 32 x 32 parts, every pose changing every frame
//   character/*  the wardrobe case: one animating character of 30 rotated 96 x 96 parts
//                (about 360 x 420 pixels, 276 000 part pixels) plus a UI around it (a
//                full-screen backdrop and 24 upright cards)
//
// One iteration is one frame, Render() included. Goal: character/cached <= 16.7 ms per frame.
//
//   transform/*  Skeleton::UpdateWorldTransform of a 64-bone rig (chains four deep, every bone
//                turned, scaled and moved) against a plain loop over flat arrays doing the same
//                maths (local TRS, then parent * local, parents first). Goal: at most 2x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/time.h"
#include "engine/render/atlas.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_drawer.h"

namespace {

using namespace Engine;

constexpr int W = 540, H = 960;
constexpr int PARTS = 30;
constexpr int SKELETONS = 20;

// An atlas of PARTS square regions of `side` pixels: rounded, softly edged blobs of colour.
AtlasPtr MakeAtlas(Renderer& r, int side) {
    const int cols = 8, rows = (PARTS + cols - 1) / cols;
    const int tw = cols * (side + 2), th = rows * (side + 2);
    std::vector<uint8_t> px(static_cast<size_t>(tw) * th * 4, 0);
    AtlasDescription d;
    d.texture = "bench";
    for (int i = 0; i < PARTS; ++i) {
        const int x0 = (i % cols) * (side + 2), y0 = (i / cols) * (side + 2);
        const float c = (side - 1) * 0.5f;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dist = std::hypot(x - c, y - c) / c;
                const float a = std::clamp((1.15f - dist) * 6, 0.0f, 1.0f);
                uint8_t* p = px.data() + (static_cast<size_t>(y0 + y) * tw + x0 + x) * 4;
                p[0] = static_cast<uint8_t>(80 + 5 * i), p[1] = static_cast<uint8_t>(200 - 4 * i), p[2] = 180;
                p[3] = static_cast<uint8_t>(a * 255);
            }
        d.regions.push_back({"p" + std::to_string(i), {x0, y0, side, side}, {0.5f, 0.5f}, {}});
    }
    return Atlas::FromDescription(Texture::FromRGBA(r, tw, th, px, "bench"), d, "bench");
}

// PARTS bones under the root in a 5 x 6 grid `spacing` apart, each turned, each with one part.
SkeletonDataPtr MakeRig(const Atlas& atlas, float spacing, float side) {
    std::vector<BoneData> bones(PARTS + 1);
    bones[0].name = "root";
    std::vector<SlotData> slots;
    auto skin = std::make_shared<Skin>("default");
    for (int i = 0; i < PARTS; ++i) {
        BoneData& b = bones[i + 1];
        b.name = "b" + std::to_string(i);
        b.parent = 0;
        b.x = (i % 5 - 2) * spacing;
        b.y = (i / 5) * spacing;
        b.rotation = 17.0f + 11.0f * i;
        SlotData s;
        s.name = "s" + std::to_string(i);
        s.bone = i + 1;
        s.attachment = "a";
        slots.push_back(s);
        auto a = std::make_shared<RegionAttachment>();
        a->name = "a";
        a->region = "p" + std::to_string(i);
        a->sprite = *atlas.Find(a->region);
        a->width = a->height = side;
        skin->SetAttachment(i, "a", a);
    }
    return std::make_shared<const SkeletonData>("bench", std::move(bones), std::move(slots),
                                                std::vector<SkinPtr>{skin}, std::vector<Animation>{});
}

void Animate(Skeleton& s, int frame) {
    for (size_t i = 1; i < s.bones().size(); ++i) s.bones()[i].local().rotation = s.bones()[i].data().rotation + frame * 1.5f;
    s.UpdateWorldTransform();
}

struct Scene20 {
    HeadlessBackend backend{HeadlessOptions{{W, H}}};
    AtlasPtr atlas = MakeAtlas(backend.renderer(), 32);
    SkeletonDataPtr data = MakeRig(*atlas, 18, 32);
    std::vector<Skeleton> skeletons;
    std::vector<SkeletonDrawer> drawers;
    std::vector<Affine2D> places;
    Scene20() {
        for (int i = 0; i < SKELETONS; ++i) {
            skeletons.emplace_back(data);
            drawers.emplace_back();
            places.push_back({1, 0, 0, -1, 70.0f + (i % 4) * 133.0f, 150.0f + (i / 4) * 180.0f});
        }
    }
};

void RunTwenty(benchmark::State& state, SkeletonDrawer::Path path, float rate) {
    Scene20 scene;
    Time::Reset();
    for (auto& d : scene.drawers) d.setPath(path), d.setMaxCacheRate(rate);
    int frame = 0;
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60.0);
        for (int i = 0; i < SKELETONS; ++i) {
            Animate(scene.skeletons[i], frame + i);
            scene.drawers[i].Draw(scene.backend.renderer(), scene.skeletons[i], scene.places[i]);
        }
        scene.backend.Render();
        ++frame;
    }
    int compositions = 0;
    for (auto& d : scene.drawers) compositions += d.compositions();
    state.counters["compositions_per_frame"] = double(compositions) / double(std::max(frame, 1));
}

void BM_TwentyNaive(benchmark::State& s) { RunTwenty(s, SkeletonDrawer::Path::Geometry, 0); }
void BM_TwentyCachedEveryFrame(benchmark::State& s) { RunTwenty(s, SkeletonDrawer::Path::Cached, 0); }
void BM_TwentyCached30(benchmark::State& s) { RunTwenty(s, SkeletonDrawer::Path::Cached, 30); }

// The same number of 32 x 32 textured quads, upright (SDL's fast copy path).
void BM_TwentyUpright(benchmark::State& state) {
    Scene20 scene;
    Renderer& r = scene.backend.renderer();
    const Texture& tex = *scene.atlas->texture();
    for (auto _ : state) {
        for (int i = 0; i < SKELETONS; ++i)
            for (int p = 0; p < PARTS; ++p) {
                const float x = scene.places[i].tx + (p % 5 - 2) * 18.0f, y = scene.places[i].ty - (p / 5) * 18.0f;
                r.DrawTexture(tex, {(p % 8) * 34, (p / 8) * 34, 32, 32}, Rect(0, 0, 32, 32), {1, 0, 0, -1, x - 16, y + 16});
            }
        scene.backend.Render();
    }
}

// One wardrobe frame: backdrop, cards, one animating character (none with `withCharacter` off).
void RunCharacter(benchmark::State& state, SkeletonDrawer::Path path, float rate, bool withCharacter = true, bool withUi = true) {
    HeadlessBackend backend{HeadlessOptions{{W, H}}};
    Renderer& r = backend.renderer();
    AtlasPtr atlas = MakeAtlas(r, 96);
    SkeletonDataPtr data = MakeRig(*atlas, 60, 96);
    // UI pictures at their drawn size and untinted: SDL's software renderer copies those
    // directly, while scaled copies cost it about twice and tinted ones about nine times as
    // much per pixel (they go through its triangle rasteriser).
    std::vector<uint8_t> lilac(static_cast<size_t>(W) * H * 4, 255), white(120 * 120 * 4, 255);
    for (size_t i = 0; i < lilac.size(); i += 4) lilac[i] = 244, lilac[i + 1] = 238, lilac[i + 2] = 252;
    TexturePtr backdrop = Texture::FromRGBA(r, W, H, lilac, "backdrop");
    TexturePtr card = Texture::FromRGBA(r, 120, 120, white, "card");
    Skeleton skeleton(data);
    SkeletonDrawer drawer;
    drawer.setPath(path);
    drawer.setMaxCacheRate(rate);
    Time::Reset();
    int frame = 0;
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60.0);
        if (withUi) {
            r.DrawTexture(*backdrop, {0, 0, W, H}, Rect(0, 0, W, H), {1, 0, 0, -1, 0, H});
            for (int i = 0; i < 24; ++i)
                r.DrawTexture(*card, {0, 0, 120, 120}, Rect(0, 0, 120, 120),
                              {1, 0, 0, -1, 10.0f + (i % 4) * 132.0f, 540.0f + (i / 4) * 70.0f + 120});
        }
        if (withCharacter) {
            Animate(skeleton, frame);
            drawer.Draw(r, skeleton, {1, 0, 0, -1, 270, 480});
        }
        backend.Render();
        ++frame;
    }
    state.counters["compositions_per_frame"] = double(drawer.compositions()) / double(std::max(frame, 1));
}

void BM_CharacterUiOnly(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Cached, 0, false); }
void BM_CharacterAloneNaive(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Geometry, 0, true, false); }
void BM_CharacterAloneCached(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Cached, 0, true, false); }
void BM_CharacterNaive(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Geometry, 0); }
void BM_CharacterCachedEveryFrame(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Cached, 0); }
void BM_CharacterCached30(benchmark::State& s) { RunCharacter(s, SkeletonDrawer::Path::Cached, 30); }

// A rig of TRANSFORM_BONES bones: the root, then chains of four under it, each bone moved,
// turned and scaled so no multiplication is trivial.
constexpr int TRANSFORM_BONES = 64;
constexpr int TRANSFORM_PASSES = 1000;   // world transforms per iteration

std::vector<BoneData> TransformBones() {
    std::vector<BoneData> bones(TRANSFORM_BONES);
    bones[0].name = "root";
    for (int i = 1; i < TRANSFORM_BONES; ++i) {
        BoneData& b = bones[i];
        b.name = "b" + std::to_string(i);
        b.parent = (i - 1) % 4 == 0 ? 0 : i - 1;
        b.x = 3.0f + 0.5f * i;
        b.y = 7.0f - 0.25f * i;
        b.rotation = 13.0f * i;
        b.scaleX = 1.0f + 0.01f * i;
        b.scaleY = 0.98f;
    }
    return bones;
}

// The poses change every pass (as an animation would), so neither side can hoist the maths.
void BM_TransformSkeleton(benchmark::State& state) {
    auto data = std::make_shared<const SkeletonData>("transform", TransformBones(), std::vector<SlotData>{},
                                                     std::vector<SkinPtr>{}, std::vector<Animation>{});
    Skeleton skeleton(data);
    float angle = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < TRANSFORM_PASSES; ++pass) {
            angle += 0.5f;
            skeleton.bones()[1].local().rotation = angle;
            skeleton.UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(skeleton.bones().back().world());
    }
}

// The floor: the same bones as flat arrays, the same TRS and product written out by hand.
void BM_TransformPlainLoop(benchmark::State& state) {
    const std::vector<BoneData> bones = TransformBones();
    const size_t n = bones.size();
    std::vector<float> x(n), y(n), rot(n), sx(n), sy(n);
    std::vector<int> parent(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = bones[i].x, y[i] = bones[i].y, rot[i] = bones[i].rotation, sx[i] = bones[i].scaleX, sy[i] = bones[i].scaleY,
        parent[i] = bones[i].parent;
    struct M {
        float a, b, c, d, tx, ty;
    };
    std::vector<M> world(n);
    float angle = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < TRANSFORM_PASSES; ++pass) {
            angle += 0.5f;
            rot[1] = angle;
            const M root{1, 0, 0, 1, 0, 0};
            for (size_t i = 0; i < n; ++i) {
                const float r = rot[i] * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
                const M l{cs * sx[i], sn * sx[i], -sn * sy[i], cs * sy[i], x[i], y[i]};
                const M& p = parent[i] >= 0 ? world[static_cast<size_t>(parent[i])] : root;
                world[i] = {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b, p.a * l.c + p.c * l.d,
                            p.b * l.c + p.d * l.d, p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
            }
        }
        benchmark::DoNotOptimize(world.back());
    }
}

constexpr int ROUNDS = 5;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"BM_TwentyUpright", BM_TwentyUpright},
        {"BM_TwentyNaive", BM_TwentyNaive},
        {"BM_TwentyCachedEveryFrame", BM_TwentyCachedEveryFrame},
        {"BM_TwentyCached30", BM_TwentyCached30},
        {"BM_CharacterUiOnly", BM_CharacterUiOnly},
        {"BM_CharacterAloneNaive", BM_CharacterAloneNaive},
        {"BM_CharacterAloneCached", BM_CharacterAloneCached},
        {"BM_CharacterNaive", BM_CharacterNaive},
        {"BM_CharacterCachedEveryFrame", BM_CharacterCachedEveryFrame},
        {"BM_CharacterCached30", BM_CharacterCached30},
        {"BM_TransformPlainLoop", BM_TransformPlainLoop},
        {"BM_TransformSkeleton", BM_TransformSkeleton},
    };
    BenchSupport::RegisterRounds(benches, ROUNDS);
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ms = [&](const char* n) { return BenchSupport::Median(reporter.times[n]); };
    const double upright = ms("BM_TwentyUpright"), naive = ms("BM_TwentyNaive");
    const double every = ms("BM_TwentyCachedEveryFrame"), capped = ms("BM_TwentyCached30");
    if (upright > 0 && naive > 0 && every > 0 && capped > 0) {
        std::printf("\n20 skeletons x 30 rotated parts, ms per frame (medians of %d rounds):\n", ROUNDS);
        std::printf("  upright quads %.2f | naive %.2f | cached, every frame %.2f | cached, 30/s %.2f\n", upright, naive,
                    every, capped);
        std::printf("  naive/upright %.2f  cached-every-frame/upright %.2f  cached-30/upright %.2f  naive/cached-30 %.2f\n",
                    naive / upright, every / upright, capped / upright, naive / capped);
    }
    const double cn = ms("BM_CharacterNaive"), ce = ms("BM_CharacterCachedEveryFrame"), c30 = ms("BM_CharacterCached30");
    if (cn > 0 && ce > 0 && c30 > 0) {
        std::printf("one character + UI at %dx%d, ms per frame: naive %.2f | cached, every frame %.2f | cached, 30/s %.2f"
                    " (goal <= 16.7)\n", W, H, cn, ce, c30);
        std::printf("  naive/cached-every-frame %.2f  naive/cached-30 %.2f\n", cn / ce, cn / c30);
    }
    if (auto r = BenchSupport::RoundRatio(reporter.times["BM_TransformSkeleton"], reporter.times["BM_TransformPlainLoop"])) {
        std::printf("world transform of %d bones x %d: skeleton %.3f ms, plain loop %.3f ms\n", TRANSFORM_BONES,
                    TRANSFORM_PASSES, r->measured, r->baseline);
        BenchSupport::PrintRatio("skeleton world transform/plain loop", *r, "goal <= 2");
    }
    return 0;
}
