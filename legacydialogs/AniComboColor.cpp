/*
 * Runs an owner-drawn drop list that paints its rows from a bitmap, a colour swatch and texts, all
 * held by the object. The constructor loads the picture and texts, and PreSubclassWindow then adds
 * empty rows, so DrawItem works from the row number alone. Choosing the second row opens the
 * colour dialog, changes the current colour if one is confirmed, and returns the selection to the
 * swatch row.
 */
#include "legacydialogs/AniComboColor.h"

#include "legacydialogs/VarnetApp.h"
#include "legacydialogs/VarnetComboPicture.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/SystemMetrics.h"

namespace ani_combo_color {

// Entry i takes string 3336 + i - 1, so entry 4 loads 3339.
constexpr UINT kFirstText = 3336;  // entry 1; entries 2..4 follow
// A COLORREF holds blue in its high byte and red in its low byte: 0xFF0000 is pure blue, and the
// fill 0xC2EEFF has red at its full 0xFF.
constexpr COLORREF kSelectedFrame = 0xFF0000;
constexpr COLORREF kSelectedFill = 0xC2EEFF;
constexpr COLORREF kTextColour = 0x000000;
constexpr COLORREF kDialogStart = 0x000000;

} // namespace ani_combo_color

BEGIN_MESSAGE_MAP(CAniComboColor, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

CAniComboColor::CAniComboColor()
{
    const HINSTANCE hModule = VarnetApp().m_hResourceInstance;
    if (HBITMAP hBitmap = ::LoadBitmap(hModule, MAKEINTRESOURCE(kComboPictureBitmap)); hBitmap != nullptr) {
        m_bitmap.Attach(hBitmap);
        BITMAP bm{};
        if (m_bitmap.GetObject(sizeof(bm), &bm) != 0)
            m_szBitmap = CSize(bm.bmWidth, bm.bmHeight);
    }
    for (int i = 1; i < kAniComboEntries; ++i)
        m_arrTexts[i] = LoadVarnetString(hModule, ani_combo_color::kFirstText + static_cast<UINT>(i - 1));
}

void CAniComboColor::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // Rows can be added only once the control has a window, which the constructor does not yet
    // have. Their number matters, not their text.
    for (int i = 0; i < kAniComboEntries; ++i)
        AddString(u"");
    SetCurSel(kAniComboColourEntry);
}

void CAniComboColor::MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem) { pMeasureItem->itemHeight = static_cast<UINT>(m_szBitmap.cy); }

void CAniComboColor::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    using namespace ani_combo_color;
    if (pDrawItem->CtlType != ODT_COMBOBOX)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const CDCSaver saved(*pDC);
    const CRect rcItem(pDrawItem->rcItem);
    pDC->FillRect(&rcItem, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    if (m_bitmap.GetSafeHandle() != nullptr) {
        CDC dcBitmap;
        if (dcBitmap.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = dcBitmap.SelectObject(&m_bitmap);
            pDC->BitBlt(rcItem.left, rcItem.top, m_szBitmap.cx, m_szBitmap.cy, &dcBitmap, 0, 0, SRCCOPY);
            dcBitmap.SelectObject(pOld);
        }
    }
    // With an item of 0,0 to 100,20 and a picture 20 wide, the text area is 20,1 to 99,19 and the
    // swatch 21,2 to 98,18.
    const CRect rcText(rcItem.left + m_szBitmap.cx, rcItem.top + 1, rcItem.right - 1, rcItem.bottom - 1);
    CRect rcSwatch = rcText;
    rcSwatch.DeflateRect(1, 1);
    if (pDrawItem->itemState & ODS_SELECTED) {
        CPen pen(PS_SOLID, 1, kSelectedFrame);
        CBrush brush(kSelectedFill);
        pDC->SelectObject(&pen);
        pDC->SelectObject(&brush);
        pDC->Rectangle(rcItem.left + 1, rcItem.top + 1, rcItem.right - 1, rcItem.bottom - 1);
    } else {
        pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
        pDC->FillSolidRect(&rcText, ::GetSysColor(COLOR_WINDOW));
    }
    const UINT nEntry = pDrawItem->itemID;
    // Drawn after the background, so the swatch looks the same selected or not; only the rim
    // around it shows the selection.
    if (nEntry == static_cast<UINT>(kAniComboColourEntry)) {
        pDC->FillSolidRect(&rcSwatch, m_crCurrent);
        return;
    }
    // No selection or an entry the box never made: the background alone.
    if (nEntry >= static_cast<UINT>(kAniComboEntries))
        return;
    DrawText(*pDC, rcSwatch, static_cast<int>(nEntry));
}

void CAniComboColor::DrawText(CDC& dc, const CRect& rcText, int nEntry)
{
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(VarnetApp().GetUiFont());
    const COLORREF crOld = dc.SetTextColor(ani_combo_color::kTextColour);
    CRect rc = rcText;
    // DrawItem has already dealt with entry 0 and turned away 5 and above, so the index is 1 to 4
    // here.
    dc.DrawText(m_arrTexts[nEntry], &rc, DT_SINGLELINE | DT_VCENTER);
    dc.SetTextColor(crOld);
    dc.SelectObject(pOldFont);
    dc.SetBkMode(nOldMode);
}

// "Other colour" asks for one and goes back to showing the colour, whatever the answer.
BOOL CAniComboColor::OnSelChange()
{
    // FALSE lets the parent receive the notification too, while TRUE would end it here.
    if (GetCurSel() != kAniComboOtherEntry)
        return FALSE;
    // The control may be destroyed while the modal dialog runs, so the handle is kept in a local
    // and tested before any member is touched again.
    const HWND hWnd = m_hWnd;
    CColorDialog dialog(ani_combo_color::kDialogStart, 0, GetParent());
    const bool bChosen = dialog.DoModal() == IDOK;
    if (!::IsWindow(hWnd))
        return TRUE;
    if (bChosen)
        m_crCurrent = dialog.GetColor();
    // Setting the selection from code sends no CBN_SELCHANGE, so this does not call the handler
    // again.
    SetCurSel(kAniComboColourEntry);
    return FALSE;
}
