/*
 * Turns the raw lists and names of the config into engine types, with a fallback for values that
 * are missing or unknown.
 */
#include "game/progression/resource_spread_config.h"

#include "game/core/config_asset.h"

namespace Game {

namespace {

// Missing numbers become 0 and extra ones are ignored: {5} gives (5, 0, 0).
Engine::Vec3 ToVec3(const std::vector<float>& v) {
    return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0, v.size() > 2 ? v[2] : 0};
}

}  // namespace

const ResourceSpreadConfig& ResourceSpreadConfig::Get() { return ConfigOrDefaults<ResourceSpreadConfig>(); }

Engine::Vec2 ResourceSpreadConfig::rotationStart() const {
    const Engine::Vec3 v = ToVec3(_rotationStart);
    return {v.x, v.y};
}

Engine::Vec3 ResourceSpreadConfig::controlStart() const { return ToVec3(_controlStart); }

Engine::Vec3 ResourceSpreadConfig::controlEnd() const { return ToVec3(_controlEnd); }

Engine::Ease ResourceSpreadConfig::scaleEase() const {
    // A name that matches no ease gives OutBack.
    return Engine::EaseFromName(_scaleEase).value_or(Engine::Ease::OutBack);
}

Engine::AnimationCurve ResourceSpreadConfig::flyCurve() const {
    // One key cannot describe a course, so fewer than two give a smooth curve from (0, 0) to (1,
    // 1).
    if (_flyCurve.size() < 2) return Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::AnimationCurve curve;
    for (const CurveKeyData& k : _flyCurve) curve.keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    // The keys may be listed in any order.
    curve.SortKeys();
    return curve;
}

}  // namespace Game
