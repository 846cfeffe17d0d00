/*
 * Takes a batch of collision objects out of a Bullet world with one pass over the pairs and one
 * over each object list. RemoveMany first drops the overlapping pairs through PairsOf, while the
 * broadphase handles still identify them, then destroys the proxies, then compacts the lists with
 * RemoveMarked. The objects themselves are not deleted here.
 */
#include "platform/physics/internal/bullet_world.h"

#include <unordered_set>

namespace gw {

namespace {

class PairsOf : public btOverlapCallback {
public:
    explicit PairsOf(const std::unordered_set<const btBroadphaseProxy*>& proxies) : proxies_(proxies) {}
    // True removes the pair (and its contact manifold).
    bool processOverlap(btBroadphasePair& pair) override {
        return proxies_.count(pair.m_pProxy0) > 0 || proxies_.count(pair.m_pProxy1) > 0;
    }

private:
    const std::unordered_set<const btBroadphaseProxy*>& proxies_;
};

template <class T>
void RemoveMarked(btAlignedObjectArray<T*>& list, const std::unordered_set<const btCollisionObject*>& gone) {
    // Survivors slide down in order: with B gone, A B C becomes A C and the size 2.
    int kept = 0;
    for (int i = 0; i < list.size(); ++i)
        if (!gone.count(list[i])) list[kept++] = list[i];
    list.resize(kept);
}

}  // namespace

void BulletWorld::RemoveMany(const std::vector<btCollisionObject*>& objects) {
    if (objects.empty()) return;
    std::unordered_set<const btCollisionObject*> gone(objects.begin(), objects.end());
    std::unordered_set<const btBroadphaseProxy*> proxies;
    for (btCollisionObject* o : objects)
        if (o->getBroadphaseHandle()) proxies.insert(o->getBroadphaseHandle());

    PairsOf pairs(proxies);
    getBroadphase()->getOverlappingPairCache()->processAllOverlappingPairs(&pairs, getDispatcher());
    // Destroying a proxy looks for its pairs among all pairs; they are gone, so let it look in
    // an empty cache meanwhile.
    auto* dbvt = dynamic_cast<btDbvtBroadphase*>(getBroadphase());
    btNullPairCache none;
    btOverlappingPairCache* cache = dbvt ? dbvt->m_paircache : nullptr;
    if (dbvt) dbvt->m_paircache = &none;
    for (btCollisionObject* o : objects) {
        if (btBroadphaseProxy* p = o->getBroadphaseHandle()) {
            getBroadphase()->destroyProxy(p, getDispatcher());
            o->setBroadphaseHandle(nullptr);
        }
    }
    // Must happen before `none` goes out of scope, or the broadphase would keep a pointer to a
    // dead local.
    if (dbvt) dbvt->m_paircache = cache;

    RemoveMarked(m_collisionObjects, gone);
    // Bullet finds an object in this array by its stored index, so survivors that slid down need
    // their new one.
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
    for (btCollisionObject* o : objects) o->setWorldArrayIndex(-1);
    RemoveMarked(m_nonStaticRigidBodies, gone);
}

}  // namespace gw
