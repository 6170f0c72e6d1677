/*
 * Runs ComponentPool against a real scene: copies are made from a live object or a registered
 * template, handed out, released and reused. The fixture supplies a template with a Spark and a
 * child, plus a holder whose child count reveals how many copies exist. Spark's counters separate
 * work done once per copy from work done on every Get.
 */
#include "framework/pools/component_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace Zintra::Framework {
namespace {

// The pooled component: counts its wake-ups.
class Spark : public Engine::Component {
public:
    int awoken = 0;
    int created = 0;

protected:
    void Awake() override { ++awoken; }
};

class ComponentPoolTest : public ::testing::Test {
protected:
    // Order matters: leftovers of earlier tests are cleared first, and scene() dereferences the
    // active scene, so "Main" must be loaded before the roots are created.
    void SetUp() override {
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::Template::Clear();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Main");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        Engine::GameObject& t = scene().CreateRoot("SparkTemplate");
        t.AddComponent<Spark>();
        t.CreateChild("Glow");
        original = &t;
        holder = &scene().CreateRoot("Holder");
    }
    void TearDown() override {
        app.reset();
        Engine::SceneManager::UnloadAll();
    }
    Engine::Scene& scene() { return *Engine::SceneManager::ActiveScene(); }

    std::unique_ptr<Engine::Application> app;
    Engine::GameObject* original = nullptr;
    Engine::GameObject* holder = nullptr;
};

TEST_F(ComponentPoolTest, GetCopiesTheTemplateAndActivatesReleaseDeactivates) {
    // The 4 is capacity, not a number of copies to make: after the calls below, countAll and the
    // holder's child count are both 1.
    ComponentPool<Spark> pool(PoolTemplate(*original, holder), 4);

    Engine::Ref<Spark> a = pool.Get();
    ASSERT_TRUE(a);
    EXPECT_NE(&a->gameObject(), original);
    EXPECT_EQ(a->gameObject().parent(), holder);
    EXPECT_NE(a->gameObject().Find("Glow"), nullptr);   // the whole tree was copied
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->awoken, original->GetComponent<Spark>()->awoken + 1);   // copied state, then its own Awake

    // Release receives a copy of the Ref, so `a` still reaches the idle object and can inspect it.
    pool.Release(a);
    EXPECT_FALSE(a->gameObject().activeSelf());

    Engine::Ref<Spark> again = pool.Get();
    EXPECT_EQ(again, a);   // reused, not copied again
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(holder->childCount(), 1u);
}

TEST_F(ComponentPoolTest, GivenGetAndReleaseActionsReplaceTheActivation) {
    std::vector<std::string> log;
    ComponentPool<Spark> pool(
        PoolTemplate(*original, holder), [&](Spark&) { log.push_back("get"); }, [&](Spark&) { log.push_back("release"); },
        0);
    Engine::Ref<Spark> a = pool.Get();
    pool.Release(a);
    EXPECT_EQ(log, (std::vector<std::string>{"get", "release"}));
    EXPECT_TRUE(a->gameObject().activeSelf());   // no deactivation
}

TEST_F(ComponentPoolTest, CreateActionRunsOnEveryNewCopyOnly) {
    ComponentPool<Spark> pool(PoolTemplate(*original, holder), [](Spark& s) { ++s.created; }, 2);
    // Makes two copies and leaves them idle. The first two Gets use them up and the third creates
    // one, so each copy has `created` at 1 and the sum is 3; running the action on Get as well
    // would raise it.
    pool.PreWarm(2);
    Engine::Ref<Spark> a = pool.Get();
    Engine::Ref<Spark> b = pool.Get();
    Engine::Ref<Spark> c = pool.Get();   // a third copy
    EXPECT_EQ(a->created + b->created + c->created, 3);
    pool.Release(a);
    EXPECT_TRUE(a->gameObject().activeSelf());   // no release action
    EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(ComponentPoolTest, CopiesCanComeFromARegisteredTemplate) {
    Engine::Template::Register("PooledSpark", [](Engine::GameObject& root) { root.AddComponent<Spark>(); });
    // No parent is given, so the copy becomes a root of the active scene.
    ComponentPool<Spark> pool("PooledSpark", 0);
    Engine::Ref<Spark> s = pool.Get();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gameObject().name(), "PooledSpark");
    EXPECT_EQ(s->gameObject().scene(), &scene());
}

TEST_F(ComponentPoolTest, TemplateWithoutTheComponentOrAlreadyDestroyedIsAnError) {
    Engine::GameObject& bare = scene().CreateRoot("Bare");
    // Construction succeeds because the template is first examined when a copy is needed, which is
    // why the error surfaces in Get.
    ComponentPool<Spark> wrong(PoolTemplate(bare, holder), 0);
    EXPECT_THROW(wrong.Get(), std::logic_error);
    EXPECT_EQ(holder->childCount(), 0u);   // the useless copy was removed

    ComponentPool<Spark> orphan(PoolTemplate(*original, holder), 0);
    // The pool holds a Ref to the template, which reads as empty from here on; the fixture's raw
    // `original` must not be used again.
    Engine::DestroyImmediate(*original);
    EXPECT_THROW(orphan.Get(), std::logic_error);
}

TEST_F(ComponentPoolTest, CopyDestroyedElsewhereComesOutAsAnEmptyRef) {
    ComponentPool<Spark> pool(PoolTemplate(*original, holder), 0);
    Engine::Ref<Spark> a = pool.Get();
    pool.Release(a);
    Engine::DestroyImmediate(a->gameObject());
    Engine::Ref<Spark> again;
    // The idle entry still exists, so Get pops it instead of creating a replacement, and the
    // activation skips a Ref without a component. Callers must test the result when copies can be
    // destroyed elsewhere.
    EXPECT_NO_THROW(again = pool.Get());
    EXPECT_FALSE(again);
}

}  // namespace
}  // namespace Zintra::Framework
