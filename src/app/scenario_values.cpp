/*
 * Turns a text path such as `Hero/Arm:Mover.speeds[2]` into a JSON value, and writes JSON into a
 * component's field. ReadValuePath offers the text to ReadGlobal first, split at the first colon,
 * and falls back to an object lookup split at the last one. Object reads and WriteComponentValue
 * share the same route: SplitProperty cuts the property into parts, ResolveComponentValue finds
 * the component and field, and Navigate follows the remaining parts. Navigate walks a JSON copy,
 * so a write below the top of a field has to put the whole copy back. Failures travel up as Result
 * errors, and no state is kept between calls.
 */
#include "app/scenario_values.h"

#include "app/scenario_ads.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/scenario_web.h"
#include "platform/core/engine.h"
#include "platform/core/field_context.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings_store.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace gw {

namespace {

using Parts = std::vector<std::string>;

// False for an empty string, which is how `list[]` gets refused. The lambda takes an unsigned char
// because isdigit is undefined for negative values.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "list[2].name" -> list, 2, name
Result<Parts> SplitProperty(const std::string& property) {
    // For `list[2].name` the first pass takes "list", finds '[' at 4 and ']' at 6, stores "2" and
    // steps over the dot to 8; the second pass finds no separator, stores "name" and ends.
    Parts parts;
    size_t i = 0;
    while (i <= property.size()) {
        size_t end = property.find_first_of(".[", i);
        std::string piece = property.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // An empty piece is legal only straight after ']', as between the brackets of
        // `grid[1][2]`. Elsewhere it means a doubled dot, a leading separator or an empty
        // property.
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
            // A property may end in ']'. Without this exit the test below would look at the
            // character past the end and call `list[2]` malformed.
            if (i == property.size()) break;
            if (property[i] == '.') ++i;
            else if (property[i] != '[') return Error{"malformed property '" + property + "'"};
        } else {
            i = end + 1;
            if (i == property.size()) return Error{"malformed property '" + property + "'"};
        }
    }
    if (parts.empty()) return Error{"empty property"};
    return parts;
}

// Both spellings share the positions, so "z" and "b" each give 2. Any other text gives -1, which
// Step turns into "no such part".
int VectorIndex(const std::string& s) {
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
        // VectorIndex, gets -1 and is reported as a missing part.
        long long i = AllDigits(part) && part.size() < 10 ? std::stoll(part) : VectorIndex(part);
        if (i < 0 || static_cast<size_t>(i) >= v.size()) return nullptr;
        return &v[static_cast<size_t>(i)];
    }
    // The contains test has to come first: indexing a mutable JSON object with a missing key would
    // insert a null there instead of failing.
    if (v.is_object() && v.contains(part)) return &v[part];
    return nullptr;
}

// Returns a pointer into `v`, so `v` must outlive the result. With no parts left from `from` on,
// the result is `v` itself.
Result<Json*> Navigate(Json& v, const Parts& parts, size_t from, const std::string& where) {
    Json* at = &v;
    for (size_t i = from; i < parts.size(); ++i) {
        at = Step(*at, parts[i]);
        if (!at) return Error{"'" + where + "' has no part '" + parts[i] + "'"};
    }
    return at;
}

// An array lets Step apply the letter suffixes: `position.y` becomes element 1.
Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// A component value: the field it reads (or its enabled flag) and the suffixes that index into it.
struct ComponentValue {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;  // null: the enabled flag
    Parts suffix;
};

// Needs at least one part, which SplitProperty guarantees. The first part names the type, the
// second the field, and the rest become the suffix.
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
    // The assignment inside the condition matters: a failed lookup leaves `field` null, and for
    // "enabled" that null is what marks the flag. Looking here first lets a registered field win
    // over the two special names.
    if ((cv.field = type->FindField(name))) return cv;
    if (name == "enabled") return cv;
    if (name == "alpha" && (cv.field = type->FindField("color"))) {
        // `Type.alpha` is rewritten as `color` with "3" in front of the suffix, the fourth element
        // of the array, so reads and writes need no alpha case of their own.
        cv.suffix.insert(cv.suffix.begin(), "3");
        return cv;
    }
    return Error{"unknown field '" + name + "' of " + type->name};
}

// A field's `write` produces JSON and its `read` consumes it. A static field belongs to no
// instance, so it gets null instead of the component.
Json ReadRaw(const ComponentValue& cv) {
    if (!cv.field) return cv.component->enabled();
    PathWriteContext ctx;
    return cv.field->write(cv.field->isStatic ? nullptr : cv.component, ctx);
}

// The fixed names are compared before any component type is looked up, so they win over a type of
// the same name. Their suffixes start at part 1, and one on a plain value, as in `active.x`, is an
// error because Step enters only arrays and objects.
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
        auto at = Navigate(raw, cv->suffix, 0, property);
        if (!at.ok()) return Error{at.error()};
        // Copies the element out, since `at` points into the local `raw`.
        return Json(**at);
    }
    auto at = Navigate(v, *parts, 1, property);
    if (!at.ok()) return Error{at.error()};
    return Json(**at);
}

Result<Json> ReadSetting(const SettingsStore& s, const std::string& key) {
    // An absent key is a null value and not an error, so a scenario can check that a setting was
    // not saved.
    if (!s.HasKey(key)) return Json(nullptr);
    // A key holding a string reads as the default through GetInt, so two defaults tell them apart.
    if (s.GetInt(key, 0) == s.GetInt(key, 1)) return Json(s.GetInt(key));
    return Json(s.GetString(key));
}

// Objects of that name in the loaded scenes (the survivors too), at any depth, active or not.
int CountObjectsNamed(Engine& e, const std::string& name) {
    int n = 0;
    for (Scene* scene : e.loadedScenes())
        for (SceneObject* root : scene->roots())
            root->ForEachInSubtree([&](SceneObject& o) { n += o.name == name; });
    return n;
}

// Null when `ns` is not a global namespace.
std::optional<Result<Json>> ReadGlobal(Engine& e, const std::string& ns, const std::string& name) {
    // These two namespaces accept any name: a missing setting reads as null and an unused object
    // name as a count.
    if (ns == "settings") return ReadSetting(Settings(e), name);
    if (ns == "objects") return Result<Json>(Json(CountObjectsNamed(e, name)));
    if (auto ads = ReadAdsValue(e, ns, name)) return ads;
    const AppServices& app = e.System<AppServices>();
    if (auto web = ReadWebValue(e, ns, name)) return web;
    Json v;
    // A namespace listed here with a name that does not match ends in the error below, so
    // `time:foo` is not retried as an object called "time". Only an unlisted namespace yields
    // nullopt, which sends ReadValuePath on to the objects.
    if (ns == "time" && name == "scale") v = e.time().timeScale;
    else if (ns == "scene" && name == "active") v = e.activeScene() ? Json(e.activeScene()->name()) : Json(nullptr);
    else if (ns == "scene" && name == "build_index") v = e.activeScene() ? Json(e.activeScene()->buildIndex) : Json(nullptr);
    else if (ns == "app" && name == "activity_indicator") v = app.activityIndicatorShowing();
    else if (ns == "app" && name == "sleep_timeout")
        v = app.sleepTimeout == AppServices::kNeverSleep ? "never" : "system";
    else if (ns == "audio" && name == "paused") v = app.audioPaused;
    else if (ns == "app" && name == "opened_urls") v = app.openedUrls();
    else if (ns == "app" && name == "quit") v = app.quitRequested();
    else if (ns == "time" || ns == "scene" || ns == "audio" || ns == "app")
        return Result<Json>(Error{"unknown global value '" + ns + ":" + name + "'"});
    else return std::nullopt;
    return Result<Json>(v);
}

}  // namespace

// Turns a null lookup into an error, so callers may dereference the pointer of any ok result.
Result<SceneObject*> FindScenarioObject(Engine& engine, const std::string& path) {
    SceneObject* o = engine.FindPath(path);
    if (!o) return Error{"unknown object path '" + path + "'"};
    return o;
}

Result<Json> ReadValuePath(Engine& engine, const std::string& valuePath) {
    auto first = valuePath.find(':');
    if (first == std::string::npos) return Error{"a value path is object:property, not '" + valuePath + "'"};
    // Global namespaces win over objects of the same name; settings keys may hold ':' themselves.
    if (auto g = ReadGlobal(engine, valuePath.substr(0, first), valuePath.substr(first + 1))) {
        if (!g->ok()) return Error{g->error()};
        return g->value();
    }
    // Splitting at the last colon leaves earlier ones in the object path: `A:B:tag` means property
    // "tag" of object `A:B`.
    auto last = valuePath.rfind(':');
    auto object = FindScenarioObject(engine, valuePath.substr(0, last));
    if (!object.ok()) return Error{object.error()};
    return ReadObjectProperty(**object, valuePath.substr(last + 1));
}

// Reaches component values only. There is no branch for `position`, `tag` and the other fixed
// names of ReadObjectProperty, so these are looked up as component types.
Status WriteComponentValue(Engine& engine, SceneObject& object, const std::string& property, const Json& value) {
    auto parts = SplitProperty(property);
    if (!parts.ok()) return Error{parts.error()};
    auto cv = ResolveComponentValue(object, *parts, property);
    if (!cv.ok()) return Error{cv.error()};
    if (!cv->field) {
        // The flag has no parts to index, and numbers such as 0 or 1 are not converted.
        if (!cv->suffix.empty() || !value.is_boolean()) return Error{"'" + property + "' takes true or false"};
        cv->component->SetEnabled(value.get<bool>());
        return {};
    }
    // A field is replaced whole, so a suffix means read, patch and write back. Setting `color.a`
    // to 0.5 on [1, 1, 1, 1] hands [1, 1, 1, 0.5] to the field. The element must already exist, so
    // a write cannot lengthen an array, and a bad suffix returns before the field is touched.
    Json whole = value;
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
