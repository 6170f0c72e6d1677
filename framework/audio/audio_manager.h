#pragma once
// The one sound service of the framework: plays AudioConfigs on pooled AudioScript players.
//
//   AudioManager::Play(AudioConfig::Load("button_pop"));                 // one-shot, forget it
//   Engine::Ref<AudioScript> bgm = AudioManager::Play(AudioConfig::Load("bgm_hub"), true);
//   ...  if (bgm) bgm->Stop();
//
// The manager is a SceneSingleton (created on first use, kept across scenes). When created it
// builds a hidden template player ("Zintra.Framework.AudioScript": an AudioSource with linear
// distance fall-off and an AudioScript) and a ComponentPool over it with an initial capacity
// of 10; the pool makes more players when all are busy (at most 10000 idle ones are kept).
// Players live under the manager's object.
//
// The global volumes volumeMusic() and volumeSound() (0..1) start at 1 in every run; the game
// binds them to its saved settings. Each player follows them at once (see AudioScript).
// Main thread only.
#include <memory>

#include "engine/core/math.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_script.h"
#include "framework/persistence/z_value.h"
#include "framework/pools/component_pool.h"
#include "framework/singletons/scene_singleton.h"

namespace Zintra::Framework {

class AudioManager : public SceneSingleton<AudioManager> {
public:
    static constexpr int POOL_CAPACITY = 10;

    static ZValue<float>& volumeMusic() { return s_volumeMusic; }
    static ZValue<float>& volumeSound() { return s_volumeSound; }

    // Plays `config` at a world position (for 3-D configs). An empty Ref, and nothing plays,
    // when the config is null or has no clip with samples, or after the application quit.
    static Engine::Ref<AudioScript> Play(const AudioConfigPtr& config, Engine::Vec3 position, bool loop = false);
    // The same at the origin.
    static Engine::Ref<AudioScript> Play(const AudioConfigPtr& config, bool loop = false) {
        return Play(config, Engine::Vec3{0, 0, 0}, loop);
    }
    // Gives a player back to the pool (AudioScript::Stop does this). A player already in the
    // pool, or a call without a manager, is ignored.
    static void ReturnPool(AudioScript& audioScript);

    // The players' pool (null on a manager that lost to an earlier instance).
    ComponentPool<AudioScript>* pool() { return _pool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline ZValue<float> s_volumeMusic{1.0f};
    static inline ZValue<float> s_volumeSound{1.0f};

    std::unique_ptr<ComponentPool<AudioScript>> _pool;
};

}  // namespace Zintra::Framework
