/*
 * Builds the errors of ReadNumber, quoting the refused value as JSON, as in "expected a whole
 * number, not 2.5".
 */
#include "platform/core/json_number.h"

#include <nlohmann/json.hpp>

namespace gw::number_detail {

Error OutOfRange(const Json& value, const std::string& range) {
    return Error{value.dump() + " is out of range " + range};
}

Error NotWhole(const Json& value) { return Error{"expected a whole number, not " + value.dump()}; }

}  // namespace gw::number_detail
