/*
 * Holds the run-time side of the type system: conversions between argument kinds, lookup of fields
 * and operations by name, and reading or writing an object's fields as JSON. Lookups start at the
 * type itself and follow `base` pointers upwards, so a derived entry hides a base entry of the
 * same name. Those pointers are filled by Link, which Find and All run first, so a TypeInfo should
 * be fetched through them before its inherited entries are relied on. Adding a type marks the
 * links stale until the next such call.
 */
#include "platform/core/type_registry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/field_context.h"
#include "platform/core/log_text.h"

namespace gw {

// The switch has no default, which lets compilers warn when a new kind lacks a name; "?" covers
// values outside the enum.
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
    }
    return "?";
}

// Fractions are cut towards zero: 2.9f gives 2 and -2.9f gives -2. A bool gives 0 or 1; a string,
// an object or no value gives 0.
int Arg::asInt() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) {
        // Saturating: a float beyond int's range has no defined conversion.
        if (std::isnan(*f)) return 0;
        // The bound is 2^31 because int's maximum, 2147483647, has no exact float; the largest
        // float below the bound is 2147483520, which converts normally. So 3e9f yields 2147483647.
        if (*f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (*f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    return 0;
}
// Ints beyond 2^24 may be rounded: 16777217 becomes 16777216. A bool is not treated as a number
// here and gives 0.
float Arg::asFloat() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0.0f;
}
// Returns a reference into this Arg, valid while the Arg lives and keeps its value. The static
// gives the mismatch case something lasting to refer to.
const std::string& Arg::asString() const {
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return empty;
}
// Only bool and int carry a truth value; a float such as 1.0f gives false, as do strings and
// objects.
bool Arg::asBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int>(&value)) return *i != 0;
    return false;
}
// The object is held weakly, so the result is also null once the object has been destroyed, and
// callers have to expect that.
SceneObject* Arg::asObject() const {
    if (auto* r = std::get_if<Ref<SceneObject>>(&value)) return r->get();
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

// Tries the exact kind along the whole chain before the other number kind, so an int form in a
// base class wins over a float form in the derived one. Two-argument operations are passed over.
const OperationInfo* TypeInfo::FindOperation(std::string_view n, ArgKind arg) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->operations)
            if (op.name == n && op.arg == arg && !op.takesTwo()) return &op;
    // A number written as an int may call the float form, and the other way round.
    ArgKind alt = arg == ArgKind::Int ? ArgKind::Float : arg == ArgKind::Float ? ArgKind::Int : ArgKind::None;
    if (alt != ArgKind::None)
        for (const TypeInfo* t = this; t; t = t->base)
            for (auto& op : t->operations)
                if (op.name == n && op.arg == alt && !op.takesTwo()) return &op;
    return nullptr;
}

// An exact pair anywhere in the chain wins; otherwise the first loose fit, nearest the derived
// type, is used. Asked for (Int, Float), a derived (Float, Float) is remembered, but a base (Int,
// Float) found later is returned.
const OperationInfo* TypeInfo::FindOperation(std::string_view n, ArgKind first, ArgKind second) const {
    auto fits = [](ArgKind want, ArgKind have) {
        return want == have || (want == ArgKind::Int && have == ArgKind::Float) ||
               (want == ArgKind::Float && have == ArgKind::Int);
    };
    const OperationInfo* loose = nullptr;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->operations) {
            if (op.name != n || !op.takesTwo()) continue;
            if (op.arg == first && op.arg2 == second) return &op;
            if (!loose && fits(op.arg, first) && fits(op.arg2, second)) loose = &op;
        }
    return loose;
}

// Ignores argument kinds and count, so a caller can tell an unknown name from a known one given
// unsuitable arguments.
bool TypeInfo::HasOperation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->operations)
            if (op.name == n) return true;
    return false;
}

// Compares addresses, and a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Stops at the first fault, leaving the fields read before it already changed in the target. Keys
// in `skip` are passed over before lookup, so they need not be fields. For components `target`
// must come from a Component*.
Status TypeInfo::ReadFields(void* target, const Json& object, FieldReadContext& ctx,
                            std::initializer_list<std::string_view> skip) const {
    if (!object.is_object()) return Error{"expected an object of fields for " + name};
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
        const FieldInfo* f = FindField(it.key());
        if (!f) return Error{"unknown field " + Quoted(it.key()) + " of " + name};
        Status s = f->read(f->isStatic ? nullptr : target, it.value(), ctx);
        // Each level adds its own prefix, so nested records yield a message leading from the outer
        // field to the inner cause.
        if (!s) return Error{"field '" + it.key() + "' of " + name + ": " + s.error()};
    }
    return {};
}

Json TypeInfo::WriteFields(const void* target, FieldWriteContext& ctx) const {
    Json out = Json::object();
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root base first. A derived field with the same name is then
    // written last and replaces the base's value, in agreement with FindField.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain)
        for (auto& f : t->fields)
            if (!f.isStatic) out[f.name] = f.write(target, ctx);
    return out;
}

// Built on first call, because registrations run during static initialisation of other source
// files, possibly before a global defined here would exist.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

namespace {
// Build trees pass absolute paths, which differ between checkouts.
std::string PathInTree(std::string_view file) {
    // Searches for the last "/src/" and keeps "src/" itself: "/home/ci/src/game/src/ai/a.cpp"
    // becomes "src/ai/a.cpp". A path without it is kept whole.
    const size_t at = file.rfind("/src/");
    return std::string(at == std::string_view::npos ? file : file.substr(at + 1));
}
}  // namespace

// The TypeInfo is allocated on its own, so the returned reference stays valid as the maps grow;
// the caller fills in the rest through it.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::string_view source) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    info->source = PathInTree(source);
    TypeInfo* raw = info.get();
    byName_[name] = std::move(info);
    byType_[type] = raw;
    linked_ = false;
    return *raw;
}

// Redoes the links of all types after an addition, since a new type may be the base of one added
// earlier. A base type that is not registered leaves null, which ends the chain there.
void TypeRegistry::Link() const {
    if (linked_) return;
    linked_ = true;
    for (auto& [n, t] : byName_) {
        auto it = byType_.find(t->baseType);
        t->base = it == byType_.end() ? nullptr : it->second;
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view n) const {
    Link();
    auto it = byName_.find(n);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    Link();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    Link();
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

}  // namespace gw
