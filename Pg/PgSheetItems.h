#pragma once
// Items the geometry elements put on the shared pages of their property sheets.

#include "platform/base/WinTypes.h"

class CAttribSheetDlg;
class CFillBrushPage;
class CLineStylePage;
struct EDIT_ITEM;
struct LineAttr;
struct SFillStyle;

// An item of the common edit page that shows a length in millimetres with two decimals; the
// caller holds the value in 1/100 mm.
void PgMillimetreItem(EDIT_ITEM* pItem, UINT nCaptionId, int* pHundredthsMm);

// The line page (without arrows) and the fill page (without border), attached to the element's
// own records, which they edit in place and put back on Cancel.
void PgAddStylePages(CAttribSheetDlg* pSheet, CLineStylePage* pLinePage, LineAttr* pLine, CFillBrushPage* pFillPage,
                     SFillStyle* pFill);
