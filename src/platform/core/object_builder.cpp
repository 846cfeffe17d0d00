/*
 * Turns a JSON object description into live scene objects inside a staged scene, and writes a live
 * tree back to the same format so it can be copied. Building runs depth first: an object is
 * created, its pose set, its components filled, then its children built. References met on the way
 * are queued, because their targets may not exist yet, and ResolveReferences assigns them once the
 * trees stand. Templates are the exception: they are built at once by a nested builder in their
 * own scene. An error leaves half-built objects behind, so the staged scene must then be dropped.
 */
#include "platform/core/object_builder.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/data_limits.h"
#include "platform/core/field_codec.h"
#include "platform/core/json_file.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"
#include "platform/core/prefab_expander.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace gw {

namespace {

// On a bad element the earlier ones are already in out, so callers must give up on failure.
Status ReadVec3(const Json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return Error{"expected [x, y, z]"};
    for (int i = 0; i < 3; ++i)
        if (Status s = ReadNumber(v[i], out[i]); !s) return Error{"element " + std::to_string(i) + ": " + s.error()};
    return {};
}

// {"template": object}, or an array holding them.
bool IsTemplateValue(const Json& v) {
    // The size test matches the one in DeferReference: an object with a second key beside
    // "template" is not a template there either.
    if (v.is_object()) return v.size() == 1 && v.contains("template");
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (IsTemplateValue(e)) return true;
    return false;
}

// Roots get no leading slash: "" and "Crate" give "Crate", then "Lid" gives "Crate/Lid".
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// Follows child indices down from root: [0, 2] is the third child of the first child, and an empty
// list is root itself. Returns null for a null root, an unreadable index or one out of range.
SceneObject* ChildByIndexPath(SceneObject* root, const Json& indices) {
    SceneObject* cur = root;
    for (auto& i : indices) {
        int k = -1;
        if (!cur || !ReadNumber(i, k)) return nullptr;
        // The range must be checked first, since child(k) returns null outside it and object() is
        // called on the result.
        if (k < 0 || k >= cur->node().childCount()) return nullptr;
        cur = cur->node().child(k)->object();
    }
    return cur;
}

}  // namespace

// Keeps a reference to staging, which must outlive the builder.
ObjectBuilder::ObjectBuilder(Scene& staging, std::string file) : staging_(staging), file_(std::move(file)) {}

std::string ObjectBuilder::Fail(const std::string& path, const std::string& message, const std::string& source) const {
    std::string where = path.empty() ? std::string("(scene)") : path;
    if (!source.empty()) where += " (from prefab " + source + ")";
    return file_ + ": " + where + ": " + message;
}

Result<SceneObject*> ObjectBuilder::Build(const Json& object, SceneObject* parent) {
    int level = 0;
    // Counts the parent and its ancestors, so the depth limit is measured from the scene's root
    // rather than from this subtree. A parent that itself has one ancestor gives level 2.
    for (SceneObject* p = parent; p; p = p->parent()) ++level;
    return BuildOne(object, parent, parent ? parent->path() : std::string(), level, {});
}

Result<SceneObject*> ObjectBuilder::BuildOne(const Json& j, SceneObject* parent, const std::string& parentPath,
                                             int level, const std::string& inheritedSource) {
    if (!j.is_object()) return Error{Fail(parentPath, "an object must be a JSON object", inheritedSource)};
    if (level >= kMaxObjectDepth)
        return Error{Fail(parentPath, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels",
                          inheritedSource)};
    if (!j.contains("name") || !j["name"].is_string())
        return Error{Fail(parentPath, "an object without a \"name\"", inheritedSource)};
    std::string name = j["name"].get<std::string>();
    std::string path = Join(parentPath, name);
    // The nearest enclosing object with a prefab key names the source; descendants without a key
    // of their own inherit it for their error messages.
    std::string source = inheritedSource;
    if (j.contains(kPrefabSourceKey) && j[kPrefabSourceKey].is_string()) source = j[kPrefabSourceKey].get<std::string>();
    SceneObject& o = staging_.CreateObject(name, parent);
    // Collected first and applied after the loop, so the order of keys in the file does not matter
    // and a missing key leaves its default.
    glm::vec3 position{0}, euler{0}, scale{1};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        // Stays a success in the branches that report their own errors; the vector branches alone
        // set it for the check below.
        Status s;
        if (key == "name" || key == "components" || key == "children" || key == kPrefabSourceKey) continue;
        if (key == "tag" || key == "layer") {
            if (!v.is_string()) return Error{Fail(path, "\"" + key + "\" must be a string", source)};
            (key == "tag" ? o.tag : o.layer) = v.get<std::string>();
        } else if (key == "active") {
            if (!v.is_boolean()) return Error{Fail(path, "\"active\" must be true or false", source)};
            o.SetActive(v.get<bool>());
        } else if (key == "position") s = ReadVec3(v, position);
        else if (key == "euler") s = ReadVec3(v, euler);
        else if (key == "scale") s = ReadVec3(v, scale);
        else return Error{Fail(path, "unknown key " + Quoted(key), source)};
        if (!s) return Error{Fail(path, "\"" + key + "\": " + s.error(), source)};
    }
    o.node().SetLocalPosition(position);
    o.node().SetLocalEulerAngles(euler);
    o.node().SetLocalScale(scale);

    if (j.contains("components"))
        if (Status s = BuildComponents(j["components"], o, path, source); !s) return Error{s.error()};
    if (j.contains("children")) {
        const Json& children = j["children"];
        if (!children.is_array()) return Error{Fail(path, "\"children\" must be an array", source)};
        for (auto& cj : children) {
            // Children come after this object's components, so a component field that refers to a
            // child cannot be resolved while it is read and has to wait in the queue.
            auto child = BuildOne(cj, &o, path, level + 1, source);
            if (!child.ok()) return child;
        }
    }
    return &o;
}

Status ObjectBuilder::BuildComponents(const Json& comps, SceneObject& o, const std::string& path,
                                      const std::string& source) {
    if (!comps.is_array()) return Error{Fail(path, "\"components\" must be an array", source)};
    for (auto& cj : comps) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            return Error{Fail(path, "a component without a \"type\"", source)};
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        // A registered type that is not a component is reported like an unregistered one.
        if (!type || !type->isComponent) return Error{Fail(path, "unknown component type " + Quoted(typeName), source)};
        // Checked before any field reader walks the values. A template's objects are bounded by
        // the prefab expander's object depth instead.
        for (auto f = cj.begin(); f != cj.end(); ++f)
            if (!IsTemplateValue(f.value()) && NestedDeeperThan(f.value(), kMaxValueDepth))
                return Error{Fail(path, typeName + ": field values nested deeper than " +
                                            std::to_string(kMaxValueDepth) + " levels", source)};
        Component* c = o.AddComponent(*type);
        if (!c) return Error{Fail(path, "component type '" + typeName + "' cannot be created", source)};
        // Must be set before ReadFields: a field reader may call back into DeferReference, which
        // stores both with the queued reference so that a later failure still names this object.
        // Templates use a builder of their own and leave these values alone.
        currentPath_ = path;
        currentSource_ = source;
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean())
                return Error{Fail(path, typeName + ".enabled must be true or false", source)};
            c->SetEnabled(cj["enabled"].get<bool>());
        }
        if (Status s = type->ReadFields(c, cj, *this, {"type", "enabled"}); !s) return Error{Fail(path, s.error(), source)};
        // Runs with the fields read but queued references still unassigned; at this point template
        // references alone have been set.
        if (Status s = c->CheckFiles(); !s) return Error{Fail(path, typeName + ": " + s.error(), source)};
    }
    return {};
}

// Checks the shape up front, so ResolveReferences can read "ref" as a string without testing it
// again. Null is queued too and assigns null later.
Status ObjectBuilder::DeferReference(const Json& value, std::function<Status(SceneObject*)> assign) {
    if (value.is_object() && value.size() == 1 && value.contains("template")) return BuildTemplate(value["template"], assign);
    if (!value.is_null() && !value.is_object()) return Error{"expected {\"ref\": \"path\"} or null"};
    if (value.is_object() && !(value.contains("ref") && value["ref"].is_string()) && !value.contains("copy") &&
        !value.contains("external"))
        return Error{"expected {\"ref\": \"path\"}"};
    pending_.push_back(Pending{value, std::move(assign), currentPath_, currentSource_});
    return {};
}

Status ObjectBuilder::BuildTemplate(const Json& object, const std::function<Status(SceneObject*)>& assign) {
    // A failed build destroys this scene with whatever was made in it. The inner builder gets no
    // copyRoot, externals or fallbackEngine, so a {"ref": path} inside a template is looked up
    // within that template alone.
    auto holder = std::make_unique<Scene>(staging_.engine(), "template");
    ObjectBuilder inner(*holder, file_);
    auto root = inner.Build(object, nullptr);
    if (!root.ok()) return Error{"template: " + root.error()};
    if (Status s = inner.ResolveReferences(); !s) return Error{"template: " + s.error()};
    SceneObject* made = *root;
    // Ownership moves to the staged scene before the root is assigned. Moving the holder does not
    // move the Scene, so made stays valid.
    staging_.KeepTemplate(std::move(holder));
    return assign(made);
}

Status ObjectBuilder::ResolveReferences() {
    for (auto& p : pending_) {
        SceneObject* target = nullptr;
        const Json& v = p.value;
        if (v.is_null()) {
            target = nullptr;
        } else if (v.contains("copy")) {
            target = ChildByIndexPath(copyRoot, v["copy"]);
            if (!target) return Error{Fail(p.where, "a copied reference points outside the copy", p.source)};
        } else if (v.contains("external")) {
            int i = -1;
            if (!ReadNumber(v["external"], i)) i = -1;
            // An unreadable or out-of-range index leaves the target null and is assigned as null,
            // unlike a bad "copy" or "ref", which is an error.
            if (i >= 0 && i < static_cast<int>(externals.size())) target = externals[i].get();
        } else {
            std::string path = v["ref"].get<std::string>();
            // The staged scene is searched first, so its object wins over one with the same path
            // in a loaded scene.
            target = staging_.Find(path);
            if (!target && fallbackEngine) target = fallbackEngine->FindPath(path);
            if (!target) return Error{Fail(p.where, "unknown object path " + Quoted(path), p.source)};
        }
        if (Status s = p.assign(target); !s) return Error{Fail(p.where, s.error(), p.source)};
    }
    // Emptied so that a second call does not assign again. After an error the queue is left as it
    // was, with the earlier references already assigned.
    pending_.clear();
    return {};
}

namespace {

// Decides for each reference whether it points into the copied tree. Holds references to the root
// and the externals list, so both must outlive it.
class CopyWriteContext : public FieldWriteContext {
public:
    CopyWriteContext(const SceneObject& root, std::vector<Ref<SceneObject>>& externals)
        : root_(root), externals_(externals) {}
    Json WriteReference(const SceneObject* object) override {
        if (!object) return nullptr;
        Json indices = Json::array();
        // Climbs from the object towards the root, collecting indices deepest first. For child 2
        // of child 0 it gathers 2, then 0, and reverses them to [0, 2]. The root itself gives an
        // empty list; running out of parents means the object lies outside the tree.
        for (const SceneObject* o = object; o; o = o->parent()) {
            if (o == &root_) {
                std::reverse(indices.begin(), indices.end());
                return Json{{"copy", indices}};
            }
            indices.push_back(o->node().siblingIndex());
        }
        // An object already listed keeps its index, so repeated references share one entry.
        for (size_t i = 0; i < externals_.size(); ++i)
            if (externals_[i].get() == object) return Json{{"external", i}};
        externals_.push_back(const_cast<SceneObject*>(object)->ref());
        return Json{{"external", externals_.size() - 1}};
    }

private:
    const SceneObject& root_;
    std::vector<Ref<SceneObject>>& externals_;
};

Json WriteOne(const SceneObject& o, CopyWriteContext& ctx) {
    Json j = Json::object();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeSelf();
    auto p = o.node().localPosition();
    // Angles read back in [0, 360), so one written as -1 is copied as 359.
    auto e = o.node().localEulerAngles();
    auto s = o.node().localScale();
    j["position"] = {p.x, p.y, p.z};
    j["euler"] = {e.x, e.y, e.z};
    j["scale"] = {s.x, s.y, s.z};
    Json comps = Json::array();
    for (auto& c : o.components()) {
        const TypeInfo& t = c->type();
        if (!t.create) continue;  // code-only helpers are not copied
        Json cj = Json::object();
        cj["type"] = t.name;
        cj["enabled"] = c->enabled();
        Json fields = t.WriteFields(c.get(), ctx);
        // Fields sit beside "type" and "enabled" in one flat object, the layout BuildComponents
        // reads.
        for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    // Every child is written, because "copy" paths count children and a skipped one would shift
    // those after it.
    for (SceneObject* c : o.children()) children.push_back(WriteOne(*c, ctx));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

// To rebuild the tree, the builder needs this same externals list and copyRoot set to the new root
// before ResolveReferences. Entries already in the list are kept and new ones appended.
Json WriteObjectTree(const SceneObject& root, std::vector<Ref<SceneObject>>& externals) {
    CopyWriteContext ctx(root, externals);
    return WriteOne(root, ctx);
}

}  // namespace gw
