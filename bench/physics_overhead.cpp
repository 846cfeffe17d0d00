// The cost of our physics layer over plain Bullet. The same world is built twice in this process,
// once through Engine + components and once directly with Bullet and the same settings, and
// stepped 1000 times at 50 Hz: a ground, 500 dynamic boxes stacked in 100 columns, 50 static
// trigger volumes among them, and a chain of 20 kinematic links whose joints swing every step so
// that it sweeps through the stacks. The plain run sets the kinematic poses, steps and reads back
// the poses of the moving bodies, which is the least any game must do; ours also finds and
// delivers the trigger and contact events. Both runs simulate bit for bit the same thing (checked
// at the end), so their times compare. Last line: "overhead_ratio X" (ours / plain, thread CPU
// time, best of five runs each).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"
#include "bullet_finals.h"
#include "resting_rule.h"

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

struct Plain {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> boxes, links;
    std::vector<btTransform> poses;
    bench::RestingRule rest{0};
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
        rest = bench::RestingRule(boxes.size());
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
            for (size_t i = 0; i < boxes.size(); ++i) {
                rest.Settle(i, *boxes[i], kDt);
                if (boxes[i]->isActive()) poses[i] = boxes[i]->getWorldTransform();
            }
        }
    }
    int active() const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](auto* b) { return b->isActive(); }));
    }
    ~Plain() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

struct Outcome {
    double ms = 0;
    int awake = 0;
    std::vector<btVector3> finals;
};

// CPU time of this thread: other processes on a shared machine do not count against a run.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <class World>
Outcome TimeRun() {
    World w;
    const double t0 = ThreadMs();
    w.Run();
    const double t1 = ThreadMs();
    Outcome o{t1 - t0, w.active(), {}};
    if constexpr (std::is_same_v<World, Ours>) o.finals = Finals(w.e.template System<gw::PhysicsWorld>().bullet());
    else o.finals = Finals(w.world);
    return o;
}

}  // namespace

int main() {
    Outcome ours, plain;
    ours.ms = plain.ms = 1e300;
    for (int round = 0; round < 5; ++round) {  // the best of five, alternating: the machine may be busy
        Outcome p = TimeRun<Plain>();
        Outcome o = TimeRun<Ours>();
        if (p.ms < plain.ms) plain = p;
        if (o.ms < ours.ms) ours = o;
    }
    std::printf("steps %d, bodies %d dynamic + %d kinematic, %d triggers\n", kSteps, kColumns * kColumns * kLayers,
                kLinks, kTriggers);
    std::printf("plain_ms %.1f (awake at end %d)\n", plain.ms, plain.awake);
    std::printf("ours_ms %.1f (awake at end %d)\n", ours.ms, ours.awake);
    std::printf("same_simulation %s\n", ours.finals == plain.finals ? "yes" : "no");
    std::printf("overhead_ratio %.3f\n", ours.ms / plain.ms);
    return 0;
}
