#pragma once
// Feeds a registered field of another component from a named control axis, once per physics step:
// level data bind a machine's input fields (a digging excavator's `StateBody` … `StateHand`) to the
// touch-control rig this way when the machine reads no axis itself.
//
// `field` names the field as "Type.field" (a component of that type on `targetObject`, or on this
// component's own object when `targetObject` is not set). The reading goes through the field's own
// reader: with `digital` the axis is truncated to -1, 0 or +1 and written as a whole number,
// otherwise the float is written unchanged. `reading` keeps the last value written.
//
// Ordering: the write happens in this component's own physics-step handler. Handlers run in scene
// order (objects depth first, parents before children, components in their listed order), so for
// the machine to see this step's reading the binding must come before the machine: listed before
// the machine's component on the same object, or on an object earlier in the scene. A machine that
// cannot rely on that may call `Apply()` at the start of its own step (it is idempotent within a
// step). A type or field that cannot be found or refuses the value is logged once and skipped.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class AxisToField : public Component {
public:
    std::string axis;
    Ref<SceneObject> targetObject;
    std::string field;
    bool digital = false;
    float reading = 0;  // working: the last value written

    // Reads the axis and writes the field now.
    void Apply();

    void FixedUpdate() override;
    static void Register(TypeBuilder<AxisToField>& t);

private:
    void Problem(const std::string& message);
    bool reported_ = false;
};

}  // namespace gw
