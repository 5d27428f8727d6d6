#pragma once
// The value of a saved document: a map of named fields holding integers (int32 and int64 alike stored
// as 64-bit integers), doubles, strings, bools, nulls, arrays and maps. Field order is kept as written.

#include <nlohmann/json.hpp>

namespace Platform {

using Document = nlohmann::ordered_json;

}  // namespace Platform
