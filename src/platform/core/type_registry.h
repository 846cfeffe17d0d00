#pragma once
// The reflection registry: every component type registers its name, its level-data fields and the
// operations that can be called by name. The scene loader, event bindings, delayed calls and the
// scenario runner all go through it.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/handler_phases.h"
#include "platform/core/result.h"

namespace gw {

class Component;
class SceneObject;
class FieldReadContext;
class FieldWriteContext;

using Json = nlohmann::ordered_json;

struct TypeInfo;

// What a field holds, as the catalogue of types (`groundworks types`) shows it.
struct FieldShape {
    FieldShape(std::string name = {}, std::vector<std::string> values = {}, std::string range = {},
               const TypeInfo* record = nullptr)
        : name(std::move(name)), values(std::move(values)), range(std::move(range)), record(record) {}
    std::string name;                 // "float", "list of Objective", "reference to Rigidbody"
    std::vector<std::string> values;  // an enumeration's names, value 0 first
    std::string range;                // the values a field takes, where its type limits them
    const TypeInfo* record = nullptr; // a nested record's fields (also a list's elements')
};

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    FieldShape (*shape)() = nullptr;
    // `target` is the Component* of a component (converted to void*), the record itself for a
    // nested record, and null for static fields.
    std::function<Status(void* target, const Json& value, FieldReadContext& ctx)> read;
    std::function<Json(const void* target, FieldWriteContext& ctx)> write;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
    // Two-argument operations: the second argument's kind, and `call2` in place of `call`.
    ArgKind arg2 = ArgKind::None;
    std::function<void(Component&, const Arg&, const Arg&)> call2;
    bool takesTwo() const { return static_cast<bool>(call2); }
};

// Describes a component type or a nested record type.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    // Bases are linked by type after static initialisation, so registration order does not matter.
    std::type_index baseType = typeid(void);
    mutable const TypeInfo* base = nullptr;
    bool isComponent = false;
    std::function<std::shared_ptr<Component>()> create;  // components only
    // The fields a fresh instance holds (written as ReadFields takes them); empty for a type that
    // cannot be created.
    std::function<Json(FieldWriteContext&)> writeDefaults;
    std::string source;  // the file that registers it, from the tree's top ("src/flow/mission_ai.cpp")
    unsigned phases = kAllPhases;                         // HandlerPhase bits of the handlers it has
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Fields and operations of base types are found too.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name, ArgKind arg) const;
    // The two-argument form; an int argument may call a float parameter and the other way round.
    const OperationInfo* FindOperation(std::string_view name, ArgKind first, ArgKind second) const;
    bool HasOperation(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;
    // Reads every key of a JSON object into the matching fields; unknown keys are refused, the
    // keys in `skip` passed over. `target` as for FieldInfo.
    Status ReadFields(void* target, const Json& object, FieldReadContext& ctx,
                      std::initializer_list<std::string_view> skip = {}) const;
    // All non-static fields, bases first.
    Json WriteFields(const void* target, FieldWriteContext& ctx) const;
};

class TypeRegistry {
public:
    // Type metadata is immutable after static initialisation, so one registry serves every engine.
    static TypeRegistry& Global();

    // `source` is the registering file's __FILE__; it is kept from the tree's src/ folder on.
    TypeInfo& Add(std::string name, std::type_index type, std::string_view source = {});
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const { return Find(std::type_index(typeid(T))); }
    std::vector<const TypeInfo*> All() const;

private:
    void Link() const;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    mutable bool linked_ = false;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace gw
