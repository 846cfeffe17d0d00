#pragma once
// Numbers from data files, converted only when the target type can hold them: an int refuses
// 2147483648 and 2.5, a float refuses 1e39, and no field takes infinity or NaN. A C++ conversion
// of an out-of-range value would wrap silently or be undefined.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

namespace number_detail {
// "2147483648 is out of range [-2147483648, 2147483647]"
Error OutOfRange(const Json& value, const std::string& range);
Error NotWhole(const Json& value);
template <class T>
std::string RangeOf() {
    if constexpr (std::is_integral_v<T>)
        return "[" + std::to_string(std::numeric_limits<T>::min()) + ", " + std::to_string(std::numeric_limits<T>::max()) + "]";
    else
        return std::is_same_v<T, float> ? "of a float" : "of a double";
}
}  // namespace number_detail

// Reads a JSON number into `out`; `out` is unchanged on an error.
template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
Status ReadNumber(const Json& v, T& out) {
    using L = std::numeric_limits<T>;
    if (!v.is_number()) return Error{"expected a number"};
    const auto outOfRange = [&v] { return number_detail::OutOfRange(v, number_detail::RangeOf<T>()); };
    if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) return outOfRange();
            out = static_cast<T>(u);
            return {};
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max())) return outOfRange();
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) return outOfRange();
            }
            out = static_cast<T>(i);
            return {};
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return number_detail::NotWhole(v);
        // 2^digits is the first whole number past the type's maximum, and exact as a double.
        if (d < static_cast<double>(L::min()) || d >= std::ldexp(1.0, L::digits)) return outOfRange();
        out = static_cast<T>(d);
        return {};
    } else {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(L::max())) return outOfRange();
        out = static_cast<T>(d);
        return {};
    }
}

}  // namespace gw
