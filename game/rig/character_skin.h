#pragma once
// Dresses a character: keeps the worn items (one per slot) and composes the skin the skeleton
// draws from the bare-body skins and one skin per worn item, named by the item's skin key.
//
//   skin.Equip(manager.GetCostume("hat/beret_red"), false);
//   skin.Equip(manager.GetCostume("dress/sundress"));        // updates the drawing
//
// Composition (UpdateCombinedSkin), over the slots in ascending order:
//   - body colour and the four backgrounds are not drawn on the skeleton;
//   - boots hide the shoes, a dress hides the shirt and the pants, a skirt hides the pants
//     (hidden items stay worn and come back when the hiding item is taken off);
//   - an empty shirt, pants or shoes slot that is not hidden draws its default item;
//   - a key the skeleton data has no skin for draws nothing.
// Then the slots return to the set-up pose and the current animation frame is applied again
// (the new outfit shows in this frame), the body slots are tinted with the worn body colour
// (white without one), and the background layers follow the background items.
//
// The rig (the drawing on the character's first child, see CharacterDrawing) is resolved on
// first use and again when the drawing or its skeleton data changes; without a drawing the
// worn items are still kept and the background still follows. Skins found in the skeleton
// data are cached per data for all characters (never cleared while the data lives).
//
// Items are `const Costume*` of the live CostumeManager; the worn-item dictionary may be
// shared with another owner (Equip(dictionary)). When created: EquipBase(false) if
// equipCostumeBaseAtStart, then UpdateCombinedSkin(). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/skin.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/costume_character.h"
#include "game/rig/character_background.h"
#include "game/rig/character_drawing.h"

namespace Game {

class CharacterSkin : public Engine::Component {
public:
    static constexpr const char* BASE_SKIN_NAME = "character-base";
    static constexpr const char* ITEM_SKIN_NAME = "character-item";
    static constexpr const char* COMBINED_SKIN_NAME = "character-combined";
    static constexpr const char* REPACKED_SKIN_NAME = "Repacked skin";

    CharacterSkin();
    // A copy wears a copy of the worn items (not shared) and resolves its own rig.
    CharacterSkin(const CharacterSkin& other);

    // ---- authored (set before the character is created) ----
    const std::vector<std::string>& skinBase() const { return _skinBase; }
    void setSkinBase(std::vector<std::string> names);
    const std::vector<std::string>& bodySlots() const { return _bodySlots; }
    void setBodySlots(std::vector<std::string> names);
    const CostumeCharacter* costumeBase() const { return _costumeBase; }
    void setCostumeBase(const CostumeCharacter* outfit) { _costumeBase = outfit; }
    bool equipCostumeBaseAtStart() const { return _equipCostumeBaseAtStart; }
    void setEquipCostumeBaseAtStart(bool v) { _equipCostumeBaseAtStart = v; }
    const Costume* defaultShirt() const { return _defaultShirt; }
    void setDefaultShirt(const Costume* c) { _defaultShirt = c; }
    const Costume* defaultPants() const { return _defaultPants; }
    void setDefaultPants(const Costume* c) { _defaultPants = c; }
    const Costume* defaultShoes() const { return _defaultShoes; }
    void setDefaultShoes(const Costume* c) { _defaultShoes = c; }
    // Optional; null: no background is driven.
    CharacterBackground* background() const { return _background.Get(); }
    void setBackground(CharacterBackground* background) { _background = background; }

    // ---- wearing ----
    // The item's slot now holds it (null is ignored). A valid BackgroundSolid empties the
    // Background slot and the other way round.
    void Equip(const Costume* costume, bool updateSkin = true);
    // Empties the slot when it has an entry (the entry stays, holding nothing).
    void Unequip(CostumeType type, bool updateSkin = true);
    // Removes every entry (of the shared dictionary too, when one is shared).
    void Clear(bool updateSkin = true);
    // Puts on every item of set 0 of the default outfit.
    void EquipBase(bool updateSkin = true);
    // Clears, then puts on every item of set 0 of `character` (null: stays cleared).
    void EquipCostumeCharacter(const CostumeCharacter* character, bool updateSkin = true);
    // Wears `dictionary` itself from now on: it is shared, not copied, so later changes by
    // either owner are seen by both; the skin is updated. Null: Clear, then EquipBase(true).
    void Equip(std::shared_ptr<Outfit> dictionary);
    // The worn-item dictionary itself; never null.
    const std::shared_ptr<Outfit>& costumeDict() const { return _costumeDict; }
    // The worn item of that slot, or null.
    const Costume* GetCostumeConfig(CostumeType type) const;

    // Rebuilds the drawn outfit (see the top of this file).
    void UpdateCombinedSkin();
    // Mirrors the drawing horizontally: its x scale becomes -|x| when flipped, +|x| otherwise.
    void SetFlip(bool isFlip);
    bool isFlip() const;
    // Repacks the current skin's pictures into one texture of at most 1024 x 1024 pixels
    // (2 pixels of padding) and draws from it; a previous repack's texture is released.
    // False (logged) without a renderer or a rig, or when the pictures do not fit. The next
    // UpdateCombinedSkin draws from the original atlases again.
    bool OptimizeSkin();
    // The texture of the last successful OptimizeSkin, or null.
    const Engine::TexturePtr& runtimeAtlas() const { return _runtimeAtlas; }

    // The skin keys drawn by the last UpdateCombinedSkin, in slot order (base skins excluded);
    // keys the data has no skin for are left out.
    const std::vector<std::string>& drawnSkins() const { return _drawnSkins; }
    // The skin of that name in `data`, cached for every character of that data; null when
    // the data has none.
    static Engine::SkinPtr FindSkin(const Engine::SkeletonDataPtr& data, std::string_view name);

    // query: "costumes" {slot name: skin key or null}, "drawn" [keys].
    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Resolves the rig when it is missing or its data changed; answers whether there is one.
    bool EnsureRig();
    void ApplyBodyColor(Engine::Skeleton& skeleton) const;
    void ApplyBackground();
    const Costume* Worn(CostumeType type) const;

    // Authored.
    std::vector<std::string> _skinBase;
    std::vector<std::string> _bodySlots;
    const CostumeCharacter* _costumeBase = nullptr;
    bool _equipCostumeBaseAtStart = true;
    const Costume* _defaultShirt = nullptr;
    const Costume* _defaultPants = nullptr;
    const Costume* _defaultShoes = nullptr;
    Engine::Ref<CharacterBackground> _background;

    // State.
    std::shared_ptr<Outfit> _costumeDict;
    CharacterDrawing _drawing;
    const Engine::SkeletonData* _rigData = nullptr;   // the data the caches below were made for
    std::vector<Engine::SkinPtr> _skinBaseCached;
    std::vector<int> _bodySlotsCached;                // slot indices
    bool _rigDirty = true;                            // authored names changed since resolving
    bool _drawnOnce = false;                          // an update reached a rig
    std::vector<std::string> _drawnSkins;
    Engine::TexturePtr _runtimeAtlas;
    struct Gathered {
        const Engine::Skin::Entry* entry;
        size_t order;
    };
    std::vector<Gathered> _gathered;                  // scratch of UpdateCombinedSkin
};

}  // namespace Game
