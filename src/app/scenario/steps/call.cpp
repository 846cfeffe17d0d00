// {"call": path, "method": "Type.Operation", "arg": a} (or "args": [a, b]) calls a registered
// operation of the object's component; "method": "SetActive" with a boolean "arg" sets the object
// active or not. An argument is a number, string, boolean or {"ref": path}.
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "app/scenario/value_paths.h"
#include "platform/core/engine.h"

namespace gw {

namespace {

// The reference object may hold nothing beside "ref": {"ref": "A", "x": 1} is refused. Whether the
// path leads to an object is not known until the step runs.
bool IsArgument(const Json& a) {
    const bool refArg = a.is_object() && a.size() == 1 && a.contains("ref") && a["ref"].is_string();
    return a.is_number() || a.is_string() || a.is_boolean() || refArg;
}

// A number must fit the int or float the operation takes.
Status ArgumentFits(const Json& a) {
    int i = 0;
    float f = 0;
    // Integers are tested first because is_number is true for them too. So 3000000000 is held to
    // the range of an int and refused, not taken as a float. Strings, booleans and references have
    // no range to check.
    if (a.is_number_integer()) return ReadNumber(a, i);
    if (a.is_number()) return ReadNumber(a, f);
    return {};
}

// Relies on ReadStep having found "method" already, as indexing a const JSON object needs the key
// to exist. The arguments are optional here; whether the operation wants them is settled in
// RunCall.
Status CheckCall(const ScenarioStep& step, const ScenarioFile& file) {
    if (Status st = CheckObjectPath(step, file); !st) return st;
    const Json& s = step.body;
    if (!s["method"].is_string()) return Error{"\"method\" must be \"Type.Operation\" or \"SetActive\""};
    if (s.contains("arg") && !IsArgument(s["arg"]))
        return Error{"\"arg\" must be a number, string, boolean or {\"ref\": path}"};
    if (s.contains("arg"))
        if (Status st = ArgumentFits(s["arg"]); !st) return Error{"\"arg\": " + st.error()};
    if (s.contains("args")) {
        if (s.contains("arg")) return Error{"give \"arg\" or \"args\", not both"};
        const Json& a = s["args"];
        if (!a.is_array() || a.size() != 2 || !IsArgument(a[0]) || !IsArgument(a[1]))
            return Error{"\"args\" must be two arguments, each a number, string, boolean or {\"ref\": path}"};
        for (const Json& x : a)
            if (Status st = ArgumentFits(x); !st) return Error{"\"args\": " + st.error()};
    }
    // This also rules out "args" for SetActive, since "arg" and "args" cannot stand together.
    if (s["method"] == "SetActive" && !(s.contains("arg") && s["arg"].is_boolean()))
        return Error{"SetActive needs a boolean \"arg\""};
    return {};
}

// A reference is looked up in the loaded scenes now.
Status ToArg(Engine& engine, const Json& j, Arg& out) {
    // The JSON type picks the kind of the Arg, and with it the operation found later: 3 becomes an
    // int, 3.0 a float. The integer test must come before the general number test, or 3 would
    // become a float as well.
    if (j.is_boolean()) out.value = j.get<bool>();
    else if (j.is_number_integer()) out.value = j.get<int>();
    else if (j.is_number()) out.value = j.get<float>();
    else if (j.is_string()) out.value = j.get<std::string>();
    else {
        // IsArgument has left only the reference form for this branch.
        auto target = FindScenarioObject(engine, j["ref"].get<std::string>());
        if (!target.ok()) return Error{target.error()};
        out.value = (*target)->ref();
    }
    return {};
}

// Both arguments are converted before the lookup, because the operation is found by its name
// together with the kinds of the two, in order. A reference that leads nowhere or a pair of kinds
// without a match is a bad file, not a failed check.
StepOutcome CallTwoArguments(Engine& engine, const ScenarioStep& step, Component& c, const std::string& opName) {
    Arg first, second;
    if (Status st = ToArg(engine, step.body["args"][0], first); !st) return BadStep(step, "\"args\": " + st.error());
    if (Status st = ToArg(engine, step.body["args"][1], second); !st) return BadStep(step, "\"args\": " + st.error());
    const OperationInfo* op = c.type().FindOperation(opName, first.kind(), second.kind());
    if (!op)
        return BadStep(step, "operation '" + step.body["method"].get<std::string>() + "' takes no " +
                                 ArgKindName(first.kind()) + " and " + ArgKindName(second.kind()) + " arguments");
    op->call2(c, first, second);
    return {};
}

// Resolves the call from the outside in: object, component type, component on that object, then
// operation. Each stage that finds nothing ends the step with its own message before anything has
// been called.
StepOutcome RunCall(ScenarioRun& run, const ScenarioStep& step) {
    Engine& engine = run.engine();
    auto object = FindScenarioObject(engine, step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    SceneObject& o = **object;
    const std::string method = step.body["method"].get<std::string>();
    const bool hasArg = step.body.contains("arg");
    // Without "arg" this is a null value, which is never converted. The conditional yields a
    // temporary that the reference keeps alive to the end of the function.
    const Json& a = hasArg ? step.body["arg"] : Json();
    // Handled before the split at the dot, since the name has none. CheckCall has made sure that
    // the argument is a boolean.
    if (method == "SetActive") {
        o.SetActive(a.get<bool>());
        return {};
    }
    auto dot = method.find('.');
    if (dot == std::string::npos)
        return BadStep(step, "\"method\" must be Type.Operation or SetActive, not '" + method + "'");
    // Splits at the first dot: "Door.Open" gives type "Door" and operation "Open".
    std::string typeName = method.substr(0, dot), opName = method.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type || !type->isComponent) return BadStep(step, "unknown component type '" + typeName + "'");
    Component* c = o.GetComponent(*type);
    if (!c) return BadStep(step, "object '" + o.path() + "' has no " + typeName);
    if (step.body.contains("args")) return CallTwoArguments(engine, step, *c, opName);
    // With no "arg" it stays as constructed, and its kind then stands for a call without an
    // argument in the lookup below.
    Arg arg;
    if (hasArg)
        if (Status st = ToArg(engine, a, arg); !st) return BadStep(step, "\"arg\": " + st.error());
    const OperationInfo* op = c->type().FindOperation(opName, arg.kind());
    if (!op) {
        // Tells a known name used with the wrong argument, or with none, from a name the type does
        // not have.
        if (c->type().HasOperation(opName))
            return BadStep(step, "operation '" + method + "' " +
                                     (hasArg ? std::string("takes no ") + ArgKindName(arg.kind()) + " argument"
                                             : std::string("needs an \"arg\"")));
        return BadStep(step, "unknown operation '" + opName + "' of " + typeName);
    }
    op->call(*c, arg);
    return {};
}

}  // namespace

extern const StepKind kCallStep{"call", {"method"}, {"arg", "args"}, CheckCall, RunCall};

}  // namespace gw
