#pragma once
// Names of an enumeration's values for level data: GW_ENUM_NAMES(ControlType, "SingleStick", ...)
// lists the names of the values 0, 1, 2, ... in order. Scene files may give a name or a number.
#include <array>
#include <string_view>
#include <type_traits>

namespace gw {

template <class E>
struct EnumNames;  // specialised by GW_ENUM_NAMES

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

}  // namespace gw

#define GW_ENUM_NAMES(Enum, ...)                                                        \
    template <>                                                                         \
    struct gw::EnumNames<Enum> {                                                        \
        static constexpr std::array names = {__VA_ARGS__};                              \
        static constexpr const char* typeName = #Enum;                                  \
    }
