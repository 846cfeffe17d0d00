/*
 * Keeps the count in one relaxed atomic: no increment is lost, no other memory ordered.
 */
#include "platform/core/structure_version.h"

#include <atomic>

namespace gw {

namespace {
std::atomic<uint64_t> g_structure{1};
}

uint64_t StructureVersion() { return g_structure.load(std::memory_order_relaxed); }

void StructureChanged() { g_structure.fetch_add(1, std::memory_order_relaxed); }

}  // namespace gw
