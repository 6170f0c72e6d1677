#pragma once
// Fixture of the save-data tests: a private data folder, a virtual wall clock at NOW, and a
// gacha configuration with rollMaxCount 5. Every test starts as a first run would.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "framework/persistence/persistence_test_support.h"
#include "game/catalogue/wardrobe_test_support.h"
#include "game/core/dates.h"
#include "game/core/factory_gacha.h"
#include "platform/core/clock.h"

namespace Game::Testing {

class SaveDataTest : public ::testing::Test {
protected:
    static inline const DateTime NOW = Dates::FromCivil(2024, 5, 17, 9, 30, 0);

    SaveDataTest() {
        Platform::Clock::SetVirtual(Dates::ToTimePoint(NOW));
        SetGachaConfig(5);
    }
    ~SaveDataTest() override {
        FactoryGacha::ResetForTests();
        Platform::Clock::Reset();
    }

    static void SetGachaConfig(int rollMaxCount) {
        auto config = std::make_unique<FactoryGacha>();
        Engine::FromJson(nlohmann::json{{"_rollMaxCount", rollMaxCount}, {"_rollCost", 10}, {"_rollFreeDuration", 600.0}},
                         *config);
        FactoryGacha::SetInstanceForTests(std::move(config));
    }

    // Forgets every loaded block, as a restart of the game would.
    static void Restart() { Zintra::Framework::ZDataBlocks::DetachAll(); }

    Zintra::Framework::Testing::TempDataDir dir;
};

}  // namespace Game::Testing
