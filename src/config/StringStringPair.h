#pragma once
// A named text: a string table's name and the remote key holding it, or a text key and its text.

#include <string>

namespace App {

struct StringStringPair {
    std::string key;
    std::string value;
    friend bool operator==(const StringStringPair&, const StringStringPair&) = default;
};

}  // namespace App
