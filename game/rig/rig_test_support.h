#pragma once
// Helpers of the rig tests: the engine's hand-written test rig grown by one slot per dressing
// slot the wardrobe rules touch, a skin for each test item (solid rectangles of distinct
// colours on the procedural atlas, so pixels can be checked exactly), and the wardrobe's test
// catalogue with the items those rules need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_manager.h"
#include "game/catalogue/wardrobe_test_support.h"
#include "game/rig/character_rig.h"
#include "platform/core/files.h"

namespace Game::RigTest {

struct ItemSkin {
    const char* skin;
    const char* slot;
    const char* bone;
    float y, width, height;
    Engine::Color color;
};

// Item skins, each a rectangle on the white "head" region tinted by its colour. World
// heights (bones: root 0, hip 40, torso 50, head 90): shoes 0-12, boots 0-16, pants 16-40,
// skirt 24-44, dress 20-80, shirt 50-80, hair 96-124.
inline const std::vector<ItemSkin>& ItemSkins() {
    static const std::vector<ItemSkin> skins{
        {"shirt/stripe", "shirt", "torso", 15, 32, 30, Engine::Color::FromBytes(250, 200, 0)},
        {"shirt/tee", "shirt", "torso", 15, 32, 30, Engine::Color::FromBytes(150, 150, 150)},
        {"comet/jacket_top", "shirt", "torso", 15, 32, 30, Engine::Color::FromBytes(20, 20, 120)},
        {"pants/jeans", "pants", "hip", -12, 24, 24, Engine::Color::FromBytes(30, 60, 200)},
        {"pants/shorts", "pants", "hip", -12, 24, 24, Engine::Color::FromBytes(110, 110, 110)},
        {"comet/cargo", "pants", "hip", -12, 24, 24, Engine::Color::FromBytes(90, 110, 40)},
        {"dress/sundress", "dress", "torso", 0, 38, 60, Engine::Color::FromBytes(255, 150, 200)},
        {"comet/flight_dress", "dress", "torso", 0, 38, 60, Engine::Color::FromBytes(200, 40, 40)},
        {"skirt/pleated", "skirt", "hip", -6, 36, 20, Engine::Color::FromBytes(0, 180, 160)},
        {"shoes/sneakers", "shoes", "root", 6, 34, 12, Engine::Color::FromBytes(240, 240, 240)},
        {"comet/boots", "boots", "root", 8, 36, 16, Engine::Color::FromBytes(120, 60, 20)},
        {"hair/bob_brown", "hair", "head", 20, 40, 28, Engine::Color::FromBytes(115, 70, 40)},
        {"hair/twin_pink", "hair", "head", 20, 40, 28, Engine::Color::FromBytes(245, 140, 185)},
        {"comet/hair", "hair", "head", 20, 40, 28, Engine::Color::FromBytes(250, 230, 120)},
        // A cape drawn in the shirt's slot: a later slot type covers an earlier one.
        {"cloak/cape", "shirt", "torso", 15, 32, 30, Engine::Color::FromBytes(90, 20, 120)},
    };
    return skins;
}

// Slots added to the test rig (draw order) and where each goes.
inline const std::vector<std::pair<const char*, const char*>>& AddedSlots() {
    static const std::vector<std::pair<const char*, const char*>> slots{
        {"pants", "hip"}, {"shoes", "root"}, {"boots", "root"}, {"skirt", "hip"}, {"shirt", "torso"}, {"dress", "torso"}, {"hair", "head"}};
    return slots;
}

inline std::string RigJson() {
    nlohmann::json rig = nlohmann::json::parse(Engine::SkeletonTest::RigJson());
    // New slots after the body, so the clothes cover it; hair before the hat.
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& s : rig["slots"]) {
        if (s["name"] == "hat") slots.push_back({{"name", "hair"}, {"bone", "head"}, {"attachment", "hair"}});
        slots.push_back(s);
        if (s["name"] == "body")
            for (const auto& [name, bone] : AddedSlots())
                if (std::string(name) != "hair") slots.push_back({{"name", name}, {"bone", bone}, {"attachment", name}});
    }
    rig["slots"] = slots;
    // The bare body under the name the character uses.
    rig["skins"]["body"] = rig["skins"]["default"];
    for (const ItemSkin& s : ItemSkins()) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02x%02x%02xff", s.color.R8(), s.color.G8(), s.color.B8());
        rig["skins"][s.skin][s.slot][s.slot] = {{"region", "head"}, {"y", s.y}, {"width", s.width}, {"height", s.height}, {"color", hex}};
    }
    // The engine rig's red hat under the catalogue's key, and its other body as a vest that
    // replaces the bare body's torso.
    rig["skins"]["hat/beret_red"] = rig["skins"]["hat_red"];
    rig["skins"]["jacket/vest"] = rig["skins"]["body_alt"];
    return rig.dump();
}

// The grown rig, bound to the procedural atlas when a renderer exists.
inline Engine::SkeletonDataPtr RigData(Engine::AtlasPtr* atlasOut = nullptr) {
    Engine::AtlasPtr atlas;
    if (Engine::Renderer* r = Engine::Renderer::Current()) atlas = Engine::SkeletonTest::RigAtlas(*r);
    auto data = Engine::SkeletonData::Parse(RigJson(), "rig test", atlas.get());
    if (atlasOut) *atlasOut = atlas;
    return data;
}

inline CharacterRigConfig RigConfig() {
    CharacterRigConfig c;
    c._skinBase = {"body"};
    c._bodySlots = {"head", "arm_l", "arm_r"};
    c._costumeBase = 66;   // the picnic set: beret, sundress, sneakers
    c._equipCostumeBaseAtStart = false;
    c._defaultShirt = "shirt/tee";
    c._defaultPants = "pants/shorts";
    c._animIdle = "idle";
    c._animPose = {"wave"};
    c._interacts = {};
    c._fitDuration = 0;
    // The test rig's bare body has no legs: the box reaches down to the feet.
    c._boundsBody = {0, 66, 64, 136};
    return c;
}

inline std::shared_ptr<const CharacterRig> Rig(CharacterRigConfig config = RigConfig()) {
    Engine::AtlasPtr atlas;
    auto data = RigData(&atlas);
    return std::make_shared<CharacterRig>(std::move(config), std::move(data), std::make_shared<CostumePictures>());
}

// The wardrobe's test catalogue plus what the rules need: default shirt and pants, a skirt, a
// cape and a vest that cover other attachments, and one item of each background kind.
inline CostumeCatalogue Catalogue() {
    auto text = Platform::ReadFileText(std::string(WARDROBE_TESTDATA_DIR) + "/config/CostumeCatalogue.json");
    EXPECT_TRUE(text);
    CostumeCatalogue catalogue = CostumeCatalogue::Parse(text ? *text : "{}", "wardrobe test catalogue");
    using Testing::Entry;
    catalogue.costumes.push_back(Entry("shirt/tee", CostumeType::Shirt));
    catalogue.costumes.push_back(Entry("pants/shorts", CostumeType::Pants));
    catalogue.costumes.push_back(Entry("skirt/pleated", CostumeType::Skirt));
    catalogue.costumes.push_back(Entry("cloak/cape", CostumeType::Cloak));
    catalogue.costumes.push_back(Entry("jacket/vest", CostumeType::Jacket));
    auto coloured = [&](std::string skin, CostumeType type, std::vector<float> colour) {
        CostumeEntry e = Entry(std::move(skin), type);
        e._color = std::move(colour);
        catalogue.costumes.push_back(e);
    };
    coloured("bg/meadow", CostumeType::Background, {0.4f, 0.8f, 0.4f});
    coloured("bg/mint", CostumeType::BackgroundSolid, {0.6f, 1.0f, 0.9f});
    coloured("bg/sunset", CostumeType::BackgroundGradient, {1.0f, 0.6f, 0.4f});
    coloured("bg/stars", CostumeType::BackgroundDecor, {1.0f, 1.0f, 0.6f});
    return catalogue;
}

}  // namespace Game::RigTest
