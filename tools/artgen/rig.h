#pragma once
// The chibi rig: bones in their set-up pose, part groups and the slots they become (draw order,
// back to front), and the animations. All set-up bone rotations are 0 and scales 1, so bone
// space is skeleton space moved to the bone's origin; the art is drawn in skeleton space.
//
// Side names: "_l" is the left of the picture (x < 0), "_r" the right (x > 0).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/artgen/paint.h"

namespace ArtGen {

struct BoneDef {
    std::string name;
    std::string parent;      // empty for the root
    Pt world;                // set-up position in skeleton space
    double length = 0;
};

// A part group is a place on the rig (a bone plus a depth). A dressing group becomes three
// slots, "<group>" (Main), "<group>_acc" (Acc) and "<group>_fix" (Fix); a body group one slot
// tinted with the body colour; a background group one slot that no skin fills (the background
// is drawn behind the rig by the game from the background pictures).
struct GroupDef {
    enum class Kind { Dressing, Body, FixOnly, Background };
    std::string name;
    std::string bone;
    Kind kind = Kind::Dressing;
};

struct SlotDef {
    std::string name;        // also the name of the attachment it shows
    std::string bone;
    std::string group;
    Layer layer = Layer::Main;
    bool body = false;       // tinted with the body colour
};

const std::vector<BoneDef>& Bones();
const std::vector<GroupDef>& Groups();
const std::vector<SlotDef>& Slots();          // draw order
const BoneDef& BoneNamed(const std::string& name);
const GroupDef& GroupNamed(const std::string& name);
// The slot of a group's layer ("top_body" + Acc -> "top_body_acc"); empty when the group has
// no slot for that layer.
std::string SlotFor(const std::string& group, Layer layer);
// Index of the slot in draw order, or -1.
int SlotIndex(const std::string& name);
// The names of the slots tinted with the body colour.
std::vector<std::string> BodySlotNames();

// The bones and slots as skeleton JSON ("bones", "slots").
nlohmann::json BonesJson();
nlohmann::json SlotsJson();
// "idle" (breathing bob with a blink) and the poses; every pose ends in the idle stance.
nlohmann::json AnimationsJson();
// Names of the pose animations, in a stable order.
const std::vector<std::string>& PoseNames();

}  // namespace ArtGen
