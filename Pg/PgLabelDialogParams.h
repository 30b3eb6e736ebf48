#pragma once
// The label part of the animation-button sheet's record, the same for every element that
// shows the sheet: the element's label mark as found before the sheet, written back after it.

#include <algorithm>
#include <cstddef>

#include "platform/base/String.h"

struct ANIBTNPARAM;
class CPgInterface;

void LoadLabelDialogParams(ANIBTNPARAM* pRecord, CPgInterface* pElement);
// 1 when done or when there is nothing to do; 2 when the element has no label and the sheet
// asked for one.
int StoreLabelDialogParams(CPgInterface* pElement, const ANIBTNPARAM* pRecord);

// The text into a terminated field of the record, cut to the field.
template <size_t N>
void CopyDialogText(WCHAR (&target)[N], const CString& str)
{
    const size_t nLength = std::min(static_cast<size_t>(str.GetLength()), N - 1);
    std::fill(std::begin(target), std::end(target), WCHAR(0));
    std::copy(str.GetString(), str.GetString() + nLength, target);
}
