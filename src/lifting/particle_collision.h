#pragma once
// Makes objects react to a pour or spray that reaches them. Sits on the particle system; for every
// particle that hits an object tagged `otherTag` it raises onPartcileCollision, switches off that
// object's (first) collider and fades its renderer's material to fully opaque over 1 s. Every hit
// repeats all three; a hit on an object whose collider is already off (another particle of the
// same step got there first) is not one. The bools below are level data that change nothing: the tag test and the fade
// always apply. An object without a collider or a renderer skips that step.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class ParticleCollision : public Component {
public:
    bool useTag = false;
    bool usefade = false;
    bool hide_otherobect = false;
    std::string otherTag = "Player";
    Event onPartcileCollision;

    void OnParticleCollision(SceneObject& other) override;
    static void Register(TypeBuilder<ParticleCollision>& t);
};

}  // namespace gw
