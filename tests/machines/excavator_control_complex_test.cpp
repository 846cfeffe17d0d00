/*
 * Steps an engine over a machine with four jointed parts and checks what the component does to its
 * joints, flags, tracks and the level. A test builds a Digger, writes the State inputs straight
 * into the component, steps the engine and reads the result back. Joint angles go through Signed,
 * because a negative turn can read back from the node as a value near 360. Inputs stay held until
 * a test overwrites them, so the number of steps decides how far a joint travels.
 */
#include "machines/excavator_control_complex.h"

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "machine_test_support.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/settings_store.h"
#include "platform/player/vehicle_controller.h"
#include "platform/services/settings.h"

namespace gw {
namespace {

using test::kStep;
using test::Signed;

// Joint limits: body [-90, 90] on y, boom [-30, 40], arm [-60, 50], bucket [-40, 120] on z.
struct Digger {
    // Declared first, so it is constructed before the handles below and destroyed after them; root
    // and c point at objects this engine made.
    Engine engine;
    SceneObject* root = nullptr;
    ExcavatorControlComplex* c = nullptr;
    Ref<Node> body, lBow, arm, hand;
    explicit Digger(int level = 1) {
        // Stored before any object exists, so the component finds the level whenever it first
        // reads it.
        Settings(engine).SetInt("level", level);
        root = &engine.CreateObject("Excavator");
        body = test::MakeJoint(engine, *root, "Body");
        // Each joint hangs from the one before. Turning the boom carries the arm and bucket along,
        // but leaves their local angles, which the tests read, unchanged.
        lBow = test::MakeJoint(engine, *body->object(), "Boom");
        arm = test::MakeJoint(engine, *lBow->object(), "Arm");
        hand = test::MakeJoint(engine, *arm->object(), "Bucket");
        c = root->AddComponent<ExcavatorControlComplex>();
        c->body = body;
        c->lBow = lBow;
        c->arm = arm;
        c->hand = hand;
        c->minBody = -90, c->maxBody = 90;
        c->minLBow = -30, c->maxLBow = 40;
        c->minArm = -60, c->maxArm = 50;
        c->minHand = -40, c->maxHand = 120;
    }
    // Puts the bucket at an exact angle, then holds the input for the given steps. Flags from
    // earlier calls are not reset, so a test can chain calls and watch one flag replace another.
    void Bucket(float angleZ, int input, int steps = 1) {
        hand->SetLocalEulerAngles({0, 0, angleZ});
        c->StateHand = input;
        engine.StepFrames(steps, kStep);
    }
};

TEST(ExcavatorControlComplex, EachInputStepsItsJointByItsFixedStep) {
    struct Case {
        const char* what;
        // Member pointers let one loop body serve every joint. The component is the index into the
        // Euler angles, 1 for y and 2 for z, and after is the change for one step.
        int ExcavatorControlComplex::*input;
        Ref<Node> Digger::*joint;
        int component;
        int value;
        float after;
    };
    const Case cases[] = {
        {"body +1", &ExcavatorControlComplex::StateBody, &Digger::body, 1, 1, 0.8f},
        {"body -1", &ExcavatorControlComplex::StateBody, &Digger::body, 1, -1, -0.8f},
        {"boom +1", &ExcavatorControlComplex::StateLBow, &Digger::lBow, 2, 1, 0.6f},
        {"boom -1", &ExcavatorControlComplex::StateLBow, &Digger::lBow, 2, -1, -0.6f},
        {"arm +1", &ExcavatorControlComplex::StateArm, &Digger::arm, 2, 1, 0.4f},
        {"arm -1", &ExcavatorControlComplex::StateArm, &Digger::arm, 2, -1, -0.4f},
        {"bucket +1", &ExcavatorControlComplex::StateHand, &Digger::hand, 2, 1, 2},
        {"bucket -1", &ExcavatorControlComplex::StateHand, &Digger::hand, 2, -1, -2},
        {"body 2 is no input", &ExcavatorControlComplex::StateBody, &Digger::body, 1, 2, 0},
        {"bucket -2 is no input", &ExcavatorControlComplex::StateHand, &Digger::hand, 2, -2, 0},
    };
    for (const Case& k : cases) {
        // A new machine for each case, so no input or angle carries over from the previous one.
        Digger d;
        d.c->*k.input = k.value;
        // Three steps show that the change adds up: body +1 gives 3 * 0.8 = 2.4 degrees.
        d.engine.StepFrames(3, kStep);
        const Ref<Node>& joint = d.*k.joint;
        EXPECT_NEAR(Signed(joint, k.component), 3 * k.after, 1e-4) << k.what;
        for (int other = 0; other < 3; ++other)
            if (other != k.component) {
                EXPECT_FLOAT_EQ(joint->localEulerAngles()[other], 0) << k.what;
            }
    }
}

TEST(ExcavatorControlComplex, HeldInputsStopWithinOneStepOfTheLimits) {
    Digger d;
    d.c->StateBody = d.c->StateLBow = d.c->StateArm = d.c->StateHand = 1;
    // Long enough for the slowest climb, the arm's 50 / 0.4 = 125 steps. The limit is tested
    // before a step, so a joint may pass it by less than one step: the body goes from 89.6 to 90.4
    // and is then refused.
    d.engine.StepFrames(400, kStep);
    EXPECT_GE(Signed(d.body, 1), 90);
    EXPECT_LT(Signed(d.body, 1), 90.8f);
    EXPECT_GE(Signed(d.lBow, 2), 40);
    EXPECT_LT(Signed(d.lBow, 2), 40.6f);
    EXPECT_GE(Signed(d.arm, 2), 50);
    EXPECT_LT(Signed(d.arm, 2), 50.4f);
    EXPECT_GE(Signed(d.hand, 2), 120);
    EXPECT_LT(Signed(d.hand, 2), 122);
    d.c->StateBody = d.c->StateLBow = d.c->StateArm = d.c->StateHand = -1;
    // A joint resting just past its max must still accept steps the other way. The body needs
    // about 226 steps of 0.8 to get from 90.4 to below -90.
    d.engine.StepFrames(800, kStep);
    EXPECT_LE(Signed(d.body, 1), -90);
    EXPECT_GT(Signed(d.body, 1), -90.8f);
    EXPECT_LE(Signed(d.hand, 2), -40);
    EXPECT_GT(Signed(d.hand, 2), -42);
}

TEST(ExcavatorControlComplex, BucketAngleBeforeTheStepDecidesScoopingAndTipping) {
    struct Case {
        const char* what;
        float start;
        int input;
        bool pickNow, dropNow;
    };
    const Case cases[] = {
        {"towards min below 60 scoops", 59, -1, true, false},
        {"towards min at exactly 60 changes nothing", 60, -1, false, false},
        {"towards max at exactly 60 changes nothing", 60, 1, false, false},
        {"towards max above 60 tips", 61, 1, false, true},
        {"towards min above 60 changes nothing", 61, -1, false, false},
        {"towards max below 60 changes nothing", 59, 1, false, false},
        {"a refused step at the min changes nothing", -40, -1, false, false},
        {"a refused step at the max changes nothing", 120, 1, false, false},
    };
    for (const Case& k : cases) {
        Digger d;
        d.Bucket(k.start, k.input);
        EXPECT_EQ(d.c->pickNow, k.pickNow) << k.what;
        EXPECT_EQ(d.c->dropNow, k.dropNow) << k.what;
        // The recorded angle is the one read before the step: starting at 59 with input -1 the
        // bucket moves to 57, yet angle stays 59.
        EXPECT_FLOAT_EQ(d.c->angle, k.start) << k.what;
    }
}

TEST(ExcavatorControlComplex, TippingEndsScoopingAndScoopingEndsTipping) {
    Digger d;
    d.Bucket(30, -1);
    ASSERT_TRUE(d.c->pickNow);
    // Uses the same machine on purpose, since pickNow has to be set already for the tipping step
    // to clear it.
    d.Bucket(61, 1);
    EXPECT_FALSE(d.c->pickNow);
    EXPECT_TRUE(d.c->dropNow);
    d.Bucket(59, -1);
    EXPECT_TRUE(d.c->pickNow);
    EXPECT_FALSE(d.c->dropNow);
}

TEST(ExcavatorControlComplex, FallingToTheFixedHeightLosesTheLevelOnce) {
    struct Case {
        float y;
        bool lost;
    };
    // The first element names Case so that the list's element type can be deduced. The first two
    // heights lie 0.01 apart on either side of the threshold.
    for (Case k : {Case{-114.59f, true}, {-114.58f, false}, {-300, true}, {0, false}}) {
        Digger d;
        auto* gm = d.engine.CreateObject("GameManager").AddComponent<GameManager>();
        d.root->node().SetPosition({5, k.y, 2});
        // The machine is below the height on all five steps, so a count of one shows that the loss
        // is not reported again.
        d.engine.StepFrames(5, kStep);
        EXPECT_EQ(gm->isOver, k.lost) << k.y;
        EXPECT_EQ(d.engine.log().Count("Game Over Fun"), k.lost ? 1 : 0) << k.y;
    }
}

TEST(ExcavatorControlComplex, FallingWithoutAGameManagerIsSkipped) {
    Digger d;
    d.root->node().SetPosition({0, -200, 0});
    d.c->StateBody = 1;
    d.engine.Step(kStep);
    EXPECT_NEAR(Signed(d.body, 1), 0.8f, 1e-5) << "the machine keeps working";
}

TEST(ExcavatorControlComplex, OperatingControlsAreHiddenOnlyAtLevel4) {
    for (int level : {1, 2, 3, 4, 5}) {
        Digger d(level);
        SceneObject& controls = d.engine.CreateObject("Controls");
        // Starts in the opposite of the expected state, so the component has to hide the controls
        // at level 4 and show them at the others.
        controls.SetActive(level == 4 ? true : false);
        d.c->operatingControls = controls.ref();
        d.engine.Step(kStep);
        EXPECT_EQ(controls.activeSelf(), level != 4) << level;
    }
}

TEST(ExcavatorControlComplex, TracksScrollWithGameTimeFromASpeedOf1) {
    struct Case {
        float speed;
        bool scrolls;
    };
    // The speed is compared with its sign, so -3 does not scroll although it is faster than 1.
    for (Case k : {Case{0.99f, false}, {1.0f, true}, {-3.0f, false}, {0, false}, {4, true}}) {
        Digger d;
        auto* left = d.engine.CreateObject("TrackL").AddComponent<MeshRenderer>();
        auto* right = d.engine.CreateObject("TrackR").AddComponent<MeshRenderer>();
        // A start offset other than zero tells tracks that were left alone from tracks that were
        // reset to zero.
        left->textureOffset = right->textureOffset = {0.25f, 0.5f};
        d.c->chainLeft = left->refAs<MeshRenderer>();
        d.c->chainRigh = right->refAs<MeshRenderer>();
        d.c->moveSpeed = 0.7f;
        // A disabled controller keeps the speed it is given, so the test sets it exactly.
        auto* vehicle = d.root->AddComponent<VehicleController>();
        vehicle->SetEnabled(false);
        vehicle->currentSpeed = k.speed;
        d.engine.StepFrames(7, kStep);
        // Speed only decides whether the tracks scroll: 1 and 4 give the same offset, game time
        // times moveSpeed, with y written as 0.
        glm::vec2 expected = k.scrolls ? glm::vec2(static_cast<float>(d.engine.time().time) * 0.7f, 0)
                                       : glm::vec2(0.25f, 0.5f);
        EXPECT_NEAR(left->GetTextureOffset("_MainTex").x, expected.x, 1e-6) << k.speed;
        EXPECT_NEAR(left->GetTextureOffset("_MainTex").y, expected.y, 1e-6) << k.speed;
        EXPECT_EQ(right->textureOffset, left->textureOffset) << k.speed;
        if (k.scrolls) {
            EXPECT_GT(expected.x, 0.09f) << "seven frames of game time";
        }
    }
}

// Only the left track is assigned, so the steps also run with the right one unset.
TEST(ExcavatorControlComplex, TracksStandWithoutAVehicleController) {
    Digger d;
    auto* left = d.engine.CreateObject("TrackL").AddComponent<MeshRenderer>();
    d.c->chainLeft = left->refAs<MeshRenderer>();
    d.c->moveSpeed = 1;
    d.engine.StepFrames(3, kStep);
    EXPECT_EQ(left->textureOffset, glm::vec2(0, 0));
}

}  // namespace
}  // namespace gw
