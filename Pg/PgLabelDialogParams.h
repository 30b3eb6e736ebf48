#pragma once
// The label part of the animation-button sheet's record, the same for every element that
// shows the sheet: the element's label mark as found before the sheet, written back after it.

struct ANIBTNPARAM;
class CPgInterface;

void LoadLabelDialogParams(ANIBTNPARAM* pRecord, CPgInterface* pElement);
// 1 when done or when there is nothing to do; 2 when the element has no label and the sheet
// asked for one.
int StoreLabelDialogParams(CPgInterface* pElement, const ANIBTNPARAM* pRecord);
