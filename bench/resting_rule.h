#pragma once
// The engine's rule for bodies at rest (PhysicsWorld::Settle), which any game with piles needs: a
// body that stayed within 1 cm and 1 degree for half a second is ready to sleep. The plain-Bullet
// sides of the benchmarks apply it too, so that both sides of a comparison sleep alike.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

namespace bench {

class RestingRule {
public:
    explicit RestingRule(size_t bodies) : rests_(bodies) {}

    // After each step, for each dynamic body (`i` its own number).
    void Settle(size_t i, btRigidBody& b, float dt) {
        Rest& r = rests_[i];
        const btTransform& t = b.getWorldTransform();
        const int state = b.getActivationState();
        if (state == ISLAND_SLEEPING || (t.getOrigin() - r.position).length2() > 0.01f * 0.01f ||
            std::abs(t.getRotation().dot(r.rotation)) < 0.99996f) {
            r = Rest{t.getOrigin(), t.getRotation(), 0};
            return;
        }
        r.time += dt;
        if (r.time >= 0.5f && state != WANTS_DEACTIVATION) b.setActivationState(WANTS_DEACTIVATION);
    }

private:
    struct Rest {
        btVector3 position{0, 0, 0};
        btQuaternion rotation = btQuaternion::getIdentity();
        float time = 0;
    };
    std::vector<Rest> rests_;
};

}  // namespace bench
