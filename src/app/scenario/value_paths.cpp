/*
 * Turns the text of a value path into a JSON value, and writes component fields by the same
 * property syntax. Reading tries the global namespaces first, then finds the object and hands the
 * rest to ReadObjectProperty. A property is split into parts; the leading ones choose a built-in
 * property or a component field, and Navigate follows the others into the JSON. Reads and writes
 * share ResolveComponentValue, so both accept the same component names and shorthands.
 */
#include "app/scenario/value_paths.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/scenario/value_namespaces.h"
#include "platform/core/engine.h"
#include "platform/core/field_context.h"

namespace gw {

namespace {

using Parts = std::vector<std::string>;

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "list[2].name" -> list, 2, name
Result<Parts> SplitProperty(const std::string& property) {
    // For "list[2].name" the first pass takes "list" and "2" and leaves i at 8, just past the dot;
    // the second takes "name", finds no further separator and stops.
    Parts parts;
    size_t i = 0;
    // The bound includes size() so that "a[1].", whose dot leaves i at the very end, goes round
    // once more and fails on its empty piece.
    while (i <= property.size()) {
        size_t end = property.find_first_of(".[", i);
        std::string piece = property.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // An empty piece is allowed only straight after a ']', as between the two indices of
        // "a[1][2]"; "", ".x" and "a..b" fail here.
        if (piece.empty() && !(i > 0 && property[i - 1] == ']')) return Error{"malformed property '" + property + "'"};
        if (!piece.empty()) parts.push_back(piece);
        if (end == std::string::npos) break;
        if (property[end] == '[') {
            size_t close = property.find(']', end);
            if (close == std::string::npos) return Error{"malformed property '" + property + "'"};
            std::string index = property.substr(end + 1, close - end - 1);
            if (!AllDigits(index)) return Error{"malformed index in '" + property + "'"};
            parts.push_back(index);
            i = close + 1;
            if (i == property.size()) break;
            if (property[i] == '.') ++i;
            else if (property[i] != '[') return Error{"malformed property '" + property + "'"};
        } else {
            i = end + 1;
            // The loop would also refuse a trailing dot, as in "a.", but here it is caught at
            // once.
            if (i == property.size()) return Error{"malformed property '" + property + "'"};
        }
    }
    if (parts.empty()) return Error{"empty property"};
    return parts;
}

int VectorIndex(const std::string& s) {
    // Both rows give the same positions, so "z" and "b" are each index 2.
    static const char* names[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};
    for (auto& row : names)
        for (int i = 0; i < 4; ++i)
            if (s == row[i]) return i;
    return -1;
}

// The element of `v` that `part` names, or null.
Json* Step(Json& v, const std::string& part) {
    if (v.is_array()) {
        // At most nine digits reach stoll, so it cannot overflow. A longer number goes to
        // VectorIndex, which gives -1, and so names no element.
        long long i = AllDigits(part) && part.size() < 10 ? std::stoll(part) : VectorIndex(part);
        if (i < 0 || static_cast<size_t>(i) >= v.size()) return nullptr;
        return &v[static_cast<size_t>(i)];
    }
    // The key is tested first because operator[] on a mutable JSON object would insert a null
    // under a missing key. Digits are an ordinary key here, not an index.
    if (v.is_object() && v.contains(part)) return &v[part];
    return nullptr;
}

// Parts before `from` have been used by the caller, and `where` serves only the error text. The
// result points into `v`, so it lives no longer than `v`, and assigning through it changes `v`.
// With no parts left it is `v` itself.
Result<Json*> Navigate(Json& v, const Parts& parts, size_t from, const std::string& where) {
    Json* at = &v;
    for (size_t i = from; i < parts.size(); ++i) {
        at = Step(*at, parts[i]);
        if (!at) return Error{"'" + where + "' has no part '" + parts[i] + "'"};
    }
    return at;
}

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// A component value: the field it reads (or its enabled flag) and the suffixes that index into it.
struct ComponentValue {
    // Borrowed from the object, so this struct must not outlive it.
    Component* component = nullptr;
    const FieldInfo* field = nullptr;  // null: the enabled flag
    Parts suffix;
};

// Takes the type from parts[0] and the field from parts[1]; whatever follows becomes the suffix.
// Nothing is checked against the suffix here: a part that does not exist shows up later, in
// Navigate.
Result<ComponentValue> ResolveComponentValue(SceneObject& o, const Parts& parts, const std::string& property) {
    const TypeInfo* type = TypeRegistry::Global().Find(parts[0]);
    if (!type || !type->isComponent)
        return Error{"unknown property or component type '" + parts[0] + "' in '" + property + "'"};
    if (parts.size() < 2) return Error{"write " + parts[0] + ".field in '" + property + "'"};
    Component* c = o.GetComponent(*type);
    if (!c) return Error{"object '" + o.path() + "' has no " + type->name};
    ComponentValue cv;
    cv.component = c;
    cv.suffix.assign(parts.begin() + 2, parts.end());
    const std::string& name = parts[1];
    // Registered fields are tried first, so a type's own `enabled` or `alpha` hides the shorthands
    // below.
    if ((cv.field = type->FindField(name))) return cv;
    // The failed lookup has left cv.field null, which is the mark for the enabled flag.
    if (name == "enabled") return cv;
    if (name == "alpha" && (cv.field = type->FindField("color"))) {
        // The shorthand becomes an index into the colour: `Type.alpha` is handled as
        // `Type.color.3`, the fourth element.
        cv.suffix.insert(cv.suffix.begin(), "3");
        return cv;
    }
    return Error{"unknown field '" + name + "' of " + type->name};
}

Json ReadRaw(const ComponentValue& cv) {
    if (!cv.field) return cv.component->enabled();
    PathWriteContext ctx;
    // A static field belongs to no instance, so it is passed null instead of the component.
    return cv.field->write(cv.field->isStatic ? nullptr : cv.component, ctx);
}

// The built-in names are compared before any type lookup, so they win over a component type of the
// same name.
Result<Json> ReadObjectProperty(SceneObject& o, const std::string& property) {
    auto parts = SplitProperty(property);
    if (!parts.ok()) return Error{parts.error()};
    const std::string& head = (*parts)[0];
    Json v;
    const Node& n = o.node();
    if (head == "position") v = Vec(n.position());
    else if (head == "localPosition") v = Vec(n.localPosition());
    else if (head == "localEuler") v = Vec(n.localEulerAngles());
    else if (head == "localScale") v = Vec(n.localScale());
    else if (head == "active") v = o.activeSelf();
    else if (head == "activeInHierarchy") v = o.activeInHierarchy();
    else if (head == "tag") v = o.tag;
    else if (head == "layer") v = o.layer;
    else if (head == "parent") v = o.parent() ? o.parent()->name : std::string();
    else {
        auto cv = ResolveComponentValue(o, *parts, property);
        if (!cv.ok()) return Error{cv.error()};
        Json raw = ReadRaw(*cv);
        // `at` points into the local `raw`, so the value has to be copied out before returning.
        auto at = Navigate(raw, cv->suffix, 0, property);
        if (!at.ok()) return Error{at.error()};
        return Json(**at);
    }
    // Part 0 was the property name. For "position.y" on an object at [1, 2, 3], navigation starts
    // at "y" and yields 2.
    auto at = Navigate(v, *parts, 1, property);
    if (!at.ok()) return Error{at.error()};
    return Json(**at);
}

}  // namespace

Result<SceneObject*> FindScenarioObject(Engine& engine, const std::string& path) {
    SceneObject* o = engine.FindPath(path);
    if (!o) return Error{"unknown object path '" + path + "'"};
    return o;
}

Result<Json> ReadValuePath(Engine& engine, const std::string& valuePath) {
    auto first = valuePath.find(':');
    if (first == std::string::npos) return Error{"a value path is object:property, not '" + valuePath + "'"};
    // Global namespaces win over objects of the same name; settings keys may hold ':' themselves.
    if (const ValueNamespace* ns = FindValueNamespace(std::string_view(valuePath).substr(0, first)))
        return ns->read(engine, valuePath.substr(first + 1));
    // The object path ends at the last ':', so it may hold colons itself: "A:B:position" asks for
    // `position` of "A:B", provided "A" is no global namespace.
    auto last = valuePath.rfind(':');
    auto object = FindScenarioObject(engine, valuePath.substr(0, last));
    if (!object.ok()) return Error{object.error()};
    return ReadObjectProperty(**object, valuePath.substr(last + 1));
}

Status WriteComponentValue(Engine& engine, SceneObject& object, const std::string& property, const Json& value) {
    auto parts = SplitProperty(property);
    if (!parts.ok()) return Error{parts.error()};
    auto cv = ResolveComponentValue(object, *parts, property);
    if (!cv.ok()) return Error{cv.error()};
    if (!cv->field) {
        // The flag has no parts, so a suffix is refused along with any value that is not a
        // boolean; 0 and 1 do not pass.
        if (!cv->suffix.empty() || !value.is_boolean()) return Error{"'" + property + "' takes true or false"};
        cv->component->SetEnabled(value.get<bool>());
        return {};
    }
    Json whole = value;
    // The field is read and written as a whole. To set `.y` of [1, 2, 3] to 9, the current value
    // is fetched, its element replaced, and [1, 9, 3] handed to the field. Navigate fails on a
    // missing part, so a suffix cannot add an element or key.
    if (!cv->suffix.empty()) {
        whole = ReadRaw(*cv);
        auto at = Navigate(whole, cv->suffix, 0, property);
        if (!at.ok()) return Error{at.error()};
        **at = value;
    }
    ImmediateReadContext ctx([&engine](const std::string& p) { return engine.FindPath(p); });
    Status s = cv->field->read(cv->field->isStatic ? nullptr : cv->component, whole, ctx);
    if (!s) return Error{"'" + property + "': " + s.error()};
    return {};
}

}  // namespace gw
