// Composing a character's outfit: CharacterSkin::UpdateCombinedSkin for a full outfit (one item
// in every dressing slot of a rig shaped like the game's: 28 dressing groups of three layers,
// 15 body slots, items of six attachments) against gathering the same attachments into a
// vector with a plain loop over the already-found skins, the least any composition must do.
//
//   compose  what a wardrobe tap costs: the skin composed, set on the skeleton, the slots
//            reset, the idle frame applied again, the body tinted
//   gather   the baseline
//
// Prints update/gather, the price of the wardrobe rules, the skin cache and the pose refresh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_support.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skin.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_rig.h"
#include "game/rig/character_skin.h"

namespace {

using nlohmann::json;

constexpr int GROUPS = 28;      // dressing groups, three slots each (main, accessory, fixed)
constexpr int BODY_SLOTS = 15;
constexpr int ITEM_PARTS = 6;   // attachments per item

// The dressing slot types of the catalogue, one item each in the outfit.
const std::vector<Game::CostumeType>& DressingTypes() {
    static const std::vector<Game::CostumeType> types = [] {
        std::vector<Game::CostumeType> out;
        for (Game::CostumeType t : Game::CostumeTypeHelper::types()) {
            const int v = static_cast<int>(t);
            if (t == Game::CostumeType::Unset || t == Game::CostumeType::BodyColor || (v >= 101 && v <= 104)) continue;
            out.push_back(t);
        }
        return out;
    }();
    return types;
}

std::string ItemKey(Game::CostumeType t) { return "item/" + std::string(Game::CostumeTypeHelper::Name(t)); }

std::string RigJson() {
    json bones = json::array({{{"name", "root"}}});
    for (int b = 0; b < 20; ++b) bones.push_back({{"name", "b" + std::to_string(b)}, {"parent", b ? "b" + std::to_string(b - 1) : "root"}, {"y", 20}});
    json slots = json::array();
    json body = json::object();
    for (int s = 0; s < BODY_SLOTS; ++s) {
        const std::string name = "body" + std::to_string(s);
        slots.push_back({{"name", name}, {"bone", "b" + std::to_string(s)}, {"attachment", name}});
        body[name][name] = {{"width", 40}, {"height", 40}};
    }
    for (int g = 0; g < GROUPS; ++g)
        for (const char* layer : {"", "_acc", "_fix"}) {
            const std::string name = "g" + std::to_string(g) + layer;
            slots.push_back({{"name", name}, {"bone", "b" + std::to_string(g % 20)}, {"attachment", name}});
        }
    json skins = {{"default", body}, {"body", body}};
    const auto& types = DressingTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        json skin = json::object();
        // Six parts over two groups, as a shirt covers the torso and a sleeve.
        for (int p = 0; p < ITEM_PARTS; ++p) {
            const int g = static_cast<int>((i + p / 3) % GROUPS);
            const std::string slot = "g" + std::to_string(g) + (p % 3 == 0 ? "" : p % 3 == 1 ? "_acc" : "_fix");
            skin[slot][slot] = {{"width", 30}, {"height", 30}, {"y", p}};
        }
        skins[ItemKey(types[i])] = skin;
    }
    json idle = {{"duration", 2}, {"bones", json::object()}};
    for (int b = 0; b < 20; ++b)
        idle["bones"]["b" + std::to_string(b)]["rotate"] = json::array({{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 3}}, {{"time", 2}, {"angle", 0}}});
    return json{{"name", "bench"}, {"bones", bones}, {"slots", slots}, {"skins", skins}, {"animations", {{"idle", idle}}}}.dump();
}

Game::CostumeCatalogue Catalogue() {
    Game::CostumeCatalogue c;
    for (Game::CostumeType t : DressingTypes()) {
        Game::CostumeEntry e;
        e._skin = ItemKey(t);
        e._type = static_cast<int>(t);
        c.costumes.push_back(e);
    }
    Game::CostumeEntry tint;
    tint._skin = "body/tan";
    tint._type = static_cast<int>(Game::CostumeType::BodyColor);
    tint._color = {0.8f, 0.6f, 0.5f};
    c.costumes.push_back(tint);
    return c;
}

// A live scene with one character wearing the full outfit.
struct Bench {
    Bench() {
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::Register("Bench", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Bench");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        manager = std::make_unique<Game::CostumeManager>(Catalogue());
        Game::CharacterRigConfig config;
        config._bodySlots.clear();
        for (int s = 0; s < BODY_SLOTS; ++s) config._bodySlots.push_back("body" + std::to_string(s));
        config._equipCostumeBaseAtStart = false;
        rig = std::make_shared<Game::CharacterRig>(config, Engine::SkeletonData::Parse(RigJson(), "bench rig"), nullptr);
        auto go = Game::MakeUICharacter(*rig, manager.get());
        character = &Engine::SceneManager::ActiveScene()->AddRoot(std::move(go));
        skin = character->GetComponent<Game::CharacterSkin>();
        for (const Game::Costume* c : manager->costumes()) skin->Equip(c, false);
        skin->UpdateCombinedSkin();
        // The baseline's input: the same skins, found once.
        skins.push_back(rig->data()->FindSkin("body"));
        for (const Game::Costume* c : manager->costumes())
            if (auto s = rig->data()->FindSkin(c->skin())) skins.push_back(s);
    }
    ~Bench() {
        Engine::SceneManager::UnloadAll();
        app.reset();
    }
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Game::CostumeManager> manager;
    std::shared_ptr<const Game::CharacterRig> rig;
    Engine::GameObject* character = nullptr;
    Game::CharacterSkin* skin = nullptr;
    std::vector<Engine::SkinPtr> skins;
};

// Made in main, so it goes before the engine's statics do.
Bench* s_bench = nullptr;
Bench& TheBench() { return *s_bench; }

void BM_UpdateCombinedSkin(benchmark::State& state) {
    Bench& b = TheBench();
    for (auto _ : state) {
        b.skin->UpdateCombinedSkin();
        benchmark::ClobberMemory();
    }
    state.counters["attachments"] = static_cast<double>(b.character->child(0).GetComponent<Engine::SkeletonGraphic>()->skeleton()->skin()->size());
}

void BM_GatherLoop(benchmark::State& state) {
    Bench& b = TheBench();
    std::vector<Engine::AttachmentPtr> out;
    for (auto _ : state) {
        out.clear();
        for (const Engine::SkinPtr& s : b.skins)
            for (const Engine::Skin::Entry& e : s->entries()) out.push_back(e.attachment);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["attachments"] = static_cast<double>(out.size());
}

constexpr int ROUNDS = 5;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < ROUNDS; ++round) {
        benchmark::RegisterBenchmark(("BM_UpdateCombinedSkin/round:" + std::to_string(round)).c_str(), BM_UpdateCombinedSkin)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_GatherLoop/round:" + std::to_string(round)).c_str(), BM_GatherLoop)
            ->Unit(benchmark::kMicrosecond);
    }
    auto bench = std::make_unique<Bench>();
    s_bench = bench.get();
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    s_bench = nullptr;
    bench.reset();
    const double update = BenchSupport::Median(reporter.times["BM_UpdateCombinedSkin"]), gather = BenchSupport::Median(reporter.times["BM_GatherLoop"]);
    if (update > 0 && gather > 0)
        std::printf("\nfull outfit (%zu items), us per call (medians of %d rounds): UpdateCombinedSkin %.2f | gather loop %.3f"
                    "\n  update/gather %.1f\n",
                    DressingTypes().size(), ROUNDS, update, gather, update / gather);
    return 0;
}
