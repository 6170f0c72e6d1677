#pragma once
// Shared fixture of the UI tests: a loaded scene with a root canvas, a running application
// (headless drawing optional) and helpers to build rects and to press the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI::Testing {

class UITest : public ::testing::Test {
protected:
    // Headless drawing into a frame of `size` (tests that read pixels), or no drawing at all.
    void Start(bool draw, PixelSize size = {540, 960}) {
        app.reset();   // its quit tears down the scenes, so it goes before the new scene
        Time::Reset();
        Input::Reset();
        Input::setWindowSize({static_cast<float>(size.w), static_cast<float>(size.h)});
        EventSystem::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        SceneManager::Register("UITest", 0, [](Scene&) {});
        SceneManager::LoadScene("UITest");
        std::unique_ptr<Backend> backend;
        if (draw) backend = std::make_unique<HeadlessBackend>(HeadlessOptions{size, 1.0 / 60.0});
        else backend = std::make_unique<NullBackend>();
        app = std::make_unique<Application>(std::move(backend));
        UISystem::Install();
        canvasObject = &SceneManager::ActiveScene()->CreateRoot("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void SetUp() override { Start(false); }
    void TearDown() override {
        SceneManager::UnloadAll();
        app.reset();
        EventSystem::Reset();
        Input::Reset();
    }

    // A rect under `parent` (the canvas when null).
    RectTransform& MakeRect(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 position = {0, 0}, GameObject* parent = nullptr) {
        GameObject& go = (parent ? *parent : *canvasObject).CreateChild(name);
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.setPivot(pivot);
        rt.setSizeDelta(sizeDelta);
        rt.setAnchoredPosition(position);
        return rt;
    }
    // A centred rect of `size` at canvas point `centre` (canvas units from the bottom-left).
    RectTransform& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        return MakeRect(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre, parent);
    }
    Image& Panel(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        return Box(name, centre, size, parent).gameObject().AddComponent<Image>();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) app->Frame(1.0 / 60.0);
    }
    // Pointer events at canvas points, one frame each.
    void Down(Vec2 c) {
        Input::PushPointer(PointerEvent::Type::Down, canvas->CanvasToWindow(c));
        Frames();
    }
    void MoveTo(Vec2 c) {
        Input::PushPointer(PointerEvent::Type::Move, canvas->CanvasToWindow(c));
        Frames();
    }
    void Up(Vec2 c) {
        Input::PushPointer(PointerEvent::Type::Up, canvas->CanvasToWindow(c));
        Frames();
    }
    void Tap(Vec2 c) {
        Down(c);
        Up(c);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    std::unique_ptr<Application> app;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::UI::Testing
