/*
 * Drives three crane components through named input axes and checks how far each part has moved
 * after a counted number of fixed steps. A rig supplies one chain of nodes from truck to boom tip,
 * and a test adds the crane it needs, places a part near a limit and holds an axis. The expected
 * numbers follow from a fixed amount per step and from limits that are tested before the step, so
 * a part may end up to one step beyond its limit. The last test leaves the rig and hangs a real
 * hook from a vehicle on the ground to check that it is lowered smoothly.
 */
#include <gtest/gtest.h>

#include "step.h"

#include <cmath>

#include "crane_test_util.h"
#include "lifting/crane_trailer.h"
#include "lifting/mobile_cran.h"
#include "lifting/mobile_crane.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/player/vehicle_controller.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using crane_test::MakeAt;
using crane_test::NodeOf;

using test::kStep;

// The three vehicle cranes on bare nodes: no vehicle under them unless a test adds one, and ropes
// without a hook, so that a rope's target is what the crane handed it.
struct Rig {
    // Has to come before the objects, whose initialisers create them in it; each parent is
    // likewise declared above its children. The rope top hangs on the truck rather than on the
    // boom, so it reaches the boom's tip only if a crane puts it there.
    Engine e;
    SceneObject& truck = MakeAt(e, "Truck", {0, 0, 0});
    SceneObject& body = MakeAt(e, "Body", {0, 1, 0}, &truck);
    SceneObject& boom = MakeAt(e, "Boom", {0, 1, 0}, &body);
    SceneObject& arm1 = MakeAt(e, "Arm1", {0, 0, 0}, &boom);
    SceneObject& arm2 = MakeAt(e, "Arm2", {0, 0, 0}, &arm1);
    SceneObject& arm3 = MakeAt(e, "Arm3", {0, 0, 0}, &arm2);
    SceneObject& tip = MakeAt(e, "Tip", {0, 0, -4}, &arm3);
    SceneObject& ropeTop = MakeAt(e, "RopeTop", {0, 3, 0}, &truck);

    // The axis is not released at the end. A later call for another axis therefore runs with this
    // one still held, unless the test sets it to 0.
    void Hold(const char* axis, float value, int steps) {
        e.System<Input>().SetAxis(axis, value);
        e.StepFrames(steps, kStep);
    }
    // Reads back between 0 and 360, while the cranes' limits are signed: 270.1 here is -89.9 to a
    // crane.
    float BodyY() { return body.node().localEulerAngles().y; }

    MobileCrane& Crane() {
        auto* c = truck.AddComponent<MobileCrane>();
        c->body = NodeOf(body);
        c->lBow = NodeOf(boom);
        c->arm2 = NodeOf(arm2);
        c->arm3 = NodeOf(arm3);
        c->minBody = -90;
        c->maxBody = 90;
        c->minLBow = 0;
        c->maxLBow = 60;
        // This crane's arms run out toward smaller z, so its outer limit of -1 lies below its
        // inner limit of 0. The trailer's run the other way, from 0 to 0.5.
        c->maxArmEx = -1;
        c->minArmEx = 0;
        c->bodycontroll = "Body";
        c->LBowRotation = "Boom";
        c->ropecontroll = "Rope";
        c->ArmEx = "Arm";
        return *c;
    }
    CraneTrailer& Trailer() {
        auto* c = truck.AddComponent<CraneTrailer>();
        c->body = NodeOf(body);
        c->arm1 = NodeOf(arm1);
        c->arm2 = NodeOf(arm2);
        c->arm3 = NodeOf(arm3);
        c->minBody = -90;
        c->maxBody = 90;
        c->minArmEx = 0;
        c->maxArmEx = 0.5f;
        c->bodycontroll = "Body";
        c->ropecontroll = "Rope";
        c->ArmEx = "Arm";
        return *c;
    }
    // No lBow is set here, so the rod axis stretches the boom's y scale between minrod and maxrod.
    // A test that sets lBow gets luffing from the same axis instead.
    MobileCran& Cran() {
        auto* c = truck.AddComponent<MobileCran>();
        c->body = NodeOf(body);
        c->minBody = -90;
        c->maxBody = 90;
        c->cranRod = boom.ref();
        // This is the object to be kept on the tip, not a Rope component; a test that needs the
        // hoist adds one to it with AddRope.
        c->rope = ropeTop.ref();
        c->position = NodeOf(tip);
        c->minrod = 1;
        c->maxrod = 2;
        c->bodycontroll = "Body";
        c->RopeTrollycontroll = "Rod";
        c->ropecontroll = "Rope";
        return *c;
    }
    Rope& AddRope() {
        auto* r = ropeTop.AddComponent<Rope>();
        r->length = 10;
        r->minLength = 0;
        return *r;
    }
};

TEST(MobileCranes, BodyStepsScaleWithTheDeflectionOnlyForTheAnalogCranes) {
    struct Case {
        const char* what;
        int crane;  // 0 MobileCrane, 1 CraneTrailer, 2 MobileCran
        float axis;
        float perStep;  // change of the body's signed y angle
    };
    const Case cases[] = {
        {"truck crane at half deflection", 0, 0.5f, 0.2f},
        {"truck crane at full deflection", 0, -1, -0.4f},
        {"trailer crane at half deflection", 1, 0.5f, 0.2f},
        {"rod crane at half deflection does not move", 2, 0.5f, 0},
        {"rod crane at 0.99 does not move", 2, -0.99f, 0},
        {"rod crane turns against its axis", 2, 1, -0.4f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Rig r;
        if (k.crane == 0) r.Crane();
        else if (k.crane == 1) r.Trailer();
        else r.Cran();
        // Starting at 10 keeps the largest turn, 10 steps of 0.4 = 4 degrees, away from 0, where
        // the angle read back would jump to nearly 360.
        r.body.node().SetLocalEulerAngles({0, 10, 0});
        r.Hold("Body", k.axis, 10);
        EXPECT_NEAR(r.BodyY(), 10 + 10 * k.perStep, 1e-4f);
    }
}

TEST(MobileCranes, LimitsAreTestedBeforeTheStepOnTheSignedAngle) {
    {
        SCOPED_TRACE("89.9 steps once more to 90.3, then stops");
        Rig r;
        MobileCrane& c = r.Crane();
        r.body.node().SetLocalEulerAngles({0, 89.9f, 0});
        r.Hold("Body", 1, 1);
        EXPECT_NEAR(r.BodyY(), 90.3f, 1e-4f);
        EXPECT_FLOAT_EQ(c.angle, 0);  // the boom's test comes after the body's
        r.Hold("Body", 1, 20);
        EXPECT_NEAR(r.BodyY(), 90.3f, 1e-4f);
        // The body is already past maxBody, but turning back is tested against minBody alone, so
        // it is not stuck there.
        r.Hold("Body", -1, 1);
        EXPECT_NEAR(r.BodyY(), 89.9f, 1e-4f);
    }
    {
        SCOPED_TRACE("181 is -179: the long way round toward +90, closed toward -90");
        Rig r;
        r.Crane();
        // Signed, this is -179, which is already below minBody, so the way down is closed, while
        // the way up is open because -179 is less than 90.
        r.body.node().SetLocalEulerAngles({0, 181, 0});
        r.Hold("Body", -1, 20);
        EXPECT_FLOAT_EQ(r.BodyY(), 181);
        // 225 steps of 0.4 degrees make 90, so the body goes from 181 to 271, that is from -179 to
        // -89.
        r.Hold("Body", 1, 225);  // 90 degrees: up through -90
        EXPECT_NEAR(r.BodyY(), 271, 0.05f);
        // From -89, 447 steps reach 89.8, which is still under 90, and the 448th ends at 90.2. The
        // 450 steps held are enough to get there and be stopped. The wide tolerance allows for the
        // rounding of hundreds of small turns.
        r.Hold("Body", 1, 225 * 2);  // on through 0 to +90, where 89.8 steps once more
        EXPECT_NEAR(r.BodyY(), 90.2f, 0.05f);
        const float stopped = r.BodyY();
        r.Hold("Body", 1, 20);
        EXPECT_FLOAT_EQ(r.BodyY(), stopped);
    }
    {
        SCOPED_TRACE("the rod crane: +1 heads for minBody");
        Rig r;
        MobileCran& c = r.Cran();
        r.body.node().SetLocalEulerAngles({0, 270.1f, 0});  // -89.9
        // The first step goes from -89.9 to -90.3 and the other four find the limit passed. The
        // angle field then holds the signed value that 269.7 stands for.
        r.Hold("Body", 1, 5);
        EXPECT_NEAR(r.BodyY(), 269.7f, 1e-3f);
        EXPECT_NEAR(c.angle, -90.3f, 1e-3f);
    }
    {
        SCOPED_TRACE("the truck crane's boom on its x angle");
        Rig r;
        r.Crane();
        r.boom.node().SetLocalEulerAngles({59.9f, 0, 0});
        r.Hold("Boom", 1, 5);
        EXPECT_NEAR(r.boom.node().localEulerAngles().x, 60.3f, 1e-4f);
        // A quarter deflection turns by 0.1 a step, so two steps give 60.3 - 0.2 = 60.1. That is
        // still beyond the limit of 60, yet the way back stays open.
        r.Hold("Boom", -0.25f, 2);
        EXPECT_NEAR(r.boom.node().localEulerAngles().x, 60.1f, 1e-4f);
    }
}

TEST(MobileCranes, TelescopesRunOutAndBackOneSectionAtATime) {
    {
        SCOPED_TRACE("truck crane: arm2 out to -1 first, then arm3; arm3 back first");
        Rig r;
        r.Crane();
        r.Hold("Arm", -1, 99);
        EXPECT_NEAR(r.arm2.node().localPosition().z, -0.99f, 1e-4f);
        EXPECT_FLOAT_EQ(r.arm3.node().localPosition().z, 0);
        // Summed steps of 0.01 may land just short of -1 and need one more, so the loop counts the
        // steps up to arm3's first move instead of assuming a number. The cap of 5 ends it if arm3
        // never moves.
        int more = 0;  // about the 100th step reaches -1; then arm3 takes over
        while (r.arm3.node().localPosition().z == 0 && more < 5) {
            r.Hold("Arm", -1, 1);
            ++more;
        }
        const float out2 = r.arm2.node().localPosition().z;
        EXPECT_LE(more, 3);
        EXPECT_LE(out2, -1);
        EXPECT_GT(out2, -1.011f);
        EXPECT_NEAR(r.arm3.node().localPosition().z, -0.01f, 1e-5f);
        // Half deflection moves 0.005 a step, so arm3 needs about 200 of these 300 steps and can
        // pass -1 by no more than one such step.
        r.Hold("Arm", -0.5f, 300);
        EXPECT_FLOAT_EQ(r.arm2.node().localPosition().z, out2);
        EXPECT_LE(r.arm3.node().localPosition().z, -1);
        EXPECT_GT(r.arm3.node().localPosition().z, -1.006f);

        r.Hold("Arm", 1, 50);
        EXPECT_FLOAT_EQ(r.arm2.node().localPosition().z, out2);
        EXPECT_GT(r.arm3.node().localPosition().z, -0.6f);
        // Arm3 has about 0.5 left and arm2 a full 1, together some 150 steps of 0.01; the
        // remaining steps show that both stop near 0.
        r.Hold("Arm", 1, 200);
        EXPECT_GE(r.arm3.node().localPosition().z, 0);
        EXPECT_GE(r.arm2.node().localPosition().z, 0);
        EXPECT_LT(r.arm2.node().localPosition().z, 0.011f);
    }
    {
        SCOPED_TRACE("trailer: out arm1, arm2, arm3 toward larger z; back arm3, arm2, arm1");
        Rig r;
        r.Trailer();
        auto z = [&](SceneObject& o) { return o.node().localPosition().z; };
        // Arm1 takes about 50 steps of 0.01 to reach 0.5, which leaves about 10 for arm2, hence
        // 0.1.
        r.Hold("Arm", -1, 60);
        EXPECT_GE(z(r.arm1), 0.5f);
        EXPECT_NEAR(z(r.arm2), 0.1f, 0.011f);
        EXPECT_FLOAT_EQ(z(r.arm3), 0);
        r.Hold("Arm", -1, 200);
        for (SceneObject* a : {&r.arm1, &r.arm2, &r.arm3}) EXPECT_NEAR(z(*a), 0.5f, 0.011f) << a->name;
        // About 50 steps bring arm3 home and the last few start arm2, while arm1 must not have
        // moved yet.
        r.Hold("Arm", 1, 55);
        EXPECT_LE(z(r.arm3), 0);
        EXPECT_GE(z(r.arm1), 0.5f);
        EXPECT_LT(z(r.arm2), 0.5f);
        r.Hold("Arm", 1, 200);
        for (SceneObject* a : {&r.arm1, &r.arm2, &r.arm3}) EXPECT_NEAR(z(*a), 0, 0.011f) << a->name;
    }
}

TEST(MobileCranes, TheRodScalesInStepsOfFourHundredthsAndMayPassItsLimitByLessThanOne) {
    Rig r;
    MobileCran& c = r.Cran();
    r.boom.node().SetLocalScale({1, 1.5f, 1});
    r.Hold("Rod", 1, 1);
    EXPECT_NEAR(r.boom.node().localScale().y, 1.54f, 1e-5f);
    EXPECT_FLOAT_EQ(c.currentsize, 1.5f);  // as read before the step
    // Twelve steps from 1.5 give 1.98, still under 2, so a thirteenth is taken and the rod stops
    // at 2.02.
    r.Hold("Rod", 1, 30);
    const float top = r.boom.node().localScale().y;
    EXPECT_GE(top, 2);
    EXPECT_LT(top, 2.04f);
    // The growth has to be a whole number of steps. The added 1e-4 keeps a sum that rounds to just
    // under a multiple of 0.04 from leaving a remainder of nearly 0.04.
    EXPECT_NEAR(std::fmod(top - 1.5f + 1e-4f, 0.04f), 0, 1e-3f);
    r.Hold("Rod", 0.5f, 10);
    EXPECT_FLOAT_EQ(r.boom.node().localScale().y, top);
    // From 2.02 the rod passes 1 at the 26th step and stops at 0.98; a held axis changes nothing
    // after that.
    r.Hold("Rod", -1, 60);
    EXPECT_LE(r.boom.node().localScale().y, 1);
    EXPECT_GT(r.boom.node().localScale().y, 0.96f);
    EXPECT_FLOAT_EQ(r.boom.node().localScale().x, 1);
}

TEST(MobileCranes, TheRodCraneLuffsItsBoomTheWayItsArrowsPointAndWorksItsHoist) {
    Rig r;
    MobileCran& c = r.Cran();
    c.lBow = NodeOf(r.boom);
    c.minLBow = 20;
    c.maxLBow = 70;
    c.RopeExtensionSpeed = 2;
    r.boom.node().SetLocalEulerAngles({45, 0, 0});
    Rope& rope = r.AddRope();
    // With lBow set the axis turns the boom by 0.3 degrees a step: 45 - 10 x 0.3 = 42.
    r.Hold("Rod", 1, 10);
    EXPECT_NEAR(r.boom.node().localEulerAngles().x, 42, 1e-3f) << "raising brings the boom upright";
    EXPECT_FLOAT_EQ(r.boom.node().localScale().y, 1) << "the rod keeps its length";
    // From 42 it takes 94 steps to pass 70, ending at about 70.2, less than one step over.
    r.Hold("Rod", -1, 200);
    EXPECT_GE(r.boom.node().localEulerAngles().x, 70);
    EXPECT_LT(r.boom.node().localEulerAngles().x, 70.3f);

    const float start = rope.extension();
    // Fifty steps are one second, so a speed of 2 pays out 2 m, and the 25 steps back take in 1 m.
    // The rod axis is still held at -1 meanwhile, but the boom already stands at its limit.
    r.Hold("Rope", 1, 50);  // the hook goes down
    EXPECT_NEAR(rope.target(), start + 2, 1e-3f);
    r.Hold("Rope", -1, 25);
    EXPECT_NEAR(rope.target(), start + 1, 1e-3f);
    r.Hold("Rope", 0, 25);
    EXPECT_NEAR(rope.target(), start + 1, 1e-3f);
}

TEST(MobileCranes, HoistAndRopeTopFollowing) {
    struct Case {
        const char* what;
        float extend, shorten, axis;
        float afterSecond;  // target after one second from 5
    };
    // Hauling in uses extend minus shorten: 5 - (2 - 0.5) = 3.5. In the last case 5 + 10 would be
    // 15, and the crane's own target as well as the rope's has to stop at 10.
    const Case cases[] = {
        {"pays out", 2, 0.5f, 1, 7},
        {"hauls in at the difference", 2, 0.5f, -1, 3.5f},
        {"a partial deflection does nothing", 2, 0.5f, 0.9f, 5},
        {"clamped at the rope's length", 10, 0, 1, 10},
    };
    for (int crane = 0; crane < 2; ++crane)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(crane ? "trailer: " : "truck crane: ") + k.what);
            Rig r;
            Rope& rope = r.AddRope();
            // Points at the chosen crane's own target field, so that one set of checks serves both
            // types.
            float* target = nullptr;
            if (crane == 0) {
                MobileCrane& c = r.Crane();
                c.Rope = rope.refAs<Rope>();
                c.RopeExtensionSpeed = k.extend;
                c.RopeShortenSpeed = k.shorten;
                c.m_fRopeExtension = 5;
                target = &c.m_fRopeExtension;
            } else {
                CraneTrailer& c = r.Trailer();
                c.Rope = rope.refAs<Rope>();
                c.rope = NodeOf(r.ropeTop);
                c.ropefollow = NodeOf(r.tip);
                c.RopeExtensionSpeed = k.extend;
                c.RopeShortenSpeed = k.shorten;
                c.m_fRopeExtension = 5;
                target = &c.m_fRopeExtension;
            }
            r.Hold("Rope", k.axis, 50);
            EXPECT_NEAR(*target, k.afterSecond, 1e-4f);
            EXPECT_NEAR(rope.target(), k.afterSecond, 1e-4f);
            if (crane == 1) {
                EXPECT_LT(glm::length(r.ropeTop.node().position() - r.tip.node().position()), 1e-5f);
            }
        }

    // Without a rope the trailer's rope top stays where it is.
    Rig r;
    CraneTrailer& c = r.Trailer();
    c.rope = NodeOf(r.ropeTop);
    c.ropefollow = NodeOf(r.tip);
    // The crane has no Rope reference here, so even its own target stays at 0 while the axis is
    // held.
    r.Hold("Rope", 1, 5);
    EXPECT_FLOAT_EQ(r.ropeTop.node().position().y, 3);
    EXPECT_FLOAT_EQ(c.m_fRopeExtension, 0);
}

TEST(MobileCranes, ProjectorCarAndRodCraneRopeVisibility) {
    {
        Rig r;
        auto* car = r.truck.AddComponent<VehicleController>();
        MobileCrane& c = r.Crane();
        SceneObject& projector = MakeAt(r.e, "Projector", {0, 0, 0});
        c.projector = NodeOf(projector);
        r.e.Step(kStep);
        EXPECT_EQ(c.car(), car);
        EXPECT_FLOAT_EQ(projector.node().position().y, 0);  // no position: no projector step
        c.position = NodeOf(r.tip);
        // A step turns the tip by 0.4 degrees at 4 m from the body's axis, about 0.03 m, so the
        // 0.1 m allowed below covers the lag.
        r.Hold("Body", 1, 10);
        EXPECT_LT(glm::length(projector.node().position() - r.tip.node().position()), 0.1f);  // a step behind
    }
    struct Case {
        const char* what;
        int controls;  // 0 none, 1 inactive, 2 active, 3 active but under an inactive parent
        bool ropeActive;
    };
    const Case cases[] = {
        {"no controls: left as it is", 0, false},
        {"controls inactive", 1, false},
        {"controls active", 2, true},
        {"controls inside an inactive panel", 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Rig r;
        MobileCran& c = r.Cran();
        // Starts inactive, so that an active rope at the end can only have been switched on by the
        // crane.
        r.ropeTop.SetActive(false);
        SceneObject& panel = MakeAt(r.e, "Panel", {0, 0, 0});
        SceneObject& controls = MakeAt(r.e, "Controls", {0, 0, 0}, &panel);
        controls.SetActive(k.controls != 1);
        // In the last case the controls' own flag is on but their parent is off, which tells a
        // check of the whole hierarchy from a check of the object alone.
        panel.SetActive(k.controls != 3);
        if (k.controls) c.controls = controls.ref();
        // Stretching the boom along y leaves the tip at (0, 2, -4), because every node below the
        // boom has a local y of 0.
        r.Hold("Rod", 1, 1);
        EXPECT_EQ(r.ropeTop.activeSelf(), k.ropeActive);
        // The rope is kept on the rod's tip, active or not.
        EXPECT_LT(glm::length(r.ropeTop.node().position() - glm::vec3(0, 2, -4)), 1e-4f);
    }
}

// The truck crane's rope hangs from a vehicle whose suspension pushes the chassis after every
// physics step. Paying out, the hook must go down with the rope, not fall free and be stopped dead
// at the rope's end again and again.
TEST(MobileCranes, PayingOutLowersTheHookSmoothlyFromAVehicle) {
    Engine e;
    SceneObject& ground = MakeAt(e, "Ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->size = {60, 1, 60};
    SceneObject& truck = MakeAt(e, "Truck", {0, 0.05f, 0});
    auto* chassis = truck.AddComponent<Rigidbody>();
    chassis->mass = 12000;
    truck.AddComponent<BoxCollider>()->size = {2.4f, 1, 7};
    auto* car = truck.AddComponent<VehicleController>();
    car->throttleAxis = "Drive";
    car->wheelRadius = 0.5f;
    SceneObject& top = MakeAt(e, "Tip", {0, 7, 6}, &truck);
    SceneObject& hook = MakeAt(e, "Hook", {0, 4, 6});
    auto* hb = hook.AddComponent<Rigidbody>();
    hb->mass = 30;
    hb->constraints = RigidbodyConstraints::FreezeRotation;
    hook.AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.6f};
    auto* rope = top.AddComponent<Rope>();
    rope->length = 14;
    rope->speed = 2;
    rope->acceleration = 3;
    rope->hook = hb->refAs<Rigidbody>();
    auto* crane = truck.AddComponent<MobileCrane>();
    crane->ropecontroll = "Rope";
    crane->Rope = rope->refAs<Rope>();
    crane->RopeExtensionSpeed = 1.5f;
    // Close to the 3.05 m between tip and hook at the start, so the hook begins with hardly any
    // slack or pull.
    crane->m_fRopeExtension = 3;
    // Two seconds for the vehicle and the hook to settle, so that their first movements are not
    // measured as jolts.
    e.StepFrames(100, kStep);

    e.System<Input>().SetAxis("Rope", 1);
    glm::vec3 p1 = hook.node().position(), p2 = p1;
    float worstJolt = 0, worstLag = 0;
    for (int i = 0; i < 150; ++i) {
        // Read before the step, so that the difference afterwards is what this one step paid out.
        const float paidOut = rope->extension();
        e.Step(kStep);
        const glm::vec3 p = hook.node().position();
        // The difference between two successive moves: 0 at constant speed, and 1.5 x 0.02 = 0.03
        // m for a dead stop from full speed.
        worstJolt = std::max(worstJolt, glm::length(p - 2.0f * p1 + p2));
        // Once the winch runs, the hook goes down as far as the rope was paid out in the step.
        if (i > 10) worstLag = std::max(worstLag, std::abs((p1.y - p.y) - (rope->extension() - paidOut)));
        p2 = p1;
        p1 = p;
    }
    EXPECT_LT(worstJolt, 0.02f);  // a stop at the rope's end from 1.5 m/s would be 3 cm
    EXPECT_LT(worstLag, 0.005f);
    // The hook must still be going down at close to the 1.5 m/s asked for; one that hung still
    // would pass the jolt test too.
    EXPECT_LT(hb->velocity().y, -1.4f);
    EXPECT_NEAR(glm::length(hook.node().position() - top.node().position()), rope->extension(), 0.05f);
}

}  // namespace
}  // namespace gw
