/*
 * Checks what a hook does when a collision with a tagged or untagged box is reported to it. Each
 * case builds a fresh engine, hands the hook a hand-filled Collision, steps once more, and then
 * reads the log, the parent, the pose and the body.
 */
#include "lifting/hook.h"

#include <gtest/gtest.h>

#include "step.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

using test::kStep;

// The contact handler is called directly; a whole contact through the physics world is in the
// lifting scenarios.
TEST(Hook, CatchesOnlyPickAbleObjectsAndTakesThemOutOfPhysics) {
    struct Case {
        const char* what;
        const char* tag;
        bool body;
        bool caught;
    };
    const Case cases[] = {
        {"untagged: logged, nothing else", "Untagged", true, false},
        {"the tag is compared exactly", "pickable", true, false},
        {"PickAble with a body", "PickAble", true, true},
        {"PickAble without a body of its own", "PickAble", false, true},
    };
    for (const Case& k : cases) {
        Engine e;
        SceneObject& hook = e.CreateObject("Hook");
        hook.node().SetPosition({0, 4, 0});
        hook.node().SetLocalEulerAngles({0, 30, 0});
        auto* h = hook.AddComponent<Hook>();
        SceneObject& box = e.CreateObject("Box");
        box.tag = k.tag;
        box.node().SetPosition({0.5f, 3, 0});
        // Without this the box would fall during the two steps, by millimetres, and miss the 1e-4
        // position check.
        if (k.body) box.AddComponent<Rigidbody>()->useGravity = false;
        box.AddComponent<BoxCollider>();
        e.Step(kStep);

        Collision c;
        c.object = &box;
        c.collider = box.GetComponent<Collider>();
        h->OnCollisionEnter(c);
        e.Step(kStep);

        EXPECT_EQ(e.log().Count("Collision with : Box"), 1) << k.what;
        EXPECT_EQ(e.log().Count("Collisio with obj"), k.caught ? 1 : 0) << k.what;
        EXPECT_EQ(box.parent(), k.caught ? &hook : nullptr) << k.what;
        // The hook is raised and turned 30 degrees, so a box that kept its local pose instead of
        // its world pose would land far from here.
        EXPECT_LT(glm::length(box.node().position() - glm::vec3(0.5f, 3, 0)), 1e-4f) << k.what;
        EXPECT_EQ(box.GetComponent<Rigidbody>() != nullptr, k.body && !k.caught) << k.what;
        EXPECT_EQ(box.tag, k.tag) << k.what;
    }
}

}  // namespace
}  // namespace gw
