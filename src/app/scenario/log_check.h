#pragma once
// The `expect_log` check over the log lines written since the previous one (consecutive expect_log
// steps, with nothing between them, all check the lines written before the first of them):
//   "text"                          one whole line equals text
//   {"starts": "Lifter y: "}        a line begins so
//   {"line": "Drop", "count": 3}    exactly that many such lines ("starts" may take a count too)
//   {"none": "Pick"}                no such line
//   {"in_order": ["a", "b"]}        those whole lines in that order (others may stand between)
// An array of these checks them all against the same lines.
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

Status CheckLogExpectationShape(const Json& expectation);

// An error describing the first expectation that does not hold.
Status CheckLog(const Json& expectation, const std::vector<std::string>& lines);

}  // namespace gw
