#pragma once
// Skeleton data: bones, slots, skins and animations of one rig, loaded once from JSON and
// shared by every character that uses it (std::shared_ptr<const SkeletonData>).
//
// The JSON format (ours; numbers are skeleton units, y up, degrees counter-clockwise):
//
//   { "name": "chibi",
//     "atlas": "chibi_atlas.json",          // optional: atlas file, relative to this file, or
//                                           //   a list of pages ["a_0.json", "a_1.json"]
//     "bones": [                            // parents before children; the first has no parent
//       { "name": "root" },
//       { "name": "hip", "parent": "root", "y": 120 },
//       { "name": "torso", "parent": "hip", "y": 10, "rotation": 0, "scaleX": 1, "scaleY": 1,
//         "length": 80 },                   // every field but "name" and "parent" optional
//       { "name": "arm_l", "parent": "torso", "x": -30, "y": 70, "rotation": -100 } ],
//     "slots": [                            // draw order, back to front
//       { "name": "body", "bone": "torso", "attachment": "body" },
//       { "name": "arm_l", "bone": "arm_l", "attachment": "arm", "color": "ffe0d0ff" },
//       { "name": "hat", "bone": "torso" } ],          // no set-up attachment
//     "skins": {                            // skin -> slot -> attachment name -> attachment
//       "default": { "body": { "body": { "region": "body_base", "y": 20,
//                                        "width": 90, "height": 120 } },
//                    "arm_l": { "arm": { "x": 25, "rotation": 90, "width": 24, "height": 56 } } },
//       "hat_witch": { "hat": { "hat": { "region": "hat_witch", "y": 140, "rotation": 5,
//                                        "scaleX": 1, "scaleY": 1, "width": 120, "height": 110,
//                                        "color": "ffffffff" } } } },
//     "animations": {
//       "idle": {
//         "duration": 2,                    // optional; at least the last key's time
//         "bones": { "torso": {
//           "rotate":    [ { "time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1] },
//                          { "time": 1, "angle": 3 }, { "time": 2, "angle": 0 } ],
//           "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "y": 4, "curve": "stepped" } ],
//           "scale":     [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 1.02, "y": 0.98 } ] } },
//         "slots": { "body": {
//           "color":      [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "ffd0d0ff" } ],
//           "attachment": [ { "time": 0, "name": "body" }, { "time": 1.9, "name": null } ] } } } } }
//
// - A region attachment's "region" defaults to its own name; "width"/"height" default to the
//   atlas region's pixel size when an atlas is bound. x/y place the rectangle's centre in bone
//   space. Colours are "rrggbbaa" or "rrggbb" hex text.
// - A key's "curve" is "linear" (default), "stepped" or [cx1, cy1, cx2, cy2] (a Bézier of time
//   fraction to value fraction, see animation.h). Keys are listed in time order.
// - Rotate keys are degrees added to the set-up rotation, translate keys units added to the
//   set-up position, scale keys factors of the set-up scale (missing x or y: 0 for translate,
//   1 for scale).
// - Slots show attachments of the character's skin first, then of the skin named "default".
//
// Loading fails softly: text that is not JSON, a wrong field type, an unknown bone, slot or
// parent, keys out of time order, or a number that is not finite give nullptr and one log line
// naming the origin and the place of the fault. A region missing from the atlas is logged and
// leaves that attachment undrawn; the rest loads. Never throws.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/skin.h"

namespace Engine {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;               // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;              // informative (tools, debug drawing)
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachment;        // set-up attachment name; empty: none
    Color color = Color::White();  // set-up colour
};

class SkeletonData {
public:
    // Parses the JSON text. With an atlas, attachments are bound to its regions; without one
    // (tools, tests, fuzzing) they stay unbound and draw nothing. `origin` names the text in
    // log lines.
    static SkeletonDataPtr Parse(std::string_view json, std::string_view origin, const Atlas* atlas = nullptr);
    // Reads the file and binds the atlas pages named by its "atlas" field (through the
    // renderer's asset cache, their pictures decoded in parallel; a region is looked up on the
    // pages in the order named), or `atlas` alone when given.
    static SkeletonDataPtr Load(Renderer& renderer, const std::filesystem::path& path, AtlasPtr atlas = nullptr);
    // The atlas files the skeleton file at `path` names (full paths, in order), read without
    // parsing the rest of the file; empty when it names none or cannot be read. Any thread.
    static std::vector<std::filesystem::path> AtlasPaths(const std::filesystem::path& path);
    // Starts reading the skeleton file at `path` (a full path, as Load gets it) on the job
    // system through the asset loader and returns at once: the atlas descriptions it names are
    // read, their pictures loaded ahead (Texture::LoadAhead), and the whole file parsed, so that
    // a later Load of the same path without `atlas` only binds (waiting for the job if need
    // be). Any thread. What no Load takes stays until AssetLoader::Drop.
    static void LoadAhead(const std::filesystem::path& path);

    const std::string& name() const { return _name; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<SkinPtr>& skins() const { return _skins; }
    const std::vector<Animation>& animations() const { return _animations; }
    // The atlas pages attachments were bound to (kept alive by the data); atlas() is the first
    // or null.
    const std::vector<AtlasPtr>& atlases() const { return _atlases; }
    AtlasPtr atlas() const { return _atlases.empty() ? nullptr : _atlases.front(); }

    // -1 / null when absent.
    int FindBoneIndex(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    SkinPtr FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    // The skin named "default", or null.
    const SkinPtr& defaultSkin() const { return _defaultSkin; }

    // Assembly for the loader and for code that builds rigs without JSON (tests, tools):
    // bones must come parents first, slots must name existing bones.
    SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots,
                 std::vector<SkinPtr> skins, std::vector<Animation> animations, AtlasPtr atlas = nullptr);
    SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots,
                 std::vector<SkinPtr> skins, std::vector<Animation> animations, std::vector<AtlasPtr> atlases);

private:
    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<SkinPtr> _skins;
    std::vector<Animation> _animations;
    std::vector<AtlasPtr> _atlases;
    SkinPtr _defaultSkin;
};

}  // namespace Engine
