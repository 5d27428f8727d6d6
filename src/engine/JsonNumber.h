#pragma once
// Range-checked numbers out of JSON read from a save or a configuration. A C++ conversion of a number
// its type cannot hold is undefined (a double of 1e300 into an int) or silently wrong (an int64 into an
// int32), so every such read goes through here: integer types take whole numbers within their range,
// written as integers or as whole decimals (3.0); floating types take finite numbers within theirs.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonNumber {
public:
    // The value as T, or nothing when it is not a number T holds.
    template <class T, class Json>
    static std::optional<T> Read(const Json& value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (!value.is_number()) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>) {
            const double d = value.template get<double>();
            if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(d);
        } else {
            if (value.is_number_float()) {
                const double d = value.template get<double>();
                // The bounds as doubles: min is exact, max + 1 is the first value out of range.
                const double low = static_cast<double>(std::numeric_limits<T>::min());
                const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
                if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= high) return std::nullopt;
                return static_cast<T>(d);
            }
            if (value.is_number_unsigned()) {
                const uint64_t n = value.template get<uint64_t>();
                if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
                return static_cast<T>(n);
            }
            const int64_t n = value.template get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    n > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else {
                if (n < 0 || static_cast<uint64_t>(n) > std::numeric_limits<T>::max()) return std::nullopt;
            }
            return static_cast<T>(n);
        }
    }

    // The value as T; throws the JSON reader's out_of_range error naming `what` when T cannot hold it
    // (or its type_error when it is no number), so the callers' handling of malformed JSON covers it.
    template <class T, class Json>
    static T Require(const Json& value, std::string_view what) {
        if (auto number = Read<T>(value)) return *number;
        if (!value.is_number()) {
            throw Json::type_error::create(302, std::string(what) + " must be a number, got " + value.type_name(),
                                           &value);
        }
        throw Json::out_of_range::create(406, std::string(what) + " is out of range: " + value.dump(), &value);
    }
};

}  // namespace Engine
