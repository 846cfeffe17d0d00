#include <gtest/gtest.h>

#include "step.h"

#include "platform/core/engine.h"
#include "presentation/move_to_pos.h"

namespace gw {
namespace {

using test::kStep;

Ref<Node> NodeOf(SceneObject& o) {
    auto sp = o.shared_from_this();
    return Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
}

// The pieces arrive in a carrier that is thrown away once they are placed: they must move to the
// new parent first, so the carrier's destruction does not take them along.
TEST(MoveToPosTest, TheOldContainerIsDestroyedAfterThePiecesMovedToTheOtherParent) {
    Engine e;
    SceneObject& carrier = e.CreateObject("Carrier");
    carrier.node().SetPosition({0, 0, -6});
    SceneObject& straw = e.CreateObject("Straw");
    straw.SetParent(&carrier, false);
    SceneObject& piece = e.CreateObject("Piece");
    piece.SetParent(&carrier, false);
    SceneObject& shelf = e.CreateObject("Shelf");
    shelf.node().SetPosition({3, 0, 0});
    SceneObject& slot = e.CreateObject("Slot");
    slot.SetParent(&shelf, false);
    slot.node().SetLocalPosition({0, 1, 0});
    SceneObject& display = e.CreateObject("Display");
    display.node().SetPosition({-3, 0, 0});

    auto* m = e.CreateObject("Mover").AddComponent<MoveToPos>();
    m->pos = {NodeOf(slot)};
    m->pickable = {NodeOf(piece)};
    m->parent_to_destory = carrier.ref();
    m->otherparent = NodeOf(display);
    int done = 0;
    m->onAnimationComplete.AddListener([&done] { ++done; });
    e.Step(kStep);

    m->Animate();
    EXPECT_EQ(piece.parent(), &display);
    EXPECT_EQ(piece.node().position(), glm::vec3(0, 0, -6));
    Ref<SceneObject> carrierRef = carrier.ref(), strawRef = straw.ref();
    e.StepFrames(54, kStep);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(carrierRef);
    // Under the other parent the piece takes the slot's local values, not its place in the world.
    EXPECT_EQ(piece.node().localPosition(), glm::vec3(0, 1, 0));
    e.Step(kStep);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(carrierRef);
    EXPECT_FALSE(strawRef);
    EXPECT_EQ(piece.parent(), &display);
    EXPECT_EQ(piece.node().position(), glm::vec3(-3, 1, 0));
}

TEST(MoveToPosTest, PiecesWithoutAMarkerStayButKeepTheirSlotInTheStagger) {
    Engine e;
    SceneObject& slot = e.CreateObject("Slot");
    slot.node().SetPosition({5, 0, 0});
    SceneObject& first = e.CreateObject("First");
    SceneObject& spare = e.CreateObject("Spare");
    spare.node().SetPosition({0, 0, 9});
    auto* m = e.CreateObject("Mover").AddComponent<MoveToPos>();
    m->pos = {NodeOf(slot)};
    m->pickable = {NodeOf(first), NodeOf(spare)};
    e.Step(kStep);
    m->Animate();
    EXPECT_FLOAT_EQ(m->delay, 0.2f);
    e.StepFrames(60, kStep);
    EXPECT_EQ(first.node().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(spare.node().position(), glm::vec3(0, 0, 9));
}

}  // namespace
}  // namespace gw
