/*
 * Runs the print set-up window, in which the user picks a printer, a paper and an orientation.
 * RunPrintSetupDialogWindow passes the logic object to the shared run function; Init fills the
 * controls from the record, OnCommand follows changes, and Accept applies the answer read from the
 * controls. m_papers and the paper list belong together: a listed paper's item holds its index in
 * the vector, so the choice has to be read before the vector is replaced and the list refilled
 * afterwards. The orientation picture stores nothing and reads the landscape button whenever it
 * paints.
 */
#include "platform/ui/PrintSetupDialogWindow.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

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
    // The unit is the largest whole number of pixels that fits both ways, with a pixel spare at
    // each edge. A client area of 60 by 72 gives an upright page min(58 / 3, 70 / 4) = 17, so 51
    // by 68 at (4, 2); lying, the unit is 14 and the page 56 by 42 at (2, 15).
    const int nUnitsX = bLandscape ? kPageLong : kPageShort;
    const int nUnitsY = bLandscape ? kPageShort : kPageLong;
    const int nUnit =
        std::min((rcClient.right - rcClient.left - 2) / nUnitsX, (rcClient.bottom - rcClient.top - 2) / nUnitsY);
    // A client area too small for one unit gives an empty rectangle, at which
    // PaintOrientationPicture stops after clearing the background.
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
    // The rectangle's right and bottom are exclusive, so the outline's last pixels lie at right -
    // 1 and bottom - 1. A short side of 51 gives a fold of 10.
    const POINT arrOutline[] = {{rcPage.left, rcPage.top},
                                {rcPage.right - 1 - nFold, rcPage.top},
                                {rcPage.right - 1, rcPage.top + nFold},
                                {rcPage.right - 1, rcPage.bottom - 1},
                                {rcPage.left, rcPage.bottom - 1}};
    HPEN hPen = CreatePen(PS_SOLID, 1, clrLine);
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    Polygon(hDC, arrOutline, static_cast<int>(std::size(arrOutline)));
    // The fold is drawn after the polygon, whose white filling would cover it. Polyline does not
    // draw its last point, so ending at right makes the line reach the page's edge at right - 1.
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
    // A short side of 51 gives a letter 38 high; a short side of 3 gives 2, and the page stays
    // without a letter. The minus sign below asks for the height of the characters, not of the
    // whole line cell.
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

// ---- The chosen printer's papers and the device mode's choices.

// The item of a size the printer's list does not have.
constexpr LPARAM kCustomPaperItem = -1;

std::vector<printers::PrinterPaper> PapersOf(const CString& strPrinter)
{
    // An unknown printer gives an empty list, which FillPaperList shows as the custom size alone.
    const auto printer = FindPrinterNamed(strPrinter);
    return printer ? printer->papers : std::vector<printers::PrinterPaper>{};
}

struct StartingChoice {
    std::optional<short> nPaper;  // none: a size the list does not have
    bool bLandscape = false;
};

StartingChoice ReadStartingChoice(const PRINTDLGW& pd, const std::vector<printers::PrinterPaper>& papers)
{
    StartingChoice choice;
    const DEVMODEW* pMode = LockDevMode(pd.hDevMode);
    if (!pMode) {
        // Without a device mode the start is the printer's first paper, upright; a printer without
        // papers leaves the choice empty.
        if (!papers.empty())
            choice.nPaper = papers.front().nId;
        return choice;
    }
    // The paper's number comes first, and the measures are tried only if no number matched: an
    // unlisted dmPaperSize with width 2100 and length 2970 picks the first paper listed with those
    // measures.
    for (const printers::PrinterPaper& paper : papers)
        if (paper.nId == pMode->dmPaperSize)
            choice.nPaper = paper.nId;
    // A size given by its width and length alone is still the paper it matches.
    for (const printers::PrinterPaper& paper : papers)
        if (!choice.nPaper && paper.nWidth == pMode->dmPaperWidth && paper.nLength == pMode->dmPaperLength)
            choice.nPaper = paper.nId;
    choice.bLandscape = pMode->dmOrientation == DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    return choice;
}

void FillPaperList(HWND hCombo, const std::vector<printers::PrinterPaper>& papers, std::optional<short> nStart)
{
    if (!hCombo)
        return;
    SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    bool bChosen = false;
    for (size_t i = 0; i < papers.size(); ++i) {
        const LRESULT nItem = SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(papers[i].strName.c_str()));
        // The index is stored with the item, so finding the paper again does not depend on where
        // the list put the item.
        SendMessageW(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nItem), static_cast<LPARAM>(i));
        if (nStart && papers[i].nId == *nStart && !bChosen) {
            SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
            bChosen = true;
        }
    }
    if (bChosen)
        return;
    // No match, or no starting paper at all, ends in the custom item, whose -1 cannot be taken for
    // an index.
    const LRESULT nItem = SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"自定义大小"));
    SendMessageW(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nItem), kCustomPaperItem);
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
}

// The id of the paper chosen in the list; none for the custom size or no choice.
std::optional<short> ChosenPaper(HWND hCombo, const std::vector<printers::PrinterPaper>& papers)
{
    const LRESULT nItem = hCombo ? SendMessageW(hCombo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (nItem < 0)
        return std::nullopt;
    const LRESULT nData = SendMessageW(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0);
    // kCustomPaperItem is negative and ends here. The vector has to be the one the list was filled
    // from, or an index would name a different paper.
    if (nData < 0 || static_cast<size_t>(nData) >= papers.size())
        return std::nullopt;
    return papers[static_cast<size_t>(nData)].nId;
}

// ---- The window of a PrintDlgW call that has no dialog object of its own.

CDialogTemplate MakeSetupTemplate()
{
    CDialogTemplate d(u"打印设置", 300, 180, CDialogTemplate::kDefaultStyle | DS_CENTER);
    // The value lines, 58 + 227, and the properties button, 223 + 62, both end at 285, inside the
    // group box that ends at 293.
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
    // The printer list has to be filled by now, as its choice decides the papers. Without such a
    // list in the template, the record's device name is used.
    m_papers = setupwindow::PapersOf(ChosenPrinter(hDlg).IsEmpty() ? ReadDevName(m_pd.hDevNames, DevName::Device)
                                                                    : ChosenPrinter(hDlg));
    const setupwindow::StartingChoice choice = setupwindow::ReadStartingChoice(m_pd, m_papers);
    setupwindow::FillPaperList(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)), m_papers, choice.nPaper);
    pagesetupdlg::FillPaperSourceList(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSource)));
    CheckRadioButton(hDlg, static_cast<int>(kIdSetupPortrait), static_cast<int>(kIdSetupLandscape),
                     static_cast<int>(choice.bLandscape ? kIdSetupLandscape : kIdSetupPortrait));
    RedrawItem(hDlg, kIdOrientationPicture);
    m_bFilling = false;
    // m_bFilling is off by now, so what the hook changes goes through OnCommand like a user's
    // change.
    if ((m_pd.Flags & PD_ENABLESETUPHOOK) && m_pd.lpfnSetupHook)
        m_pd.lpfnSetupHook(hDlg, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_pd));
}

void CPrintSetupDialogWindow::OnCommand(HWND hDlg, UINT nID, UINT nCode)
{
    if (m_bFilling)
        return;
    if (nCode == BN_CLICKED && (nID == kIdSetupPortrait || nID == kIdSetupLandscape))
        RedrawItem(hDlg, kIdOrientationPicture);
    if (nCode == CBN_SELCHANGE && nID == kIdPrinterName)
        OnPrinterChanged(hDlg);
}

void CPrintSetupDialogWindow::OnPrinterChanged(HWND hDlg)
{
    const CString strPrinter = ChosenPrinter(hDlg);
    FillPrinterDetails(hDlg, strPrinter);
    // The paper chosen stays when the new printer has it, else its first paper is chosen.
    HWND hSize = GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize));
    // This has to come before m_papers is replaced, since the list's stored indexes still refer to
    // the old printer's papers.
    const std::optional<short> nChosen = setupwindow::ChosenPaper(hSize, m_papers);
    m_papers = setupwindow::PapersOf(strPrinter);
    const auto hasChosen = [&](const printers::PrinterPaper& paper) { return paper.nId == *nChosen; };
    // hasChosen reads *nChosen, so nChosen has to be tested first.
    const bool bKept = nChosen && std::any_of(m_papers.begin(), m_papers.end(), hasChosen);
    std::optional<short> nStart = bKept ? nChosen : std::nullopt;
    // Paper 9 stays chosen if the new printer has it; with a new list of 1 and 5 the start becomes
    // 1. A custom size stays custom, because nChosen is then empty.
    if (!nStart && nChosen && !m_papers.empty())
        nStart = m_papers.front().nId;
    m_bFilling = true;
    setupwindow::FillPaperList(hSize, m_papers, nStart);
    m_bFilling = false;
}

CommonDialogAnswer CPrintSetupDialogWindow::ReadAnswer(HWND hDlg) const
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    const CString strPrinter = ChosenPrinter(hDlg);
    if (!strPrinter.IsEmpty())
        answer.arrStrings.push_back(u"printer=" + strPrinter);
    // The custom size gives no papersize entry. Paper 9 lying on its side gives papersize=9 and
    // orientation=landscape.
    if (const auto nPaper = setupwindow::ChosenPaper(GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)), m_papers)) {
        CString str;
        str.Format(u"papersize=%d", *nPaper);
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
    // Unlike the print dialog's Accept, this one has no refusal, so it always lets the window
    // close.
    ApplySetupAnswer(m_pd, ReadAnswer(hDlg));
    return true;
}

INT_PTR RunPrintSetupDialogWindow(PRINTDLGW& pd, HWND hOwner, CPrintDialog* pDialog)
{
    // The object holds a reference to pd and the papers behind the list, and stays on this stack
    // frame for the whole modal run.
    CPrintSetupDialogWindow window(pd);
    return RunPrintWindow(window, CPrintSetupDialogWindow::TemplateFor(pd), hOwner, pDialog);
}

} // namespace lumora::printdlg
