#pragma once
// Where the dynamic bodies of a Bullet world ended, in Bullet's order: the benches that compare our
// layer with plain Bullet check that both runs simulated the same thing before comparing their times.
#include <vector>

#include <btBulletDynamicsCommon.h>

inline std::vector<btVector3> Finals(btDiscreteDynamicsWorld& w) {
    std::vector<btVector3> out;
    for (int i = 0; i < w.getNumCollisionObjects(); ++i)
        if (auto* rb = btRigidBody::upcast(w.getCollisionObjectArray()[i]); rb && !rb->isStaticOrKinematicObject())
            out.push_back(rb->getWorldTransform().getOrigin());
    return out;
}
