#pragma once
// Fixture of the popup tests: a UI scene with a popup root, the tween hooks installed, the game
// paused (time scale 0, so everything that moves must run on real time) and frames of explicit
// real-time length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_test_support.h"
#include "framework/popup/popup_templates.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/popup/ui_popup_helper.h"
#include "framework/popup/ui_popup_transition.h"

namespace Zintra::Framework::Testing {

// A test popup: a full-screen root with a 600 x 400 panel in the middle.
struct PopupSetup {
    float open = 0.2f;
    float close = 0.2f;
    bool allowClose = true;
    bool background = true;
    float backgroundRatio = 0.5f;
    bool scale = true;
    float scaleRatio = 1;
    bool fade = false;
};

inline void RegisterTestPopup(const std::string& name, PopupSetup setup) {
    Engine::Template::Register(name, [setup](Engine::GameObject& root) {
        Engine::UI::UINode node(root);
        node.Stretch();
        auto& popup = root.AddComponent<UIPopupBehaviour>();
        popup.setOpenDuration(setup.open);
        popup.setCloseDuration(setup.close);
        popup.setAllowClose(setup.allowClose);
        if (setup.background) root.AddComponent<UIPopupTransitionBackground>().setDurationRatio(setup.backgroundRatio);
        if (setup.scale) root.AddComponent<UIPopupTransitionScale>().setScaleDurationRatio(setup.scaleRatio);
        if (setup.fade) root.AddComponent<UIPopupTransitionFade>();
        node.Child("Panel").Size(600, 400).AddImage();
    });
}

// Records the notifications of popups as "<name>.show", "<name>.close", "<name>.closed".
struct Journal {
    std::vector<std::string> lines;
    void Watch(UIPopupBehaviour& popup, const std::string& name) {
        popup.onShow.AddListener(this, "show", [this, name] { lines.push_back(name + ".show"); });
        popup.onClose.AddListener(this, "close", [this, name] { lines.push_back(name + ".close"); });
        popup.onClosed.AddListener(this, "closed", [this, name] { lines.push_back(name + ".closed"); });
    }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

class PopupTest : public Engine::UI::Testing::UITest {
protected:
    static constexpr float STEP = 0.01f;   // seconds of real time per frame

    void SetUp() override { Begin(false); }

    void Begin(bool draw, Engine::PixelSize size = {540, 960}) {
        Start(draw, size);
        Engine::TweenManager::InstallFrameHooks();
        Engine::TweenManager::KillAll();
        Engine::Time::setTimeScale(0);
        UIPopupHelper::setPopupRoot(nullptr);
        root = &MakeRect("PopupRoot", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject();
        root->AddComponent<UIPopupRootSetter>();
        PopupTemplates::RegisterDefaults();
    }

    void TearDown() override {
        UITest::TearDown();
        Engine::TweenManager::KillAll();
        Engine::Time::Reset();
    }

    // Frames of STEP real seconds covering `seconds`.
    void Advance(float seconds) {
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) app->Frame(STEP);
    }
    // One frame in which the device's back key goes down.
    void PressBack() {
        Engine::Input::PushKey(Engine::Key::Escape);
        app->Frame(STEP);
    }
    // A tap at the centre of `object`'s rect, through the raycast.
    void TapOn(const Engine::GameObject& object) {
        Tap(object.GetComponent<Engine::UI::RectTransform>()->WorldRect().center());
    }

    Engine::GameObject* root = nullptr;
};

}  // namespace Zintra::Framework::Testing
