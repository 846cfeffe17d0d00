#pragma once
// Internal to the physics kind: Bullet's dynamics world with a removal of many objects at once.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace gw {

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Takes the objects (rigid bodies or not) out of the world. Removing them one at a time walks
    // every overlapping pair and the object lists once per object, which grows with the square of
    // a scene's size; this walks each once. Constraints on the bodies must be gone already.
    void RemoveMany(const std::vector<btCollisionObject*>& objects);
};

}  // namespace gw
