/*
 * Turns a type's member pointers into type-erased entries of a TypeInfo: readers and writers for
 * fields, callables for operations. During static initialisation GW_REGISTER_COMPONENT leads to
 * AddComponentType, which adds the type to the registry and hands a TypeBuilder to the type's own
 * Register. The stored lambdas keep the C++ types, so a caller needs just an untyped target and
 * JSON or Arg values. RecordType builds a TypeInfo the same way, but on first use and without
 * entering it in the registry.
 */
#pragma once
// Registration beside each component:
//
//   void MissionAI::Register(TypeBuilder<MissionAI>& t) {
//       t.Field("objective", &MissionAI::objective);
//       t.Op("MissionDone", &MissionAI::MissionDone);
//       t.Op("LateMissionDone", &MissionAI::LateMissionDone);
//   }
//   GW_REGISTER_COMPONENT(MissionAI)
//
// An operation may be overloaded by its argument (none, int, float, string, bool, object), or take
// two such arguments (`"args": [a, b]` in bindings and scenario calls); an
// operation that returns a Sequence starts it as a timed sequence of the component.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_shape.h"
#include "platform/core/type_registry.h"

namespace gw {

namespace detail {
// Strips const and references, so a `const std::string&` parameter counts as the same kind as
// `std::string`.
template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind ArgKindOf() {
    using P = Plain<A>;
    // The final static_assert depends on A, so it fires only when an operation with an unsupported
    // parameter type is registered, not when this header is parsed.
    if constexpr (std::is_same_v<P, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, SceneObject*>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "operations take no argument or one int, float, string, bool or SceneObject*");
}

// Produces the value for one parameter from whatever the Arg holds; mismatches follow Arg's own
// rules, so an Arg holding 2.9f reaches an int parameter as 2. The last branch can assume
// SceneObject* because Op also instantiates ArgKindOf<A>, which rejects other types.
template <class A>
Plain<A> Convert(const Arg& a) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, int>) return a.asInt();
    else if constexpr (std::is_same_v<P, float>) return a.asFloat();
    else if constexpr (std::is_same_v<P, std::string>) return a.asString();
    else if constexpr (std::is_same_v<P, bool>) return a.asBool();
    else return a.asObject();
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    // Keeps a reference and writes straight into `info`, which must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C may be a base of T: the type of `&Derived::x` names the class that declares x, so an
    // inherited member would not match a plain `F T::*`.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(const char* name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.shape = &ShapeOfField<F>;
        // Captures the member pointer, not an object, so one FieldInfo serves all instances of T.
        f.read = [member](void* target, const Json& v, FieldReadContext& ctx) {
            return FieldCodec<F>::Read(Target(target)->*member, v, ctx);
        };
        f.write = [member](const void* target, FieldWriteContext& ctx) {
            return FieldCodec<F>::Write(Target(target)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The variable is captured by address and the target is ignored, so ReadFields may pass null
    // for it. It has to live as long as the TypeInfo. WriteFields leaves such fields out, so they
    // do not appear in written defaults either.
    template <class F>
    TypeBuilder& StaticField(const char* name, F* variable) {
        FieldInfo f;
        f.name = name;
        f.isStatic = true;
        f.shape = &ShapeOfField<F>;
        f.read = [variable](void*, const Json& v, FieldReadContext& ctx) {
            return FieldCodec<F>::Read(*variable, v, ctx);
        };
        f.write = [variable](const void*, FieldWriteContext& ctx) { return FieldCodec<F>::Write(*variable, ctx); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(const char* name, R (C::*fn)()) {
        Add(name, ArgKind::None, [fn](Component& c, const Arg&) { Call(static_cast<T&>(c), fn); });
        return *this;
    }

    // The kind recorded here is what FindOperation matches. The Arg passed at call time may still
    // hold the other number kind, which Convert turns into the parameter's type.
    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(const char* name, R (C::*fn)(A)) {
        Add(name, detail::ArgKindOf<A>(),
            [fn](Component& c, const Arg& a) { Call(static_cast<T&>(c), fn, detail::Convert<A>(a)); });
        return *this;
    }

    // Bypasses Add because a pair goes into `call2` and fills `arg2`; `call` stays unset, so a
    // caller must pick the callable that fits the operation.
    template <class R, class C, class A, class B>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Op(const char* name, R (C::*fn)(A, B)) {
        OperationInfo op;
        op.name = name;
        op.arg = detail::ArgKindOf<A>();
        op.arg2 = detail::ArgKindOf<B>();
        op.call2 = [fn](Component& c, const Arg& a, const Arg& b) {
            Call(static_cast<T&>(c), fn, detail::Convert<A>(a), detail::Convert<B>(b));
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Records just the C++ type of the base. The pointer is resolved later by TypeRegistry::Link,
    // so the base may register after the derived type, which matters because initialisation order
    // across source files is not fixed.
    template <class B>
    TypeBuilder& Base() {
        info_.baseType = std::type_index(typeid(B));
        return *this;
    }

private:
    // A component's fields are reached through its Component base (see FieldInfo), which need not
    // sit at the start of the object when the type has other bases.
    static T* Target(void* target) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(target));
        else return static_cast<T*>(target);
    }
    static const T* Target(const void* target) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(target));
        else return static_cast<const T*>(target);
    }

    // A coroutine's Sequence destroys its frame when dropped, so it is handed to the component,
    // which keeps it running. Any other return value is discarded.
    template <class Fn, class... A>
    static void Call(T& t, Fn fn, A&&... args) {
        using R = decltype((t.*fn)(std::forward<A>(args)...));
        if constexpr (std::is_same_v<R, Sequence>) {
            t.StartSequence((t.*fn)(std::forward<A>(args)...));
        } else {
            (t.*fn)(std::forward<A>(args)...);
        }
    }

    void Add(const char* name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
        OperationInfo op;
        op.name = name;
        op.arg = kind;
        op.call = std::move(call);
        info_.operations.push_back(std::move(op));
    }

    TypeInfo& info_;
};

// Fills the registry's own TypeInfo in place. T needs a default constructor, a static Register and
// Component as a base.
template <class T>
TypeInfo& AddComponentType(TypeRegistry& registry, const char* name, const char* source) {
    TypeInfo& info = registry.Add(name, std::type_index(typeid(T)), source);
    info.isComponent = true;
    info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    // Capturing `info` by reference relies on the registry keeping it at a fixed heap address.
    // `fresh.get()` is a Component*, the pointer that Target expects to find behind the void*.
    // Defaults are thus whatever a newly constructed component holds, read anew on each call.
    info.writeDefaults = [&info](FieldWriteContext& ctx) {
        std::shared_ptr<Component> fresh = info.create();
        return info.WriteFields(fresh.get(), ctx);
    };
    info.phases = HandlerPhasesOf<T>();
    TypeBuilder<T> builder(info);
    T::Register(builder);
    return info;
}

// The returned bool has no meaning of its own; it gives the macro's static variable an
// initialiser, whose evaluation performs the registration.
template <class T>
bool RegisterComponentType(const char* name, const char* source) {
    AddComponentType<T>(TypeRegistry::Global(), name, source);
    return true;
}

// One shared TypeInfo per T, built on first call. The records all carry the name "record", so tell
// them apart by `cppType`.
template <class T>
const TypeInfo& RecordType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "record";
        t.cppType = std::type_index(typeid(T));
        // Goes back through RecordType<T>() instead of capturing `t`, a local that is gone once
        // the initialiser returns. It must not run from within T::Register, since that would
        // re-enter the static's initialisation. `&fresh` is passed as a plain T*, matching
        // Target's branch for types that are not components.
        t.writeDefaults = [](FieldWriteContext& ctx) {
            const T fresh{};
            return RecordType<T>().WriteFields(&fresh, ctx);
        };
        TypeBuilder<T> builder(t);
        T::Register(builder);
        return t;
    }();
    return info;
}

}  // namespace gw

// Registers a component type under its C++ name, beside its definition (in its .cpp file).
#define GW_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool gw_registered_##T = ::gw::RegisterComponentType<T>(#T, __FILE__);
