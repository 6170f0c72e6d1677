/*
 * Drives one button with simulated pointer input and checks its state, the tint of its image and
 * its events. Each test starts from the same panel and colours, and presses at the point given for
 * the panel. Tint checks rely on each state having its own colour, so a wrong state shows up as a
 * wrong tint.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        image = &Panel("Button", {540, 960}, {300, 120});
        button = &image->gameObject().AddComponent<Button>();
        ColorBlock colours;
        colours.normal = Color::White();
        colours.highlighted = {0.9f, 0.9f, 0.9f, 1};
        colours.pressed = {0.5f, 0.5f, 0.5f, 1};
        colours.disabled = {0.8f, 0.8f, 0.8f, 0.5f};
        // With no fade the tint jumps to its new colour, so tests can compare it right after an
        // input.
        colours.fadeDuration = 0;
        button->setColors(colours);
    }
    Image* image = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, TintFollowsTheStates) {
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
    EXPECT_EQ(image->tintColor(), Color::White());
    Down({540, 960});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->tintColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    Up({540, 960});   // a lifted finger leaves the button
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
    MoveTo({540, 960});   // a hovering mouse
    EXPECT_EQ(image->tintColor(), (Color{0.9f, 0.9f, 0.9f, 1}));
    button->setInteractable(false);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(image->tintColor(), (Color{0.8f, 0.8f, 0.8f, 0.5f}));
}

TEST_F(ButtonTest, AGroupThatStopsInteractionShowsTheDisabledTint) {
    auto& group = canvasObject->AddComponent<CanvasGroup>();
    // The group sits on the canvas object, not on the button, so the button has to take the block
    // from above; its own flag is not touched.
    group.setInteractable(false);
    Frames();
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(image->tintColor(), (Color{0.8f, 0.8f, 0.8f, 0.5f}));
    nlohmann::json state;
    button->WriteState(state);
    EXPECT_EQ(state["interactable"], false);
    EXPECT_EQ(state["state"], "disabled");
    group.setInteractable(true);
    Frames();
    EXPECT_EQ(image->tintColor(), Color::White());
}

TEST_F(ButtonTest, TintFadesOverTheFadeDurationInRealTime) {
    ColorBlock colours = button->colors();
    colours.fadeDuration = 0.1f;
    button->setColors(colours);
    Time::setTimeScale(0);   // real time still runs
    Down({540, 960});
    const Color halfway = image->tintColor();   // 1 frame of 1/60 s into 0.1 s
    EXPECT_GT(halfway.r, 0.5f);
    EXPECT_LT(halfway.r, 1.0f);
    // Together with the frame already spent this makes 7/60 s, about 0.117 s, just past the 0.1 s
    // fade, so the tint must have arrived.
    Frames(6);
    EXPECT_FLOAT_EQ(image->tintColor().r, 0.5f);
    Time::setTimeScale(1);
}

TEST_F(ButtonTest, NoTransitionLeavesTheGraphicAlone) {
    // Only the tint is switched off; the state must still be tracked.
    button->setTransition(Selectable::Transition::None);
    Down({540, 960});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->tintColor(), Color::White());
    Up({540, 960});
}

TEST_F(ButtonTest, PressDownFiresOnEveryInteractablePressAndClickOnlyOnRelease) {
    int presses = 0, clicks = 0;
    button->onPressDown.AddListener(this, "p", [&] { ++presses; });
    button->onClick.AddListener(this, "c", [&] { ++clicks; });
    Down({540, 960});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    Up({540, 960});
    EXPECT_EQ(clicks, 1);
    button->setInteractable(false);
    // A full press and release on the disabled button must leave both counters where they were.
    Tap({540, 960});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
    button->Press();   // code clicks obey interactable too
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UI
