/*
 * Gives a crate to a drop cue in two ways, through a hook's attach component and as a bare load
 * with its own place and tolerance, then reads back the line, the footprint and the colours. Each
 * test builds its own yard, changes the state by hand and steps the engine before it looks at the
 * result. The cue recolours the place's own renderer, so the tests also check that the old colour
 * comes back.
 */
#include "lifting/drop_cue.h"

#include <gtest/gtest.h>

#include "crane_test_util.h"
#include "lifting/attach_on_collision.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace gw {
namespace {

using crane_test::MakeAt;
using crane_test::NodeOf;

// A hook over a yard with a stack 1 m high, a 2 x 1 x 1 crate to carry and a place for it.
struct CueYard {
    // Must stay the first member: the objects below are created in it by their initialisers, which
    // run in declaration order. For the same reason cue has to precede footprint, its child.
    Engine e;
    SceneObject& hook = MakeAt(e, "Hook", {0, 5, 0});
    SceneObject& stack = MakeAt(e, "Stack", {0, 0.5f, 0});
    SceneObject& crate = MakeAt(e, "Crate", {6, 0.5f, 6});
    SceneObject& place = MakeAt(e, "Place", {4, 0.5f, 0});
    SceneObject& cue = MakeAt(e, "DropCue", {0, 0, 0});
    SceneObject& footprint = MakeAt(e, "Footprint", {0, 0, 0}, &cue);
    AttachOnCollision_QR2* attach = hook.AddComponent<AttachOnCollision_QR2>();
    DropCue* drop = cue.AddComponent<DropCue>();
    const glm::vec4 placeColor{0.2f, 1, 0.3f, 0.35f};
    const glm::vec4 footprintColor{1, 0.85f, 0.1f, 0.45f};

    CueYard() {
        stack.AddComponent<BoxCollider>()->size = {3, 1, 3};
        crate.tag = "Cargo";
        crate.node().SetLocalScale({2, 1, 1});
        crate.AddComponent<MeshRenderer>();
        crate.AddComponent<BoxCollider>()->isTrigger = true;
        place.AddComponent<MeshRenderer>()->color = placeColor;
        attach->tagToAttach = "Cargo";
        attach->newtag = "Hooked";
        attach->snapDistance = 0.3f;
        attach->pickables = {NodeOf(crate)};
        attach->positions = {NodeOf(place)};
        footprint.AddComponent<MeshRenderer>()->color = footprintColor;
        drop->hook = attach->refAs<AttachOnCollision_QR2>();
        drop->line = cue.AddComponent<LineRenderer>()->refAs<LineRenderer>();
        drop->footprint = footprint.ref();
    }
    glm::vec4 PlaceColor() { return place.GetComponent<MeshRenderer>()->color; }
};

TEST(DropCue, ShowsWhereTheHeldLoadWouldComeDownAndLightsThePlaceOnlyWithinTheSnap) {
    CueYard y;
    y.e.Step(0.02f);
    EXPECT_FALSE(y.footprint.activeSelf()) << "nothing held, nothing shown";
    EXPECT_FALSE(y.drop->line->enabled());

    // The contact is handed in directly, so the crate need not be near the hook: it still lies at
    // (6, 0.5, 6).
    y.attach->OnTriggerEnter(*y.crate.GetComponent<Collider>());
    y.e.StepFrames(20, 0.02f);  // the crate hangs at the hook, its bottom 0.5 m below
    ASSERT_TRUE(y.footprint.activeSelf());
    LineRenderer& line = *y.drop->line;
    ASSERT_EQ(line.positionCount(), 2);
    const glm::vec3 top = line.GetPosition(0), bottom = line.GetPosition(1);
    EXPECT_NEAR(top.y, 4.5f, 1e-3f);
    EXPECT_NEAR(bottom.y, 1, 1e-3f) << "down to the stack under it, not the ground";
    EXPECT_NEAR(glm::length(glm::vec2(top.x - bottom.x, top.z - bottom.z)), 0, 1e-3f);
    // The footprint lies 0.02 m above the stack's top, which is at 0.5 + 0.5 = 1.
    EXPECT_NEAR(y.footprint.node().position().y, 1.02f, 1e-3f);
    EXPECT_NEAR(y.footprint.node().localScale().x, 2, 1e-3f);
    EXPECT_NEAR(y.footprint.node().localScale().z, 1, 1e-3f);
    EXPECT_FALSE(y.drop->onTarget);
    EXPECT_EQ(y.PlaceColor(), y.placeColor);

    struct Case {
        float x;
        bool lit;
    };
    // With the place at x = 4 and a snap of 0.3, the offsets are 0.2, 0.5 and 0.1; the height
    // between load and place does not count. Going lit, dark, lit also tests the way back.
    for (const Case k : {Case{3.8f, true}, Case{3.5f, false}, Case{4.1f, true}}) {
        SCOPED_TRACE(k.x);
        y.hook.node().SetPosition({k.x, 5, 0});
        y.e.Step(0.02f);
        EXPECT_EQ(y.drop->onTarget, k.lit);
        EXPECT_EQ(y.PlaceColor(), k.lit ? y.drop->litColor : y.placeColor);
        EXPECT_EQ(y.footprint.GetComponent<MeshRenderer>()->color, k.lit ? y.drop->litColor : y.footprintColor);
    }

    // The last case left the place lit, so letting go has to restore its colour as well.
    y.attach->Detach();
    y.e.Step(0.02f);
    EXPECT_FALSE(y.footprint.activeSelf());
    EXPECT_EQ(y.PlaceColor(), y.placeColor) << "the place shows as the level made it once the load is down";
}

TEST(DropCue, ALoadOnAMagnetShowsWhileLiftedAndLightsWithinTheTolerance) {
    CueYard y;
    y.drop->hook.reset();
    y.drop->load = y.crate.ref();
    y.drop->place = NodeOf(y.place);
    y.drop->tolerance = 0.5f;
    y.e.Step(0.02f);
    EXPECT_FALSE(y.footprint.activeSelf()) << "lying on the ground is not hanging";
    struct Case {
        glm::vec3 at;
        bool shown, lit;
    };
    // The first two offsets are 0.4 and 1 against a tolerance of 0.5. The third load is right over
    // the place, but its bottom at 0.6 - 0.5 = 0.1 still counts as lying down, so nothing shows or
    // lights.
    for (const Case k : {Case{{4.4f, 3, 0}, true, true}, Case{{5, 3, 0}, true, false}, Case{{4, 0.6f, 0}, false, false}}) {
        SCOPED_TRACE(k.at.x);
        y.crate.node().SetPosition(k.at);
        y.e.Step(0.02f);
        EXPECT_EQ(y.footprint.activeSelf(), k.shown);
        EXPECT_EQ(y.drop->onTarget, k.lit);
        EXPECT_EQ(y.PlaceColor(), k.lit ? y.drop->litColor : y.placeColor);
    }
}

}  // namespace
}  // namespace gw
