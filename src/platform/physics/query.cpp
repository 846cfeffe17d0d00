// Ray casts and shape sweeps.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/engine.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

// Stands in for an infinite or NaN-free-but-unbounded length: Bullet needs a finite end point, and
// origin plus direction times infinity would give infinite or NaN coordinates.
constexpr float kFarAway = 1e5f;

// What a query accepts: not triggers when told so, only masked layers, never what it ignores.
struct QueryFilter {
    // Held by reference, and the callbacks below in turn hold the filter by reference, so the
    // filter must outlive the callback built on it. The queries declare it first for that reason.
    PhysicsLayers& layers;
    LayerMask mask;
    QueryTriggers triggers;
    // The three ignore fields work independently, and a null one switches its test off.
    const BodyRecord* ignoreBody = nullptr;
    const ColliderRecord* ignoreCollider = nullptr;
    const SceneObject* ignoreObject = nullptr;

    // The full decision about one collider. Null and dead records are refused first because the
    // later tests dereference the record. A mask with all bits set bypasses the layer lookup
    // altogether.
    bool Accept(const ColliderRecord* c) const {
        if (!c || c->dead) return false;
        if (c->trigger && triggers == QueryTriggers::Ignore) return false;
        if (ignoreBody && c->owner == ignoreBody) return false;
        if (ignoreCollider && c == ignoreCollider) return false;
        if (ignoreObject && &c->collider->object() == ignoreObject) return false;
        if (mask.bits != ~0u && !mask.Contains(layers.IndexOf(c->collider->object().layer))) return false;
        return true;
    }
    // The user index tells which record type the user pointer holds, so it must be checked before
    // the cast. A body that is not ignored passes here even if some of its colliders are unwanted:
    // which child is hit is not known yet, and addSingleResult settles that with Accept.
    bool Skip(const btCollisionObject* o) const {
        // Cheap refusals before the narrow phase: whole bodies and triggers with their own objects.
        if (ignoreBody && o->getUserIndex() == kBodyRecord && o->getUserPointer() == ignoreBody) return true;
        if (o->getUserIndex() == kColliderRecord) return !Accept(static_cast<const ColliderRecord*>(o->getUserPointer()));
        return false;
    }
};

// The child or triangle index Bullet reports, or -1 when it gives no shape info and the hit
// concerns the object as a whole.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Where a segment from outside enters a box (slab test in the box's frame): the fraction along
// the segment and the face normal; false when it misses or starts inside.
bool EnterBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to, float& fraction,
              btVector3& normal) {
    // Moving both ends into the box's frame keeps fractions along the segment unchanged, so the
    // result holds in world space as well. With half extent 1 and x running from -3 to 3, p is -3
    // and d is 6: the slab spans 1/3 to 2/3, so the fraction is 1/3 and the local normal is -x.
    const btVector3 p = pose.invXform(from), d = pose.invXform(to) - p;
    float enter = 0, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by about zero. It either lies
        // between them, and the slab sets no limit, or it misses the box.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(p[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - p[i]) / d[i], t1 = (half[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The last slab to be entered decides the face that is hit, so the axis is recorded
        // together with the latest entry.
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        // Since exit starts at 1, this also rejects a box that begins beyond the segment's end.
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // starts inside: left to Bullet
    btVector3 n(0, 0, 0);
    // The face that was entered looks back against the motion on that axis.
    n[axis] = d[axis] > 0 ? -1 : 1;
    normal = pose.getBasis() * n;
    fraction = enter;
    return true;
}

// Keeps the nearest accepted hit from two sources: boxes solved in needsCollision and other shapes
// reported through addSingleResult. Both lower the same m_closestHitFraction, so they compete on
// equal terms whatever order the objects arrive in.
class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter_(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on boxes
    }
    // Plain boxes (the ground, crates, most colliders) are hit here exactly and at a fraction of
    // the cost of Bullet's general convex cast; other shapes go on to Bullet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter_.Skip(o)) return false;
        const btCollisionShape* shape = o->getCollisionShape();
        if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        float fraction = 1;
        btVector3 normal;
        const auto* box = static_cast<const btBoxShape*>(shape);
        // EnterBox returns false for a miss and for a start inside alike. isInside tells them
        // apart: a miss ends here, while a start inside goes on to Bullet.
        if (!EnterBox(o->getWorldTransform(), box->getHalfExtentsWithMargin(), m_rayFromWorld, m_rayToWorld, fraction, normal))
            return box->isInside(o->getWorldTransform().invXform(m_rayFromWorld), 0);
        if (fraction >= m_closestHitFraction) return false;
        ColliderRecord* c = RecordOf(o, -1);
        // Must come before the fraction is lowered, or a refused box would hide accepted colliders
        // behind it.
        if (!filter_.Accept(c)) return false;
        // Bullet declares this method const, yet the box hit has to be stored in the callback.
        // Filling in the base fields, m_collisionObject included, makes hasHit() true just as a
        // hit from Bullet would; returning false then keeps Bullet from testing the box again.
        auto& self = const_cast<ClosestRay&>(*this);
        self.record = c;
        self.m_closestHitFraction = fraction;
        self.m_collisionObject = o;
        self.m_hitNormalWorld = normal;
        self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = RecordOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the current fraction unchanged leaves the ray at its present length, so a
        // refused collider does not block what lies behind it.
        if (!filter_.Accept(c)) return m_closestHitFraction;
        record = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderRecord* record = nullptr;

private:
    const QueryFilter& filter_;
};

// Collects hits without shortening the ray: the base class leaves m_closestHitFraction alone, so a
// near hit does not cut off farther ones.
class AllRays : public btCollisionWorld::AllHitsRayResultCallback {
public:
    AllRays(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : AllHitsRayResultCallback(from, to), filter_(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !filter_.Skip(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = RecordOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter_.Accept(c)) return m_closestHitFraction;
        // Pushed together with the base class's own entries, so that records[i] belongs to point,
        // normal and fraction i. Refused hits must skip both.
        records.push_back(c);
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    std::vector<ColliderRecord*> records;

private:
    const QueryFilter& filter_;
};

// Closest hit of a moving convex shape. Whole objects are refused in needsCollision, single
// children in addSingleResult.
class ClosestSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter_(f), motion_(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !filter_.Skip(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = RecordOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter_.Accept(c)) return m_closestHitFraction;
        // A surface the shape is already leaving does not stop it (starting in contact).
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points from the surface towards the shape, so a dot product of zero or more
        // means sliding along it or moving away. A capsule on a floor with normal (0, 1, 0) swept
        // along (1, 0, 0) gives 0 and is not stopped by the floor. The test precedes the base call
        // so that such a contact does not shorten the sweep.
        if (normal.dot(motion_) >= 0) return m_closestHitFraction;
        record = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    ColliderRecord* record = nullptr;

private:
    const QueryFilter& filter_;
    btVector3 motion_;
};

// A zero normal stays zero, since normalizing it would divide by zero. A collider without an
// owning body leaves rigidbody null.
RaycastHit MakeHit(ColliderRecord& c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.object = &c.collider->object();
    h.collider = c.collider;
    h.rigidbody = c.owner ? c.owner->rb : nullptr;
    h.point = ToGlm(point);
    h.normal = normal.length2() > 0 ? ToGlm(normal.normalized()) : glm::vec3(0.0f);
    h.distance = distance;
    return h;
}

// Normalizes the direction in place and makes the length finite, so that fraction times
// maxDistance is a distance in world units. Direction (0, 0, 2) with length 10 becomes (0, 0, 1),
// and a hit at fraction 0.25 is 2.5 away.
bool RaySpan(glm::vec3& direction, float& maxDistance) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails too.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    direction /= len;
    if (!std::isfinite(maxDistance)) maxDistance = kFarAway;
    return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers, const Rigidbody* ignore) {
    if (!RaySpan(direction, maxDistance)) return std::nullopt;
    RefreshFresh();
    QueryFilter f{layers_, mask, triggers};
    f.ignoreBody = ignore ? ignore->record_ : nullptr;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    ClosestRay cb(from, to, f);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.record) return std::nullopt;
    return MakeHit(*cb.record, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * maxDistance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (!RaySpan(direction, maxDistance)) return hits;
    RefreshFresh();
    QueryFilter f{layers_, mask, triggers};
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    AllRays cb(from, to, f);
    world_->rayTest(from, to, cb);
    // Bullet reports hits in the order it visits objects, not by distance, hence the sort after
    // this loop.
    for (size_t i = 0; i < cb.records.size(); ++i) {
        const int k = static_cast<int>(i);
        hits.push_back(MakeHit(*cb.records[i], cb.m_hitPointWorld[k], cb.m_hitNormalWorld[k],
                               cb.m_hitFractions[k] * maxDistance));
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

// Sweeps an upright capsule whose centre moves from one point to the other. A sweep with no length
// has no direction and finds nothing, even when the capsule starts in contact.
std::optional<RaycastHit> PhysicsWorld::CapsuleCast(glm::vec3 from, glm::vec3 to, float radius, float height,
                                                    LayerMask mask, QueryTriggers triggers, const Collider* ignore) {
    const float distance = glm::length(to - from);
    if (!(distance > 1e-7f) || !(radius > 0)) return std::nullopt;
    RefreshFresh();
    QueryFilter f{layers_, mask, triggers};
    // Ignoring a collider also ignores its object's other colliders and the whole body that owns
    // it, so a character does not hit its own parts.
    if (ignore) {
        f.ignoreCollider = ignore->record_;
        f.ignoreObject = &ignore->object();
        f.ignoreBody = ignore->record_ ? ignore->record_->owner : nullptr;
    }
    // Bullet's capsule height excludes the two round ends. Radius 0.5 and height 2 leave a middle
    // part of 1; a height below twice the radius gives a sphere.
    btCapsuleShape shape(radius, std::max(height - 2.0f * radius, 0.0f));
    const btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
    ClosestSweep cb(start.getOrigin(), end.getOrigin(), f);
    world_->convexSweepTest(&shape, start, end, cb);
    if (!cb.hasHit() || !cb.record) return std::nullopt;
    return MakeHit(*cb.record, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * distance);
}

// Forwards to the engine's PhysicsWorld, with no body to ignore.
std::optional<RaycastHit> Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  LayerMask mask, QueryTriggers triggers) {
    return engine.System<PhysicsWorld>().Raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   LayerMask mask, QueryTriggers triggers) {
    return engine.System<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

}  // namespace gw
