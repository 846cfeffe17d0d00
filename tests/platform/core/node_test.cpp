/*
 * Checks how a node stores its local pose, derives world values from its parents and reacts when
 * either changes. Euler angles written to a node are expected back exactly, wrapped into 0 to 360,
 * until something writes the rotation another way; from then on they come from the quaternion. The
 * Chain fixture supplies a turned and scaled three-node hierarchy for the world-transform and
 * re-parenting tests, while the others build their own nodes. Expected values are mostly worked
 * out by hand from +z as forward, +x as right and +y as up, so a change of axis convention would
 * break many tests at once.
 */
#include "platform/core/node.h"

#include <cmath>
#include <functional>
#include <vector>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "math_expect.h"

#include "platform/core/math.h"

namespace gw {
namespace {

using test::kX;
using test::kY;
using test::kZ;
using test::ExpectAnglesNear;
using test::ExpectSameRotation;
using test::ExpectVecNear;

// Compares bytes, not values, so it is stricter than ==: 0.0f and -0.0f differ here. That matters
// for wrapping, because fmod(-360, 360) gives -0 while the tables expect a plain 0. A vec3 is
// three floats without padding, so memcmp sees nothing but the components.
bool SameBits(glm::vec3 a, glm::vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// glm matrices are indexed column first, so a failure "at 3,0" means the x translation and not the
// bottom-left element.
void ExpectMatNear(const glm::mat4& a, const glm::mat4& b, float tol = 1e-4f) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], tol) << "at " << c << "," << r;
    }
}

// --- local angles ---------------------------------------------------------------------------

TEST(NodeLocalAngles, ReadBackIsExactModuloOfWhatWasWritten) {
    struct Case {
        glm::vec3 written, read;
    };
    // Each component wraps on its own into [0, 360): -1 becomes 359, 400 becomes 40, and both -360
    // and 720 become 0. Values already in range, such as 359.999, must come back with the same
    // bits, which a round trip through a quaternion could not promise.
    const Case cases[] = {
        {{-1, 40, 180}, {359, 40, 180}},
        {{181, 359.999f, 0}, {181, 359.999f, 0}},
        {{400, -360, 720}, {40, 0, 0}},
        {{-90, 90, -180}, {270, 90, 180}},
        {{0.1f, 1e-3f, 123.456f}, {0.1f, 1e-3f, 123.456f}},
    };
    for (const Case& c : cases) {
        Node n;
        n.SetLocalEulerAngles(c.written);
        const glm::vec3 read = n.localEulerAngles();
        EXPECT_TRUE(SameBits(read, c.read))
            << "wrote " << c.written.x << " " << c.written.y << " " << c.written.z << " read "
            << read.x << " " << read.y << " " << read.z;
        // The rotation is checked against the unwrapped input, since taking whole turns off an
        // angle must not change where the node points.
        ExpectSameRotation(n.localRotation(), EulerToQuat(c.written));

        // Writing back what was read changes nothing, bit for bit.
        n.SetLocalEulerAngles(read);
        EXPECT_TRUE(SameBits(n.localEulerAngles(), read));
    }
}

TEST(NodeLocalAngles, ReadModifyWriteOfOneComponentIsExact) {
    Node joint;
    // Reads back as 359, so the first step of the loop crosses the wrap at 360.
    joint.SetLocalEulerAngles({0, 0, -1});
    for (int step = 0; step < 3; ++step) {
        glm::vec3 v = joint.localEulerAngles();
        v.z += 1.0f;
        joint.SetLocalEulerAngles(v);
    }
    // 359 + 1 = 360 reads 0, then 1, then 2: no drift through a quaternion.
    EXPECT_TRUE(SameBits(joint.localEulerAngles(), glm::vec3(0, 0, 2)));

    joint.SetLocalEulerAngles({40, 0, 0});
    glm::vec3 v = joint.localEulerAngles();
    // 0 - 1 is written as -1 and reads 359, while the untouched x must still be exactly 40.
    v.y -= 1.0f;
    joint.SetLocalEulerAngles(v);
    EXPECT_TRUE(SameBits(joint.localEulerAngles(), glm::vec3(40, 359, 0)));
}

TEST(NodeLocalAngles, QuaternionWritesSwitchToDerivedAngles) {
    struct Case {
        const char* name;
        void (*write)(Node&);
        glm::vec3 expected;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Expected values follow from the angles (0, -1, 0) written first: Rotate adds 10 to -1 and
    // gives 9, the -20 turn reads as 340, and LookAt from the origin towards +x turns the +z
    // forward by 90 about y.
    const Case cases[] = {
        {"SetLocalRotation", [](Node& n) { n.SetLocalRotation(AngleAxis(30, kY)); }, {0, 30, 0}},
        {"SetRotation", [](Node& n) { n.SetRotation(AngleAxis(-20, kX)); }, {340, 0, 0}},
        {"Rotate", [](Node& n) { n.Rotate({0, 10, 0}); }, {0, 9, 0}},
        {"SetEulerAngles", [](Node& n) { n.SetEulerAngles({0, -1, 0}); }, {0, 359, 0}},
        {"LookAt", [](Node& n) { n.LookAt({1, 0, 0}); }, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node n;
        // Gives the node written angles to forget; without them a write that failed to drop the
        // old ones would go unnoticed.
        n.SetLocalEulerAngles({0, -1, 0});
        c.write(n);
        const glm::vec3 read = n.localEulerAngles();
        ExpectAnglesNear(read, c.expected);
        // Zero tolerance: the angles must be the very result of converting the current quaternion,
        // not a remembered value that happens to be close.
        ExpectAnglesNear(read, QuatToEuler(n.localRotation()), 0.0f);
    }
}

TEST(NodeLocalAngles, PositionAndScaleWritesKeepWrittenAngles) {
    Node n;
    n.SetLocalEulerAngles({-1, 40, 0});
    n.SetLocalPosition({1, 2, 3});
    n.SetLocalScale({2, 2, 2});
    // Translate moves along the node's own axes by default and so reads the rotation, yet it must
    // not count as a write to it.
    n.Translate({0, 0, 1});
    EXPECT_TRUE(SameBits(n.localEulerAngles(), glm::vec3(359, 40, 0)));
}

// --- world transforms -----------------------------------------------------------------------

struct Chain : testing::Test {
    // Declared parent first, so destruction runs leaf, mid, root and children go before their
    // parents.
    Node root, mid, leaf;
    void SetUp() override {
        root.SetLocalPosition({10, 0, 0});
        root.SetLocalRotation(AngleAxis(90, kY));
        // The scales of root and mid are uniform, which keeps the chain free of shear. World scale
        // is then a plain product and can be compared exactly by hand.
        root.SetLocalScale({2, 2, 2});
        // With false the node keeps its local values and takes on a new world pose; with true it
        // keeps the world pose and gets new local values.
        mid.SetParent(&root, false);
        mid.SetLocalPosition({0, 0, 1});
        mid.SetLocalRotation(AngleAxis(90, kX));
        leaf.SetParent(&mid, false);
        leaf.SetLocalPosition({0, 0, 3});
        leaf.SetLocalScale({1, 0.5f, 3});
    }
};

TEST_F(Chain, WorldValuesComposeTheParentChain) {
    // The root turns +z into +x and doubles: mid sits 2 along +x from the root.
    ExpectVecNear(mid.position(), {12, 0, 0});
    // World rotation is the parent's times the local one, so mid's turn about x is applied first
    // and the root's turn about y second.
    ExpectSameRotation(mid.rotation(), AngleAxis(90, kY) * AngleAxis(90, kX));
    // Mid's forward is the root's turn of (0,-1,0) = (0,-1,0); the leaf is 3 local units along
    // it, doubled by the root's scale.
    ExpectVecNear(mid.forward(), {0, -1, 0});
    ExpectVecNear(leaf.position(), {12, -6, 0});
    // Component by component: 2 * 1, 2 * 0.5 and 2 * 3.
    ExpectVecNear(leaf.lossyScale(), {2, 1, 6});
    // Mid's turn about x leaves +x alone, and the root then takes +x to -z. For up, mid takes +y
    // to +z and the root takes that to +x.
    ExpectVecNear(mid.right(), {0, 0, -1});
    ExpectVecNear(mid.up(), {1, 0, 0});
}

TEST_F(Chain, MatricesAndPointTransformsAgree) {
    const glm::vec3 p(0.5f, -1, 2);
    // By hand: the leaf's scale makes p (0.5, -0.5, 6) and its position adds 3 to z, giving (0.5,
    // -0.5, 9). Doubled and laid along mid's right, up and forward from (12, 0, 0), that is (11,
    // -18, -1).
    const glm::vec3 world = leaf.TransformPoint(p);
    ExpectVecNear(glm::vec3(leaf.localToWorldMatrix() * glm::vec4(p, 1)), world);
    ExpectVecNear(leaf.InverseTransformPoint(world), p);
    ExpectVecNear(glm::vec3(leaf.worldToLocalMatrix() * glm::vec4(world, 1)), p);
    ExpectMatNear(leaf.worldToLocalMatrix() * leaf.localToWorldMatrix(), glm::mat4(1.0f));
    // Directions are turned, not scaled.
    ExpectVecNear(leaf.TransformDirection(kZ), leaf.forward());
    ExpectVecNear(leaf.InverseTransformDirection(leaf.forward()), kZ);
}

// World poses are kept between reads: every kind of change above a node must reach it.
TEST_F(Chain, KeptWorldPosesFollowEveryChangeAbove) {
    auto expected = [](const Node& n) {  // composed afresh from the local values
        glm::mat4 m(1.0f);
        std::vector<const Node*> up;
        for (const Node* p = &n; p; p = p->parent()) up.push_back(p);
        // The list was filled from the node upwards, so it is walked backwards to multiply root
        // first: root * mid * leaf.
        for (auto it = up.rbegin(); it != up.rend(); ++it) {
            glm::mat4 local = glm::mat4_cast((*it)->localRotation());
            // Scaling the three rotation columns equals rotation * scale, so a point is scaled
            // first, then turned, then moved by column 3.
            for (int c = 0; c < 3; ++c) local[c] *= (*it)->localScale()[c];
            local[3] = glm::vec4((*it)->localPosition(), 1);
            m = m * local;
        }
        return m;
    };
    Node other;
    other.SetLocalPosition({0, 5, 0});
    // The changes build on each other and their order matters: mid moves under other, other itself
    // then moves, mid becomes a root, and finally it returns to the root node. A new entry has to
    // fit the hierarchy left by the one before.
    const std::function<void()> changes[] = {
        [&] { root.SetLocalPosition({1, 2, 3}); },
        [&] { root.SetLocalRotation(AngleAxis(40, kZ)); },
        [&] { root.SetLocalScale({1, 3, 1}); },
        [&] { mid.SetLocalEulerAngles({10, 20, 30}); },
        [&] { mid.SetParent(&other, false); },
        [&] { other.SetPosition({-4, 0, 2}); },
        [&] { mid.SetParent(nullptr, true); },
        [&] { mid.SetParent(&root, true); },
    };
    for (const auto& change : changes) {
        (void)leaf.position();  // read, so that it is kept
        change();
        ExpectMatNear(leaf.localToWorldMatrix(), expected(leaf));
        ExpectVecNear(leaf.position(), glm::vec3(expected(leaf)[3]));
        ExpectVecNear(leaf.TransformPoint({1, 1, 1}), glm::vec3(expected(leaf) * glm::vec4(1, 1, 1, 1)));
        // Identity, as glm::quat takes w first. Forward is rebuilt from rotations alone because
        // directions ignore scale; once the root is scaled (1, 3, 1), the matrix's z column may no
        // longer point the same way.
        glm::quat turn(1, 0, 0, 0);
        for (const Node* n = &leaf; n; n = n->parent()) turn = n->localRotation() * turn;
        ExpectVecNear(leaf.forward(), turn * kZ);
    }
    // A parent that goes leaves its children at their local pose, as roots.
    auto gone = std::make_unique<Node>();
    gone->SetLocalPosition({7, 7, 7});
    Node orphan;
    orphan.SetParent(gone.get(), false);
    orphan.SetLocalPosition({1, 0, 0});
    // 7 + 1 on x. The read also makes the orphan keep a world pose based on the parent that is
    // about to go.
    ExpectVecNear(orphan.position(), {8, 7, 7});
    gone.reset();
    ExpectVecNear(orphan.position(), {1, 0, 0});
}

TEST_F(Chain, WorldWritesLandWhereAsked) {
    // The world position has to be converted into mid's frame. The offset from mid is (-11, 2, 3);
    // measured along mid's axes and halved for the root's scale, it becomes local (-1.5, -5.5,
    // -1).
    leaf.SetPosition({1, 2, 3});
    ExpectVecNear(leaf.position(), {1, 2, 3});
    const glm::quat q = EulerToQuat({10, 20, 30});
    leaf.SetRotation(q);
    ExpectSameRotation(leaf.rotation(), q);
    leaf.SetEulerAngles({0, 45, 0});
    ExpectAnglesNear(leaf.eulerAngles(), {0, 45, 0});
    // Writes both at once, so neither half may disturb the other.
    leaf.SetPositionAndRotation({-4, 0, 4}, AngleAxis(10, kZ));
    ExpectVecNear(leaf.position(), {-4, 0, 4});
    ExpectSameRotation(leaf.rotation(), AngleAxis(10, kZ));
}

TEST_F(Chain, ZeroScaleDoesNotPoisonInverses) {
    // A zero scale on y leaves the chain's matrix without an inverse, and a plain division by it
    // would give infinities or NaN. Only finite results are asked for, not particular ones.
    root.SetLocalScale({2, 0, 2});
    const glm::vec3 local = leaf.InverseTransformPoint({3, 4, 5});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    const glm::mat4 m = leaf.worldToLocalMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
    }
}

// --- re-parenting ---------------------------------------------------------------------------

TEST_F(Chain, SetParentKeepsWorldPoseOrLocalValues) {
    Node other;
    other.SetLocalPosition({0, 5, 0});
    other.SetLocalRotation(AngleAxis(45, kZ));
    // A uniform scale again, so the leaf's world scale of (2, 1, 6) can be kept exactly by a local
    // scale of (0.5, 0.25, 1.5).
    other.SetLocalScale({4, 4, 4});

    const glm::vec3 worldPos = leaf.position();
    const glm::quat worldRot = leaf.rotation();
    const glm::vec3 worldScale = leaf.lossyScale();
    ASSERT_TRUE(leaf.SetParent(&other, true));
    EXPECT_EQ(leaf.parent(), &other);
    EXPECT_EQ(mid.childCount(), 0);
    ExpectVecNear(leaf.position(), worldPos);
    ExpectSameRotation(leaf.rotation(), worldRot);
    ExpectVecNear(leaf.lossyScale(), worldScale);

    // Taken after the move under other, so these are the recomputed local values. The next call
    // passes false and must leave them untouched, hence exact equality instead of a tolerance.
    const glm::vec3 localPos = leaf.localPosition();
    const glm::quat localRot = leaf.localRotation();
    const glm::vec3 localScale = leaf.localScale();
    ASSERT_TRUE(leaf.SetParent(nullptr, false));
    EXPECT_EQ(leaf.parent(), nullptr);
    EXPECT_EQ(leaf.localPosition(), localPos);
    EXPECT_EQ(leaf.localRotation(), localRot);
    EXPECT_EQ(leaf.position(), localPos);

    // Going under the root and out again with the world pose kept must end at the starting values.
    // They pass through a division and a multiplication by the root's scale, so they are compared
    // only nearly.
    ASSERT_TRUE(leaf.SetParent(&root, true));
    ExpectVecNear(leaf.position(), localPos);
    ASSERT_TRUE(leaf.SetParent(nullptr, true));
    ExpectVecNear(leaf.position(), localPos);
    ExpectSameRotation(leaf.rotation(), localRot);
    ExpectVecNear(leaf.localScale(), localScale);
}

TEST_F(Chain, SetParentWithoutStayingKeepsWrittenAngles) {
    leaf.SetLocalEulerAngles({-1, 0, 0});
    ASSERT_TRUE(leaf.SetParent(&root, false));
    EXPECT_TRUE(SameBits(leaf.localEulerAngles(), glm::vec3(359, 0, 0)));
    // Keeping the world pose rewrites the local rotation, so the written angles no longer hold and
    // must come from the quaternion.
    ASSERT_TRUE(leaf.SetParent(nullptr, true));
    ExpectAnglesNear(leaf.localEulerAngles(), QuatToEuler(leaf.localRotation()), 0.0f);
}

TEST_F(Chain, SetParentRefusesCycles) {
    // Tries the node itself, its child and its grandchild as parents. Accepting one would make a
    // loop, and walks up the parents, such as those in root() or IsChildOf, would not end.
    for (Node* bad : {&root, &mid, &leaf}) {
        EXPECT_FALSE(root.SetParent(bad)) << "refused parent " << bad;
    }
    EXPECT_FALSE(mid.SetParent(&leaf));
    // A refused call must change nothing: parents and child counts stay as SetUp left them.
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(mid.parent(), &root);
    EXPECT_EQ(leaf.parent(), &mid);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_EQ(leaf.root(), &root);
    EXPECT_TRUE(leaf.IsChildOf(&root));
    // IsChildOf counts a node as a child of itself.
    EXPECT_TRUE(leaf.IsChildOf(&leaf));
    EXPECT_FALSE(root.IsChildOf(&leaf));
    EXPECT_FALSE(root.IsChildOf(nullptr));
}

TEST(NodeHierarchy, SiblingOrder) {
    Node parent, a, b, c;
    for (Node* n : {&a, &b, &c}) ASSERT_TRUE(n->SetParent(&parent));
    EXPECT_EQ(parent.child(0), &a);
    EXPECT_EQ(c.siblingIndex(), 2);
    // An index past the end or below zero gives null instead of reading outside the list.
    EXPECT_EQ(parent.child(3), nullptr);
    EXPECT_EQ(parent.child(-1), nullptr);

    c.SetSiblingIndex(0);
    EXPECT_EQ(parent.children(), (std::vector<Node*>{&c, &a, &b}));
    // An index too large is clamped to the last place.
    c.SetSiblingIndex(99);
    EXPECT_EQ(parent.children(), (std::vector<Node*>{&a, &b, &c}));
    // The index counts places after the node has been taken out: without a the list is b, c, and
    // inserting at 1 gives b, a, c.
    a.SetSiblingIndex(1);
    EXPECT_EQ(parent.children(), (std::vector<Node*>{&b, &a, &c}));
    EXPECT_EQ(a.siblingIndex(), 1);
}

TEST(NodeHierarchy, DestroyingANodeLeavesNoDanglingPointers) {
    Node grandparent, childA, childB;
    auto parent = std::make_unique<Node>();
    ASSERT_TRUE(parent->SetParent(&grandparent));
    parent->SetLocalPosition({100, 0, 0});
    ASSERT_TRUE(childA.SetParent(parent.get(), false));
    ASSERT_TRUE(childB.SetParent(parent.get(), false));
    childA.SetLocalPosition({1, 2, 3});
    ExpectVecNear(childA.position(), {101, 2, 3});

    parent.reset();
    // The links are cut on both sides: the grandparent forgets the destroyed node, and the
    // children become roots instead of moving up to the grandparent.
    EXPECT_EQ(grandparent.childCount(), 0);
    EXPECT_EQ(childA.parent(), nullptr);
    EXPECT_EQ(childB.parent(), nullptr);
    // World values now come from the orphan alone (this would read freed memory otherwise).
    EXPECT_EQ(childA.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(childA.root(), &childA);

    {
        Node shortLived;
        ASSERT_TRUE(shortLived.SetParent(&grandparent));
    }
    EXPECT_EQ(grandparent.childCount(), 0);
}

// --- motion ---------------------------------------------------------------------------------

TEST(NodeMotion, RotateAboutOwnAxisVersusWorldAxis) {
    Node self, world;
    for (Node* n : {&self, &world}) n->SetLocalRotation(AngleAxis(90, kY));  // forward = +x

    // Own right is world -z: pitching about it tips forward down.
    self.Rotate(kX, 90, Node::Space::Self);
    ExpectVecNear(self.forward(), {0, -1, 0});
    // About world +x the forward (+x) stays, the up turns to +z.
    world.Rotate(kX, 90, Node::Space::World);
    ExpectVecNear(world.forward(), kX);
    ExpectVecNear(world.up(), kZ);

    // Under a parent the difference holds too: Self uses the node's own frame.
    Node parent, child;
    parent.SetLocalRotation(AngleAxis(90, kZ));
    ASSERT_TRUE(child.SetParent(&parent, false));
    child.Rotate(glm::vec3(0, 90, 0), Node::Space::Self);
    // The child's forward becomes +x in the parent's frame, which the parent's turn about z
    // carries to world +y.
    ExpectVecNear(child.forward(), parent.TransformDirection(kX));
    child.SetLocalRotation(glm::quat(1, 0, 0, 0));
    child.Rotate(glm::vec3(0, 90, 0), Node::Space::World);
    // A world-space turn multiplies from the left, over the parent's rotation, even though the
    // node stores only a local rotation.
    ExpectSameRotation(child.rotation(), AngleAxis(90, kY) * AngleAxis(90, kZ));
}

TEST(NodeMotion, RotateAroundAndTranslate) {
    Node n;
    n.SetPosition({1, 0, 0});
    // Turns both the position about the point and the node itself: (1, 0, 0) goes to (0, 0, -1),
    // and forward goes from +z to +x.
    n.RotateAround({0, 0, 0}, kY, 90);
    ExpectVecNear(n.position(), {0, 0, -1});
    ExpectVecNear(n.forward(), kX);

    Node m;
    m.SetLocalRotation(AngleAxis(90, kY));
    m.SetLocalScale({5, 5, 5});
    m.Translate({0, 0, 2});  // own forward, not scaled
    ExpectVecNear(m.position(), {2, 0, 0});
    m.Translate({0, 0, 2}, Node::Space::World);
    ExpectVecNear(m.position(), {2, 0, 2});
}

TEST(NodeMotion, LookAt) {
    Node n;
    n.SetPosition({1, 1, 1});
    n.LookAt({6, 1, 1});
    ExpectVecNear(n.forward(), kX);
    ExpectVecNear(n.up(), kY);

    n.LookAt({1, 10, 1});  // straight up: still a valid rotation
    ExpectVecNear(n.forward(), kY);
    // Looking straight up makes the direction parallel to the default up vector, where a cross
    // product of the two has no length to normalise.
    EXPECT_NEAR(glm::length(n.rotation()), 1.0f, 1e-6f);

    const glm::quat before = n.rotation();
    // A target at the node's own position gives no direction, so the rotation must stay exactly as
    // it was.
    n.LookAt(n.position());
    EXPECT_EQ(n.rotation(), before);

    // Under a rotated parent the world forward still points at the target.
    Node parent, child;
    parent.SetLocalRotation(EulerToQuat({20, 70, 10}));
    parent.SetLocalPosition({3, 0, 0});
    ASSERT_TRUE(child.SetParent(&parent, false));
    // The child sits at the parent's origin, (3, 0, 0), so the target lies 8 units along world -z
    // whatever the parent's turn.
    child.LookAt({3, 0, -8}, kY);
    ExpectVecNear(child.forward(), -kZ);
    // A level right axis means no roll about the line of sight.
    EXPECT_NEAR(glm::dot(child.right(), kY), 0.0f, 1e-5f);
}

TEST(NodePoseVersion, ChangesOnPoseAndParentWritesOnly) {
    Node parent, n;
    uint64_t v = n.poseVersion();
    // Reports whether the version moved since the last call and takes the new one as the baseline,
    // so each check covers just the calls made since the previous check.
    const auto changed = [&]() {
        const bool c = n.poseVersion() != v;
        v = n.poseVersion();
        return c;
    };
    (void)n.position();
    (void)n.localEulerAngles();
    EXPECT_FALSE(changed());
    n.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    n.SetLocalEulerAngles({0, 5, 0});
    EXPECT_TRUE(changed());
    n.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(changed());
    n.SetPosition({0, 0, 0});
    EXPECT_TRUE(changed());
    ASSERT_TRUE(n.SetParent(&parent));
    EXPECT_TRUE(changed());
    // A refused parent leaves the pose alone, so the version must not move either.
    EXPECT_FALSE(n.SetParent(&n));
    EXPECT_FALSE(changed());
    EXPECT_NE(parent.poseVersion(), n.poseVersion());
}

}  // namespace
}  // namespace gw
