#pragma once
// The shared fixture of the rig tests: a live scene with a canvas (headless drawing on
// request), the grown test rig, the test catalogue and a UI character built like a screen
// builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/ui_test_support.h"
#include "game/rig/character.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_skin.h"
#include "game/rig/rig_test_support.h"

namespace Game {
// The tests name objects often.
using Engine::GameObject;
}  // namespace Game

namespace Game::RigTest {

class RigFixture : public Engine::UI::Testing::UITest {
protected:
    void SetUp() override { Begin(false); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        manager.reset();
        UITest::TearDown();
    }

    void Begin(bool draw, Engine::PixelSize size = {540, 960}, CharacterRigConfig config = RigConfig()) {
        Start(draw, size);
        manager = std::make_unique<CostumeManager>(Catalogue());
        rig = Rig(std::move(config));
        ASSERT_TRUE(rig && rig->data());
    }

    // A character under the canvas (awake at once), `scale` canvas units per skeleton unit.
    GameObject& MakeCharacter(float scale = 1, const std::string& name = "Character") {
        auto go = MakeUICharacter(*rig, manager.get(), name, scale);
        GameObject& placed = canvasObject->AddChild(std::move(go));
        return placed;
    }
    CharacterSkin& Skin(GameObject& character) { return *character.GetComponent<CharacterSkin>(); }
    Engine::SkeletonGraphic& Graphic(GameObject& character) { return *character.child(0).GetComponent<Engine::SkeletonGraphic>(); }
    Engine::Skeleton& Pose(GameObject& character) { return *Graphic(character).skeleton(); }

    const Costume* Item(const std::string& key) const {
        const Costume* c = manager->GetCostume(key);
        EXPECT_TRUE(c) << key;
        return c;
    }

    // The item key whose skin provides what `slot` shows: "" for nothing, "body" for the bare
    // body, "?" for anything else.
    std::string Shows(GameObject& character, const std::string& slot) {
        const Engine::Skeleton& s = Pose(character);
        const Engine::Slot* sl = s.FindSlot(slot);
        if (!sl) return "no slot " + slot;
        const Engine::RegionAttachment* a = sl->attachment();
        if (!a) return "";
        const Engine::SkinPtr body = rig->data()->FindSkin("body");
        for (const auto& e : body->entries())
            if (e.slot == sl->index() && e.attachment.get() == a) return "body";
        for (const Engine::SkinPtr& skin : rig->data()->skins()) {
            if (skin->name() == "default" || skin->name() == "body") continue;
            for (const auto& e : skin->entries())
                if (e.slot == sl->index() && e.attachment.get() == a) return skin->name();
        }
        return "?";
    }

    std::unique_ptr<CostumeManager> manager;
    std::shared_ptr<const CharacterRig> rig;
};

}  // namespace Game::RigTest
