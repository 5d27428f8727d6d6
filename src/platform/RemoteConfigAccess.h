#pragma once
// Reads remote values during play: a value as the service has it, and the small JSON lists of numbers
// and records, parsed anew at each call. The service is the one of the running scene. List errors (no
// value, not JSON, not an array of T, an empty array for an element lookup) are thrown to the caller as
// RemoteConfigError naming the key.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/RemoteConfigError.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteConfigValue.h"

namespace Mirel_Utils {

class RemoteConfigAccess {
public:
    // --- Values ---
    // The activated value of the key; throws std::logic_error when the scene has no service.
    static Platform::RemoteConfigValue GetValue(const std::string& _key);
    static Platform::RemoteConfigService& Service();

    // --- Lists ---
    template <class T>
    static std::vector<T> GetList(const std::string& _key) {
        const nlohmann::json array = ParseArray(_key);
        std::vector<T> list;
        list.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) list.push_back(Element<T>(_key, array[i], i));
        return list;
    }

    // The element at the index; an index below 0 or past the end takes the last element.
    template <class T>
    static T GetValueFromList(const std::string& _key, int32_t _index) {
        const nlohmann::json array = ParseArray(_key);
        if (array.empty()) Fail(_key, "is an empty list");
        const size_t last = array.size() - 1;
        const size_t at = (_index < 0 || static_cast<size_t>(_index) > last) ? last : static_cast<size_t>(_index);
        return Element<T>(_key, array[at], at);
    }

private:
    static nlohmann::json ParseArray(const std::string& _key);
    [[noreturn]] static void Fail(const std::string& _key, const std::string& what);

    template <class T>
    static T Element(const std::string& _key, const nlohmann::json& item, size_t index) {
        const std::string where = "element " + std::to_string(index);
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (!item.is_number()) Fail(_key, where + " is not a whole number: " + item.dump());
            if (item.is_number_float()) {
                const double d = item.get<double>();
                if (!(d == std::trunc(d)) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
                    d > static_cast<double>(std::numeric_limits<T>::max()))
                    Fail(_key, where + " is not a whole number in range: " + item.dump());
                return static_cast<T>(d);
            }
            if (item.is_number_unsigned()) {
                if (item.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    Fail(_key, where + " is out of range: " + item.dump());
                return static_cast<T>(item.get<uint64_t>());
            }
            const int64_t n = item.get<int64_t>();
            if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                n > static_cast<int64_t>(std::numeric_limits<T>::max()))
                Fail(_key, where + " is out of range: " + item.dump());
            return static_cast<T>(n);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!item.is_number()) Fail(_key, where + " is not a number: " + item.dump());
            const double d = item.get<double>();
            if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                Fail(_key, where + " is out of range: " + item.dump());
            return static_cast<T>(d);
        } else {
            try {
                return item.get<T>();
            } catch (const nlohmann::json::exception& e) {
                Fail(_key, where + " is malformed (" + e.what() + ")");
            }
        }
    }
};

}  // namespace Mirel_Utils
