/*
 * Sorts effects by class and index: one switch maps a class to its string id, and the emphasis
 * tests share one list lookup that turns down the other classes first.
 */
#include "animation/EffectCode.h"

#include <algorithm>
#include <initializer_list>

namespace effect_code {

// Masks the class, so dwClass may carry index bits too; they do not replace nIndex.
bool IsEmphasisIn(DWORD dwClass, int nIndex, std::initializer_list<int> indexes)
{
    if ((dwClass & kEffectClassMask) != kEffectEmphasis)
        return false;
    return std::find(indexes.begin(), indexes.end(), nIndex) != indexes.end();
}

} // namespace effect_code

UINT GetEffectClassNameId(DWORD dwClass)
{
    switch (dwClass & kEffectClassMask) {
    case kEffectEntrance: return 1892;
    case kEffectEmphasis: return 1893;
    case kEffectExit: return 1894;
    case kEffectMotionPath: return 2115;
    case kEffectMedia: return 1895;
    case kEffectStroke: return 1896;
    case kEffectOle: return 1897;
    default: return 0;
    }
}

BOOL IsColourChangeEmphasis(DWORD dwClass, int nIndex)
{
    return effect_code::IsEmphasisIn(dwClass, nIndex, {kEmphasisLineColour, kEmphasisFillColour});
}

BOOL IsDurationEmphasis(DWORD dwClass, int nIndex)
{
    // The same five indexes carry the duration label in kEmphasis, so the two lists change
    // together.
    return effect_code::IsEmphasisIn(dwClass, nIndex, {3, 4, 9, 28, 29});
}

BOOL IsTextEmphasis(DWORD dwClass, int nIndex)
{
    return effect_code::IsEmphasisIn(dwClass, nIndex, {3, 4, 7, 8, 21, 22, 23, 28, 29});
}

BOOL IsRunnerDrawnTextEmphasis(int nTargetKind, DWORD dwEffectCode)
{
    if (nTargetKind != kTargetTextBox && nTargetKind != kTargetParagraph)
        return FALSE;
    // The list of IsTextEmphasis without 8.
    return effect_code::IsEmphasisIn(EffectClassOf(dwEffectCode), EffectIndexOf(dwEffectCode), {3, 4, 7, 21, 22, 23, 28, 29});
}
