/*
 * Checks, compares and prints the values a scenario expects. The shape check, the comparison and
 * the description each test for a match first, then for "near", then treat the value as plain, so
 * a value is classed the same way in all three. CheckExpectedShape has to succeed before the other
 * two see an expected value, because they read the operands of matches and tolerances without
 * testing their types. Text for messages comes from FormatValue, which formats floating-point
 * numbers itself and leaves the other scalars to the JSON library.
 */
#include "app/scenario/compare.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/data_limits.h"

namespace gw {

namespace {

bool IsNear(const Json& j) { return j.is_object() && j.contains("near"); }

// {"starts": s}, {"contains": s}, {"has": x}, {"length": n}: one key, a match rather than a value.
const char* MatchKey(const Json& j) {
    // A second key turns the object back into a plain one: {"has": 1, "x": 2} is compared key by
    // key.
    if (!j.is_object() || j.size() != 1) return nullptr;
    for (const char* k : {"starts", "contains", "has", "length"})
        if (j.contains(k)) return k;
    return nullptr;
}

bool IsInteger(const Json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

// The shortest text that reads back as the same value.
template <typename T>
char* ShortestText(char* begin, char* end, T value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // emscripten's C++ library has no floating-point to_chars yet: the fewest digits that round-trip.
    for (int digits = 1;; ++digits) {
        const int n = std::snprintf(begin, static_cast<size_t>(end - begin), "%.*g", digits, static_cast<double>(value));
        // For 0.1f one digit gives "0.1", which reads back as the same float, so the loop ends
        // there. At max_digits10 (9 for a float, 17 for a double) the text is taken without
        // comparing.
        if (digits >= std::numeric_limits<T>::max_digits10 || static_cast<T>(std::strtod(begin, nullptr)) == value)
            return begin + n;
    }
#else
    return std::to_chars(begin, end, value).ptr;
#endif
}

// Whole values below 1e15 are written again over the same buffer as integers, a bound that keeps
// the cast well inside long long; it also makes -0.0 read "0". From 1e15 on the floating-point
// text stays.
std::string FormatNumber(double d) {
    if (!std::isfinite(d)) return "null";  // as a JSON dump writes them
    char buf[64];
    char* last = nullptr;
    auto f = static_cast<float>(d);
    // Going through float and back shows whether the double came from one: 0.10000000149011612
    // survives and prints as "0.1", while the double 0.1 does not survive and takes the other
    // branch.
    if (static_cast<double>(f) == d) last = ShortestText(buf, buf + sizeof buf, f);
    else last = ShortestText(buf, buf + sizeof buf, d);
    // A whole number reads as one ("10", not "10.0"), as the game's own log lines write them.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) last = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr;
    return std::string(buf, last);
}

bool IntegersMatch(const Json& e, const Json& a) {
    if (e.is_number_unsigned() && a.is_number_unsigned()) return e.get<std::uint64_t>() == a.get<std::uint64_t>();
    // One side may be past the signed range; then they differ.
    if (e.is_number_unsigned() || a.is_number_unsigned()) {
        const Json& u = e.is_number_unsigned() ? e : a;
        const Json& i = e.is_number_unsigned() ? a : e;
        // The sign is tested before the cast, as -1 would turn into 18446744073709551615 and could
        // equal a large unsigned value. An expected 5 held unsigned and an actual 5 held signed do
        // match.
        return i.get<std::int64_t>() >= 0 && static_cast<std::uint64_t>(i.get<std::int64_t>()) == u.get<std::uint64_t>();
    }
    return e.get<std::int64_t>() == a.get<std::int64_t>();
}

bool NumbersMatch(const Json& e, const Json& a) {
    if (IsInteger(e) && IsInteger(a)) return IntegersMatch(e, a);
    // Both sides are narrowed, so an expected 0.1 equals an engine's 0.1f that JSON holds as
    // 0.10000000149011612. An integer paired with a floating-point number is narrowed too, which
    // drops digits past a float's precision.
    return static_cast<float>(e.get<double>()) == static_cast<float>(a.get<double>());
}

// The tolerance applies to each element on its own, limits included, not to the distance between
// vectors: near [1, 2] with tol 0.1 accepts [1.05, 1.95]. The shape check lets only numbers into
// the array, so this recurses one level at most.
bool NearMatches(const Json& near, double tol, const Json& actual) {
    if (near.is_number()) return actual.is_number() && std::fabs(actual.get<double>() - near.get<double>()) <= tol;
    if (!actual.is_array() || actual.size() != near.size()) return false;
    for (size_t i = 0; i < near.size(); ++i)
        if (!NearMatches(near[i], tol, actual[i])) return false;
    return true;
}

}  // namespace

std::string FormatValue(const Json& v) {
    if (v.is_number_float()) return FormatNumber(v.get<double>());
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + FormatValue(v[i]);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            s += (first ? "" : ",") + Json(it.key()).dump() + ":" + FormatValue(it.value());
            first = false;
        }
        return s + "}";
    }
    // Integers, strings, booleans and null end here. The replace handler substitutes invalid UTF-8
    // in a string, where the default one would throw.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

Status CheckShapeAt(const Json& e, int depth) {
    // Checked before recursing: the comparer and the printer walk expected values recursively.
    if (depth > kMaxValueDepth) return Error{"values nested deeper than " + std::to_string(kMaxValueDepth) + " levels"};
    if (const char* k = MatchKey(e)) {
        const Json& v = e[k];
        const std::string key = k;
        if ((key == "starts" || key == "contains") && !v.is_string()) return Error{"\"" + key + "\" takes a string"};
        if (key == "length" && (!v.is_number_integer() || v.get<long long>() < 0))
            return Error{"\"length\" takes a whole number >= 0"};
        // The operand may itself be a match, so it gets the full check and counts as one level
        // deeper.
        if (key == "has") return CheckShapeAt(v, depth + 1);
        return {};
    }
    if (IsNear(e)) {
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "near" && it.key() != "tol") return Error{"unknown key '" + it.key() + "' beside \"near\""};
        // Written as a negated >= so that a NaN is refused as well.
        if (!e.contains("tol") || !e["tol"].is_number() || !(e["tol"].get<double>() >= 0))
            return Error{"\"near\" needs a \"tol\" >= 0"};
        const Json& n = e["near"];
        bool ok = n.is_number();
        if (n.is_array()) {
            ok = !n.empty();
            for (auto& x : n) ok = ok && x.is_number();
        }
        if (!ok) return Error{"\"near\" must be a number or an array of numbers"};
        return {};
    }
    if (e.is_array())
        for (auto& x : e)
            if (Status s = CheckShapeAt(x, depth + 1); !s) return s;
    if (e.is_object())
        for (auto it = e.begin(); it != e.end(); ++it)
            if (Status s = CheckShapeAt(it.value(), depth + 1); !s) return s;
    return {};
}

}  // namespace

Status CheckExpectedShape(const Json& e) { return CheckShapeAt(e, 0); }

// Matches and "near" are tested first because they are objects too, and would otherwise be
// compared key by key with the actual value.
bool ValueMatches(const Json& e, const Json& a) {
    if (const char* k = MatchKey(e)) {
        const std::string key = k;
        const Json& v = e[k];
        if (key == "starts") return a.is_string() && a.get<std::string>().starts_with(v.get<std::string>());
        if (key == "contains") return a.is_string() && a.get<std::string>().find(v.get<std::string>()) != std::string::npos;
        if (key == "length") return a.is_array() && a.size() == v.get<size_t>();
        // Only "has" is left at this point. One matching entry is enough, and an empty list
        // matches nothing.
        if (!a.is_array()) return false;
        for (const Json& entry : a)
            if (ValueMatches(v, entry)) return true;
        return false;
    }
    if (IsNear(e)) return NearMatches(e["near"], e["tol"].get<double>(), a);
    if (e.is_number()) return a.is_number() && NumbersMatch(e, a);
    if (e.is_array()) {
        if (!a.is_array() || a.size() != e.size()) return false;
        for (size_t i = 0; i < e.size(); ++i)
            if (!ValueMatches(e[i], a[i])) return false;
        return true;
    }
    if (e.is_object()) {
        // With equal sizes, finding each expected key in `a` also proves that `a` has no others.
        if (!a.is_object() || a.size() != e.size()) return false;
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!a.contains(it.key()) || !ValueMatches(it.value(), a[it.key()])) return false;
        return true;
    }
    return e == a;
}

// Only a match at the top or under "has" is put into words; one inside an expected array or object
// is printed as its JSON, such as [{"length":2}].
std::string DescribeExpected(const Json& e) {
    if (const char* k = MatchKey(e)) {
        const std::string key = k;
        if (key == "length") return "a list of length " + FormatValue(e[k]);
        if (key == "has") return "a list with an entry " + DescribeExpected(e[k]);
        return "a string that " + std::string(key == "starts" ? "starts with " : "contains ") + FormatValue(e[k]);
    }
    if (IsNear(e)) return FormatValue(e["near"]) + " (tolerance " + FormatValue(e["tol"]) + ")";
    return FormatValue(e);
}

}  // namespace gw
