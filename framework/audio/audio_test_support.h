#pragma once
// Shared set-up of the framework audio tests: a headless engine on the dummy audio driver
// with the tween hooks installed, fresh global volumes and a fresh AudioManager.
#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio/audio_manager.h"

namespace Zintra::Framework::Testing {

class AudioFixture : public Engine::Testing::AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        Engine::TweenManager::KillAll();
        Engine::TweenManager::InstallFrameHooks();
        AudioManager::ResetForTests();
        AudioManager::volumeMusic() = 1.0f;
        AudioManager::volumeSound() = 1.0f;
    }
    void TearDown() override {
        AudioEngineTest::TearDown();   // the manager goes with the scenes
        Engine::TweenManager::KillAll();
        Engine::TweenManager::RemoveFrameHooks();
        AudioManager::ResetForTests();
        AudioManager::volumeMusic() = 1.0f;
        AudioManager::volumeSound() = 1.0f;
    }

    static Engine::AudioClipPtr Tone(double seconds) {
        return Engine::AudioClip::LoadFromMemory(Engine::Testing::MakeWav(seconds, 22050), "tone");
    }
    static AudioConfigPtr Config(double seconds, AudioType type = AudioType::Sound, float volumeScale = 1,
                                 bool is3D = false, Engine::Vec2 distance = {1, 10}) {
        return std::make_shared<AudioConfig>(Tone(seconds), type, volumeScale, is3D, distance);
    }
    static ComponentPool<AudioScript>& Pool() { return *AudioManager::instance()->pool(); }
    // Frames of real time (and game time, scaled by the time scale).
    void RealSeconds(double seconds, double frame = 0.05) {
        const int n = static_cast<int>(std::lround(seconds / frame));
        Frames(n, frame);
    }
};

}  // namespace Zintra::Framework::Testing
