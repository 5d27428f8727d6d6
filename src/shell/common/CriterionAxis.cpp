/*
 * Maps an axis to its enumerator's name; a value outside the enum comes back as its decimal number
 * instead.
 */
#include "shell/common/CriterionAxis.h"

namespace Mirel_Utils {

std::string ToString(CriterionAxis axis) {
    switch (axis) {
        case CriterionAxis::HEIGHT: return "HEIGHT";
        case CriterionAxis::WIDTH: return "WIDTH";
        case CriterionAxis::AUTO: return "AUTO";
    }
    return std::to_string(static_cast<int32_t>(axis));
}

}  // namespace Mirel_Utils
