// Keeping Bullet and the scene graph in step: which body each collider belongs to, the bodies'
// shapes and settings, and the poses going in before and out after each step.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-7f;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

btTransform NodePose(const Node& n) { return ToBt(n.position(), n.rotation()); }

uint64_t AncestorMax(const Node& n) {
    uint64_t m = 0;
    for (const Node* p = n.parent(); p; p = p->parent()) m = std::max(m, p->poseVersion());
    return m;
}

// Lossy scales under rotated parents carry rounding noise; only a real change rebuilds a shape.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    const glm::vec3 m = glm::max(glm::abs(a), glm::abs(b));
    return d.x <= 1e-5f * m.x + 1e-7f && d.y <= 1e-5f * m.y + 1e-7f && d.z <= 1e-5f * m.z + 1e-7f;
}

void InsertBySerial(std::vector<ColliderRecord*>& v, ColliderRecord* r) {
    auto at = std::lower_bound(v.begin(), v.end(), r, [](auto* a, auto* b) { return a->serial < b->serial; });
    v.insert(at, r);
}

}  // namespace

uint64_t PhysicsWorld::ChainStamp(const ColliderRecord& rec) const {
    const Node* stop = rec.owner ? &rec.owner->rb->node() : nullptr;
    uint64_t m = 0;
    for (const Node* n = &rec.collider->node(); n && n != stop; n = n->parent()) m = std::max(m, n->poseVersion());
    return m;
}

void PhysicsWorld::Detach(ColliderRecord& rec) {
    if (BodyRecord* o = rec.owner) {
        rec.owner = nullptr;
        auto inSolids = std::find(o->solids.begin(), o->solids.end(), &rec);
        if (inSolids != o->solids.end()) {
            o->solids.erase(inSolids);
            RebuildBody(*o);
        }
        std::erase(o->triggers, &rec);
    }
    if (rec.objectInWorld) {
        if (removals_ > 0) {
            rec.object->getBroadphaseHandle()->m_collisionFilterGroup = kOurs | kSolidlessClass;
            leaving_.push_back(rec.object.get());
        } else {
            world_->removeCollisionObject(rec.object.get());
        }
        rec.objectInWorld = false;
    }
}

void PhysicsWorld::Resolve(ColliderRecord& rec) {
    Collider& c = *rec.collider;
    BodyRecord* owner = FindBodyRecord(c.node());
    const ColliderShape desc = c.Describe();
    const glm::vec3 scale = ShapeScale(c.node());
    const bool shapeChanged = !rec.shape || desc != rec.desc || !SameScale(scale, rec.scale);
    const bool roleChanged = owner != rec.owner || c.isTrigger != rec.trigger;
    const btTransform world = ColliderWorldPose(c);
    btTransform relative = world;
    if (owner && &owner->rb->node() == &c.node())
        relative = btTransform(btQuaternion::getIdentity(), ToBt(c.center * scale));  // exact: no round trip
    else if (owner)
        relative = NodePose(owner->rb->node()).inverseTimes(world);

    if (shapeChanged || roleChanged) {
        Detach(rec);
        if (shapeChanged) {
            std::string error;
            rec.shape = MakeBulletShape(desc, scale, &error);
            // A failed shape is logged once per description, not every step.
            if (!rec.shape && desc != rec.desc) engine_.log().Write(c.object().path() + ": " + error);
            rec.desc = desc;
            rec.scale = scale;
        }
        rec.trigger = c.isTrigger;
        rec.owner = owner;
        rec.relative = relative;
        if (rec.shape) {
            if (owner && !rec.trigger) {
                InsertBySerial(owner->solids, &rec);
                MarkDirty(*owner);
            } else {
                if (owner) InsertBySerial(owner->triggers, &rec);
                PlaceOwnObject(rec);
            }
        }
    } else if (rec.shape) {
        const bool moved = !SameTransform(relative, rec.relative);
        rec.relative = relative;
        if (owner && !rec.trigger) {
            if (moved) {
                auto it = std::find(owner->solids.begin(), owner->solids.end(), &rec);
                const int index = static_cast<int>(it - owner->solids.begin());
                if (owner->compound && index < owner->compound->getNumChildShapes()) {
                    owner->compound->updateChildTransform(index, relative, true);
                    if (owner->body->isInWorld()) world_->updateSingleAabb(owner->body.get());
                    owner->body->activate(true);
                } else {
                    MarkDirty(*owner);
                }
            }
        } else {
            PlaceOwnObject(rec);
        }
    }
    rec.chainStamp = ChainStamp(rec);
    rec.stale = false;
}

void PhysicsWorld::PlaceOwnObject(ColliderRecord& rec) {
    if (!rec.object) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setUserPointer(&rec);
        rec.object->setUserIndex(kColliderRecord);
    }
    btCollisionObject& o = *rec.object;
    if (o.getCollisionShape() != rec.shape.get()) {
        if (rec.objectInWorld) {
            world_->removeCollisionObject(&o);
            rec.objectInWorld = false;
        }
        o.setCollisionShape(rec.shape.get());
    }
    int flags = rec.owner || rec.selfMoving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Triggers and self-moved colliders stay awake: a pair with two sleeping sides is skipped by
    // Bullet, and a resting object inside a trigger must keep reporting that it stays.
    if (rec.trigger || rec.selfMoving) o.forceActivationState(DISABLE_DEACTIVATION);
    else o.forceActivationState(ISLAND_SLEEPING);
    const btTransform pose = rec.owner ? rec.owner->body->getWorldTransform() * rec.relative : rec.relative;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    if (!rec.objectInWorld) {
        world_->addCollisionObject(&o, ClassOf(rec), -1);
        rec.objectInWorld = true;
    } else {
        o.getBroadphaseHandle()->m_collisionFilterGroup = ClassOf(rec);
        world_->updateSingleAabb(&o);
    }
}

int PhysicsWorld::ClassOf(const ColliderRecord& rec) {
    int c = kOurs;
    if (rec.trigger) c |= kTriggerClass;
    if (rec.owner || rec.selfMoving) c |= kMovingClass;
    if (rec.owner && !rec.owner->applied.kinematic) c |= kDynamicClass;
    if (rec.owner) c |= kBodyPartClass;
    return c;
}

void PhysicsWorld::MarkDirty(BodyRecord& r) {
    r.dirty = true;
    anyDirty_ = true;
}

// Bodies that gained colliders are built at the next sync or query, once: a scene's body with
// many colliders goes into Bullet a single time, with its final shape.
void PhysicsWorld::Flush() {
    if (!anyDirty_ || simulating_) return;
    anyDirty_ = false;
    if (bodiesUnsorted_) SortBodies();
    for (auto& b : bodies_)
        if (b->dirty && !b->leaving) RebuildBody(*b);
}

btRigidBody* PhysicsWorld::ReadyBody(BodyRecord& r) {
    if (!simulating_) {
        Flush();
        ApplySettings(r, false);
    }
    return r.body.get();
}

// Removing a solid rebuilds at once (below): Bullet must never hold a shape that is gone.
void PhysicsWorld::RebuildBody(BodyRecord& r) {
    r.dirty = false;
    btRigidBody& b = *r.body;
    if (b.isInWorld()) world_->removeRigidBody(&b);
    btCollisionShape* shape = r.empty.get();
    std::unique_ptr<btCompoundShape> compound;
    if (r.solids.size() == 1 && IsIdentity(r.solids[0]->relative)) {
        shape = r.solids[0]->shape.get();
    } else if (!r.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.solids.size()));
        for (ColliderRecord* c : r.solids) compound->addChildShape(c->relative, c->shape.get());
        shape = compound.get();
    }
    b.setCollisionShape(shape);
    r.compound = std::move(compound);
    ApplySettings(r, true);
    int c = kOurs | kMovingClass;
    if (!r.applied.kinematic) c |= kDynamicClass;
    if (r.solids.empty()) c |= kSolidlessClass;
    world_->addRigidBody(&b, c, -1);
    b.activate(true);
    // Its triggers pair as dynamic or not with it.
    for (ColliderRecord* t : r.triggers)
        if (t->objectInWorld) t->object->getBroadphaseHandle()->m_collisionFilterGroup = ClassOf(*t);
}

void PhysicsWorld::ApplySettings(BodyRecord& r, bool force) {
    const Rigidbody& rb = *r.rb;
    BodyRecord::Applied now{std::max(rb.mass, 1e-3f), rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag,
                            rb.constraints, std::max(rb.sleepThreshold, 0.0f)};
    if (!force && now == r.applied) return;
    if (!force && now.kinematic != r.applied.kinematic) {
        // Bullet sorts bodies into static and moving when they are added: go round again.
        r.applied.kinematic = now.kinematic;
        RebuildBody(r);
        return;
    }
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (now.kinematic) {
        b.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // setMassProps(0) made it static
    } else {
        btVector3 inertia(0, 0, 0);
        if (r.solids.empty()) inertia.setValue(0.1f * now.mass, 0.1f * now.mass, 0.1f * now.mass);
        else b.getCollisionShape()->calculateLocalInertia(now.mass, inertia);
        b.setMassProps(now.mass, inertia);
    }
    b.setCollisionFlags(flags);
    int bflags = b.getFlags();
    if (now.gravity && !now.kinematic) {
        b.setFlags(bflags & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(gravity_));
    } else {
        b.setFlags(bflags | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Per-second drag as Bullet's per-second damping fraction.
    b.setDamping(1.0f - std::exp(-std::max(now.drag, 0.0f)), 1.0f - std::exp(-std::max(now.angularDrag, 0.0f)));
    const int k = now.constraints;
    const btVector3 linear(k & 2 ? 0 : 1, k & 4 ? 0 : 1, k & 8 ? 0 : 1);
    const btVector3 angular(k & 16 ? 0 : 1, k & 32 ? 0 : 1, k & 64 ? 0 : 1);
    b.setLinearFactor(linear);
    b.setAngularFactor(angular);
    b.setSleepingThresholds(now.sleep, now.sleep);
    // A frozen axis also stops what it was doing (Bullet only scales new impulses).
    b.setLinearVelocity(b.getLinearVelocity() * linear);
    b.setAngularVelocity(b.getAngularVelocity() * angular);
    b.updateInertiaTensor();
    r.applied = now;
    b.activate(true);
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto& a, auto& b) { return a->depth < b->depth; });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::PullPoses() {
    Flush();
    if (bodiesUnsorted_) SortBodies();
    for (auto& rp : bodies_) {
        BodyRecord& r = *rp;
        ApplySettings(r, false);
        btRigidBody& b = *r.body;
        const Node& n = r.rb->node();
        const uint64_t anc = AncestorMax(n);
        if (n.poseVersion() != r.writtenVersion || anc != r.ancestorStamp) {
            if (anc != r.ancestorStamp) {
                int depth = 0;
                for (const Node* p = n.parent(); p; p = p->parent()) ++depth;
                if (depth != r.depth) bodiesUnsorted_ = true;
                r.depth = depth;
            }
            r.writtenVersion = n.poseVersion();
            r.ancestorStamp = anc;
            const btTransform pose = NodePose(n);
            b.setWorldTransform(pose);
            // A kinematic body moves (Bullet derives its velocity); a dynamic one is teleported.
            if (!r.applied.kinematic) b.setInterpolationWorldTransform(pose);
            b.activate(true);
            const glm::vec3 s = ShapeScale(n);
            if (!SameScale(s, r.scale)) {
                r.scale = s;
                for (ColliderRecord* c : r.solids) c->stale = true;
                for (ColliderRecord* c : r.triggers) c->stale = true;
            }
        }
        r.wasActive = b.isActive();
        r.preVelocity = ToGlm(b.getLinearVelocity());
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& c = *colliders_[i];
        if (c.stale || c.chainStamp != ChainStamp(c) || c.collider->isTrigger != c.trigger || c.collider->Describe() != c.desc) {
            Resolve(c);
        } else if (c.owner && c.objectInWorld) {
            const btTransform pose = c.owner->body->getWorldTransform() * c.relative;
            c.object->setWorldTransform(pose);
            c.object->setInterpolationWorldTransform(pose);
        }
    }
    Flush();  // bodies whose colliders changed just now
    freshFrom_ = nextSerial_;
}

// Queries between steps see the fields of what was added since the last step as they are now
// (a collider added and then sized or made a trigger in the same frame).
void PhysicsWorld::RefreshFresh() {
    if (simulating_) return;  // a query from inside the step (a vehicle's wheels)
    if (freshFrom_ == nextSerial_) return Flush();
    for (auto& b : bodies_)
        if (b->serial >= freshFrom_ && !b->leaving) ApplySettings(*b, false);
    for (size_t i = colliders_.size(); i-- > 0;) {
        ColliderRecord& c = *colliders_[i];
        if (c.serial < freshFrom_) break;
        if (c.dead) continue;
        if (c.collider->isTrigger != c.trigger || c.collider->Describe() != c.desc ||
            !SameScale(ShapeScale(c.collider->node()), c.scale))
            Resolve(c);
    }
    Flush();
}

// Bullet lets a touching island sleep only when every body in it has been slow for a while; in a
// pile of boxes one of them always jitters, so the pile never sleeps. A body that has stayed
// within a centimetre and a degree of where it came to rest for half a second is declared ready
// to sleep whatever its momentary speed; the island sleeps once all of its bodies are ready, and
// wakes as a whole (Bullet's rule) when anything awake touches it. Bodies on a rope or another
// joint keep Bullet's own rule, so a swinging hook is never stopped.
void PhysicsWorld::Settle(BodyRecord& r, btRigidBody& b, float dt) {
    constexpr float kRestDistance = 0.01f;     // m
    constexpr float kRestCosHalfAngle = 0.99996f;  // cos(0.5 degree): turned by at most 1 degree
    constexpr float kRestTime = 0.5f;         // s
    const btTransform& t = b.getWorldTransform();
    const int state = b.getActivationState();
    if (r.tethers > 0 || state == DISABLE_DEACTIVATION || state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) {
        r.restingFor = 0;
        r.restPosition = t.getOrigin();
        r.restRotation = t.getRotation();
        return;
    }
    if ((t.getOrigin() - r.restPosition).length2() > kRestDistance * kRestDistance ||
        std::abs(t.getRotation().dot(r.restRotation)) < kRestCosHalfAngle) {
        r.restingFor = 0;
        r.restPosition = t.getOrigin();
        r.restRotation = t.getRotation();
        return;
    }
    r.restingFor += dt;
    if (r.restingFor >= kRestTime && state != WANTS_DEACTIVATION) b.setActivationState(WANTS_DEACTIVATION);
}

void PhysicsWorld::PushPoses(float dt) {
    for (auto& rp : bodies_) {
        BodyRecord& r = *rp;
        btRigidBody& b = *r.body;
        if (!r.applied.kinematic) Settle(r, b, dt);
        if (r.applied.kinematic || !(r.wasActive || b.isActive())) {
            r.previousPosition = r.lastPosition;
            if (r.applied.kinematic) r.lastPosition = ToGlm(b.getWorldTransform().getOrigin());
            continue;
        }
        const btTransform& t = b.getWorldTransform();
        Node& n = r.rb->node();
        const glm::vec3 p = ToGlm(t.getOrigin());
        n.SetPositionAndRotation(p, ToGlm(t.getRotation()));
        r.writtenVersion = n.poseVersion();
        r.ancestorStamp = AncestorMax(n);
        r.previousPosition = r.lastPosition;
        r.lastPosition = p;
    }
}

}  // namespace gw
