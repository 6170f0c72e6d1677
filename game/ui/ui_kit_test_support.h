#pragma once
// Fixture of the UI kit's tests: a UI scene with a root canvas and a popup root, the tween hooks,
// a private data folder (save blocks, preference store), the shipped string tables in English,
// the popup templates and the kit's own (a fixture higher up registers more through
// RegisterTemplates), and frames of explicit length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/render/render_backend.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_test_support.h"
#include "framework/audio/audio_manager.h"
#include "framework/persistence/persistence_test_support.h"
#include "framework/popup/popup_templates.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_templates.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/locale/localization.h"

namespace Game::Testing {

class UIKitTest : public Engine::UI::Testing::UITest {
protected:
    void SetUp() override { Begin(false); }

    void Begin(bool draw, Engine::PixelSize size = {540, 960}) {
        Platform::Settings::Clear();
        Platform::Localization::ResetMainForTests();
        Zintra::Framework::AudioManager::ResetForTests();
        LocalizationManager::ResetForTests();
        Start(draw, size);
        Engine::TweenManager::InstallFrameHooks();
        Engine::TweenManager::KillAll();
        ASSERT_TRUE(Platform::Localization::Main().SelectLocale("en"));
        Zintra::Framework::UIPopupHelper::setPopupRoot(nullptr);
        popupRoot = &MakeRect("PopupRoot", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject();
        popupRoot->AddComponent<Zintra::Framework::UIPopupRootSetter>();
        Zintra::Framework::PopupTemplates::RegisterDefaults();
        RegisterTemplates();
    }

    virtual void RegisterTemplates() { UITemplates::Register(); }

    void TearDown() override {
        UITest::TearDown();
        Engine::TweenManager::KillAll();
        Engine::Time::Reset();
        Platform::MainThreadQueue::Main().Drain();
        Platform::Localization::ResetMainForTests();
        Platform::Settings::Clear();
    }

    // Frames of `step` seconds (real and, at time scale 1, game time) covering `seconds`.
    void Advance(float seconds, float step = 0.01f) {
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) app->Frame(step);
    }
    // A full-screen screen object under the canvas, drawn below the popup root.
    Engine::UI::UINode Screen(const std::string& name) {
        Engine::UI::UINode screen = Engine::UI::UINode::Create(*canvasObject, name).Stretch();
        screen.go().SetAsFirstSibling();
        return screen;
    }
    // A tap at the centre of `object`'s rect, through the raycast.
    void TapOn(const Engine::GameObject& object) {
        Tap(object.GetComponent<Engine::UI::RectTransform>()->WorldRect().center());
    }

    Zintra::Framework::Testing::TempDataDir dataDir;
    Engine::GameObject* popupRoot = nullptr;
};

// Where the look tests write their screenshots: $CC_BINARY_DIR, else the build folder the
// CMake file names, else the temporary folder.
inline std::filesystem::path ScreenshotDir() {
    if (const char* dir = std::getenv("CC_BINARY_DIR")) return dir;
#ifdef CC_WIDGETS_TEST_OUTPUT
    return CC_WIDGETS_TEST_OUTPUT;
#else
    return std::filesystem::temp_directory_path();
#endif
}

// A test on fixture `Base` that draws: a 540 x 960 headless renderer, pixels read back by canvas
// point, and screenshots written to ScreenshotDir().
template <class Base>
class LookTest : public Base {
protected:
    void SetUp() override { this->Begin(true, {540, 960}); }
    Engine::RenderBackend& backend() { return static_cast<Engine::RenderBackend&>(this->app->backend()); }
    Engine::Image::Pixel PixelAt(Engine::Vec2 canvasPoint) {
        auto image = backend().ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image ? image->At(static_cast<int>(canvasPoint.x / 2), static_cast<int>(959 - canvasPoint.y / 2))
                     : Engine::Image::Pixel{};
    }
    void Shot(const char* name) {
        const std::filesystem::path path = ScreenshotDir() / name;
        ASSERT_TRUE(backend().WriteScreenshot(path));
        std::cout << "screenshot: " << path.string() << "\n";
    }
};

using UIKitLookTest = LookTest<UIKitTest>;

}  // namespace Game::Testing
