#pragma once
// A tipping loader body. StateBody 1 tips the body towards minBody (the full-tilt angle, negative),
// 0 brings it back towards maxBody; the door turns with it at twice its step and has no limits of
// its own. While the body is tilted, sand pours in proportion to the tilt: the particle count is the
// tilted fraction of maxparticles, and the effect shows only above 50 particles so that a body
// barely off its seat does not dribble. The body rises to maxBody from the start.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class ParticleSystem;

class Loader : public Component {
public:
    Ref<ParticleSystem> sandParticles;
    int maxparticles = 1000;
    float minBody = 0, maxBody = 0;
    float angle = 0;    // signed body angle tested in the last physics step
    int StateBody = 0;  // 1 tips, 0 returns; any other value holds the body where it is
    Ref<Node> body;
    Ref<Node> door;
    glm::vec3 vec{0.0f};
    float percentage = 0;

    // Sets the sand's particle count from a signed body angle; angles of 0 or more change nothing.
    void PercentageParticle(float angle);

    void Start() override;
    void FixedUpdate() override;
    static void Register(TypeBuilder<Loader>& t);
};

}  // namespace gw
