/*
 * Hands out pooled players for sound configs and takes them back. Awake builds an inactive
 * template object and a pool that copies it; the static Play draws a player from that pool, places
 * it and starts it, and ReturnPool puts it back. The player's _inPool flag, changed only here,
 * keeps one player from being released twice.
 */
#include "framework/audio/audio_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace Zintra::Framework {

void AudioManager::Awake() {
    SceneSingleton<AudioManager>::Awake();
    // Leaves _pool null, which Play and ReturnPool both test for.
    if (gameObject().isDestroyRequested()) return;   // lost to an earlier instance

    Engine::GameObject& templateObject = gameObject().CreateChild(Engine::FullTypeName<AudioScript>());
    // Must come before the components are added, or they would wake on the template itself.
    templateObject.SetActive(false);   // hidden: its components never wake
    auto& source = templateObject.AddComponent<Engine::AudioSource>();
    source.setRolloffMode(Engine::AudioRolloffMode::Linear);
    templateObject.AddComponent<AudioScript>();
    _pool = std::make_unique<ComponentPool<AudioScript>>(PoolTemplate(templateObject, &gameObject()), POOL_CAPACITY);
}

void AudioManager::OnDestroy() {
    SceneSingleton<AudioManager>::OnDestroy();
    _pool.reset();
}

Engine::Ref<AudioScript> AudioManager::Play(const AudioConfigPtr& config, Engine::Vec3 position, bool loop) {
    // Tested before instance(), so a config with nothing to play neither creates a manager nor
    // takes a player.
    if (!config || !config->hasClip()) return {};
    AudioManager* manager = instance();
    if (!manager || !manager->_pool) return {};
    // A player destroyed behind the pool's back comes out empty; the pool creates when none is idle.
    Engine::Ref<AudioScript> player;
    while (!player) player = manager->_pool->Get();
    player->_inPool = false;
    player->transform().setPosition(position);
    player->Play(config, loop);
    return player;
}

void AudioManager::ReturnPool(AudioScript& audioScript) {
    // hasInstance() is asked first because instance() may create a manager, and giving a player
    // back must not do that.
    if (audioScript._inPool || !hasInstance()) return;
    AudioManager* manager = instance();
    if (!manager || !manager->_pool) return;
    audioScript._inPool = true;
    manager->_pool->Release(Engine::Ref<AudioScript>(audioScript));
}

}  // namespace Zintra::Framework
