#pragma once
// Which side of its rectangle an image keeps when it is fitted to its picture's proportions.

#include <cstdint>
#include <string>

namespace Mirel_Utils {

enum class CriterionAxis : int32_t {
    HEIGHT = 0,
    WIDTH = 1,
    AUTO = 2,
};

std::string ToString(CriterionAxis axis);

}  // namespace Mirel_Utils
