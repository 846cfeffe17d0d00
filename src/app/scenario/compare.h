#pragma once
// How the scenario runner writes values and compares them with expected ones.
//
// Values are JSON. Engine numbers are mostly floats that JSON holds as doubles, so a number that a
// float represents exactly is written as that float's shortest round-trip text (0.1f reads "0.1",
// not "0.10000000149011612"); a whole number is written without a decimal part ("10", not "10.0").
#include <string>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

// Compact JSON text of `value` with the number formatting above.
std::string FormatValue(const Json& value);

// An expected value: a number, string, bool, null, an array (a vector, element by element), an
// object compared key by key (a reference {"ref": path}), {"near": x, "tol": t} where x is a
// number or an array of numbers, or a match: {"starts": s} / {"contains": s} for a string,
// {"has": x} (some entry matches x, itself a value or a match) / {"length": n} for a list. An entry
// of an expected list may be a match too.
Status CheckExpectedShape(const Json& expected);

// Integers compare exactly with integers; any other pair of numbers compares as float == float.
bool ValueMatches(const Json& expected, const Json& actual);

// "20 (tolerance 0.001)" or the formatted value.
std::string DescribeExpected(const Json& expected);

}  // namespace gw
