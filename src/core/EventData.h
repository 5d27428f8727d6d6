#pragma once
// One event of the game's bus: its name and its payload (empty when the event carries none).

#include <any>
#include <string>

namespace Mirel_Utils {

struct EventData {
    std::string eventName;
    std::any value;
};

}  // namespace Mirel_Utils
