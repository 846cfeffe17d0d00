/*
 * Prints Bullet's contact manifolds and collision objects while a moving box passes through a
 * trigger box; it asserts nothing, so its result is the text on stdout.
 */
#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>
#include <cstdio>
#include "physics_test_util.h"
#include "platform/physics_world.h"
namespace gw {
TEST(PhysicsZZDebug, Crossing) {
    using namespace testing;
    Engine e;
    SceneObject& zone = MakeBox(e, "Zone", {.size = glm::vec3(2.0f), .trigger = true});
    SceneObject& mover = MakeBox(e, "Mover", {.position = {-3.03f, 0, 0}, .size = glm::vec3(0.5f), .body = true, .gravity = false});
    (void)zone;
    // A 0.02 s step at 5 units/s covers 0.1, so 40 steps take the mover from -3.03 to about 0.97.
    // The eight printed frames then cover x = 1.25, where half sizes 1 and 0.25 stop overlapping.
    mover.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    auto& w = e.System<PhysicsWorld>().bullet();
    for (int k = 0; k < 48; ++k) {
        float x = mover.node().position().x;
        e.Step(kStep);
        if (k < 40) continue;
        printf("pre x %.3f manifolds %d objs %d", x, w.getDispatcher()->getNumManifolds(), w.getNumCollisionObjects());
        for (int i = 0; i < w.getDispatcher()->getNumManifolds(); ++i) {
            auto* m = w.getDispatcher()->getManifoldByIndexInternal(i);
            printf(" [%p %p]", (void*)m->getBody0(), (void*)m->getBody1());
            for (int j = 0; j < m->getNumContacts(); ++j) printf(" d=%.3f", m->getContactPoint(j).getDistance());
        }
        for (int i = 0; i < w.getNumCollisionObjects(); ++i) { auto* o = w.getCollisionObjectArray()[i]; printf(" {%p x=%.3f act=%d}", (void*)o, o->getWorldTransform().getOrigin().x(), o->getActivationState()); }
        printf("\n");
    }
}
}
