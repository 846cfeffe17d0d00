#pragma once
// The argument of an operation called by name: none, or one int, float, string, bool or object.
#include <string>
#include <variant>

#include "platform/core/ref.h"

namespace gw {

class SceneObject;

enum class ArgKind { None, Int, Float, String, Bool, Object };

const char* ArgKindName(ArgKind kind);

struct Arg {
    std::variant<std::monostate, int, float, std::string, bool, Ref<SceneObject>> value;

    ArgKind kind() const { return static_cast<ArgKind>(value.index()); }
    int asInt() const;
    float asFloat() const;
    const std::string& asString() const;
    bool asBool() const;
    SceneObject* asObject() const;
};

}  // namespace gw
