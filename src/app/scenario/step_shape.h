#pragma once
// Shape checks that several step kinds share.
#include <string>

#include "app/scenario/step.h"
#include "platform/core/json_number.h"
#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

bool FitsFloat(const Json& j);
bool IsVec3(const Json& j);  // [x, y, z] of floats

// The step's own value is an object path (the kind of steps that act on one object).
Status CheckObjectPath(const ScenarioStep& step, const ScenarioFile& file);

// Reads `v` into `out` (an int or a float), the error naming `key`.
Status CheckNumber(const char* key, const Json& v, auto& out) {
    if (Status s = ReadNumber(v, out); !s) return Error{std::string("\"") + key + "\": " + s.error()};
    return {};
}

}  // namespace gw
