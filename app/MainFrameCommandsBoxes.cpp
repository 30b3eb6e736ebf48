// The toolbar box services of the main frame: what the editing view reads from the font name,
// font size, zoom and outline boxes, and the texts the update handlers write into them.

#include "app/MainFrameCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/MainFrame.h"
#include "app/ToolBarHelpers.h"
#include "framework/NumberFormat.h"
#include "framework/UnitMapper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "view/PageGroupCtrl.h"
#include "view/PageView.h"

namespace {

// The selected item's text of a combo button: the window's when it has one, else the button's.
BOOL GetSelectedText(CMFCToolBarComboBoxButton* pCombo, int& nItem, CString& strText)
{
    // FALSE means no box or no selected row. In the first case nItem is not written, so callers
    // should use the outputs only after TRUE.
    if (pCombo == nullptr)
        return FALSE;
    if (CComboBox* pWnd = pCombo->GetComboBox(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        nItem = pWnd->GetCurSel();
        if (nItem < 0)
            return FALSE;
        pWnd->GetLBText(nItem, strText);
        return TRUE;
    }
    nItem = pCombo->GetCurSel();
    if (nItem < 0)
        return FALSE;
    strText = pCombo->GetItem(nItem);
    return TRUE;
}

CPageView* ActivePageView()
{
    // Null covers a missing frame, no active child and a child that is not a page view.
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? dynamic_cast<CPageView*>(pFrame->GetActiveChildView()) : nullptr;
}

} // namespace

CMFCToolBarComboBoxButton* FindFontNameCombo() { return CMFCToolBarComboBoxButton::GetByCmd(kIdFontNameCombo); }
CMFCToolBarComboBoxButton* FindFontSizeCombo() { return CMFCToolBarComboBoxButton::GetByCmd(kIdFontSizeCombo); }
CMFCToolBarComboBoxButton* FindZoomCombo() { return CMFCToolBarComboBoxButton::GetByCmd(kIdZoomCombo); }
CMFCToolBarComboBoxButton* FindOutlineLevelCombo()
{
    return CMFCToolBarComboBoxButton::GetByCmd(kIdOutlineLevelCombo);
}

void GetChosenFontName(CString& strFace)
{
    // Cleared first, so a failed lookup cannot leave the caller's old face in place.
    strFace.Empty();
    int nItem = -1;
    CString strText;
    if (GetSelectedText(FindFontNameCombo(), nItem, strText))
        strFace = strText;
}

void GetChosenFontSize(int& nRequest, int& nFlag)
{
    CMFCToolBarComboBoxButton* pCombo = FindFontSizeCombo();
    int nItem = -1;
    CString strText;
    if (!GetSelectedText(pCombo, nItem, strText))
        return;
    const LPCWSTR* ppNames = nullptr;
    const int nNames = GetFontSizeNames(&ppNames);
    // The list starts with the named sizes in the order of GetFontSizeNames, so a row number below
    // nNames is also the index of the name. With ten names, row 9 is looked up by name and row 10
    // by its item data. Rows placed before the names would break this.
    if (nItem < nNames && ppNames != nullptr)
        nRequest = -GetFontSizeByName(ppNames[nItem]);
    else
        nRequest = static_cast<int>(pCombo->GetItemData(nItem));
    nFlag = 0;
}

int GetChosenOutlineLevel()
{
    CMFCToolBarComboBoxButton* pCombo = FindOutlineLevelCombo();
    // Zero stands for no box and for no chosen row. The index and the data both come from the
    // button, so they belong to the same list.
    if (pCombo == nullptr || pCombo->GetCurSel() < 0)
        return 0;
    return static_cast<int>(pCombo->GetItemData(pCombo->GetCurSel()));
}

int ZoomOfChoice(int nItem, LPCWSTR pszText, BOOL bPageBrowse)
{
    if (nItem < 0)
        return kZoomNothingChosen;
    // Tested by position, before the text is read: its text holds no number, so it would become 0
    // and be raised to the minimum. The browse list has six rows and does not reach this index.
    if (nItem == kZoomBestFitItem)
        return kZoomBestFit;
    // The text reads as a number up to its first non-digit (" 75%" is 75; "最佳大小" is 0).
    const std::string strUtf8 = pszText != nullptr ? Utf16ToUtf8(pszText) : std::string();
    const double dPercent = std::strtod(strUtf8.c_str(), nullptr);
    // Percent times ten gives per mille, with further decimals cut off: " 75%" becomes 750. The
    // limits follow, so 5% gives 50, raised to 100 in the normal view and to 250 in the page
    // browser.
    const int nZoom = static_cast<int>(dPercent * 10.0);
    if (bPageBrowse)
        return std::clamp(nZoom, kBrowseZoomMin, kBrowseZoomMax);
    return std::clamp(nZoom, kZoomMin, kZoomMax);
}

int GetChosenZoom()
{
    int nItem = -1;
    CString strText;
    if (!GetSelectedText(FindZoomCombo(), nItem, strText))
        return kZoomNothingChosen;
    CPageView* pView = ActivePageView();
    // The mode decides which limits ZoomOfChoice applies; without a page view the normal ones
    // hold.
    const BOOL bBrowse = pView != nullptr && pView->GetViewMode() == kPageViewModeBrowse;
    return ZoomOfChoice(nItem, strText, bBrowse);
}

CString FormatZoomText(int nZoom)
{
    CString str;
    // A whole percent leaves no remainder: 1250 gives " 125%", while 1255 gives " 125.5%".
    // OnZoomDropDown compares this text with its rows, so the format must agree with theirs.
    if (nZoom % 10 == 0)
        str.Format(u" %d%%", nZoom / 10);
    else
        str.Format(u" %.1f%%", nZoom / 10.0);
    return str;
}

int GetCurrentZoom(CString* pstrText)
{
    // Without a page view this value remains, and the text becomes " 100%".
    int nZoom = kZoomNothingChosen;
    // The view's own zoom is masked because it can carry the best-fit bit: 0x4000 combined with
    // 750 yields 750. The mask reaches 8191, enough for kZoomMax.
    if (CPageView* pView = ActivePageView()) {
        // While the focus is in the page thumbnail list its own zoom is shown.
        auto* pList = dynamic_cast<CPageGroupCtrl*>(pView->GetPageListWnd());
        if (pList != nullptr && IsPageListFocused())
            nZoom = pList->GetThumbZoom();
        else if (pView->GetViewMode() == kPageViewModeBrowse)
            nZoom = pView->GetPageBrowse().GetThumbZoom();
        else
            nZoom = pView->GetZoom() & kZoomPerMilleMask;
    }
    if (pstrText != nullptr)
        *pstrText = FormatZoomText(nZoom);
    return nZoom & 0xFFFF;
}

LPCWSTR FormatFontSize(int nSize)
{
    // Because the buffer is shared, a caller that needs the text longer copies it at once, as
    // OnUpdateFontSize does into a CString.
    static WCHAR s_szText[32];
    // The sign is dropped for the lookup, as a named size may arrive negated from
    // GetChosenFontSize.
    if (LPCWSTR pszName = GetFontSizeName(std::abs(nSize))) {
        size_t i = 0;
        // The bound leaves room for the terminator, so a longer name is cut to 31 characters.
        for (; pszName[i] != 0 && i + 1 < std::size(s_szText); ++i)
            s_szText[i] = pszName[i];
        s_szText[i] = 0;
        return s_szText;
    }
    CString strPattern;
    if (!strPattern.LoadString(kIdsFontSizePattern))
        strPattern = u"%d.1d";
    // A failed conversion gives an empty text, so the previous call's contents are not returned.
    if (FormatFixedPoint(UnitsToDecipoints(nSize), s_szText, static_cast<UINT>(std::size(s_szText)), strPattern) ==
        nullptr)
        s_szText[0] = 0;
    return s_szText;
}
