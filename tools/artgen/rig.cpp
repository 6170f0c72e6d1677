/*
 * Defines the character's skeleton, its slots in drawing order and its animations, and exports all
 * three as JSON. One table of part groups is expanded into slots, and the lookups and the slot
 * export read those same tables, so a group is added in one place. The tables are built on first
 * use and stay constant afterwards. Animations are assembled from keyframe tracks that refer to
 * bones and slots by name, and each track ends on the value it started with, so a pose returns to
 * rest.
 */
#include "tools/artgen/rig.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace ArtGen {
namespace {

using Json = nlohmann::json;
using K = GroupDef::Kind;

// Each row gives a group's name, the bone it follows and its kind. The order matters: slots are
// created in this order, from back to front, so moving a row changes what covers what. Bone names
// have to match entries in Bones(). Several groups may share a bone, as sock_l, boot_leg_l and
// pants_leg_l do with leg_l, and then they move together.
std::vector<GroupDef> MakeGroups() {
    return {
        {"background", "root", K::Background},
        {"background_gradient", "root", K::Background},
        {"background_decor", "root", K::Background},
        {"shadow", "shadow", K::FixOnly},
        {"wing_l", "wing_l", K::Dressing},
        {"wing_r", "wing_r", K::Dressing},
        {"cloak_back", "cape", K::Dressing},
        {"tail", "tail", K::Dressing},
        {"hair_back", "hair", K::Dressing},
        // bare body
        {"leg_l", "leg_l", K::Body},
        {"leg_r", "leg_r", K::Body},
        {"foot_l", "foot_l", K::Body},
        {"foot_r", "foot_r", K::Body},
        {"arm_upper_l", "arm_upper_l", K::Body},
        {"arm_lower_l", "arm_lower_l", K::Body},
        {"arm_upper_r", "arm_upper_r", K::Body},
        {"arm_lower_r", "arm_lower_r", K::Body},
        {"torso", "torso", K::Body},
        {"neck", "neck", K::Body},
        // socks, boots, shoes
        {"sock_l", "leg_l", K::Dressing},
        {"sock_r", "leg_r", K::Dressing},
        {"boot_leg_l", "leg_l", K::Dressing},
        {"boot_leg_r", "leg_r", K::Dressing},
        {"shoe_l", "foot_l", K::Dressing},
        {"shoe_r", "foot_r", K::Dressing},
        // pants, skirt
        {"pants_leg_l", "leg_l", K::Dressing},
        {"pants_leg_r", "leg_r", K::Dressing},
        {"pants_hip", "hip", K::Dressing},
        {"skirt", "skirt", K::Dressing},
        // shirt or dress
        {"top_skirt", "skirt", K::Dressing},
        {"top_body", "torso", K::Dressing},
        {"sleeve_upper_l", "arm_upper_l", K::Dressing},
        {"sleeve_lower_l", "arm_lower_l", K::Dressing},
        {"sleeve_upper_r", "arm_upper_r", K::Dressing},
        {"sleeve_lower_r", "arm_lower_r", K::Dressing},
        // jacket
        {"jacket_hem", "skirt", K::Dressing},
        {"jacket_body", "torso", K::Dressing},
        {"jacket_sleeve_upper_l", "arm_upper_l", K::Dressing},
        {"jacket_sleeve_lower_l", "arm_lower_l", K::Dressing},
        {"jacket_sleeve_upper_r", "arm_upper_r", K::Dressing},
        {"jacket_sleeve_lower_r", "arm_lower_r", K::Dressing},
        {"cloak_front", "torso", K::Dressing},
        {"bag", "torso", K::Dressing},
        {"choker", "neck", K::Dressing},
        {"necklace", "torso", K::Dressing},
        // head and face
        {"head", "head", K::Body},
        {"cheek", "head", K::Dressing},
        {"eyes_white", "head", K::FixOnly},
        {"eyes", "head", K::Dressing},
        {"eyelids", "head", K::Body},
        {"mouth", "head", K::Dressing},
        {"hair_front", "head", K::Dressing},
        {"accessory", "head", K::Dressing},
        {"earring_l", "head", K::Dressing},
        {"earring_r", "head", K::Dressing},
        {"mask", "head", K::Dressing},
        {"blindfold", "head", K::Dressing},
        {"glasses", "head", K::Dressing},
        {"headphone", "head", K::Dressing},
        {"hat", "head", K::Dressing},
        // hands on top, so a raised hand shows in front of the face and a held skirt
        {"hand_l", "hand_l", K::Body},
        {"hand_r", "hand_r", K::Body},
        {"weapon", "hand_r", K::Dressing},
        {"weapon_grip", "hand_r", K::Body},
    };
}

// Expands the groups in table order. A dressing group gives three neighbouring slots, main, accent
// and fixed colours from back to front, so hat becomes hat, hat_acc and hat_fix. The other kinds
// give one slot with the group's own name. The suffixes must agree with those in SlotFor, which
// rebuilds the names instead of looking them up.
std::vector<SlotDef> MakeSlots(const std::vector<GroupDef>& groups) {
    std::vector<SlotDef> out;
    for (const GroupDef& g : groups) {
        switch (g.kind) {
            case K::Background: out.push_back({g.name, g.bone, g.name, Layer::Fix, false}); break;
            case K::FixOnly: out.push_back({g.name, g.bone, g.name, Layer::Fix, false}); break;
            case K::Body: out.push_back({g.name, g.bone, g.name, Layer::Body, true}); break;
            case K::Dressing:
                out.push_back({g.name, g.bone, g.name, Layer::Main, false});
                out.push_back({g.name + "_acc", g.bone, g.name, Layer::Acc, false});
                out.push_back({g.name + "_fix", g.bone, g.name, Layer::Fix, false});
                break;
        }
    }
    return out;
}

// --- animation helpers ---

const Json EASE = Json::array({0.42, 0, 0.58, 1});

struct RotKey {
    double t, angle;
};
struct VecKey {
    double t, x, y;
};

// Every key carries the same ease-in-out curve, so motion slows down at each key. Two neighbouring
// keys with equal values therefore make a hold.
Json Rotate(const std::vector<RotKey>& keys) {
    Json a = Json::array();
    for (const RotKey& k : keys) a.push_back({{"time", k.t}, {"angle", k.angle}, {"curve", EASE}});
    return a;
}

Json Vec(const std::vector<VecKey>& keys) {
    Json a = Json::array();
    for (const VecKey& k : keys) a.push_back({{"time", k.t}, {"x", k.x}, {"y", k.y}, {"curve", EASE}});
    return a;
}

// Collects the tracks of one animation. There is one track per bone and property, so a second R
// call for the same bone replaces the first instead of adding to it; rotation, translation and
// scale on one bone live side by side.
struct Anim {
    Json bones = Json::object();
    Json slots = Json::object();
    double duration;

    explicit Anim(double d) : duration(d) {}
    Anim& R(const std::string& bone, std::vector<RotKey> k) { bones[bone]["rotate"] = Rotate(k); return *this; }
    Anim& T(const std::string& bone, std::vector<VecKey> k) { bones[bone]["translate"] = Vec(k); return *this; }
    Anim& S(const std::string& bone, std::vector<VecKey> k) { bones[bone]["scale"] = Vec(k); return *this; }
    // Switches the picture shown in a slot at given times. These keys have no curve, since a
    // picture is swapped and not blended.
    Anim& A(const std::string& slot, std::vector<std::pair<double, std::string>> keys) {
        Json a = Json::array();
        for (const auto& [t, name] : keys) {
            Json k = {{"time", t}};
            // An empty name is written as JSON null, which stands for no attachment.
            k["name"] = name.empty() ? Json(nullptr) : Json(name);
            a.push_back(k);
        }
        slots[slot]["attachment"] = a;
        return *this;
    }
    Json Build() const {
        Json j = {{"duration", duration}, {"bones", bones}};
        // Animations that swap no pictures, such as wave, twirl and jump, leave the slots key out.
        if (!slots.empty()) j["slots"] = slots;
        return j;
    }
};

// Breathing loop. Most times are fractions of d, and the peaks are staggered so that the parts do
// not move in step: the torso is highest at 1.2, the head at 0.55 * 2.4 = 1.32.
Json Idle() {
    const double d = 2.4;
    Anim a(d);
    a.S("torso", {{0, 1, 1}, {d * 0.5, 1.012, 1.022}, {d, 1, 1}});
    a.T("torso", {{0, 0, 0}, {d * 0.5, 0, 2.5}, {d, 0, 0}});
    a.T("head", {{0, 0, 0}, {d * 0.55, 0, 3}, {d, 0, 0}});
    a.R("head", {{0, 0}, {d * 0.25, 1.2}, {d * 0.75, -1.2}, {d, 0}});
    a.R("hair", {{0, 0}, {d * 0.35, -1.6}, {d * 0.85, 1.2}, {d, 0}});
    a.R("arm_upper_l", {{0, 0}, {d * 0.5, -2.5}, {d, 0}});
    a.R("arm_upper_r", {{0, 0}, {d * 0.5, 2.5}, {d, 0}});
    a.R("arm_lower_l", {{0, 0}, {d * 0.5, 2}, {d, 0}});
    a.R("arm_lower_r", {{0, 0}, {d * 0.5, -2}, {d, 0}});
    a.R("tail", {{0, 0}, {d * 0.3, 7}, {d * 0.7, -4}, {d, 0}});
    a.R("wing_l", {{0, 0}, {d * 0.5, -6}, {d, 0}});
    a.R("wing_r", {{0, 0}, {d * 0.5, 6}, {d, 0}});
    a.R("cape", {{0, 0}, {d * 0.5, 0.8}, {d, 0}});
    a.S("shadow", {{0, 1, 1}, {d * 0.5, 0.98, 1}, {d, 1, 1}});
    // The blink uses absolute times, so d has to stay above 1.86 for the lids to open again before
    // the end.
    a.A("eyelids", {{0, ""}, {1.72, "eyelids"}, {1.86, ""}});
    return a.Build();
}

// The upper arm goes up by 0.28 and holds until 1.55 while the forearm swings between about 10 and
// 45. The hand's keys from 0.5 to 1.16 share the forearm's times and swing the same way, which
// widens the wave; change both tracks together.
Json Wave() {
    const double d = 1.9;
    Anim a(d);
    a.R("arm_upper_r", {{0, 0}, {0.28, 112}, {1.55, 112}, {d, 0}});
    a.R("arm_lower_r", {{0, 0}, {0.28, 40}, {0.5, 10}, {0.72, 45}, {0.94, 10}, {1.16, 45}, {1.38, 15}, {1.55, 40}, {d, 0}});
    a.R("hand_r", {{0, 0}, {0.5, -10}, {0.72, 10}, {0.94, -10}, {1.16, 10}, {1.55, 0}, {d, 0}});
    a.R("arm_upper_l", {{0, 0}, {0.3, -8}, {1.55, -8}, {d, 0}});
    a.R("head", {{0, 0}, {0.35, -6}, {1.5, -6}, {d, 0}});
    a.R("torso", {{0, 0}, {0.35, -2}, {1.5, -2}, {d, 0}});
    a.R("hair", {{0, 0}, {0.45, 2}, {1.6, 1}, {d, 0}});
    a.R("tail", {{0, 0}, {0.4, 12}, {0.8, -8}, {1.2, 12}, {1.6, -6}, {d, 0}});
    return a.Build();
}

Json Twirl() {
    const double d = 1.5;
    Anim a(d);
    // Fakes a turn in a flat drawing by scaling x from 1 to -1 and back. With the symmetric easing
    // the figure is edge-on at about 0.33 and 0.63 and mirrored at 0.48. Everything below hip in
    // the bone tree flips along; shadow hangs from root and does not.
    a.S("hip", {{0, 1, 1}, {0.18, 1, 1}, {0.48, -1, 1}, {0.78, 1, 1}, {d, 1, 1}});
    a.T("hip", {{0, 0, 0}, {0.2, 0, 10}, {0.78, 0, 10}, {1.0, 0, -4}, {1.2, 0, 0}, {d, 0, 0}});
    a.S("skirt", {{0, 1, 1}, {0.3, 1.14, 0.97}, {0.8, 1.14, 0.97}, {1.1, 0.97, 1.0}, {d, 1, 1}});
    a.R("arm_upper_l", {{0, 0}, {0.22, -55}, {0.9, -55}, {1.2, -10}, {d, 0}});
    a.R("arm_upper_r", {{0, 0}, {0.22, 55}, {0.9, 55}, {1.2, 10}, {d, 0}});
    a.R("arm_lower_l", {{0, 0}, {0.22, -20}, {0.9, -20}, {d, 0}});
    a.R("arm_lower_r", {{0, 0}, {0.22, 20}, {0.9, 20}, {d, 0}});
    a.R("head", {{0, 0}, {0.9, 0}, {1.15, 7}, {d, 0}});
    a.R("hair", {{0, 0}, {0.4, 5}, {0.9, -4}, {1.2, 2}, {d, 0}});
    a.R("cape", {{0, 0}, {0.4, 6}, {0.9, -4}, {d, 0}});
    a.S("shadow", {{0, 1, 1}, {0.48, 0.9, 1}, {d, 1, 1}});
    return a.Build();
}

Json Jump() {
    const double d = 1.35;
    Anim a(d);
    // The crouch before the leap and the dip on landing are on the torso and not on the hip,
    // because the legs hang from the hip and would sink with it.
    a.T("torso", {{0, 0, 0}, {0.18, 0, -12}, {0.3, 0, 0}, {0.72, 0, -10}, {0.9, 0, 0}, {d, 0, 0}});
    a.S("torso", {{0, 1, 1}, {0.18, 1.04, 0.93}, {0.3, 0.97, 1.04}, {0.72, 1.05, 0.93}, {0.9, 1, 1}, {d, 1, 1}});
    // The hip carries the whole figure up, peaking at 0.46. The leg, foot, skirt and shadow tracks
    // have a key at that same time, so a change to the peak has to be made in all of them.
    a.T("hip", {{0, 0, 0}, {0.2, 0, 0}, {0.46, 0, 95}, {0.7, 0, 0}, {d, 0, 0}});
    a.R("arm_upper_l", {{0, 0}, {0.18, 15}, {0.42, -150}, {0.7, -20}, {1.0, 0}, {d, 0}});
    a.R("arm_upper_r", {{0, 0}, {0.18, -15}, {0.42, 150}, {0.7, 20}, {1.0, 0}, {d, 0}});
    a.R("arm_lower_l", {{0, 0}, {0.42, -25}, {0.8, 0}, {d, 0}});
    a.R("arm_lower_r", {{0, 0}, {0.42, 25}, {0.8, 0}, {d, 0}});
    a.R("leg_l", {{0, 0}, {0.3, 0}, {0.46, -9}, {0.68, 0}, {d, 0}});
    a.R("leg_r", {{0, 0}, {0.3, 0}, {0.46, 9}, {0.68, 0}, {d, 0}});
    a.R("foot_l", {{0, 0}, {0.46, 12}, {0.68, 0}, {d, 0}});
    a.R("foot_r", {{0, 0}, {0.46, -12}, {0.68, 0}, {d, 0}});
    a.T("head", {{0, 0, 0}, {0.2, 0, -6}, {0.4, 0, 5}, {0.74, 0, -6}, {0.95, 0, 0}, {d, 0, 0}});
    a.R("hair", {{0, 0}, {0.3, 0}, {0.46, -3}, {0.72, 3}, {0.95, 0}, {d, 0}});
    a.S("skirt", {{0, 1, 1}, {0.3, 1, 1}, {0.46, 1.08, 0.95}, {0.72, 1, 1}, {d, 1, 1}});
    // The shadow does not inherit the lift, so it shrinks to 0.55 at the peak to suggest height.
    a.S("shadow", {{0, 1, 1}, {0.2, 1.05, 1}, {0.46, 0.55, 0.7}, {0.7, 1.05, 1}, {0.9, 1, 1}, {d, 1, 1}});
    a.R("tail", {{0, 0}, {0.46, 16}, {0.8, -6}, {d, 0}});
    a.R("wing_l", {{0, 0}, {0.3, -18}, {0.46, 10}, {0.62, -16}, {0.9, 0}, {d, 0}});
    a.R("wing_r", {{0, 0}, {0.3, 18}, {0.46, -10}, {0.62, 16}, {0.9, 0}, {d, 0}});
    return a.Build();
}

Json Peace() {
    const double d = 1.9;
    Anim a(d);
    a.R("arm_upper_r", {{0, 0}, {0.3, 100}, {1.5, 100}, {d, 0}});
    // Rotations add up along the bone chain: 100 on the upper arm and 82 here turn the forearm by
    // 182 relative to the torso.
    a.R("arm_lower_r", {{0, 0}, {0.3, 82}, {1.5, 82}, {d, 0}});
    a.R("hand_r", {{0, 0}, {0.3, -14}, {0.6, -6}, {0.9, -14}, {1.5, -10}, {d, 0}});
    a.R("arm_upper_l", {{0, 0}, {0.3, 6}, {1.5, 6}, {d, 0}});
    a.R("head", {{0, 0}, {0.35, -7}, {1.5, -7}, {d, 0}});
    a.R("torso", {{0, 0}, {0.35, -2.5}, {1.5, -2.5}, {d, 0}});
    a.T("torso", {{0, 0, 0}, {0.35, 0, 3}, {1.5, 0, 3}, {d, 0, 0}});
    a.R("hair", {{0, 0}, {0.5, 2}, {1.5, 1}, {d, 0}});
    // The hand changes at 0.22, while the arm is still rising, and changes back at 1.55, once it
    // has begun to drop, so the swap is hidden in the movement. hand_r_peace and eyelids_wink are
    // alternative pictures within existing slots, not slots of their own.
    a.A("hand_r", {{0, "hand_r"}, {0.22, "hand_r_peace"}, {1.55, "hand_r"}});
    a.A("eyelids", {{0, ""}, {0.35, "eyelids_wink"}, {1.45, ""}});
    return a.Build();
}

Json Curtsy() {
    const double d = 1.9;
    Anim a(d);
    // Only the torso sinks; the legs stay at hip height. The eyelids close when the bow reaches
    // its lowest point at 0.55 and open when it starts to lift at 1.2.
    a.T("torso", {{0, 0, 0}, {0.55, 0, -14}, {1.2, 0, -14}, {1.6, 0, 0}, {d, 0, 0}});
    a.S("torso", {{0, 1, 1}, {0.55, 1.02, 0.97}, {1.2, 1.02, 0.97}, {1.6, 1, 1}, {d, 1, 1}});
    a.R("head", {{0, 0}, {0.55, 9}, {1.2, 9}, {1.6, 0}, {d, 0}});
    a.R("torso", {{0, 0}, {0.55, 2}, {1.2, 2}, {1.6, 0}, {d, 0}});
    a.R("arm_upper_l", {{0, 0}, {0.4, -32}, {1.25, -32}, {1.65, 0}, {d, 0}});
    a.R("arm_upper_r", {{0, 0}, {0.4, 32}, {1.25, 32}, {1.65, 0}, {d, 0}});
    a.R("arm_lower_l", {{0, 0}, {0.4, 14}, {1.25, 14}, {1.65, 0}, {d, 0}});
    a.R("arm_lower_r", {{0, 0}, {0.4, -14}, {1.25, -14}, {1.65, 0}, {d, 0}});
    a.R("leg_l", {{0, 0}, {0.5, -5}, {1.2, -5}, {1.6, 0}, {d, 0}});
    a.R("leg_r", {{0, 0}, {0.5, 4}, {1.2, 4}, {1.6, 0}, {d, 0}});
    a.S("skirt", {{0, 1, 1}, {0.5, 1.1, 0.96}, {1.2, 1.1, 0.96}, {1.6, 1, 1}, {d, 1, 1}});
    a.A("eyelids", {{0, ""}, {0.55, "eyelids"}, {1.2, ""}});
    return a.Build();
}

}  // namespace

// Each row is name, parent, joint position and length. Positions are absolute in skeleton space,
// so moving a joint here leaves its children where they are, and BonesJson works out the new
// offsets. Parents are listed before their children; keep that order when adding bones.
const std::vector<BoneDef>& Bones() {
    static const std::vector<BoneDef> bones{
        {"root", "", {0, 0}, 0},
        {"shadow", "root", {0, 0}, 0},
        {"hip", "root", {0, 228}, 20},
        {"skirt", "hip", {0, 262}, 60},
        {"torso", "hip", {0, 230}, 188},
        {"cape", "torso", {0, 418}, 40},
        {"neck", "torso", {0, 418}, 28},
        {"head", "neck", {0, 446}, 300},
        {"hair", "head", {0, 700}, 60},
        {"arm_upper_l", "torso", {-66, 404}, 59},
        {"arm_lower_l", "arm_upper_l", {-78, 346}, 48},
        {"hand_l", "arm_lower_l", {-86, 298}, 26},
        {"arm_upper_r", "torso", {66, 404}, 59},
        {"arm_lower_r", "arm_upper_r", {78, 346}, 48},
        {"hand_r", "arm_lower_r", {86, 298}, 26},
        {"leg_l", "hip", {-33, 228}, 190},
        {"foot_l", "leg_l", {-36, 40}, 30},
        {"leg_r", "hip", {33, 228}, 190},
        {"foot_r", "leg_r", {36, 40}, 30},
        {"tail", "hip", {18, 240}, 80},
        {"wing_l", "torso", {-18, 395}, 120},
        {"wing_r", "torso", {18, 395}, 120},
    };
    return bones;
}

const std::vector<GroupDef>& Groups() {
    static const std::vector<GroupDef> groups = MakeGroups();
    return groups;
}

const std::vector<SlotDef>& Slots() {
    static const std::vector<SlotDef> slots = MakeSlots(Groups());
    return slots;
}

// Throws on an unknown name, so a typing error in a table stops the export. The returned reference
// stays valid because the table is static and constant.
const BoneDef& BoneNamed(const std::string& name) {
    for (const BoneDef& b : Bones())
        if (b.name == name) return b;
    throw std::runtime_error("unknown bone " + name);
}

const GroupDef& GroupNamed(const std::string& name) {
    for (const GroupDef& g : Groups())
        if (g.name == name) return g;
    throw std::runtime_error("unknown part group " + name);
}

// Gives the slot that shows one layer of a group, or an empty string when there is none: hat with
// Acc gives hat_acc, while head with Main gives nothing. Background groups give an empty string
// for every layer, even though MakeSlots creates a slot for them. An unknown group throws.
std::string SlotFor(const std::string& group, Layer layer) {
    const GroupDef& g = GroupNamed(group);
    switch (g.kind) {
        case K::Background: return {};
        case K::FixOnly: return layer == Layer::Fix ? g.name : std::string{};
        case K::Body: return layer == Layer::Body ? g.name : std::string{};
        case K::Dressing:
            if (layer == Layer::Main) return g.name;
            if (layer == Layer::Acc) return g.name + "_acc";
            if (layer == Layer::Fix) return g.name + "_fix";
            return {};
    }
    return {};
}

// The index is the position in drawing order: background is 0, shadow 3, wing_l 4 and, after its
// two extra layers, wing_r 7. Unlike BoneNamed and GroupNamed, an unknown name gives -1 and no
// exception, so callers have to check.
int SlotIndex(const std::string& name) {
    static const std::map<std::string, int> index = [] {
        std::map<std::string, int> m;
        for (size_t i = 0; i < Slots().size(); ++i) m[Slots()[i].name] = static_cast<int>(i);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// Includes eyelids and weapon_grip, which are body groups too.
std::vector<std::string> BodySlotNames() {
    std::vector<std::string> out;
    for (const SlotDef& s : Slots())
        if (s.body) out.push_back(s.name);
    return out;
}

Json BonesJson() {
    Json bones = Json::array();
    for (const BoneDef& b : Bones()) {
        Json j = {{"name", b.name}};
        Pt parent{0, 0};
        if (!b.parent.empty()) {
            j["parent"] = b.parent;
            parent = BoneNamed(b.parent).world;
        }
        // Converts absolute positions to offsets from the parent: arm_lower_l at (-78, 346) under
        // arm_upper_l at (-66, 404) gives x = -12, y = -58. Plain subtraction is enough because no
        // bone is given a rotation or scale at rest. Zero values are left out, so a reader must
        // take a missing x, y or length as 0.
        const double x = b.world.x - parent.x, y = b.world.y - parent.y;
        if (x != 0) j["x"] = x;
        if (y != 0) j["y"] = y;
        if (b.length != 0) j["length"] = b.length;
        bones.push_back(j);
    }
    return bones;
}

Json SlotsJson() {
    Json slots = Json::array();
    for (const SlotDef& s : Slots()) {
        Json j = {{"name", s.name}, {"bone", s.bone}};
        // At rest a slot shows the attachment of its own name. Backgrounds start empty, and so do
        // the eyelids, which would otherwise cover the eyes; the blink and wink tracks start from
        // that same empty state.
        if (GroupNamed(s.group).kind != K::Background && s.name != "eyelids") j["attachment"] = s.name;
        slots.push_back(j);
    }
    return slots;
}

Json AnimationsJson() {
    return {{"idle", Idle()}, {"wave", Wave()}, {"twirl", Twirl()},
            {"jump", Jump()}, {"peace", Peace()}, {"curtsy", Curtsy()}};
}

// Lists the animations other than idle. The names must match the keys in AnimationsJson, so a new
// pose has to be added in both places.
const std::vector<std::string>& PoseNames() {
    static const std::vector<std::string> poses{"wave", "twirl", "jump", "peace", "curtsy"};
    return poses;
}

}  // namespace ArtGen
