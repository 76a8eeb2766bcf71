#pragma once
// Arithmetic on numbers from the player record, which may hold any value: a result past
// the type's range stops at its limit instead of wrapping.
#include <concepts>
#include <limits>

namespace spider {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T diff;
    if (!__builtin_sub_overflow(a, b, &diff)) return diff;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// ++value, stopping at the type's top.
template <std::integral T>
constexpr void SaturatingIncrement(T& value) {
    value = SaturatingAdd(value, T{1});
}

}  // namespace spider
