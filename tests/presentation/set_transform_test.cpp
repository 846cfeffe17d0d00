/*
 * Checks two components that copy transforms. The first snaps its own object to a marker on
 * request, in world or local terms. The second makes a follower node take a target's position as
 * the engine steps. The snap cases call the component directly and never step the engine, while
 * the mapper case depends on engine steps, so it also shows what a stopped time scale does.
 */
#include <gtest/gtest.h>

#include "step.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "presentation/position_mapper.h"
#include "presentation/set_transform.h"

namespace gw {
namespace {

using test::kStep;

// The marker sits under a turned, shifted parent so that its local and world values differ.
struct SnapFixture {
    // Members initialise in declaration order, so the engine has to come before the objects it
    // creates.
    Engine e;
    SceneObject& rig = e.CreateObject("Rig");
    SceneObject& marker = e.CreateObject("Marker");
    SceneObject& self = e.CreateObject("Self");
    SetTransform* snap = self.AddComponent<SetTransform>();

    SnapFixture() {
        rig.node().SetPosition({10, 5, 0});
        rig.node().SetLocalEulerAngles({0, 90, 0});
        marker.SetParent(&rig, false);
        marker.node().SetLocalPosition({1, 2, 3});
        marker.node().SetLocalEulerAngles({0, 30, 0});
        self.node().SetPosition({0, 7, 0});
    }
};

TEST(SetTransformTest, SnapsWorldOrLocalValuesKeepingTheOwnHeightWhenAsked) {
    struct Case {
        bool ignoreY;
        bool local;
        glm::vec3 want;
    };
    // World place of the marker: (10, 5, 0) + the local (1, 2, 3) turned 90 degrees about y.
    for (Case c : {Case{false, false, {13, 7, -1}}, Case{true, false, {13, 9, -1}}, Case{false, true, {1, 2, 3}},
                   Case{true, true, {1, 9, 3}}}) {
        SnapFixture f;
        // In the fixture the object's height is 7, the same as the marker's world height (5 + 2).
        // Moving it to 9 makes a kept height differ from both the world 7 and the local 2.
        f.self.node().SetPosition({0, 9, 0});
        f.snap->ignore_y = c.ignoreY;
        if (c.local) f.snap->SetLocalPos(&f.marker);
        else f.snap->SetPos(&f.marker);
        const glm::vec3 got = c.local ? f.self.node().localPosition() : f.self.node().position();
        EXPECT_NEAR(got.x, c.want.x, 1e-5) << c.ignoreY << c.local;
        EXPECT_NEAR(got.y, c.want.y, 1e-5) << c.ignoreY << c.local;
        EXPECT_NEAR(got.z, c.want.z, 1e-5) << c.ignoreY << c.local;
    }
}

TEST(SetTransformTest, SnapsWorldOrLocalAnglesAndIgnoresAMissingMarker) {
    SnapFixture f;
    f.snap->SetRot(&f.marker);
    // Both turns are about y, so they add up: 90 from the rig plus the marker's own 30.
    EXPECT_NEAR(f.self.node().eulerAngles().y, 120, 1e-3);
    f.snap->SetLocalRot(&f.marker);
    EXPECT_EQ(f.self.node().localEulerAngles(), glm::vec3(0, 30, 0));
    const glm::vec3 before = f.self.node().position();
    f.snap->SetPos(nullptr);
    f.snap->SetRot(nullptr);
    EXPECT_EQ(f.self.node().position(), before);
}

TEST(PositionMapperTest, TheFollowerTakesTheTargetsPositionEachPhysicsStepButNotItsRotation) {
    Engine e;
    SceneObject& body = e.CreateObject("Body");
    SceneObject& part = e.CreateObject("Part");
    auto* mapper = e.CreateObject("Mapper").AddComponent<PositionMapper>();
    auto bodySp = body.shared_from_this(), partSp = part.shared_from_this();
    // The aliasing shared_ptr points at the node but shares ownership of its scene object, so no
    // second owner tries to delete the node.
    mapper->target = Ref<Node>(std::shared_ptr<Node>(bodySp, &bodySp->node()));
    mapper->follower = Ref<Node>(std::shared_ptr<Node>(partSp, &partSp->node()));
    body.node().SetPosition({1, 2, 3});
    body.node().SetLocalEulerAngles({0, 45, 0});
    e.Step(kStep);
    EXPECT_EQ(part.node().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(part.node().localEulerAngles(), glm::vec3(0));
    // The target moves before the paused step, so a follower still at (1, 2, 3) shows that nothing
    // was copied.
    body.node().SetPosition({4, 0, 0});
    e.time().timeScale = 0;  // no physics steps: the follower waits
    e.Step(kStep);
    EXPECT_EQ(part.node().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace gw
