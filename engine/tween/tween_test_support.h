#pragma once
// Shared set-up of the tween tests: every test starts with an empty manager, default
// settings and fresh engine time.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace Engine::TweenTest {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        TweenManager::KillAll();
        TweenManager::setDefaultEase(Ease::OutQuad);
        TweenManager::setDefaultAutoKill(true);
        Time::Reset();
    }
    // `frames` Normal updates of `dt` seconds of both game and real time.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) TweenManager::Update(UpdateType::Normal, dt, dt);
    }
};

// A linkable engine object with nothing in it.
class Probe final : public Object {};

}  // namespace Engine::TweenTest
