#pragma once
// The shared, read-only assets of every on-screen character: the authored rig values, the
// skeleton data (all characters use the same one) and the item pictures.
//
//   auto rig = CharacterRig::Shared();          // loaded once per renderer from the assets
//   if (rig) BuildUICharacter(parent, *rig, CostumeManager::instance());
//
// Relative paths are looked up in the renderer's asset-cache folders (the authored assets, then
// the generated ones, where tools/artgen writes the rig and the pictures), and in the
// generated assets folder should a caller have replaced those folders. A skeleton that cannot
// be read gives no rig (null, one log line); missing pictures only leave the lists without
// pictures. Main thread only; a rig's textures belong to the renderer it was loaded with.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/fwd.h"
#include "game/rig/character_rig_config.h"
#include "game/rig/costume_pictures.h"

namespace Game {

class CharacterRig {
public:
    CharacterRig(CharacterRigConfig config, Engine::SkeletonDataPtr data, std::shared_ptr<CostumePictures> pictures);

    // Loads the skeleton (with the config's atlas, or the skeleton's own) and the pictures.
    static std::shared_ptr<const CharacterRig> Load(Engine::Renderer& renderer, CharacterRigConfig config);
    // The rig of the current renderer: CharacterRigConfig::Load() loaded once per renderer.
    // Null without a renderer or when the skeleton cannot be loaded (tried again after
    // SetShared(nullptr)).
    static std::shared_ptr<const CharacterRig> Shared();
    // Replaces the shared rig for the current renderer (tests, tools; null: load again).
    static void SetShared(std::shared_ptr<const CharacterRig> rig);

    // The asset-cache folders of `renderer`, and the generated assets folder when they lack it.
    static std::vector<std::filesystem::path> SearchFolders(Engine::Renderer& renderer);
    // The first existing file for `path` in those folders (absolute paths as given); empty
    // when there is none.
    static std::filesystem::path Resolve(Engine::Renderer& renderer, const std::filesystem::path& path);
    // Platform::Paths::GeneratedAssetsDir().
    static std::filesystem::path GeneratedAssetsDir();

    const CharacterRigConfig& config() const { return _config; }
    const Engine::SkeletonDataPtr& data() const { return _data; }
    // Never null (empty when no pictures were found).
    const std::shared_ptr<CostumePictures>& pictures() const { return _pictures; }

    // The fitting boxes in skeleton units: authored, or measured from the bare body and the
    // set-up pose (upper body: the top 55 % of the body, centred on it).
    const Engine::Rect& boundsBody() const { return _boundsBody; }
    const Engine::Rect& boundsBodyUpper() const { return _boundsBodyUpper; }

    // The skeleton-space box of what the bare body draws in the set-up pose; the box around
    // the bones when nothing draws (data without atlas).
    static Engine::Rect MeasureBody(const Engine::SkeletonDataPtr& data, const std::vector<std::string>& baseSkins);

private:
    CharacterRigConfig _config;
    Engine::SkeletonDataPtr _data;
    std::shared_ptr<CostumePictures> _pictures;
    Engine::Rect _boundsBody, _boundsBodyUpper;
};

}  // namespace Game
