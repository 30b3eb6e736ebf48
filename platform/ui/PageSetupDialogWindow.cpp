/*
 * Builds and runs the page set-up window: its template, its painted preview and the logic behind
 * its controls. The logic holds the portrait paper, an orientation flag and the margins, in the
 * record's unit. Init shows them, and OnCommand takes edits into them and redraws the preview,
 * which reads them through a pointer stored on its window. OK goes through Accept, which checks
 * the margins and turns the values into the answer strings that ApplyAnswer reads, so the window
 * and a host's answer take one path into the record.
 */
#include "platform/ui/PageSetupDialogWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/base/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PaintedChild.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::pagesetupdlg {
namespace {

constexpr const WCHAR* kPreviewClass = u"LumoraPageSetupPreview";
constexpr UINT kMarginIds[4] = {kIdLeft, kIdTop, kIdRight, kIdBottom};
// The list's item data of the size the dialog began with when the list has no such paper.
constexpr DWORD_PTR kStartingPaperItem = 0xFFFF;
// Must not exceed kPreviewInset, or the shadow of a page that fills its box would be cut off at
// the control's edge.
constexpr int kShadowOffset = 4;
constexpr int kPreviewInset = 10;
constexpr COLORREF kMarginLineColor = RGB(128, 128, 128);
constexpr COLORREF kTextLineColor = RGB(192, 192, 192);
// Room for what a margin field can hold.
constexpr int kMarginTextChars = 64;

// ---- The preview: the page, its shadow, the margins as dotted lines and grey lines of text.

RECT PageRectIn(const RECT& rcClient, POINT ptPage)
{
    const int nBoxWidth = rcClient.right - rcClient.left - 2 * kPreviewInset;
    const int nBoxHeight = rcClient.bottom - rcClient.top - 2 * kPreviewInset;
    // No room or no page gives an empty rectangle, on which PaintPreview stops after the
    // background.
    if (nBoxWidth <= 0 || nBoxHeight <= 0 || ptPage.x <= 0 || ptPage.y <= 0)
        return RECT{};
    int nWidth = nBoxWidth;
    int nHeight = static_cast<int>(static_cast<long long>(nBoxWidth) * ptPage.y / ptPage.x);
    // The full width is tried first. In a 200 x 120 client the box is 180 x 100; A4 of 21000 x
    // 29700 would be 254 high, so it becomes 70 x 100 at (65, 10).
    if (nHeight > nBoxHeight) {
        nHeight = nBoxHeight;
        nWidth = static_cast<int>(static_cast<long long>(nBoxHeight) * ptPage.x / ptPage.y);
    }
    const int x = (rcClient.left + rcClient.right - nWidth) / 2;
    const int y = (rcClient.top + rcClient.bottom - nHeight) / 2;
    return RECT{x, y, x + std::max(nWidth, 1), y + std::max(nHeight, 1)};
}

int Scale(LONG nValue, int nPixels, LONG nTotal)
{
    // A margin of 2500 on a page 21000 wide and drawn 70 pixels wide gives 8. The 64-bit product
    // keeps large margins from overflowing.
    return nTotal > 0 ? static_cast<int>(static_cast<long long>(nValue) * nPixels / nTotal) : 0;
}

void DrawTextLines(HDC hDC, const RECT& rcText)
{
    if (rcText.right - rcText.left < 4 || rcText.bottom - rcText.top < 4)
        return;
    HPEN hPen = CreatePen(PS_SOLID, 1, kTextLineColor);
    HGDIOBJ hOld = SelectObject(hDC, hPen);
    const int nWidth = rcText.right - rcText.left;
    int nLine = 0;
    for (int y = rcText.top + 2; y < rcText.bottom - 1; y += 4, ++nLine) {
        // Every fifth line ends a paragraph early.
        const int nLength = nLine % 5 == 4 ? nWidth * 3 / 5 : nWidth - 2;
        MoveToEx(hDC, rcText.left + 1, y, nullptr);
        LineTo(hDC, rcText.left + 1 + nLength, y);
    }
    // The old pen goes back first, because a pen still selected into a device context must not be
    // deleted.
    SelectObject(hDC, hOld);
    DeleteObject(hPen);
}

void DrawMarginLines(HDC hDC, const RECT& rcPage, const RECT& rcText)
{
    HPEN hPen = CreatePen(PS_DOT, 1, kMarginLineColor);
    HGDIOBJ hOld = SelectObject(hDC, hPen);
    const int arrX[2] = {rcText.left, rcText.right};
    const int arrY[2] = {rcText.top, rcText.bottom};
    for (int x : arrX) {
        MoveToEx(hDC, x, rcPage.top + 1, nullptr);
        LineTo(hDC, x, rcPage.bottom - 1);
    }
    for (int y : arrY) {
        MoveToEx(hDC, rcPage.left + 1, y, nullptr);
        LineTo(hDC, rcPage.right - 1, y);
    }
    SelectObject(hDC, hOld);
    DeleteObject(hPen);
}

void PaintPreview(HWND hWnd, HDC hDC)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    FillRect(hDC, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
    // Init stores this pointer. A paint that comes before it finds null and leaves just the
    // background.
    const auto* pWindow = reinterpret_cast<const CPageSetupDialogWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (!pWindow)
        return;
    const POINT ptPage = pWindow->PageSize();
    const RECT rcPage = PageRectIn(rcClient, ptPage);
    if (rcPage.right <= rcPage.left)
        return;
    RECT rcShadow = rcPage;
    OffsetRect(&rcShadow, kShadowOffset, kShadowOffset);
    FillRect(hDC, &rcShadow, GetSysColorBrush(COLOR_BTNSHADOW));
    HGDIOBJ hOldPen = SelectObject(hDC, GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    Rectangle(hDC, rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
    SelectObject(hDC, hOldBrush);
    SelectObject(hDC, hOldPen);
    const RECT& rcMargin = pWindow->Margins();
    const int nWidth = rcPage.right - rcPage.left;
    const int nHeight = rcPage.bottom - rcPage.top;
    // Rectangle leaves out the right and bottom coordinates, so the black border lies at right - 1
    // and bottom - 1, and those two margins are measured from there.
    const RECT rcText{rcPage.left + Scale(rcMargin.left, nWidth, ptPage.x),
                      rcPage.top + Scale(rcMargin.top, nHeight, ptPage.y),
                      rcPage.right - 1 - Scale(rcMargin.right, nWidth, ptPage.x),
                      rcPage.bottom - 1 - Scale(rcMargin.bottom, nHeight, ptPage.y)};
    // Margins may meet or cross while they are being typed, since Accept is what checks them; the
    // page is then shown without lines.
    if (rcText.left >= rcText.right || rcText.top >= rcText.bottom)
        return;
    if (!(pWindow->Flags() & PSD_DISABLEPAGEPAINTING))
        DrawTextLines(hDC, rcText);
    DrawMarginLines(hDC, rcPage, rcText);
}

// The side of a margins rectangle that a margin field edits.
LONG& PageSetupRectSide(RECT& rc, UINT nID)
{
    switch (nID) {
    case kIdLeft: return rc.left;
    case kIdTop: return rc.top;
    case kIdRight: return rc.right;
    // Any ID but the three above means the bottom side, so callers must pass one of kMarginIds.
    default: return rc.bottom;
    }
}

// One hundred (millimetres) or one thousand (inches) record units to the field's unit.
LONG UnitsPerFieldUnit(DWORD dwFlags) { return (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 100 : 1000; }

CDialogTemplate MakeTemplate(LPCWSTR pszMarginsTitle)
{
    CDialogTemplate d(u"页面设置", 300, 239, CDialogTemplate::kDefaultStyle | DS_CENTER);
    d.AddControl(kPreviewClass, u"", kIdPreview, 0, 7, 7, 286, 96);
    d.AddGroupBox(u"纸张", kIdPaperGroup, 7, 108, 286, 46);
    // A label's mnemonic moves the focus to the next control in the template, so a label has to
    // stay directly before its field.
    d.AddLabel(u"大小(&Z):", kIdSizeLabel, 15, 123, 36, 8);
    d.AddComboBox(kIdPaperSize, 55, 121, 230, 120);
    d.AddLabel(u"来源(&S):", kIdSourceLabel, 15, 139, 36, 8);
    d.AddComboBox(kIdPaperSource, 55, 137, 230, 60);
    d.AddGroupBox(u"方向", kIdOrientationGroup, 7, 160, 74, 52);
    d.AddRadioButton(u"纵向(&O)", kIdPortrait, 15, 175, 58, 10, /*bGroup=*/true);
    d.AddRadioButton(u"横向(&A)", kIdLandscape, 15, 193, 58, 10);
    d.AddGroupBox(pszMarginsTitle, kIdMarginsGroup, 87, 160, 206, 52);
    // WS_GROUP starts a new group, so the one opened by the portrait button cannot run on into the
    // margin fields.
    d.AddControl(u"STATIC", u"左(&L):", kIdLeftLabel, SS_LEFT | WS_GROUP, 97, 176, 28, 8);
    d.AddEdit(kIdLeft, 127, 174, 44, 12);
    d.AddLabel(u"右(&R):", kIdRightLabel, 189, 176, 28, 8);
    d.AddEdit(kIdRight, 219, 174, 44, 12);
    d.AddLabel(u"上(&T):", kIdTopLabel, 97, 194, 28, 8);
    d.AddEdit(kIdTop, 127, 192, 44, 12);
    d.AddLabel(u"下(&B):", kIdBottomLabel, 189, 194, 28, 8);
    d.AddEdit(kIdBottom, 219, 192, 44, 12);
    d.AddPushButton(u"打印机(&P)...", kIdPrinter, 7, 218, 62, 14);
    d.AddDefPushButton(u"确定", IDOK, 183, 218, 50, 14);
    d.AddPushButton(u"取消", IDCANCEL, 243, 218, 50, 14);
    return d;
}

} // namespace

void FillPaperSizeList(HWND hCombo, const PaperInfo* pStart)
{
    if (!hCombo)
        return;
    SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    int nCount = 0;
    const PaperInfo* pPapers = KnownPapers(nCount);
    for (int i = 0; i < nCount; ++i) {
        const LRESULT nItem = SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pPapers[i].pszName));
        // The item data is the paper's index in the table, so the choice is found whatever order
        // the box keeps its items in.
        SendMessageW(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nItem), i);
        if (pStart == &pPapers[i])
            SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    }
    if (pStart)
        return;
    const LRESULT nItem = SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"自定义大小"));
    // This value lies beyond the table's indexes, so ChosenPaperSize answers null for the entry.
    SendMessageW(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nItem), static_cast<LPARAM>(kStartingPaperItem));
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
}

const PaperInfo* ChosenPaperSize(HWND hCombo)
{
    const LRESULT nItem = hCombo ? SendMessageW(hCombo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (nItem < 0)
        return nullptr;
    const auto nData = static_cast<DWORD_PTR>(SendMessageW(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0));
    int nCount = 0;
    const PaperInfo* pPapers = KnownPapers(nCount);
    return nData < static_cast<DWORD_PTR>(nCount) ? &pPapers[nData] : nullptr;
}

void FillPaperSourceList(HWND hCombo)
{
    if (!hCombo)
        return;
    SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"自动选择"));
    SendMessageW(hCombo, CB_SETCURSEL, 0, 0);
}

CPageSetupDialogWindow::CPageSetupDialogWindow(PAGESETUPDLGW& psd) : m_psd(psd), m_rcMargin(psd.rtMargin)
{
    // A page of 29700 x 21000 is kept as portrait 21000 x 29700 plus the flag, so paper and
    // orientation can change independently. A square page counts as portrait.
    m_bLandscape = psd.ptPaperSize.x > psd.ptPaperSize.y;
    m_ptPortrait = m_bLandscape ? POINT{psd.ptPaperSize.y, psd.ptPaperSize.x} : psd.ptPaperSize;
    m_ptStart = m_ptPortrait;
}

const CDialogTemplate& CPageSetupDialogWindow::StandardTemplate(DWORD dwFlags)
{
    // The preview's window class must exist before a dialog is made from a template that names it.
    lumora::ui::RegisterPaintedChild<PaintPreview>(kPreviewClass);
    static const CDialogTemplate tMetric = MakeTemplate(u"页边距(毫米)");
    static const CDialogTemplate tInches = MakeTemplate(u"页边距(英寸)");
    return (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS) ? tMetric : tInches;
}

bool CPageSetupDialogWindow::ParseMargin(const CString& str, DWORD dwFlags, LONG& nValue)
{
    const std::string s = Utf16ToUtf8(str);
    const char* p = s.c_str();
    // Blanks are skipped by hand because from_chars does not skip them. It reads a point as the
    // decimal mark in every locale, which is what FormatMargin writes.
    while (*p == ' ')
        ++p;
    double d = 0;
    // The number leads; a unit or anything else after it is left out.
    const auto result = std::from_chars(p, s.c_str() + s.size(), d, std::chars_format::fixed);
    // from_chars also accepts inf and nan, hence isfinite. The limit of 10000 keeps the largest
    // product at 10000 * 1000, well within a LONG.
    if (result.ec != std::errc() || !std::isfinite(d) || d < 0 || d > 10000)
        return false;
    // Rounding matters: 0.29 * 100 comes out slightly below 29 and would be cut to 28. In
    // millimetres "25.4" gives 2540.
    nValue = std::lround(d * static_cast<double>(UnitsPerFieldUnit(dwFlags)));
    return true;
}

CString CPageSetupDialogWindow::FormatMargin(LONG nValue, DWORD dwFlags)
{
    const LONG nPer = UnitsPerFieldUnit(dwFlags);
    const int nDigits = nPer == 100 ? 2 : 3;
    CString str;
    str.Format(u"%ld", nValue / nPer);
    LONG nFraction = nValue % nPer;
    if (nFraction == 0)
        return str;
    CString strFraction;
    // The padding keeps the fraction's leading zeros: 1050 thousandths give "050", then "05" and
    // so "1.05", where an unpadded 50 would read "1.5".
    strFraction.Format(u"%0*ld", nDigits, nFraction);
    while (strFraction.GetLength() > 0 && strFraction[strFraction.GetLength() - 1] == u'0')
        strFraction = strFraction.Left(strFraction.GetLength() - 1);
    return str + u"." + strFraction;
}

POINT CPageSetupDialogWindow::PageSize() const
{
    return m_bLandscape ? POINT{m_ptPortrait.y, m_ptPortrait.x} : m_ptPortrait;
}

LONG& CPageSetupDialogWindow::MarginFor(UINT nID) { return PageSetupRectSide(m_rcMargin, nID); }

LONG CPageSetupDialogWindow::MinimumFor(UINT nID) const { return PageSetupRectSide(m_psd.rtMinMargin, nID); }

void CPageSetupDialogWindow::Init(HWND hDlg)
{
    // Setting a field's text sends EN_CHANGE, which OnCommand would take for typing. The flag
    // makes it ignore commands until the controls are filled.
    m_bFilling = true;
    // The preview keeps a bare pointer to this object, which therefore has to outlive the dialog.
    if (HWND hPreview = GetDlgItem(hDlg, static_cast<int>(kIdPreview)))
        SetWindowLongPtrW(hPreview, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FillPaperSizeList(GetDlgItem(hDlg, static_cast<int>(kIdPaperSize)),
                      FindPaperBySize(m_ptPortrait.x, m_ptPortrait.y, m_psd.Flags));
    FillPaperSourceList(GetDlgItem(hDlg, static_cast<int>(kIdPaperSource)));
    CheckRadioButton(hDlg, static_cast<int>(kIdPortrait), static_cast<int>(kIdLandscape),
                     static_cast<int>(m_bLandscape ? kIdLandscape : kIdPortrait));
    for (UINT nID : kMarginIds)
        SetDlgItemTextW(hDlg, static_cast<int>(nID), FormatMargin(MarginFor(nID), m_psd.Flags));
    const bool bPaper = !(m_psd.Flags & PSD_DISABLEPAPER);
    printdlg::EnableItems(hDlg, {kIdPaperGroup, kIdSizeLabel, kIdPaperSize, kIdSourceLabel, kIdPaperSource}, bPaper);
    printdlg::EnableItems(hDlg, {kIdOrientationGroup, kIdPortrait, kIdLandscape}, !(m_psd.Flags & PSD_DISABLEORIENTATION));
    printdlg::EnableItems(hDlg, {kIdMarginsGroup, kIdLeftLabel, kIdLeft, kIdRightLabel, kIdRight, kIdTopLabel, kIdTop,
                       kIdBottomLabel, kIdBottom},
                !(m_psd.Flags & PSD_DISABLEMARGINS));
    // The printer is chosen in the print set-up dialog, not from here.
    printdlg::EnableItems(hDlg, {kIdPrinter}, false);
    m_bFilling = false;
    // The hook runs last, with the controls filled and the flag down, so a margin it writes is
    // taken like a typed one.
    if ((m_psd.Flags & PSD_ENABLEPAGESETUPHOOK) && m_psd.lpfnPageSetupHook)
        m_psd.lpfnPageSetupHook(hDlg, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_psd));
}

void CPageSetupDialogWindow::SelectPaper(HWND hDlg)
{
    HWND hSize = GetDlgItem(hDlg, static_cast<int>(kIdPaperSize));
    // ChosenPaperSize answers null both for no selection and for the custom entry. The first is
    // sorted out here and keeps the current paper, the second brings back the starting size.
    if (SendMessageW(hSize, CB_GETCURSEL, 0, 0) < 0)
        return;
    const PaperInfo* pPaper = ChosenPaperSize(hSize);
    if (!pPaper) {
        m_ptPortrait = m_ptStart;
        return;
    }
    m_ptPortrait = POINT{TenthsMmToUnits(pPaper->nWidth, m_psd.Flags), TenthsMmToUnits(pPaper->nHeight, m_psd.Flags)};
}

void CPageSetupDialogWindow::TakeMargin(HWND hDlg, UINT nID, bool bRewrite)
{
    LONG nValue = 0;
    const bool bNumber = ParseMargin(printdlg::ItemText(hDlg, nID, kMarginTextChars), m_psd.Flags, nValue);
    // While the user types, the number is taken as it stands and the text is left alone. On
    // leaving the field it is raised to the minimum and written back: with a minimum of 423, "2"
    // counts as 200 at first and then becomes "4.23". Text without a number falls back to the last
    // number taken.
    if (bNumber)
        MarginFor(nID) = bRewrite ? std::max(nValue, MinimumFor(nID)) : nValue;
    if (bRewrite) {
        // Without the flag this write would come back through OnCommand as another edit.
        m_bFilling = true;
        SetDlgItemTextW(hDlg, static_cast<int>(nID), FormatMargin(MarginFor(nID), m_psd.Flags));
        m_bFilling = false;
    }
}

void CPageSetupDialogWindow::UpdatePreview(HWND hDlg) const
{
    printdlg::RedrawItem(hDlg, kIdPreview);
}

void CPageSetupDialogWindow::OnCommand(HWND hDlg, UINT nID, UINT nCode)
{
    if (m_bFilling)
        return;
    if (nID == kIdPaperSize && nCode == CBN_SELCHANGE) {
        SelectPaper(hDlg);
    } else if ((nID == kIdPortrait || nID == kIdLandscape) && nCode == BN_CLICKED) {
        // Turning the page changes the flag alone; the margins stay with their sides.
        m_bLandscape = nID == kIdLandscape;
    } else if (std::find(std::begin(kMarginIds), std::end(kMarginIds), nID) != std::end(kMarginIds) &&
               (nCode == EN_CHANGE || nCode == EN_KILLFOCUS)) {
        TakeMargin(hDlg, nID, /*bRewrite=*/nCode == EN_KILLFOCUS);
    } else {
        return;
    }
    UpdatePreview(hDlg);
}

CommonDialogAnswer CPageSetupDialogWindow::ReadAnswer() const
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    CString str;
    // The paper is given in portrait even for a landscape page, because ApplyAnswer turns it by
    // the orientation string. The numbers are in the record's unit, as ApplyAnswer expects.
    str.Format(u"paper=%ld,%ld", m_ptPortrait.x, m_ptPortrait.y);
    answer.arrStrings.push_back(str);
    answer.arrStrings.push_back(CString(u"orientation=") + (m_bLandscape ? u"landscape" : u"portrait"));
    str.Format(u"margins=%ld,%ld,%ld,%ld", m_rcMargin.left, m_rcMargin.top, m_rcMargin.right, m_rcMargin.bottom);
    answer.arrStrings.push_back(str);
    return answer;
}

bool CPageSetupDialogWindow::Accept(HWND hDlg)
{
    if (!(m_psd.Flags & PSD_DISABLEMARGINS)) {
        // A field that still has the focus has not been taken yet.
        for (UINT nID : kMarginIds)
            TakeMargin(hDlg, nID, /*bRewrite=*/true);
        UpdatePreview(hDlg);
        const POINT ptPage = PageSize();
        // Margins that just use up the page are refused too: 10000 left and 11000 right on a width
        // of 21000 leave no room for text.
        if (m_rcMargin.left + m_rcMargin.right >= ptPage.x || m_rcMargin.top + m_rcMargin.bottom >= ptPage.y) {
            ::MessageBoxW(hDlg, u"页边距超出了纸张的范围。\n请输入较小的页边距。", u"页面设置", MB_OK | MB_ICONWARNING);
            // The message box runs its own message loop, in which the dialog may have been
            // destroyed.
            if (::IsWindow(hDlg))
                printdlg::FocusEdit(hDlg, kIdLeft);
            return false;
        }
    }
    ApplyAnswer(m_psd, ReadAnswer());
    return true;
}

INT_PTR RunPageSetupDialogWindow(PAGESETUPDLGW& psd, HWND hOwner, CPageSetupDialog* pDialog)
{
    // FIXME: a caller's own template (PSD_ENABLEPAGESETUPTEMPLATE) is not used; the standard
    // window opens in its place.
    const CDialogTemplate* pTemplate = &CPageSetupDialogWindow::StandardTemplate(psd.Flags);
    CPageSetupDialogWindow window(psd);
    return printdlg::RunPrintWindow(window, pTemplate, hOwner, pDialog);
}

} // namespace lumora::pagesetupdlg
