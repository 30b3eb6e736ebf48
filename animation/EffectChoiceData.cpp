// The option and speed choices of every effect, in the effect table's order.
#include <span>

#include "animation/EffectCode.h"
#include "animation/EffectTableData.h"

namespace effect_choice_data {

// The defaults let most tables give just a name id and a value: such an entry is of the plain kind
// and is not marked as a value.
struct Choice {
    UINT nNameId;
    int nValue;
    int nKind = kOptionKindPlain;
    BYTE bIsValue = 0;
};

constexpr int P = kOptionKindPlain;

// Holds one entry rather than none, so an effect without choices still gets a row, with name id 0.
const Choice kNoChoice[] = {{0, 0}};
const Choice kNoneKind[] = {{0, 0, kOptionKindNone}};
const Choice kColour[] = {{2179, 0, kOptionKindColour}};
const Choice kFont[] = {{2178, 0, kOptionKindFont}};
const Choice kHorizontalVertical[] = {{2116, 0}, {2117, 1}};
const Choice kInOut[] = {{2118, 0}, {2119, 1}};
const Choice kOutIn[] = {{2119, 0}, {2118, 1}};
// Entrance and exit use the same four names with the values reversed: 2120 is 0 here and 3 in
// kExitSteps. A value can be turned into a name only when the class is known.
const Choice kEntranceSteps[] = {{2120, 0}, {2121, 2}, {2122, 1}, {2123, 3}};
const Choice kExitSteps[] = {{2123, 0}, {2122, 2}, {2121, 1}, {2120, 3}};
const Choice kWheel[] = {{2124, 0}, {2125, 1}, {2126, 2}, {2127, 3}, {2128, 4}};
const Choice kEntranceBoard[] = {{2129, 0}, {2130, 1}};
const Choice kExitBoard[] = {{2129, 0}, {2131, 1}};
// "跨越" first, then the four sides: the stretch effects take all five, the others the sides.
const Choice kAcrossFromSides[] = {{2129, 0}, {2132, 1}, {2133, 2}, {2134, 3}, {2135, 4}, {2136, 5}, {2137, 8}, {2138, 6}, {2139, 7}};
const Choice kExitFromSides[] = {{2135, 1}, {2134, 2}, {2133, 3}, {2132, 4}};
// EntranceOrExitChoices cuts this table and kAcrossFromSides by position, so 2129 must stay first
// and the four sides next. An entry added among them would shift every slice.
const Choice kAcrossToSides[] = {{2129, 0}, {2140, 1}, {2141, 2}, {2142, 3}, {2143, 4}, {2144, 7}, {2145, 6}, {2146, 8}, {2147, 5}};
const Choice kEntranceSplit[] = {{2148, 0}, {2149, 1}, {2150, 2}, {2151, 3}};
const Choice kExitSplit[] = {{2149, 0}, {2148, 1}, {2151, 2}, {2150, 3}};
const Choice kEntranceZoom[] = {{2152, 0}, {2153, 4}, {2154, 1}, {2155, 2}, {2156, 5}, {2157, 3}};
const Choice kExitZoom[] = {{2155, 0}, {2158, 4}, {2157, 1}, {2152, 2}, {2159, 5}, {2154, 3}};
// The four amounts must stay ahead of the three plain options, because emphasis effect 7 takes
// just the first four.
const Choice kGrowShrink[] = {{2160, 2500, kOptionKindSize, 1}, {2161, 5000, kOptionKindSize, 1}, {2162, 15000, kOptionKindSize, 1},
                              {2163, 40000, kOptionKindSize, 1}, {2116, 0, P}, {2117, 1, P}, {2164, 2, P}};
const Choice kSpin[] = {{2165, 9000, kOptionKindRotation, 1}, {2166, 18000, kOptionKindRotation, 1}, {2167, 36000, kOptionKindRotation, 1},
                        {2168, 72000, kOptionKindRotation, 1}, {2169, 0, P}, {2170, 1, P}};
const Choice kTransparency[] = {{2171, 2000, kOptionKindAmount, 1}, {2172, 5000, kOptionKindAmount, 1},
                                {2173, 7500, kOptionKindAmount, 1}, {2174, 10000, kOptionKindAmount, 1}};
const Choice kFontStyle[] = {{2175, 0}, {2176, 1}, {2177, 2}};
const Choice kLock[] = {{2180, 0}, {2181, 1}};

using Choices = std::span<const Choice>;

// i is the effect's index within its class. Both arms of each conditional are made spans, since
// arrays of unequal length would decay to pointers and lose their size.
Choices EntranceOrExitChoices(bool bExit, int i)
{
    switch (i) {
    case 1: case 18: case 42: return kHorizontalVertical;
    case 3: case 8: case 10: case 14: return bExit ? Choices(kOutIn) : Choices(kInOut);
    case 4: return bExit ? Choices(kExitSteps) : Choices(kEntranceSteps);
    case 5: return kWheel;
    case 6: return bExit ? Choices(kExitBoard) : Choices(kEntranceBoard);
    // Entrance skips 2129 and takes the four sides, 2132 to 2135 with values 1 to 4. Exit has its
    // own table, where the same names run from 4 down to 1.
    case 11: return bExit ? Choices(kExitFromSides) : Choices(kAcrossFromSides).subspan(1, 4);
    // Drops only 2129, which leaves eight directions.
    case 12: return bExit ? Choices(kAcrossToSides).subspan(1) : Choices(kAcrossFromSides).subspan(1);
    case 13: case 16: return bExit ? Choices(kAcrossToSides).subspan(1, 4) : Choices(kAcrossFromSides).subspan(1, 4);
    // The first five entries: 2129 and the four sides.
    case 26: return bExit ? Choices(kAcrossToSides).first(5) : Choices(kAcrossFromSides).first(5);
    case 15: return bExit ? Choices(kExitSplit) : Choices(kEntranceSplit);
    case 27: return bExit ? Choices(kExitZoom) : Choices(kEntranceZoom);
    case 33: return kColour;
    default: return kNoChoice;
    }
}

Choices EmphasisChoices(int i)
{
    switch (i) {
    case 1: return kGrowShrink;
    case 7: return Choices(kGrowShrink).first(4);
    case 5: return kSpin;
    case 9: return kTransparency;
    case 4: return kFontStyle;
    case 3: return kFont;
    case 2: case 6: case 8: case 13: case 15: case 17: case 19: case 23: case 24: case 25: case 27: case 29: return kColour;
    // These rows carry kOptionKindNone, whereas the default below gives a row of the plain kind.
    case 14: case 16: case 18: case 20: case 21: case 22: case 26: case 28: case 30: case 31: return kNoneKind;
    default: return kNoChoice;
    }
}

// An index means something only together with its class. Classes other than entrance, exit and
// emphasis get the lock choices whatever the index.
Choices ChoicesOf(DWORD dwClass, int i)
{
    switch (dwClass) {
    case kEffectEntrance: return EntranceOrExitChoices(false, i);
    case kEffectExit: return EntranceOrExitChoices(true, i);
    case kEffectEmphasis: return EmphasisChoices(i);
    default: return kLock;
    }
}

struct Speed {
    UINT nNameId;
    int nValue;
};

const Speed kSpeeds[] = {{2182, 5000}, {2183, 3000}, {2184, 2000}, {2185, 1000}, {2186, 500}};
// Differs from kSpeeds only in its first value, 15000 instead of 5000, under the same name id.
const Speed kCaptionSpeeds[] = {{2182, 15000}, {2183, 3000}, {2184, 2000}, {2185, 1000}, {2186, 500}};
// The last two values have seven hex digits, so they stay positive in an int.
const Speed kDurations[] = {{2187, 3000}, {2188, 2000}, {2189, 1000}, {2190, 500}, {2191, 0xFFFFFFE}, {2192, 0xFFFFFFF}};
const Speed kNoSpeed[] = {{0, 0}};
constexpr int kCaptionEffect = 43;

// The label decides first, so the caption speeds apply only to a row whose label is neither the
// duration label nor 0.
std::span<const Speed> SpeedsOf(const EffectTableRow& row)
{
    if (row.nSpeedLabel == kSpeedLabelDuration)
        return kDurations;
    if (row.nSpeedLabel == 0)
        return kNoSpeed;
    // The class is tested as well, because an index alone does not identify an effect.
    const bool bCaption = row.dwIndex == kCaptionEffect && (row.dwClass == kEffectEntrance || row.dwClass == kEffectExit);
    return bCaption ? std::span<const Speed>(kCaptionSpeeds) : std::span<const Speed>(kSpeeds);
}

} // namespace effect_choice_data

// Writes the rows effect by effect in table order, so the choices of one effect lie together.
// Returns the number written; a result equal to nCapacity can mean that the list was cut short.
int FillEffectOptionRows(EffectOptionRow* pRows, int nCapacity)
{
    using namespace effect_choice_data;
    int nEffects = 0;
    const EffectTableRow* pEffects = GetEffectTable(&nEffects);
    int n = 0;
    for (int e = 0; e < nEffects; ++e) {
        for (const Choice& choice : ChoicesOf(pEffects[e].dwClass, static_cast<int>(pEffects[e].dwIndex))) {
            // Checked before each write, so a capacity of 0 writes nothing. The test is for
            // equality and needs a capacity that is not negative.
            if (n == nCapacity)
                return n;
            // The empty braces value-initialise the member after the name id; only the id is
            // supplied here.
            pRows[n++] = EffectOptionRow{pEffects[e].dwClass, pEffects[e].dwIndex, choice.nNameId, {}, choice.bIsValue, choice.nValue, choice.nKind};
        }
    }
    return n;
}

// Works like FillEffectOptionRows, with the same cut at nCapacity. An effect whose speed label is
// 0 still gets one row, with name id 0 and speed 0.
int FillEffectSpeedRows(EffectSpeedRow* pRows, int nCapacity)
{
    using namespace effect_choice_data;
    int nEffects = 0;
    const EffectTableRow* pEffects = GetEffectTable(&nEffects);
    int n = 0;
    for (int e = 0; e < nEffects; ++e) {
        for (const Speed& speed : SpeedsOf(pEffects[e])) {
            if (n == nCapacity)
                return n;
            pRows[n++] = EffectSpeedRow{pEffects[e].dwClass, pEffects[e].dwIndex, speed.nNameId, {}, speed.nValue};
        }
    }
    return n;
}
