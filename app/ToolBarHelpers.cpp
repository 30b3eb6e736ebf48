/*
 * Measures, replaces and splits what toolbars need when their combo boxes and richer buttons are
 * set up; the functions keep no state between calls.
 */
#include "app/ToolBarHelpers.h"

#include "app/UiLanguage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WindowDC.h"

namespace {
constexpr LANGID kKoreanLanguageId = 1042;
constexpr int kComboWidthUnits = 7;
constexpr int kFallbackWidthUnit = 8;
} // namespace

int GetToolBarWidthUnit(CWnd* pToolBar)
{
    CClientDC dc(pToolBar);
    // The previous font goes back before the DC is released; the stock font needs no deleting.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICW tm{};
    const BOOL bMeasured = ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return bMeasured && tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : kFallbackWidthUnit;
}

int GetComboWidthUnits()
{
    return GetUILanguage() == kKoreanLanguageId ? kComboWidthUnits + 1 : kComboWidthUnits;
}

BOOL ReplaceAtCommand(CMFCToolBar& bar, UINT nCommand, const CMFCToolBarButton& button)
{
    const int nIndex = bar.CommandToIndex(nCommand);
    if (nIndex < 0)
        return FALSE;
    // Removal moves the later buttons down by one, so inserting at the same index restores the
    // order. The button passed in must not be the one in the bar, which is removed before the copy
    // is made.
    bar.RemoveButton(nIndex);
    bar.InsertButton(button, nIndex);
    return TRUE;
}

std::vector<CString> SplitStringResource(UINT nID)
{
    CString str;
    str.LoadString(nID);
    std::vector<CString> arrParts;
    int nStart = 0;
    while (nStart <= str.GetLength() && !str.IsEmpty()) {
        // A trailing line feed yields a last empty part: "A\nB\n" gives "A", "B" and "". An empty
        // string gives no parts.
        const int nLineFeed = str.Find(u'\n', nStart);
        if (nLineFeed < 0) {
            arrParts.push_back(str.Mid(nStart));
            break;
        }
        arrParts.push_back(str.Mid(nStart, nLineFeed - nStart));
        nStart = nLineFeed + 1;
    }
    return arrParts;
}
