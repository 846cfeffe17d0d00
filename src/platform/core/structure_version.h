#pragma once
// A process-wide count of the changes that scene searches and active-in-hierarchy flags depend
// on: objects and components added or removed, parents and sibling order, active flags, scenes
// loaded or unloaded. What is derived from the scene graph (search results, an object's
// active-in-hierarchy flag) stays valid while the count has not moved.
#include <cstdint>

namespace gw {

uint64_t StructureVersion();
void StructureChanged();

}  // namespace gw
