#pragma once
// A path of cubic Bézier segments, parameterised by arc length so that a point moving along it
// at an even pace of the parameter moves at an even speed. Each segment runs from the end of the
// previous one (the path's start for the first) through two control points to its own end.
// The arc length is measured by `resolution` samples per segment (chords between samples);
// between samples the parameter is found by Newton steps on the chord, so the speed is constant
// to within a fraction of a per cent for ordinary curves. Immutable after construction; any
// thread (const).
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct BezierSegment {
    Vec3 control1;   // leaves the segment's start towards this point
    Vec3 control2;   // arrives at `end` from this point
    Vec3 end;
};

class BezierPath {
public:
    static constexpr int DEFAULT_RESOLUTION = 10;
    static constexpr int MAX_RESOLUTION = 1000;

    BezierPath() = default;
    // `resolution` is clamped to 1..MAX_RESOLUTION.
    BezierPath(Vec3 start, std::vector<BezierSegment> segments, int resolution = DEFAULT_RESOLUTION);

    Vec3 start() const { return _start; }
    Vec3 end() const { return _segments.empty() ? _start : _segments.back().end; }
    const std::vector<BezierSegment>& segments() const { return _segments; }
    int resolution() const { return _resolution; }
    // Measured length (sum of the sample chords).
    float length() const { return _cumulative.empty() ? 0 : _cumulative.back(); }

    // The point at `fraction` of the length (clamped to 0..1): constant speed.
    Vec3 PointAt(float fraction) const;
    // The point at curve parameter t (0..1) of one segment: not constant speed.
    Vec3 PointOnSegment(size_t segment, float t) const;

    static Vec3 Cubic(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t);

private:
    Vec3 Derivative(size_t segment, float t) const;

    Vec3 _start;
    std::vector<BezierSegment> _segments;
    int _resolution = DEFAULT_RESOLUTION;
    std::vector<float> _cumulative;   // length at each sample: segments * resolution + 1 entries
};

}  // namespace Engine
