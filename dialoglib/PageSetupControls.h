#pragma once
// What the page setup pages and the columns dialog share: the apply-to items, lengths shown in
// millimetres with the unit, and the page preview painted into a hidden control's rectangle.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct PAGE_LAYOUT;
class CDC;

// Texts of the page dialogs.
constexpr UINT kIdsApplyWhole = 5130;
constexpr UINT kIdsApplySection = 5131;
constexpr UINT kIdsApplyAfterCaret = 5249;
constexpr UINT kIdsApplySelection = 5250;
constexpr UINT kIdsGutterLeft = 5132;
constexpr UINT kIdsOrientationRefused = 5135;
constexpr UINT kIdsPaperRefused = 5149;
constexpr UINT kIdsFirstFixedPaper = 5138;
constexpr UINT kIdsCustomPaper = 5141;
constexpr UINT kIdsPageSetupCaption = 5306;
constexpr UINT kIdsGraphFormatCaption = 5119;
constexpr UINT kIdsSeparatorLineCaption = 5346;
constexpr UINT kIdsLengthUnit = 5026;
// The apply-to entry that suggests the previous section in the preview.
constexpr int kApplyToSection = 1;

// The first nItems apply-to texts (5130, 5131, 5249, 5250) as the combo's items, nSelect chosen.
void FillApplyToItems(HWND hDlg, int nComboId, int nItems, int nSelect);
// The apply-to entry chosen in the combo into the record (nothing while none is chosen).
void StoreApplyTo(HWND hDlg, int nComboId, PAGE_LAYOUT& layout);
// The combo's texts from string ids, nSelect chosen.
void FillComboFromStrings(HWND hDlg, int nComboId, const UINT* pIds, int nCount, int nSelect);
// The length in millimetres with three decimals and " 毫米".
void ShowLength(HWND hDlg, int nId, int nValue);
// The control's rectangle in the dialog's client coordinates.
CRect DialogItemRect(HWND hDlg, int nId);
// The preview into the hidden control's rectangle, drawn off screen and copied; the previous
// section is suggested when the apply-to combo shows "本节".
void PaintPagePreview(CDC* pDC, HWND hDlg, int nPreviewId, const PAGE_LAYOUT& layout, int nApplyToId);
