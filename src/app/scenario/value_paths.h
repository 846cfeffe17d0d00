#pragma once
// Value paths of scenarios, `object:property`, read through the reflection registry.
//
// Object paths start at a loaded scene's root, the scene loaded last searched first (then the
// surviving objects). Properties:
//   position, localPosition, localEuler, localScale   [x, y, z]; a suffix .x/.y/.z takes one
//   active, activeInHierarchy, tag, layer, parent       parent is the parent's name ("" at a root)
//   Type.field    any registered field of the object's component of that type (static fields too);
//                 suffixes index into it: .x/.y/.z/.w or .r/.g/.b/.a or .N or [N] for arrays, .name
//                 for a field of a nested record
//   Type.enabled  the component's enabled flag (unless the type registers a field of that name)
//   Type.alpha    the alpha of the component's `color` (unless the type registers `alpha`)
// Global values, `namespace:name`, are listed in value_namespaces.h.
//
// Every error here means the path does not name a value: the scenario is wrong, not the game.
#include <string>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

class Engine;
class SceneObject;

Result<SceneObject*> FindScenarioObject(Engine& engine, const std::string& path);
Result<Json> ReadValuePath(Engine& engine, const std::string& valuePath);
// Writes `Type.field` (with suffixes) or `Type.enabled` of the object's component. A reference
// value {"ref": path} is looked up in the loaded scenes at once.
Status WriteComponentValue(Engine& engine, SceneObject& object, const std::string& property, const Json& value);

}  // namespace gw
