/*
 * Turns a null from Get() into an exception, so callers can chain lookups on the reference.
 */
#include "stage/model/BoardPresets.h"

#include <stdexcept>

namespace App {

const BoardPresets& BoardPresets::Require() {
    const BoardPresets* presets = Get();
    if (!presets) throw std::logic_error("[BoardPresets] no world settings provide the board presets");
    return *presets;
}

}  // namespace App
