// The font dialog's window: what the user's typing and picking does, the colour items and
// the sample.
#include <algorithm>

#include "platform/gdi/FontSizeNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/FontDialogWindow.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace lumora::fontdlg {

namespace inputdetail {

constexpr const WCHAR* kSampleText = u"中文示例 AaBbYyZz";
// Sizes take at most five digits before the point (far above any font the engine makes).
constexpr int kMaxWholeDigits = 5;
// In device pixels: unlike the item height in OnMeasureItem, this width is not scaled from dialog
// units.
constexpr int kSwatchWidth = 20;

bool IsDigit(WCHAR ch) { return ch >= u'0' && ch <= u'9'; }

} // namespace inputdetail

// Splits the value at the tenth: 120 leaves no remainder and prints as 12, while 105 gives 10 and
// 5 and prints as 10.5. ParsePointSize reads either text back to the same number.
CString FormatPointSize(int nPointSize)
{
    CString str;
    if (nPointSize % 10 == 0)
        str.Format(u"%d", nPointSize / 10);
    else
        str.Format(u"%d.%d", nPointSize / 10, nPointSize % 10);
    return str;
}

// Reads digits, an optional point and more digits, and fails if anything is left over after
// trimming. A second decimal of 5 or more rounds up and may carry: "9.95" gives 9 whole and 9 + 1
// tenths, so 9 * 10 + 10 = 100, which is 10 points.
int ParsePointSize(const CString& strText)
{
    using inputdetail::IsDigit;
    CString str = strText;
    str.Trim();
    const int nLength = str.GetLength();
    int i = 0;
    int nWhole = 0;
    while (i < nLength && IsDigit(str[i])) {
        // Tested before the digit is taken, so five digits pass and a sixth fails, leading zeros
        // included. It keeps nWhole at 99999 or less, so the later multiplication by ten cannot
        // overflow an int.
        if (i >= inputdetail::kMaxWholeDigits)
            return -1;
        nWhole = nWhole * 10 + (str[i] - u'0');
        ++i;
    }
    const int nWholeDigits = i;
    int nTenths = 0;
    int nDecimals = 0;
    if (i < nLength && str[i] == u'.') {
        ++i;
        for (; i < nLength && IsDigit(str[i]); ++i, ++nDecimals) {
            // Decimals after the second are accepted but do not count: "10.549" stays at 105.
            if (nDecimals == 0)
                nTenths = str[i] - u'0';
            else if (nDecimals == 1 && str[i] >= u'5')
                ++nTenths;  // rounds to the nearest tenth
        }
    }
    // Leftover text such as the "pt" of "12pt" fails the first test; an empty text or a lone point
    // fails the second. "12." and ".5" both pass, as 120 and 5.
    if (i != nLength || nWholeDigits + nDecimals == 0)
        return -1;
    const int nPointSize = nWhole * 10 + nTenths;
    // Zero is refused here, both as "0" and as a size that rounds down to it, such as "0.04".
    return nPointSize > 0 ? nPointSize : -1;
}

// The number is tried first and the name only when that fails. The same nFirstEntry as for the
// list must be passed, so that names which are not offered are not accepted either.
int ParseSizeText(const CString& strText, int nFirstEntry)
{
    const int nPointSize = ParsePointSize(strText);
    if (nPointSize > 0)
        return nPointSize;
    CString str = strText;
    str.Trim();
    const int nEntry = lumora::fontsizes::FindEntry(str.GetString(), nFirstEntry);
    return nEntry >= 0 ? lumora::fontsizes::Decipoints()[nEntry] : -1;
}

// ---- The sample -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFontSample, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CFontSample::SetSample(const LOGFONTW& lf, COLORREF clr)
{
    m_lf = lf;
    // Keeps the three colour bytes of the COLORREF and drops the high byte.
    m_clr = clr & 0xFFFFFF;
    // Before the window exists the values are just stored for its first paint. No erase is asked
    // for, because OnPaint fills the whole client area itself.
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

void CFontSample::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    CFont font;
    // When the font cannot be made, the sample stays an empty area in the button face colour.
    if (!font.CreateFontIndirect(&m_lf))
        return;
    // Has to stay below the font's declaration: locals are destroyed in reverse order, so the
    // saver goes while the font still exists.
    CDCSaver saved(dc);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clr);
    dc.DrawText(inputdetail::kSampleText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- Edits over lists -----------------------------------------------------------------------------

CString CFontDialogWindow::ItemText(UINT nEditId) const
{
    CString str;
    GetDlgItemText(static_cast<int>(nEditId), str);
    return str;
}

// Setting the selection by message raises no selection-change notice from the list, so the text
// being typed is not overwritten by CopySelectionToEdit.
void CFontDialogWindow::FollowEdit(UINT nEditId, UINT nListId, bool bExact)
{
    CString strText = ItemText(nEditId);
    strText.Trim();
    const int nList = static_cast<int>(nListId);
    // A start index of -1 makes the list box search from its first item.
    const auto find = [&](UINT nFind) {
        return static_cast<int>(SendDlgItemMessage(nList, nFind, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(strText.GetString())));
    };
    int nItem = -1;
    if (!strText.IsEmpty()) {
        nItem = find(LB_FINDSTRINGEXACT);
        // The nearest match of a typed start is only taken once nothing matches exactly.
        if (nItem < 0 && !bExact)
            nItem = find(LB_FINDSTRING);
    }
    // An index of -1 clears the selection, which is the result for an empty field or one without a
    // match.
    SendDlgItemMessage(nList, LB_SETCURSEL, static_cast<WPARAM>(nItem < 0 ? -1 : nItem), 0);
}

// The reverse direction of FollowEdit: the picked item's text replaces what the edit holds.
// Without a selection, or when the length query fails, the edit is left alone.
void CFontDialogWindow::CopySelectionToEdit(UINT nListId, UINT nEditId)
{
    const int nItem = static_cast<int>(SendDlgItemMessage(static_cast<int>(nListId), LB_GETCURSEL, 0, 0));
    if (nItem < 0)
        return;
    const int nLength = static_cast<int>(SendDlgItemMessage(static_cast<int>(nListId), LB_GETTEXTLEN, static_cast<WPARAM>(nItem), 0));
    if (nLength < 0)
        return;
    CString str;
    // LB_GETTEXTLEN does not count the terminator, hence the extra character in the buffer.
    SendDlgItemMessage(static_cast<int>(nListId), LB_GETTEXT, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(str.GetBuffer(nLength + 1)));
    str.ReleaseBuffer();
    // SetDlgItemText raises the edit's change notice before it returns, so the flag has to be up
    // for the whole call. The edit handlers then return early, and the sample is refreshed just
    // once, below.
    m_bSyncing = true;
    SetDlgItemText(static_cast<int>(nEditId), str);
    m_bSyncing = false;
    UpdateSample();
}

void CFontDialogWindow::OnFaceSelected() { CopySelectionToEdit(kIdcFaceList, kIdcFaceEdit); }
void CFontDialogWindow::OnStyleSelected() { CopySelectionToEdit(kIdcStyleList, kIdcStyleEdit); }
void CFontDialogWindow::OnSizeSelected() { CopySelectionToEdit(kIdcSizeList, kIdcSizeEdit); }

void CFontDialogWindow::OnFaceEdited()
{
    if (m_bSyncing)
        return;
    FollowEdit(kIdcFaceEdit, kIdcFaceList, /*bExact=*/false);
    UpdateSample();
}

void CFontDialogWindow::OnStyleEdited()
{
    if (m_bSyncing)
        return;
    FollowEdit(kIdcStyleEdit, kIdcStyleList, /*bExact=*/false);
    UpdateSample();
}

void CFontDialogWindow::OnSizeEdited()
{
    if (m_bSyncing)
        return;
    // Sizes need an exact match: with a prefix match, typing "1" would select the first size that
    // merely begins with 1.
    FollowEdit(kIdcSizeEdit, kIdcSizeList, /*bExact=*/true);
    UpdateSample();
}

void CFontDialogWindow::OnEffectChanged() { UpdateSample(); }

// Builds the font afresh from the initial one at each change, so fields the dialog has no control
// for keep their initial values. Incomplete input is no error here; each unreadable field falls
// back to a default.
void CFontDialogWindow::UpdateSample()
{
    // Changes can arrive before the sample control is attached.
    if (!m_wndSample.GetSafeHwnd())
        return;
    LOGFONTW lf = m_lfInitial;
    CString strFace = ItemText(kIdcFaceEdit);
    strFace.Trim();
    if (!strFace.IsEmpty()) {
        // Clearing the whole array and copying at most LF_FACESIZE - 1 characters keeps the name
        // terminated however long the typed text is.
        std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0);
        std::copy_n(strFace.GetString(), std::min(strFace.GetLength(), LF_FACESIZE - 1), lf.lfFaceName);
    }
    const int nPointSize = ParseSizeText(ItemText(kIdcSizeEdit), m_nFirstSizeEntry);
    // An unreadable size shows the record's starting size; the cap is applied last, so it covers
    // both cases.
    const int nShown = std::min(nPointSize > 0 ? nPointSize : InitialPointSize(m_cf), kMaxPointSize);
    // 720 is 72 points to the inch times ten, as sizes are in tenths. At 96 pixels per inch, 12
    // points give 120 * 96 / 720 = 16, negated because a negative height asks for character height
    // rather than cell height.
    lf.lfHeight = -MulDiv(nShown, LogPixelsY(nullptr), 720);
    lf.lfWidth = 0;
    // While the style is unchanged, the initial font keeps its exact weight instead of being
    // forced to 400 or 700.
    if (const int nStyle = SelectedStyle(); nStyle >= 0 && nStyle != m_nInitialStyle) {
        lf.lfWeight = StyleWeight(nStyle);
        lf.lfItalic = StyleItalic(nStyle);
    }
    COLORREF clr = RGB(0, 0, 0);
    // Without CF_EFFECTS the initial font's underline and strike-out stay as they are, and the
    // text is black.
    if (m_cf.Flags & CF_EFFECTS) {
        lf.lfUnderline = static_cast<BYTE>(IsDlgButtonChecked(kIdcUnderline) ? 1 : 0);
        lf.lfStrikeOut = static_cast<BYTE>(IsDlgButtonChecked(kIdcStrikeOut) ? 1 : 0);
        clr = SelectedColor();
    }
    m_wndSample.SetSample(lf, clr);
}

// ---- The colour items -----------------------------------------------------------------------------

void CFontDialogWindow::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct)
{
    if (nIDCtl != static_cast<int>(kIdcColor) || !pMeasureItemStruct) {
        CDialog::OnMeasureItem(nIDCtl, pMeasureItemStruct);
        return;
    }
    // Ten vertical dialog units, turned into pixels by the dialog's font: with a base height of 16
    // pixels that is 10 * 16 / 8 = 20. The result is never below 12 pixels.
    CRect rc(0, 0, 0, 10);
    MapDialogRect(&rc);
    pMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(rc.Height(), 12));
}

void CFontDialogWindow::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct)
{
    if (nIDCtl != static_cast<int>(kIdcColor) || !pDrawItemStruct) {
        CDialog::OnDrawItem(nIDCtl, pDrawItemStruct);
        return;
    }
    const DRAWITEMSTRUCT& dis = *pDrawItemStruct;
    CDC* pDC = CDC::FromHandle(dis.hDC);
    CRect rc(dis.rcItem);
    const bool bSelected = (dis.itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item ID of -1 means there is no item to show, so only the background is painted.
    if (static_cast<int>(dis.itemID) < 0)
        return;
    // The swatch runs from 2 to 22 pixels inside the left edge, and the text starts 4 pixels after
    // it, at 26.
    CRect rcSwatch(rc.left + 2, rc.top + 2, rc.left + 2 + inputdetail::kSwatchWidth, rc.bottom - 2);
    // Each colour item carries its COLORREF as item data.
    pDC->FillSolidRect(&rcSwatch, static_cast<COLORREF>(dis.itemData) & 0xFFFFFF);
    pDC->Draw3dRect(&rcSwatch, RGB(0, 0, 0), RGB(0, 0, 0));
    CString strName;
    const int nLength = static_cast<int>(SendDlgItemMessage(kIdcColor, CB_GETLBTEXTLEN, dis.itemID, 0));
    if (nLength > 0) {
        SendDlgItemMessage(kIdcColor, CB_GETLBTEXT, dis.itemID, reinterpret_cast<LPARAM>(strName.GetBuffer(nLength + 1)));
        strName.ReleaseBuffer();
    }
    CRect rcText(rcSwatch.right + 4, rc.top, rc.right, rc.bottom);
    CDCSaver saved(*pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->DrawText(strName, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (dis.itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&rc);
}

} // namespace lumora::fontdlg
