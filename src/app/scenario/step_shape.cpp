/*
 * Tests JSON values by trial and keeps none of them: a number passes if ReadNumber accepts it, and
 * a vector needs exactly three such numbers, so [1, 2] fails.
 */
#include "app/scenario/step_shape.h"

#include <nlohmann/json.hpp>

namespace gw {

bool FitsFloat(const Json& j) {
    float f = 0;
    return ReadNumber(j, f).ok();
}

bool IsVec3(const Json& j) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& e : j)
        if (!FitsFloat(e)) return false;
    return true;
}

Status CheckObjectPath(const ScenarioStep& step, const ScenarioFile&) {
    if (!step.value().is_string()) return Error{std::string("\"") + step.kind->name + "\" must be an object path"};
    return {};
}

}  // namespace gw
