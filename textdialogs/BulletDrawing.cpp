/*
 * Helpers that draw, measure and build the bullets-and-numbering pages. The templates reserve each
 * cell with a hidden label, and at run time that label's window rectangle tells where to paint and
 * which cell a click meets. CellId ties both halves together, so a page must use the same first
 * cell id when it is built, painted and hit-tested. Other helpers turn counters into text and move
 * positions between edit fields, spin buttons and floats.
 */
#include "textdialogs/BulletDrawing.h"

#include <map>

#include <algorithm>
#include <cmath>

#include "mathkit/DrawImageFileRotated.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/ListStyleRecords.h"
#include "textdialogs/OrdinalText.h"

namespace bullet_draw {

// A divisor: one spin notch changes a position by 1 / 10 = 0.1.
constexpr float kSpinStep = 10.0f;

// PS_INSIDEFRAME keeps a thick selected frame within rc, and the null brush leaves the white fill
// alone. The old objects are selected back before the local pen is destroyed.
void DrawCellFrame(CDC* pDC, const CRect& rc, BOOL bSelected, int nSelectedWidth)
{
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    const int nWidth = bSelected ? nSelectedWidth : 1;
    CPen pen(PS_SOLID | PS_INSIDEFRAME, nWidth, bSelected ? kSelectedFrame : kCellFrame);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Draws nothing when x0 is not left of x1. Flat caps stop a wide line from reaching past its ends.
void DrawSampleLine(CDC* pDC, int x0, int x1, int y, int nWidth, COLORREF color)
{
    if (x0 >= x1)
        return;
    LOGBRUSH brush{BS_SOLID, color, 0};
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, nWidth, &brush);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x0, y);
    pDC->LineTo(x1, y);
    pDC->SelectObject(pOld);
}

void DrawCentredText(CDC* pDC, const CRect& rc, const CString& str)
{
    CRect rcText = rc;
    pDC->DrawText(str, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Draws into a bitmap first and copies it in one step, which avoids flicker. fnDraw receives a
// rectangle that starts at 0, 0 and not at rc's position. If rc is empty or the bitmap cannot be
// made, nothing is drawn.
void DrawOffscreen(CDC* pDC, const CRect& rc, const std::function<void(CDC*, const CRect&)>& fnDraw)
{
    if (rc.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    const CRect rcLocal(0, 0, rc.Width(), rc.Height());
    memory.FillSolidRect(&rcLocal, RGB(255, 255, 255));
    fnDraw(&memory, rcLocal);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
}

// nLastCell is inclusive, while HitCell takes a count. The customize button is disabled when the
// click lies in cell 0 and stays enabled when it lies in no cell, as nFramed is then -1.
void PaintPageCells(CDC* pDC, HWND hPage, int nLastCell, CPoint ptClick,
                    const std::function<void(CDC*, int, const CRect&)>& fnDrawCell, UINT nFirstCell)
{
    int nFramed = -1;
    for (int i = 0; i <= nLastCell; ++i) {
        const CRect rcCell = CellRect(hPage, i, nFirstCell);
        if (rcCell.PtInRect(ptClick))
            nFramed = i;
        DrawOffscreen(pDC, rcCell, [&](CDC* pCellDC, const CRect& rc) { fnDrawCell(pCellDC, i, rc); });
    }
    if (HWND hCustomize = ::GetDlgItem(hPage, IDC_BULLET_CUSTOMIZE))
        ::EnableWindow(hCustomize, nFramed != 0);
}

BOOL DrawPicture(CDC* pDC, LPCWSTR pszPath, const CRect& rc)
{
    if (pszPath == nullptr || pszPath[0] == 0)
        return FALSE;
    return DrawImageFileRotated(pDC->GetSafeHdc(), pszPath, rc, 0.0);
}

// Gives the control's rectangle in the dialog's client coordinates. This works for hidden controls
// too, which is how the cell placeholders are used.
CRect ItemRect(HWND hDlg, UINT nID)
{
    CRect rc;
    HWND hItem = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (hItem == nullptr)
        return rc;
    ::GetWindowRect(hItem, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The program's own ids are not consecutive: cell 0 is 1098, cell 1 is 44000 and cell 7 is 44006.
// With another first id the cells simply follow it.
UINT CellId(int nCell, UINT nFirstCell)
{
    if (nFirstCell != IDC_BULLET_CELL_FIRST)
        return nFirstCell + static_cast<UINT>(nCell);
    return nCell == 0 ? IDC_BULLET_CELL_FIRST : IDC_BULLET_CELL_NEXT + static_cast<UINT>(nCell - 1);
}

CRect CellRect(HWND hDlg, int nCell, UINT nFirstCell)
{
    return ItemRect(hDlg, CellId(nCell, nFirstCell));
}

int HitCell(HWND hDlg, CPoint pt, int nCells, UINT nFirstCell)
{
    for (int i = 0; i < nCells; ++i) {
        if (CellRect(hDlg, i, nFirstCell).PtInRect(pt))
            return i;
    }
    return -1;
}

// A negative style means no number and gives an empty text.
CString FormatCounter(int nValue, int nStyle)
{
    if (nStyle < 0)
        return CString();
    WCHAR sz[kOrdinalTextCapacity];
    FormatOrdinalText(sz, nValue, static_cast<BYTE>(nStyle));
    return CString(sz);
}

// Replaces the marks %1 to %nLast with the start value of each level in that level's style. Marks
// of deeper levels stay in the text.
CString FormatCounters(const CString& strFormat, const LISTLEVEL* pLevels, int nLast)
{
    CString str = strFormat;
    for (int n = 1; n <= nLast; ++n) {
        CString strMark;
        strMark.Format(u"%%%d", n);
        str.Replace(strMark, FormatCounter(pLevels[n - 1].nStart, pLevels[n - 1].nStyle));
    }
    return str;
}

float ClampPosition(float fPosition)
{
    return std::clamp(fPosition, -kMaxPosition, kMaxPosition);
}

// A delta of -3 turns 1.5 into 1.2, and the result is held within the limits.
float StepPosition(float fPosition, int nDelta)
{
    return ClampPosition(fPosition + static_cast<float>(nDelta) / kSpinStep);
}

BOOL ReadPosition(HWND hDlg, UINT nEdit, float* pfPosition)
{
    WCHAR sz[64] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nEdit), sz, 64);
    LPCWSTR pszEnd = nullptr;
    const double d = WcsToDoubleDecimal(sz, &pszEnd);
    // NaN fails both range comparisons, so it needs the separate finite test. The small tolerance
    // accepts a limit value that was rounded on its way through text. On failure *pfPosition keeps
    // its old value.
    if (!std::isfinite(d) || d < -kMaxPosition - 1e-6 || d > kMaxPosition + 1e-6) {
        AfxMessageBox(IDS_BULLET_BAD_POSITION, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    *pfPosition = static_cast<float>(d);
    return TRUE;
}

void ShowPosition(HWND hDlg, UINT nEdit, float fPosition)
{
    CString strFormat;
    strFormat.LoadString(IDS_BULLET_POSITION_FORMAT);
    CString str;
    str.Format(strFormat, static_cast<double>(fPosition));
    ::SetDlgItemTextW(hDlg, static_cast<int>(nEdit), str);
}

// A result of 1 makes the up-down control drop its own position change, so the caller applies the
// returned delta itself.
int SpinDelta(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 1;
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify);
    return pUpDown != nullptr ? pUpDown->iDelta : 0;
}

// Texts are added in id order, so in an unsorted combo the item index equals the id minus nFirst.
void FillComboStrings(HWND hDlg, UINT nCombo, UINT nFirst, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        CString str;
        str.LoadString(nFirst + static_cast<UINT>(i));
        ::SendDlgItemMessageW(hDlg, static_cast<int>(nCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.GetString()));
    }
}

void SetSpinRanges(HWND hDlg, const UINT* pSpins, int nCount, int nLow, int nHigh)
{
    for (int i = 0; i < nCount; ++i)
        ::SendDlgItemMessageW(hDlg, static_cast<int>(pSpins[i]), UDM_SETRANGE32, static_cast<WPARAM>(nLow), nHigh);
}

} // namespace bullet_draw

#include "platform/ui/DialogTemplate.h"

namespace bullet_draw {

constexpr int kCellLeft = 7;
constexpr int kCellTop = 7;
constexpr int kCellWidth = 61;
constexpr int kCellHeight = 60;
// With cells of 61 by 60, a step of 64 leaves gaps of 3 across and 4 down.
constexpr int kCellStepX = 64;
constexpr int kCellStepY = 64;
constexpr int kCellColumns = 4;

void HideControl(CDialogTemplate& d)
{
    d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
}

// Hides the controls added last, so it must be called right after them. A count larger than the
// list wraps around and hides none.
void HideLastControls(CDialogTemplate& d, int nCount)
{
    const size_t nSize = d.m_arrControls.size();
    for (size_t i = nSize - static_cast<size_t>(nCount); i < nSize; ++i)
        d.m_arrControls[i].dwStyle &= ~WS_VISIBLE;
}

void AddPlaceholder(CDialogTemplate& d, UINT nID, int x, int y, int cx, int cy)
{
    d.AddLabel(u"", nID, x, y, cx, cy);
    HideControl(d);
}

// fnMake runs on the first request for an id, and later calls get the stored template even if they
// pass another function. The reference stays valid because std::map does not move its elements.
const CDialogTemplate& TemplateOnce(UINT nID, const std::function<CDialogTemplate()>& fnMake)
{
    static std::map<UINT, CDialogTemplate> s_templates;
    auto it = s_templates.find(nID);
    if (it == s_templates.end())
        it = s_templates.emplace(nID, fnMake()).first;
    return it->second;
}

// Cell 5 falls in column 1 of row 1, at x = 7 + 64 = 71 and y = 71.
void AddPageCells(CDialogTemplate& d, UINT nFirstCell)
{
    for (int i = 0; i < 8; ++i) {
        const int x = kCellLeft + (i % kCellColumns) * kCellStepX;
        const int y = kCellTop + (i / kCellColumns) * kCellStepY;
        AddPlaceholder(d, CellId(i, nFirstCell), x, y, kCellWidth, kCellHeight);
    }
}

// The spin must directly follow the edit, because UDS_AUTOBUDDY attaches it to the control before
// it.
void AddPositionField(CDialogTemplate& d, LPCWSTR pszLabel, UINT nEdit, UINT nSpin, int x, int y)
{
    d.AddLabel(pszLabel, IDC_STATIC, x, y + 2, 60, 9);
    d.AddEdit(nEdit, x + 62, y, 50, 13);
    d.AddSpin(nSpin, -1, -1, 0, 0, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
}

// WM_GETFONT returns null when a dialog uses the system font, so the default GUI font is taken
// instead.
LOGFONTW DialogFont(HWND hDlg)
{
    LOGFONTW lf{};
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    if (hFont == nullptr)
        hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObjectW(hFont, sizeof(lf), &lf);
    return lf;
}

} // namespace bullet_draw
