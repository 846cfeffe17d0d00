/*
 * Copies a control axis into a field that is found by name at run time. Apply splits the name,
 * looks up type, component and field in that order, reads the axis and passes the value to the
 * field's reader; the first lookup that fails reports and ends the call. Nothing found is cached,
 * so a changed `field` or `targetObject` counts from the next call.
 */
#include "machines/axis_to_field.h"

#include <nlohmann/json.hpp>

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/field_context.h"
#include "platform/core/type_builder.h"
#include "platform/core/type_registry.h"

namespace gw {

// One flag covers all kinds of problem and is not reset, so after the first message a different,
// later one stays silent.
void AxisToField::Problem(const std::string& message) {
    if (reported_) return;  // once per binding, not once per physics step
    reported_ = true;
    engine().log().Write("AxisToField " + object().path() + ": " + message);
}

void AxisToField::Apply() {
    SceneObject* target = targetObject ? targetObject.get() : &object();
    const size_t dot = field.find('.');
    // Rejects a name with no dot, an empty type or an empty field. "MobileCrane.StateBody" has its
    // dot at 11 and splits into the two names; with several dots the first one splits.
    if (dot == std::string::npos || dot == 0 || dot + 1 == field.size()) {
        Problem("field '" + field + "' is not Type.field");
        return;
    }
    const std::string typeName = field.substr(0, dot);
    const std::string fieldName = field.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    // The registry can hold types that are not components, and those cannot be looked up on an
    // object.
    if (!type || !type->isComponent) {
        Problem("unknown component type '" + typeName + "'");
        return;
    }
    Component* component = target->GetComponent(*type);
    if (!component) {
        Problem("'" + target->path() + "' has no " + typeName);
        return;
    }
    const FieldInfo* info = type->FindField(fieldName);
    if (!info) {
        Problem(typeName + " has no field '" + fieldName + "'");
        return;
    }

    Json value;
    if (digital) {
        // Kept as an int so that the JSON value is a whole number, which an integer field such as
        // `StateHand` expects; an axis at 0.7 gives 0.
        int d = JointDrive::DigitalAxis(engine(), axis);
        reading = static_cast<float>(d);
        value = d;
    } else {
        reading = JointDrive::AnalogAxis(engine(), axis);
        value = reading;
    }
    // Numbers hold no references; a context that finds nothing is enough.
    ImmediateReadContext ctx([](const std::string&) -> SceneObject* { return nullptr; });
    // A static field belongs to no instance, so its reader gets null. `reading` is already set by
    // now and keeps the value even if the reader refuses it.
    Status s = info->read(info->isStatic ? nullptr : component, value, ctx);
    if (!s) Problem(field + ": " + s.error());
}

void AxisToField::FixedUpdate() { Apply(); }

void AxisToField::Register(TypeBuilder<AxisToField>& t) {
    t.Field("axis", &AxisToField::axis);
    t.Field("targetObject", &AxisToField::targetObject);
    t.Field("field", &AxisToField::field);
    t.Field("digital", &AxisToField::digital);
    t.Field("reading", &AxisToField::reading);
    // Registered as an operation so that it can also be called by name, outside the physics step.
    t.Op("Apply", &AxisToField::Apply);
}
GW_REGISTER_COMPONENT(AxisToField)

}  // namespace gw
