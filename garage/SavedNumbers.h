#pragma once
// Arithmetic on numbers read from the save. A save can hold any int (edited,
// damaged, or simply played for a very long time), so sums and products that
// involve one stop at the int's limits instead of overflowing.
#include <limits>

inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int saturatingMultiply(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a > 0) == (b > 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
