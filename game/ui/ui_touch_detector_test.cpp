/*
 * Checks which pointer events the detector relays and in what order. The fixture puts a detector
 * on a pad and records event names in a log; the tests then send simulated taps and drags, or call
 * the handlers directly, and compare the log.
 */
#include "game/ui/ui_touch_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ui/ui_kit_test_support.h"

namespace Game {
namespace {

class TouchDetectorTest : public Testing::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        Engine::UI::UINode pad = Engine::UI::UINode::Create(*canvasObject, "Pad").Size(600, 600);
        // As first sibling the pad lies behind the canvas's other children.
        pad.go().SetAsFirstSibling();
        // The image is the raycast target without which the pad could not be hit.
        pad.AddImage();
        detector = &pad.Add<UITouchDetector>();
        Watch(detector->eventPointerDown, "down");
        Watch(detector->eventPointerUp, "up");
        Watch(detector->eventPointerClick, "click");
        Watch(detector->eventPointerEnter, "enter");
        Watch(detector->eventPointerExit, "exit");
        Watch(detector->eventBeginDrag, "begin");
        Watch(detector->eventEndDrag, "end");
        // Drag events are counted, not logged, so the log does not depend on how many arrive. One
        // event that finds isDragging() false turns draggingSeen false for good.
        detector->eventDrag.AddListener(this, "drag", [this](Engine::UI::PointerEventData&) {
            ++drags;
            draggingSeen = draggingSeen && detector->isDragging();
        });
        Frames();
    }
    // The name is captured by value because the listener outlives this call; the event's address
    // serves as its key.
    void Watch(UITouchDetector::PointerEvent& event, std::string name) {
        event.AddListener(this, &event, [this, name](Engine::UI::PointerEventData&) { log.push_back(name); });
    }

    UITouchDetector* detector = nullptr;
    std::vector<std::string> log;
    int drags = 0;
    bool draggingSeen = true;
};

TEST_F(TouchDetectorTest, ATapRelaysDownUpAndOneClick) {
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_FALSE(detector->isDragging());
}

TEST_F(TouchDetectorTest, ADragThatEndsOverTheDetectorNeverClicks) {
    Drag({480, 960}, {600, 960}, 6);   // 120 units, ending well inside the pad
    EXPECT_GT(drags, 0);
    EXPECT_TRUE(draggingSeen) << "isDragging is set while drag events arrive";
    EXPECT_FALSE(detector->isDragging()) << "and cleared by the end";
    // Counting names leaves the enter and exit events out of the check.
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);

    log.clear();
    Tap({540, 960});   // the next tap clicks again
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 1);
}

// Calls the handlers directly to place a click between begin and end, whatever the event system
// would send. The first click is dropped and the second, after the end, is relayed.
TEST_F(TouchDetectorTest, AClickArrivingDuringADragIsSwallowed) {
    Engine::UI::PointerEventData data;
    detector->OnBeginDrag(data);
    detector->OnPointerClick(data);
    detector->OnEndDrag(data);
    detector->OnPointerClick(data);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "click"}));
}

}  // namespace
}  // namespace Game
