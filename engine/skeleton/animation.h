#pragma once
// Keyframed animations of a skeleton: bone rotate / translate / scale timelines and slot
// colour / attachment timelines, with linear, stepped or cubic Bézier curves between keys.
//
// Values are relative to the set-up pose, as authored tools do it: a rotate key adds degrees
// to the bone's set-up rotation, a translate key adds to its set-up position, a scale key
// multiplies its set-up scale. Slot colour keys replace the slot's colour; attachment keys
// name the attachment to show (looked up in the skeleton's skin), or none.
//
// A key's curve shapes the way from that key to the next. A Bézier curve has the control
// points (cx1, cy1) and (cx2, cy2) of a cubic from (0, 0) to (1, 1), x being the fraction of
// time between the keys and y the fraction of the value change. Before the first key the
// first key's value holds; after the last, the last key's value.
//
// Animations are immutable parts of SkeletonData. Apply() is const and may be called for any
// number of skeletons of the same data.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/fwd.h"

namespace Engine {

struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;   // Bézier only; cx values are kept in 0..1

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Type::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);
    // The eased fraction of value change at time fraction `t` (0..1).
    float Apply(float t) const;
};

template <class V>
struct Keyframe {
    float time = 0;   // seconds from the animation's start
    V value{};
    Curve curve;      // towards the next key
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<Keyframe<Vec2>> keys;   // Rotate keeps degrees in x
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<Keyframe<Color>> keys;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    struct Key {
        float time = 0;
        std::optional<std::string> name;   // nothing: no attachment shown
    };
    std::vector<Key> keys;   // always stepped
};

// The value of a keyed curve at `time` (see the top of this file).
Vec2 SampleKeys(const std::vector<Keyframe<Vec2>>& keys, float time);
Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time);

class Animation {
public:
    Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
              std::vector<SlotColorTimeline> colors, std::vector<SlotAttachmentTimeline> attachments);

    const std::string& name() const { return _name; }
    // Seconds: the authored duration, at least the time of the last key.
    float duration() const { return _duration; }
    const std::vector<BoneTimeline>& boneTimelines() const { return _bones; }
    const std::vector<SlotColorTimeline>& colorTimelines() const { return _colors; }
    const std::vector<SlotAttachmentTimeline>& attachmentTimelines() const { return _attachments; }

    // The animation time for a playing time: wrapped into [0, duration) when looping,
    // clamped to [0, duration] otherwise.
    float AnimationTime(float time, bool loop) const;
    // Poses `skeleton` at `time` (playing time; see AnimationTime). Bone values are set from
    // the set-up pose plus the keyed offsets; untouched bones and slots keep their values.
    // Timelines naming bones or slots the skeleton does not have are ignored.
    void Apply(Skeleton& skeleton, float time, bool loop) const;
    // Puts the slot properties this animation keys back to the set-up pose.
    void ResetKeyedSlots(Skeleton& skeleton) const;

private:
    std::string _name;
    float _duration;
    std::vector<BoneTimeline> _bones;
    std::vector<SlotColorTimeline> _colors;
    std::vector<SlotAttachmentTimeline> _attachments;
};

}  // namespace Engine
