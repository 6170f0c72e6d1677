/*
 * Gives each test its own data folder, service, scene and application, then takes them down again.
 * The preference store and the localisation service are process-wide, so both SetUp and TearDown
 * reset them to keep one test's language from reaching the next.
 */
#pragma once
// Fixture of the game's localisation tests: a loaded scene and a running application, the
// shipped tables (assets/locales), a private data folder for the preference store, and a
// fresh localisation service that starts in English.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/paths.h"
#include "platform/locale/localization.h"
#include "platform/prefs/pref_store.h"

namespace Game::Testing {

class LocalizationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> s_counter{0};
        // Process id and counter together keep parallel runs and successive tests apart: the third
        // test of process 500 gets cc-game-locale-500-2.
        _dataDir = std::filesystem::temp_directory_path() /
                   ("cc-game-locale-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        // The folder is set before the store is closed and the service reset, so whatever they
        // open afterwards belongs to this test.
        Platform::Paths::SetDataDir(_dataDir);
        Platform::PrefStore::Main().Close();
        Platform::Localization::ResetMainForTests();

        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Game", 1, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Game");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        ASSERT_TRUE(Platform::Localization::Main().SelectLocale("en"));
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        app.reset();
        // Work still queued for the main thread runs here, while the service it may refer to has
        // not yet been reset.
        Platform::MainThreadQueue::Main().Drain();
        Platform::Localization::ResetMainForTests();
        Platform::PrefStore::Main().Close();
        Platform::Paths::SetDataDir({});
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    Engine::Scene& scene() { return *Engine::SceneManager::ActiveScene(); }
    static Platform::Localization& localization() { return Platform::Localization::Main(); }

    std::unique_ptr<Engine::Application> app;

private:
    std::filesystem::path _dataDir;
};

}  // namespace Game::Testing
