/*
 * Turns skeleton JSON into an immutable, shared SkeletonData and answers lookups by name on it.
 * Text reaches the loader by one of three routes: given directly to Parse, read and parsed inside
 * Load, or prepared earlier by LoadAhead and picked up by Load. All of them end in BuildFrom,
 * which runs a Loader over the parsed tree and turns a thrown failure into a log line and nullptr.
 * The Loader works in a fixed order, bones, slots, skins, then animations, because each step
 * resolves names through index maps filled by earlier ones. A small streaming scan finds the atlas
 * names before the full parse, so slow picture decoding can overlap with it.
 */
#include "engine/skeleton/skeleton_data.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/asset_loader.h"
#include "engine/core/jobs.h"
#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Thrown inside the loader only; Parse turns it into a log line and nullptr.
struct LoadError {
    // Built by Fail as place, colon, reason; BuildFrom puts the origin in front, so messages
    // raised here need not name the file.
    std::string message;
};

// Being noreturn lets callers use the checked value right after the test, with no else branch or
// dummy return.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LoadError{where + ": " + what}; }

// The result points into the JSON tree, so it is valid only while that tree lives. A member
// holding null is still found, which lets callers tell an explicit null from an absent one.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Absent and null both give the fallback, while a value of the wrong type fails the whole load.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (!v || v->is_null()) return fallback;
    if (!v->is_number()) Fail(where, std::string("\"") + key + "\" is not a number");
    const double d = v->get<double>();
    const float f = static_cast<float>(d);
    // Both widths are tested because narrowing can overflow: 1e300 is finite as a double but
    // becomes infinite as a float. Later code can therefore compare and sum these values without
    // meeting NaN or infinity.
    if (!std::isfinite(d) || !std::isfinite(f)) Fail(where, std::string("\"") + key + "\" is not a finite number");
    return f;
}

// An optional field that is absent or null comes back as empty text, so callers treat "", null and
// a missing field alike.
std::string Text(const Json& object, const char* key, const std::string& where, bool required) {
    const Json* v = Member(object, key);
    if (!v || v->is_null()) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!v->is_string()) Fail(where, std::string("\"") + key + "\" is not text");
    return v->get<std::string>();
}

// Returns its argument so that it can be chained; the callers here use it only as a check before
// they iterate or look up members.
const Json& ObjectAt(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "is not an object");
    return v;
}

const Json& ArrayAt(const Json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "is not an array");
    return v;
}

// Returns -1 for a character that is not a hex digit, so the caller can test both halves of a byte
// before combining them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two hex digits per channel in the order red, green, blue, alpha. For example "ffe0d0"
// gives 255, 224, 208 and keeps the preset alpha of 255, while "ffe0d080" ends with 8 * 16 + 0 =
// 128.
Color ParseColor(const Json& object, const char* key, Color fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (!v || v->is_null()) return fallback;
    if (!v->is_string()) Fail(where, std::string("\"") + key + "\" is not colour text");
    const std::string s = v->get<std::string>();
    // Only even lengths pass, which is what keeps s[i + 1] inside the text and i / 2 within the
    // four bytes below.
    if (s.size() != 6 && s.size() != 8) Fail(where, "colour \"" + s + "\" is not rrggbb or rrggbbaa");
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) Fail(where, "colour \"" + s + "\" is not hex");
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Takes the whole key object, not the curve value, so that an absent or null "curve" can default
// to linear here for every caller.
Curve ParseCurve(const Json& key, const std::string& where) {
    const Json* c = Member(key, "curve");
    if (!c || c->is_null()) return Curve::Linear();
    if (c->is_string()) {
        const std::string s = c->get<std::string>();
        if (s == "linear") return Curve::Linear();
        if (s == "stepped") return Curve::Stepped();
        // Fail never returns, so text does not fall through to the array check below.
        Fail(where, "unknown curve \"" + s + "\"");
    }
    if (!c->is_array() || c->size() != 4) Fail(where, "\"curve\" is not \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    float p[4];
    for (size_t i = 0; i < 4; ++i) {
        const Json& n = (*c)[i];
        if (!n.is_number()) Fail(where, "curve point is not a number");
        p[i] = static_cast<float>(n.get<double>());
        // The test comes after narrowing to float, so a double too large for a float is refused
        // too.
        if (!std::isfinite(p[i])) Fail(where, "curve point is not a finite number");
    }
    return Curve::Bezier(p[0], p[1], p[2], p[3]);
}

// Holds the state of one load. Run moves the bones and slots out at the end, so an instance serves
// a single call.
class Loader {
public:
    Loader(std::string origin, std::vector<const Atlas*> atlases) : _origin(std::move(origin)), _atlases(std::move(atlases)) {}

    // The order of the four steps matters: slots look up bones, skins look up slots, and
    // animations look up both. The loader searches the atlases through raw pointers, so
    // keepAtlases must own them until parsing is done; only then is it moved into the result.
    SkeletonDataPtr Run(const Json& root, std::vector<AtlasPtr> keepAtlases) {
        ObjectAt(root, "skeleton");
        const std::string name = Text(root, "name", "skeleton", false);
        ParseBones(root);
        ParseSlots(root);
        std::vector<SkinPtr> skins = ParseSkins(root);
        std::vector<Animation> animations = ParseAnimations(root);
        return std::make_shared<const SkeletonData>(name, std::move(_bones), std::move(_slots), std::move(skins),
                                                    std::move(animations), std::move(keepAtlases));
    }

private:
    // Each bone's index is its position in the list. Since a parent must already be in _boneIndex,
    // parent indices are always smaller than the child's, and one forward pass over the bones
    // meets parents first.
    void ParseBones(const Json& root) {
        const Json* bones = Member(root, "bones");
        if (!bones) Fail("skeleton", "missing \"bones\"");
        ArrayAt(*bones, "\"bones\"");
        if (bones->empty()) Fail("\"bones\"", "no bones");
        for (const Json& b : *bones) {
            // Errors name the position until the bone's name is known, and the name after that.
            const std::string where = "bone " + std::to_string(_bones.size());
            ObjectAt(b, where);
            BoneData d;
            d.name = Text(b, "name", where, true);
            const std::string w = "bone \"" + d.name + "\"";
            if (_boneIndex.count(d.name)) Fail(w, "listed twice");
            d.index = static_cast<int>(_bones.size());
            const std::string parent = Text(b, "parent", w, false);
            // Without a parent, d.parent keeps its default of -1 and the bone is a root; more than
            // one root is accepted.
            if (!parent.empty()) {
                auto it = _boneIndex.find(parent);
                // The bone's own name is added only further down, so a bone naming itself as
                // parent fails here just like one naming a later bone.
                if (it == _boneIndex.end()) Fail(w, "parent \"" + parent + "\" is not a bone listed before it");
                d.parent = it->second;
            }
            d.x = Number(b, "x", 0, w);
            d.y = Number(b, "y", 0, w);
            d.rotation = Number(b, "rotation", 0, w);
            d.scaleX = Number(b, "scaleX", 1, w);
            d.scaleY = Number(b, "scaleY", 1, w);
            d.length = Number(b, "length", 0, w);
            // The name must go into the map before d is moved into the list, because the move may
            // empty it.
            _boneIndex.emplace(d.name, d.index);
            _bones.push_back(std::move(d));
        }
    }

    // List order becomes the slot index. A skeleton without slots is valid, unlike one without
    // bones.
    void ParseSlots(const Json& root) {
        const Json* slots = Member(root, "slots");
        if (!slots || slots->is_null()) return;
        ArrayAt(*slots, "\"slots\"");
        for (const Json& s : *slots) {
            const std::string where = "slot " + std::to_string(_slots.size());
            ObjectAt(s, where);
            SlotData d;
            d.name = Text(s, "name", where, true);
            const std::string w = "slot \"" + d.name + "\"";
            if (_slotIndex.count(d.name)) Fail(w, "listed twice");
            d.index = static_cast<int>(_slots.size());
            d.bone = BoneIndex(Text(s, "bone", w, true), w);
            // The name is stored without checking that a skin provides it, since skins are parsed
            // after slots.
            d.attachment = Text(s, "attachment", w, false);
            d.color = ParseColor(s, "color", Color::White(), w);
            _slotIndex.emplace(d.name, d.index);
            _slots.push_back(std::move(d));
        }
    }

    // The JSON library keeps object members sorted by key, so skins come out in name order, not in
    // the order written in the file.
    std::vector<SkinPtr> ParseSkins(const Json& root) {
        std::vector<SkinPtr> out;
        const Json* skins = Member(root, "skins");
        if (!skins || skins->is_null()) return out;
        ObjectAt(*skins, "\"skins\"");
        for (const auto& [skinName, slots] : skins->items()) {
            const std::string ws = "skin \"" + skinName + "\"";
            ObjectAt(slots, ws);
            auto skin = std::make_shared<Skin>(skinName);
            for (const auto& [slotName, attachments] : slots.items()) {
                const std::string wsl = ws + " slot \"" + slotName + "\"";
                // The skin alone is given as the place, because SlotIndex adds the slot name to
                // the message itself.
                const int slot = SlotIndex(slotName, ws);
                ObjectAt(attachments, wsl);
                for (const auto& [attName, a] : attachments.items()) {
                    const std::string wa = wsl + " attachment \"" + attName + "\"";
                    ObjectAt(a, wa);
                    skin->SetAttachment(slot, attName, ParseAttachment(attName, a, wa));
                }
            }
            out.push_back(std::move(skin));
        }
        return out;
    }

    // Fills the placement fields, then binds the region to a sprite if there are atlases. A region
    // that is not found costs a warning and leaves the default sprite, while a malformed field
    // still fails the whole load.
    AttachmentPtr ParseAttachment(const std::string& name, const Json& a, const std::string& where) {
        auto att = std::make_shared<RegionAttachment>();
        att->name = name;
        att->region = Text(a, "region", where, false);
        if (att->region.empty()) att->region = name;
        att->x = Number(a, "x", 0, where);
        att->y = Number(a, "y", 0, where);
        att->rotation = Number(a, "rotation", 0, where);
        att->scaleX = Number(a, "scaleX", 1, where);
        att->scaleY = Number(a, "scaleY", 1, where);
        att->color = ParseColor(a, "color", Color::White(), where);
        float defaultW = 0, defaultH = 0;
        // With no atlas at all there is nothing to search, so no warning is logged and the default
        // size stays 0 by 0.
        if (!_atlases.empty()) {
            std::optional<Sprite> sprite;
            // Pages are searched in order and the first one holding the region wins, so page order
            // decides between equal names. Null pages are skipped.
            for (const Atlas* atlas : _atlases)
                if (atlas && (sprite = atlas->Find(att->region))) break;
            if (sprite) {
                att->sprite = *sprite;
                defaultW = static_cast<float>(sprite->rect.w);
                defaultH = static_cast<float>(sprite->rect.h);
            } else {
                Platform::Log::Warning("skeleton '" + _origin + "': " + where + ": no region \"" + att->region +
                                       "\" in atlas '" + (_atlases.front() ? _atlases.front()->origin() : std::string()) +
                                       (_atlases.size() > 1 ? "' or its other pages" : "'") + "; it is not drawn");
            }
        }
        // Size is read after the search because the defaults come from the sprite. For a 64 by 32
        // region with only "height": 100 given, the result is 64 wide and 100 high. Each side
        // defaults on its own, so the aspect ratio is not kept.
        att->width = Number(a, "width", defaultW, where);
        att->height = Number(a, "height", defaultH, where);
        return att;
    }

    // Sorts each animation's keys into three flat lists, one per timeline type, with bone and slot
    // names already replaced by indices. An unknown name or timeline kind fails the load instead
    // of being skipped.
    std::vector<Animation> ParseAnimations(const Json& root) {
        std::vector<Animation> out;
        const Json* anims = Member(root, "animations");
        if (!anims || anims->is_null()) return out;
        ObjectAt(*anims, "\"animations\"");
        for (const auto& [animName, a] : anims->items()) {
            const std::string wa = "animation \"" + animName + "\"";
            ObjectAt(a, wa);
            std::vector<BoneTimeline> boneTimelines;
            std::vector<SlotColorTimeline> colorTimelines;
            std::vector<SlotAttachmentTimeline> attachmentTimelines;
            // Shared by all timelines of this animation: ForEachKey raises it as it goes, and it
            // sets the least duration below.
            float lastKey = 0;
            if (const Json* bones = Member(a, "bones"); bones && !bones->is_null()) {
                ObjectAt(*bones, wa + " \"bones\"");
                for (const auto& [boneName, timelines] : bones->items()) {
                    const std::string wb = wa + " bone \"" + boneName + "\"";
                    const int bone = BoneIndex(boneName, wa);
                    ObjectAt(timelines, wb);
                    for (const auto& [kindName, keys] : timelines.items()) {
                        BoneTimeline t;
                        t.bone = bone;
                        // The kind must be set before the keys are read, because both the fallback
                        // and the key callback depend on it.
                        if (kindName == "rotate") t.kind = BoneTimeline::Kind::Rotate;
                        else if (kindName == "translate") t.kind = BoneTimeline::Kind::Translate;
                        else if (kindName == "scale") t.kind = BoneTimeline::Kind::Scale;
                        else Fail(wb, "unknown timeline \"" + kindName + "\"");
                        const std::string wt = wb + " " + kindName;
                        // A missing component must leave the set-up pose unchanged: 1 as a factor
                        // for scale, 0 as an offset for translate.
                        const float fallback = t.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                        ForEachKey(keys, wt, lastKey, [&](const Json& k, float time, const std::string& wk) {
                            Keyframe<Vec2> key;
                            key.time = time;
                            // Rotation shares the two-component key type with the other kinds; the
                            // angle sits in the first component and the second is 0.
                            if (t.kind == BoneTimeline::Kind::Rotate) key.value = {Number(k, "angle", 0, wk), 0};
                            else key.value = {Number(k, "x", fallback, wk), Number(k, "y", fallback, wk)};
                            key.curve = ParseCurve(k, wk);
                            t.keys.push_back(key);
                        });
                        // Timelines with no keys are dropped, so a stored timeline has at least
                        // one key. The same holds for the two slot timelines below.
                        if (!t.keys.empty()) boneTimelines.push_back(std::move(t));
                    }
                }
            }
            if (const Json* slots = Member(a, "slots"); slots && !slots->is_null()) {
                ObjectAt(*slots, wa + " \"slots\"");
                for (const auto& [slotName, timelines] : slots->items()) {
                    const std::string ws = wa + " slot \"" + slotName + "\"";
                    const int slot = SlotIndex(slotName, wa);
                    ObjectAt(timelines, ws);
                    for (const auto& [kindName, keys] : timelines.items()) {
                        const std::string wt = ws + " " + kindName;
                        if (kindName == "color") {
                            SlotColorTimeline t;
                            t.slot = slot;
                            ForEachKey(keys, wt, lastKey, [&](const Json& k, float time, const std::string& wk) {
                                // A key without "color" counts as white, not as the slot's set-up
                                // colour.
                                t.keys.push_back({time, ParseColor(k, "color", Color::White(), wk), ParseCurve(k, wk)});
                            });
                            if (!t.keys.empty()) colorTimelines.push_back(std::move(t));
                        } else if (kindName == "attachment") {
                            SlotAttachmentTimeline t;
                            t.slot = slot;
                            ForEachKey(keys, wt, lastKey, [&](const Json& k, float time, const std::string& wk) {
                                SlotAttachmentTimeline::Key key{time, std::nullopt};
                                const Json* n = Member(k, "name");
                                // Null has a meaning of its own here, to show nothing, so a
                                // missing name is an error and the Text helper, which treats the
                                // two alike, cannot be used.
                                if (!n) Fail(wk, "missing \"name\" (null for none)");
                                if (!n->is_null()) {
                                    if (!n->is_string()) Fail(wk, "\"name\" is not text or null");
                                    key.name = n->get<std::string>();
                                }
                                t.keys.push_back(std::move(key));
                            });
                            if (!t.keys.empty()) attachmentTimelines.push_back(std::move(t));
                        } else {
                            Fail(ws, "unknown timeline \"" + kindName + "\"");
                        }
                    }
                }
            }
            const float duration = Number(a, "duration", 0, wa);
            if (duration < 0) Fail(wa, "negative duration");
            // The longer of the two wins, so no key lies past the end. With keys up to 1.9, a
            // "duration" of 2 gives 2, and an absent one gives 1.9.
            out.emplace_back(animName, std::max(duration, lastKey), std::move(boneTimelines), std::move(colorTimelines),
                             std::move(attachmentTimelines));
        }
        return out;
    }

    // Checks the rules common to all timelines and passes each key on with its time and its place
    // for messages. Only lastKey outlives the call; it is raised and never reset, so the caller
    // must start it at 0 for each animation.
    template <class F>
    void ForEachKey(const Json& keys, const std::string& where, float& lastKey, F&& f) {
        ArrayAt(keys, where);
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string wk = where + " key " + std::to_string(i);
            ObjectAt(keys[i], wk);
            const float time = Number(keys[i], "time", 0, wk);
            if (time < 0) Fail(wk, "negative time");
            // Equal times pass, so 0, 1, 1, 2 is accepted while 0, 2, 1 fails at key 2. A missing
            // time counts as 0 and therefore fails after any key with a later time.
            if (i > 0 && time < previous) Fail(wk, "keys out of time order");
            previous = time;
            lastKey = std::max(lastKey, time);
            f(keys[i], time, wk);
        }
    }

    // Needs ParseBones to have run. It never returns an invalid index, because an unknown name
    // throws.
    int BoneIndex(const std::string& name, const std::string& where) const {
        auto it = _boneIndex.find(name);
        if (it == _boneIndex.end()) Fail(where, "unknown bone \"" + name + "\"");
        return it->second;
    }

    int SlotIndex(const std::string& name, const std::string& where) const {
        auto it = _slotIndex.find(name);
        if (it == _slotIndex.end()) Fail(where, "unknown slot \"" + name + "\"");
        return it->second;
    }

    std::string _origin;
    // Not owned, and entries may be null; the order is the search order for regions.
    std::vector<const Atlas*> _atlases;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    // Name to position in _bones and _slots. They also serve to detect names listed twice.
    std::map<std::string, int, std::less<>> _boneIndex, _slotIndex;
};

// The one place where loader exceptions are caught. The raw pointers in atlases must be kept alive
// by keepAtlases or by the caller for the length of the call.
SkeletonDataPtr BuildFrom(const Json& root, std::string_view origin, std::vector<const Atlas*> atlases,
                          std::vector<AtlasPtr> keepAtlases) {
    // Text that could not be parsed arrives as a discarded value, not as an exception, so it needs
    // this separate check.
    if (root.is_discarded()) {
        Platform::Log::Error("skeleton '" + std::string(origin) + "': not valid JSON; not loaded");
        return nullptr;
    }
    try {
        return Loader(std::string(origin), std::move(atlases)).Run(root, std::move(keepAtlases));
    } catch (const LoadError& e) {
        Platform::Log::Error("skeleton '" + std::string(origin) + "': " + e.message + "; not loaded");
    } catch (const std::exception& e) {
        // A JSON accessor refusing a value we did not check: still a malformed file.
        Platform::Log::Error("skeleton '" + std::string(origin) + "': " + e.what() + "; not loaded");
    }
    return nullptr;
}

// The list of owned pages is left empty, so the result does not keep the caller's atlas alive and
// its atlases() is empty even when regions were bound.
SkeletonDataPtr ParseWith(std::string_view json, std::string_view origin, const Atlas* atlas) {
    std::vector<const Atlas*> atlases;
    if (atlas) atlases.push_back(atlas);
    return BuildFrom(Platform::JsonParseOrDiscarded(json), origin, std::move(atlases), {});
}

}  // namespace

// A null atlas becomes an empty list, not a list with one null entry, so atlases() holds no entry
// for it.
SkeletonData::SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots,
                           std::vector<SkinPtr> skins, std::vector<Animation> animations, AtlasPtr atlas)
    : SkeletonData(std::move(name), std::move(bones), std::move(slots), std::move(skins), std::move(animations),
                   atlas ? std::vector<AtlasPtr>{std::move(atlas)} : std::vector<AtlasPtr>{}) {}

SkeletonData::SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots,
                           std::vector<SkinPtr> skins, std::vector<Animation> animations, std::vector<AtlasPtr> atlases)
    : _name(std::move(name)), _bones(std::move(bones)), _slots(std::move(slots)), _skins(std::move(skins)),
      _animations(std::move(animations)), _atlases(std::move(atlases)) {
    // Indices are rewritten to match positions, whatever the caller put in them; FindBone and
    // FindSlot rely on this. A parent at or after its own bone is cut to -1, so bone 2 with parent
    // 2 or 5 becomes a root and no cycle can form.
    for (size_t i = 0; i < _bones.size(); ++i) {
        _bones[i].index = static_cast<int>(i);
        if (_bones[i].parent >= static_cast<int>(i)) _bones[i].parent = -1;   // parents come first
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].index = static_cast<int>(i);
        // A slot with an invalid bone is attached to bone 0 instead of being dropped, which keeps
        // the other slot indices unchanged.
        if (_slots[i].bone < 0 || _slots[i].bone >= static_cast<int>(_bones.size())) _slots[i].bone = 0;
    }
    // Looked up once here, and it must come after _skins is filled. It stays null if no skin has
    // that name.
    _defaultSkin = FindSkin("default");
}

SkeletonDataPtr SkeletonData::Parse(std::string_view json, std::string_view origin, const Atlas* atlas) {
    return ParseWith(json, origin, atlas);
}

namespace {

// Reads only the top-level "atlas" member (a name or a list of names) and stops there, so the
// pages can start decoding while the whole file is still being parsed.
class AtlasNames : public nlohmann::json_sax<Json> {
public:
    // Names in the order met, which later becomes the page search order.
    std::vector<std::string> names;

    // In all these callbacks, returning false makes the parser stop; that is how the scan ends
    // early.
    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool string(string_t& value) override {
        // Depth 1 is a plain "atlas": "a.json"; depth 2 with _list set is an entry of a list. Text
        // inside an object, or nested deeper in a list, is ignored.
        if (_inAtlas && (_depth == 1 || (_depth == 2 && _list))) names.push_back(value);
        return Scalar();
    }
    bool start_object(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        // Only keys of the root object count, so a member called "atlas" inside a bone or skin
        // does not start a match.
        if (_depth == 1) _inAtlas = key == "atlas";
        return true;
    }
    // Ends the scan without a message; names already collected stay, and the full parse is what
    // reports malformed text.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Scalar() { return !(_inAtlas && _depth == 1); }   // a plain value ends the member
    bool Open(bool list) {
        ++_depth;
        // Set only for the value of "atlas" itself; containers nested within it are deeper than 2
        // and leave the flag alone.
        if (_inAtlas && _depth == 2) _list = list;
        return true;
    }
    bool Close() {
        // The depth drops first, so closing the atlas list goes from 2 to 1 and stops the scan,
        // while closing a list nested in it goes from 3 to 2 and carries on.
        --_depth;
        return !(_inAtlas && _depth == 1);   // the member's list or object is over
    }
    // Number of open objects and arrays; 1 means directly inside the root.
    int _depth = 0;
    bool _inAtlas = false, _list = false;
};

std::vector<std::filesystem::path> AtlasPathsIn(const std::string& text, const std::filesystem::path& path) {
    AtlasNames scan;
    // The result is ignored because stopping early also counts as failure. The last argument turns
    // off the strict check for text after the end.
    Json::sax_parse(text.begin(), text.end(), &scan, nlohmann::json::input_format_t::json, false);
    std::vector<std::filesystem::path> paths;
    // Names are relative to the skeleton's own folder: "a_0.json" named in "rigs/chibi.json"
    // becomes "rigs/a_0.json".
    for (const std::string& name : scan.names) paths.push_back(path.parent_path() / name);
    return paths;
}

}  // namespace

std::vector<std::filesystem::path> SkeletonData::AtlasPaths(const std::filesystem::path& path) {
    const auto file = Platform::ReadFileText(path);
    return file ? AtlasPathsIn(*file, path) : std::vector<std::filesystem::path>{};
}

namespace {

// A skeleton file read and parsed ahead of its Load (SkeletonData::LoadAhead).
struct SkeletonReadAhead {
    // False means the file could not be read. It is kept apart from a file that was read but holds
    // bad JSON, where root is a discarded value, because Load logs the two differently.
    bool read = false;
    Json root;
    // All pages named, including those whose description could not be read; Load binds from this
    // list, not from the shorter one below.
    std::vector<std::filesystem::path> atlasPaths;
    // The pages read, with their descriptions (empty: not a valid atlas, logged when read).
    std::vector<std::pair<std::filesystem::path, std::optional<AtlasDescription>>> described;
};

// Runs as the asset loader's job and needs no renderer. It always returns an object, so a file
// that could not be read is reported by the Load that takes it.
std::shared_ptr<SkeletonReadAhead> ReadAhead(const std::filesystem::path& path) {
    auto out = std::make_shared<SkeletonReadAhead>();
    const auto text = Platform::ReadFileText(path);
    if (!text) return out;
    out->read = true;
    out->atlasPaths = AtlasPathsIn(*text, path);
    // The pages' pictures start decoding first: they take longest.
    std::vector<std::filesystem::path> pictures;
    for (const auto& atlas : out->atlasPaths) {
        const auto description = Platform::ReadFileText(atlas);
        if (!description) continue;   // Load reads it again and says so
        auto parsed = ParseAtlasDescription(*description, atlas.string());
        // The picture's path must be worked out before parsed is moved into the list on the next
        // line.
        if (parsed) pictures.push_back(AtlasTexturePath(atlas, *parsed));
        out->described.emplace_back(atlas, std::move(parsed));
    }
    // Comes before the full parse so that decoding and parsing can overlap.
    Texture::LoadAhead(pictures);
    out->root = Platform::JsonParseOrDiscarded(*text);
    return out;
}

}  // namespace

void SkeletonData::LoadAhead(const std::filesystem::path& path) {
    // The path is the key under which Load asks for the result, so both must be given the same
    // one.
    AssetLoader::Ahead<SkeletonReadAhead>(path, &ReadAhead);
}

SkeletonDataPtr SkeletonData::Load(Renderer& renderer, const std::filesystem::path& path, AtlasPtr atlas) {
    // With a result read ahead, the skeleton file is not read again, and a failed read is final
    // for this call.
    if (const std::shared_ptr<SkeletonReadAhead> ahead = AssetLoader::Take<SkeletonReadAhead>(path)) {
        if (!ahead->read) {
            Platform::Log::Error("skeleton '" + path.string() + "': cannot read the file; not loaded");
            return nullptr;
        }
        std::vector<AtlasPtr> atlases;
        // A given atlas replaces the pages the file names, so what was read ahead for them is not
        // bound here.
        if (atlas) {
            atlases.push_back(std::move(atlas));
        } else {
            renderer.assets().PreloadDescribed(ahead->described);
            for (const auto& p : ahead->atlasPaths) atlases.push_back(renderer.assets().LoadAtlas(p));
        }
        std::vector<const Atlas*> raw;
        // The raw pointers stay valid when atlases is moved below, since moving the vector
        // transfers ownership without destroying the atlases.
        for (const AtlasPtr& a : atlases) raw.push_back(a.get());
        return BuildFrom(ahead->root, path.string(), std::move(raw), std::move(atlases));
    }
    const auto file = Platform::ReadFileText(path);
    if (!file) {
        Platform::Log::Error("skeleton '" + path.string() + "': cannot read the file; not loaded");
        return nullptr;
    }
    // The whole file is parsed on the job system while the atlas pages it names decode.
    const std::string& text = *file;
    // The job reads text by reference, so file has to stay alive until parsed.get() has returned.
    auto parsed = Jobs::Run([&text] { return Platform::JsonParseOrDiscarded(text); });
    std::vector<AtlasPtr> atlases;
    if (atlas) {
        atlases.push_back(std::move(atlas));
    } else {
        const std::vector<std::filesystem::path> paths = AtlasPathsIn(text, path);
        // The pages' pictures are decoded side by side, then bound in the order named.
        renderer.assets().Preload(paths);
        for (const auto& p : paths) atlases.push_back(renderer.assets().LoadAtlas(p));
    }
    // Waits for the parse only after the atlases are loaded, so the two pieces of work overlap.
    const Json root = parsed.get();
    std::vector<const Atlas*> raw;
    for (const AtlasPtr& a : atlases) raw.push_back(a.get());
    return BuildFrom(root, path.string(), std::move(raw), std::move(atlases));
}

// A linear scan that returns the first match. The stored index equals the position, as the
// constructor ensures.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (const BoneData& b : _bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (const SlotData& s : _slots)
        if (s.name == name) return s.index;
    return -1;
}

// The pointer refers into this object's own list, so it must not outlive the SkeletonData.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    const int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &_bones[i];
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    const int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[i];
}

// Returns shared ownership, so a skin can outlive this data, unlike the plain pointers from the
// other lookups. The constructor calls it too, so it may rely on nothing but _skins.
SkinPtr SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinPtr& s : _skins)
        if (s->name() == name) return s;
    return nullptr;
}

// The pointer is valid only as long as this data; a caller that keeps it must also hold the
// SkeletonDataPtr.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : _animations)
        if (a.name() == name) return &a;
    return nullptr;
}

}  // namespace Engine
