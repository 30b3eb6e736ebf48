#include "platform/ui/PrintSetupDialogWindow.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Memory.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PaintedChild.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::printdlg {
namespace setupwindow {

constexpr const WCHAR* kOrientationPictureClass = u"LumoraOrientationPicture";
// The page of the picture is three wide to four high, standing or lying.
constexpr int kPageShort = 3;
constexpr int kPageLong = 4;

// ---- The orientation picture: a page with a large letter, standing or on its side.

RECT PictureRect(const RECT& rcClient, bool bLandscape)
{
    const int nUnitsX = bLandscape ? kPageLong : kPageShort;
    const int nUnitsY = bLandscape ? kPageShort : kPageLong;
    const int nUnit =
        std::min((rcClient.right - rcClient.left - 2) / nUnitsX, (rcClient.bottom - rcClient.top - 2) / nUnitsY);
    if (nUnit <= 0)
        return RECT{};
    const int nWidth = nUnit * nUnitsX;
    const int nHeight = nUnit * nUnitsY;
    const int x = (rcClient.left + rcClient.right - nWidth) / 2;
    const int y = (rcClient.top + rcClient.bottom - nHeight) / 2;
    return RECT{x, y, x + nWidth, y + nHeight};
}

// The page's outline with its top right corner folded down.
void DrawFoldedPage(HDC hDC, const RECT& rcPage, COLORREF clrLine)
{
    const LONG nShortSide = std::min(rcPage.right - rcPage.left, rcPage.bottom - rcPage.top);
    const int nFold = std::max(2, static_cast<int>(nShortSide / 5));
    const POINT arrOutline[] = {{rcPage.left, rcPage.top},
                                {rcPage.right - 1 - nFold, rcPage.top},
                                {rcPage.right - 1, rcPage.top + nFold},
                                {rcPage.right - 1, rcPage.bottom - 1},
                                {rcPage.left, rcPage.bottom - 1}};
    HPEN hPen = CreatePen(PS_SOLID, 1, clrLine);
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    Polygon(hDC, arrOutline, static_cast<int>(std::size(arrOutline)));
    const POINT arrFold[] = {{rcPage.right - 1 - nFold, rcPage.top},
                             {rcPage.right - 1 - nFold, rcPage.top + nFold},
                             {rcPage.right, rcPage.top + nFold}};
    Polyline(hDC, arrFold, static_cast<int>(std::size(arrFold)));
    SelectObject(hDC, hOldBrush);
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
}

void DrawPageLetter(HDC hDC, const RECT& rcPage, COLORREF clrText)
{
    const int nHeight = std::min(rcPage.right - rcPage.left, rcPage.bottom - rcPage.top) * 3 / 4;
    if (nHeight < 4)
        return;
    HFONT hFont = CreateFontW(-nHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
    HGDIOBJ hOldFont = SelectObject(hDC, hFont);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, clrText);
    RECT rc = rcPage;
    DrawTextW(hDC, u"A", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hDC, hOldFont);
    DeleteObject(hFont);
}

void PaintOrientationPicture(HWND hWnd, HDC hDC)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    FillRect(hDC, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
    HWND hDlg = GetParent(hWnd);
    const bool bLandscape = IsChecked(hDlg, kIdSetupLandscape);
    const RECT rcPage = PictureRect(rcClient, bLandscape);
    if (rcPage.right <= rcPage.left)
        return;
    const COLORREF clr = GetSysColor(IsWindowEnabled(hWnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    DrawFoldedPage(hDC, rcPage, clr);
    DrawPageLetter(hDC, rcPage, clr);
}

// ---- The device mode's choices.

struct StartingChoice {
    const pagesetupdlg::PaperInfo* pPaper = nullptr;  // null: a size the list does not have
    bool bLandscape = false;
};

StartingChoice ReadStartingChoice(const PRINTDLGW& pd)
{
    StartingChoice choice;
    const DEVMODEW* pMode = LockDevMode(pd.hDevMode);
    if (!pMode) {
        choice.pPaper = pagesetupdlg::FindPaper(DMPAPER_A4);
        return choice;
    }
    choice.pPaper = pagesetupdlg::FindPaper(pMode->dmPaperSize);
    // A size given by its width and length alone is still the known paper it matches.
    if (!choice.pPaper && pMode->dmPaperWidth > 0 && pMode->dmPaperLength > 0)
        choice.pPaper = pagesetupdlg::FindPaperBySize(pMode->dmPaperWidth * 10L, pMode->dmPaperLength * 10L,
                                                      PSD_INHUNDREDTHSOFMILLIMETERS);
    choice.bLandscape = pMode->dmOrientation == DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    return choice;
}

// ---- The window of a PrintDlgW call that has no dialog object of its own.

CDialogTemplate MakeSetupTemplate()
{
    CDialogTemplate d(u"打印设置", 300, 180, CDialogTemplate::kDefaultStyle | DS_CENTER);
    AddPrinterGroup(d, 286, 223, 227);
    d.AddGroupBox(u"纸张", kIdSetupPaperGroup, 7, 99, 188, 52);
    d.AddLabel(u"大小(&Z):", kIdSetupSizeLabel, 15, 115, 36, 8);
    d.AddComboBox(kIdSetupPaperSize, 53, 113, 134, 120);
    d.AddLabel(u"来源(&S):", kIdSetupSourceLabel, 15, 133, 36, 8);
    d.AddComboBox(kIdSetupPaperSource, 53, 131, 134, 60);
    d.AddGroupBox(u"方向", kIdSetupOrientationGroup, 201, 99, 92, 52);
    d.AddControl(kOrientationPictureClass, u"", kIdOrientationPicture, 0, 207, 110, 30, 36);
    d.AddRadioButton(u"纵向(&O)", kIdSetupPortrait, 243, 114, 46, 10, /*bGroup=*/true);
    d.AddRadioButton(u"横向(&A)", kIdSetupLandscape, 243, 132, 46, 10);
    d.AddDefPushButton(u"确定", IDOK, 183, 159, 50, 14);
    d.AddPushButton(u"取消", IDCANCEL, 243, 159, 50, 14);
    return d;
}

} // namespace setupwindow

const CDialogTemplate& CPrintSetupDialogWindow::StandardTemplate()
{
    static const CDialogTemplate t = setupwindow::MakeSetupTemplate();
    return t;
}

const CDialogTemplate* CPrintSetupDialogWindow::TemplateFor(const PRINTDLGW& pd)
{
    lumora::ui::RegisterPaintedChild<setupwindow::PaintOrientationPicture>(setupwindow::kOrientationPictureClass);
    return ChooseTemplate((pd.Flags & PD_ENABLESETUPTEMPLATE) != 0, pd.lpSetupTemplateName, StandardTemplate());
}

void CPrintSetupDialogWindow::Init(HWND hDlg)
{
    m_bFilling = true;
    FillPrinterGroup(hDlg, m_pd);
    const setupwindow::StartingChoice choice = setupwindow::ReadStartingChoice(m_pd);
    pagesetupdlg::FillPaperSizeList(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)), choice.pPaper);
    pagesetupdlg::FillPaperSourceList(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSource)));
    CheckRadioButton(hDlg, static_cast<int>(kIdSetupPortrait), static_cast<int>(kIdSetupLandscape),
                     static_cast<int>(choice.bLandscape ? kIdSetupLandscape : kIdSetupPortrait));
    RedrawItem(hDlg, kIdOrientationPicture);
    m_bFilling = false;
    if ((m_pd.Flags & PD_ENABLESETUPHOOK) && m_pd.lpfnSetupHook)
        m_pd.lpfnSetupHook(hDlg, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_pd));
}

void CPrintSetupDialogWindow::OnCommand(HWND hDlg, UINT nID, UINT nCode)
{
    if (m_bFilling)
        return;
    if (nCode == BN_CLICKED && (nID == kIdSetupPortrait || nID == kIdSetupLandscape))
        RedrawItem(hDlg, kIdOrientationPicture);
}

CommonDialogAnswer CPrintSetupDialogWindow::ReadAnswer(HWND hDlg) const
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    const CString strPrinter = ChosenPrinter(hDlg);
    if (!strPrinter.IsEmpty())
        answer.arrStrings.push_back(u"printer=" + strPrinter);
    if (const auto* pPaper = pagesetupdlg::ChosenPaperSize(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)))) {
        CString str;
        str.Format(u"papersize=%d", pPaper->nDmPaper);
        answer.arrStrings.push_back(str);
    }
    // A template without the orientation buttons leaves the orientation as it was.
    if (GetDlgItem(hDlg, static_cast<int>(kIdSetupPortrait)) || GetDlgItem(hDlg, static_cast<int>(kIdSetupLandscape))) {
        const bool bLandscape = IsChecked(hDlg, kIdSetupLandscape);
        answer.arrStrings.push_back(CString(u"orientation=") + (bLandscape ? u"landscape" : u"portrait"));
    }
    return answer;
}

bool CPrintSetupDialogWindow::Accept(HWND hDlg)
{
    ApplySetupAnswer(m_pd, ReadAnswer(hDlg));
    return true;
}

INT_PTR RunPrintSetupDialogWindow(PRINTDLGW& pd, HWND hOwner, CPrintDialog* pDialog)
{
    CPrintSetupDialogWindow window(pd);
    return RunPrintWindow(window, CPrintSetupDialogWindow::TemplateFor(pd), hOwner, pDialog);
}

} // namespace lumora::printdlg
