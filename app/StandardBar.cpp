#include "app/StandardBar.h"

#include <algorithm>
#include <vector>

#include "app/MainFrame.h"
#include "app/TableCreaterButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_SERIAL(CStandardBar, CMFCToolBar, 1)

namespace standard_bar {

// The box's border, text margins and drop button around its widest entry.
constexpr int kZoomComboChrome = 8 + 16;
// The box's usual width in width units, that of a language that asks for no more.
constexpr int kUsualZoomUnits = 7;

// The width of the widest text in the control font the box draws with.
int WidestText(CWnd& bar, const std::vector<CString>& arrTexts)
{
    CClientDC dc(&bar);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    int cxWidest = 0;
    for (const CString& str : arrTexts) {
        SIZE size{};
        if (::GetTextExtentPoint32W(dc.GetSafeHdc(), str.GetString(), str.GetLength(), &size))
            cxWidest = std::max(cxWidest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return cxWidest;
}

} // namespace standard_bar

void CStandardBar::OnReset()
{
    // The bar's width unit gives the box its width in the UI language's units; what its widest
    // entry needs beyond the usual seven units ("最佳大小" in a CJK face) is added, so that no
    // entry is cut and a language that asks for a wider box still gets it wider.
    const std::vector<CString> arrSteps = SplitStringResource(kIdsZoomList);
    const int nUnit = GetToolBarWidthUnit(this);
    const int cxNeeded = standard_bar::WidestText(*this, arrSteps) + standard_bar::kZoomComboChrome;
    const int cx = nUnit * GetComboWidthUnits() + std::max(0, cxNeeded - nUnit * standard_bar::kUsualZoomUnits);
    CMFCToolBarComboBoxButton zoom(kIdZoomCombo, GetDefaultImage(kIdZoomCombo), CBS_DROPDOWN | WS_VSCROLL, cx);
    zoom.SetDropDownHeight(kComboDropDownHeight);
    for (const CString& strStep : arrSteps)
        zoom.AddItem(strStep);
    zoom.SelectItem(kZoomComboDefaultItem, /*bNotify=*/FALSE);
    ReplaceAtCommand(*this, kIdZoomCombo, zoom);
    // The insert-table button opens the size picker; the frame's reset does the same when it
    // hears of one.
    CString strTable;
    strTable.LoadString(kIdsInsertTableButton);
    ReplaceAtCommand(*this, kIdInsertTable, CTableCreaterButton(kIdInsertTable, strTable));
}

BOOL CStandardBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_DROPDOWN && LOWORD(wParam) == kIdZoomCombo)
        if (CWnd* pFrame = GetDockSiteFrameWnd(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    return CMFCToolBar::OnCommand(wParam, lParam);
}
