/*
 * Checks a hook component that catches tagged loads, carries them and sets them down on chosen
 * places. Each test builds a fresh Yard, catches a load through the trigger handler, steps the
 * engine by fixed times and calls Detach, then looks at parents, tags, colliders, bodies and
 * events. Whether a load is held anywhere is one static flag, Picked, shared by all hooks and
 * outliving each engine, so the tests watch it as closely as the hook's own fields. Step counts
 * matter: the catch takes 0.25 s to bring the load in, and placing takes 0.75 s.
 */
#include "lifting/attach_on_collision.h"

#include <gtest/gtest.h>

#include <vector>

#include "crane_test_util.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

using crane_test::MakeAt;
using crane_test::NodeOf;

// The trigger handler is called directly: whole catches through the physics world are in the
// lifting scenarios. Bodies float, so that nothing moves but what the hook moves.
struct Yard {
    // The engine is declared first because members are initialised in declaration order and the
    // objects below are created inside it.
    Engine e;
    SceneObject& hook = MakeAt(e, "Hook", {0, 5, 0});
    // Local to the hook, so a caught load comes to rest at world (0, 5 - 1, 0) = (0, 4, 0).
    SceneObject& sling = MakeAt(e, "Sling", {0, -1, 0}, &hook);
    SceneObject& ground = MakeAt(e, "Yard", {10, 0, 0});
    AttachOnCollision_QR2* attach = hook.AddComponent<AttachOnCollision_QR2>();

    // The tag given on a catch differs from the tag looked for, so a load on the hook no longer
    // matches as something to catch.
    Yard() {
        hook.layer = "Crane";
        attach->tagToAttach = "Cargo";
        attach->newtag = "Hooked";
        attach->use_child = true;
        attach->child = NodeOf(sling);
    }
    // Builds a load with two box colliders, the trigger first and the solid one second. The order
    // matters: GetComponent finds the trigger one, and the release test tells the two apart by
    // index. A bodyMass of 0 leaves the load without a Rigidbody, so the hook has no mass to read
    // from it.
    SceneObject& Load(const std::string& name, glm::vec3 at, float bodyMass = 0) {
        SceneObject& o = MakeAt(e, name, at);
        o.tag = "Cargo";
        if (bodyMass > 0) {
            auto* rb = o.AddComponent<Rigidbody>();
            rb->mass = bodyMass;
            rb->useGravity = false;
        }
        o.AddComponent<BoxCollider>()->isTrigger = true;
        o.AddComponent<BoxCollider>();
        o.AddComponent<HudMarker>();
        return o;
    }
    // Makes a place to set a load down, with marker, collider and mesh all off, so that a test can
    // see them being revealed. The position is local to the yard, which stands at x = 10: local
    // (2, 0.5, 3) is world (12, 0.5, 3).
    SceneObject& Place(const std::string& name, glm::vec3 local) {
        SceneObject& p = MakeAt(e, name, local, &ground);
        p.AddComponent<HudMarker>()->Hide();
        p.AddComponent<BoxCollider>()->SetEnabled(false);
        p.AddComponent<MeshRenderer>()->SetEnabled(false);
        return p;
    }
    void Catch(SceneObject& load) { attach->OnTriggerEnter(*load.GetComponent<Collider>()); }
};

// Marker, first collider and mesh must all be on; an object without a MeshRenderer is judged by
// the other two.
bool Revealed(SceneObject& o) {
    return o.GetComponent<HudMarker>()->visible && o.GetComponent<Collider>()->enabled() &&
           (!o.GetComponent<MeshRenderer>() || o.GetComponent<MeshRenderer>()->enabled());
}

// Follows one catch from the event to the end of the 0.25 s move. The hook has a collider for
// picking and one for dropping, which must swap on the catch.
TEST(AttachOnCollision, CatchTakesTheLoadOutOfPhysicsOntoTheSlingAndRevealsItsPlace) {
    Yard y;
    auto* pick = y.hook.AddComponent<BoxCollider>();
    auto* drop = y.hook.AddComponent<BoxCollider>();
    drop->SetEnabled(false);
    y.attach->pick_collider = pick->refAs<Collider>();
    y.attach->drop_collider = drop->refAs<Collider>();
    y.attach->use_rot = true;
    y.attach->rot = {0, 90, 0};
    y.attach->use_position_pointing = true;
    SceneObject& place = y.Place("Place0", {2, 0.5f, 3});
    y.attach->positions = {NodeOf(place)};
    SceneObject& load = y.Load("Crate", {1, 2, 0}, 40);
    y.e.Step(0.02f);

    bool raisedBeforeAnything = false;
    // The state is read inside the listener because it is different once the catch returns:
    // onAttach has to fire while the load is still unparented, the flag clear and the pick
    // collider on.
    y.attach->onAttach.AddListener(
        [&] { raisedBeforeAnything = load.parent() == nullptr && !AttachOnCollision_QR2::Picked && pick->enabled(); });
    y.Catch(load);

    EXPECT_TRUE(raisedBeforeAnything);
    EXPECT_EQ(load.parent(), &y.sling);
    EXPECT_LT(glm::length(load.node().position() - glm::vec3(1, 2, 0)), 1e-5f);  // world pose kept at first
    EXPECT_FALSE(pick->enabled());
    EXPECT_TRUE(drop->enabled());
    EXPECT_EQ(y.attach->picked.get(), &load);
    EXPECT_FALSE(load.GetComponent<HudMarker>()->visible);
    EXPECT_TRUE(Revealed(place));
    EXPECT_FLOAT_EQ(y.attach->mass, 40);
    for (Collider* c : load.GetComponents<Collider>()) EXPECT_FALSE(c->isTrigger);  // disbale_colliders false
    EXPECT_TRUE(AttachOnCollision_QR2::Picked);
    EXPECT_EQ(load.tag, "Hooked");
    // The load takes over the hook's layer, while the component's layer field reads Default, the
    // layer the load had before.
    EXPECT_EQ(load.layer, "Crane");
    EXPECT_EQ(y.attach->layer, "Default");
    // The body component still exists right after the catch and only its place in the physics
    // world is gone; the component itself is found missing after the steps below.
    ASSERT_NE(load.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(load.GetComponent<Rigidbody>()->inWorld());  // out of physics at once

    y.e.StepFrames(12, 0.02f);  // 0.24 s: still on its way
    EXPECT_EQ(load.GetComponent<Rigidbody>(), nullptr);
    EXPECT_GT(glm::length(load.node().localPosition()), 1e-3f);
    // The 13th step reaches 0.26 s and so passes the 0.25 s end of the move. The load started at
    // (1, 2, 0) - (0, 4, 0) = (1, -2, 0) from the sling and must now be at its origin, turned to
    // the configured 90 degrees.
    y.e.Step(0.02f);
    EXPECT_LT(glm::length(load.node().localPosition()), 1e-5f);
    EXPECT_NEAR(load.node().localEulerAngles().y, 90, 1e-3f);
}

TEST(AttachOnCollision, IgnoresAWrongTagAndAnyLoadWhileSomeHookHoldsOne) {
    struct Case {
        const char* what;
        const char* tag;
        bool otherHookHolds;
    };
    const Case cases[] = {
        {"the tag is compared exactly", "cargo", false},
        {"another hook in the scene holds a load", "Cargo", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Yard y;
        SceneObject& other = MakeAt(y.e, "OtherHook", {-5, 5, 0});
        auto* otherAttach = other.AddComponent<AttachOnCollision_QR2>();
        otherAttach->tagToAttach = "Cargo";
        otherAttach->newtag = "Hooked";
        SceneObject& held = y.Load("Held", {-5, 4, 0});
        SceneObject& load = y.Load("Crate", {1, 2, 0}, 40);
        load.tag = k.tag;
        y.e.Step(0.02f);
        // Sets the shared flag through a real catch by the other hook, so the second case fails on
        // the flag alone: its tag is right.
        if (k.otherHookHolds) otherAttach->OnTriggerEnter(*held.GetComponent<Collider>());
        int raised = 0;
        y.attach->onAttach.AddListener([&] { ++raised; });

        y.Catch(load);
        // 0.4 s is longer than the 0.25 s move, so a catch that took effect late would show up
        // too.
        y.e.StepFrames(20, 0.02f);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(load.parent(), nullptr);
        EXPECT_EQ(load.tag, k.tag);
        EXPECT_EQ(load.layer, "Default");
        EXPECT_TRUE(load.GetComponent<Rigidbody>() && load.GetComponent<Rigidbody>()->inWorld());
        EXPECT_TRUE(load.GetComponent<Collider>()->isTrigger);
        EXPECT_TRUE(load.GetComponent<HudMarker>()->visible);
        EXPECT_FALSE(y.attach->picked);
        // 100 is the component's mass before any catch; the refused load's 40 must not have been
        // read.
        EXPECT_FLOAT_EQ(y.attach->mass, 100);
        EXPECT_EQ(AttachOnCollision_QR2::Picked, k.otherHookHolds);
        // The other hook's release is not this hook's to make.
        y.attach->Detach(y.ground.node());
        EXPECT_EQ(AttachOnCollision_QR2::Picked, k.otherHookHolds);
    }
}

TEST(AttachOnCollision, MassComesFromLoadsWithABodyAndReleaseGivesABodyAsConfigured) {
    struct Case {
        const char* what;
        bool hookHasBody;
        bool addRigidbody;
        bool addNew;
        bool released;  // the load has a body after the release
    };
    // A released load gets a body if addnew_rigidboy is set, or if add_rigidbody is set and the
    // hook has a body itself. With both true it must still get one, not two.
    const Case cases[] = {
        {"add_rigidbody needs a body on the hook", false, true, false, false},
        {"hook with a body", true, true, false, true},
        {"add_rigidbody off", true, false, false, false},
        {"addnew_rigidboy in any case", false, false, true, true},
        {"both: still one body", true, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Yard y;
        if (k.hookHasBody) y.hook.AddComponent<Rigidbody>()->isKinematic = true;
        y.attach->add_rigidbody = k.addRigidbody;
        y.attach->addnew_rigidboy = k.addNew;
        SceneObject& bare = y.Load("Bare", {1, 2, 0});
        SceneObject& heavy = y.Load("Heavy", {1, 2, 0}, 40);
        SceneObject& bare2 = y.Load("Bare2", {1, 2, 0});
        y.e.Step(0.02f);

        // The mass carries over between lifts: Bare has no body and leaves the initial 100, Heavy
        // sets 40, and Bare2, again without a body, keeps that 40.
        const std::vector<std::pair<SceneObject*, float>> lifts = {{&bare, 100}, {&heavy, 40}, {&bare2, 40}};
        for (auto [load, mass] : lifts) {
            y.Catch(*load);
            EXPECT_FLOAT_EQ(y.attach->mass, mass) << load->name;
            // Lets Heavy's own body disappear before the release; it would otherwise be counted
            // among the bodies below.
            y.e.Step(0.02f);
            y.attach->Detach(y.ground.node());
            const auto bodies = load->GetComponents<Rigidbody>();
            ASSERT_EQ(bodies.size(), k.released ? 1u : 0u) << load->name;
            if (k.released) {
                EXPECT_FLOAT_EQ(bodies[0]->mass, mass) << load->name;
                EXPECT_TRUE(bodies[0]->interpolate);
                bodies[0]->useGravity = false;
            }
            y.e.StepFrames(20, 0.02f);
        }
    }
}

TEST(AttachOnCollision, ReleaseSetsOnlyTheFirstColliderAndPlacesInThreeStagesOverThreeQuarterSeconds) {
    struct Case {
        bool disableColliders, remainTrigger, oldtag;
        const char* restoredTag;
    };
    // The rows set the three switches oppositely, so each is seen both on and off. With oldtag off
    // the load ends as Untagged instead of getting its Cargo tag back.
    const Case cases[] = {{false, true, true, "Cargo"}, {true, false, false, "Untagged"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.restoredTag);
        Yard y;
        y.attach->disbale_colliders = k.disableColliders;
        y.attach->remain_trigger = k.remainTrigger;
        y.attach->oldtag = k.oldtag;
        SceneObject& place = y.Place("Place", {3, 0.5f, 4});
        place.node().SetLocalScale({1, 2, 1});
        place.node().SetLocalEulerAngles({0, 45, 0});
        SceneObject& load = y.Load("Crate", {1, 2, 0});
        y.e.Step(0.05f);
        y.Catch(load);
        // 0.3 s, enough for the 0.25 s move onto the sling to finish, so the release starts from a
        // load at rest.
        y.e.StepFrames(6, 0.05f);
        const glm::vec3 held = load.node().position();

        int raised = 0;
        y.attach->onDetach.AddListener([&] { ++raised; });
        y.attach->Detach(place.node());
        EXPECT_EQ(raised, 1);
        // The load becomes a sibling of the place, not its child, and keeps its world position at
        // that moment; its local position can then be moved straight towards the place's.
        EXPECT_EQ(load.parent(), &y.ground);
        EXPECT_LT(glm::length(load.node().position() - held), 1e-4f);
        const auto colliders = load.GetComponents<Collider>();
        // Row one: the catch cleared both triggers and the release sets the first again, giving
        // true and false. Row two: the catch made both triggers and the release clears only the
        // first, giving false and true.
        EXPECT_EQ(colliders[0]->isTrigger, k.remainTrigger);
        EXPECT_EQ(colliders[1]->isTrigger, k.disableColliders);
        EXPECT_EQ(y.attach->lastobject.get(), &load);
        EXPECT_FALSE(y.attach->picked);
        EXPECT_FALSE(AttachOnCollision_QR2::Picked);
        EXPECT_EQ(load.tag, "Hooked");

        // In the yard's frame the load starts near (-10, 4, 0). It goes to x 3, z 4 at height 4,
        // then turns and scales there, and last comes down to 0.5.
        const glm::vec3 from = load.node().localPosition();
        y.e.StepFrames(4, 0.05f);
        EXPECT_EQ(load.tag, "Hooked");  // not catchable during the first 0.25 s
        y.e.Step(0.05f);  // 0.25 s: over the place, not yet turned, scaled or lowered
        EXPECT_EQ(load.tag, k.restoredTag);
        EXPECT_NEAR(load.node().localPosition().x, 3, 1e-5f);
        EXPECT_NEAR(load.node().localPosition().z, 4, 1e-5f);
        EXPECT_FLOAT_EQ(load.node().localPosition().y, from.y);
        EXPECT_FLOAT_EQ(load.node().localScale().y, 1);
        y.e.StepFrames(5, 0.05f);  // 0.5 s: turned and scaled, still at the carrying height
        EXPECT_NEAR(load.node().localScale().y, 2, 1e-5f);
        EXPECT_NEAR(Angle(load.node().localRotation(), EulerToQuat({0, 45, 0})), 0, 0.01f);
        EXPECT_FLOAT_EQ(load.node().localPosition().y, from.y);
        y.e.StepFrames(4, 0.05f);
        EXPECT_GT(load.node().localPosition().y - 0.5f, 1e-3f);
        y.e.Step(0.05f);  // 0.75 s: down on the place
        EXPECT_NEAR(load.node().localPosition().y, 0.5f, 1e-5f);
        EXPECT_EQ(load.layer, "Crane");  // the hook's layer stays
    }
}

TEST(AttachOnCollision, DetachWalksThePlacesRevealsTheNextLoadAndReusesTheLast) {
    Yard y;
    SceneObject& p0 = y.Place("P0", {0, 0.5f, 0});
    SceneObject& p1 = y.Place("P1", {0, 0.5f, 5});
    SceneObject& l0 = y.Load("L0", {1, 2, 0});
    SceneObject& l1 = y.Load("L1", {1, 2, 0});
    SceneObject& l2 = y.Load("L2", {1, 2, 0});
    for (SceneObject* later : {&l1, &l2}) {
        later->GetComponent<HudMarker>()->Hide();
        later->GetComponent<Collider>()->SetEnabled(false);
    }
    // Both lists are walked with the same count, but there are three loads for two places, which
    // makes the last place serve twice.
    y.attach->pickables = {NodeOf(l0), NodeOf(l1), NodeOf(l2)};
    y.attach->positions = {NodeOf(p0), NodeOf(p1)};
    y.e.Step(0.05f);

    y.attach->Detach();  // nothing held
    EXPECT_EQ(y.attach->count, 0);
    y.Catch(l0);
    y.attach->Detach();
    EXPECT_EQ(l0.parent(), &y.ground);
    EXPECT_EQ(y.attach->count, 1);
    // Detach writes the new count to the log when it advances; the line total taken below shows
    // that an unchanged count writes nothing.
    EXPECT_EQ(y.e.log().Lines().back(), "1");
    EXPECT_TRUE(l1.GetComponent<HudMarker>()->visible);
    EXPECT_TRUE(l1.GetComponent<Collider>()->enabled());
    y.e.StepFrames(20, 0.05f);
    EXPECT_NEAR(glm::length(l0.node().localPosition() - p0.node().localPosition()), 0, 1e-5f);

    const size_t lines = y.e.log().Lines().size();
    for (SceneObject* load : {&l1, &l2}) {
        y.Catch(*load);
        y.e.Step(0.05f);
        y.attach->Detach();
        y.e.StepFrames(20, 0.05f);
        // The count stops at the last index, 1, so L1 and L2 both end on P1.
        EXPECT_EQ(y.attach->count, 1) << load->name;
        EXPECT_NEAR(glm::length(load->node().localPosition() - p1.node().localPosition()), 0, 1e-5f) << load->name;
    }
    EXPECT_EQ(y.e.log().Lines().size(), lines);  // no further count written
    EXPECT_FALSE(l2.GetComponent<HudMarker>()->visible);

    // Without places, Detach without an argument has to leave the load on the sling and the flag
    // set, rather than drop it.
    y.attach->positions.clear();
    y.Catch(l0);
    y.attach->Detach();
    EXPECT_TRUE(AttachOnCollision_QR2::Picked);  // nowhere to put it
    EXPECT_EQ(l0.parent(), &y.sling);
}

TEST(AttachOnCollision, WithASnapToleranceOnlyALoadOverItsPlaceGoesOntoItAndAMissFallsWhereItHangs) {
    struct Case {
        const char* name;
        float dx, dz, placeYaw;
        bool onTarget;
    };
    // The limits are 0.3 across and 10 degrees. Close is sqrt(0.04 + 0.01), about 0.22, and
    // passes; 0.5 does not. A yaw of 175 is 5 short of a half turn and passes like 8, while 30
    // fails. The 3.5 height difference between load and place does not count.
    const Case cases[] = {{"close", 0.2f, 0.1f, 0, true},       {"too far across", 0.5f, 0, 0, false},
                          {"turned a little", 0, 0, 8, true},  {"turned too far", 0, 0, 30, false},
                          {"half a turn is the same box", 0, 0, 175, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Yard y;
        y.attach->snapDistance = 0.3f;
        y.attach->snapAngle = 10;
        // The load hangs at (0, 4, 0); the yard's frame starts 10 m along x.
        SceneObject& place = y.Place("Place", {k.dx - 10, 0.5f, k.dz});
        place.node().SetLocalEulerAngles({0, k.placeYaw, 0});
        SceneObject& load = y.Load("Crate", {1, 2, 0});
        y.attach->pickables = {NodeOf(load)};
        y.attach->positions = {NodeOf(place)};
        y.e.Step(0.05f);
        y.Catch(load);
        y.e.StepFrames(6, 0.05f);
        EXPECT_EQ(y.attach->WithinSnap(load.node(), place.node()), k.onTarget);
        int detached = 0, missed = 0;
        y.attach->onDetach.AddListener([&] { ++detached; });
        y.attach->onMiss.AddListener([&] { ++missed; });
        const glm::vec3 held = load.node().position();
        y.attach->Detach();
        // A release raises exactly one of the two events, and in both cases the load leaves the
        // hook for the yard and the flag is cleared.
        EXPECT_EQ(detached, k.onTarget ? 1 : 0);
        EXPECT_EQ(missed, k.onTarget ? 0 : 1);
        EXPECT_EQ(load.parent(), &y.ground);
        EXPECT_FALSE(AttachOnCollision_QR2::Picked);
        y.e.StepFrames(20, 0.05f);
        if (k.onTarget) {
            EXPECT_NEAR(glm::length(load.node().position() - place.node().position()), 0, 1e-4f);
            continue;
        }
        // Let go where it hung: it falls straight down on a body of its own, and may be caught again.
        ASSERT_NE(load.GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(load.GetComponent<Rigidbody>()->useGravity);
        EXPECT_NEAR(load.node().position().x, held.x, 1e-3f);
        EXPECT_NEAR(load.node().position().z, held.z, 1e-3f);
        EXPECT_LT(load.node().position().y, held.y - 1);
        // The tag must be back for the next catch to succeed, since the handler compares it.
        EXPECT_EQ(load.tag, "Cargo");
        y.Catch(load);
        EXPECT_TRUE(y.attach->holding());
    }
}

TEST(AttachOnCollision, EveryInstanceStartsFreeAndALostLoadFreesTheFlag) {
    // Stands for a flag left set by an earlier scene; if a new instance did not clear it, no hook
    // could catch anything.
    AttachOnCollision_QR2::Picked = true;
    Yard y;
    y.e.Step(0.02f);
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);

    SceneObject& load = y.Load("Crate", {1, 2, 0});
    y.Catch(load);
    // The load vanishes while held, so the later Detach has nothing to place but must still clear
    // the flag, which would otherwise block every hook.
    y.e.Destroy(load);
    y.e.Step(0.02f);
    y.attach->Detach(y.ground.node());
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);
}

}  // namespace
}  // namespace gw
