/*
 * Checks the transform shortcuts in two settings. TransformTweens steps the tweens directly and
 * compares positions, scales and angles with worked values. TweensInTheFrameLoop runs a real
 * Application with the tween frame hooks installed, so update types, time scale and the
 * destruction of objects take effect in the order of a frame. Mover stands for a component that
 * starts a tween on its own transform.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_support.h"

namespace Engine {
namespace {

// Compares each axis separately, so a failure shows which one is off.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TransformTweens : public TweenTest::TweenFixture {};

TEST_F(TransformTweens, ShortcutsMoveScaleAndRotateTheTransform) {
    auto go = GameObject::Create("Panel");
    Transform& t = go->transform();
    // From 350 to 10 the short way is 20 degrees up through 360, so halfway the angle is 360 or 0.
    // The remainder below accepts either form.
    t.setLocalEulerAngles({0, 0, 350});
    TweenLocalPosition(t, {10, 20, 0}, 1).SetEase(Ease::Linear);
    TweenLocalScale(t, 2, 1).SetEase(Ease::Linear);
    TweenLocalRotation(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    // Position starts at the origin and scale at 1, so halfway gives (5, 10, 0) and 1.5.
    Step(0.5f);
    ExpectNear(t.localPosition(), {5, 10, 0});
    ExpectNear(t.localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_NEAR(std::remainder(t.localEulerAngles().z, 360.0f), 0, 1e-3f);   // short way across 0
    Step(0.5f);
    // Compared exactly: the last step must land on the end value itself, without interpolation
    // error.
    EXPECT_EQ(t.localPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(t.localEulerAngles().z, 10);
}

TEST_F(TransformTweens, WorldPositionGoesThroughTheParentAndSnappingGivesWholeUnits) {
    auto parent = GameObject::Create("Parent");
    // The child's world x therefore starts at 100. After a quarter of the way to 110.6 it is
    // 102.65, which snaps to 103 and is 3 relative to the parent.
    parent->transform().setLocalPosition({100, 0, 0});
    GameObject& child = parent->CreateChild("Child");
    TweenPosition(child.transform(), {110.6f, 0, 0}, 1, true).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(child.transform().localPosition(), (Vec3{3, 0, 0}));   // 2.65 rounded in world space
    // Snapping applies to the end value too, so 110.6 becomes 111.
    Step(0.75f);
    EXPECT_EQ(child.transform().position(), (Vec3{111, 0, 0}));
}

TEST_F(TransformTweens, PathStartsWhereTheTransformIsAndEndsOnTheLastPoint) {
    auto go = GameObject::Create("Coin");
    Transform& t = go->transform();
    t.setLocalPosition({5, 5, 0});
    // The segment holds two control points and the end; the start is the transform's own position.
    // By symmetry half the length lies at the curve's middle: x = (5 + 60) / 2 and y = 5 + 0.75 *
    // 45 = 38.75.
    TweenLocalPath(t, {{{5, 50, 0}, {60, 50, 0}, {60, 5, 0}}}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectNear(t.localPosition(), {32.5f, 5 + 0.75f * 45, 0}, 0.5f);   // the top of the symmetric arch
    Step(0.5f);
    EXPECT_EQ(t.localPosition(), (Vec3{60, 5, 0}));
}

TEST_F(TransformTweens, TweensAreTaggedWithTheTransformAndLinkedToItsObject) {
    auto go = GameObject::Create("Panel");
    Transform& t = go->transform();
    Tween a = TweenLocalPosition(t, {1, 0, 0}, 1);
    Tween b = TweenLocalScale(t, 2, 1);
    EXPECT_EQ(a.target(), &t);
    EXPECT_EQ(TweenManager::KillTweensOf(&t), 2);
    EXPECT_FALSE(b.IsActive());

    Tween c = TweenLocalRotation(t, {0, 0, 90}, 1);
    Sequence seq = Sequence::Create();
    // Only the child is linked to the object; the sequence has no link and outlives it.
    seq.Append(TweenLocalPosition(t, {5, 0, 0}, 1));
    Step(0.25f);
    go.reset();   // destroyed while both run; the tweens must not touch it again
    EXPECT_FALSE(c.IsActive());
    // Two more seconds cover the rest of the one-second timeline even though its only child is
    // dead.
    Step(0.25f, 8);
    EXPECT_FALSE(seq.IsActive());   // the sequence itself ran to its end
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// A component that animates itself as screens do.
class Mover final : public Component {
public:
    Vec3 to{100, 0, 0};
    bool destroyWhenDone = false;
    Tween tween;

protected:
    void Start() override {
        // The callback captures this, which stays valid because the tween is linked to the object
        // that owns the component.
        tween = TweenLocalPosition(transform(), to, 1).SetEase(Ease::Linear).OnComplete([this] {
            if (destroyWhenDone) Destroy(gameObject());
        });
    }
};

class TweensInTheFrameLoop : public TweenTest::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        // Scenes and registrations left by another test are cleared first, so Main is the only
        // scene here.
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        SceneManager::Register("Main", 0, [](Scene&) {});
        SceneManager::LoadScene("Main");
        app = std::make_unique<Application>(std::make_unique<NullBackend>());
        TweenManager::InstallFrameHooks();
        TweenManager::InstallFrameHooks();   // twice is once
    }
    void TearDown() override {
        // The hooks go first, while the application still exists, and the scene is unloaded last.
        TweenManager::RemoveFrameHooks();
        app.reset();
        SceneManager::UnloadAll();
        TweenFixture::TearDown();
    }
    Scene& scene() { return *SceneManager::ActiveScene(); }
    std::unique_ptr<Application> app;
};

TEST_F(TweensInTheFrameLoop, FrameHooksAdvanceNormalLateAndFixedTweens) {
    float normal = 0, late = 0, fixed = 0;
    // Each tween goes from 0 to 1 in one second, so its value reads directly as the seconds it has
    // received.
    Tween::To(&normal, 1, 1).SetEase(Ease::Linear);
    Tween::To(&late, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    Tween::To(&fixed, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    app->Frame(0.1);
    EXPECT_FLOAT_EQ(normal, 0.1f);   // one, not two: the second install added nothing
    EXPECT_FLOAT_EQ(late, 0.1f);
    EXPECT_NEAR(fixed, 0.1f, 1e-5f);   // five fixed steps of 0.02
}

TEST_F(TweensInTheFrameLoop, AtTimeScaleZeroOnlyRealTimeTweensMove) {
    float game = 0, real = 0, realFixed = 0;
    Tween::To(&game, 1, 1).SetEase(Ease::Linear);
    Tween::To(&real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween::To(&realFixed, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed, true);
    Time::setTimeScale(0);
    app->Frame(0.25);
    EXPECT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0.25f);
    EXPECT_EQ(realFixed, 0);   // no fixed steps run while game time stands
    // The values so far are 0 for game and realFixed, so the checks below measure this one frame.
    Time::setTimeScale(0.5f);
    app->Frame(0.2);   // 0.1 game seconds: five fixed steps of 0.02, each 0.04 real seconds
    EXPECT_FLOAT_EQ(game, 0.1f);
    EXPECT_NEAR(realFixed, 0.2f, 1e-5f);
}

TEST_F(TweensInTheFrameLoop, AScreenDestroyedWhileItsTweenRunsTakesTheTweenWithIt) {
    GameObject& go = scene().CreateRoot("Screen");
    Mover& mover = go.AddComponent<Mover>();
    app->Frame(0.25);   // Start, then the tween's first step in the same frame
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 25);
    // Copied out because the component, and the handle inside it, are destroyed with the object.
    Tween tween = mover.tween;
    // The object is only marked here; it is still alive when the next frame begins.
    Destroy(go);
    app->Frame(0.25);   // still moves this frame; the object goes at its end
    EXPECT_TRUE(tween.IsActive() == false);
    app->Frame(0.25);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweensInTheFrameLoop, AnObjectDestroyingItselfFromItsTweensCompletion) {
    GameObject& go = scene().CreateRoot("Toast");
    go.AddComponent<Mover>().destroyWhenDone = true;
    // The tween needs four frames of 0.25; the other two leave room for the destruction its own
    // callback asked for.
    for (int i = 0; i < 6; ++i) app->Frame(0.25);
    EXPECT_EQ(scene().rootCount(), 0u);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine
