#pragma once
// What an animation clip hands to the object it animates at a marked point: a name and two numbers.

#include <cstdint>
#include <string>

namespace Mirel_Utils {

struct AnimationEvent {
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0;
};

}  // namespace Mirel_Utils
