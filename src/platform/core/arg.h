#pragma once
// One argument of an operation called by name: none, an int, float, string, bool or object.
#include <string>
#include <variant>

#include "platform/core/ref.h"

namespace gw {

class SceneObject;

enum class ArgKind { None, Int, Float, String, Bool, Object };

const char* ArgKindName(ArgKind kind);
// "int argument", "object and string arguments": what an operation was called with, for messages.
std::string DescribeArgKinds(ArgKind first, ArgKind second = ArgKind::None);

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
