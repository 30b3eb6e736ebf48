/*
 * Carries a font's style, size and face between a LOGFONTW and combo boxes, and draws previews off
 * screen. Sizes are in tenths of a point: FillSizeList stores them as item data and ShowSize
 * searches that data, so the list must be filled before a size is shown. The style list,
 * StyleIndexOf and ApplyStyle depend on one shared index order. DrawPreviewOffscreen leaves the
 * content to the caller's callback and handles only the bitmap around it.
 */
#include "textdialogs/FontPageSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/UiLanguage.h"
#include "framework/UnitMapper.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontSizeNames.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"
#include "textdialogs/FormatDialogIds.h"

namespace font_pages {

namespace {

constexpr int kFullZoom = 1000;
constexpr LANGID kChineseUi = 0x804;

} // namespace

void FillStyleList(CComboBox& combo)
{
    for (UINT nID = IDS_FONT_STYLE_REGULAR; nID < IDS_FONT_STYLE_REGULAR + 4; ++nID)
        combo.AddString(LoadText(nID));
}

int StyleIndexOf(const LOGFONTW& font)
{
    const bool bItalic = font.lfItalic != 0;
    // Weight 700 counts as bold and 600 as regular.
    const bool bBold = font.lfWeight > kBoldAbove;
    if (bBold)
        return bItalic ? kStyleBoldItalic : kStyleBold;
    return bItalic ? kStyleItalic : kStyleRegular;
}

void ApplyStyle(LOGFONTW* pFont, int nStyle)
{
    // An index outside 0..3, such as the -1 of a combo box without a selection, leaves the font as
    // it was.
    if (nStyle < kStyleRegular || nStyle > kStyleBoldItalic)
        return;
    pFont->lfItalic = nStyle == kStyleItalic || nStyle == kStyleBoldItalic ? 1 : 0;
    pFont->lfWeight = nStyle >= kStyleBold ? kBoldWeight : kRegularWeight;
}

void FillSizeList(CComboBox& combo)
{
    namespace sizes = lumora::fontsizes;
    const int nFirst = GetUILanguage() == kChineseUi ? 0 : sizes::kPlainFirst;
    for (int i = nFirst; i < sizes::kEntryCount; ++i) {
        // The size is attached to the index AddString returns, so text and size stay paired even
        // if the box sorts its items.
        const int nItem = combo.AddString(sizes::Names()[i]);
        if (nItem >= 0)
            combo.SetItemData(nItem, static_cast<DWORD_PTR>(sizes::Decipoints()[i]));
    }
}

void ShowSize(CComboBox& combo, LONG nHeight)
{
    const int nCount = combo.GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (static_cast<LONG>(combo.GetItemData(i)) == nHeight) {
            combo.SetCurSel(i);
            return;
        }
    }
    // Clearing the selection also empties the edit box, so it has to come before the text is set.
    // A height of 123 then shows as "12".
    combo.SetCurSel(-1);
    CString str;
    str.Format(u"%.f", nHeight / 10.0);
    combo.SetWindowText(str);
}

BOOL ReadTypedSize(CComboBox& combo, LONG* pnHeight)
{
    CString strText;
    combo.GetWindowText(strText);
    if (!strText.IsEmpty()) {
        const int nItem = combo.FindString(-1, strText);
        if (nItem >= 0)
            combo.SetCurSel(nItem);
    }
    LPCWSTR pszEnd = nullptr;
    const double dPoints = WcsToDoubleDecimal(strText, &pszEnd);
    // The negated comparison also turns away a NaN. The upper limit of 32767 points keeps the
    // product below at 327670 or less. Text after the number is ignored; 10.5 gives 100, as the
    // fraction is cut before multiplying.
    if (pszEnd == static_cast<LPCWSTR>(strText) || !(dPoints >= 1.0) || dPoints > 0x7FFF)
        return FALSE;
    *pnHeight = static_cast<LONG>(std::trunc(dPoints)) * 10;
    return TRUE;
}

void SelectFace(CComboBox& combo, LPCWSTR pszFace)
{
    if (pszFace == nullptr || pszFace[0] == 0) {
        combo.SetCurSel(-1);
        return;
    }
    // FindString answers -1 when nothing matches, and SetCurSel(-1) then clears the selection.
    combo.SetCurSel(combo.FindString(-1, pszFace));
}

void CopyFaceName(LOGFONTW* pFont, const CString& strFace)
{
    const int nLength = std::min(strFace.GetLength(), kFaceNameLength);
    for (int i = 0; i < nLength; ++i)
        pFont->lfFaceName[i] = strFace[i];
    // Zeroing the whole tail ends the name and removes what a longer one left: a 40-character face
    // keeps 31 characters and a zero at index 31.
    for (int i = nLength; i < LF_FACESIZE; ++i)
        pFont->lfFaceName[i] = 0;
}

CString ChosenText(CComboBox& combo)
{
    CString str;
    const int nItem = combo.GetCurSel();
    if (nItem >= 0)
        combo.GetLBText(nItem, str);
    else
        combo.GetWindowText(str);
    return str;
}

LONG HeightMagnitude(LONG nHeight)
{
    // The magnitude of INT_MIN does not fit an int, so it is capped at INT_MAX.
    return nHeight == INT_MIN ? INT_MAX : std::abs(nHeight);
}

int DecipointsToPixels(int nDecipoints)
{
    CUnitMapper mapper;
    // The screen's mapper is copied, so that the zoom set below does not reach the shared one.
    if (const CUnitMapper* pScreen = GetUnitConverter(0))
        mapper = *pScreen;
    mapper.SetZoom(kFullZoom);
    return mapper.LogicalToDeviceLength(DecipointsToUnits(nDecipoints), kAxisY);
}

CRect ControlRect(HWND hDlg, UINT nID)
{
    // A missing control gives an empty rectangle, which DrawPreviewOffscreen skips.
    HWND hControl = ::GetDlgItem(hDlg, static_cast<int>(nID));
    CRect rc;
    if (hControl == nullptr)
        return rc;
    ::GetWindowRect(hControl, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void DrawPreviewOffscreen(CDC* pDC, const CRect& rcFrame, const std::function<void(CDC*, const CRect&)>& fnDraw)
{
    if (rcFrame.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    // The bitmap is made compatible with pDC, since a new memory DC holds a monochrome bitmap.
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rcFrame.Width(), rcFrame.Height()))
        return;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    const CRect rcLocal(0, 0, rcFrame.Width(), rcFrame.Height());
    memory.FillSolidRect(&rcLocal, ::GetSysColor(COLOR_WINDOW));
    CRect rcArea = rcLocal;
    rcArea.left += kPreviewInset;
    rcArea.top += kPreviewInset;
    rcArea.right -= kPreviewInset;
    fnDraw(&memory, rcArea);
    pDC->BitBlt(rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the DC and must be deselected first.
    memory.SelectObject(pOld);
}

} // namespace font_pages
