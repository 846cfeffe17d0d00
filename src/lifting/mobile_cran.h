#pragma once
// A small truck crane with digital controls: a slewing superstructure (`body`, local y) and a boom
// whose length is the local y scale of the rod `cranRod`. Its rope is a plain scene object kept on
// `position` (the rod's tip) every physics step. Only a full deflection of an axis moves anything.
//
// What callers may rely on:
// - The body turns against its axis: +1 steps the y angle down by 0.4 degrees while the signed
//   angle is above `minBody`, -1 steps it up while below `maxBody`.
// - With `lBow` (the luffing boom), the boom axis luffs it about its local x by 0.3 degrees per
//   physics step: +1 raises it (toward upright, smaller signed angle, while above `minLBow`), -1
//   lowers it (while below `maxLBow`), as the buttons' arrows say. `angle` is the angle tested.
// - Without `lBow` the boom axis steps the rod's y scale by 0.04 per physics step, -1 toward
//   `minrod`, +1 toward `maxrod`, tested before the step (it may end up to one step past a limit).
//   `currentsize` is the rod's scale read this step either way.
// - The rope axis (`StateRope`) works the hoist of the Rope on `rope`: +1 pays out (the hook goes
//   down) at RopeExtensionSpeed per second, -1 hauls in at RopeExtensionSpeed - RopeShortenSpeed,
//   from the length the rope has when the hoist is first worked.
// - Rope visibility: while the `rope` object is inactive it is switched on in the first physics
//   step in which `controls` (the level's control panel for this crane) is active in the hierarchy.
//   Nothing switches it off. Without `controls` the rope keeps the active flag it has.
#include <string>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSource;
class SceneObject;

class MobileCran : public Component {
public:
    static constexpr float kBodyStep = 0.4f;
    static constexpr float kRodStep = 0.04f;
    static constexpr float kLuffStep = 0.3f;

    Ref<Node> body;
    float minBody = 0, maxBody = 0;
    int StateBody = 0;
    int StateLBow = 0;
    int StateRope = 0;
    Ref<SceneObject> cranRod;
    Ref<SceneObject> rope;
    float maxrod = 0, minrod = 0;
    float currentsize = 0;
    Ref<Node> position;
    std::string bodycontroll;
    std::string RopeTrollycontroll;
    std::string ropecontroll;
    float angle = 0;
    Ref<SceneObject> controls;
    Ref<Node> lBow;
    float minLBow = 0, maxLBow = 0;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    // Level data without behaviour.
    Asset bodyClip;
    Ref<AudioSource> audBody;

    void FixedUpdate() override;
    static void Register(TypeBuilder<MobileCran>& t);

private:
    void Hoist(SceneObject& ropeTop);

    bool hoisting_ = false;  // the hoist has been worked: hoistTarget_ holds its target
    float hoistTarget_ = 0;
};

}  // namespace gw
