#pragma once
// The character demo screen (`--demo character`): the dressed character in its idle loop on a
// lilac background, with buttons to walk the slots and their items, to play a pose, and to
// show the list pictures of the current slot as a grid (tapping a picture wears the item).
// Needs the rig and the catalogue of the assets (CharacterRig::Shared, CostumeCatalogue); when
// either is missing the screen says so instead.
//
// Stable paths for scripts (scene "CharacterDemo"):
//   DemoCanvas/Stage/Target/Character            the character (CharacterSkin: query "drawn")
//   DemoCanvas/Panel/SlotLabel, .../ItemLabel, .../Status   texts
//   DemoCanvas/Panel/BtnSlotPrev, BtnSlotNext, BtnItemPrev, BtnItemNext, BtnPose, BtnPictures
//   DemoCanvas/Pictures (hidden until BtnPictures), .../Pictures/Title, .../Pictures/BtnClose,
//   .../Pictures/Viewport/Content/Item0 ... (Item0 takes the slot off)
//   DemoCanvas/Message                           shown only when the rig or catalogue is missing
// Main thread only.
#include <memory>
#include <optional>

#include "game/catalogue/costume_catalogue.h"
#include "game/rig/character_rig.h"

namespace Engine {
class Scene;
}

namespace Game {

inline constexpr const char* CHARACTER_DEMO_SCENE = "CharacterDemo";

struct CharacterDemoContent {
    std::shared_ptr<const CharacterRig> rig;       // null: CharacterRig::Shared()
    std::optional<CostumeCatalogue> catalogue;     // none: the catalogue asset
};

// Builds the demo into `scene` with `content` (the missing parts loaded from the assets).
void BuildCharacterDemo(Engine::Scene& scene, const CharacterDemoContent& content);
// Registers the demo scene, installs the UI and tween frame hooks and loads it (it replaces
// the active scene at the end of the current frame, or at once outside a frame).
void StartCharacterDemo(CharacterDemoContent content = {});

}  // namespace Game
