/*
 * Turns ad errors and response details into labelled text, with field values inserted unchanged.
 */
#include "adnet/AdTypes.h"

#include <fmt/format.h>

namespace adnet {

std::string AdError::toString() const { return fmt::format("Code: {}, Message: {}", code, message); }

// Empty fields keep their labels, so a default ResponseInfo still yields all three.
std::string ResponseInfo::toString() const {
    return fmt::format("Response ID: {}, Ad source: {}, Ad unit: {}", responseId, adSourceName, adUnitId);
}

} // namespace adnet
