// Trigger and contact events: the touching pairs of each step, compared with the last step's.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

// A resting contact hovers around zero distance: a new contact pair must touch (distance <= 0),
// a known one lasts while Bullet keeps any point for it.
constexpr float kContactTouch = 0.0f;

template <class Fn>
void CallObject(SceneObject& obj, Fn&& fn) {
    const auto& comps = obj.components();
    for (size_t i = 0; i < comps.size(); ++i) {  // handlers may add components, or deactivate
        if (obj.destroyPending() || !obj.activeInHierarchy()) return;
        Component* c = comps[i].get();
        if (c->enabled()) fn(*c);
    }
}

// To the components of the collider's own object and of its body's object.
template <class Fn>
void CallSide(ColliderRecord& self, Fn&& fn) {
    SceneObject& own = self.collider->object();
    SceneObject* bodyObject = self.owner ? &self.owner->rb->object() : nullptr;
    CallObject(own, fn);
    if (bodyObject && bodyObject != &own) CallObject(*bodyObject, fn);
}

ContactPoint View(const btManifoldPoint& p, bool asBody0) {
    ContactPoint c;
    c.point = ToGlm(asBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
    c.normal = ToGlm(asBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
    c.separation = p.getDistance();
    return c;
}

}  // namespace

ColliderRecord* RecordOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyRecord) return nullptr;
    auto* r = static_cast<BodyRecord*>(o->getUserPointer());
    if (r->solids.empty()) return nullptr;
    if (r->compound && childIndex >= 0 && childIndex < static_cast<int>(r->solids.size()))
        return r->solids[static_cast<size_t>(childIndex)];
    return r->solids[0];
}

namespace {

// Asleep or static: Bullet does not look at a pair of two such sides, and nothing about it changes.
bool Resting(const ColliderRecord& r) {
    const btCollisionObject* o = r.owner && !r.trigger ? r.owner->body.get() : (r.objectInWorld ? r.object.get() : nullptr);
    return o && !o->isActive();
}

float Deepest(const btPersistentManifold& m) {
    float d = m.getContactPoint(0).getDistance();
    for (int j = 1; j < m.getNumContacts(); ++j) d = std::min(d, m.getContactPoint(j).getDistance());
    return d;
}

}  // namespace

void PhysicsWorld::FindEvents() {
    candidates_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        // A settled pile has a manifold per touching pair; the pairs of resting sides carry over.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
        // All points of a manifold belong to one pair of child shapes.
        const btManifoldPoint& p = m->getContactPoint(0);
        ColliderRecord* c0 = RecordOf(m->getBody0(), p.m_index0);
        ColliderRecord* c1 = RecordOf(m->getBody1(), p.m_index1);
        if (!c0 || !c1 || c0 == c1 || c0->dead || c1->dead) continue;
        const bool trigger = c0->trigger || c1->trigger;
        if (trigger) {
            const bool inside = Deepest(*m) < 0;
            // Bullet keeps contact points from step to step and drops them only when they
            // separate; a body passing right through a trigger leaves its entry point behind, ever
            // deeper. A trigger takes no part in the solver and its pairs are processed every step
            // (it never sleeps), so its points are thrown away once read and found afresh.
            m->clearManifold();
            if (!inside) continue;
        }
        const bool swap = c0->serial > c1->serial;
        ColliderRecord* a = swap ? c1 : c0;
        ColliderRecord* b = swap ? c0 : c1;
        candidates_.push_back(Candidate{PairKey::Of(a->serial, b->serial, trigger), a, b, m, !swap});
    }
    // Sorted through compact (key, index) entries: cheaper to move than the candidates.
    order_.clear();
    for (size_t k = 0; k < candidates_.size(); ++k) order_.emplace_back(candidates_[k].key.bits, static_cast<uint32_t>(k));
    std::sort(order_.begin(), order_.end());
    auto at = [&](size_t k) -> const Candidate& { return candidates_[order_[k].second]; };

    nextPairs_.clear();
    collisions_.clear();
    size_t i = 0, j = 0;
    while (i < order_.size() || j < pairs_.size()) {
        const bool takeNew = j == pairs_.size() || (i < order_.size() && at(i).key < pairs_[j].key);
        const bool takeOld = i == order_.size() || (j < pairs_.size() && pairs_[j].key < at(i).key);
        if (takeOld) {
            const Pair& old = pairs_[j++];
            if (!old.key.trigger() && Resting(*old.a) && Resting(*old.b)) nextPairs_.push_back(old);
            else if (old.key.trigger() && old.announced) events_.push_back(Event{EventKind::Exit, old.key, old.a, old.b});
            continue;
        }
        const size_t first = i;
        while (i < order_.size() && at(i).key == at(first).key) ++i;  // duplicates
        const Candidate& c = at(first);
        if (takeNew) {
            bool touching = c.key.trigger();
            for (size_t k = first; k < i && !touching; ++k) touching = Deepest(*at(k).manifold) <= kContactTouch;
            if (!touching) continue;  // only close: a contact begins when the shapes touch
            nextPairs_.push_back(Pair{c.key, c.a, c.b, false});
            Event e{c.key.trigger() ? EventKind::Enter : EventKind::CollisionEnter, c.key, c.a, c.b};
            if (!c.key.trigger()) AddCollisionViews(c, e);
            events_.push_back(e);
        } else {
            const Pair& old = pairs_[j++];
            nextPairs_.push_back(Pair{c.key, c.a, c.b, old.announced});
            if (c.key.trigger()) events_.push_back(Event{EventKind::Stay, c.key, c.a, c.b});
        }
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::AddCollisionViews(const Candidate& c, Event& e) {
    auto view = [&](ColliderRecord& self, ColliderRecord& other, bool selfIsBody0) {
        Collision col;
        col.object = &other.collider->object();
        col.collider = other.collider;
        col.rigidbody = other.owner ? other.owner->rb : nullptr;
        for (int k = 0; k < c.manifold->getNumContacts(); ++k)
            col.contacts.push_back(View(c.manifold->getContactPoint(k), selfIsBody0));
        glm::vec3 vs = self.owner ? self.owner->preVelocity : glm::vec3(0.0f);
        glm::vec3 vo = other.owner ? other.owner->preVelocity : glm::vec3(0.0f);
        col.relativeVelocity = vs - vo;
        return col;
    };
    e.collision = static_cast<int>(collisions_.size());
    collisions_.push_back(view(*c.a, *c.b, c.aIsBody0));
    collisions_.push_back(view(*c.b, *c.a, !c.aIsBody0));
}

void PhysicsWorld::PurgePairs(ColliderRecord& rec, bool notify) {
    if (removals_ > 0) {
        // Many colliders go one after another: find each one's pairs through an index made once,
        // and mark them rather than close up the list every time.
        if (pairsOf_.empty())
            for (uint32_t i = 0; i < pairs_.size(); ++i) {
                pairsOf_[pairs_[i].a].push_back(i);
                pairsOf_[pairs_[i].b].push_back(i);
            }
        auto it = pairsOf_.find(&rec);
        if (it == pairsOf_.end()) return;
        for (uint32_t i : it->second) {
            Pair& p = pairs_[i];
            if (p.gone) continue;
            p.gone = true;
            if (notify && p.key.trigger() && p.announced) {
                Event e{EventKind::Exit, p.key, p.a, p.b};
                e.toA = p.a != &rec;
                e.toB = p.b != &rec;
                events_.push_back(e);
            }
        }
        return;
    }
    for (size_t i = 0; i < pairs_.size();) {
        const Pair& p = pairs_[i];
        if (p.a != &rec && p.b != &rec) {
            ++i;
            continue;
        }
        if (notify && p.key.trigger() && p.announced) {
            Event e{EventKind::Exit, p.key, p.a, p.b};
            e.toA = p.a != &rec;
            e.toB = p.b != &rec;
            events_.push_back(e);
        }
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PhysicsWorld::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    for (size_t k = 0; k < events_.size(); ++k) {  // handlers may queue exits behind
        const Event e = events_[k];
        DeliverOne(e);
    }
    events_.clear();
    collisions_.clear();
    delivering_ = false;
    if (removals_ == 0) graveyard_.clear();  // shapes of leaving bodies stay until they leave
}

void PhysicsWorld::DeliverOne(const Event& e) {
    ColliderRecord& a = *e.a;
    ColliderRecord& b = *e.b;
    Collider& ca = *a.collider;
    Collider& cb = *b.collider;
    switch (e.kind) {
        case EventKind::Enter: {
            if (a.dead || b.dead) return;  // left before its enter: no exit was owed either
            auto it = std::lower_bound(pairs_.begin(), pairs_.end(), e.key,
                                       [](const Pair& p, const PairKey& k) { return p.key < k; });
            if (it != pairs_.end() && it->key == e.key) it->announced = true;
            if (!a.dead) CallSide(a, [&](Component& c) { c.OnTriggerEnter(cb); });
            if (!b.dead) CallSide(b, [&](Component& c) { c.OnTriggerEnter(ca); });
            break;
        }
        case EventKind::Stay:
            if (a.dead || b.dead) return;
            CallSide(a, [&](Component& c) { c.OnTriggerStay(cb); });
            if (!b.dead) CallSide(b, [&](Component& c) { c.OnTriggerStay(ca); });
            break;
        case EventKind::Exit:
            if (e.toA && !a.dead) CallSide(a, [&](Component& c) { c.OnTriggerExit(cb); });
            if (e.toB && !b.dead) CallSide(b, [&](Component& c) { c.OnTriggerExit(ca); });
            break;
        case EventKind::CollisionEnter: {
            if (a.dead || b.dead) return;
            const Collision& forA = collisions_[static_cast<size_t>(e.collision)];
            const Collision& forB = collisions_[static_cast<size_t>(e.collision) + 1];
            CallSide(a, [&](Component& c) { c.OnCollisionEnter(forA); });
            if (!b.dead) CallSide(b, [&](Component& c) { c.OnCollisionEnter(forB); });
            break;
        }
    }
}

}  // namespace gw
