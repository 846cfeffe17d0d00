/*
 * Keeps the records of the bodies and colliders that Bullet simulates and runs the order of one
 * physics step. Adding a component creates a record with a raw link in each direction, and removal
 * has to cut both before the record dies. Between RemovalsBegin and RemovalsEnd much of that work
 * is only marked, and FinishRemovals does it in one pass. Constraints and actions sit in one list
 * under integer handles and go when their body goes. PhysicsPairFilter decides from the same
 * records which pairs Bullet considers.
 */
#include "platform/physics/world.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/rigidbody.h"

namespace gw {

// Decides which pairs Bullet looks at: never two parts of one body, never two colliders without
// a body (static-static), never two solids of which none is dynamic (no contact, no event), and
// never layers the matrix keeps apart.
class PhysicsPairFilter : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(PhysicsWorld& world) : world_(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int a = p0->m_collisionFilterGroup, b = p1->m_collisionFilterGroup;
        // A pair passes unfiltered unless both sides carry kOurs; the casts to our records further
        // down rely on that.
        if (!(a & b & kOurs)) return true;
        // RemoveBody puts this class on a body that waits to leave, which refuses its new pairs
        // here.
        if ((a | b) & kSolidlessClass) return false;
        if (!((a | b) & kMovingClass)) return false;
        if (!((a | b) & (kTriggerClass | kDynamicClass))) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // A body's user pointer is its record and a collider's own object yields its owner, so
        // equal pointers mean one body. Two missing owners would also compare equal, hence the
        // class test first.
        if (((a | b) & kBodyPartClass) && BodyOf(o0) == BodyOf(o1)) return false;
        const PhysicsLayers& layers = world_.layers();
        // With no ignored layers the two lookups by the objects' layer are skipped.
        if (!layers.anyIgnored()) return true;
        return layers.Collides(Layer(o0), Layer(o1));
    }

private:
    static const void* BodyOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyRecord) return o->getUserPointer();
        return static_cast<const ColliderRecord*>(o->getUserPointer())->owner;
    }
    int Layer(const btCollisionObject* o) const {
        const SceneObject& obj = o->getUserIndex() == kBodyRecord
                                     ? static_cast<const BodyRecord*>(o->getUserPointer())->rb->object()
                                     : static_cast<const ColliderRecord*>(o->getUserPointer())->collider->object();
        return world_.layers().IndexOf(obj.layer);
    }

    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // Bullet's pools of contact manifolds and pair algorithms are made (and written) in full up
    // front, 4096 each by default: 4.4 MB for every world, most of it never used. Past a pool,
    // Bullet takes each further one from the heap, so a small pool costs a scene with many
    // contacts nothing but an allocation per contact pair.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to these four, so the header declares them before world_ and
    // they are destroyed after it.
    world_ = std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Sleeping and static objects keep their bounds; we refresh the ones we move ourselves.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PhysicsPairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *world_; }

PhysicsWorld::~PhysicsWorld() {
    // Bodies left over from an unfinished batch of removals leave Bullet first, while their
    // records still exist.
    world_->RemoveMany(leaving_);
    leaving_.clear();
    // Constraints and actions refer to bodies, so they go before any body does.
    for (auto& o : owned_) {
        if (o.constraint) world_->removeConstraint(o.constraint.get());
        if (o.action) world_->removeAction(o.action.get());
    }
    owned_.clear();
    for (auto& c : colliders_) {
        // RemoveCollider has already cut a dead record from its component, so c->collider is not
        // touched.
        if (c->dead) continue;
        if (c->objectInWorld) world_->removeCollisionObject(c->object.get());
        c->collider->world_ = nullptr;
        c->collider->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        // A leaving record has a null rb and its body left Bullet with leaving_ above.
        if (b->leaving) continue;
        if (b->body->isInWorld()) world_->removeRigidBody(b->body.get());
        b->rb->world_ = nullptr;
        b->rb->record_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    graveyard_.clear();
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity hands the new value only to bodies that are awake; this loop reaches
    // the sleeping ones too, without waking them.
    for (auto& b : bodies_)
        if (b->applied.gravity && !b->applied.kinematic) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::PhysicsStep(float dt) {
    // A zero or negative step does nothing at all: no listener runs and no event is sent.
    if (dt <= 0) return;
    PullPoses();
    auto listeners = listeners_;  // a listener may leave while others run
    // The copy keeps the iteration valid, and the search in the live list skips a listener that an
    // earlier one has just removed. One added meanwhile first runs in the next step.
    for (PhysicsStepListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->BeforeSimulate(dt);
    simulating_ = true;
    // With zero substeps allowed, Bullet takes dt as one step and neither saves up time nor
    // interpolates.
    world_->stepSimulation(dt, 0, dt);
    simulating_ = false;
    // Nodes get their new poses before the events go out, so handlers see where things are after
    // the step.
    PushPoses(dt);
    FindEvents();
    Deliver();
}

// --- membership -------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.world_) return;
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& r = *rec;
    r.rb = &rb;
    r.serial = nextSerial_++;
    r.empty = std::make_unique<btEmptyShape>();
    // Mass 1 and the empty shape only serve to construct the body; MarkDirty below leaves the real
    // shape for later. Without a motion state Bullet writes to no node by itself, so poses cross
    // in PullPoses and PushPoses.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, r.empty.get());
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserPointer(&r);
    // The index tells which record type the user pointer holds; the pair filter and Tether cast by
    // it.
    r.body->setUserIndex(kBodyRecord);
    // Bullet's defaults (0.8 m/s, 1 rad/s) put a slowly swinging hook to sleep mid-swing.
    r.body->setSleepingThresholds(rb.sleepThreshold, rb.sleepThreshold);
    Node& n = rb.node();
    const btTransform pose = ToBt(n.position(), n.rotation());
    r.body->setWorldTransform(pose);
    r.body->setInterpolationWorldTransform(pose);
    r.writtenVersion = n.poseVersion();
    r.scale = ShapeScale(n);
    r.previousPosition = r.lastPosition = n.position();
    // Takes the newest pose version among the ancestors and counts them: a node with a parent and
    // a grandparent gets depth 2.
    for (const Node* p = n.parent(); p; p = p->parent()) {
        r.ancestorStamp = std::max(r.ancestorStamp, p->poseVersion());
        ++r.depth;
    }
    rb.world_ = this;
    rb.record_ = &r;
    bodyByNode_[&n] = &r;
    bodies_.push_back(std::move(rec));
    // Appending may put a parent behind its child, while bodies_ is to hold parents first, so the
    // order is flagged as open.
    bodiesUnsorted_ = true;
    MarkDirty(r);
    // Colliders already in the world below this node may belong to it now.
    rb.object().ForEachInSubtree([&](SceneObject& o) {
        for (Collider* c : o.GetComponents<Collider>())
            if (c->record_) Resolve(*c->record_);
    });
}

void PhysicsWorld::RemovalsBegin() { ++removals_; }

void PhysicsWorld::RemovalsEnd() {
    // Batches nest: only the end that brings the count to zero finishes the work, and an end
    // without a begin is ignored.
    if (removals_ > 0 && --removals_ == 0) FinishRemovals();
}

// What the removals of a scene's worth of objects left to do, done once for all of them.
void PhysicsWorld::FinishRemovals() {
    // leaving_ points at bodies that the records own, so Bullet lets go of them before the records
    // are erased.
    world_->RemoveMany(leaving_);
    leaving_.clear();
    std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return b->leaving; });
    // Moving a record out leaves an empty slot, which the next line erases. The record itself
    // lives on in the graveyard, so pointers to it, such as those in orphans_, can still be read.
    for (auto& c : colliders_)
        if (c->dead) graveyard_.push_back(std::move(c));
    std::erase_if(colliders_, [](const std::unique_ptr<ColliderRecord>& c) { return !c; });
    std::erase_if(pairs_, [](const Pair& p) { return p.gone; });
    // These are positions in pairs_, which the erase above has shifted.
    pairsOf_.clear();
    // Colliders whose body went while they stayed become static or join the next body up.
    auto orphans = std::move(orphans_);
    orphans_.clear();
    // An orphan may have been removed later in the same batch or have found a new owner already;
    // both are passed over.
    for (ColliderRecord* c : orphans)
        if (!c->dead && !c->owner) Resolve(*c);
    if (!delivering_) Deliver();
}

// Outside a batch the body leaves at once, and `quiet` decides whether its colliders are resolved
// here or only marked stale. Inside a batch `quiet` plays no part: the colliders become orphans
// for FinishRemovals.
void PhysicsWorld::RemoveBody(Rigidbody& rb, bool quiet) {
    BodyRecord* r = rb.record_;
    if (!r) return;
    // Constraints and actions hold pointers to this body, so they go while it still exists.
    DropOwned(r->body.get());
    if (removals_ > 0) {
        // Leaves Bullet with the others at the end; until then it pairs with nothing new.
        if (r->body->isInWorld()) {
            // kOurs has to stay set: without it the pair filter would accept every pair before it
            // came to the class test.
            r->body->getBroadphaseHandle()->m_collisionFilterGroup = kOurs | kSolidlessClass;
            leaving_.push_back(r->body.get());
        }
        for (ColliderRecord* c : r->solids) c->owner = nullptr;
        for (ColliderRecord* c : r->triggers) c->owner = nullptr;
        orphans_.insert(orphans_.end(), r->solids.begin(), r->solids.end());
        orphans_.insert(orphans_.end(), r->triggers.begin(), r->triggers.end());
        r->solids.clear();
        r->triggers.clear();
        bodyByNode_.erase(&rb.node());
        rb.world_ = nullptr;
        rb.record_ = nullptr;
        r->rb = nullptr;
        r->leaving = true;
        r->dirty = false;
        return;
    }
    if (r->body->isInWorld()) world_->removeRigidBody(r->body.get());
    // A copy, because the record's own lists are emptied before the colliders are resolved.
    std::vector<ColliderRecord*> members = r->solids;
    members.insert(members.end(), r->triggers.begin(), r->triggers.end());
    for (ColliderRecord* c : members) c->owner = nullptr;
    r->solids.clear();
    r->triggers.clear();
    bodyByNode_.erase(&rb.node());
    rb.world_ = nullptr;
    rb.record_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [r](auto& p) { return p.get() == r; });
    // Holds the record until the function returns, after the colliders have been dealt with.
    std::unique_ptr<BodyRecord> keep = std::move(*it);
    bodies_.erase(it);
    // The colliders become static or join the next body up; their pairs carry on.
    if (!quiet)
        for (ColliderRecord* c : members) Resolve(*c);
    else
        for (ColliderRecord* c : members) c->stale = true;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->serial = nextSerial_++;
    rec->selfMoving = c.movesItself();
    c.world_ = this;
    c.record_ = rec.get();
    ColliderRecord& r = *rec;
    // Moving the pointer does not move the record, so r and c.record_ stay valid.
    colliders_.push_back(std::move(rec));
    Resolve(r);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool quiet) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    // The pairs are purged before the record is detached and marked dead. A quiet removal asks for
    // no exit events.
    PurgePairs(*r, !quiet);
    Detach(*r);
    r->dead = true;
    c.world_ = nullptr;
    c.record_ = nullptr;
    if (removals_ > 0) {
        // Moved to the graveyard with the others at the end; exits are delivered now.
        if (!delivering_) Deliver();
        return;
    }
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [r](auto& p) { return p.get() == r; });
    // Queued events may still point at the record, so it is kept instead of destroyed.
    graveyard_.push_back(std::move(*it));
    colliders_.erase(it);
    // When a handler removes a collider, the delivery already running is not entered a second
    // time.
    if (!delivering_) Deliver();
}

// --- constraints, actions, listeners --------------------------------------------------------------

void PhysicsWorld::Tether(btTypedConstraint& c, int change) {
    // Counts the constraints on each body of ours. The fixed body Bullet uses for a constraint to
    // the world has no record and is skipped.
    for (btRigidBody* b : {&c.getRigidBodyA(), &c.getRigidBodyB()})
        if (b->getUserIndex() == kBodyRecord) static_cast<BodyRecord*>(b->getUserPointer())->tethers += change;
}

int PhysicsWorld::AddConstraint(std::unique_ptr<btTypedConstraint> constraint, bool disableCollisionsBetweenBodies) {
    world_->addConstraint(constraint.get(), disableCollisionsBetweenBodies);
    Tether(*constraint, 1);
    // Constraints and actions draw from one counter that starts at 1, so a handle is unique across
    // both and 0 is never given out.
    owned_.push_back(Owned{nextHandle_, std::move(constraint), nullptr, nullptr});
    return nextHandle_++;
}

btTypedConstraint* PhysicsWorld::FindConstraint(int handle) const {
    for (auto& o : owned_)
        if (o.handle == handle) return o.constraint.get();
    return nullptr;
}

void PhysicsWorld::RemoveConstraint(int handle) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [handle](auto& o) { return o.handle == handle; });
    // An unknown handle or one of an action is ignored, so removing twice does no harm.
    if (it == owned_.end() || !it->constraint) return;
    world_->removeConstraint(it->constraint.get());
    // Tether reads the two bodies through the constraint, so it runs before the erase frees it.
    Tether(*it->constraint, -1);
    owned_.erase(it);
}

int PhysicsWorld::AddAction(std::unique_ptr<btActionInterface> action, btRigidBody* body) {
    world_->addAction(action.get());
    // `body` is the one whose removal also drops the action; with null it stays until RemoveAction
    // or the end of the world.
    owned_.push_back(Owned{nextHandle_, nullptr, std::move(action), body});
    return nextHandle_++;
}

btActionInterface* PhysicsWorld::FindAction(int handle) const {
    for (auto& o : owned_)
        if (o.handle == handle) return o.action.get();
    return nullptr;
}

void PhysicsWorld::RemoveAction(int handle) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [handle](auto& o) { return o.handle == handle; });
    if (it == owned_.end() || !it->action) return;
    world_->removeAction(it->action.get());
    owned_.erase(it);
}

// A constraint goes as soon as either of its bodies does. If A and B share their only constraint,
// each has one tether; removing A brings both counts to 0, so B is not left counted as tied.
void PhysicsWorld::DropOwned(btRigidBody* body) {
    std::erase_if(owned_, [&](Owned& o) {
        if (o.constraint && (&o.constraint->getRigidBodyA() == body || &o.constraint->getRigidBodyB() == body)) {
            world_->removeConstraint(o.constraint.get());
            Tether(*o.constraint, -1);
            return true;
        }
        if (o.action && o.actionBody == body) {
            world_->removeAction(o.action.get());
            return true;
        }
        return false;
    });
}

void PhysicsWorld::AddListener(PhysicsStepListener* listener) {
    // A listener added twice is still called once per step. The list does not own it.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void PhysicsWorld::RemoveListener(PhysicsStepListener* listener) { std::erase(listeners_, listener); }

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& body) {
    Flush();
    return body.record_ ? body.record_->body.get() : nullptr;
}

Rigidbody* PhysicsWorld::BodyAbove(const Node& node) const {
    BodyRecord* r = FindBodyRecord(node);
    return r ? r->rb : nullptr;
}

BodyRecord* PhysicsWorld::FindBodyRecord(const Node& node) const {
    // The search starts at the node itself, so a body nested below another one hides the outer
    // body from everything beneath it.
    for (const Node* n = &node; n; n = n->parent())
        if (auto it = bodyByNode_.find(n); it != bodyByNode_.end()) return it->second;
    return nullptr;
}

}  // namespace gw
