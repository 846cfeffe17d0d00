/*
 * Checks the functions that turn a joint from an input and keep it near its limits, mostly on bare
 * Nodes with no engine running. A node's angles read back in [0, 360), so the step drives compare
 * the signed angle with their limits. They test first and then add a whole step, so a joint can
 * pass its limit by less than one step. The rate drive clamps after moving instead. The chains
 * build on these drives and hand the motion to the next link when an earlier one is at its limit.
 */
#include "machines/joint_drive.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using namespace JointDrive;

// The digital reading does not round: 0.99 gives 0, while the analog reading of the same axis
// still gives 0.99.
TEST(JointDrive, DigitalReadingNeedsFullDeflection) {
    struct Case { float value; int expected; };
    for (Case c : {Case{0.99f, 0}, {1.0f, 1}, {-1.0f, -1}, {-0.99f, 0}, {0.0f, 0}, {0.5f, 0}}) {
        Engine engine;
        engine.System<Input>().SetAxis("ExcvatorArm", c.value);
        EXPECT_EQ(DigitalAxis(engine, "ExcvatorArm"), c.expected) << c.value;
        EXPECT_FLOAT_EQ(AnalogAxis(engine, "ExcvatorArm"), c.value);
    }
}

// The result lies in (-180, 180]: 180 itself is kept, and 181 becomes 181 - 360 = -179.
TEST(JointDrive, SignedAngleMapsOnlyAbove180) {
    struct Case { float in, out; };
    for (Case c : {Case{180.0f, 180.0f}, {181.0f, -179.0f}, {180.001f, 180.001f - 360.0f}, {0.0f, 0.0f}, {359.0f, -1.0f}, {90.0f, 90.0f}})
        EXPECT_FLOAT_EQ(SignedAngle(c.in), c.out) << c.in;
}

TEST(JointDrive, ReadBackThroughTheNode) {
    // 180 is tested as 180 (a max of 180 stops it), 181 as -179 (far from max: it moves).
    Node joint;
    float angle = 0;
    joint.SetLocalEulerAngles({0, 0, 180});
    EXPECT_FALSE(StepDrive(joint, 2, -90, 180, {0, 0, 1}, +1, angle));
    EXPECT_FLOAT_EQ(angle, 180);
    joint.SetLocalEulerAngles({0, 0, 181});
    EXPECT_TRUE(StepDrive(joint, 2, -90, 180, {0, 0, 1}, +1, angle));
    // The out value is the angle that was tested, not the one reached: it says -179 while the node
    // has already moved to 182.
    EXPECT_FLOAT_EQ(angle, -179);
    EXPECT_FLOAT_EQ(joint.localEulerAngles().z, 182);
}

// 10.3 is above the min of 10, so the whole step of 0.6 is taken and the joint ends at 9.7, below
// the min. The next step down is refused without pulling the joint back, and a step up is still
// allowed because only the limit ahead is tested.
TEST(JointDrive, StepDriveTestsBeforeTheStep) {
    Node joint;
    float angle = 0;
    joint.SetLocalEulerAngles({10.3f, 0, 0});
    EXPECT_TRUE(StepDrive(joint, 0, 10, 50, {0.6f, 0, 0}, -1, angle));
    EXPECT_NEAR(joint.localEulerAngles().x, 9.7f, 1e-5);
    EXPECT_FALSE(StepDrive(joint, 0, 10, 50, {0.6f, 0, 0}, -1, angle));
    EXPECT_NEAR(joint.localEulerAngles().x, 9.7f, 1e-5);
    EXPECT_TRUE(StepDrive(joint, 0, 10, 50, {0.6f, 0, 0}, +1, angle));
    EXPECT_NEAR(joint.localEulerAngles().x, 10.3f, 1e-5);
}

TEST(JointDrive, JointAtItsMinMovesOnlyTowardsMax) {
    Node joint;
    float angle = 0;
    joint.SetLocalEulerAngles({0, 0, -20});  // reads 340, signed -20
    EXPECT_FALSE(StepDrive(joint, 2, -20, 20, {0, 0, 1}, -1, angle));
    EXPECT_FLOAT_EQ(joint.localEulerAngles().z, 340);
    EXPECT_TRUE(StepDrive(joint, 2, -20, 20, {0, 0, 1}, +1, angle));
    EXPECT_FLOAT_EQ(joint.localEulerAngles().z, 341);
}

// The step is scaled by the input: 2 * -0.5 = -1 takes 10 to 9. An input of 0 counts as no move
// and returns false.
TEST(JointDrive, AnalogStepScalesByTheValue) {
    Node joint;
    float angle = 0;
    joint.SetLocalEulerAngles({0, 10, 0});
    EXPECT_TRUE(AnalogStepDrive(joint, 1, -45, 45, {0, 2, 0}, -0.5f, angle));
    EXPECT_FLOAT_EQ(joint.localEulerAngles().y, 9);
    EXPECT_FALSE(AnalogStepDrive(joint, 1, -45, 45, {0, 2, 0}, 0.0f, angle));
    EXPECT_FLOAT_EQ(joint.localEulerAngles().y, 9);
}

// Here the raw angle is clamped, so -10 reads as 350 and lands on the max of 40, not on the min of
// 0. The next call moves by -1 * 30 * 0.02 = -0.6, to 39.4.
TEST(JointDrive, RateDriveClampsRawReadBackEvenAtZeroInput) {
    Node joint;
    glm::vec3 vec{0};
    joint.SetLocalEulerAngles({0, 0, -10});  // reads 350
    RateDrive(joint, 2, 0, 40, 0.0f, 30, 0.02f, vec);
    EXPECT_FLOAT_EQ(joint.localEulerAngles().z, 40);
    EXPECT_FLOAT_EQ(vec.z, 40);
    RateDrive(joint, 2, 0, 40, -1.0f, 30, 0.02f, vec);
    EXPECT_NEAR(joint.localEulerAngles().z, 39.4f, 1e-4);
}

TEST(JointDrive, StepChainOverflowsWhileTheFirstIsAtItsLimit) {
    Node a, b;
    float angleA = 0, angleB = 0;
    a.SetLocalEulerAngles({0, 0, 19});
    b.SetLocalEulerAngles({0, 0, 0});
    // Links hold plain pointers to the nodes and angles, so these must outlive the chain. The
    // order of the links is their priority, and the returned index names the link that moved.
    std::vector<ChainLink> chain{{&a, 2, -20, 20, {0, 0, 1}, &angleA}, {&b, 2, -30, 30, {0, 0, 2}, &angleB}};
    EXPECT_EQ(StepChain(chain, +1), 0);  // 19 -> 20
    EXPECT_EQ(StepChain(chain, +1), 1);  // a at its max: b moves
    EXPECT_EQ(StepChain(chain, +1), 1);
    EXPECT_FLOAT_EQ(a.localEulerAngles().z, 20);
    EXPECT_FLOAT_EQ(b.localEulerAngles().z, 4);
    EXPECT_EQ(StepChain(chain, -1), 0);  // reversing moves a off its limit first, b stops
    EXPECT_FLOAT_EQ(b.localEulerAngles().z, 4);
}

// The limit test and the step use the caller's stored vector, and the node is only written from
// it. So copyA may hold -1 while its node reads 359.
TEST(JointDrive, HeldChainUsesTheOwnersCopy) {
    Node a, b;
    glm::vec3 copyA{0, 0, 1}, copyB{0, 0, 0};
    float angleA = 0, angleB = 0;
    std::vector<HeldLink> chain{{&copyA, &a, 2, -1, 10, 2, &angleA}, {&copyB, &b, 2, -5, 5, 1, &angleB}};
    EXPECT_EQ(HeldChain(chain, -1), 0);  // 1 -> -1: the copy leaves [0, 360)
    EXPECT_FLOAT_EQ(copyA.z, -1);
    EXPECT_FLOAT_EQ(a.localEulerAngles().z, 359);
    EXPECT_EQ(HeldChain(chain, -1), 1);  // -1 is tested as -1, at its min
    EXPECT_FLOAT_EQ(copyB.z, -1);
}

TEST(JointDrive, RateChainDrivesTheNextJointAtTheLimit) {
    Node boom, arm;
    glm::vec3 vb{0}, va{0};
    boom.SetLocalEulerAngles({0, 0, 39.9f});
    arm.SetLocalEulerAngles({0, 0, 10});
    // One step is 30 * 0.02 = 0.6 degrees. The boom would reach 40.5 and is clamped to 40, while
    // the arm goes from 10 to 10.6.
    std::vector<RateLink> chain{{&boom, 2, 0, 40, 30, &vb}, {&arm, 2, 0, 90, 30, &va}};
    RateChain(chain, 1.0f, 0.02f);  // boom reaches 40 (clamped): the arm moves in the same step
    EXPECT_FLOAT_EQ(boom.localEulerAngles().z, 40);
    EXPECT_NEAR(arm.localEulerAngles().z, 10.6f, 1e-4);
    RateChain(chain, -1.0f, 0.02f);  // boom leaves its max; 39.4 floored is above min: arm stays
    EXPECT_NEAR(arm.localEulerAngles().z, 10.6f, 1e-4);
    boom.SetLocalEulerAngles({0, 0, 0.5f});
    RateChain(chain, -1.0f, 0.02f);  // boom clamps to 0 and floors to 0 <= min: arm moves down
    EXPECT_NEAR(arm.localEulerAngles().z, 10.0f, 1e-4);
}

}  // namespace
}  // namespace gw
