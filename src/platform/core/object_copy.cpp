/*
 * Copies an object by writing its subtree to JSON and building that in a scene of its own, so a
 * failed copy never touches the target scene. PlaceCopy then moves the finished objects over.
 */
#include "platform/core/object_copy.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/object_builder.h"

namespace gw {

Result<std::unique_ptr<Scene>> CopyObjectTree(Engine& engine, SceneObject& original) {
    std::vector<Ref<SceneObject>> externals;
    Json tree = WriteObjectTree(original, externals);
    auto staged = std::make_unique<Scene>(&engine, "(copy)");
    ObjectBuilder builder(*staged, "copy of " + original.path());
    builder.externals = std::move(externals);
    auto root = builder.Build(tree, nullptr);
    if (!root.ok()) return Error{root.error()};
    builder.copyRoot = *root;
    if (Status s = builder.ResolveReferences(); !s) return Error{s.error()};
    return staged;
}

SceneObject* PlaceCopy(Engine& engine, Scene& staged, Scene& target, SceneObject* parent, glm::vec3 position,
                       glm::quat rotation) {
    if (staged.roots().empty()) return nullptr;
    SceneObject* root = staged.roots().front();
    // The subtree is listed before the first Release, so the walk is over when objects start
    // changing scenes.
    std::vector<SceneObject*> subtree;
    root->ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) target.Adopt(staged.Release(o));
    target.AddRoot(root);
    if (parent) root->SetParent(parent, false);  // may move the copy into the parent's scene
    // Set after parenting, because the local pose that yields this world pose depends on the
    // parent.
    root->node().SetPositionAndRotation(position, rotation);
    Scene* home = root->scene();
    if (home && home->live()) engine.MakeLive(*home);
    return root;
}

}  // namespace gw
