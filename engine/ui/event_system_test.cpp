/*
 * Plays pointer gestures against small UI scenes and checks which objects react and in which
 * order. Reactions are observed in two ways: recorder components append to one shared log, and
 * buttons made through the fixture add to one click counter. A test builds its panels first, then
 * taps, moves or drags at canvas positions and compares the log or the counter. A child's centre
 * is given in its parent's space, measured from the parent's lower left corner, so most
 * coordinates have to be added up to see what lies under the pointer.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

// One log for all recorders, so the order of events between different objects can be compared too.
// It outlives the fixture and has to be emptied before each test.
std::vector<std::string> g_log;

// Records the pointer events it receives as "name:kind".
class ClickRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    std::string name;
    void OnPointerDown(PointerEventData&) override { g_log.push_back(name + ":down"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(name + ":up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(name + ":click"); }
    void OnPointerEnter(PointerEventData&) override { g_log.push_back(name + ":enter"); }
    void OnPointerExit(PointerEventData&) override { g_log.push_back(name + ":exit"); }
};

// Adds the three drag interfaces under the same name prefix. A plain ClickRecorder implements none
// of them, so this type is needed wherever an object has to count as a drag handler.
class DragRecorder : public ClickRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(name + ":begin"); }
    void OnDrag(PointerEventData&) override { g_log.push_back(name + ":drag"); }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(name + ":end"); }
};

// Matches whole entries such as "knob:click"; an event that never came gives 0.
int Count(const std::string& entry) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        g_log.clear();
    }
    template <class R = ClickRecorder>
    R& Record(GameObject& go, std::string name) {
        auto& r = go.AddComponent<R>();
        r.name = std::move(name);
        return r;
    }
    // The image made by Panel is what the raycast hits; the button sits on the same object. Every
    // button made here adds to the same counter, whatever its name.
    Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        Image& img = Panel(name, centre, size, parent);
        auto& b = img.gameObject().AddComponent<Button>();
        b.onClick.AddListener(this, "click", [this] { ++clicks; });
        return b;
    }
    int clicks = 0;
};

// Back spans x 240..840 and y 660..1260, Front x 440..640 and y 860..1060. Child is drawn after
// Back but before Front, as a whole subtree comes before the next sibling.
TEST_F(EventSystemTest, TheRaycastHitsTheTopMostTargetInDrawingOrder) {
    Image& back = Panel("Back", {540, 960}, {600, 600});
    Image& front = Panel("Front", {540, 960}, {200, 200});              // later sibling: on top
    Image& child = Panel("Child", {100, 100}, {50, 50}, &back.gameObject());   // child of the earlier one
    const Vec2 centre = canvas->CanvasToWindow({540, 960});
    EXPECT_EQ(EventSystem::Raycast(centre).graphic, &front);
    // The child sits at back's local (100, 100) = canvas (340, 760): only back and child there.
    EXPECT_EQ(EventSystem::Raycast(canvas->CanvasToWindow({340, 760})).graphic, &child);
    // Inside Back (y up to 1260) but above Front, which ends at 1060.
    EXPECT_EQ(EventSystem::Raycast(canvas->CanvasToWindow({300, 1200})).graphic, &back);
    // A raycast that meets no graphic gives a result that converts to false.
    EXPECT_FALSE(EventSystem::Raycast(canvas->CanvasToWindow({10, 10})));
}

// One row of the table: setup changes the finished scene just before the tap, and clicks is the
// number expected from that single tap.
struct CoverCase {
    const char* name;
    std::function<void(Image& cover, Button& button)> setup;
    int clicks;
};

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherItIsClicked) {
    const CoverCase cases[] = {
        {"nothing over it", [](Image& cover, Button&) { cover.gameObject().SetActive(false); }, 1},
        {"an image over it blocks", [](Image&, Button&) {}, 0},
        {"raycastTarget off lets it through", [](Image& cover, Button&) { cover.setRaycastTarget(false); }, 1},
        {"a group not blocking raycasts lets it through",
         [](Image& cover, Button&) { cover.gameObject().AddComponent<CanvasGroup>().setBlocksRaycasts(false); }, 1},
        {"a disabled image lets it through", [](Image& cover, Button&) { cover.setEnabled(false); }, 1},
        {"an invisible image still blocks", [](Image& cover, Button&) { cover.setColor(Color::Clear()); }, 0},
        {"a non-interactable group on the button swallows the click",
         [](Image& cover, Button& b) {
             // The cover is switched off here and in the next case, so a missing click can only
             // come from the button's side.
             cover.gameObject().SetActive(false);
             b.gameObject().AddComponent<CanvasGroup>().setInteractable(false);
         },
         0},
        {"a non-interactable button swallows the click",
         [](Image& cover, Button& b) {
             cover.gameObject().SetActive(false);
             b.setInteractable(false);
         },
         0},
    };
    for (const CoverCase& c : cases) {
        // Each case needs a fresh scene: a cover left by the previous one would still block. The
        // counter is reset as well, since the fixture lives through the whole loop.
        SceneManager::UnloadAll();
        Start(false);
        clicks = 0;
        Button& button = MakeButton("Button", {540, 960}, {300, 120});
        // Made after the button, so drawn over it, and at 400 x 400 it encloses the 300 x 120
        // button around the same centre.
        Image& cover = Panel("Cover", {540, 960}, {400, 400});
        c.setup(cover, button);
        Tap({540, 960});
        // The listener and the button's own count must agree; the case name tells which row
        // failed.
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(button.clickCount(), c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, ACoverOnAHigherCanvasBlocksAButtonBelow) {
    MakeButton("Button", {540, 960}, {300, 120});
    GameObject& overlay = SceneManager::ActiveScene()->CreateRoot("Overlay");
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().setSortingOrder(10);
    Panel("Cover", {540, 960}, {400, 400}, &overlay);
    // The overlay canvas was enabled later and draws on top; its sorting order makes it sure.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // Only the order changes; the cover stays where it is, and the same tap now gets through to
    // the button.
    overlay.GetComponent<Canvas>()->setSortingOrder(-1);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

// The viewport spans x 440..640. The button's local centre (200, 100) is canvas (640, 960), so it
// spans x 490..790 and everything right of 640 is masked away.
TEST_F(EventSystemTest, AMaskHidesTheOutsideOfItsChildrenFromTheRaycast) {
    Image& background = Panel("Background", {540, 960}, {1080, 1920});
    Record(background.gameObject(), "background");
    Image& viewport = Panel("Viewport", {540, 960}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    // The viewport's own image must not catch taps; the mask still clips its children.
    viewport.setRaycastTarget(false);
    // A button wider than the mask: its right half sticks out.
    MakeButton("Button", {200, 100}, {300, 80}, &viewport.gameObject());
    Tap({600, 960});   // inside the mask and the button
    EXPECT_EQ(clicks, 1);
    Tap({720, 960});   // on the button, outside the mask
    EXPECT_EQ(clicks, 1);
    // The one background click is the second tap: the masked part of the button lets it fall
    // through, while the first tap stopped at the button.
    EXPECT_EQ(Count("background:click"), 1);
}

// The icon's local (200, 200) is the middle of the 400 x 400 card, hence canvas (540, 960).
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Image& card = Panel("Card", {540, 960}, {400, 400});
    Record(card.gameObject(), "card");
    Image& icon = Panel("Icon", {200, 200}, {100, 100}, &card.gameObject());
    Tap({540, 960});   // on the icon, which handles nothing itself
    EXPECT_EQ(g_log, (std::vector<std::string>{"card:enter", "card:down", "card:up", "card:click", "card:exit"}));
    EXPECT_TRUE(icon.raycastTarget());
}

// A is centred on canvas x 340 and B on 740, both inside Row. Going from A to B therefore leaves
// Row hovered and it logs nothing; only the move to (10, 10) exits it. Enter and exit both run
// from the inner object outwards.
TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor) {
    Image& row = Panel("Row", {540, 960}, {800, 200});
    Record(row.gameObject(), "row");
    Image& a = Panel("A", {200, 100}, {200, 200}, &row.gameObject());
    Record(a.gameObject(), "a");
    Image& b = Panel("B", {600, 100}, {200, 200}, &row.gameObject());
    Record(b.gameObject(), "b");
    MoveTo({340, 960});
    MoveTo({740, 960});
    MoveTo({10, 10});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:enter", "row:enter", "a:exit", "b:enter", "b:exit", "row:exit"}));
}

TEST_F(EventSystemTest, MovingPastTheThresholdDragsAndNeverClicks) {
    Image& knob = Panel("Knob", {540, 960}, {300, 300});
    Record<DragRecorder>(knob.gameObject(), "knob");
    // Below the threshold (10 canvas units): still a click.
    Drag({540, 960}, {549, 960}, 3);
    EXPECT_EQ(Count("knob:click"), 1);
    EXPECT_EQ(Count("knob:begin"), 0);
    // Drops the first gesture's events, so the counts and the index below refer to the second one
    // alone.
    g_log.clear();
    // 40 units, well past the threshold, where the 9 units before stayed under it.
    Drag({540, 960}, {540, 1000}, 4);
    EXPECT_EQ(Count("knob:click"), 0);
    EXPECT_EQ(Count("knob:begin"), 1);
    EXPECT_GE(Count("knob:drag"), 3);
    EXPECT_EQ(Count("knob:end"), 1);
    // Order: pressed, then the drag, then up before the end of the drag.
    EXPECT_EQ(g_log[1], "knob:down");
    EXPECT_LT(std::find(g_log.begin(), g_log.end(), "knob:begin"), std::find(g_log.begin(), g_log.end(), "knob:up"));
}

// The button spans x 390..690 and y 900..1020. The first release is on it but after a 60 unit
// move, the second is above it at y 1100; neither may count as a click.
TEST_F(EventSystemTest, AMoveAwayAndBackOverAButtonWithoutDragHandlerDoesNotClick) {
    MakeButton("Button", {540, 960}, {300, 120});
    Down({540, 960});
    MoveTo({600, 960});   // past the threshold, still on the button
    Up({600, 960});
    EXPECT_EQ(clicks, 0);
    Down({540, 960});
    Up({540, 1100});      // released outside
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DraggingAListStartedOnAButtonScrollsWithoutClicking) {
    Image& view = Panel("View", {540, 960}, {600, 800});
    view.gameObject().AddComponent<RectMask>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    // Anchored to the top edge of the view and 2000 high against the view's 800, so there is
    // plenty to scroll.
    RectTransform& content = MakeRect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 2000}, {0, 0}, &view.gameObject());
    scroll.setContent(&content);
    Button& button = MakeButton("Item", {300, 1900}, {500, 150}, &content.gameObject());
    int presses = 0;
    button.onPressDown.AddListener(this, "press", [&] { ++presses; });
    // The view's top is at 960 + 400 = 1360. The item's centre is 1900 up in a content of 2000, so
    // 100 below that top: y 1260.
    const Vec2 onItem = {540, 960 + 400 - 100};
    Drag(onItem, onItem + Vec2{0, 200}, 6);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    // A lower bound rather than the full 200 of the gesture, so the test doesn't depend on how
    // much the threshold takes up.
    EXPECT_GT(content.anchoredPosition().y, 100);
    // The press was delivered, but the drag took over, so the button must not stay in its pressed
    // look.
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
}

}  // namespace
}  // namespace Engine::UI
