#pragma once
// Internal to the physics kind: what the world keeps per body and per collider, and conversions
// between glm and Bullet. Game code never includes this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/collider.h"

namespace gw {

class Node;
class Rigidbody;
struct ColliderRecord;

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(glm::vec3 p, glm::quat q) { return btTransform(ToBt(q), ToBt(p)); }

// btCollisionObject user index: which record the user pointer is.
enum RecordKind : int { kBodyRecord = 1, kColliderRecord = 2 };

// What the pair filter needs to know of an object, kept in its broadphase proxy's filter group
// (Bullet asks the filter about every overlap of moving proxies, every step: no pointer chasing).
// Our queries do their own filtering, so the group serves no other purpose.
enum PairClass : int {
    kOurs = 1 << 0,
    kTriggerClass = 1 << 1,
    kDynamicClass = 1 << 2,    // a dynamic body, or a trigger carried by one
    kMovingClass = 1 << 3,     // a body (any kind), a part of one, or a self-moved collider
    kSolidlessClass = 1 << 4,  // a body without solid colliders: pairs with nothing
    kBodyPartClass = 1 << 5,   // a trigger object carried by a body: check for its own body
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is more than one plain child
    std::unique_ptr<btEmptyShape> empty;        // while the body has no solid collider
    std::vector<ColliderRecord*> solids;        // compound children, in this order
    std::vector<ColliderRecord*> triggers;      // have objects of their own
    int depth = 0;                              // nodes above the body's node
    uint64_t writtenVersion = 0;                // node pose version after our last write
    uint64_t ancestorStamp = 0;                 // largest pose version above the node then
    glm::vec3 scale{1.0f};
    bool wasActive = false;
    bool dirty = false;  // its shape is to be rebuilt at the next sync
    bool leaving = false;  // removed while many objects go: leaves Bullet at the end (rb is gone)
    glm::vec3 preVelocity{0.0f};
    glm::vec3 previousPosition{0.0f}, lastPosition{0.0f};
    struct Applied {
        float mass = -1;
        bool kinematic = false;
        bool gravity = true;
        float drag = -1, angularDrag = -1;
        int constraints = -1;
        float sleep = -1;
        bool operator==(const Applied&) const = default;
    } applied;
    // The settled-body rule (see PhysicsWorld::Settle): where the body came to rest and how long
    // it has stayed there.
    btVector3 restPosition{0, 0, 0};
    btQuaternion restRotation = btQuaternion::getIdentity();
    float restingFor = 0;
    int tethers = 0;  // constraints on the body (a hook on its rope): those never settle
};

struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    BodyRecord* owner = nullptr;
    bool trigger = false;                     // as built
    bool selfMoving = false;                  // moved by its own component (counts as a body)
    ColliderShape desc;                       // as built
    glm::vec3 scale{1.0f};                    // as built
    std::unique_ptr<btCollisionShape> shape;  // null when nothing could be built
    std::unique_ptr<btCollisionObject> object;  // own object: body-less, or a trigger of a body
    bool objectInWorld = false;
    btTransform relative = btTransform::getIdentity();  // to the owner's body, or the world pose
    uint64_t chainStamp = 0;
    bool stale = false;  // rebuild at the next sync (its body's scale changed)
    bool dead = false;
};

// The collider a Bullet object (and, for a body, the child shape index) stands for; null for
// objects that are not ours or a body without solid colliders.
ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex);

// A Bullet shape for a collider description at a lossy scale; null when none can be made.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& desc, glm::vec3 scale, std::string* error);
// The mesh names a MeshCollider reads as primitives rather than files.
bool IsPrimitiveShapeName(const std::string& name);

// A node's lossy scale, exactly 1 when nothing up its chain is scaled (rotated parents otherwise
// leave rounding noise in it).
glm::vec3 ShapeScale(const Node& node);

// The collider's world pose with its centre applied (rigid: scale only moves the centre).
btTransform ColliderWorldPose(const Collider& c);

}  // namespace gw
