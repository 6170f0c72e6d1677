/*
 * Turns a playing time into bone and slot values. Animation::Apply maps the time into the
 * animation, then finds the key in force on each timeline; for bones and colours it also eases the
 * time fraction through that key's curve and mixes the two neighbouring values. Bone results are
 * built on the set-up pose, not on the current one, so repeating a call does not add up. The key
 * search is binary, so keys must be sorted by time.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace Engine {
namespace {

// One coordinate of the cubic from 0 to 1 with inner control values p1, p2.
float Cubic(float p1, float p2, float t) {
    // The end points are 0 and 1, so the first term of the cubic drops out and the last has factor
    // 1. With p1 = 0, p2 = 1, t = 0.5 the sum is 0 + 0.375 + 0.125 = 0.5.
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// The derivative of Cubic by t, which the Newton step in Curve::Apply divides by. It can be 0:
// with p1 = 0 it is 0 at t = 0.
float CubicSlope(float p1, float p2, float t) {
    const float u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

// Index of the key in force at `time` (the last with key.time <= time), or -1 before the first.
template <class K>
int KeyIndex(const std::vector<K>& keys, float time) {
    // Finds the first key later than `time`, so of several keys at the same time the last wins.
    // Keys at 0, 1, 1, 2 and time 1 give position 3, hence index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

template <class V, class Mix>
V Sample(const std::vector<Keyframe<V>>& keys, float time, Mix mix) {
    if (keys.empty()) return V{};
    const int i = KeyIndex(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const Keyframe<V>& a = keys[i];
    const Keyframe<V>& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // The fraction is the share of the span already passed: keys at 1 and 3 with time 1.5 give
    // 0.25.
    return mix(a.value, b.value, a.curve.Apply((time - a.time) / span));
}

}  // namespace

Curve Curve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    // Control times outside 0..1 would make time run backwards; keep the curve a function.
    return {Type::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2};
}

float Curve::Apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
    case Type::Linear: return t;
    case Type::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Type::Bezier: break;
    }
    // Solve x(s) = t for the curve parameter s (x is monotone because cx1, cx2 are in 0..1):
    // Newton steps, falling back to bisection when a step leaves the bracket.
    float lo = 0, hi = 1, s = t;
    // The root stays between lo and hi: an x below the target raises lo, otherwise hi comes down.
    // After 24 rounds s is used as it stands.
    for (int i = 0; i < 24; ++i) {
        const float x = Cubic(cx1, cx2, s) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x < 0) lo = s;
        else hi = s;
        const float d = CubicSlope(cx1, cx2, s);
        // A slope near 0 would make the division blow up. The -1 lies below any lo, so the next
        // line bisects instead.
        float next = d > 1e-6f ? s - x / d : -1;
        if (next <= lo || next >= hi) next = (lo + hi) * 0.5f;
        s = next;
    }
    // cy1 and cy2 are not clamped, so the result may leave 0..1, which lets a curve overshoot.
    return Cubic(cy1, cy2, s);
}

Vec2 SampleKeys(const std::vector<Keyframe<Vec2>>& keys, float time) {
    return Sample(keys, time, [](Vec2 a, Vec2 b, float f) { return Vec2::Lerp(a, b, f); });
}

Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time) {
    return Sample(keys, time, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

Animation::Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
                     std::vector<SlotColorTimeline> colors, std::vector<SlotAttachmentTimeline> attachments)
    : _name(std::move(name)), _duration(duration), _bones(std::move(bones)), _colors(std::move(colors)),
      _attachments(std::move(attachments)) {
    // Reads just the last key of each timeline, relying on their order. An authored duration of 1
    // with a last key at 1.5 becomes 1.5.
    auto last = [this](float t) { _duration = std::max(_duration, t); };
    for (const auto& t : _bones)
        if (!t.keys.empty()) last(t.keys.back().time);
    for (const auto& t : _colors)
        if (!t.keys.empty()) last(t.keys.back().time);
    for (const auto& t : _attachments)
        if (!t.keys.empty()) last(t.keys.back().time);
    // The negated test catches NaN as well as negative durations.
    if (!(_duration >= 0)) _duration = 0;
}

float Animation::AnimationTime(float time, bool loop) const {
    if (!(time > 0)) return 0;
    // With duration 2, time 5 gives 1 when looping and 2 otherwise. Time 2 itself wraps to 0, and
    // a zero duration must not reach fmod, which would return NaN.
    if (loop) return _duration > 0 ? std::fmod(time, _duration) : 0;
    return std::min(time, _duration);
}

void Animation::Apply(Skeleton& skeleton, float time, bool loop) const {
    const float t = AnimationTime(time, loop);
    auto& bones = skeleton.bones();
    const int boneCount = static_cast<int>(bones.size());
    for (const BoneTimeline& tl : _bones) {
        if (tl.bone < 0 || tl.bone >= boneCount) continue;
        Bone& bone = bones[tl.bone];
        const BoneData& setup = bone.data();
        const Vec2 v = SampleKeys(tl.keys, t);
        BonePose& pose = bone.local();
        // Each kind writes its own fields alone, so rotate, translate and scale timelines of one
        // bone combine; of two timelines of the same kind the later one wins.
        switch (tl.kind) {
        case BoneTimeline::Kind::Rotate: pose.rotation = setup.rotation + v.x; break;
        case BoneTimeline::Kind::Translate: pose.x = setup.x + v.x, pose.y = setup.y + v.y; break;
        case BoneTimeline::Kind::Scale: pose.scaleX = setup.scaleX * v.x, pose.scaleY = setup.scaleY * v.y; break;
        }
    }
    auto& slots = skeleton.slots();
    const int slotCount = static_cast<int>(slots.size());
    for (const SlotColorTimeline& tl : _colors) {
        if (tl.slot < 0 || tl.slot >= slotCount) continue;
        slots[tl.slot].setColor(SampleKeys(tl.keys, t));
    }
    for (const SlotAttachmentTimeline& tl : _attachments) {
        if (tl.slot < 0 || tl.slot >= slotCount) continue;
        const int i = KeyIndex(tl.keys, t);
        if (i < 0) continue;   // before the first key the slot keeps what it shows
        Slot& slot = slots[tl.slot];
        const auto& name = tl.keys[i].name;
        if (!name) {
            slot.setAttachment(nullptr);
            continue;
        }
        // The name is compared first so that an attachment already shown is not looked up and set
        // again on each call.
        if (slot.attachment() && slot.attachment()->name == *name) continue;
        slot.setAttachment(skeleton.GetAttachment(tl.slot, *name));
    }
}

// Colour and attachment are reset separately, so a slot with just its colour keyed keeps the
// attachment it shows.
void Animation::ResetKeyedSlots(Skeleton& skeleton) const {
    const int slotCount = static_cast<int>(skeleton.slots().size());
    for (const SlotColorTimeline& tl : _colors)
        if (tl.slot >= 0 && tl.slot < slotCount) skeleton.SetSlotToSetupPose(tl.slot, true, false);
    for (const SlotAttachmentTimeline& tl : _attachments)
        if (tl.slot >= 0 && tl.slot < slotCount) skeleton.SetSlotToSetupPose(tl.slot, false, true);
}

}  // namespace Engine
