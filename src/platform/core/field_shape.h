/*
 * Turns a C++ field type into a FieldShape: ShapeOfField tries a chain of compile-time cases, and
 * the first that matches builds the result. The helpers in shape_detail make the readable names,
 * unwrap Ref<T> and std::vector<T> to the type inside, and detect a codec that describes itself. A
 * list recurses into its element type, while a record is described by a pointer to its RecordType.
 */
#pragma once
// The shape of each kind of level-data field, as the catalogue of types shows it: the counterpart
// of field_codec.h for readers rather than for the loader. A codec of a type of its own may say
// what it holds with a static `Shape()`; other types show their C++ name.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/field_codec.h"

namespace gw {

template <class T>
FieldShape ShapeOfField();

namespace shape_detail {

// "gw::ExcavatorControl::Control" reads "ExcavatorControl::Control".
inline std::string WithoutNamespace(std::string name) { return name.starts_with("gw::") ? name.substr(4) : name; }

inline std::string PlainName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the deleter must be std::free. When demangling
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return WithoutNamespace(status == 0 && full ? full.get() : type.name());
}

template <class T>
std::string NumberName() {
    // int is matched by name first; other integers are named by width, so uint8_t gives "uint8"
    // and a 64-bit signed type "int64".
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
}

template <class T>
std::string ReferredName() {
    if constexpr (std::is_same_v<T, SceneObject>) return "object";
    else if constexpr (std::is_same_v<T, Node>) return "node";
    else {
        // A type without a registry entry gives null here and falls back to its C++ name.
        const TypeInfo* type = TypeRegistry::Global().Of<T>();
        return type ? type->name : PlainName(typeid(T));
    }
}

// void means "no match": Referred<int>::type is void, Referred<Ref<Node>>::type is Node.
// ShapeOfField tests for void to choose its reference and list cases.
template <class T> struct Referred { using type = void; };
template <class T> struct Referred<Ref<T>> { using type = T; };
template <class T> struct Element { using type = void; };
template <class T> struct Element<std::vector<T>> { using type = T; };

template <class T>
concept ShapedCodec = requires {
    { FieldCodec<T>::Shape() } -> std::same_as<FieldShape>;
};

}  // namespace shape_detail

template <class T>
FieldShape ShapeOfField() {
    using namespace shape_detail;
    // Order matters: a codec's own Shape() wins over every case below, and bool must come before
    // the arithmetic case, which would also accept it and call it "uint8".
    if constexpr (ShapedCodec<T>) {
        return FieldCodec<T>::Shape();
    } else if constexpr (std::is_same_v<T, bool>) {
        return {"bool"};
    } else if constexpr (std::is_arithmetic_v<T>) {
        return {NumberName<T>()};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {"string"};
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        return {"vec" + std::to_string(T::length())};
    } else if constexpr (NamedEnum<T>) {
        const auto& names = EnumNames<T>::names;
        return {WithoutNamespace(EnumNames<T>::typeName), std::vector<std::string>(names.begin(), names.end())};
    } else if constexpr (std::is_same_v<T, Asset>) {
        return {"asset"};
    } else if constexpr (std::is_same_v<T, Event>) {
        return {"event"};
    } else if constexpr (!std::is_void_v<typename Referred<T>::type>) {
        return {"reference to " + ReferredName<typename Referred<T>::type>()};
    } else if constexpr (!std::is_void_v<typename Element<T>::type>) {
        FieldShape element = ShapeOfField<typename Element<T>::type>();
        // Only the name changes, so an element's enum names or record pointer stay with the list.
        // A vector of vectors of float reads "list of list of float".
        element.name = "list of " + element.name;
        return element;
    } else if constexpr (Record<T>) {
        return {PlainName(typeid(T)), {}, {}, &RecordType<T>()};
    } else {
        return {PlainName(typeid(T))};
    }
}

}  // namespace gw
