#pragma once
// Integer sums of device and logical coordinates that a metafile or a caller may push past the
// range of an int: they are taken in 64 bits and held at the ends of the range, so the drawing
// code stays defined and far coordinates stay far.

#include <climits>
#include <cstdint>

inline int SaturatedInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : int(v));
}

inline int SaturatedSum(std::int64_t a, std::int64_t b)
{
    return SaturatedInt(a + b);
}
