#pragma once
// Lets a pour fill a form. Sits on the particle system of the pour (the stream); each particle of
// it that hits the object tagged `otherTag` (the concrete surface in the form) raises that object's
// local y by filling_speed × the frame's delta time, until a report finds it at or above
// `max_fill`: filling is then complete, OnFillCompleted is raised, and later reports change nothing.
//
// What callers may rely on: the rise is per particle report, so it follows the stream's rate;
// the surface can end up to one increment above `max_fill`; OnFillCompleted is raised at most once
// in the component's life; objects with another tag are ignored; x and z never change.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class MixtureFill : public Component {
public:
    std::string otherTag = "Player";
    float filling_speed = 0.1f;
    float max_fill = 0;
    Event OnFillCompleted;

    // True while filling is still open (the name is the level data's; it reads the other way).
    bool fillOpen() const { return fillCompelted; }

    void OnParticleCollision(SceneObject& other) override;
    static void Register(TypeBuilder<MixtureFill>& t);

private:
    bool fillCompelted = true;
};

}  // namespace gw
