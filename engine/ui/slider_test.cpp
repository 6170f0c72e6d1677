/*
 * Drives a slider through simulated taps and drags, checking its value, the fill and handle rects
 * and the events it raises. The fixture wires a track, a fill and a handle to the slider the way a
 * screen would, and records each raised value in a list. Expected numbers follow from the track,
 * which is 600 units wide and starts at x 240.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class SliderTest : public UITest {
protected:
    // A 600-unit track centred on the canvas: x 240 .. 840.
    void SetUp() override {
        UITest::SetUp();
        Image& track = Panel("Slider", {540, 960}, {600, 40});
        slider = &track.gameObject().AddComponent<Slider>();
        RectTransform& fillArea = MakeRect("FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track.gameObject());
        fill = &MakeRect("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &fillArea.gameObject());
        fill->gameObject().AddComponent<Image>();
        RectTransform& handleArea = MakeRect("HandleArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track.gameObject());
        handle = &MakeRect("Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {60, 40}, {0, 0}, &handleArea.gameObject());
        slider->setTargetGraphic(&handle->gameObject().AddComponent<Image>());
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        // Added after the wiring, so the list holds only changes made by the test itself.
        slider->onValueChanged.AddListener(this, "v", [this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, APressOnTheTrackJumpsTheValueAndMovesFillAndHandle) {
    // 450 of 600 units is 0.75, which puts the handle's centre at 240 + 450 = 690.
    Tap({240 + 450, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->WorldRect().width, 450, 0.01f);
    EXPECT_NEAR(handle->WorldRect().center().x, 690, 0.01f);
    ASSERT_EQ(values.size(), 1u);
}

TEST_F(SliderTest, DraggingTheHandleKeepsTheGripAndClampsAtTheEnds) {
    slider->setValue(0.5f);   // handle centred at x 540
    values.clear();
    Down({550, 960});         // 10 units right of the handle's centre: no jump
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The grip of 10 is subtracted: 610 - 10 = 600, and (600 - 240) / 600 = 0.6.
    MoveTo({610, 960});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    MoveTo({0, 960});
    EXPECT_EQ(slider->value(), 0.0f);
    Up({0, 960});
    EXPECT_EQ(values.back(), 0.0f);
}

TEST_F(SliderTest, WholeNumbersAndReversedDirection) {
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    // 260 / 600 * 10 is about 4.33, which rounds to 4.
    Tap({240 + 260, 960});   // 43 % of the way
    EXPECT_EQ(slider->value(), 4.0f);
    slider->setDirection(Slider::Direction::RightToLeft);
    Tap({240 + 60, 960});    // 10 % from the left is 90 % from the right
    EXPECT_EQ(slider->value(), 9.0f);
    // The fill now grows from the right end: 540 units back from 840 is 300.
    EXPECT_NEAR(fill->WorldRect().x, 240 + 60, 0.01f);
}

}  // namespace
}  // namespace Engine::UI
