/*
 * Maps an ease to a function of normalised time, and to and from its name. Each formula is written
 * for t inside 0..1 and wrapped in Clamped, which fixes the ends. TABLE pairs each wrapped
 * function with its name in enum order, so lookups by ease are plain indexing and lookups by name
 * are a search. The formulas share one signature to fit one pointer type, and those without
 * parameters ignore the last two arguments.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float HALF_PI = 1.57079632679489661923f;
constexpr float PI_F = 3.14159265358979323846f;
constexpr float TWO_PI = 6.28318530717958647692f;

// Zero stands for the default, so an overshoot of exactly 0 cannot be requested; other values pass
// through.
float Overshoot(float s) { return s == 0 ? EASE_DEFAULT_OVERSHOOT : s; }

float Linear(float t, float, float) { return t; }

float InSine(float t, float, float) { return 1 - std::cos(t * HALF_PI); }
float OutSine(float t, float, float) { return std::sin(t * HALF_PI); }
float InOutSine(float t, float, float) { return -0.5f * (std::cos(PI_F * t) - 1); }

float InQuad(float t, float, float) { return t * t; }
float OutQuad(float t, float, float) { return t * (2 - t); }
float InOutQuad(float t, float, float) {
    if (t < 0.5f) return 2 * t * t;
    // The second half is the first turned about (0.5, 0.5), with u falling from 1 to 0. At t =
    // 0.75, u = 0.5 and the result is 1 - 0.125 = 0.875. The cubic, quartic and quintic versions
    // work alike.
    const float u = -2 * t + 2;
    return 1 - u * u / 2;
}

float InCubic(float t, float, float) { return t * t * t; }
float OutCubic(float t, float, float) {
    const float u = t - 1;
    return u * u * u + 1;
}
float InOutCubic(float t, float, float) {
    if (t < 0.5f) return 4 * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

float InQuart(float t, float, float) { return t * t * t * t; }
float OutQuart(float t, float, float) {
    const float u = t - 1;
    return 1 - u * u * u * u;
}
float InOutQuart(float t, float, float) {
    if (t < 0.5f) return 8 * t * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u * u / 2;
}

float InQuint(float t, float, float) { return t * t * t * t * t; }
float OutQuint(float t, float, float) {
    const float u = t - 1;
    return 1 + u * u * u * u * u;
}
float InOutQuint(float t, float, float) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u * u * u * u / 2;
}

// Does not reach 0 by itself: t = 0 gives 2^-10, about 0.001. Clamped supplies the exact end.
float InExpo(float t, float, float) { return std::exp2(10 * t - 10); }
float OutExpo(float t, float, float) { return 1 - std::exp2(-10 * t); }
float InOutExpo(float t, float, float) {
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

float InCirc(float t, float, float) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t, float, float) {
    const float u = t - 1;
    return std::sqrt(1 - u * u);
}
float InOutCirc(float t, float, float) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    const float u = -2 * t + 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

float InBack(float t, float s, float) {
    s = Overshoot(s);
    return t * t * ((s + 1) * t - s);
}
float OutBack(float t, float s, float) {
    s = Overshoot(s);
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
float InOutBack(float t, float s, float) {
    // Each half is drawn at half height, so s is enlarged to make up for it: with the default, the
    // dip is about 0.2 before halving and 0.1 after, the same as InBack's.
    s = Overshoot(s) * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// Amplitude a >= 1 and period p; the phase s puts the wave through 0 and 1 at the ends.
struct ElasticShape {
    float a, p, s;
    ElasticShape(float amplitude, float period, float defaultPeriod) {
        p = period > 0 ? period : defaultPeriod;
        // An amplitude below 1 would put 1 / a outside the domain of asin and give NaN.
        a = amplitude < 1 ? 1 : amplitude;
        // For a = 1 the arcsine is a quarter turn, so s = p / 4, or 0.075 for p = 0.3.
        s = p / TWO_PI * std::asin(1 / a);
    }
};
float InElastic(float t, float amplitude, float period) {
    const ElasticShape e(amplitude, period, 0.3f);
    const float u = t - 1;
    return -(e.a * std::exp2(10 * u) * std::sin((u - e.s) * TWO_PI / e.p));
}
float OutElastic(float t, float amplitude, float period) {
    const ElasticShape e(amplitude, period, 0.3f);
    // At t = 0 the sine is -1 / a, so the sum is 0. At t = s the sine is 0 and the curve first
    // crosses 1.
    return e.a * std::exp2(-10 * t) * std::sin((t - e.s) * TWO_PI / e.p) + 1;
}
float InOutElastic(float t, float amplitude, float period) {
    const ElasticShape e(amplitude, period, 0.45f);
    const float u = 2 * t - 1;
    // Both branches meet at 0.5 when u = 0, since a times the sine is then -1.
    if (u < 0) return -0.5f * e.a * std::exp2(10 * u) * std::sin((u - e.s) * TWO_PI / e.p);
    return 0.5f * e.a * std::exp2(-10 * u) * std::sin((u - e.s) * TWO_PI / e.p) + 1;
}

float OutBounce(float t, float, float) {
    // N is D squared, so the first arc is (D * t)^2 and reaches 1 at t = 1 / D.
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) {
        // Later arcs are the same parabola moved to its lowest point. At t = 0.5, D * t - 1.5 =
        // -0.125, giving 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
float InBounce(float t, float, float) { return 1 - OutBounce(1 - t, 0, 0); }
float InOutBounce(float t, float, float) {
    // Each half runs a whole bounce at double speed and half height; they join at 0.5, where
    // OutBounce(0) is 0.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t, 0, 0)) / 2 : (1 + OutBounce(2 * t - 1, 0, 0)) / 2;
}

// The end points are exact whatever the float rounding of the formula, so a finished tween
// lands exactly on its end value.
template <EaseFunction F>
float Clamped(float t, float a, float p) {
    // Clamping also keeps t out of ranges where a formula fails, such as the negative square root
    // in InCirc beyond 1. NaN passes both tests and reaches F.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return F(t, a, p);
}

struct EaseEntry {
    std::string_view name;
    EaseFunction fn;
};

// Rows must follow the order of the Ease enumerators. A row left out would shift the ones after it
// and leave the last with a null function.
constexpr std::array<EaseEntry, EASE_COUNT> TABLE{{
    {"Linear", &Clamped<Linear>},
    {"InSine", &Clamped<InSine>}, {"OutSine", &Clamped<OutSine>}, {"InOutSine", &Clamped<InOutSine>},
    {"InQuad", &Clamped<InQuad>}, {"OutQuad", &Clamped<OutQuad>}, {"InOutQuad", &Clamped<InOutQuad>},
    {"InCubic", &Clamped<InCubic>}, {"OutCubic", &Clamped<OutCubic>}, {"InOutCubic", &Clamped<InOutCubic>},
    {"InQuart", &Clamped<InQuart>}, {"OutQuart", &Clamped<OutQuart>}, {"InOutQuart", &Clamped<InOutQuart>},
    {"InQuint", &Clamped<InQuint>}, {"OutQuint", &Clamped<OutQuint>}, {"InOutQuint", &Clamped<InOutQuint>},
    {"InExpo", &Clamped<InExpo>}, {"OutExpo", &Clamped<OutExpo>}, {"InOutExpo", &Clamped<InOutExpo>},
    {"InCirc", &Clamped<InCirc>}, {"OutCirc", &Clamped<OutCirc>}, {"InOutCirc", &Clamped<InOutCirc>},
    {"InBack", &Clamped<InBack>}, {"OutBack", &Clamped<OutBack>}, {"InOutBack", &Clamped<InOutBack>},
    {"InElastic", &Clamped<InElastic>}, {"OutElastic", &Clamped<OutElastic>}, {"InOutElastic", &Clamped<InOutElastic>},
    {"InBounce", &Clamped<InBounce>}, {"OutBounce", &Clamped<OutBounce>}, {"InOutBounce", &Clamped<InOutBounce>},
    {"Curve", &Clamped<Linear>},
}};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    // A value outside the enum, for example one cast from bad data, falls back to Linear instead
    // of reading past the table.
    return i < TABLE.size() ? TABLE[i].fn : TABLE[0].fn;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < TABLE.size() ? TABLE[i].name : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The comparison is exact, including case.
    for (size_t i = 0; i < TABLE.size(); ++i)
        if (TABLE[i].name == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Engine
