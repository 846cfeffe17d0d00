#pragma once
// Shared by the physics tests: a component that records the events it receives, and builders for
// the usual test objects.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace gw::testing {

class Recorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& o) override { events.push_back("enter " + o.object().name); }
    void OnTriggerStay(Collider& o) override { events.push_back("stay " + o.object().name); }
    void OnTriggerExit(Collider& o) override { events.push_back("exit " + o.object().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision " + c.object->name);
        collisions.push_back(c);
    }
    void OnParticleCollision(SceneObject& o) override { events.push_back("particle " + o.name); }

    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // Events received since the mark, then moves the mark to the end.
    std::vector<std::string> Take() {
        std::vector<std::string> out(events.begin() + static_cast<std::ptrdiff_t>(mark_), events.end());
        mark_ = events.size();
        return out;
    }

private:
    size_t mark_ = 0;
};

struct BoxSpec {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    bool body = false;
    bool trigger = false;
    bool gravity = true;
    float mass = 1;
};

inline SceneObject& MakeBox(Engine& e, const std::string& name, BoxSpec s) {
    SceneObject& o = e.CreateObject(name);
    o.node().SetPosition(s.position);
    if (s.body) {
        auto* rb = o.AddComponent<Rigidbody>();
        rb->useGravity = s.gravity;
        rb->mass = s.mass;
    }
    auto* box = o.AddComponent<BoxCollider>();
    box->size = s.size;
    box->isTrigger = s.trigger;
    return o;
}

inline constexpr float kStep = 0.02f;  // one frame = one physics step at the default rate

}  // namespace gw::testing
