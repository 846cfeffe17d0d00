/*
 * Runs the handlers of an event and turns its level-data bindings into JSON and back. Reading
 * works out the component type and checks that an operation fits the kinds of the given arguments,
 * so a bad name or argument is reported at load. Targets and object arguments are filled in by
 * callbacks handed to the read context, which keep references to the binding. A call then starts
 * from the target and finds the component and operation again.
 */
#include "platform/core/event.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gw {

// Does nothing, without an error, when the target is gone, has no component of the type, or the
// operation is not found. SetActive is handled first because it needs no component type.
void EventBinding::Call() const {
    SceneObject* o = target.get();
    if (!o) return;
    if (setActive) {
        o->SetActive(arg.asBool());
        return;
    }
    if (!type) return;
    Component* c = o->GetComponent(*type);
    if (!c) return;
    if (hasArgs) {
        if (const OperationInfo* op = c->type().FindOperation(operation, arg.kind(), arg2.kind())) op->call2(*c, arg, arg2);
        return;
    }
    // Operations are picked by name and argument kind together, so an int argument and no argument
    // can lead to different overloads.
    const OperationInfo* op = c->type().FindOperation(operation, hasArg ? arg.kind() : ArgKind::None);
    if (op) op->call(*c, arg);
}

void Event::Invoke() const {
    // Copies: a handler may add or remove listeners or rebind this event.
    auto bindings_copy = bindings;
    for (auto& b : bindings_copy) b.Call();
    // This copy is taken after the bindings ran, so a listener added by a bound handler is called
    // in this same round. Changes made by a listener count only from the next Invoke; one removed
    // by an earlier listener still runs.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn();
}

// Ids start at 1 and are not reused after a removal: with 1, 2 and 3 given out and 2 removed, the
// next is 4.
int Event::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Event::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Event::RemoveAllListeners() { listeners_.clear(); }

// The JSON type fixes the argument kind, which later selects the operation: 1 is an int, 1.0 a
// float. Null and arrays are refused.
static Status ReadArg(Arg& arg, const Json& v, FieldReadContext& ctx) {
    if (v.is_boolean()) {
        arg.value = v.get<bool>();
    } else if (v.is_number_integer()) {
        int i = 0;
        if (Status s = ReadNumber(v, i); !s) return s;
        arg.value = i;
    } else if (v.is_number_float()) {
        float f = 0;
        if (Status s = ReadNumber(v, f); !s) return s;
        arg.value = f;
    } else if (v.is_string()) arg.value = v.get<std::string>();
    else if (v.is_object() && v.contains("ref")) {
        // The empty reference gives the argument its kind at once, since ReadEventBinding checks
        // the kind before the object need be known.
        arg.value = Ref<SceneObject>();
        return ctx.DeferReference(v, [&arg](SceneObject* o) -> Status {
            arg.value = o ? o->ref() : Ref<SceneObject>();
            return {};
        });
    } else {
        return Error{"unsupported argument"};
    }
    return {};
}

Status ReadEventBinding(EventBinding& b, const Json& v, FieldReadContext& ctx) {
    if (!v.is_object()) return Error{"expected {\"target\": ..., \"call\": ...}"};
    // Refusing unknown keys makes a misspelt "arg" an error instead of a call without its
    // argument.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "arg" && it.key() != "args")
            return Error{"unknown key " + Quoted(it.key())};
    if (!v.contains("call") || !v["call"].is_string()) return Error{"missing \"call\""};
    std::string call = v["call"].get<std::string>();
    b.hasArg = v.contains("arg");
    b.hasArgs = v.contains("args");
    if (b.hasArg && b.hasArgs) return Error{"give \"arg\" or \"args\", not both"};
    // Arguments are read before the operation is looked up, because the lookup needs their kinds.
    if (b.hasArg)
        if (Status s = ReadArg(b.arg, v["arg"], ctx); !s) return s;
    if (b.hasArgs) {
        const Json& args = v["args"];
        if (!args.is_array() || args.size() != 2) return Error{"\"args\" must hold two arguments"};
        if (Status s = ReadArg(b.arg, args[0], ctx); !s) return s;
        if (Status s = ReadArg(b.arg2, args[1], ctx); !s) return s;
    }
    if (call == "SetActive") {
        // This also refuses "args", since hasArg is then false.
        if (!b.hasArg || b.arg.kind() != ArgKind::Bool) return Error{"SetActive needs a boolean \"arg\""};
        b.setActive = true;
    } else {
        // The first dot splits the name: "MissionAI.MissionDone" gives type "MissionAI" and
        // operation "MissionDone".
        auto dot = call.find('.');
        if (dot == std::string::npos) return Error{"unknown operation '" + call + "' (write Type.Operation)"};
        std::string typeName = call.substr(0, dot);
        b.operation = call.substr(dot + 1);
        b.type = TypeRegistry::Global().Find(typeName);
        if (!b.type) return Error{"unknown component type '" + typeName + "'"};
        ArgKind kind = b.hasArg ? b.arg.kind() : ArgKind::None;
        if (b.hasArgs) {
            if (!b.type->FindOperation(b.operation, b.arg.kind(), b.arg2.kind()))
                return Error{"operation '" + call + "' takes no " + ArgKindName(b.arg.kind()) + " and " +
                             ArgKindName(b.arg2.kind()) + " arguments"};
        } else if (!b.type->FindOperation(b.operation, kind)) {
            // Only chooses the message: a known name with the wrong argument kind, or an unknown
            // name.
            if (b.type->HasOperation(b.operation))
                return Error{"operation '" + call + "' takes no " + ArgKindName(kind) + " argument"};
            return Error{"unknown operation '" + b.operation + "' of " + typeName};
        }
    }
    if (!v.contains("target")) return Error{"missing \"target\""};
    // A binding must have a target, while an object argument may be null. The callback writes
    // through `b`, so the binding must stay at its address until it has run.
    return ctx.DeferReference(v["target"], [&b](SceneObject* o) -> Status {
        if (!o) return Error{"binding without a target"};
        b.target = o->ref();
        return {};
    });
}

Json WriteEventBinding(const EventBinding& b, FieldWriteContext& ctx) {
    Json out = Json::object();
    out["target"] = ctx.WriteReference(b.target.get());
    out["call"] = b.setActive ? std::string("SetActive") : (b.type ? b.type->name : std::string("?")) + "." + b.operation;
    auto write = [&ctx](const Arg& a) {
        return std::visit(
            [&](const auto& x) -> Json {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::monostate>) return nullptr;
                else if constexpr (std::is_same_v<X, Ref<SceneObject>>) return ctx.WriteReference(x.get());
                else return x;
            },
            a.value);
    };
    if (b.hasArg) out["arg"] = write(b.arg);
    if (b.hasArgs) out["args"] = Json::array({write(b.arg), write(b.arg2)});
    return out;
}

}  // namespace gw
