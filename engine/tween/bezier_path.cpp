/*
 * Turns a fraction of a path's length into a point. The constructor walks the segments once and
 * stores the running chord length at each sample. PointAt searches that table for the interval
 * holding the wanted length, then refines the curve parameter inside it. PointOnSegment and
 * Derivative work on the raw parameter of one segment.
 */
#include "engine/tween/bezier_path.h"

#include <algorithm>

namespace Engine {

Vec3 BezierPath::Cubic(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t) {
    const float u = 1 - t;
    // The four weights sum to 1; t = 0 leaves only p0 and t = 1 only p3.
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return p0 * a + c1 * b + c2 * c + p3 * d;
}

BezierPath::BezierPath(Vec3 start, std::vector<BezierSegment> segments, int resolution)
    : _start(start), _segments(std::move(segments)), _resolution(std::clamp(resolution, 1, MAX_RESOLUTION)) {
    if (_segments.empty()) return;
    _cumulative.reserve(_segments.size() * size_t(_resolution) + 1);
    _cumulative.push_back(0);
    float total = 0;
    Vec3 previous = _start;
    for (size_t s = 0; s < _segments.size(); ++s) {
        for (int k = 1; k <= _resolution; ++k) {
            const Vec3 p = PointOnSegment(s, float(k) / float(_resolution));
            total += (p - previous).Length();
            _cumulative.push_back(total);
            previous = p;
        }
    }
}

Vec3 BezierPath::PointOnSegment(size_t segment, float t) const {
    if (_segments.empty()) return _start;
    if (segment >= _segments.size()) return end();
    const Vec3 p0 = segment == 0 ? _start : _segments[segment - 1].end;
    const BezierSegment& s = _segments[segment];
    return Cubic(p0, s.control1, s.control2, s.end, std::clamp(t, 0.0f, 1.0f));
}

Vec3 BezierPath::PointAt(float fraction) const {
    if (_segments.empty()) return _start;
    if (!(fraction > 0)) return _start;
    if (fraction >= 1) return end();
    const float total = length();
    if (!(total > 0)) return PointOnSegment(0, fraction * float(_segments.size()));

    const float target = fraction * total;
    // Sample interval [i - 1, i] holding `target`.
    auto it = std::lower_bound(_cumulative.begin() + 1, _cumulative.end(), target);
    if (it == _cumulative.end()) return end();
    // The search skipped the leading 0, so i is at least 1 and entry i - 1 exists.
    const size_t i = size_t(it - _cumulative.begin());
    const float l0 = _cumulative[i - 1], l1 = _cumulative[i];
    const float within = l1 > l0 ? (target - l0) / (l1 - l0) : 0;
    const size_t sample = i - 1;
    // With resolution 10, i = 14 gives sample 13: segment 1, t from 0.3 to 0.4.
    const size_t segment = sample / size_t(_resolution);
    const float t0 = float(sample % size_t(_resolution)) / float(_resolution);
    const float t1 = float(sample % size_t(_resolution) + 1) / float(_resolution);
    float t = t0 + within * (t1 - t0);
    // The parameter is not proportional to the length inside a sample either; two Newton steps
    // on the chord from the sample point (the measure the table is built from) fix that.
    const Vec3 p0 = PointOnSegment(segment, t0);
    const float wanted = target - l0;
    for (int k = 0; k < 2; ++k) {
        const float speed = Derivative(segment, t).Length();
        // Where the curve almost stands still, dividing by the speed would throw t far off, so the
        // current t is kept.
        if (!(speed > 1e-6f)) break;
        // The clamp keeps a step from leaving the interval that the table chose.
        t = std::clamp(t - ((PointOnSegment(segment, t) - p0).Length() - wanted) / speed, t0, t1);
    }
    return PointOnSegment(segment, t);
}

// Slope of Cubic with respect to t. Unlike PointOnSegment it neither checks the segment index nor
// clamps t, so the caller must pass valid ones.
Vec3 BezierPath::Derivative(size_t segment, float t) const {
    const Vec3 p0 = segment == 0 ? _start : _segments[segment - 1].end;
    const BezierSegment& s = _segments[segment];
    const float u = 1 - t;
    return (s.control1 - p0) * (3 * u * u) + (s.control2 - s.control1) * (6 * u * t) + (s.end - s.control2) * (3 * t * t);
}

}  // namespace Engine
