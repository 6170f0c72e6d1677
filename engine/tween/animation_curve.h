#pragma once
// An authored curve: keys of (time, value, in tangent, out tangent), evaluated as a cubic
// Hermite spline between neighbouring keys, as common animation curves are. Tangents are
// slopes (value per unit of time); an infinite tangent on either side of a span holds the left
// key's value over the span (a step). Before the first key and after the last the curve holds
// the end values. A plain value type, cheap to copy for small curves, ready to be filled from
// authored data. Any thread (const).
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;    // slope arriving at the key
    float outTangent = 0;   // slope leaving the key
    bool operator==(const CurveKey&) const = default;
};

struct AnimationCurve {
    std::vector<CurveKey> keys;   // ascending time; see SortKeys()

    // The value at `time`; 0 for a curve without keys. Safe (but meaningless) on unsorted keys.
    float Evaluate(float time) const;
    // Time of the last key (0 without keys). Used as a tween ease, a curve maps the tween's
    // progress 0..1 onto 0..lastTime (onto 0..1 when lastTime is not positive).
    float lastTime() const { return keys.empty() ? 0 : keys.back().time; }
    // Orders the keys by time (stable), for data authored out of order.
    void SortKeys();

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Line(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends (slow in, slow out).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    bool operator==(const AnimationCurve&) const = default;
};

}  // namespace Engine
