/*
 * Evaluates keyed curves and builds two simple kinds. Evaluate answers times at or beyond the ends
 * first, then finds the two neighbouring keys by binary search and blends their values and
 * tangents. The search relies on ascending key times, so unordered data needs SortKeys first.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The negated test also sends a NaN time here, to the first value.
    if (keys.size() == 1 || !(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // First key strictly after `time`; the span is [hi - 1, hi].
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    if (it == keys.begin() || it == keys.end()) return keys.back().value;
    const CurveKey& k0 = *(it - 1);
    const CurveKey& k1 = *it;
    const float span = k1.time - k0.time;
    if (!(span > 0)) return k1.value;
    // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float u = (time - k0.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are per unit of time while u runs from 0 to 1, hence the factor span.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

}  // namespace Engine
