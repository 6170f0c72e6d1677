/*
 * Resolves the paths of a config against the asset folders, loads skeleton, atlas and pictures
 * from them, and bundles the results into a rig whose fitting boxes are settled in the
 * constructor. Shared() runs that path on first use and keeps the outcome, a failure included, in
 * one static slot tied to the current renderer. SetShared() overwrites the same slot.
 */
#include "game/rig/character_rig.h"

#include <algorithm>
#include <limits>

#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Game {
namespace fs = std::filesystem;

namespace {

// The renderer is only a key to compare with and is not dereferenced. A null rig with failed unset
// means that loading has not been tried.
struct SharedSlot {
    const Engine::Renderer* renderer = nullptr;
    std::shared_ptr<const CharacterRig> rig;
    bool failed = false;
};

SharedSlot& Slot() {
    static SharedSlot s;
    return s;
}

}  // namespace

// The body reads _config and _data, not the parameters, which have been moved from by then. Null
// data gets a unit-sized box instead of a measurement.
CharacterRig::CharacterRig(CharacterRigConfig config, Engine::SkeletonDataPtr data, std::shared_ptr<CostumePictures> pictures)
    : _config(std::move(config)), _data(std::move(data)), _pictures(pictures ? std::move(pictures) : std::make_shared<CostumePictures>()) {
    const Engine::Rect measured = _data ? MeasureBody(_data, _config._skinBase) : Engine::Rect(-0.5f, 0, 1, 1);
    _boundsBody = _config.boundsBody().value_or(measured);
    if (auto upper = _config.boundsBodyUpper()) {
        _boundsBodyUpper = *upper;
    } else {
        // The height shrinks but the top edge stays: a body at y 0 with height 1000 gives h = 550
        // and y = 450, so both boxes end at 1000.
        const float h = _boundsBody.height * 0.55f;
        _boundsBodyUpper = {_boundsBody.x, _boundsBody.y + _boundsBody.height - h, _boundsBody.width, h};
    }
}

fs::path CharacterRig::GeneratedAssetsDir() { return Platform::Paths::GeneratedAssetsDir(); }

std::vector<fs::path> CharacterRig::SearchFolders(Engine::Renderer& renderer) {
    std::vector<fs::path> folders = renderer.assets().searchPaths();
    const fs::path generated = GeneratedAssetsDir();
    // Added last, so a file in one of the renderer's own folders wins over a generated one of the
    // same name.
    if (!generated.empty() && std::find(folders.begin(), folders.end(), generated) == folders.end()) folders.push_back(generated);
    return folders;
}

fs::path CharacterRig::Resolve(Engine::Renderer& renderer, const fs::path& path) {
    // With an error code the file checks do not throw; a path that cannot be examined counts as
    // not found.
    std::error_code ec;
    if (path.empty()) return {};
    if (path.is_absolute()) return fs::exists(path, ec) ? path : fs::path{};
    for (const fs::path& folder : SearchFolders(renderer)) {
        const fs::path candidate = (folder / path).lexically_normal();
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::shared_ptr<const CharacterRig> CharacterRig::Load(Engine::Renderer& renderer, CharacterRigConfig config) {
    const fs::path skeletonPath = Resolve(renderer, config._skeleton);
    if (skeletonPath.empty()) {
        Platform::Log::Error("character rig: the skeleton \"" + config._skeleton + "\" is in none of the asset folders");
        return nullptr;
    }
    Engine::AtlasPtr atlas;
    if (!config._atlas.empty()) {
        const fs::path atlasPath = Resolve(renderer, config._atlas);
        // A configured atlas that is not found does not stop the load: atlas stays null, as if
        // none had been configured.
        if (atlasPath.empty()) Platform::Log::Error("character rig: the atlas \"" + config._atlas + "\" is in none of the asset folders");
        else atlas = renderer.assets().LoadAtlas(atlasPath);
    }
    Engine::SkeletonDataPtr data = Engine::SkeletonData::Load(renderer, skeletonPath, std::move(atlas));
    if (!data) return nullptr;
    // The picture paths must be read here, before config is moved into the rig below. An index
    // that is not found passes on an empty path.
    auto pictures = std::make_shared<CostumePictures>(renderer, Resolve(renderer, config._itemPictures),
                                                      Resolve(renderer, config._backgroundPictures));
    return std::make_shared<CharacterRig>(std::move(config), std::move(data), std::move(pictures));
}

std::shared_ptr<const CharacterRig> CharacterRig::Shared() {
    Engine::Renderer* renderer = Engine::Renderer::Current();
    if (!renderer) return nullptr;
    SharedSlot& slot = Slot();
    // A different renderer discards the old rig and also the old failure, so loading gets a fresh
    // try.
    if (slot.renderer != renderer) slot = SharedSlot{renderer, nullptr, false};
    if (!slot.rig && !slot.failed) {
        slot.rig = Load(*renderer, CharacterRigConfig::Load());
        // Remembering the failure keeps later calls from reading the files and logging the error
        // again.
        slot.failed = !slot.rig;
    }
    return slot.rig;
}

void CharacterRig::SetShared(std::shared_ptr<const CharacterRig> rig) {
    Slot() = SharedSlot{Engine::Renderer::Current(), std::move(rig), false};
}

Engine::Rect CharacterRig::MeasureBody(const Engine::SkeletonDataPtr& data, const std::vector<std::string>& baseSkins) {
    if (!data) return {-0.5f, 0, 1, 1};
    Engine::Skeleton skeleton(data);
    auto skin = std::make_shared<Engine::Skin>("character-measure");
    // Base skins that the data does not know are skipped, so the box covers just those found.
    for (const std::string& name : baseSkins)
        if (Engine::SkinPtr s = data->FindSkin(name)) skin->AddSkin(*s);
    skeleton.SetSkin(skin);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    Engine::Rect box = skeleton.Bounds();
    if (box.width > 0 && box.height > 0) return box;
    // Nothing drawable: the bones' extent, at least one unit each way.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    // The limits start inverted, so the first bone sets all four. A single bone at (3, 5) ends as
    // the box (3, 5, 1, 1).
    for (const Engine::Bone& b : skeleton.bones()) {
        const Engine::Vec2 p = b.worldPosition();
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Without bones the limits are still inverted and would give a meaningless box.
    if (skeleton.bones().empty()) return {-0.5f, 0, 1, 1};
    return {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)};
}

}  // namespace Game
