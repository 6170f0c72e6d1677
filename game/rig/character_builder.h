#pragma once
// Builders of the character object trees that screens place, set up from the shared rig.
//
//   auto go = MakeUICharacter(*rig, CostumeManager::instance(), "Character", 0.9f);
//   Character* c = go->GetComponent<Character>();
//   slot.AddChild(std::move(go));                    // wakes up dressed in the default outfit
//
// UI character (inside a canvas):
//   <name>             RectTransform around the body, its pivot at the feet (the skeleton's
//                      origin); Character, CharacterSkin, CharacterAnimation, CharacterSFX,
//                      CharacterArchive, CharacterBounds, CharacterScaler
//     Skeleton         SkeletonGraphic, stretched over the root: the drawing (first child)
//     BoundsBody       RectTransform marking the whole body (for CharacterScaler)
//     BoundsBodyUpper  RectTransform marking head and shoulders
// World character (under a camera): the same components but the scaler and the marks, the
// drawing a SkeletonRenderer.
//
// The trees are detached (no lifecycle calls yet), so every authored value is in place when
// the parent attaches them. `catalogue` may be null: no default outfit, no default items.
// Main thread only.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/fwd.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/character_rig.h"

namespace Game {

class CharacterSkin;
class CharacterAnimation;
class CharacterSFX;
class CharacterBackground;

std::unique_ptr<Engine::GameObject> MakeUICharacter(const CharacterRig& rig, const CostumeManager* catalogue,
                                                    std::string name = "Character", float skeletonScale = 1);
std::unique_ptr<Engine::GameObject> MakeWorldCharacter(const CharacterRig& rig, const CostumeManager* catalogue,
                                                       const Engine::Camera* camera, std::string name = "Character");

// The authored values of the rig config, with items resolved in `catalogue`: base skins, body
// slots, default outfit (the outfit of the config's owner), default shirt, pants and shoes
// (the keys the config names, else the slot's first default item of the catalogue).
void ConfigureSkin(CharacterSkin& skin, const CharacterRigConfig& config, const CostumeManager* catalogue);
void ConfigureAnimation(CharacterAnimation& anim, const CharacterRigConfig& config);
void ConfigureSFX(CharacterSFX& sfx, const CharacterRigConfig& config);

// Three stretched layer images under `stage` (Main, Gradient, Decor; back to front, hidden),
// driven by `skin` from now on; `gradient` is the gradient layer's picture (tinted by the
// items), `pictures` where item pictures are found. Answers the component, on `stage`.
CharacterBackground& MakeCharacterBackground(Engine::GameObject& stage, CharacterSkin& skin,
                                             std::shared_ptr<const CostumePictures> pictures,
                                             const Engine::Sprite& gradient);

}  // namespace Game
