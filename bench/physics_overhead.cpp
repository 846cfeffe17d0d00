// The cost of our physics layer over plain Bullet. The same world is built twice in this process,
// once through Engine + components and once directly with Bullet and the same settings, and
// stepped 1000 times at 50 Hz: a ground, 500 dynamic boxes stacked in 100 columns, 50 static
// trigger volumes among them, and a chain of 20 kinematic links whose joints swing every step so
// that it sweeps through the stacks. The plain run sets the kinematic poses, steps and reads back
// the poses of the moving bodies, which is the least any game must do; ours also finds and
// delivers the trigger and contact events. Last line: "overhead_ratio X" (ours / plain).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics_world.h"
#include "platform/rigidbody.h"

namespace {

constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr int kColumns = 10, kLayers = 5, kTriggers = 50, kLinks = 20;
constexpr float kSleep = 0.1f;

glm::vec3 BoxAt(int i) {
    const int layer = i / (kColumns * kColumns), col = i % (kColumns * kColumns);
    return {-6.75f + 1.5f * static_cast<float>(col % kColumns), 0.6f + 1.2f * static_cast<float>(layer),
            -6.75f + 1.5f * static_cast<float>(col / kColumns)};
}
glm::vec3 TriggerAt(int j) {
    return {-12.0f + 2.7f * static_cast<float>(j % 10), 1.0f, -8.0f + 4.0f * static_cast<float>(j / 10)};
}
const glm::vec3 kTriggerSize{3, 2, 3};
const glm::vec3 kLinkSize{0.5f, 0.5f, 1.4f};
const glm::vec3 kChainRoot{0, 0.75f, -20};
float JointAngle(int link, int step) {  // degrees about y
    return 15.0f * std::sin(0.6f * static_cast<float>(step) * kDt + 0.35f * static_cast<float>(link));
}

// --- ours -----------------------------------------------------------------------------------

class ChainDriver : public gw::Component {
public:
    std::vector<gw::Node*> joints;
    int step = 0;
    void FixedUpdate() override {
        ++step;
        for (int i = 0; i < static_cast<int>(joints.size()); ++i)
            joints[static_cast<size_t>(i)]->SetLocalEulerAngles({0, JointAngle(i, step), 0});
    }
};

struct Ours {
    gw::Engine e;
    Ours() {
        e.time().fixedDeltaTime = kDt;
        // Objects are filled in while inactive and then switched on, as a scene load does.
        gw::SceneObject& ground = Inactive("Ground");
        ground.node().SetPosition({0, -0.5f, 0});
        ground.AddComponent<gw::BoxCollider>()->size = {200, 1, 200};
        ground.SetActive(true);
        for (int i = 0; i < kColumns * kColumns * kLayers; ++i) {
            gw::SceneObject& b = Inactive("Box");
            b.node().SetPosition(BoxAt(i));
            b.AddComponent<gw::Rigidbody>();
            b.AddComponent<gw::BoxCollider>();
            b.SetActive(true);
        }
        for (int j = 0; j < kTriggers; ++j) {
            gw::SceneObject& t = Inactive("Zone");
            t.node().SetPosition(TriggerAt(j));
            auto* c = t.AddComponent<gw::BoxCollider>();
            c->size = kTriggerSize;
            c->isTrigger = true;
            t.SetActive(true);
        }
        gw::SceneObject& root = Inactive("Chain");
        root.node().SetPosition(kChainRoot);
        auto* driver = root.AddComponent<ChainDriver>();
        gw::SceneObject* parent = &root;
        for (int i = 0; i < kLinks; ++i) {
            gw::SceneObject& joint = e.CreateObject("Joint");
            joint.SetParent(parent, false);
            joint.node().SetLocalPosition({0, 0, i == 0 ? 0.0f : 1.5f});
            gw::SceneObject& link = e.CreateObject("Link");
            link.SetParent(&joint, false);
            link.node().SetLocalPosition({0, 0, 0.75f});
            link.AddComponent<gw::Rigidbody>()->isKinematic = true;
            link.AddComponent<gw::BoxCollider>()->size = kLinkSize;
            joint.node().SetLocalEulerAngles({0, JointAngle(i, 0), 0});
            driver->joints.push_back(&joint.node());
            parent = &joint;
        }
        root.SetActive(true);
        e.Step(0);  // starts components; no physics step yet
    }
    gw::SceneObject& Inactive(const char* name) {
        gw::SceneObject& o = e.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    void Run() {
        for (int i = 0; i < kSteps; ++i) e.Step(kDt);
    }
    int active() {
        int n = 0;
        auto& w = e.System<gw::PhysicsWorld>().bullet();
        for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
            auto* rb = btRigidBody::upcast(w.getCollisionObjectArray()[i]);
            n += rb && !rb->isStaticOrKinematicObject() && rb->isActive();
        }
        return n;
    }
};

// --- plain Bullet -----------------------------------------------------------------------------

// Bullet's own filter groups, set up to pair exactly what our pair filter lets through: nothing
// static with anything static, kinematic links not with static solids nor with each other.
enum Group : int { kGround = 1 << 6, kTrigger = 1 << 7, kDynamic = 1 << 8, kKinematic = 1 << 9 };

struct GroupFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

struct Plain {
    GroupFilter groupFilter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> boxes, links;
    std::vector<btTransform> poses;
    // The game's joints: a bare node chain (no engine), so that both runs move the links through
    // bit-identical poses and simulate the same thing.
    std::vector<std::unique_ptr<gw::Node>> chain;
    std::vector<gw::Node*> joints, linkNodes;

    btCollisionShape* Box(glm::vec3 size) {
        const glm::vec3 half = size * 0.5f;
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
        shapes.push_back(std::move(box));
        return shapes.back().get();
    }
    Plain() {
        if (std::getenv("GF")) world.getPairCache()->setOverlapFilterCallback(&groupFilter);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(Box({200, 1, 200}));
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(ground.get(), kGround, kDynamic);
        objects.push_back(std::move(ground));
        btCollisionShape* zone = Box(kTriggerSize);
        for (int j = 0; j < kTriggers; ++j) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(zone);
            const glm::vec3 p = TriggerAt(j);
            t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(t.get(), kTrigger, kDynamic | kKinematic);
            objects.push_back(std::move(t));
        }
        btCollisionShape* unit = Box({1, 1, 1});
        btVector3 inertia;
        unit->calculateLocalInertia(1, inertia);
        for (int i = 0; i < kColumns * kColumns * kLayers; ++i) {
            auto b = std::make_unique<btRigidBody>(1, nullptr, unit, inertia);
            const glm::vec3 p = BoxAt(i);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setDamping(0, 1 - std::exp(-0.05f));
            b->setSleepingThresholds(kSleep, kSleep);
            world.addRigidBody(b.get(), kDynamic, -1);
            boxes.push_back(b.get());
            objects.push_back(std::move(b));
        }
        chain.push_back(std::make_unique<gw::Node>());
        chain.back()->SetPosition(kChainRoot);
        gw::Node* parent = chain.back().get();
        for (int i = 0; i < kLinks; ++i) {
            chain.push_back(std::make_unique<gw::Node>());
            gw::Node* joint = chain.back().get();
            joint->SetParent(parent, false);
            joint->SetLocalPosition({0, 0, i == 0 ? 0.0f : 1.5f});
            chain.push_back(std::make_unique<gw::Node>());
            gw::Node* at = chain.back().get();
            at->SetParent(joint, false);
            at->SetLocalPosition({0, 0, 0.75f});
            joint->SetLocalEulerAngles({0, JointAngle(i, 0), 0});
            joints.push_back(joint);
            linkNodes.push_back(at);
            parent = joint;
        }
        btCollisionShape* link = Box(kLinkSize);
        for (int i = 0; i < kLinks; ++i) {
            auto b = std::make_unique<btRigidBody>(0, nullptr, link, btVector3(0, 0, 0));
            b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setSleepingThresholds(kSleep, kSleep);
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setDamping(0, 1 - std::exp(-0.05f));
            links.push_back(b.get());
            objects.push_back(std::move(b));
        }
        PlaceLinks(true);
        for (btRigidBody* b : links) world.addRigidBody(b, kKinematic, kDynamic | kTrigger);
        poses.resize(boxes.size());
    }
    void PlaceLinks(bool teleport) {
        for (int i = 0; i < kLinks; ++i) {
            const gw::Node* n = linkNodes[static_cast<size_t>(i)];
            const glm::vec3 p = n->position();
            const glm::quat q = n->rotation();
            const btTransform at(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
            btRigidBody* b = links[static_cast<size_t>(i)];
            b->setWorldTransform(at);
            if (teleport) b->setInterpolationWorldTransform(at);
            b->activate(true);
        }
    }
    void Run() {
        for (int s = 1; s <= kSteps; ++s) {
            for (int i = 0; i < kLinks; ++i) joints[static_cast<size_t>(i)]->SetLocalEulerAngles({0, JointAngle(i, s), 0});
            PlaceLinks(false);
            world.stepSimulation(kDt, 0, kDt);
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i]->isActive()) poses[i] = boxes[i]->getWorldTransform();
        }
    }
    int active() const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](auto* b) { return b->isActive(); }));
    }
    ~Plain() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

template <class World>
double TimeRun(int& activeAfter, int* pairs = nullptr) {
    World w;
    const auto t0 = std::chrono::steady_clock::now();
    w.Run();
    const auto t1 = std::chrono::steady_clock::now();
    activeAfter = w.active();
    if constexpr (std::is_same_v<World, Ours>)
        if (pairs) *pairs = w.e.template System<gw::PhysicsWorld>().pairCount();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int PlainVsPlain() {
    Plain a, b;
    for (int s = 1; s <= kSteps; ++s) {
        for (Plain* p : {&a, &b}) {
            for (int i = 0; i < kLinks; ++i) p->joints[static_cast<size_t>(i)]->SetLocalEulerAngles({0, JointAngle(i, s), 0});
            p->PlaceLinks(false);
            p->world.stepSimulation(kDt, 0, kDt);
        }
        for (size_t i = 0; i < a.boxes.size(); ++i)
            if (!(a.boxes[i]->getAngularVelocity() == b.boxes[i]->getAngularVelocity()) ||
                !(a.boxes[i]->getWorldTransform().getOrigin() == b.boxes[i]->getWorldTransform().getOrigin())) {
                std::printf("plain vs plain: diverge at step %d box %zu\n", s, i);
                return s;
            }
    }
    std::printf("plain vs plain: identical for %d steps\n", kSteps);
    return 0;
}

int OursVsOurs() {
    Ours a, b;
    auto bodies = [](Ours& o) {
        std::vector<btRigidBody*> v;
        auto& w = o.e.System<gw::PhysicsWorld>().bullet();
        for (int i = 0; i < w.getNumCollisionObjects(); ++i)
            if (auto* rb = btRigidBody::upcast(w.getCollisionObjectArray()[i])) v.push_back(rb);
        return v;
    };
    for (int s = 1; s <= kSteps; ++s) {
        a.e.Step(kDt);
        b.e.Step(kDt);
        auto x = bodies(a), y = bodies(b);
        for (size_t i = 0; i < x.size(); ++i)
            if (!(x[i]->getAngularVelocity() == y[i]->getAngularVelocity())) {
                std::printf("ours vs ours: diverge at step %d body %zu\n", s, i);
                return s;
            }
    }
    std::printf("ours vs ours: identical for %d steps\n", kSteps);
    return 0;
}

int Diverge() {
    Ours a;
    Plain b;
    auto& w = a.e.System<gw::PhysicsWorld>();
    std::vector<btRigidBody*> ob;
    auto& bw = w.bullet();
    for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
        auto* rb = btRigidBody::upcast(bw.getCollisionObjectArray()[i]);
        (void)rb;
    }
    for (int s = 1; s <= kSteps; ++s) {
        a.e.Step(kDt);
        for (int i = 0; i < kLinks; ++i) b.joints[static_cast<size_t>(i)]->SetLocalEulerAngles({0, JointAngle(i, s), 0});
        b.PlaceLinks(false);
        b.world.stepSimulation(kDt, 0, kDt);
        if (s == 1) {
            for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
                auto* rb = btRigidBody::upcast(bw.getCollisionObjectArray()[i]);
                if (rb && !rb->isStaticOrKinematicObject()) ob.push_back(rb);
            }
            for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
                auto* o = bw.getCollisionObjectArray()[i];
                auto* q = b.world.getCollisionObjectArray()[i];
                if (o->getCollisionShape()->getShapeType() != q->getCollisionShape()->getShapeType() || o->getCollisionFlags() != q->getCollisionFlags() ||
                    o->getFriction() != q->getFriction() || o->getActivationState() != q->getActivationState() || !(o->getWorldTransform().getOrigin() == q->getWorldTransform().getOrigin()))
                    std::printf("object %d: shape %d/%d flags %d/%d act %d/%d\n", i, o->getCollisionShape()->getShapeType(), q->getCollisionShape()->getShapeType(), o->getCollisionFlags(), q->getCollisionFlags(), o->getActivationState(), q->getActivationState());
                auto* ro = btRigidBody::upcast(o); auto* rq = btRigidBody::upcast(q);
                if (ro && rq && (ro->getFlags() != rq->getFlags() || !(ro->getLocalInertia() == rq->getLocalInertia()) || ro->getLinearDamping() != rq->getLinearDamping() || ro->getAngularDamping() != rq->getAngularDamping() || !(ro->getGravity() == rq->getGravity()) || ro->getInvMass() != rq->getInvMass()))
                    std::printf("body %d: flags %d/%d damp %g/%g %g/%g grav %g/%g\n", i, ro->getFlags(), rq->getFlags(), ro->getLinearDamping(), rq->getLinearDamping(), ro->getAngularDamping(), rq->getAngularDamping(), ro->getGravity().y(), rq->getGravity().y());
            }
            std::printf("objects ours %d plain %d, manifolds ours %d plain %d\n", bw.getNumCollisionObjects(),
                        b.world.getNumCollisionObjects(), bw.getDispatcher()->getNumManifolds(), b.dispatcher.getNumManifolds());
        }
        float maxd = 0;
        for (size_t i = 0; i < ob.size() && i < b.boxes.size(); ++i)
            maxd = std::max(maxd, (ob[i]->getWorldTransform().getOrigin() - b.boxes[i]->getWorldTransform().getOrigin()).length());
        for (size_t i = 0; i < ob.size() && i < b.boxes.size(); ++i) {
            btVector3 d = ob[i]->getWorldTransform().getOrigin() - b.boxes[i]->getWorldTransform().getOrigin();
            btVector3 dv = ob[i]->getLinearVelocity() - b.boxes[i]->getLinearVelocity();
            if (d.length() > 0 || dv.length() > 0) {
                std::printf("box %zu pos diff %g vel diff %g act %d/%d\n", i, d.length(), dv.length(), ob[i]->getActivationState(), b.boxes[i]->getActivationState());
                for (int m = 0; m < b.dispatcher.getNumManifolds(); ++m) {
                    auto* mf = b.dispatcher.getManifoldByIndexInternal(m);
                    if (mf->getBody0() == b.boxes[i] || mf->getBody1() == b.boxes[i]) {
                        auto* other = mf->getBody0() == b.boxes[i] ? mf->getBody1() : mf->getBody0();
                        std::printf("  plain touches flags %d points %d\n", other->getCollisionFlags(), mf->getNumContacts());
                    }
                }
            }
        }
        {
            std::vector<btRigidBody*> ol;
            for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
                auto* rb = btRigidBody::upcast(bw.getCollisionObjectArray()[i]);
                if (rb && rb->isKinematicObject()) ol.push_back(rb);
            }
            for (size_t i = 0; i < ol.size(); ++i) {
                btRigidBody* x = ol[i];
                btRigidBody* y = b.links[i];
                float dp = (x->getWorldTransform().getOrigin() - y->getWorldTransform().getOrigin()).length();
                float dr = (x->getWorldTransform().getRotation() - y->getWorldTransform().getRotation()).length();
                float dv = (x->getLinearVelocity() - y->getLinearVelocity()).length() + (x->getAngularVelocity() - y->getAngularVelocity()).length();
                if (dp > 0 || dr > 0 || dv > 0) std::printf("step %d link %zu dp %g dr %g dv %g\n", s, i, dp, dr, dv);
            }
        }
        {
            auto idx = [](btCollisionWorld& w, const btCollisionObject* o) {
                for (int i = 0; i < w.getNumCollisionObjects(); ++i) if (w.getCollisionObjectArray()[i] == o) return i;
                return -1;
            };
            {
                auto* p1 = bw.getPairCache();
                auto* p2 = b.world.getPairCache();
                bool printed = false;
                for (int k = 0; k < p1->getNumOverlappingPairs() && k < p2->getNumOverlappingPairs() && !printed; ++k) {
                    auto& x = p1->getOverlappingPairArray()[k];
                    auto& y = p2->getOverlappingPairArray()[k];
                    int x0 = idx(bw, static_cast<btCollisionObject*>(x.m_pProxy0->m_clientObject)), x1 = idx(bw, static_cast<btCollisionObject*>(x.m_pProxy1->m_clientObject));
                    int y0 = idx(b.world, static_cast<btCollisionObject*>(y.m_pProxy0->m_clientObject)), y1 = idx(b.world, static_cast<btCollisionObject*>(y.m_pProxy1->m_clientObject));
                    if (x0 != y0 || x1 != y1) { std::printf("step %d pair %d: %d,%d vs %d,%d (uids %d,%d vs %d,%d)\n", s, k, x0, x1, y0, y1, x.m_pProxy0->m_uniqueId, x.m_pProxy1->m_uniqueId, y.m_pProxy0->m_uniqueId, y.m_pProxy1->m_uniqueId); printed = true; }
                }
                static bool once = false;
                if (printed && !once) { once = true; }
            }
            auto* d1 = bw.getDispatcher();
            auto* d2 = &b.dispatcher;
            for (int m = 0; m < d1->getNumManifolds() && m < d2->getNumManifolds(); ++m) {
                auto* m1 = d1->getManifoldByIndexInternal(m);
                auto* m2 = d2->getManifoldByIndexInternal(m);
                int a0 = idx(bw, m1->getBody0()), a1 = idx(bw, m1->getBody1());
                int b0 = idx(b.world, m2->getBody0()), b1 = idx(b.world, m2->getBody1());
                bool trig = (m1->getBody0()->getCollisionFlags() | m1->getBody1()->getCollisionFlags()) & 4;
                if (a0 != b0 || a1 != b1) { std::printf("step %d manifold %d bodies %d,%d vs %d,%d\n", s, m, a0, a1, b0, b1); break; }
                if (trig && !std::getenv("TRIG")) continue;
                bool same = m1->getNumContacts() == m2->getNumContacts();
                for (int c = 0; same && c < m1->getNumContacts(); ++c)
                    same = m1->getContactPoint(c).getDistance() == m2->getContactPoint(c).getDistance() &&
                           m1->getContactPoint(c).m_appliedImpulse == m2->getContactPoint(c).m_appliedImpulse &&
                           m1->getContactPoint(c).m_appliedImpulseLateral1 == m2->getContactPoint(c).m_appliedImpulseLateral1 &&
                           m1->getContactPoint(c).m_appliedImpulseLateral2 == m2->getContactPoint(c).m_appliedImpulseLateral2 &&
                           m1->getContactPoint(c).m_lateralFrictionDir1 == m2->getContactPoint(c).m_lateralFrictionDir1 &&
                           m1->getContactPoint(c).m_localPointA == m2->getContactPoint(c).m_localPointA &&
                           m1->getContactPoint(c).m_lifeTime == m2->getContactPoint(c).m_lifeTime;
                for (int c = 0; same && c < m1->getNumContacts(); ++c)
                    if (std::memcmp(&m1->getContactPoint(c), &m2->getContactPoint(c), sizeof(btManifoldPoint)) != 0) {
                        const btManifoldPoint& x = m1->getContactPoint(c);
                        const btManifoldPoint& y = m2->getContactPoint(c);
                        std::printf("step %d manifold %d point %d bytes differ: part %d/%d %d/%d idx %d/%d %d/%d prevRHS %g/%g life %d/%d rf %g/%g sf %g/%g ud %p/%p\n", s, m, c, x.m_partId0, y.m_partId0, x.m_partId1, y.m_partId1, x.m_index0, y.m_index0, x.m_index1, y.m_index1, x.m_prevRHS, y.m_prevRHS, x.m_lifeTime, y.m_lifeTime, x.m_combinedRollingFriction, y.m_combinedRollingFriction, x.m_combinedSpinningFriction, y.m_combinedSpinningFriction, x.m_userPersistentData, y.m_userPersistentData);
                        const unsigned char* px = reinterpret_cast<const unsigned char*>(&x); const unsigned char* py = reinterpret_cast<const unsigned char*>(&y);
                        for (size_t q = 0; q < sizeof(btManifoldPoint); ++q) if (px[q] != py[q]) { std::printf("  first differing byte offset %zu of %zu\n", q, sizeof(btManifoldPoint)); break; }
                        same = false;
                    }
                if (m1->getContactBreakingThreshold() != m2->getContactBreakingThreshold() || m1->getContactProcessingThreshold() != m2->getContactProcessingThreshold())
                    std::printf("thresholds differ manifold %d\n", m);
                if (!same) { std::printf("step %d manifold %d (%d,%d) contacts %d vs %d differ\n", s, m, a0, a1, m1->getNumContacts(), m2->getNumContacts()); break; }
            }
        }
        for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
            auto* o1 = bw.getCollisionObjectArray()[i];
            auto* o2 = b.world.getCollisionObjectArray()[i];
            if (o1->getActivationState() != o2->getActivationState() || o1->getIslandTag() != o2->getIslandTag() || o1->getCompanionId() != o2->getCompanionId())
                std::printf("step %d object %d act %d/%d island %d/%d comp %d/%d\n", s, i, o1->getActivationState(), o2->getActivationState(), o1->getIslandTag(), o2->getIslandTag(), o1->getCompanionId(), o2->getCompanionId());
        }
        for (int i = 0; i < bw.getNumCollisionObjects(); ++i) {
            auto* ro = btRigidBody::upcast(bw.getCollisionObjectArray()[i]);
            auto* rq = btRigidBody::upcast(b.world.getCollisionObjectArray()[i]);
            if (!ro || !rq) continue;
            const char* what = nullptr;
            if (!(ro->getInterpolationWorldTransform().getOrigin() == rq->getInterpolationWorldTransform().getOrigin())) what = "interp";
            else if (!(ro->getTotalForce() == rq->getTotalForce())) what = "force";
            else if (!(ro->getTotalTorque() == rq->getTotalTorque())) what = "torque";
            else if (ro->getDeactivationTime() != rq->getDeactivationTime()) what = "deact";
            else if (ro->getIslandTag() != rq->getIslandTag()) what = "island";
            else if (ro->getCompanionId() != rq->getCompanionId()) what = "companion";
            else if (!(ro->getPushVelocity() == rq->getPushVelocity())) what = "push";
            else if (!(ro->getTurnVelocity() == rq->getTurnVelocity())) what = "turn";
            else if (!(ro->getAngularVelocity() == rq->getAngularVelocity())) what = "angvel";
            else if (!(ro->getWorldTransform().getBasis().getRow(0) == rq->getWorldTransform().getBasis().getRow(0))) what = "basis";
            else if (!(ro->getInvInertiaTensorWorld().getRow(0) == rq->getInvInertiaTensorWorld().getRow(0))) what = "inertia";
            else if (ro->getActivationState() != rq->getActivationState()) what = "activation";
            else if (ro->getHitFraction() != rq->getHitFraction()) what = "hitfraction";
            if (what) { std::printf("step %d body %d differs in %s\n", s, i, what); break; }
        }
        float maxv = 0;
        for (size_t i = 0; i < ob.size() && i < b.boxes.size(); ++i)
            maxv = std::max(maxv, (ob[i]->getLinearVelocity() - b.boxes[i]->getLinearVelocity()).length());
        if (maxd > 0 || maxv > 0) { std::printf("diverge at step %d by %g (manifolds %d vs %d, pairs %d vs %d)\n", s, maxd, bw.getDispatcher()->getNumManifolds(), b.dispatcher.getNumManifolds(), bw.getPairCache()->getNumOverlappingPairs(), b.world.getPairCache()->getNumOverlappingPairs()); return s; }
    }
    return 0;
}

int main() {
    if (std::getenv("DIVERGE")) return Diverge() > 0;
    if (std::getenv("PVP")) return PlainVsPlain() > 0;
    if (std::getenv("OVO")) return OursVsOurs() > 0;
    double ours = 1e300, plain = 1e300;
    int oursActive = 0, plainActive = 0, pairs = 0;
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, TimeRun<Plain>(plainActive));
        ours = std::min(ours, TimeRun<Ours>(oursActive, &pairs));
    }
    std::printf("steps %d, bodies %d dynamic + %d kinematic, %d triggers\n", kSteps, kColumns * kColumns * kLayers,
                kLinks, kTriggers);
    std::printf("plain_ms %.1f (awake at end %d)\n", plain, plainActive);
    std::printf("ours_ms %.1f (awake at end %d, touching pairs %d)\n", ours, oursActive, pairs);
    std::printf("overhead_ratio %.3f\n", ours / plain);
    return 0;
}
