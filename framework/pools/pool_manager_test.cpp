/*
 * Runs a PoolManager inside a small application and checks which copies it lists as idle or handed
 * out. The fixture authors one group with two STAR copies, one SMOKE copy and none for UNUSED,
 * then steps once so that Start has made them before a test begins. The tests compare list sizes
 * and object addresses, and the manager's child count shows how many copies exist in all.
 */
#include "framework/pools/pool_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Zintra::Framework {
namespace {

constexpr int EFFECTS = 1;
constexpr int STAR = 10, SMOKE = 11, UNUSED = 12;

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        // Scenes and their registry are static state, so what an earlier test left is removed
        // before the two scenes are registered anew.
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Other", 1, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Main");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());

        star = &scene().CreateRoot("Star");
        smoke = &scene().CreateRoot("Smoke");
        // Built detached so that the groups are in place before it wakes.
        auto object = Engine::GameObject::Create("PoolManager");
        auto& m = object->AddComponent<PoolManager>();
        // UNUSED shares the living star template with STAR, so a refusal to activate it can come
        // only from its amount of 0.
        m.setListPoolGroup({PoolGroup{"effects", EFFECTS,
                                      {PoolObject{STAR, Engine::Ref<Engine::GameObject>(star), 2},
                                       PoolObject{SMOKE, Engine::Ref<Engine::GameObject>(smoke), 1},
                                       PoolObject{UNUSED, Engine::Ref<Engine::GameObject>(star), 0}}}});
        scene().AddRoot(std::move(object));
        // Stays valid after the move above, which hands over ownership of the object without
        // moving the component.
        manager = &m;
        app->Step();   // Start makes the copies
    }
    void TearDown() override {
        app.reset();
        Engine::SceneManager::UnloadAll();
    }
    Engine::Scene& scene() { return *Engine::SceneManager::ActiveScene(); }
    // at() throws for a kind without a list, so a wrong id fails the test and does not read as 0.
    size_t Idle(int group, int id) { return manager->allListObject().at(group).at(id).size(); }

    std::unique_ptr<Engine::Application> app;
    Engine::GameObject* star = nullptr;
    Engine::GameObject* smoke = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, StartParksTheAuthoredAmountOfInactiveCopiesUnderTheManager) {
    EXPECT_EQ(Idle(EFFECTS, STAR), 2u);
    EXPECT_EQ(Idle(EFFECTS, SMOKE), 1u);
    // 2 STAR, 1 SMOKE and 0 UNUSED copies.
    EXPECT_EQ(manager->gameObject().childCount(), 3u);
    for (auto& ref : manager->allListObject().at(EFFECTS).at(STAR)) {
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->parent(), &manager->gameObject());
        const Engine::Vec3 p = ref->transform().position();
        EXPECT_FLOAT_EQ(p.x, 1000.0f);
        EXPECT_FLOAT_EQ(p.y, 1000.0f);
        EXPECT_FLOAT_EQ(p.z, 1000.0f);
    }
}

TEST_F(PoolManagerTest, ActivateHandsOutIdleCopiesThenMakesNewOnes) {
    Engine::GameObject* a = manager->Activate(EFFECTS, STAR);
    Engine::GameObject* b = manager->Activate(EFFECTS, STAR);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Idle(EFFECTS, STAR), 0u);

    Engine::GameObject* c = manager->Activate(EFFECTS, STAR);   // every copy is out: a new one
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(Idle(EFFECTS, STAR), 0u);
    EXPECT_EQ(manager->allListObjectActivate().at(EFFECTS).at(STAR).size(), 3u);
    // Copies that are handed out stay children of the manager: three from Start and the one just
    // made.
    EXPECT_EQ(manager->gameObject().childCount(), 4u);
}

TEST_F(PoolManagerTest, DeactivateListsTheCopyIdleAgain) {
    Engine::GameObject* a = manager->Activate(EFFECTS, SMOKE);
    manager->Deactivate(EFFECTS, SMOKE, *a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Idle(EFFECTS, SMOKE), 1u);
    EXPECT_TRUE(manager->allListObjectActivate().at(EFFECTS).at(SMOKE).empty());
    // The same address shows that the returned copy was used again and no new one was made.
    EXPECT_EQ(manager->Activate(EFFECTS, SMOKE), a);
}

TEST_F(PoolManagerTest, UnknownKindsAnswerNothingAndAreNotTouched) {
    EXPECT_EQ(manager->Activate(EFFECTS, 99), nullptr);
    // STAR exists, but group 7 does not; both ids have to match.
    EXPECT_EQ(manager->Activate(7, STAR), nullptr);
    EXPECT_EQ(manager->Activate(EFFECTS, UNUSED), nullptr);   // amount 0: never listed

    Engine::GameObject& stray = scene().CreateRoot("Stray");
    manager->Deactivate(EFFECTS, STAR, stray);   // nothing handed out yet for STAR
    // Deactivate returns before it touches the object when the kind has no handed-out list, so
    // stray stays active and is not added to the idle copies.
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(Idle(EFFECTS, STAR), 2u);
}

TEST_F(PoolManagerTest, CopiesDestroyedElsewhereAreSkipped) {
    Engine::GameObject* first = manager->allListObject().at(EFFECTS).at(STAR).front().Get();
    // Destroyed at once, so the manager's Ref is already empty when Activate runs.
    Engine::DestroyImmediate(*first);
    Engine::GameObject* a = manager->Activate(EFFECTS, STAR);
    ASSERT_NE(a, nullptr);
    // Of the two refs, the empty one was erased and the living one was handed out.
    EXPECT_EQ(Idle(EFFECTS, STAR), 0u);
}

TEST_F(PoolManagerTest, TheFirstManagerIsTheInstanceAndSurvivesSceneLoads) {
    ASSERT_EQ(PoolManager::INSTANCE.Get(), manager);
    Engine::SceneManager::LoadScene("Other");
    EXPECT_EQ(PoolManager::INSTANCE.Get(), manager);
    // Awake moved the manager's object out of "Main", so loading "Other" does not take it away.
    EXPECT_EQ(manager->gameObject().scene(), &Engine::SceneManager::PersistentScene());
    // The SMOKE copy is a child of the manager and came along, so this needs no template from the
    // first scene.
    EXPECT_NE(manager->Activate(EFFECTS, SMOKE), nullptr);
}

}  // namespace
}  // namespace Zintra::Framework
