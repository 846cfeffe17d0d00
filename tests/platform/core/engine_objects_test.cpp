// Objects at run time: deferred and delayed destruction, copies, re-parenting and searches.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {

// The JSON scenes further down name this component by the string "TestLinks", so the type has to
// be registered before they are loaded.
GW_REGISTER_COMPONENT(TestLinks)

namespace {


// Compares axis by axis with an absolute tolerance, because world positions pass through rotations
// and scales and rarely come out bit for bit.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Hands over the journal and leaves it empty, so each expectation sees just the lines written
// since the previous call. The journal is not part of an Engine: tests call this first to drop
// what earlier tests left behind.
Lines Take() { return std::exchange(Journal(), {}); }

// A three-level chain has its middle object destroyed from inside Update. The object and
// everything below it must finish the frame, then go in one sweep, while the parent carries on.
TEST(EngineDestroyTest, ObjectGoesAtTheEndOfTheFrameWithItsSubtree) {
    Take();
    Engine e;
    SceneObject& root = e.CreateObject("Root");
    SceneObject& child = e.CreateObject("Child");
    SceneObject& grandchild = e.CreateObject("Grandchild");
    child.SetParent(&root);
    grandchild.SetParent(&child);
    for (SceneObject* o : {&root, &child, &grandchild}) o->AddComponent<TestLifecycle>();
    auto* killer = e.CreateObject("Killer").AddComponent<TestHooks>();
    Ref<SceneObject> childRef = child.ref(), grandRef = grandchild.ref();
    Ref<Component> grandComponent = grandchild.GetComponent<TestLifecycle>()->ref();
    e.Step(kStep);
    Take();

    bool destroyed = false;
    // The hook runs in both steps below, but child is a dangling reference once the first has
    // ended, so the exchange lets just the first call through.
    killer->update = [&](TestHooks&) {
        if (std::exchange(destroyed, true)) return;
        e.Destroy(child);
        EXPECT_TRUE(childRef);  // still there for the rest of the frame
    };
    e.Step(kStep);
    // Child and Grandchild still get LateUpdate although the request came during Update. Teardown
    // follows the last LateUpdate, parent before child, and each component gets OnDisable and
    // OnDestroy together before the next one starts.
    EXPECT_EQ(Take(), (Lines{"Root.FixedUpdate", "Child.FixedUpdate", "Grandchild.FixedUpdate", "Root.Update",
                             "Child.Update", "Grandchild.Update", "Root.LateUpdate", "Child.LateUpdate",
                             "Grandchild.LateUpdate", "Child.OnDisable", "Child.OnDestroy", "Grandchild.OnDisable",
                             "Grandchild.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(grandComponent);
    EXPECT_TRUE(root.children().empty());
    // Four components were added; the two on Child and Grandchild are gone, which leaves Root's
    // TestLifecycle and the killer's TestHooks.
    EXPECT_EQ(e.liveComponentCount(), 2);
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"Root.FixedUpdate", "Root.Update", "Root.LateUpdate"}));
}

// A request made between frames also waits: the component gets one more full frame before
// OnDisable and OnDestroy, and its object outlives it.
TEST(EngineDestroyTest, ComponentGoesAndItsObjectStays) {
    Take();
    Engine e;
    SceneObject& o = e.CreateObject("O");
    auto* c = o.AddComponent<TestLifecycle>();
    Ref<Component> ref = c->ref();
    e.Step(kStep);
    Take();
    e.Destroy(*c);
    e.Step(kStep);
    EXPECT_EQ(Take(), (Lines{"O.FixedUpdate", "O.Update", "O.LateUpdate", "O.OnDisable", "O.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<TestLifecycle>(), nullptr);
    EXPECT_TRUE(o.ref());
}

TEST(EngineDestroyTest, NeverActivatedObjectIsRemovedWithoutOnDestroy) {
    Take();
    Engine e;
    SceneObject& o = e.CreateObject("O");
    // Switched off before the component is added, so the component never wakes. The empty journal
    // at the end shows that without Awake there is neither OnDisable nor OnDestroy.
    o.SetActive(false);
    o.AddComponent<TestLifecycle>();
    Ref<SceneObject> ref = o.ref();
    e.Destroy(o);
    e.Step(kStep);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Take(), Lines{});
}

TEST(EngineDestroyTest, DelayedDestroyFollowsScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool fromUpdate;  // asked for inside a frame rather than between frames
        int framesUntilGone;  // frames of 0.1 s after the asking one; -1 = never
    };
    // The delay is 0.5 s throughout. At scale 1 a frame adds 0.1 s, giving 5 frames; at half speed
    // it adds 0.05 s, giving 10; paused it adds nothing. Asking from Update gives the same counts,
    // since the asking frame itself is not counted.
    const Case cases[] = {
        {"between frames", 1, false, 5},
        {"inside a frame", 1, true, 5},
        {"half speed", 0.5f, false, 10},
        {"half speed inside a frame", 0.5f, true, 10},
        {"paused", 0, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.time().timeScale = c.timeScale;
        SceneObject& target = e.CreateObject("Target");
        Ref<SceneObject> ref = target.ref();
        auto* hooks = e.CreateObject("Asker").AddComponent<TestHooks>();
        // Moves the clock off zero before the request, so a delay wrongly measured from the start
        // of time would end one frame early.
        e.Step(0.1f);
        bool asked = false;
        if (c.fromUpdate) {
            hooks->update = [&](TestHooks&) {
                // Asks once: a repeat in a later frame would be a second request, and after the
                // removal target would dangle.
                if (!std::exchange(asked, true)) e.Destroy(target, 0.5f);
            };
            e.Step(0.1f);
        } else {
            e.Destroy(target, 0.5f);
        }
        int frames = 0;
        // The cap of 100 frames ends the paused case, where the object never goes; a reference
        // that is still set then counts as -1.
        while (ref && frames < 100) {
            e.Step(0.1f);
            ++frames;
        }
        EXPECT_EQ(ref ? -1 : frames, c.framesUntilGone);
    }
}

// Copies a small hierarchy that holds references in several forms: object, node, component and
// event target. Those pointing inside the hierarchy must lead to the copy's own parts, those
// pointing outside must stay as they are, and the original must not change.
TEST(EngineInstantiateTest, CopiesLevelDataAndRemapsInternalReferences) {
    Take();
    Engine e;
    SceneObject& outside = e.CreateObject("Outside");
    SceneObject& crane = e.CreateObject("Crane");
    crane.tag = "Player";
    crane.layer = "Machines";
    crane.node().SetLocalScale(glm::vec3(2));
    SceneObject& hook = e.CreateObject("Hook");
    // Passing false keeps the local pose, so the hook takes on the crane's scale of 2 instead of
    // having its own scale adjusted to cancel it.
    hook.SetParent(&crane, false);
    hook.node().SetLocalPosition({0, -1, 0});
    SceneObject& hidden = e.CreateObject("Hidden");
    hidden.SetParent(&crane, false);
    // Inactive before its component arrives, so that component never wakes, neither here nor in
    // the copy.
    hidden.SetActive(false);
    hidden.AddComponent<TestLifecycle>();

    auto* links = crane.AddComponent<TestLinks>();
    auto* hookLinks = hook.AddComponent<TestLinks>();
    hookLinks->value = 9;
    links->value = 3;
    links->speed = 1.5f;
    links->runtimeOnly = 42;
    links->inner = hook.ref();
    links->outer = outside.ref();
    // The aliasing constructor of shared_ptr points at the node but shares ownership of the hook
    // object, so this reference lives exactly as long as the object the node belongs to.
    links->innerNode = Ref<Node>(std::shared_ptr<Node>(hook.shared_from_this(), &hook.node()));
    links->innerLinks = hookLinks->refAs<TestLinks>();
    // When fired, this binding deactivates the hook. Firing the copy's event later shows which of
    // the two hooks the copied binding acts on.
    EventBinding hideHook;
    hideHook.target = hook.ref();
    hideHook.setActive = true;
    hideHook.hasArg = true;
    hideHook.arg.value = false;
    links->onHit.bindings.push_back(hideHook);
    // Disabled after it was added, so the copy's counterpart must get Awake but no OnEnable.
    crane.AddComponent<TestLifecycle>()->SetEnabled(false);
    // Lets the original wake and run, then clears the journal, so the lines checked after
    // Instantiate come from the copy alone.
    e.Step(kStep);
    Take();

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    SceneObject* copy = e.Instantiate(crane, {5, 0, 0}, turn);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &crane);
    // The copy's components wake now; the inactive child's do not, the disabled one is not enabled.
    EXPECT_EQ(Take(), Lines{"Crane.Awake"});

    ExpectNear(copy->node().position(), {5, 0, 0});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its absolute value is compared.
    EXPECT_NEAR(std::fabs(glm::dot(copy->node().rotation(), turn)), 1.0f, 1e-5f);
    ExpectNear(copy->node().localScale(), glm::vec3(2));
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_EQ(copy->layer, "Machines");
    SceneObject* copyHook = copy->Find("Hook");
    SceneObject* copyHidden = copy->Find("Hidden");
    ASSERT_NE(copyHook, nullptr);
    ASSERT_NE(copyHidden, nullptr);
    EXPECT_FALSE(copyHidden->activeSelf());
    // The hook's local (0, -1, 0) is doubled by the crane's scale and added to (5, 0, 0). The turn
    // about y leaves it alone because the offset lies on that axis.
    ExpectNear(copyHook->node().position(), {5, -2, 0});
    EXPECT_FALSE(copy->GetComponent<TestLifecycle>()->enabled());

    auto* copyLinks = copy->GetComponent<TestLinks>();
    ASSERT_NE(copyLinks, nullptr);
    EXPECT_EQ(copyLinks->value, 3);
    EXPECT_EQ(copyLinks->speed, 1.5f);
    // The original holds 42 here; this field is not carried over and starts at its default.
    EXPECT_EQ(copyLinks->runtimeOnly, 0);
    EXPECT_EQ(copyLinks->inner.get(), copyHook);
    EXPECT_EQ(copyLinks->innerNode.get(), &copyHook->node());
    EXPECT_EQ(copyLinks->innerLinks.get(), copyHook->GetComponent<TestLinks>());
    EXPECT_EQ(copyHook->GetComponent<TestLinks>()->value, 9);
    // Outside is not below the crane, so there is no counterpart to switch to and both components
    // share it.
    EXPECT_EQ(copyLinks->outer.get(), &outside);
    EXPECT_EQ(links->inner.get(), &hook);

    copyLinks->onHit.Invoke();
    EXPECT_FALSE(copyHook->activeSelf());
    EXPECT_TRUE(hook.activeSelf());

    // Under a parent: the pose given is the world pose.
    SceneObject& yard = e.CreateObject("Yard");
    // With the yard at x = 10, a pose wrongly taken as local would put the copy at (11, 2, 3).
    yard.node().SetLocalPosition({10, 0, 0});
    SceneObject* placed = e.Instantiate(crane, {1, 2, 3}, glm::quat(1, 0, 0, 0), &yard);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), &yard);
    ExpectNear(placed->node().position(), {1, 2, 3});
    // Three cranes, each with one TestLinks of its own and one on its hook. The first copy's hook
    // was switched off by the event, so the search has to include inactive objects to reach six.
    EXPECT_EQ(e.FindObjectsOfType<TestLinks>(true).size(), 6u);
}

TEST(EngineInstantiateTest, CopyUnderASurvivingParentComesAlive) {
    Take();
    Engine e;
    SceneObject& facade = e.CreateObject("Facade");
    // Moves the facade to the survivor scene, so the copy's scene has to come from its parent, not
    // from the template, which stays in the active scene.
    e.DontDestroyOnLoad(facade);
    SceneObject& original = e.CreateObject("Template");
    original.AddComponent<TestLifecycle>();
    e.Step(kStep);
    Take();
    SceneObject* copy = e.Instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0), &facade);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene(), &e.survivorScene());
    EXPECT_EQ(copy->parent(), &facade);
    // Awake and OnEnable run inside Instantiate itself; Start waits for the next step.
    EXPECT_EQ(Take(), (Lines{"Template.Awake", "Template.OnEnable"}));
    e.Step(kStep);
    // The copy keeps the name "Template", so both objects write the same lines and each phase
    // shows up twice. Start appears once because the original already had its own in the earlier
    // step.
    EXPECT_EQ(Take(), (Lines{"Template.Start", "Template.FixedUpdate", "Template.FixedUpdate", "Template.Update",
                             "Template.Update", "Template.LateUpdate", "Template.LateUpdate"}));
}

TEST(EngineHierarchyTest, ReparentingKeepsWorldPoseOrLocalPose) {
    struct Case {
        bool keepWorldPose;
        glm::vec3 world;
    };
    // B stands at (0, 2, 0) turned 90 degrees about y, which takes +x to -z.
    const Case cases[] = {{true, {1, 0, 0}}, {false, {0, 2, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepWorldPose ? "keep world pose" : "keep local pose");
        Engine e;
        SceneObject& a = e.CreateObject("A");
        a.node().SetLocalPosition({1, 0, 0});
        SceneObject& b = e.CreateObject("B");
        b.node().SetLocalPosition({0, 2, 0});
        b.node().SetLocalEulerAngles({0, 90, 0});
        ASSERT_TRUE(a.SetParent(&b, c.keepWorldPose));
        // Keeping the world pose leaves A at (1, 0, 0). Keeping the local pose turns (1, 0, 0)
        // into (0, 0, -1) and adds B's (0, 2, 0), which gives (0, 2, -1).
        ExpectNear(a.node().position(), c.world);
        EXPECT_EQ(a.parent(), &b);
        EXPECT_EQ(a.path(), "B/A");
        EXPECT_EQ(e.FindPath("B/A"), &a);
        // A must leave the scene's root list when it gets a parent, or it would be listed both as
        // a root and as a child.
        EXPECT_EQ(e.activeScene()->roots(), (std::vector<SceneObject*>{&b}));
        EXPECT_FALSE(b.SetParent(&a));  // a cycle is refused
        EXPECT_EQ(b.parent(), nullptr);

        ASSERT_TRUE(a.SetParent(nullptr, true));
        ExpectNear(a.node().position(), c.world);
        // A returns at the end of the roots, after B, although it was created first.
        EXPECT_EQ(e.activeScene()->roots(), (std::vector<SceneObject*>{&b, &a}));
    }
}

TEST(EngineHierarchyTest, MovingUnderAnInactiveParentDeactivates) {
    Take();
    Engine e;
    SceneObject& a = e.CreateObject("A");
    a.AddComponent<TestLifecycle>();
    SceneObject& off = e.CreateObject("Off");
    off.SetActive(false);
    Take();
    // The handler runs during the call, not in the next step: no step is taken anywhere in this
    // test.
    a.SetParent(&off);
    EXPECT_EQ(Take(), Lines{"A.OnDisable"});
    EXPECT_FALSE(a.activeInHierarchy());
    a.SetParent(nullptr);
    // Coming back is only an enable; Awake is not run a second time.
    EXPECT_EQ(Take(), Lines{"A.OnEnable"});
}

TEST(EngineFindTest, SearchesLoadedScenesLastLoadedFirstAndSkipsInactive) {
    TempDir dir;
    // The two files share the name "Shared" but hold values 1 and 2, so the value found tells
    // which scene answered. The second file's TestLinks sits below an inactive parent, which makes
    // it visible only to searches that include inactive objects.
    std::string first = dir.Write("first.json", R"({"objects": [
        {"name": "Shared", "components": [{"type": "TestLifecycle", "value": 1}]},
        {"name": "Gone", "active": false},
        {"name": "Holder", "children": [{"name": "Deep", "children": [
            {"name": "Deeper", "components": [{"type": "TestLinks", "value": 1}]}]}]}]})");
    std::string second = dir.Write("second.json", R"({"objects": [
        {"name": "Shared", "components": [{"type": "TestLifecycle", "value": 2}]},
        {"name": "Off", "active": false, "children": [
            {"name": "Child", "components": [{"type": "TestLinks", "value": 2}]}]}]})");
    Engine e;
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(first).ok()) << e.System<SceneManager>().lastError();
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(second).ok()) << e.System<SceneManager>().lastError();

    ASSERT_NE(e.FindObjectOfType<TestLifecycle>(), nullptr);
    // Both scenes have an active match; the one loaded last wins.
    EXPECT_EQ(e.FindObjectOfType<TestLifecycle>()->value, 2);
    EXPECT_EQ(e.FindObjectsOfType<TestLifecycle>().size(), 2u);
    ASSERT_NE(e.FindObjectOfType<TestLinks>(), nullptr);
    EXPECT_EQ(e.FindObjectOfType<TestLinks>()->value, 1);  // the second scene's one is inactive
    // With inactive objects included, the second scene's component counts again and comes first.
    EXPECT_EQ(e.FindObjectOfType<TestLinks>(true)->value, 2);

    SceneObject* shared = e.FindActive("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetComponent<TestLifecycle>()->value, 2);
    EXPECT_EQ(e.FindActive("Gone"), nullptr);
    // Unlike FindActive, FindPath also returns inactive objects.
    EXPECT_NE(e.FindPath("Gone"), nullptr);
    EXPECT_EQ(e.FindActive("Child"), nullptr);  // below an inactive parent
    EXPECT_EQ(e.FindActive("Off/Child"), nullptr);
    SceneObject* deeper = e.FindActive("Holder/Deep/Deeper");
    ASSERT_NE(deeper, nullptr);
    // A bare name matches at any depth, so it leads to the same object as the full path.
    EXPECT_EQ(e.FindActive("Deeper"), deeper);

    SceneObject* holder = e.FindActive("Holder");
    // The search goes down more than one level: the match is on Holder's grandchild.
    EXPECT_EQ(holder->GetComponentInChildren<TestLinks>(), deeper->GetComponent<TestLinks>());
    // The search upward starts at the object itself, not at its parent.
    EXPECT_EQ(deeper->GetComponentInParent<TestLinks>(), deeper->GetComponent<TestLinks>());
    // Deeper keeps its own active flag, yet an inactive parent is enough to hide it from searches
    // that skip inactive objects.
    holder->Find("Deep")->SetActive(false);
    EXPECT_EQ(holder->GetComponentInChildren<TestLinks>(), nullptr);
    EXPECT_EQ(holder->GetComponentInChildren<TestLinks>(true), deeper->GetComponent<TestLinks>());
    EXPECT_EQ(e.FindActive("Deeper"), nullptr);
}

// Searches are kept between calls: each kind of change to the scenes must show in the next one.
TEST(EngineFindTest, SearchesFollowEveryChangeBetweenThem) {
    Engine e;
    SceneObject& a = e.CreateObject("A");
    SceneObject& b = e.CreateObject("B");
    SceneObject& child = e.CreateObject("Child");
    child.SetParent(&b);
    // Repeats the search and lists the owners' names in result order, so both membership and order
    // are checked.
    auto names = [&](bool inactive = false) {
        std::vector<std::string> out;
        for (TestLinks* l : e.FindObjectsOfType<TestLinks>(inactive)) out.push_back(l->object().name);
        return out;
    };
    using Names = std::vector<std::string>;
    // An empty result is the first one kept, so adding the components must replace it.
    EXPECT_EQ(names(), Names{});
    a.AddComponent<TestLinks>();
    child.AddComponent<TestLinks>();
    EXPECT_EQ(names(), (Names{"A", "Child"}));
    b.SetActive(false);
    // Child drops out because its parent was switched off; nothing was changed on the child
    // itself.
    EXPECT_EQ(names(), Names{"A"});
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(names(true), (Names{"A", "Child"}));
    b.SetActive(true);
    child.SetParent(nullptr);
    SceneObject& first = e.CreateObject("First");
    first.AddComponent<TestLinks>();
    child.SetParent(&first);
    // Results follow the hierarchy, not the order in which components were added: Child got its
    // component before First, but now stands below it.
    EXPECT_EQ(names(), (Names{"A", "First", "Child"}));
    SceneObject& second = e.CreateObject("Second");
    second.SetParent(&first);
    second.AddComponent<TestLinks>();
    // Puts Second before Child under First. A mere change of sibling order must also reach the
    // next search.
    second.node().SetSiblingIndex(0);
    EXPECT_EQ(names(), (Names{"A", "First", "Second", "Child"}));
    // First loses its component but stays with its children, while A goes entirely. Both take
    // effect in the step that follows, so the search comes after it.
    e.Destroy(*first.GetComponent<TestLinks>());
    e.Destroy(a);
    e.Step(kStep);
    EXPECT_EQ(names(), (Names{"Second", "Child"}));
    EXPECT_EQ(e.FindObjectOfType<TestLinks>(), second.GetComponent<TestLinks>());
}

class OnlyUpdate : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Overrides nothing itself: its phase has to be found through the base class.
class InheritedUpdate : public OnlyUpdate {};
class HiddenSteps : public Component {
public:
    int steps = 0;

private:
    void FixedUpdate() override { ++steps; }
};
// The phases are worked out from the type at compile time. Component's own empty handlers must not
// count, or every component would land in every list.
static_assert(HandlerPhasesOf<Component>() == 0);
static_assert(HandlerPhasesOf<OnlyUpdate>() == kUpdatePhase);
static_assert(HandlerPhasesOf<InheritedUpdate>() == kUpdatePhase);
static_assert(HandlerPhasesOf<HiddenSteps>() == kFixedUpdatePhase);  // hidden, so counted as there

// Handlers are called from per-phase lists; one that is inherited or made private still runs.
TEST(EngineHandlerTest, EveryOverriddenHandlerRunsInItsPhase) {
    Engine e;
    // A physics step as long as the frame gives one FixedUpdate per frame, so steps and frames can
    // be compared directly.
    e.time().fixedDeltaTime = kStep;
    auto* own = e.CreateObject("Own").AddComponent<OnlyUpdate>();
    auto* inherited = e.CreateObject("Inherited").AddComponent<InheritedUpdate>();
    auto* hidden = e.CreateObject("Hidden").AddComponent<HiddenSteps>();
    e.StepFrames(3, kStep);
    EXPECT_EQ(own->updates, 3);
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(hidden->steps, 3);
    own->object().SetActive(false);
    // The object is gone after the next step, and the inherited pointer with it, so its counter is
    // not read again.
    e.Destroy(inherited->object());
    e.StepFrames(2, kStep);
    EXPECT_EQ(own->updates, 3);
    own->object().SetActive(true);
    e.Step(kStep);
    // Two frames were missed while inactive; one more after reactivation makes 3 + 1.
    EXPECT_EQ(own->updates, 4);
    // Never switched off, so it counted all 3 + 2 + 1 frames.
    EXPECT_EQ(hidden->steps, 6);
}

TEST(EngineInstantiateTest, APrefabTemplateFieldIsKeptOutOfTheSceneAndCopiesAsWritten) {
    TempDir dir;
    // The template is inactive as written, and its reference to "Pin" names its own child, so a
    // copy has to point at the copy's Pin.
    dir.Write("prefabs/badge.json", R"({"name": "Badge", "active": false,
        "components": [{"type": "TestLinks", "value": 5, "inner": {"ref": "Pin"}}],
        "children": [{"name": "Pin", "components": [{"type": "TestLifecycle"}]}]})");
    std::string scene = dir.Write("scene.json", R"({"objects": [
        {"name": "Maker", "components": [{"type": "TestLinks", "outer": {"prefab": "prefabs/badge.json"}}]}]})");
    Engine e;
    // The scene gives the prefab as a relative path, so the root must be set before the scene is
    // loaded.
    e.dataRoot = dir.path();
    ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(scene).ok()) << e.System<SceneManager>().lastError();
    e.Step(kStep);
    SceneObject* tmpl = e.FindPath("Maker")->GetComponent<TestLinks>()->outer.get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name, "Badge");
    // Not an object of the scene: not found, and its components never woke.
    EXPECT_EQ(e.FindPath("Badge"), nullptr);
    // Even a search that includes inactive objects finds nothing, so the template is outside the
    // searched scenes and not merely switched off.
    EXPECT_EQ(e.FindObjectOfType<TestLifecycle>(true), nullptr);
    Take();

    SceneObject* copy = e.Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Badge");
    EXPECT_FALSE(copy->activeSelf());  // the template's active flag as written
    EXPECT_EQ(e.FindPath("Badge"), copy);
    EXPECT_EQ(copy->GetComponent<TestLinks>()->value, 5);
    EXPECT_EQ(copy->GetComponent<TestLinks>()->inner.get(), copy->Find("Pin"));  // its own references, in the copy
    // The copy started inactive, so Pin has not woken yet; activating the parent brings Awake and
    // OnEnable at once.
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Pin.Awake", "Pin.OnEnable"}));
}

}  // namespace
}  // namespace gw::test
