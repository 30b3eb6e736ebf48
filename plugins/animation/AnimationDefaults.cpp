// A new build's effect defaults from the effect table: speed, the option's choice or amount,
// and the colour of the colour effects.

#include "plugins/animation/AnimationExports.h"

#include "animation/EffectCode.h"
#include "animation/EffectTables.h"
#include "animation/SXBuild.h"
#include "plugins/animation/AniEffectTable.h"

namespace animationlib {

namespace {

// Grow / shrink takes both axes unless the user picks one.
constexpr int kEmphasisGrowShrink = 1;
constexpr DWORD kChoiceBothAxes = 2;
// A media play starts from the beginning and stops after the current slide.
constexpr DWORD kMediaFromTheBeginning = 0xFFFFFFFF;
constexpr LONG kMediaStopAfterSlide = 1;
constexpr int kMediaPlay = 1;

// The kind of the effect's first option row, -1 without rows.
int FirstOptionKind(DWORD dwClass, int nIndex)
{
    const int nRow = FindEffectOption(0, dwClass, nIndex);
    int nKind = -1;
    if (nRow >= 0)
        (void)GetEffectOptionKind(nRow, &nKind);
    return nKind;
}

// True when one of the effect's choices is an amount equal to the value.
bool IsAmountChoice(DWORD dwClass, int nIndex, int nValue)
{
    for (int nRow = FindEffectOption(0, dwClass, nIndex); nRow >= 0; nRow = FindEffectOption(nRow + 1, dwClass, nIndex)) {
        int bIsValue = 0, nRowValue = 0;
        if (GetEffectOptionValue(nRow, &nRowValue) && IsEffectOptionValue(nRow, &bIsValue) && bIsValue &&
            nRowValue == nValue)
            return true;
    }
    return false;
}

DWORD DefaultOptionWord(DWORD dwClass, int nIndex, int nDefault)
{
    if (FirstOptionKind(dwClass, nIndex) == kOptionKindFont)
        return kNoFontNameIndex;
    if (IsAmountChoice(dwClass, nIndex, nDefault)) {
        const DWORD dwChoice = dwClass == kEffectEmphasis && nIndex == kEmphasisGrowShrink ? kChoiceBothAxes : 0;
        return (DWORD(nDefault) << kOptionAmountShift) | dwChoice;
    }
    return DWORD(nDefault) & kOptionChoiceMask;
}

bool IsColourOption(int nStyle, DWORD dwClass, int nIndex)
{
    return nStyle == kOptionStyleColour || nStyle == kOptionStylePreferredColour ||
           FirstOptionKind(dwClass, nIndex) == kOptionKindColour;
}

void FillMediaDefaults(AnimationEffect& effect)
{
    if (EffectIndexOf(effect.dwEffect) != kMediaPlay)
        return;
    effect.dwOption = kMediaFromTheBeginning;
    effect.nMediaStop = kMediaStopAfterSlide;
}

}  // namespace

}  // namespace animationlib

using namespace animationlib;

void GetAnimationDefParam(SXBuild* pBuild)
{
    if (pBuild == nullptr)
        return;
    AnimationEffect& effect = pBuild->effect;
    if ((effect.dwRepeat & 0xFFFF) == 0)
        effect.SetRepeat(1);
    const DWORD dwClass = EffectClassOf(effect.dwEffect);
    const int nIndex = EffectIndexOf(effect.dwEffect);
    if (dwClass == kEffectMedia) {
        FillMediaDefaults(effect);
        return;
    }
    const int nRow = FindEffect(dwClass, nIndex);
    int nCount = 0;
    const EffectTableRow* pRows = GetEffectTable(&nCount);
    if (nRow < 0 || nRow >= nCount || pRows == nullptr)
        return;
    const EffectTableRow& row = pRows[nRow];
    effect.nSpeed = row.nDefaultSpeed;
    if (IsColourOption(row.nOptionStyle, dwClass, nIndex)) {
        effect.dwColorOption = DWORD(row.nDefaultOption);
        effect.dwOption = 0;
        return;
    }
    effect.dwOption = DefaultOptionWord(dwClass, nIndex, row.nDefaultOption);
}
