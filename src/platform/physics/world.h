#pragma once
// The physics of one engine, on Bullet. Created by the first body or collider that wakes
// (engine.System<PhysicsWorld>()). Each engine physics step:
//   1. poses written by game code since the last step go to Bullet (a node moved with `place`,
//      SetPosition or a re-parenting teleports its dynamic body; kinematic bodies and static
//      colliders follow their nodes), colliders re-parented under another body change body;
//   2. step listeners (ropes, vehicles) set their constraints and forces;
//   3. one Bullet step of exactly dt;
//   4. dynamic bodies write their poses to their nodes;
//   5. trigger enter / stay / exit and first-contact events, found by comparing this step's
//      touching pairs with the last step's, are delivered in the order of the colliders'
//      creation numbers.
// A collider that leaves the world (disabled, deactivated, destroyed) while it overlaps sends
// the exits at once, to the other side only (the leaving side's components are going away or
// inactive). Exits caused by a handler during delivery follow the step's other events. Trigger
// pairs are reported whenever either side is a trigger, two triggers included, and only when at
// least one side has a body. Events go to the active, enabled components of the collider's
// object and of its body's object.
//
// Bodies and colliders join at once when their components are enabled (so ray casts see them);
// a body is put into Bullet with its final shape at the next step or query.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/collision.h"
#include "platform/core/engine_system.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;
class btActionInterface;
class btCollisionObject;
class btPersistentManifold;

namespace gw {

class Engine;
class Node;
class Collider;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;
class PhysicsPairFilter;
class BulletWorld;

// Called in every physics step after poses are synced and before Bullet simulates.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    virtual void BeforeSimulate(float dt) = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;
    void RemovalsBegin() override;
    void RemovalsEnd() override;

    Engine& engine() { return engine_; }
    PhysicsLayers& layers() { return layers_; }
    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 g);

    // --- queries (see raycast.h) ----------------------------------------------------------
    // `ignore`: a body whose colliders the ray passes through (a vehicle's own chassis).
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kRayUnlimited,
                                      LayerMask mask = LayerMask::All(),
                                      QueryTriggers triggers = QueryTriggers::Collide,
                                      const Rigidbody* ignore = nullptr);
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kRayUnlimited,
                                       LayerMask mask = LayerMask::All(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Sweeps an upright capsule (total height, radius) centred at `from` toward `to`; colliders of
    // `ignore`'s object and of its body are skipped. The hit distance is how far the centre can go.
    std::optional<RaycastHit> CapsuleCast(glm::vec3 from, glm::vec3 to, float radius, float height,
                                          LayerMask mask, QueryTriggers triggers, const Collider* ignore);

    // --- for the platform's own physics kinds (ropes, vehicles) and tests -----------------
    btDiscreteDynamicsWorld& bullet();
    // Null when the body is not in the world; a body whose shape is pending is built first.
    btRigidBody* BulletBody(const Rigidbody& body);
    // The nearest Rigidbody in the world on `node` or up its parents.
    Rigidbody* BodyAbove(const Node& node) const;
    // The world owns constraints and actions; those on a body are dropped when the body leaves.
    int AddConstraint(std::unique_ptr<btTypedConstraint> constraint, bool disableCollisionsBetweenBodies);
    btTypedConstraint* FindConstraint(int handle) const;
    void RemoveConstraint(int handle);
    int AddAction(std::unique_ptr<btActionInterface> action, btRigidBody* body);
    btActionInterface* FindAction(int handle) const;
    void RemoveAction(int handle);
    void AddListener(PhysicsStepListener* listener);
    void RemoveListener(PhysicsStepListener* listener);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    // Touching pairs after the last step (trigger and contact pairs).
    int pairCount() const { return static_cast<int>(pairs_.size()); }

private:
    friend class Rigidbody;
    friend class Collider;
    friend class PhysicsPairFilter;

    // Two colliders' creation numbers and the pair's kind in one integer (lower number first),
    // so that a step's pairs sort fast: lo in bits 33.., hi in bits 1..32, trigger in bit 0.
    struct PairKey {
        uint64_t bits = 0;
        static PairKey Of(uint64_t lo, uint64_t hi, bool trigger) { return PairKey{lo << 33 | hi << 1 | (trigger ? 1u : 0u)}; }
        bool trigger() const { return (bits & 1u) != 0; }
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        PairKey key;
        ColliderRecord* a = nullptr;  // serial lo
        ColliderRecord* b = nullptr;
        bool announced = false;  // its enter was delivered (so its exit must be)
        bool gone = false;       // one side left while many objects went; dropped at the end
    };
    enum class EventKind { Enter, Stay, Exit, CollisionEnter };
    struct Event {
        EventKind kind;
        PairKey key;
        ColliderRecord* a;
        ColliderRecord* b;
        bool toA = true, toB = true;
        int collision = -1;  // index into collisions_ (pairs of views: a's, then b's)
    };
    struct Candidate {
        PairKey key;
        ColliderRecord* a;
        ColliderRecord* b;
        const btPersistentManifold* manifold;
        bool aIsBody0;
    };
    struct Owned {
        int handle;
        std::unique_ptr<btTypedConstraint> constraint;
        std::unique_ptr<btActionInterface> action;
        btRigidBody* actionBody = nullptr;
    };

    // Membership (world.cpp).
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb, bool quiet);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool quiet);
    void DropOwned(btRigidBody* body);
    void FinishRemovals();

    // Shapes and poses (sync.cpp).
    void Resolve(ColliderRecord& rec);
    void Detach(ColliderRecord& rec);
    void RebuildBody(BodyRecord& body);
    void MarkDirty(BodyRecord& body);
    btRigidBody* ReadyBody(BodyRecord& body);
    void Flush();
    void PlaceOwnObject(ColliderRecord& rec);
    static int ClassOf(const ColliderRecord& rec);
    void ApplySettings(BodyRecord& body, bool force);
    void PullPoses();
    void RefreshFresh();
    void PushPoses(float dt);
    void Settle(BodyRecord& body, btRigidBody& b, float dt);
    void Tether(btTypedConstraint& constraint, int change);
    uint64_t ChainStamp(const ColliderRecord& rec) const;
    BodyRecord* FindBodyRecord(const Node& node) const;
    void SortBodies();

    // Events (events.cpp).
    void FindEvents();
    void PurgePairs(ColliderRecord& rec, bool notify);
    void Deliver();
    void DeliverOne(const Event& e);
    void AddCollisionViews(const Candidate& c, Event& e);

    Engine& engine_;
    PhysicsLayers layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BulletWorld> world_;
    std::unique_ptr<PhysicsPairFilter> filter_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;  // parents before children
    std::unordered_map<const Node*, BodyRecord*> bodyByNode_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // creation order
    std::vector<std::unique_ptr<ColliderRecord>> graveyard_;  // removed while events were pending
    // While many objects go at once: what leaves Bullet at the end, colliders whose body went, and
    // where each collider's pairs are (pairs found gone are marked, and dropped at the end).
    int removals_ = 0;
    std::vector<btCollisionObject*> leaving_;
    std::vector<ColliderRecord*> orphans_;
    std::unordered_map<const ColliderRecord*, std::vector<uint32_t>> pairsOf_;
    std::vector<Pair> pairs_;                                 // sorted by key
    std::vector<Pair> nextPairs_;
    std::vector<Candidate> candidates_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;  // candidates sorted: key, index
    std::vector<Event> events_;
    std::vector<Collision> collisions_;
    std::vector<PhysicsStepListener*> listeners_;
    std::vector<Owned> owned_;
    uint64_t nextSerial_ = 1;
    uint64_t freshFrom_ = 1;  // bodies and colliders from this serial on came after the last sync
    int nextHandle_ = 1;
    bool delivering_ = false;
    bool bodiesUnsorted_ = false;
    bool anyDirty_ = false;
    bool simulating_ = false;
};

}  // namespace gw
