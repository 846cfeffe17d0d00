/*
 * Chooses at compile time, from a field's declared type, how its value is checked, stored and
 * written back. ReadField and WriteField hand over to the matching FieldCodec, and the codecs for
 * arrays, records and events call further codecs or binding functions for their parts. Failures
 * come back as a Status, with containers adding the position of the bad element. References are
 * stored by callbacks given to the read context, so a field must stay at its address until those
 * have run.
 */
#pragma once
// How each kind of level-data field is read from and written to JSON: numbers, bools, strings,
// vectors, enumerations (by name or number), references to objects, nodes or components, arrays,
// nested records, assets and events.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/field_context.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gw {

// Left undefined, so a field of a type without a codec fails to compile.
template <class T>
struct FieldCodec;

// A nested record (an objective, an ad sequence) registers its fields with a static
// `Register(TypeBuilder<T>&)`; see type_builder.h.
template <class T>
const TypeInfo& RecordType();

// Components are kept out even when they have a Register of their own, so they are not read as
// nested values; fields point to them through Ref.
template <class T>
concept Record = std::is_class_v<T> && requires { &T::Register; } && !std::is_base_of_v<Component, T>;

template <class T>
Status ReadField(T& field, const Json& v, FieldReadContext& ctx) {
    return FieldCodec<T>::Read(field, v, ctx);
}
template <class T>
Json WriteField(const T& field, FieldWriteContext& ctx) {
    return FieldCodec<T>::Write(field, ctx);
}

// bool counts as arithmetic in C++, so it is excluded here to get its own codec, which also takes
// true and false.
template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static Status Read(T& f, const Json& v, FieldReadContext&) { return ReadNumber(v, f); }
    static Json Write(const T& f, FieldWriteContext&) { return f; }
};

template <>
struct FieldCodec<bool> {
    static Status Read(bool& f, const Json& v, FieldReadContext&) {
        if (v.is_boolean()) f = v.get<bool>();
        else if (v.is_number_unsigned()) f = v.get<std::uint64_t>() != 0;
        else if (v.is_number_integer()) f = v.get<std::int64_t>() != 0;
        else return Error{"expected true or false"};
        return {};
    }
    static Json Write(const bool& f, FieldWriteContext&) { return f; }
};

template <>
struct FieldCodec<std::string> {
    static Status Read(std::string& f, const Json& v, FieldReadContext&) {
        // Null gives an empty string, but Write puts out "" and not null.
        if (v.is_null()) f.clear();
        else if (v.is_string()) f = v.get<std::string>();
        else return Error{"expected a string"};
        return {};
    }
    static Json Write(const std::string& f, FieldWriteContext&) { return f; }
};

template <int N>
struct VectorCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static Status Read(V& f, const Json& v, FieldReadContext&) {
        // A colour may leave out its alpha.
        bool sizeOk = v.is_array() && (v.size() == static_cast<size_t>(N) || (N == 4 && v.size() == 3));
        if (!sizeOk) return Error{"expected an array of " + std::to_string(N) + " numbers"};
        // Runs over the given numbers, not N, so a colour of three leaves the fourth component as
        // it was: [1, 0, 0] read over an alpha of 0.5 keeps 0.5. Components before a bad one are
        // already changed when the error is returned.
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return Error{"expected numbers in the array"};
            if (Status s = ReadNumber(v[i], f[static_cast<int>(i)]); !s)
                return Error{"element " + std::to_string(i) + ": " + s.error()};
        }
        return {};
    }
    static Json Write(const V& f, FieldWriteContext&) {
        Json a = Json::array();
        // All N numbers are written, so a colour read without its alpha comes back with four.
        for (int i = 0; i < N; ++i) a.push_back(f[i]);
        return a;
    }
};
template <> struct FieldCodec<glm::vec2> : VectorCodec<2> {};
template <> struct FieldCodec<glm::vec3> : VectorCodec<3> {};
template <> struct FieldCodec<glm::vec4> : VectorCodec<4> {};

template <NamedEnum E>
struct FieldCodec<E> {
    static Status Read(E& f, const Json& v, FieldReadContext&) {
        const auto& names = EnumNames<E>::names;
        if (v.is_number_integer()) {
            // A number that does not fit an int and one outside the list end in the same error.
            // With two names, 0 and 1 are accepted, 2 and -1 refused.
            int i = -1;
            if (!ReadNumber(v, i) || i < 0 || i >= static_cast<int>(names.size()))
                return Error{"unknown value " + v.dump() + " of " + EnumNames<E>::typeName};
            f = static_cast<E>(i);
            return {};
        }
        if (v.is_string()) {
            auto s = v.get<std::string>();
            // The position of the name is the value, so the names must stay in the order of the
            // enumeration. The match is exact, including case.
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) {
                    f = static_cast<E>(i);
                    return {};
                }
            return Error{"unknown value " + Quoted(s) + " of " + EnumNames<E>::typeName};
        }
        return Error{std::string("expected a value of ") + EnumNames<E>::typeName};
    }
    static Json Write(const E& f, FieldWriteContext&) {
        // A negative value becomes a huge size_t here, so the range test below fails and the plain
        // number is written instead of indexing outside the names.
        auto i = static_cast<size_t>(f);
        const auto& names = EnumNames<E>::names;
        return i < names.size() ? Json(names[i]) : Json(static_cast<int>(i));
    }
};

template <>
struct FieldCodec<Asset> {
    static Status Read(Asset& f, const Json& v, FieldReadContext& ctx) {
        std::string path;
        if (v.is_null()) { f.path.clear(); return {}; }
        if (v.is_string()) path = v.get<std::string>();
        else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) path = v["asset"].get<std::string>();
        else return Error{"expected {\"asset\": \"path\"}"};
        // An empty path means no asset, the same as null, and is not checked. The field is set
        // only after the check passes, so a failed read keeps the old path.
        if (!path.empty())
            if (Status s = ctx.CheckAsset(path); !s) return s;
        f.path = path;
        return {};
    }
    static Json Write(const Asset& f, FieldWriteContext&) {
        // The doubled braces make an object with the one key "asset".
        return f.path.empty() ? Json(nullptr) : Json{{"asset", f.path}};
    }
};

// References: the declared type decides whether the object, its node or one of its components is taken.
template <class T>
struct FieldCodec<Ref<T>> {
    static Status Read(Ref<T>& f, const Json& v, FieldReadContext& ctx) {
        return ctx.DeferReference(v, [&f](SceneObject* o) -> Status {
            // A null reference is valid and clears the field, unlike the target of an event
            // binding.
            if (!o) { f.reset(); return {}; }
            if constexpr (std::is_same_v<T, SceneObject>) {
                f = o->ref();
            } else if constexpr (std::is_same_v<T, Node>) {
                auto sp = o->shared_from_this();
                // Shares ownership with the object while pointing at the node inside it, so the
                // node reference follows the lifetime of the object.
                f = Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
            } else {
                T* c = o->GetComponent<T>();
                if (!c) {
                    // The type may not be registered, so the message has a general wording to fall
                    // back on.
                    const TypeInfo* t = TypeRegistry::Global().Of<T>();
                    return Error{"object '" + o->path() + "' has no " + (t ? t->name : std::string("such component"))};
                }
                f = Ref<T>(std::static_pointer_cast<T>(c->shared_from_this()));
            }
            return {};
        });
    }
    // Whatever the declared type, what is written is the owning object; Read finds the node or
    // component again from T. An empty reference is passed on as null.
    static Json Write(const Ref<T>& f, FieldWriteContext& ctx) {
        if constexpr (std::is_same_v<T, SceneObject>) return ctx.WriteReference(f.get());
        else if constexpr (std::is_same_v<T, Node>) return ctx.WriteReference(f ? f->object() : nullptr);
        else return ctx.WriteReference(f ? &f->object() : nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Status Read(std::vector<T>& f, const Json& v, FieldReadContext& ctx) {
        if (v.is_null()) { f.clear(); return {}; }
        if (!v.is_array()) return Error{"expected an array"};
        // Elements are built in place first: deferred references keep their addresses.
        f.clear();
        // Clearing first makes each element start from its default, so nothing of an old value
        // shows through keys or numbers left out.
        f.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (Status s = FieldCodec<T>::Read(f[i], v[i], ctx); !s)
                return Error{"element " + std::to_string(i) + ": " + s.error()};
        return {};
    }
    static Json Write(const std::vector<T>& f, FieldWriteContext& ctx) {
        Json a = Json::array();
        for (const T& e : f) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

template <Record T>
struct FieldCodec<T> {
    static Status Read(T& f, const Json& v, FieldReadContext& ctx) {
        // The fields are reached through an untyped pointer, so the type information must be that
        // of exactly T.
        return RecordType<T>().ReadFields(&f, v, ctx);
    }
    static Json Write(const T& f, FieldWriteContext& ctx) { return RecordType<T>().WriteFields(&f, ctx); }
};

// An event binding: {"target": {"ref": "Mission"}, "call": "MissionAI.MissionDone", "arg": 1}.
Status ReadEventBinding(EventBinding& b, const Json& v, FieldReadContext& ctx);
Json WriteEventBinding(const EventBinding& b, FieldWriteContext& ctx);

template <>
struct FieldCodec<Event> {
    static Status Read(Event& f, const Json& v, FieldReadContext& ctx) {
        if (v.is_null()) { f.bindings.clear(); return {}; }
        if (!v.is_array()) return Error{"expected an array of bindings"};
        // Fresh bindings matter because ReadEventBinding sets setActive only to true and would
        // leave an old one standing. Sizing the list once keeps the addresses its callbacks hold.
        // Run-time listeners are not touched.
        f.bindings.clear();
        f.bindings.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (Status s = ReadEventBinding(f.bindings[i], v[i], ctx); !s)
                return Error{"binding " + std::to_string(i) + ": " + s.error()};
        return {};
    }
    static Json Write(const Event& f, FieldWriteContext& ctx) {
        Json a = Json::array();
        // Listeners added at run time are functions without a name in level data, so only the
        // bindings are written.
        for (auto& b : f.bindings) a.push_back(WriteEventBinding(b, ctx));
        return a;
    }
};

}  // namespace gw
