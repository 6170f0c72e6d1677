#pragma once
// Easing curves: maps of normalised time t in 0..1 to progress, 0 at t = 0 and 1 at t = 1 (the
// Back and Elastic families overshoot in between). The classic Penner set plus authored curves
// (AnimationCurve, set on a tween with SetEase(curve)).
//
// Parameters: `overshootOrAmplitude` is the overshoot of the Back family (0 = the usual
// 1.70158) and the amplitude of the Elastic family (0 or below 1 = 1); `period` is the period of
// the Elastic family in normalised time (0 = 0.3, or 0.45 for InOutElastic). Other eases ignore
// both. Pure functions, any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Curve,   // an authored AnimationCurve (SetEase(curve)); EvaluateEase answers t for it
};

constexpr int EASE_COUNT = static_cast<int>(Ease::Curve) + 1;
constexpr float EASE_DEFAULT_OVERSHOOT = 1.70158f;

using EaseFunction = float (*)(float t, float overshootOrAmplitude, float period);

// The function behind `ease`; never null (Curve answers the identity). t at or outside 0..1
// answers exactly 0 or 1.
EaseFunction EaseFunctionOf(Ease ease);

inline float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0) {
    return EaseFunctionOf(ease)(t, overshootOrAmplitude, period);
}

// The enumerator's name ("OutBack"), and back; for authored data. Unknown names answer nullopt.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
