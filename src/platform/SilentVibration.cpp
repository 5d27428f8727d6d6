/*
 * Makes the silent motor available to callers that know only Vibration.
 */
#include "platform/SilentVibration.h"

namespace Platform {

std::shared_ptr<Vibration> Vibration::Silent() { return std::make_shared<SilentVibration>(); }

}  // namespace Platform
