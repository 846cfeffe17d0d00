// The cost of our engine over plain Bullet on a world of the game's own machines: excavators,
// digging excavators, mobile cranes, a tower crane with loads and forklifts with pallets, every
// control axis of the input bindings driven in a fixed pattern (each a sine of its own period).
//
// Ours runs the whole engine frame (machine controllers, joints, ropes, vehicles, events). The
// plain run steps a Bullet world holding the same bodies, shapes, constraints and vehicles, and
// gets the same inputs: a first, untimed run of ours records, just before each Bullet step, what
// the engine handed Bullet (kinematic and compound-part moves, velocities, forces, activation,
// rope limits, wheel forces, bodies added and removed); the plain run replays that and reads back
// the poses of its awake bodies, the least a game must do. Both then simulate nearly the same
// thing (the deviation of the final poses is printed). Last line: "overhead_ratio X" (ours /
// plain, thread CPU time, best of five runs each).
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <unordered_map>
#include <variant>
#include <vector>

#include "bench_util.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"
#include "platform/services/scene_manager.h"
#include "bullet_finals.h"

namespace {

// The frame length equals the fixed step, so Step(kDt) advances our engine by one physics step,
// and Plain::Run gives Bullet the same length. 1000 steps of 0.02 s make the 20 s.
constexpr float kDt = 0.02f;
constexpr int kSteps = 1000;  // 20 s

// --- the world --------------------------------------------------------------------------------

std::string Object(const std::string& name, const std::string& prefab, float x, float z, float y = 0) {
    // The text opens with a comma, so an entry must already stand in the array: SceneText writes
    // the ground first. Note the parameter order x, z, y; height comes last because most objects
    // leave it at 0, and bench::Vec puts it back in the middle.
    return R"(, {"name": ")" + name + R"(", "prefab": ")" + prefab + R"(", "position": )" + bench::Vec(x, y, z) + "}";
}

std::string SceneText() {
    // The ground box is 1 thick and centred at y = -0.5, so its top is the plane y = 0 and the
    // heights below are measured from it.
    std::string s = R"({"scene": "Machines", "objects": [)"
                    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
    s += Object("Excavator1", "prefabs/excavator.json", -40, 0, 0.02f);
    s += Object("Excavator2", "prefabs/excavator.json", -40, 30, 0.02f);
    s += Object("Digger1", "prefabs/digging_excavator.json", 0, 0, 0.02f);
    s += Object("Digger2", "prefabs/digging_excavator.json", 0, 30, 0.02f);
    s += Object("MobileCrane1", "prefabs/mobile_crane.json", 40, 0);
    s += Object("MobileCrane2", "prefabs/mobile_crane.json", 40, 30);
    s += Object("TowerCrane", "prefabs/tower_crane.json", -40, -40);
    // Six crates in a grid of three by two, 1.6 apart. Integer division picks the row: i = 4 gives
    // column 1, row 1, so x = -38.4 and z = -35.4.
    for (int i = 0; i < 6; ++i)
        s += Object("Load" + std::to_string(i), "prefabs/crate.json", -40 + 1.6f * static_cast<float>(i % 3),
                    -37 + 1.6f * static_cast<float>(i / 3), 0.5f);
    for (int i = 0; i < 2; ++i) {
        const float x = 5 + 20 * static_cast<float>(i);
        s += Object("Forklift" + std::to_string(i), "prefabs/forklift.json", x, -40);
        s += Object("Pallet" + std::to_string(i), "prefabs/pallet.json", x, -35.5f, 0.075f);
    }
    return s + "]}";
}

// Returns an engine that is ready to be timed: the scene is loaded and a step of zero length has
// run, so neither falls inside a caller's clock. A scene that fails to load ends the process,
// since no figure could be given without it.
std::unique_ptr<gw::Engine> LoadWorld(const std::string& file) {
    auto e = std::make_unique<gw::Engine>();
    e->dataRoot = bench::DataRoot();
    e->time().fixedDeltaTime = kDt;
    auto& scenes = e->System<gw::SceneManager>();
    if (!scenes.SetBuild({file}) || !scenes.LoadNow(0)) {
        std::printf("machine_overhead: the world did not load: %s\n", scenes.lastError().c_str());
        std::exit(1);
    }
    e->Step(0);  // Start handlers; bodies go into Bullet
    return e;
}

// --- recording what the engine hands Bullet ---------------------------------------------------

// Bullet keeps a world's actions to itself; a member pointer reached through a subclass reads them.
struct ActionsOf : btDiscreteDynamicsWorld {
    // m_actions is declared in the base class, so the pointer formed here has the type "member of
    // btDiscreteDynamicsWorld" and applies to a plain world without a cast. Naming it through
    // ActionsOf is what satisfies the protected access check.
    static btAlignedObjectArray<btActionInterface*>& Of(btDiscreteDynamicsWorld& w) {
        return w.*(&ActionsOf::m_actions);
    }
};

// The ids in these records are indices into the lists of Script, never pointers, so a script stays
// usable after the engine it was recorded from is gone. In a step they are replayed in the order
// they were written.
struct AddObject { int id; };
struct RemoveObject { int id; };
struct SetPose { int id; btTransform world, interpolation; };
struct SetVelocity { int id; btVector3 linear, angular; };
struct ApplyForce { int id; btVector3 force, torque; };
struct SetActivation { int id; int state; float deactivationTime; };
struct MoveChild { int id; int child; btTransform pose; };
struct NewShape { int id; int shape; float mass; btVector3 inertia; };
struct AddConstraint { int id; };
struct RemoveConstraint { int id; };
struct SetLimits { int id; btTransform frameA, frameB; btVector3 lower, upper; };
struct AddVehicle { int id; };
struct RemoveVehicle { int id; };
struct SetWheel { int id; int wheel; float engine, brake, steering, maxSuspensionForce; };
using Op = std::variant<AddObject, RemoveObject, SetPose, SetVelocity, ApplyForce, SetActivation, MoveChild, NewShape,
                        AddConstraint, RemoveConstraint, SetLimits, AddVehicle, RemoveVehicle, SetWheel>;

// What the plain world is made of, written down while recording: each plain run builds its own
// objects from it (outside the timing) and replays the steps.
struct ShapeDesc {
    int type = EMPTY_SHAPE_PROXYTYPE;
    btVector3 size{0, 0, 0};  // box half extents; sphere (radius); capsule (radius, height)
    float margin = 0.04f;
    std::vector<btVector3> points;                 // hull
    std::vector<std::pair<btTransform, int>> children;  // compound: pose and shape index
};
// Describe fills in the lasting properties when an object is first met; Start adds the pose,
// motion and activation it has on joining. bodyId is the object's own id unless it is a part
// carried by a body, and two objects with the same bodyId never pair.
struct ObjectDesc {
    bool body = false;
    int shape = 0;
    float mass = 0;
    btVector3 inertia{0, 0, 0}, gravity{0, 0, 0}, linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
    int flags = 0, collisionFlags = 0, group = 1, bodyId = 0;
    float linearDamping = 0, angularDamping = 0, linearSleep = 0.8f, angularSleep = 1, friction = 0.5f,
          rollingFriction = 0, restitution = 0;
    btTransform world = btTransform::getIdentity(), interpolation = btTransform::getIdentity();
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
    int state = ACTIVE_TAG;
    float deactivationTime = 0;
};
struct ConstraintDesc {
    // An a of -1 stands for the fixed world; b is the index of the body that hangs from it or is
    // linked to it.
    int a = -1, b = -1;
    btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
    btVector3 linearLower{0, 0, 0}, linearUpper{0, 0, 0}, angularLower{0, 0, 0}, angularUpper{0, 0, 0};
    float erp = 0.2f, cfm = 0;
};
struct VehicleDesc {
    int chassis = 0;
    int right = 0, up = 1, forward = 2;
    std::vector<btWheelInfo> wheels;
};
struct Script {
    std::vector<ShapeDesc> shapes;
    std::vector<ObjectDesc> objects;
    std::vector<ConstraintDesc> constraints;
    std::vector<VehicleDesc> vehicles;
    // One list per Bullet step, to be applied just before that step. A list may be empty but is
    // still present, because its place in the vector is what ties it to its step.
    std::vector<std::vector<Op>> steps;
};

// Children are described before their parent is pushed, so a compound's index is higher than those
// of its children. Plain relies on that when it builds the shapes in index order. On an empty
// script, a compound of two spheres yields 0 and 1 for the spheres and returns 2. A shape shared
// by two objects is described once for each.
int DescribeShape(const btCollisionShape* s, Script& out) {
    ShapeDesc d;
    d.type = s->getShapeType();
    d.margin = s->getMargin();
    switch (d.type) {
        case BOX_SHAPE_PROXYTYPE: d.size = static_cast<const btBoxShape*>(s)->getHalfExtentsWithoutMargin(); break;
        case SPHERE_SHAPE_PROXYTYPE: d.size.setX(static_cast<const btSphereShape*>(s)->getRadius()); break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* k = static_cast<const btCapsuleShape*>(s);
            // Bullet reports half the height of the cylindrical part, while the btCapsuleShape
            // constructor takes the full height, hence the factor of 2.
            d.size = btVector3(k->getRadius(), 2 * k->getHalfHeight(), 0);
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            auto* h = static_cast<const btConvexHullShape*>(s);
            d.points.assign(h->getUnscaledPoints(), h->getUnscaledPoints() + h->getNumPoints());
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* k = static_cast<const btCompoundShape*>(s);
            for (int i = 0; i < k->getNumChildShapes(); ++i)
                d.children.emplace_back(k->getChildTransform(i), DescribeShape(k->getChildShape(i), out));
            break;
        }
        // A shape type not handled above is replaced by an empty shape, which touches nothing in
        // the plain run.
        default: d.type = EMPTY_SHAPE_PROXYTYPE; break;
    }
    out.shapes.push_back(std::move(d));
    return static_cast<int>(out.shapes.size()) - 1;
}

// Finds the engine's inputs by comparison. AfterTick notes how Bullet left each known object; at
// the next BeforeSimulate, whatever differs from that note was written by the engine in between
// and becomes an operation. What Bullet itself computed is therefore not recorded, and the plain
// world has to compute it again.
class Recorder : public gw::PhysicsStepListener {
public:
    Recorder(gw::PhysicsWorld& world, Script& out) : world_(world), w_(world.bullet()), out_(out) {
        // The callback runs at the end of a tick and is a plain function, so `this` travels as the
        // world's user info and AfterTick reads it back from there. Nothing else may use that slot
        // while a recorder is attached.
        w_.setInternalTickCallback(&Recorder::AfterTick, this);
        world_.AddListener(this);
    }
    // Both hooks hold a pointer to this object, so they must be undone while the world still
    // exists. RunOurs declares the recorder after the engine, which destroys it first.
    ~Recorder() override {
        world_.RemoveListener(this);
        w_.setInternalTickCallback(nullptr);
    }

    void BeforeSimulate(float) override {
        // A step is opened even if nothing turns out to have changed. The reference stays valid
        // because no other step is appended before this call returns.
        std::vector<Op>& ops = out_.steps.emplace_back();
        std::set<int> present;
        for (int i = 0; i < w_.getNumCollisionObjects(); ++i) {
            btCollisionObject* o = w_.getCollisionObjectArray()[i];
            auto it = ids_.find(o);
            if (it == ids_.end()) it = ids_.emplace(o, Describe(o)).first;
            const int id = it->second;
            present.insert(id);
            // Three cases. An object that never joined has its state stored in its description and
            // needs only AddObject. One that returns gets its changes first and AddObject after,
            // so it re-enters in its new state. One already present gets changes alone. Present in
            // steps 0 to 4, gone in 5 and back in 6, an object yields AddObject in 0, RemoveObject
            // in 5, then its changes and AddObject in 6.
            if (!inPlain_.count(id)) {
                if (ever_.insert(id).second) Start(o, id);
                else Diff(o, id, ops);
                ops.push_back(AddObject{id});
                inPlain_.insert(id);
                continue;
            }
            Diff(o, id, ops);
        }
        // What is left in inPlain_ but was not met in this pass has left the engine's world. The
        // loop header has no increment because erase already returns the next element.
        for (auto it = inPlain_.begin(); it != inPlain_.end();) {
            if (present.count(*it)) {
                ++it;
                continue;
            }
            ops.push_back(RemoveObject{*it});
            it = inPlain_.erase(it);
        }
        // These come after the objects because they turn body pointers into ids through IdOf,
        // which knows only what the loop above has described; on replay, too, the bodies are then
        // in the world before a constraint or vehicle that uses them.
        Constraints(ops);
        Vehicles(ops);
    }

private:
    // An object's state as last noted. Its values are plain copies, so an exact comparison finds a
    // difference only if something was really written. The child poses are filled for compounds
    // alone.
    struct Seen {
        btTransform world, interpolation;
        btVector3 linear, angular;
        int state;
        const btCollisionShape* shape;
        std::vector<btTransform> children;
    };

    // Objects without an id have not been met by BeforeSimulate yet and are passed over; they are
    // described there at the next step.
    static void AfterTick(btDynamicsWorld* w, btScalar) {
        auto* self = static_cast<Recorder*>(w->getWorldUserInfo());
        for (int i = 0; i < w->getNumCollisionObjects(); ++i) {
            btCollisionObject* o = w->getCollisionObjectArray()[i];
            auto it = self->ids_.find(o);
            if (it != self->ids_.end()) self->Remember(o, it->second);
        }
    }

    void Remember(const btCollisionObject* o, int id) {
        Seen& s = seen_[id];
        s.world = o->getWorldTransform();
        s.interpolation = o->getInterpolationWorldTransform();
        const btRigidBody* rb = btRigidBody::upcast(o);
        s.linear = rb ? rb->getLinearVelocity() : btVector3(0, 0, 0);
        s.angular = rb ? rb->getAngularVelocity() : btVector3(0, 0, 0);
        s.state = o->getActivationState();
        s.shape = o->getCollisionShape();
        s.children.clear();
        if (s.shape->isCompound()) {
            auto* k = static_cast<const btCompoundShape*>(s.shape);
            for (int i = 0; i < k->getNumChildShapes(); ++i) s.children.push_back(k->getChildTransform(i));
        }
    }

    // Gives 0 for a null body and for one with no inverse mass, which avoids a division by zero.
    // An inverse mass of 0.5 gives 2.
    static float MassOf(const btRigidBody* rb) { return rb && rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0; }

    // Reads what stays fixed for the whole replay, such as damping, friction and sleeping
    // thresholds; Diff follows only shape, child poses, pose, velocity, force and activation. The
    // id returned is the object's place in the script, and Plain creates its objects under the
    // same numbers.
    int Describe(btCollisionObject* o) {
        ObjectDesc d;
        d.shape = DescribeShape(o->getCollisionShape(), out_);
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            d.body = true;
            d.mass = MassOf(rb);
            if (d.mass > 0) d.inertia = rb->getLocalInertia();
            d.flags = rb->getFlags();
            d.gravity = rb->getGravity();
            d.linearDamping = rb->getLinearDamping();
            d.angularDamping = rb->getAngularDamping();
            d.linearFactor = rb->getLinearFactor();
            d.angularFactor = rb->getAngularFactor();
            d.linearSleep = rb->getLinearSleepingThreshold();
            d.angularSleep = rb->getAngularSleepingThreshold();
        }
        d.collisionFlags = o->getCollisionFlags();
        d.friction = o->getFriction();
        d.rollingFriction = o->getRollingFriction();
        d.restitution = o->getRestitution();
        // The group lives in the broadphase proxy, which exists only while the object is in a
        // world; without one Bullet's default group 1 is used.
        d.group = o->getBroadphaseHandle() ? o->getBroadphaseHandle()->m_collisionFilterGroup : 1;
        const int id = static_cast<int>(out_.objects.size());
        d.bodyId = id;
        out_.objects.push_back(d);
        // A part of a body (a trigger it carries) pairs as that body.
        if (o->getUserIndex() == gw::kColliderRecord)
            if (auto* rec = static_cast<gw::ColliderRecord*>(o->getUserPointer()); rec && rec->owner)
                carriedBy_.emplace_back(id, rec->owner->body.get());
        return id;
    }

    // The pose and motion the source has just before it first joins.
    void Start(btCollisionObject* o, int id) {
        ObjectDesc& d = out_.objects[static_cast<size_t>(id)];
        d.world = o->getWorldTransform();
        d.interpolation = o->getInterpolationWorldTransform();
        d.state = o->getActivationState();
        d.deactivationTime = o->getDeactivationTime();
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            d.linear = rb->getLinearVelocity();
            d.angular = rb->getAngularVelocity();
        }
        // All links are tried again whenever an object joins, so it does not matter whether the
        // part or its body came first. If a trigger has id 3 and its body is then given id 4, the
        // start of 4 sets objects[3].bodyId to 4.
        for (auto& [part, body] : carriedBy_)
            if (auto it = ids_.find(body); it != ids_.end()) out_.objects[static_cast<size_t>(part)].bodyId = it->second;
        Remember(o, id);
    }

    // Expects that Start has run for this id, since that makes the first note in seen_. Forces are
    // the exception to the comparison: they are written whenever they are not zero.
    void Diff(btCollisionObject* o, int id, std::vector<Op>& ops) {
        Seen& s = seen_[id];
        btRigidBody* rb = btRigidBody::upcast(o);
        // Shapes are compared by address. A new one is described in full with its current child
        // poses, so the search for moved children is needed only when the shape is the same. The
        // mass goes along because the inertia depends on the shape.
        if (o->getCollisionShape() != s.shape) {
            const float mass = MassOf(rb);
            ops.push_back(NewShape{id, DescribeShape(o->getCollisionShape(), out_), mass,
                                   mass > 0 ? rb->getLocalInertia() : btVector3(0, 0, 0)});
        } else if (o->getCollisionShape()->isCompound()) {
            auto* k = static_cast<const btCompoundShape*>(o->getCollisionShape());
            // Bounded by both counts, so a compound whose number of children changed in place does
            // not read past the remembered poses.
            for (int i = 0; i < k->getNumChildShapes() && i < static_cast<int>(s.children.size()); ++i)
                if (!(k->getChildTransform(i) == s.children[static_cast<size_t>(i)]))
                    ops.push_back(MoveChild{id, i, k->getChildTransform(i)});
        }
        // Both poses matter: Bullet derives a kinematic body's velocity from the step between its
        // interpolation pose and its world pose.
        if (!(o->getWorldTransform() == s.world) || !(o->getInterpolationWorldTransform() == s.interpolation))
            ops.push_back(SetPose{id, o->getWorldTransform(), o->getInterpolationWorldTransform()});
        if (rb) {
            if (rb->getLinearVelocity() != s.linear || rb->getAngularVelocity() != s.angular)
                ops.push_back(SetVelocity{id, rb->getLinearVelocity(), rb->getAngularVelocity()});
            // Bullet clears these sums at the end of a step and adds gravity only once the next
            // one begins, so what stands here is what the engine applied for the coming step.
            if (!rb->getTotalForce().isZero() || !rb->getTotalTorque().isZero())
                ops.push_back(ApplyForce{id, rb->getTotalForce(), rb->getTotalTorque()});
        }
        if (o->getActivationState() != s.state)
            ops.push_back(SetActivation{id, o->getActivationState(), o->getDeactivationTime()});
        // The noted state now includes what was just written, so the same change is not recorded
        // twice if no tick comes in between.
        Remember(o, id);
    }

    // Returns -1 for an object that has not been described. The cast only matches the key type of
    // the map; the object is not changed.
    int IdOf(const btCollisionObject* o) const {
        auto it = ids_.find(const_cast<btCollisionObject*>(o));
        return it == ids_.end() ? -1 : it->second;
    }

    void Constraints(std::vector<Op>& ops) {
        std::set<btTypedConstraint*> now;
        for (int i = 0; i < w_.getNumConstraints(); ++i) {
            btTypedConstraint* c = w_.getConstraint(i);
            // Only constraints of this type are carried over to the plain world; others are
            // skipped.
            auto* six = dynamic_cast<btGeneric6DofSpring2Constraint*>(c);
            if (!six) continue;
            now.insert(c);
            btVector3 lo, hi;
            six->getLinearLowerLimit(lo);
            six->getLinearUpperLimit(hi);
            auto it = constraintIds_.find(c);
            if (it == constraintIds_.end()) {
                ConstraintDesc d;
                // A constraint built on a single body has Bullet's shared fixed body as its A
                // side. That body is in no world and has no id, so it is written as -1.
                const bool fixedTop = &c->getRigidBodyA() == &btTypedConstraint::getFixedBody();
                d.a = fixedTop ? -1 : IdOf(&c->getRigidBodyA());
                d.b = IdOf(&c->getRigidBodyB());
                d.frameA = six->getFrameOffsetA();
                d.frameB = six->getFrameOffsetB();
                d.linearLower = lo;
                d.linearUpper = hi;
                six->getAngularLowerLimit(d.angularLower);
                six->getAngularUpperLimit(d.angularUpper);
                // Axis 1 is the linear y axis. Plain sets both values back on that same axis.
                d.erp = six->getParam(BT_CONSTRAINT_STOP_ERP, 1);
                d.cfm = six->getParam(BT_CONSTRAINT_STOP_CFM, 1);
                out_.constraints.push_back(d);
                it = constraintIds_.emplace(c, static_cast<int>(out_.constraints.size()) - 1).first;
                ops.push_back(AddConstraint{it->second});
            }
            // Written for each constraint in each step, changed or not, and also right after
            // AddConstraint. The first one therefore sets the frames before the constraint is ever
            // solved.
            ops.push_back(SetLimits{it->second, six->getFrameOffsetA(), six->getFrameOffsetB(), lo, hi});
        }
        for (auto it = constraintIds_.begin(); it != constraintIds_.end();) {
            if (now.count(it->first)) {
                ++it;
                continue;
            }
            ops.push_back(RemoveConstraint{it->second});
            it = constraintIds_.erase(it);
        }
    }

    // Bullet has no list of vehicles; they are found among the world's actions by their type. A
    // vehicle's axes and wheels are copied when it is first met, after which only the four driving
    // values per wheel are written, in every step.
    void Vehicles(std::vector<Op>& ops) {
        std::set<btRaycastVehicle*> now;
        auto& actions = ActionsOf::Of(w_);
        for (int i = 0; i < actions.size(); ++i) {
            auto* v = dynamic_cast<btRaycastVehicle*>(actions[i]);
            if (!v) continue;
            now.insert(v);
            auto it = vehicleIds_.find(v);
            if (it == vehicleIds_.end()) {
                VehicleDesc d;
                d.chassis = IdOf(v->getRigidBody());
                d.right = v->getRightAxis();
                d.up = v->getUpAxis();
                d.forward = v->getForwardAxis();
                for (int k = 0; k < v->getNumWheels(); ++k) d.wheels.push_back(v->getWheelInfo(k));
                out_.vehicles.push_back(std::move(d));
                it = vehicleIds_.emplace(v, static_cast<int>(out_.vehicles.size()) - 1).first;
                ops.push_back(AddVehicle{it->second});
            }
            for (int k = 0; k < v->getNumWheels(); ++k) {
                const btWheelInfo& wi = v->getWheelInfo(k);
                ops.push_back(SetWheel{it->second, k, wi.m_engineForce, wi.m_brake, wi.m_steering, wi.m_maxSuspensionForce});
            }
        }
        for (auto it = vehicleIds_.begin(); it != vehicleIds_.end();) {
            if (now.count(it->first)) {
                ++it;
                continue;
            }
            ops.push_back(RemoveVehicle{it->second});
            it = vehicleIds_.erase(it);
        }
    }

    gw::PhysicsWorld& world_;
    btDiscreteDynamicsWorld& w_;
    Script& out_;
    // Entries are never erased, so an object that leaves and returns keeps its id. The constraint
    // and vehicle maps below do drop theirs on removal, and a returning one is described anew.
    std::unordered_map<btCollisionObject*, int> ids_;
    // inPlain_ holds the ids that the replay has in its world at this point; ever_ holds those
    // that have joined at least once, which separates Start from Diff.
    std::set<int> inPlain_, ever_;
    std::unordered_map<int, Seen> seen_;
    std::vector<std::pair<int, btCollisionObject*>> carriedBy_;
    std::unordered_map<btTypedConstraint*, int> constraintIds_;
    std::unordered_map<btRaycastVehicle*, int> vehicleIds_;
};

// --- plain Bullet -----------------------------------------------------------------------------

// Pairs what our engine's broadphase groups say may pair (never two parts of one body, never two
// static objects, never two solids of which none is dynamic), with nothing else to look up.
class PlainFilter : public btOverlapFilterCallback {
public:
    explicit PlainFilter(const Script& s) : s_(s) {}
    // With this callback set, Bullet no longer tests group against mask, so the answer rests on
    // these lines. The tests on a | b ask whether either side has the bit. Two solids that move
    // but are neither dynamic nor triggers pass the second test and fail the third.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int a = p0->m_collisionFilterGroup, b = p1->m_collisionFilterGroup;
        if ((a | b) & gw::kSolidlessClass) return false;
        if (!((a | b) & gw::kMovingClass)) return false;
        if (!((a | b) & (gw::kTriggerClass | gw::kDynamicClass))) return false;
        // The user index is the script id that MakeObject stored. It is used unchecked, so an
        // object put into this world in some other way would index out of range.
        const int i0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex();
        const int i1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex();
        return s_.objects[static_cast<size_t>(i0)].bodyId != s_.objects[static_cast<size_t>(i1)].bodyId;
    }

private:
    const Script& s_;
};

// Wheels stand on the nearest thing with contact response that is not their own chassis.
class PlainRaycaster : public btVehicleRaycaster {
public:
    PlainRaycaster(btDynamicsWorld& w, const btCollisionObject* chassis) : w_(w), chassis_(chassis) {}
    // A null result tells the vehicle that the wheel is in the air, so a hit must return some
    // body. A hit on something without mass, or on an object that is no rigid body, returns
    // ground_.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* skip;
            Cb(const btVector3& f, const btVector3& t, const btCollisionObject* s) : ClosestRayResultCallback(f, t), skip(s) {}
            // Replaces the usual group and mask test, so it decides alone what a wheel ray may
            // hit. Leaving out the chassis keeps a wheel from standing on its own vehicle.
            bool needsCollision(btBroadphaseProxy* p) const override {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != skip && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
        } cb(from, to, chassis_);
        w_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
        return body && body->getInvMass() > 0 ? static_cast<void*>(body) : static_cast<void*>(&ground_);
    }

private:
    btDynamicsWorld& w_;
    const btCollisionObject* chassis_;
    // A body of mass 0 that is never added to the world; it serves only as an address to return.
    btRigidBody ground_{0, nullptr, nullptr};
};

struct Plain : bench::PlainBullet {
    const Script& script;
    PlainFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // by shape index
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> constraints;
    // Each vehicle keeps a raw pointer to its raycaster. Being declared before the vehicles, the
    // raycasters are destroyed after them.
    std::vector<std::unique_ptr<PlainRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<btTransform> poses;

    // Builds everything the script ever mentions, including objects and shapes that appear late,
    // and adds none of it to the world; the replayed operations do that. The order is fixed by the
    // pointers: objects need shapes, and constraints and vehicles need objects.
    explicit Plain(const Script& s) : script(s), filter(s) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        for (size_t i = 0; i < s.shapes.size(); ++i) shapes.push_back(MakeShape(s.shapes[i]));
        for (size_t i = 0; i < s.objects.size(); ++i) objects.push_back(MakeObject(s.objects[i], static_cast<int>(i)));
        for (const ConstraintDesc& d : s.constraints) {
            auto* b = static_cast<btRigidBody*>(objects[static_cast<size_t>(d.b)].get());
            // The form with one body works out frame A from the body's pose at this moment. The
            // SetLimits recorded with each AddConstraint then overwrites it with the engine's own
            // frame.
            std::unique_ptr<btGeneric6DofSpring2Constraint> c;
            if (d.a >= 0)
                c = std::make_unique<btGeneric6DofSpring2Constraint>(*static_cast<btRigidBody*>(objects[static_cast<size_t>(d.a)].get()),
                                                                     *b, d.frameA, d.frameB);
            else
                c = std::make_unique<btGeneric6DofSpring2Constraint>(*b, d.frameB);
            c->setLinearLowerLimit(d.linearLower);
            c->setLinearUpperLimit(d.linearUpper);
            c->setAngularLowerLimit(d.angularLower);
            c->setAngularUpperLimit(d.angularUpper);
            c->setParam(BT_CONSTRAINT_STOP_ERP, d.erp, 1);
            c->setParam(BT_CONSTRAINT_STOP_CFM, d.cfm, 1);
            constraints.push_back(std::move(c));
        }
        for (const VehicleDesc& d : s.vehicles) {
            auto* chassis = static_cast<btRigidBody*>(objects[static_cast<size_t>(d.chassis)].get());
            raycasters.push_back(std::make_unique<PlainRaycaster>(world, chassis));
            // addWheel copies these values into the wheel, so one tuning object can be refilled
            // for each. Roll influence is not part of the tuning and is set on the wheel
            // afterwards.
            btRaycastVehicle::btVehicleTuning tuning;
            auto v = std::make_unique<btRaycastVehicle>(tuning, chassis, raycasters.back().get());
            v->setCoordinateSystem(d.right, d.up, d.forward);
            for (const btWheelInfo& w : d.wheels) {
                tuning.m_suspensionStiffness = w.m_suspensionStiffness;
                tuning.m_suspensionCompression = w.m_wheelsDampingCompression;
                tuning.m_suspensionDamping = w.m_wheelsDampingRelaxation;
                tuning.m_maxSuspensionTravelCm = w.m_maxSuspensionTravelCm;
                tuning.m_frictionSlip = w.m_frictionSlip;
                tuning.m_maxSuspensionForce = w.m_maxSuspensionForce;
                btWheelInfo& c = v->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS,
                                             w.m_suspensionRestLength1, w.m_wheelsRadius, tuning, w.m_bIsFrontWheel);
                c.m_rollInfluence = w.m_rollInfluence;
            }
            vehicles.push_back(std::move(v));
        }
        poses.resize(objects.size());
    }
    // Members are destroyed before the base class that owns the world, so everything is taken out
    // first and the world is not left with pointers to deleted objects. Constraints go before the
    // bodies they refer to. Counting down keeps the index valid as the lists shrink, and removing
    // a vehicle that is not in the world does nothing.
    ~Plain() {
        for (int i = world.getNumConstraints(); i-- > 0;) world.removeConstraint(world.getConstraint(i));
        for (auto& v : vehicles) world.removeAction(v.get());
        for (int i = world.getNumCollisionObjects(); i-- > 0;) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
        std::unique_ptr<btCollisionShape> c;
        switch (d.type) {
            case BOX_SHAPE_PROXYTYPE: c = std::make_unique<btBoxShape>(d.size); break;
            case SPHERE_SHAPE_PROXYTYPE: c = std::make_unique<btSphereShape>(d.size.x()); break;
            case CAPSULE_SHAPE_PROXYTYPE: c = std::make_unique<btCapsuleShape>(d.size.x(), d.size.y()); break;
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                // The constructor reads floats with a stride of one btVector3 by default, which
                // fits the contiguous vector.
                auto hull = std::make_unique<btConvexHullShape>(&d.points[0].getX(), static_cast<int>(d.points.size()));
                hull->setMargin(d.margin);
                // The hull caches its bounds, margin included, and the constructor worked them out
                // with the default margin.
                hull->recalcLocalAabb();
                return hull;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                auto k = std::make_unique<btCompoundShape>(true, static_cast<int>(d.children.size()));
                // The compound holds raw pointers; `shapes` owns the children. They exist already
                // because DescribeShape gave them lower indices.
                for (auto& [pose, child] : d.children) k->addChildShape(pose, shapes[static_cast<size_t>(child)].get());
                return k;
            }
            default: return std::make_unique<btEmptyShape>();
        }
        if (d.type == BOX_SHAPE_PROXYTYPE) c->setMargin(d.margin);
        return c;
    }

    std::unique_ptr<btCollisionObject> MakeObject(const ObjectDesc& d, int id) {
        btCollisionShape* shape = shapes[static_cast<size_t>(d.shape)].get();
        std::unique_ptr<btCollisionObject> c;
        if (d.body) {
            auto b = std::make_unique<btRigidBody>(d.mass, nullptr, shape, d.inertia);
            b->setFlags(d.flags);
            b->setDamping(d.linearDamping, d.angularDamping);
            b->setLinearFactor(d.linearFactor);
            b->setAngularFactor(d.angularFactor);
            b->setSleepingThresholds(d.linearSleep, d.angularSleep);
            b->setLinearVelocity(d.linear);
            b->setAngularVelocity(d.angular);
            c = std::move(b);
        } else {
            c = std::make_unique<btCollisionObject>();
            c->setCollisionShape(shape);
        }
        // Overwrites the flags the constructor chose from the mass, so static, kinematic and
        // no-contact objects are marked as they were in the engine.
        c->setCollisionFlags(d.collisionFlags);
        c->setFriction(d.friction);
        c->setRollingFriction(d.rollingFriction);
        c->setRestitution(d.restitution);
        c->setWorldTransform(d.world);
        c->setInterpolationWorldTransform(d.interpolation);
        c->forceActivationState(d.state);
        c->setDeactivationTime(d.deactivationTime);
        c->setUserIndex(id);
        return c;
    }

    btCollisionObject& Obj(int id) { return *objects[static_cast<size_t>(id)]; }

    void Add(int id) {
        btCollisionObject& o = Obj(id);
        const ObjectDesc& d = script.objects[static_cast<size_t>(id)];
        if (btRigidBody* rb = btRigidBody::upcast(&o)) {
            world.addRigidBody(rb, d.group, -1);
            // addRigidBody gives a dynamic body the world's gravity unless its flags forbid it, so
            // the body's own value has to be set afterwards.
            rb->setGravity(d.gravity);
        } else {
            world.addCollisionObject(&o, d.group, -1);
        }
    }

    void Apply(const Op& op) {
        // The type held by the variant selects the Do overload. Adding a type to Op without a
        // matching Do does not compile.
        std::visit([this](auto& o) { Do(o); }, op);
    }
    void Do(const AddObject& o) { Add(o.id); }
    void Do(const RemoveObject& o) {
        if (btRigidBody* rb = btRigidBody::upcast(&Obj(o.id))) world.removeRigidBody(rb);
        else world.removeCollisionObject(&Obj(o.id));
    }
    void Do(const SetPose& o) {
        Obj(o.id).setWorldTransform(o.world);
        Obj(o.id).setInterpolationWorldTransform(o.interpolation);
    }
    void Do(const SetVelocity& o) {
        auto* rb = btRigidBody::upcast(&Obj(o.id));
        rb->setLinearVelocity(o.linear);
        rb->setAngularVelocity(o.angular);
    }
    void Do(const ApplyForce& o) {
        auto* rb = btRigidBody::upcast(&Obj(o.id));
        // Bullet clears the force at the end of the step, so one record acts for exactly one step.
        rb->applyCentralForce(o.force);
        rb->applyTorque(o.torque);
    }
    void Do(const SetActivation& o) {
        // setActivationState ignores a change when the current state disables deactivation or
        // simulation; the forced form always takes effect.
        Obj(o.id).forceActivationState(o.state);
        Obj(o.id).setDeactivationTime(o.deactivationTime);
    }
    void Do(const MoveChild& o) {
        static_cast<btCompoundShape*>(Obj(o.id).getCollisionShape())->updateChildTransform(o.child, o.pose, true);
        // The world refreshes bounds only for what is active, so a still object with a moved part
        // would otherwise keep its old box in the broadphase.
        world.updateSingleAabb(&Obj(o.id));
    }
    void Do(const NewShape& o) {
        btCollisionObject& c = Obj(o.id);
        // A handle means the object is in the world: it is taken out and put back so that pairs
        // made with the old shape are dropped. A returning object has none yet, and the AddObject
        // that follows in the same step adds it, once.
        const bool in = c.getBroadphaseHandle() != nullptr;
        if (in) Do(RemoveObject{o.id});
        c.setCollisionShape(shapes[static_cast<size_t>(o.shape)].get());
        if (btRigidBody* rb = btRigidBody::upcast(&c); rb && o.mass > 0) {
            rb->setMassProps(o.mass, o.inertia);
            // setMassProps changes only the local inertia; the tensor in world axes has to be
            // worked out again from it.
            rb->updateInertiaTensor();
        }
        if (in) Add(o.id);
    }
    // The flag turns off collisions between the two bodies the constraint links.
    void Do(const AddConstraint& o) { world.addConstraint(constraints[static_cast<size_t>(o.id)].get(), true); }
    void Do(const RemoveConstraint& o) { world.removeConstraint(constraints[static_cast<size_t>(o.id)].get()); }
    void Do(const SetLimits& o) {
        btGeneric6DofSpring2Constraint& c = *constraints[static_cast<size_t>(o.id)];
        c.setFrames(o.frameA, o.frameB);
        c.setLinearLowerLimit(o.lower);
        c.setLinearUpperLimit(o.upper);
    }
    void Do(const AddVehicle& o) { world.addAction(vehicles[static_cast<size_t>(o.id)].get()); }
    void Do(const RemoveVehicle& o) { world.removeAction(vehicles[static_cast<size_t>(o.id)].get()); }
    void Do(const SetWheel& o) {
        btRaycastVehicle& v = *vehicles[static_cast<size_t>(o.id)];
        v.applyEngineForce(o.engine, o.wheel);
        v.setBrake(o.brake, o.wheel);
        v.setSteeringValue(o.steering, o.wheel);
        v.getWheelInfo(o.wheel).m_maxSuspensionForce = o.maxSuspensionForce;
    }

    void Run() {
        for (const std::vector<Op>& step : script.steps) {
            for (const Op& op : step) Apply(op);
            // With 0 substeps Bullet does not accumulate time: it runs one tick of exactly the
            // length passed in, which keeps step n of the replay aligned with step n of the
            // recording.
            world.stepSimulation(kDt, 0, kDt);
            for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
                const btCollisionObject* o = world.getCollisionObjectArray()[i];
                // Sleeping bodies have not moved, so the pose read earlier still holds for them.
                if (o->isActive() && !o->isStaticOrKinematicObject())
                    poses[static_cast<size_t>(o->getUserIndex())] = o->getWorldTransform();
            }
        }
    }
};

// --- comparing and timing ---------------------------------------------------------------------

float Deviation(const std::vector<btVector3>& a, const std::vector<btVector3>& b) {
    // Bodies are compared by their place in the list, which has no meaning if the counts differ;
    // the huge value makes that plain in the printed result.
    if (a.size() != b.size()) return 1e9f;
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, (a[i] - b[i]).length());
    return worst;
}

struct Outcome {
    double ms = 1e300;
    std::vector<btVector3> finals;
};

// Only Step is on the clock; loading and driving the axes are not. With `record` set, the
// recorder's work happens inside Step, so the time of such a run is not comparable, and main uses
// only its final positions. The recorder attaches after LoadWorld, so the bodies already in Bullet
// all join in the first recorded step.
Outcome RunOurs(const std::string& file, const std::vector<std::string>& axes, Script* record) {
    auto e = LoadWorld(file);
    gw::PhysicsWorld& world = e->System<gw::PhysicsWorld>();
    std::unique_ptr<Recorder> recorder;
    if (record) recorder = std::make_unique<Recorder>(world, *record);
    Outcome o;
    double total = 0;
    for (int s = 1; s <= kSteps; ++s) {
        bench::DriveAxes(*e, axes, static_cast<float>(s) * kDt);
        const double t0 = bench::ThreadMs();
        e->Step(kDt);
        total += bench::ThreadMs() - t0;
    }
    o.ms = total;
    o.finals = Finals(world.bullet());
    return o;
}

}  // namespace

int main() {
    bench::TempDir dir;
    // Each run of ours loads this file again, so the folder has to live until the last round is
    // over.
    const std::string file = dir.Write("machines.json", SceneText());
    const std::vector<std::string> axes = bench::AxisNames();

    Script script;
    // From here on the script is only read; each Plain keeps a reference to it.
    const Outcome recorded = RunOurs(file, axes, &script);
    size_t ops = 0;
    for (auto& s : script.steps) ops += s.size();

    Outcome ours, plain;
    std::vector<btVector3> plainFinals;
    for (int round = 0; round < 5; ++round) {  // the best of five, alternating: the machine may be busy
        {
            // A replay moves the bodies, so every round needs a new world. The inner scope also
            // tears it down before our run starts.
            Plain p(script);  // built outside the timing
            const double t0 = bench::ThreadMs();
            p.Run();
            const double ms = bench::ThreadMs() - t0;
            if (ms < plain.ms) plain.ms = ms;
            plainFinals = Finals(p.world);
        }
        const Outcome o = RunOurs(file, axes, nullptr);
        // The positions are kept together with the best time, while plainFinals comes from the
        // latest round.
        if (o.ms < ours.ms) ours = o;
    }
    std::printf("steps %d, %zu objects, %zu constraints, %zu vehicles, %zu axes, %zu recorded inputs\n", kSteps,
                script.objects.size(), script.constraints.size(), script.vehicles.size(), axes.size(), ops);
    // Demands exact equality: a deviation of 0 means the recorded run and the timed one ended in
    // the same positions, so recording did not alter the outcome.
    std::printf("repeatable %s; plain ends within %.3f m of ours\n", Deviation(recorded.finals, ours.finals) == 0 ? "yes" : "no",
                Deviation(ours.finals, plainFinals));
    std::printf("plain_ms %.1f\n", plain.ms);
    std::printf("ours_ms %.1f\n", ours.ms);
    // Both times cover all 1000 steps, so the ratio needs no scaling: 300 ms for ours against 200
    // ms for plain would print 1.500.
    std::printf("overhead_ratio %.3f\n", ours.ms / plain.ms);
    return 0;
}
