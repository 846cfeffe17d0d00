/*
 * Checks the axis-driven excavator: which joints each control scheme moves, how a single stick
 * passes its movement from boom to arm to bucket, and how the joints are clamped. Rig is a
 * template so that ExcavatorControl and ExcavatorControlAuto share the same nodes and limits. Its
 * constructor runs one step with the axes at 0; a test then places joints, sets axes and runs more
 * steps. Unlike a drive that refuses a step at the limit, this one clamps the angle, so a joint
 * stops exactly on it.
 */
#include "machines/excavator_control.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "machines/excavator_control_auto.h"
#include "platform/core/engine.h"
#include "platform/core/field_context.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

#include "machine_test_support.h"

namespace gw {
namespace {

using test::NodeOf;

// An excavator rig of plain nodes: body (y), boom, arm and bucket (z), and a marker.
template <class Controller>
struct Rig {
    // engine has to be declared first: members are initialised in declaration order, and the
    // references below are created from it.
    Engine engine;
    SceneObject& root = engine.CreateObject("Excavator");
    SceneObject& body = engine.CreateObject("Body");
    SceneObject& boom = engine.CreateObject("Boom");
    SceneObject& arm = engine.CreateObject("Arm");
    SceneObject& bucket = engine.CreateObject("Bucket");
    SceneObject& marker = engine.CreateObject("Projector");
    SceneObject& target = engine.CreateObject("Pos");
    Controller* control = nullptr;

    // The limits are given in the 0 to 360 form in which the nodes report their angles, for
    // example 200 to 300 for the arm. The starting angles lie inside them, so the step at the end
    // of the constructor clamps nothing.
    Rig() {
        body.SetParent(&root);
        boom.SetParent(&body);
        arm.SetParent(&boom);
        bucket.SetParent(&arm);
        control = root.AddComponent<Controller>();
        control->body = NodeOf(body);
        control->lBow = NodeOf(boom);
        control->arm = NodeOf(arm);
        control->hand = NodeOf(bucket);
        control->projector = NodeOf(marker);
        control->pos = NodeOf(target);
        control->minBody = 0, control->maxBody = 180;
        control->minLBow = 20, control->maxLBow = 60;
        control->minArm = 200, control->maxArm = 300;
        control->minHand = 10, control->maxHand = 120;
        body.node().SetLocalEulerAngles({0, 90, 0});
        boom.node().SetLocalEulerAngles({0, 0, 40});
        arm.node().SetLocalEulerAngles({0, 0, 250});
        bucket.node().SetLocalEulerAngles({0, 0, 60});
        engine.Step(0.02f);  // Start; the first physics step runs with every axis at 0
    }
    // The axis names do not match the joints one to one: "ExcvatorArm" moves the boom, and
    // "ExcvatorForeArm" is read into StateArm. Values stay set until the next call.
    void Axes(float body_, float arm_, float foreArm, float hand) {
        engine.System<Input>().SetAxis("ExcvatorBody", body_);
        engine.System<Input>().SetAxis("ExcvatorArm", arm_);
        engine.System<Input>().SetAxis("ExcvatorForeArm", foreArm);
        engine.System<Input>().SetAxis("ExcvatorHand", hand);
    }
    // A step is 0.02 s, so 50 steps make one second, and at MovementSpeed 2 one step at full
    // deflection moves a joint by 0.04 degrees.
    void Steps(int n) { engine.StepFrames(n, 0.02f); }
    float Y(SceneObject& o) const { return o.node().localEulerAngles().y; }
    float Z(SceneObject& o) const { return o.node().localEulerAngles().z; }
};

using Control = ExcavatorControl::Control;

TEST(ExcavatorControl, SchemesDriveTheirJoints) {
    // One second of full deflection on every axis at MovementSpeed 2 (2 degrees per second), with
    // the boom at its max: only the single stick runs on into the arm.
    struct Case { Control scheme; float body, boom, arm, bucket; };
    for (Case c : {Case{Control::SingleAuto, 92, 60, 250, 60}, {Control::DualStick, 92, 60, 250, 60},
                   {Control::SingleStick, 92, 60, 252, 60}}) {
        Rig<ExcavatorControl> r;
        r.control->ControlType = c.scheme;
        r.boom.node().SetLocalEulerAngles({0, 0, 60});
        r.Axes(1, 1, 1, 1);
        // 50 steps of 0.04 degrees give 2 degrees: the body goes from 90 to 92. The boom is
        // already at 60, so the single stick moves the arm from 250 to 252; the bucket waits
        // because the arm is still short of 300.
        r.Steps(50);
        EXPECT_NEAR(r.Y(r.body), c.body, 1e-3) << static_cast<int>(c.scheme);
        EXPECT_FLOAT_EQ(r.Z(r.boom), c.boom);
        EXPECT_NEAR(r.Z(r.arm), c.arm, 1e-3);
        EXPECT_FLOAT_EQ(r.Z(r.bucket), c.bucket);
        EXPECT_FLOAT_EQ(r.control->StateArm, 1);
        EXPECT_FLOAT_EQ(r.control->StateHand, 1);
    }
}

TEST(ExcavatorControl, DualStickIgnoresForeArmAndHandAxes) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::DualStick;
    // The two axes get opposite values, so StateArm equal to v also shows which of them it is read
    // from.
    for (float v : {1.0f, -1.0f, 0.5f}) {
        r.Axes(0, 0, v, -v);
        r.Steps(25);
        EXPECT_FLOAT_EQ(r.Z(r.arm), 250);
        EXPECT_FLOAT_EQ(r.Z(r.bucket), 60);
        EXPECT_FLOAT_EQ(r.Z(r.boom), 40);
        EXPECT_FLOAT_EQ(r.control->StateArm, v);
    }
}

TEST(ExcavatorControl, SingleStickMovesTheArmInTheStepTheBoomIsClamped) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::SingleStick;
    r.boom.node().SetLocalEulerAngles({0, 0, 59.99f});
    r.Axes(0, 1, 0, 0);
    r.Steps(1);  // 59.99 + 0.04 clamps to 60: the arm already moves by 0.04
    EXPECT_FLOAT_EQ(r.Z(r.boom), 60);
    EXPECT_NEAR(r.Z(r.arm), 250.04f, 1e-4);
    EXPECT_FLOAT_EQ(r.Z(r.bucket), 60);
    // The arm runs to its max, then the bucket follows; every joint stays inside its limits.
    r.Steps(50 * 30);
    EXPECT_FLOAT_EQ(r.Z(r.boom), 60);
    // From 250.04 the arm has 49.96 degrees to go, just under 25 s at 2 degrees a second. What is
    // left of the 30 s moves the bucket by about 10 degrees, from 60 to 70.
    EXPECT_FLOAT_EQ(r.Z(r.arm), 300);
    EXPECT_NEAR(r.Z(r.bucket), 70, 0.1f);  // about 5 s of the 30 left for the bucket
    // Reversing moves the boom first and stops the others.
    r.Axes(0, -1, 0, 0);
    // Ten steps of 0.04 take the boom from 60 to 59.6. It is no longer at a limit, so the arm
    // keeps its 300.
    r.Steps(10);
    EXPECT_NEAR(r.Z(r.boom), 59.6f, 1e-3);
    EXPECT_FLOAT_EQ(r.Z(r.arm), 300);
}

// Going down, the arm joins in before the boom has reached its minimum. From 20.74 the boom steps
// to 20.70, which floors to 20, so the arm moves to 249.96 in the same step. From 21.1 it steps to
// 21.06, which floors to 21, and the arm stays.
TEST(ExcavatorControl, NegativeChainFloorsTheBoomToAWholeDegree) {
    // 20.7 counts as at a min of 20 (floored); 21.0 does not.
    struct Case { float boom; float armAfter; };
    for (Case c : {Case{20.74f, 249.96f}, {21.1f, 250.0f}}) {
        Rig<ExcavatorControl> r;
        r.control->ControlType = Control::SingleStick;
        r.boom.node().SetLocalEulerAngles({0, 0, c.boom});
        r.Axes(0, -1, 0, 0);
        r.Steps(1);
        EXPECT_NEAR(r.Z(r.boom), c.boom - 0.04f, 1e-4) << c.boom;
        EXPECT_NEAR(r.Z(r.arm), c.armAfter, 1e-4) << c.boom;
    }
}

// The axis value scales the speed instead of being cut to a whole number: 100 * 0.02 s * 2 * 0.5 =
// 2 degrees.
TEST(ExcavatorControl, PartialDeflectionMovesAtHalfSpeed) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::SingleAuto;
    r.Axes(-0.5f, 0.5f, 0, 0);
    r.Steps(100);  // 2 s at 1 degree per second
    EXPECT_NEAR(r.Y(r.body), 88, 1e-3);
    EXPECT_NEAR(r.Z(r.boom), 42, 1e-3);
}

// The clamp works on the 0 to 360 reading. A body at -10 reads 350 and is pulled to 180, although
// 0 would be nearer.
TEST(ExcavatorControl, JointsOutsideTheirLimitsAreHeldInsideWithTheAxesReleased) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::DualStick;
    r.body.node().SetLocalEulerAngles({0, -10, 0});  // reads 350, above maxBody
    r.boom.node().SetLocalEulerAngles({0, 0, 5});
    r.Steps(1);
    EXPECT_FLOAT_EQ(r.Y(r.body), 180);
    EXPECT_FLOAT_EQ(r.Z(r.boom), 20);
}

TEST(ExcavatorControl, UnknownSchemeMovesNothingButTheMarkerFollows) {
    Rig<ExcavatorControl> r;
    // Level data store the scheme as an int; 3 names none and is kept.
    ImmediateReadContext ctx([](const std::string&) -> SceneObject* { return nullptr; });
    // The field is looked up in the type description and read from JSON, the way stored data would
    // reach it. A number is taken as it is, a string has to name a scheme.
    const FieldInfo* f = r.control->type().FindField("ControlType");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->read(r.control, Json(3), ctx));
    EXPECT_EQ(static_cast<int>(r.control->ControlType), 3);
    EXPECT_FALSE(f->read(r.control, Json("Triple"), ctx));
    ASSERT_TRUE(f->read(r.control, Json("DualStick"), ctx));
    EXPECT_EQ(r.control->ControlType, Control::DualStick);
    // Reading "DualStick" has replaced the 3, so it is set again for the movement check below.
    r.control->ControlType = static_cast<Control>(3);

    r.target.node().SetPosition({3, 4, 5});
    r.Axes(1, 1, 1, 1);
    r.Steps(20);
    EXPECT_FLOAT_EQ(r.Y(r.body), 90);
    EXPECT_FLOAT_EQ(r.Z(r.boom), 40);
    EXPECT_FLOAT_EQ(r.Z(r.arm), 250);
    EXPECT_EQ(r.marker.node().position(), glm::vec3(3, 4, 5));
    EXPECT_FLOAT_EQ(r.control->StateLBow, 1);  // the axes are still read
}

TEST(ExcavatorControl, DisabledControllerFreezesJointsAndMarker) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::SingleStick;
    r.Axes(1, 1, 0, 0);
    r.control->SetEnabled(false);
    // The target moves after the constructor's step, so the marker is still at the origin and
    // stays there while the component is disabled.
    r.target.node().SetPosition({1, 1, 1});
    r.Steps(10);
    EXPECT_FLOAT_EQ(r.Z(r.boom), 40);
    EXPECT_EQ(r.marker.node().position(), glm::vec3(0));
    r.control->SetEnabled(true);
    // Movement resumes from the frozen angle, with no catching up for the disabled steps: 10 *
    // 0.04 = 0.4 degrees.
    r.Steps(10);
    EXPECT_NEAR(r.Z(r.boom), 40.4f, 1e-4);
    EXPECT_EQ(r.marker.node().position(), glm::vec3(1, 1, 1));
}

TEST(ExcavatorControl, MissingReferencesAreSkipped) {
    Rig<ExcavatorControl> r;
    r.control->ControlType = Control::SingleStick;
    // Only the component's references are cleared; the nodes still exist, so their angles can be
    // read afterwards.
    r.control->pos.reset();
    r.control->hand.reset();
    r.control->body.reset();
    // Boom and arm are put at their maximum so that the stick's movement reaches the bucket, whose
    // reference is missing.
    r.boom.node().SetLocalEulerAngles({0, 0, 60});
    r.arm.node().SetLocalEulerAngles({0, 0, 300});
    r.Axes(1, 1, 0, 0);
    r.Steps(5);
    EXPECT_EQ(r.marker.node().position(), glm::vec3(0));
    EXPECT_FLOAT_EQ(r.Y(r.body), 90);
    EXPECT_FLOAT_EQ(r.Z(r.bucket), 60);
}

// The same chain runs without a scheme to choose: the boom clamps at 60 and the arm moves 0.04 in
// that step. The missing ControlType field shows that data cannot select another scheme.
TEST(ExcavatorControlAuto, AlwaysRunsTheSingleStickChain) {
    Rig<ExcavatorControlAuto> r;
    r.boom.node().SetLocalEulerAngles({0, 0, 59.99f});
    r.target.node().SetPosition({0, 2, 0});
    r.Axes(-1, 1, -1, -1);
    r.Steps(1);
    EXPECT_FLOAT_EQ(r.Z(r.boom), 60);
    EXPECT_NEAR(r.Z(r.arm), 250.04f, 1e-4);
    EXPECT_NEAR(r.Y(r.body), 89.96f, 1e-4);
    EXPECT_FLOAT_EQ(r.Z(r.bucket), 60);  // "ExcvatorHand" drives nothing
    EXPECT_EQ(r.marker.node().position(), glm::vec3(0, 2, 0));
    EXPECT_EQ(r.control->type().FindField("ControlType"), nullptr);
    EXPECT_FLOAT_EQ(r.control->MovementSpeed, 2);
}

}  // namespace
}  // namespace gw
