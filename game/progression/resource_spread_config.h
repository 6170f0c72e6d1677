#pragma once
// The look and timing of the reward fly-out: a configuration asset,
// assets/config/ResourceSpreadConfig.json, read on first use and kept for the run (see
// ConfigOrDefaults; without the asset the built-in values below are used, logged once).
//
// Seconds for durations, canvas units (y up) for distances and offsets, degrees for angles.
// Templates are Engine::Template names; sounds are audio config names (config/audio/<name>).
//
//   reachEndDelay() = sequenceDelay + scaleDuration + backDuration + flyDelay + flyDuration
//   (the dip counts once although it runs down and back): when the bar starts to count up.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "framework/singletons/asset_singleton.h"

namespace Game {

class ResourceSpreadConfig : public Zintra::Framework::AssetSingleton<ResourceSpreadConfig> {
public:
    // One key of the flight's easing curve as authored.
    struct CurveKeyData {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("value", value);
            v("inTangent", inTangent);
            v("outTangent", outTangent);
        }
    };

    // The asset, or the built-in values when it is missing or unreadable.
    static const ResourceSpreadConfig& Get();

    const std::string& iconTemplate() const { return _iconTemplate; }
    const std::string& vfxEnd() const { return _vfxEnd; }
    const std::string& sfxStart() const { return _sfxStart; }
    const std::string& sfxEnd() const { return _sfxEnd; }
    // (min, max) of the random starting tilt.
    Engine::Vec2 rotationStart() const;
    Engine::Vec3 controlStart() const;
    Engine::Vec3 controlEnd() const;
    float fadeInDuration() const { return _fadeInDuration; }
    float fadeOutDuration() const { return _fadeOutDuration; }
    float sequenceDelay() const { return _sequenceDelay; }
    float sequenceDuration() const { return _sequenceDuration; }
    float backDuration() const { return _backDuration; }
    float backDistance() const { return _backDistance; }
    float scaleDuration() const { return _scaleDuration; }
    // An unknown ease name reads OutBack.
    Engine::Ease scaleEase() const;
    float flyDuration() const { return _flyDuration; }
    float flyDelay() const { return _flyDelay; }
    // Sorted keys; fewer than two keys read a slow-in, slow-out curve from (0, 0) to (1, 1).
    Engine::AnimationCurve flyCurve() const;
    // How far the "+N" text rises while it shows, then while it fades out.
    float textRise() const { return _textRise; }
    float textRiseEnd() const { return _textRiseEnd; }

    float reachEndDelay() const {
        return _sequenceDelay + _scaleDuration + _backDuration + _flyDelay + _flyDuration;
    }

    template <class V>
    void Fields(V& v) {
        v("_iconTemplate", _iconTemplate);
        v("_vfxEnd", _vfxEnd);
        v("_sfxStart", _sfxStart);
        v("_sfxEnd", _sfxEnd);
        v("_rotationStart", _rotationStart);
        v("_controlStart", _controlStart);
        v("_controlEnd", _controlEnd);
        v("_fadeInDuration", _fadeInDuration);
        v("_fadeOutDuration", _fadeOutDuration);
        v("_sequenceDelay", _sequenceDelay);
        v("_sequenceDuration", _sequenceDuration);
        v("_backDuration", _backDuration);
        v("_backDistance", _backDistance);
        v("_scaleDuration", _scaleDuration);
        v("_scaleEase", _scaleEase);
        v("_flyDuration", _flyDuration);
        v("_flyDelay", _flyDelay);
        v("_flyCurve", _flyCurve);
        v("_textRise", _textRise);
        v("_textRiseEnd", _textRiseEnd);
    }

    // Fields written by tests and tools.
    std::string _iconTemplate = "ResourceSpreadIcon";
    std::string _vfxEnd = "ResourceSpreadLanding";
    std::string _sfxStart = "reward_sparkle";
    std::string _sfxEnd = "coin_tick";
    std::vector<float> _rotationStart{-35, 35};
    std::vector<float> _controlStart{560, -80, 0};
    std::vector<float> _controlEnd{260, -640, 0};
    float _fadeInDuration = 0.2f;
    float _fadeOutDuration = 0.3f;
    float _sequenceDelay = 0.1f;
    float _sequenceDuration = 0.35f;
    float _backDuration = 0.12f;
    float _backDistance = 36;
    float _scaleDuration = 0.25f;
    std::string _scaleEase = "OutBack";
    float _flyDuration = 0.6f;
    float _flyDelay = 0.08f;
    std::vector<CurveKeyData> _flyCurve;
    float _textRise = 40;
    float _textRiseEnd = 260;
};

}  // namespace Game
