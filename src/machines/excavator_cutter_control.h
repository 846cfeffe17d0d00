#pragma once
// The controller of the excavator that carries a cutting tool. Every physics step it reads three
// axes digitally, by the names in `bodyRot`, `arm1` and `arm2` (defaults: the excavator axes), and
// step-drives the upper structure (tested on local y, step `bodyvalue`), the boom and the arm
// (tested on local z, step `value`), without time scaling. Limits are signed degrees. A missing
// joint reference is skipped.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class ExcavatorCutterControl : public Component {
public:
    Ref<Node> body;
    Ref<Node> lBow;
    Ref<Node> arm;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    int StateBody = 0;
    int StateLBow = 0;
    int StateArm = 0;
    std::string bodyRot = "ExcvatorBody";
    std::string arm1 = "ExcvatorArm";
    std::string arm2 = "ExcvatorForeArm";
    float angle = 0;
    glm::vec3 value{0};
    glm::vec3 bodyvalue{0};

    void FixedUpdate() override;
    static void Register(TypeBuilder<ExcavatorCutterControl>& t);
};

}  // namespace gw
