#pragma once
// A wall panel that a cutter brings down. While it stands, its body is kinematic and only its
// trigger volume is live, so the machine's arm passes the wall without being stopped by it. The
// first time a collider tagged `otherTag` enters the volume, the panel is cut: `onCut` is raised,
// the volume and the panel's marker go off, the solid colliders below it come on, the body turns
// dynamic and, one physics step later (when the world has taken it as dynamic), it is pushed away
// from the cutter at `push` m/s and tipped over its foot at `tip` rad/s, so it falls and lies where
// it lands instead of vanishing.
//
// Callers may rely on: a panel is cut once (`cut` reads true from then on); without a Rigidbody on
// its object it still raises `onCut` and switches its colliders, and simply stays where it is.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class CutPanel : public Component {
public:
    std::string otherTag = "Cutter";
    float push = 1.5f;
    float tip = 2.0f;
    Event onCut;
    bool cut = false;

    void OnTriggerEnter(Collider& other) override;
    void FixedUpdate() override;
    static void Register(TypeBuilder<CutPanel>& t);

private:
    void Fall();
    glm::vec3 away_{0.0f};
    int stepsSinceCut_ = -1;  // -1 while standing
};

}  // namespace gw
