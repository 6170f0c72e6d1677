/*
 * Assembles characters from a rig and a costume catalogue, either as a UI object or as a world
 * object, and the layered background behind one. Both kinds share the same set of logic
 * components, configured from the rig's config; they differ in how the skeleton is drawn, and only
 * the UI kind gets box marks and a scaler. The drawing child is made before those components are
 * added, and Character comes last because it looks up its siblings when created.
 */
#include "game/rig/character_builder.h"

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "game/rig/character.h"
#include "game/rig/character_animation.h"
#include "game/rig/character_archive.h"
#include "game/rig/character_background.h"
#include "game/rig/character_bounds.h"
#include "game/rig/character_scaler.h"
#include "game/rig/character_sfx.h"
#include "game/rig/character_skin.h"
#include "platform/core/log.h"

namespace Game {
namespace {

// Finds the item for a default slot. A configured key must name an item of that very type; a wrong
// one is logged and gives null, with no fallback to the catalogue's own default. Only an empty key
// takes the first item of the type that is marked as default.
const Costume* DefaultItem(const CostumeManager* catalogue, const std::string& key, CostumeType type) {
    if (!catalogue) return nullptr;
    if (!key.empty()) {
        if (const Costume* c = catalogue->GetCostume(key); c && c->type() == type) return c;
        Platform::Log::Warning("character rig: the default " + std::string(CostumeTypeHelper::Name(type)) + " \"" + key +
                               "\" is not an item of that slot");
        return nullptr;
    }
    for (const Costume* c : catalogue->costumes())
        if (c->type() == type && c->isDefault()) return c;
    return nullptr;
}

void AddCharacterComponents(Engine::GameObject& root, const CharacterRig& rig, const CostumeManager* catalogue) {
    ConfigureSkin(root.AddComponent<CharacterSkin>(), rig.config(), catalogue);
    ConfigureAnimation(root.AddComponent<CharacterAnimation>(), rig.config());
    ConfigureSFX(root.AddComponent<CharacterSFX>(), rig.config());
    root.AddComponent<CharacterArchive>();
    auto& bounds = root.AddComponent<CharacterBounds>();
    bounds.setBoundsBody(rig.boundsBody());
    bounds.setBoundsBodyUpper(rig.boundsBodyUpper());
    // Added after the animation and sound components, which it looks up once in Awake and would
    // otherwise hold as null.
    root.AddComponent<Character>();
}

}  // namespace

void ConfigureSkin(CharacterSkin& skin, const CharacterRigConfig& config, const CostumeManager* catalogue) {
    skin.setSkinBase(config._skinBase);
    skin.setBodySlots(config._bodySlots);
    skin.setEquipCostumeBaseAtStart(config._equipCostumeBaseAtStart);
    // Without a catalogue the base and the three default items are all null, while the rest of the
    // skin is still configured.
    skin.setCostumeBase(catalogue ? catalogue->GetCostumeCharacter(static_cast<CostumeCharacterType>(config._costumeBase)) : nullptr);
    skin.setDefaultShirt(DefaultItem(catalogue, config._defaultShirt, CostumeType::Shirt));
    skin.setDefaultPants(DefaultItem(catalogue, config._defaultPants, CostumeType::Pants));
    skin.setDefaultShoes(DefaultItem(catalogue, config._defaultShoes, CostumeType::Shoes));
}

void ConfigureAnimation(CharacterAnimation& anim, const CharacterRigConfig& config) {
    anim.setAnimIdle(config._animIdle);
    anim.setAnimPose(config._animPose);
}

void ConfigureSFX(CharacterSFX& sfx, const CharacterRigConfig& config) { sfx.setInteracts(config._interacts); }

// Builds the UI version, in which one skeleton unit is `skeletonScale` canvas units. The caller
// owns the returned object, and with it the children and marks the scaler points to. The body box
// must have a width and a height, because the pivot divides by them.
std::unique_ptr<Engine::GameObject> MakeUICharacter(const CharacterRig& rig, const CostumeManager* catalogue, std::string name,
                                                    float skeletonScale) {
    using Engine::Vec2;
    auto go = Engine::GameObject::Create(std::move(name));
    Engine::UI::UINode root(*go);
    const Engine::Rect body = rig.boundsBody();
    const Engine::Rect upper = rig.boundsBodyUpper();
    // The root's rect is the body box; its pivot is the skeleton's origin.
    const Vec2 pivot{-body.x / body.width, -body.y / body.height};
    // For a body box at (-2, -1) sized 4 by 8 the pivot is (0.5, 0.125), so placing the root
    // places the character's origin and not the middle of the box.
    root.Pivot(pivot).Size(body.width * skeletonScale, body.height * skeletonScale);

    // Stretched over the root with the same pivot, so both origins fall on one point.
    Engine::UI::UINode drawing = root.Child("Skeleton").Stretch().Pivot(pivot);
    auto& graphic = drawing.Add<Engine::SkeletonGraphic>(rig.data());
    graphic.setSkeletonScale(skeletonScale);
    graphic.setRaycastTarget(false);

    // Lays an empty rect over a box given in skeleton units. It is anchored at the root's pivot,
    // the skeleton's origin, so the scaled box centre serves directly as its position: a box at
    // (-0.5, 0.5) sized 1 by 0.5, at scale 100, becomes 100 by 50 at (0, 75).
    auto mark = [&](const char* markName, const Engine::Rect& box) -> Engine::UI::RectTransform& {
        Engine::UI::UINode n = root.Child(markName).Anchor(pivot).Pivot({0.5f, 0.5f});
        n.Size(box.width * skeletonScale, box.height * skeletonScale).Pos(box.center().x * skeletonScale, box.center().y * skeletonScale);
        return n.rect();
    };
    Engine::UI::RectTransform& bodyMark = mark("BoundsBody", body);
    Engine::UI::RectTransform& upperMark = mark("BoundsBodyUpper", upper);

    AddCharacterComponents(*go, rig, catalogue);
    auto& scaler = go->AddComponent<CharacterScaler>();
    scaler.setRtBoundsBody(&bodyMark);
    scaler.setRtBoundsBodyUpper(&upperMark);
    scaler.setRoot(go.get());
    scaler.setFitDuration(rig.config()._fitDuration);
    scaler.setFitEase(rig.config().fitEase());
    return go;
}

// The world version keeps skeleton units, so it needs no scale, and cameras frame it through
// CharacterBounds in place of marks. The caller owns the result.
std::unique_ptr<Engine::GameObject> MakeWorldCharacter(const CharacterRig& rig, const CostumeManager* catalogue,
                                                       const Engine::Camera* camera, std::string name) {
    auto go = Engine::GameObject::Create(std::move(name));
    Engine::GameObject& drawing = go->CreateChild("Skeleton");
    drawing.AddComponent<Engine::SkeletonRenderer>(rig.data()).setCamera(camera);
    AddCharacterComponents(*go, rig, catalogue);
    return go;
}

CharacterBackground& MakeCharacterBackground(Engine::GameObject& stage, CharacterSkin& skin,
                                             std::shared_ptr<const CostumePictures> pictures, const Engine::Sprite& gradient) {
    Engine::UI::UINode node(stage);
    auto layer = [&](const char* layerName, const Engine::Sprite& sprite) -> Engine::UI::Image& {
        Engine::UI::UINode n = node.Child(layerName).Stretch();
        Engine::UI::Image& image = n.AddImage(sprite);
        image.setRaycastTarget(false);
        // Each layer starts hidden and appears when the background component is given an item for
        // it.
        n.Active(false);
        return image;
    };
    // The order of creation is the drawing order: later siblings cover earlier ones, so the
    // gradient lies over the main layer and the decoration over both.
    Engine::UI::Image& main = layer("Main", {});
    Engine::UI::Image& grad = layer("Gradient", gradient);
    Engine::UI::Image& decor = layer("Decor", {});
    auto& background = stage.AddComponent<CharacterBackground>();
    background.setImgMain(&main);
    background.setImgGradient(&grad);
    background.setImgDecor(&decor);
    background.setPictures(std::move(pictures));
    // Connected last, when all layers and the picture source are set, so the skin is given a
    // background that is ready to use.
    skin.setBackground(&background);
    return background;
}

}  // namespace Game
