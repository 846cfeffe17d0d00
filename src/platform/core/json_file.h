#pragma once
// Reading JSON data files. Every failure of the JSON reader comes back as an error naming the file
// and the line (broken text, a number too large for a double such as 1e999, nesting past
// kMaxJsonDepth); nothing throws.
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

Result<Json> ParseJsonText(std::string_view text, const std::string& file);
// The offset in `text` where arrays and objects first nest past `limit` (brackets inside strings
// do not count); npos when they never do. For JSON that another reader parses.
size_t FindJsonNestingPast(std::string_view text, int limit);
// Refuses files larger than kMaxDataFileBytes.
Result<Json> ReadJsonFile(const std::string& path);

// True when arrays or objects nest more than `levels` deep inside `value` (a scalar has depth 0,
// [1] depth 1). Looks no deeper than levels + 1.
bool NestedDeeperThan(const Json& value, int levels);

}  // namespace gw
