#pragma once
// Sums and products of counts and times that stop at their type's limit instead of wrapping around: a
// purse at the largest credit stays there after a win, and a time stamp far ahead never turns negative.

#include <limits>
#include <type_traits>

namespace Engine {

class Saturating {
public:
    template <class T>
    static T Add(T a, T b) {
        static_assert(std::is_integral_v<T>);
        T sum;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }

    template <class T>
    static T Subtract(T a, T b) {
        static_assert(std::is_integral_v<T>);
        T difference;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }

    template <class T>
    static T Multiply(T a, T b) {
        static_assert(std::is_integral_v<T>);
        T product;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
};

}  // namespace Engine
