/*
 * Drives scenes, objects and an Application through their lifecycle and compares the calls made
 * with an expected log. A recording component appends to one global vector; the fixture empties it
 * and rebuilds the engine's static state before each test, and many tests empty it again after
 * their setup so that the comparison covers just the step of interest. Frames are advanced by
 * hand, so a test decides whether a destruction is requested inside a frame, where it waits for
 * the frame's end, or outside one. Refs taken beforehand then show whether the object is really
 * gone.
 */
#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// Shared by all probes, so it shows the order of calls between objects as well as within one.
std::vector<std::string> g_log;

// Records every lifecycle call as "<tag>.<call>".
class Probe : public Component {
public:
    // Assigned after AddComponent returns. On a live object Awake and OnEnable have then already
    // logged with an empty tag, which is why several tests clear the log after adding probes.
    std::string tag;
    Ref<GameObject> other;               // checked by the clone test
    // The hooks run after the call has been logged. std::function is copyable, so Probe stays copy
    // constructible and CloneComponent can duplicate it.
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override {
        g_log.push_back(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { g_log.push_back(tag + (paused ? ".Pause" : ".Resume")); }
};

// Gives each test a loaded, empty scene "Main" and an application to step. Scenes, registry,
// templates and clock are static and outlive a test, so SetUp resets them itself instead of
// relying on the previous test's cleanup.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Time::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        Template::Clear();
        SceneManager::Register("Main", 0, [](Scene&) {});
        SceneManager::LoadScene("Main");
        app = std::make_unique<Application>(std::make_unique<NullBackend>());
    }
    void TearDown() override {
        app.reset();
        SceneManager::UnloadAll();
    }
    Scene& scene() { return *SceneManager::ActiveScene(); }
    std::unique_ptr<Application> app;
};

TEST_F(World, BuildingADetachedTreeRunsNoCallbacksUntilItIsAttached) {
    auto root = GameObject::Create("Panel");
    root->AddComponent<Probe>().tag = "panel";
    root->CreateChild("Button").AddComponent<Probe>().tag = "button";
    EXPECT_TRUE(g_log.empty());

    scene().AddRoot(std::move(root));
    // The parent gets both Awake and OnEnable before the child gets its Awake; the calls are not
    // grouped by kind across the subtree.
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "button.Awake", "button.OnEnable"}));

    g_log.clear();
    app->Frame(1.0 / 60);
    app->Frame(1.0 / 60);
    // Start waits for the first frame, where both Starts precede both Updates. The second frame
    // adds Updates alone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel.Start", "button.Start", "panel.Update", "button.Update",
                                               "panel.Update", "button.Update"}));
}

TEST_F(World, InactiveObjectsAreNotAwokenUntilActivated) {
    auto root = GameObject::Create("Hidden");
    root->SetActive(false);
    root->AddComponent<Probe>().tag = "h";
    GameObject& go = scene().AddRoot(std::move(root));
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(go.activeInHierarchy());

    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // Awake runs once, at the first activation; the later off and on add just OnDisable and
    // OnEnable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.OnDisable", "h.OnEnable"}));
}

TEST_F(World, SetActiveFalseDisablesTheSubtreeAndActiveInHierarchyFollowsTheParent) {
    GameObject& parent = scene().CreateRoot("Parent");
    GameObject& child = parent.CreateChild("Child");
    GameObject& grandChild = child.CreateChild("GrandChild");
    grandChild.AddComponent<Probe>().tag = "g";
    g_log.clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandChild.activeInHierarchy());
    // The probe sits two levels below the object switched off, and hears of it exactly once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"g.OnDisable"}));

    child.SetActive(false);
    parent.SetActive(true);   // the child stays off: its own flag is false
    EXPECT_FALSE(grandChild.activeInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(grandChild.activeInHierarchy());
    EXPECT_EQ(g_log.back(), "g.OnEnable");
}

TEST_F(World, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmptyAfterwards) {
    GameObject& go = scene().CreateRoot("Doomed");
    Probe& probe = go.AddComponent<Probe>();
    probe.tag = "d";
    Ref<GameObject> ref(go);
    Ref<Probe> probeRef(probe);
    // This hook runs inside a frame, so Destroy only records the request and the object's name can
    // still be read on the next line.
    probe.onUpdate = [](Probe& p) {
        Destroy(p.gameObject());
        g_log.push_back(p.gameObject().name() + " still here");
    };
    g_log.clear();

    app->Frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    // A single frame holds the whole life: Start, Update, and then the teardown once Update has
    // returned, with OnDisable ahead of OnDestroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.Start", "d.Update", "Doomed still here", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(World, ARefToARecycledSlotDoesNotMatchTheNewObject) {
    Ref<GameObject> old;
    {
        auto a = GameObject::Create("A");
        old = *a;
    }
    auto b = GameObject::Create("B");   // likely reuses the slot
    // If B did take over A's slot, an old Ref that compared slots alone would now wrongly find B.
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(*b)->name(), "B");
}

TEST_F(World, FindByPathAndPathAgree) {
    GameObject& canvas = scene().CreateRoot("Canvas");
    GameObject& home = canvas.CreateChild("Home");
    GameObject& btn = home.CreateChild("BtnPK");
    EXPECT_EQ(btn.Path(), "Canvas/Home/BtnPK");
    // Find is relative to the object it is called on, so "Canvas" is left out here, whereas
    // FindByPath starts at the scene's roots.
    EXPECT_EQ(canvas.Find("Home/BtnPK"), &btn);
    EXPECT_EQ(SceneManager::FindByPath("Canvas/Home/BtnPK"), &btn);
    EXPECT_EQ(SceneManager::FindByPath("Main/Canvas/Home"), &home);   // leading scene name
    EXPECT_EQ(canvas.Find("Home/Missing"), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("Nope"), nullptr);
}

TEST_F(World, SiblingOrderCanBeChanged) {
    GameObject& p = scene().CreateRoot("P");
    GameObject& a = p.CreateChild("A");
    GameObject& b = p.CreateChild("B");
    GameObject& c = p.CreateChild("C");
    // [A, B, C] becomes [C, A, B], and moving A last then gives [C, B, A].
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    EXPECT_EQ(&p.child(0), &c);
    EXPECT_EQ(&p.child(1), &b);
    EXPECT_EQ(&p.child(2), &a);
    EXPECT_EQ(a.siblingIndex(), 2);
}

TEST_F(World, InstantiateFromTemplateAwakensAfterTheBuilderHasSetEverythingUp) {
    std::string seenInAwake;
    Template::Register("Popup", [&](GameObject& root) {
        Probe& p = root.AddComponent<Probe>();
        // Installed before the tag is set. Awake can therefore read "configured" only if it runs
        // after the builder's later lines, with the tree still detached until then.
        p.onAwake = [&](Probe& self) { seenInAwake = self.tag; };
        p.tag = "configured";
        root.CreateChild("Title");
    });
    GameObject& popup = Instantiate("Popup");
    EXPECT_EQ(seenInAwake, "configured");
    EXPECT_EQ(popup.name(), "Popup");
    EXPECT_NE(popup.Find("Title"), nullptr);
    EXPECT_THROW(Instantiate("Unknown"), std::out_of_range);
}

TEST_F(World, CloneCopiesComponentsAndPointsInternalRefsAtTheCopies) {
    GameObject& original = scene().CreateRoot("Card");
    GameObject& icon = original.CreateChild("Icon");
    GameObject& outside = scene().CreateRoot("Outside");
    Probe& p = original.AddComponent<Probe>();
    p.tag = "card";
    p.other = icon;
    Probe& q = icon.AddComponent<Probe>();
    q.tag = "icon";
    // One Ref points into the cloned tree and one out of it. The icon's id is mapped to its copy
    // during cloning; the outside object has no mapping, so that Ref keeps its target.
    q.other = outside;
    original.transform().setLocalPosition({10, 20, 0});

    GameObject& copy = Instantiate(original);
    Probe* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &p);
    EXPECT_EQ(cp->tag, "card");
    EXPECT_EQ(cp->other.Get(), copy.Find("Icon"));          // re-pointed into the copy
    EXPECT_EQ(copy.Find("Icon")->GetComponent<Probe>()->other.Get(), &outside);   // kept
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{10, 20, 0}));
}

TEST_F(World, ApplicationPauseReachesAwokenComponentsOfActiveObjects) {
    scene().CreateRoot("On").AddComponent<Probe>().tag = "on";
    GameObject& off = scene().CreateRoot("Off");
    off.AddComponent<Probe>().tag = "off";
    // This probe was awoken before being switched off, so inactivity alone must keep it out of the
    // log.
    off.SetActive(false);
    g_log.clear();
    app->Pause(true);
    app->Pause(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

TEST_F(World, AsyncLoadWaitsForActivationAndReplacesTheSceneExceptPersistentObjects) {
    SceneManager::Register("Next", 1, [](Scene& s) { s.CreateRoot("NextRoot").AddComponent<Probe>().tag = "next"; });
    scene().CreateRoot("OldRoot").AddComponent<Probe>().tag = "old";
    GameObject& keeper = scene().CreateRoot("Keeper");
    keeper.AddComponent<Probe>().tag = "keeper";
    SceneManager::DontDestroyOnLoad(keeper);
    g_log.clear();

    auto op = SceneManager::LoadSceneAsync("Next");
    // With activation held back, ten frames are enough to bring progress to 0.9, where it stays;
    // the old scene must remain in place meanwhile.
    op->setAllowSceneActivation(false);
    for (int i = 0; i < 10; ++i) app->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneManager::FindByPath("OldRoot"), nullptr);

    op->setAllowSceneActivation(true);
    // One frame after the release is enough to finish the switch.
    app->Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Next");
    EXPECT_EQ(SceneManager::FindByPath("OldRoot"), nullptr);
    EXPECT_NE(SceneManager::FindByPath("NextRoot"), nullptr);
    EXPECT_NE(SceneManager::FindByPath("Keeper"), nullptr);
    // Searches for single entries instead of comparing the whole log, which leaves the order of
    // old teardown and new start-up open.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "old.OnDestroy"), g_log.end());
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "keeper.OnDestroy"), g_log.end());
}

TEST_F(World, QuitTearsEverythingDown) {
    scene().CreateRoot("A").AddComponent<Probe>().tag = "a";
    g_log.clear();
    app->Quit();
    EXPECT_TRUE(app->hasQuit());
    // Quit is called outside a frame and tears down before it returns; no further frame is needed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(World, DisablingAComponentStopsItsUpdates) {
    Probe& p = scene().CreateRoot("X").AddComponent<Probe>();
    p.tag = "x";
    // Uses up the one-time Start, so the log compared below also shows that enabling the component
    // again does not repeat it.
    app->Frame(1.0 / 60);
    g_log.clear();
    p.setEnabled(false);
    app->Frame(1.0 / 60);
    p.setEnabled(true);
    app->Frame(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"x.OnDisable", "x.OnEnable", "x.Update"}));
}

TEST_F(World, AnObjectThatDestroysItselfInAwakeOutsideAFrameIsWholeUntilItsAwakeReturns) {
    std::unique_ptr<GameObject> made = GameObject::Create("Duplicate");
    // Taken while the test still owns the object; it remains usable for checking after `made` has
    // been moved into the scene.
    Ref<GameObject> ref(*made);
    bool wholeAfterDestroy = false, requested = false;
    Probe& probe = made->AddComponent<Probe>();
    probe.tag = "dup";
    // As a duplicate singleton does: destroy the own object, then go on reading it (a derived
    // class's Awake after the base's).
    probe.onAwake = [&](Probe& me) {
        Destroy(me.gameObject());
        // Both the Ref and the name must still work here, which shows that the request released
        // neither the identity nor the memory.
        wholeAfterDestroy = static_cast<bool>(ref) && me.gameObject().name() == "Duplicate";
        requested = me.gameObject().isDestroyRequested();
    };
    scene().AddRoot(std::move(made));   // wakes it, outside a frame
    EXPECT_TRUE(wholeAfterDestroy);
    EXPECT_TRUE(requested);
    EXPECT_FALSE(ref);   // gone once its Awake returned
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "dup.OnEnable"), 0);   // never enabled on its way out
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "dup.OnDestroy"), 1);
}

TEST_F(World, DestroyChildrenOutsideAFrameRemovesEveryChild) {
    GameObject& parent = scene().CreateRoot("Parent");
    for (int i = 0; i < 5; ++i) parent.CreateChild("C" + std::to_string(i));
    // Walking the live list by index while it shrinks would miss some: removing at 0, 1 and 2
    // takes C0, C2 and C4 and leaves C1 and C3. Five children make such a skip visible.
    DestroyChildren(parent);
    EXPECT_EQ(parent.childCount(), 0u);
}

}  // namespace
}  // namespace Engine
