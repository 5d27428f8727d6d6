#pragma once
// One announcement card of "IN_APP_MESSAGE_LIST": its picture, its title and button texts (string-table
// keys) and how many times it may be shown on this device (0 or less: without limit).

#include <cstdint>
#include <string>

namespace App {

struct InAppMessageInfo {
    std::string id;
    std::string url;
    std::string titleTextKey;
    std::string buttonTextKey;
    int32_t count = 0;
};

}  // namespace App
