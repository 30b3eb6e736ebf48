/*
 * Fills and draws two combo boxes whose items are blank strings carrying a line kind or a width as
 * item data. Drawing copies the current table line, replaces the one attribute the item stands for
 * and paints a sample, so both lists follow the line's other settings. A choice travels back
 * through the reflected WM_COMMAND, which hands the box's id to TakeTableLineFromBox before the
 * base class sees the message.
 */
#include "app/TableLineCombox.h"

#include <algorithm>

#include "app/TableBar.h"
#include "graphics/LineAttr.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "table/TableSettings.h"

IMPLEMENT_DYNCREATE(CTableLineStyleCombox, COwnListComboBox)
IMPLEMENT_DYNCREATE(CTableLineWidthCombox, COwnListComboBox)

namespace {

constexpr COLORREF kLineComboSelectedFrame = RGB(0, 0, 255);
constexpr int kSampleInset = 10;
constexpr int kWidthListTextLeft = 10;
constexpr int kWidthListLineGap = 20;
constexpr int kDroppedWidthExtra = 130;
constexpr int kLineComboScreenDpi = 96;
constexpr int kLineComboHundredthsPerInch = 2540;

// Whether the owner-draw request names an item to draw.
BOOL IsItemToDraw(const DRAWITEMSTRUCT* pItem)
{
    // itemID is unsigned, and an empty combo box asks for item -1; the cast to int makes that
    // request negative, so it is turned away.
    return pItem != nullptr && pItem->hDC != nullptr && static_cast<int>(pItem->itemID) >= 0 ? TRUE : FALSE;
}

// An item being drawn: its DC saved for the time of the drawing, its ground painted (framed in
// blue while the item is selected) and the drawing clipped to its rectangle.
class CLineItemPaint {
public:
    explicit CLineItemPaint(const DRAWITEMSTRUCT& item)
        : m_pDC(CDC::FromHandle(item.hDC)), m_saved(*m_pDC), m_rcItem(item.rcItem)
    {
        m_pDC->FillSolidRect(&m_rcItem, ::GetSysColor(COLOR_WINDOW));
        if (item.itemState & ODS_SELECTED) {
            CBrush frame(kLineComboSelectedFrame);
            m_pDC->FrameRect(&m_rcItem, &frame);
        }
        // The clip comes after the ground and frame and keeps long texts and samples inside the
        // item. It stays in force while this object lives, so a caller must keep the object until
        // its last drawing call.
        m_pDC->IntersectClipRect(&m_rcItem);
    }
    CDC* DC() const { return m_pDC; }
    const CRect& Rect() const { return m_rcItem; }

private:
    CDC* m_pDC;
    // Declared after m_pDC because it is built from *m_pDC, and members are initialised in the
    // order of declaration.
    CDCSaver m_saved;
    CRect m_rcItem;
};

void DrawNoLineText(CDC* pDC, const CRect& rcItem)
{
    CString strText;
    strText.LoadString(IDS_DASH_NONE);
    CRect rc = rcItem;
    pDC->SetBkMode(TRANSPARENT);
    // DT_VCENTER works only together with DT_SINGLELINE.
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Whether a reflected notification ends a choice in the list.
BOOL IsChoice(UINT nMsg, WPARAM wParam)
{
    // The high word of wParam is the notification code. One choice can send both codes, so
    // whatever acts on it must bear running twice with the same selection.
    return nMsg == WM_COMMAND && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE);
}

} // namespace

int TableLinePixels(DWORD nWidth)
{
    // Rounds to the nearest pixel by adding half the divisor: 100 gives (9600 + 1270) / 2540 = 4,
    // and 250 gives 25270 / 2540 = 9. A width of 0 comes out as 0 and is raised to 1. The product
    // is taken in 64 bits so that a large DWORD width does not overflow.
    return std::max(1, static_cast<int>((static_cast<long long>(nWidth) * kLineComboScreenDpi + kLineComboHundredthsPerInch / 2) /
                                        kLineComboHundredthsPerInch));
}

void DrawTableLineSample(CDC* pDC, const LineAttr& line, int x0, int x1, int y)
{
    // The insets can use up a narrow item: one 20 pixels wide, inset by 10 on both sides, leaves
    // x0 equal to x1 and draws nothing.
    if (x1 <= x0)
        return;
    DrawLineWithDash(pDC, x0, y, x1, y, line.byDashType, TableLinePixels(line.nWidth), line.crColor, line.HasSquareCap());
}

// ---- Line kinds

void CTableLineStyleCombox::FillList()
{
    ResetContent();
    for (int nKind = 0; nKind < kTableLineKindCount; ++nKind) {
        // The text is only a placeholder, as DrawItem works from the item data. AddString returns
        // a negative value on failure, and such an item gets no data.
        const int i = AddString(u" ");
        if (i >= 0)
            SetItemData(i, static_cast<DWORD_PTR>(nKind));
    }
    // SetCurSel sends no CBN_SELCHANGE, so filling the list leaves the current table line as it
    // is.
    SetCurSel(0);
}

void CTableLineStyleCombox::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (!IsItemToDraw(pDrawItem))
        return;
    const CLineItemPaint paint(*pDrawItem);
    CDC* pDC = paint.DC();
    const CRect& rcItem = paint.Rect();
    const int nKind = static_cast<int>(pDrawItem->itemData);
    if (nKind == kDashNone) {
        DrawNoLineText(pDC, rcItem);
        return;
    }
    LineAttr line = GetCurrentTableLine();
    line.byDashType = static_cast<BYTE>(nKind);
    DrawTableLineSample(pDC, line, rcItem.left + kSampleInset, rcItem.right - kSampleInset, rcItem.CenterPoint().y);
}

BOOL CTableLineStyleCombox::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsChoice(nMsg, wParam))
        TakeTableLineFromBox(static_cast<UINT>(GetDlgCtrlID()));
    return COwnListComboBox::OnChildNotify(nMsg, wParam, lParam, pResult);
}

// ---- Line widths

CString CTableLineWidthCombox::WidthText(int nWidth)
{
    CString strFormat, strText;
    strFormat.LoadString(kIdsLineWidthFormat);
    // Dividing by 100.0 gives the double that %f needs: 25 becomes 0.25.
    strText.Format(strFormat, nWidth / 100.0);
    return strText;
}

void CTableLineWidthCombox::FillList()
{
    ResetContent();
    for (int i = 1; i <= kTableLineWidthCount; ++i) {
        const int nItem = AddString(u" ");
        if (nItem >= 0)
            SetItemData(nItem, static_cast<DWORD_PTR>(i * kTableLineWidthStep));
    }
    SetCurSel(0);
    // A fresh client DC holds the system font, so the box's own font is selected before measuring;
    // otherwise the dropped width would be worked out for the wrong letters.
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    const int nText = dc.GetTextExtent(WidthText(kTableLineWidthStep)).cx;
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    SetDroppedWidth(static_cast<UINT>(nText + kDroppedWidthExtra));
}

void CTableLineWidthCombox::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (!IsItemToDraw(pDrawItem))
        return;
    const CLineItemPaint paint(*pDrawItem);
    CDC* pDC = paint.DC();
    const CRect& rcItem = paint.Rect();
    const int nWidth = static_cast<int>(pDrawItem->itemData);
    if (nWidth == 0) {
        DrawNoLineText(pDC, rcItem);
        return;
    }
    LineAttr line = GetCurrentTableLine();
    line.nWidth = static_cast<DWORD>(nWidth);
    const CString strText = WidthText(nWidth);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int y = rcItem.CenterPoint().y;
    const CSize sizeText = pDC->GetTextExtent(strText);
    if (pDrawItem->itemState & ODS_COMBOBOXEDIT) {
        // The box's own field: the text at the left, the sample after it.
        pDC->TextOut(rcItem.left + 2, y - sizeText.cy / 2, strText);
        DrawTableLineSample(pDC, line, rcItem.left + 2 + sizeText.cx + kSampleInset / 2, rcItem.right, y);
        return;
    }
    // The list: the texts in a column as wide as the widest, the samples after it.
    const int nColumn = pDC->GetTextExtent(WidthText(888)).cx;
    pDC->TextOut(rcItem.left + kWidthListTextLeft, y - sizeText.cy / 2, strText);
    // The column is measured from the text of 888, that is 8.88, rather than from the item's own
    // text, so the samples of all rows start at the same x. With a column of 60 pixels and an item
    // at left 0, they start at 10 + 60 + 20 = 90.
    DrawTableLineSample(pDC, line, rcItem.left + kWidthListTextLeft + nColumn + kWidthListLineGap,
                        rcItem.right - kSampleInset, y);
}

BOOL CTableLineWidthCombox::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsChoice(nMsg, wParam))
        TakeTableLineFromBox(static_cast<UINT>(GetDlgCtrlID()));
    return COwnListComboBox::OnChildNotify(nMsg, wParam, lParam, pResult);
}
