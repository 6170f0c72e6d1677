// The pooled effects: touch sparkles and the costume-confirm burst.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/ui/ui_kit_test_support.h"
#include "game/ui/vfx_select_costume.h"
#include "game/ui/vfx_touch.h"

namespace Game {
namespace {

// Make puts an effect component on a canvas node and names its template; the tests then trigger it
// by touch or bus event and look at its pool.
class VFXTest : public Testing::UIKitTest {
protected:
    template <class T>
    T& Make(const char* effect) {
        Engine::UI::UINode node = Engine::UI::UINode::Create(*canvasObject, "VFX").Stretch();
        T& vfx = node.Add<T>();
        vfx.setEffectTemplate(effect);
        return vfx;
    }
    static int ActiveCount(const VFXBase& vfx) {
        int n = 0;
        // pool() also returns idle objects, so the active ones are counted separately; each true
        // adds 1.
        for (auto* go : vfx.pool()) n += go->activeInHierarchy();
        return n;
    }
};

TEST_F(VFXTest, EachTouchPlacesAnEffectWhereItLandsAndFinishedOnesAreReused) {
    auto& touch = Make<VFXTouch>(UITemplates::TOUCH_EFFECT);
    Frames();
    Down({300, 400});
    Up({300, 400});
    ASSERT_EQ(touch.pool().size(), 1u);
    Engine::GameObject* first = touch.pool()[0];
    // The effect was made under the component's own object, so this shows that it was moved to the
    // canvas.
    EXPECT_EQ(first->parent(), canvasObject);
    EXPECT_EQ(first->siblingIndex(), static_cast<int>(canvasObject->childCount()) - 1) << "drawn on top";
    const Engine::Rect where = first->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    EXPECT_NEAR(where.center().x, 300, 1);
    EXPECT_NEAR(where.center().y, 400, 1);
    // The ray may hit a child such as the ring, so the parents of the hit are checked too.
    for (Engine::GameObject* hit = Engine::UI::EventSystem::Raycast(canvas->CanvasToWindow({300, 400})).gameObject; hit;
         hit = hit->parent())
        EXPECT_NE(hit, first) << "an effect never takes a touch";

    Tap({700, 1500});   // the first is still playing: a second object
    EXPECT_EQ(touch.pool().size(), 2u);
    EXPECT_EQ(ActiveCount(touch), 2);
    // 0.5 s is longer than the 0.4 s of the touch effect.
    Advance(0.5f);      // both have finished and hidden themselves
    EXPECT_EQ(ActiveCount(touch), 0);
    Tap({540, 960});
    // Both objects are idle by now, so the tap activates one of them and the pool stays at two.
    EXPECT_EQ(touch.pool().size(), 2u) << "reused";
    EXPECT_EQ(ActiveCount(touch), 1);
}

TEST_F(VFXTest, APhotoCaptureHidesEveryTouchEffect) {
    auto& touch = Make<VFXTouch>(UITemplates::TOUCH_EFFECT);
    Frames();
    Tap({300, 400});
    Tap({600, 900});
    ASSERT_EQ(ActiveCount(touch), 2);
    // No time passes between the post and the check, so the effects cannot have finished by
    // themselves.
    Zintra::Framework::StaticBus<EventPhotographCapture>::Post(EventPhotographCapture{});
    EXPECT_EQ(ActiveCount(touch), 0);
}

TEST_F(VFXTest, ConfirmingItemsBurstsAtTheOriginAtMostOncePerCooldown) {
    auto& burst = Make<VFXSelectCostume>(UITemplates::SELECT_COSTUME_EFFECT);
    using Bus = Zintra::Framework::StaticBus<EventCostumeChoiceItemConfirm>;
    Engine::Time::setTimeScale(0);   // the cool-down is real time
    // A null item will do, because the handler does not read the event.
    Bus::Post(EventCostumeChoiceItemConfirm(nullptr));
    ASSERT_EQ(burst.pool().size(), 1u);
    EXPECT_EQ(burst.pool()[0]->transform().position(), (Engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(burst.isCoolingDown());
    // Half of the 0.1 s cool-down has passed, so the next confirmation must add nothing.
    Advance(0.05f);
    Bus::Post(EventCostumeChoiceItemConfirm(nullptr));
    EXPECT_EQ(burst.pool().size(), 1u);
    EXPECT_EQ(ActiveCount(burst), 1);
    // 0.05 + 0.06 = 0.11 s is past the cool-down but well within the 0.6 s burst, so the first
    // object is still busy and a second one is needed.
    Advance(0.06f);
    EXPECT_FALSE(burst.isCoolingDown());
    Bus::Post(EventCostumeChoiceItemConfirm(nullptr));
    EXPECT_EQ(burst.pool().size(), 2u) << "the first burst is still playing";
}

TEST_F(VFXTest, WithoutATemplateNothingIsMade) {
    // An unknown name is accepted here, since the template is looked up only when an object is
    // needed.
    auto& touch = Make<VFXTouch>("NoSuchEffect");
    // The capture has to exist before Spawn, which logs the missing name.
    Platform::LogCapture log;
    EXPECT_EQ(touch.Spawn({100, 100}), nullptr);
    EXPECT_NE(log.text().find("NoSuchEffect"), std::string::npos);
}

}  // namespace
}  // namespace Game
