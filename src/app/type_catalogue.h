#pragma once
// The catalogue of component types (`groundworks types`, kept as docs/types.md): for each type the
// file that registers it, its fields with their types, defaults and allowed values, and the
// operations that bindings and scenarios may call; then the nested records those fields hold.
#include <ostream>

#include "platform/core/type_registry.h"

namespace gw {

// Markdown; the same registry always gives the same text (types and records by name, fields in
// their registration order, operations by name).
void WriteTypeCatalogue(const TypeRegistry& registry, std::ostream& out);

}  // namespace gw
