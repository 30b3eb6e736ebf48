// A stand-in for the outside effects library's direction query, built beside Varnet.dll for
// its tests: effect 7 has three directions, effect 99 reports ten thousand whose names fill
// their buffers with no terminating zero, every other effect none.

#include <cstddef>

namespace {

constexpr int kNameUnits = 256;
const char16_t* const kThree[] = {u"自左侧", u"自右侧", u"自顶部"};
constexpr int kThreeCodes[] = {4, 8, 1};

} // namespace

extern "C" __attribute__((visibility("default"))) int GetSorvelDirection(int nEffect, char16_t** ppNames, int* pCodes)
{
    if (nEffect == 7) {
        for (int i = 0; ppNames != nullptr && i < 3; ++i) {
            int n = 0;
            for (; kThree[i][n] != 0; ++n)
                ppNames[i][n] = kThree[i][n];
            ppNames[i][n] = 0;
            pCodes[i] = kThreeCodes[i];
        }
        return 3;
    }
    if (nEffect == 99) {
        for (int i = 0; ppNames != nullptr && i < 10000; ++i) {
            for (int n = 0; n < kNameUnits; ++n)
                ppNames[i][n] = u'向';
            pCodes[i] = i;
        }
        return 10000;
    }
    return 0;
}
