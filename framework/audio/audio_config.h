#pragma once
// What a sound is and how it plays: an authored, read-only settings asset.
//
// Each config is one JSON file, assets/config/audio/<name>.json (one file per config keeps
// designers' changes apart and lets a screen name the configs it uses):
//
//   { "_clip": "audio/button_pop.wav",   // clip path (see Engine::AudioClips); absent: no clip
//     "_type": "Sound",                  // "Sound" or "Music" (or 0 / 1); default Sound
//     "_is3D": false,                    // positional (full distance blend) or flat; default false
//     "_distance": [1, 10],              // full level up to x, silent from y, linear between;
//                                        // also {"x": 1, "y": 10}; default (1, 10)
//     "_volumeScale": 1 }                // factor on the global volume, at least 0; default 1
//
// Keys left out keep their defaults; unknown keys are ignored. A file that is not such an
// object (bad JSON, a wrong type, a negative or non-finite number, x above y) is refused as a
// whole with one log line naming the asset and the field. The clip is loaded on first use of
// clip(), not when the config is read. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "framework/audio/audio_type.h"

namespace Zintra::Framework {

class AudioConfig;
using AudioConfigPtr = std::shared_ptr<const AudioConfig>;

class AudioConfig {
public:
    static inline const std::string s_folder = "config/audio";

    AudioConfig() = default;
    // A config made in code around a loaded clip (may be null: plays nothing).
    explicit AudioConfig(Engine::AudioClipPtr clip, AudioType type = AudioType::Sound, float volumeScale = 1,
                         bool is3D = false, Engine::Vec2 distance = {1, 10});

    // The asset "config/audio/<name>", read once per run and shared; nullptr (logged) when it
    // is missing or malformed.
    static AudioConfigPtr Load(std::string_view name);
    // Reads one config from JSON text; nullptr with a log line naming `origin` when malformed.
    static std::shared_ptr<AudioConfig> Parse(std::string_view text, std::string_view origin);
    // Forgets the loaded assets (tests).
    static void ClearCache();

    // The clip, loaded on first use; null when the config names none.
    const Engine::AudioClipPtr& clip() const;
    // Whether there is something to play (a clip with samples).
    bool hasClip() const { return clip() && !clip()->empty(); }
    const std::string& clipPath() const { return _clipPath; }
    const std::string& name() const { return _name; }
    AudioType type() const { return _type; }
    bool is3D() const { return _is3D; }
    Engine::Vec2 distance() const { return _distance; }
    float volumeScale() const { return _volumeScale; }

private:
    std::string _name;
    std::string _clipPath;
    mutable Engine::AudioClipPtr _clip;
    mutable bool _clipLoaded = false;
    AudioType _type = AudioType::Sound;
    bool _is3D = false;
    Engine::Vec2 _distance{1, 10};
    float _volumeScale = 1;
};

}  // namespace Zintra::Framework
