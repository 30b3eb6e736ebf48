/*
 * Fills a combo box with the faces of one character set, found by a screen pass and, if a printer
 * is available, a printer pass. OnFace filters the faces and records new ones in m_mapFonts, whose
 * keys also keep a face from being listed twice; FillFontList then inserts the collected names in
 * sorted order. The character set has to be chosen before filling. Separately, the focus and
 * close-up handlers remember the box's text and put it back when the new text matches no item.
 */
#include "textdialogs/YFontCombo.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontList.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"

// Stays in the global namespace because the friend declaration in CYFontCombo names it there,
// which gives OnFace access to m_mapFonts.
struct FontComboEnumeration {
    CYFontCombo* pCombo;
    bool bPrinter;
    // Faces in the order enumeration gave them.
    std::vector<CString>* pOrder;

    static int OnFace(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD dwFontType, LPARAM lParam)
    {
        auto* pContext = reinterpret_cast<FontComboEnumeration*>(lParam);
        // Raster faces and the vertical variants, whose names begin with @, are left out.
        // Returning 1 continues the enumeration, so a skipped face does not end it.
        if (pFont == nullptr || (dwFontType & RASTER_FONTTYPE) != 0 || pFont->lfFaceName[0] == u'@')
            return 1;
        if (pContext->bPrinter && (dwFontType & TRUETYPE_FONTTYPE) != 0)
            return 1;
        const CString strFace(pFont->lfFaceName);
        const std::u16string key(static_cast<LPCWSTR>(strFace));
        // The screen pass runs first, so a face found by both passes keeps the screen flag. The
        // key is case-sensitive, unlike the sort order.
        if (pContext->pCombo->m_mapFonts.count(key) != 0)
            return 1;
        const DWORD dwFlags = pContext->bPrinter ? CYFontCombo::kFontPrinter : CYFontCombo::kFontTrueType;
        pContext->pCombo->m_mapFonts.emplace(key, std::make_unique<CYFontCombo::CFontObj>(dwFlags));
        pContext->pOrder->push_back(strFace);
        return 1;
    }
};

namespace font_combo {

// The vertical resolution of the default printer; 0 when none is configured.
int DefaultPrinterDpi()
{
    const std::vector<lumora::printers::PrinterInfo> printers = lumora::printers::ListPrinters();
    // The first printer listed is taken as the default. The 0 returned on failure makes
    // FillFontList skip the printer pass.
    if (printers.empty())
        return 0;
    const CString strName(printers.front().strName.c_str());
    // An information context is enough to query the resolution; nothing is printed through it.
    HDC hDC = ::CreateIC(nullptr, strName, nullptr, nullptr);
    if (hDC == nullptr)
        return 0;
    const int nDpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::DeleteDC(hDC);
    return nDpi;
}

WCHAR FoldCase(WCHAR ch)
{
    return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch - u'A' + u'a') : ch;
}

constexpr int kSeparatorGap = 2;

} // namespace font_combo

BEGIN_MESSAGE_MAP(CYFontCombo, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnFocusGained)
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnFocusLost)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

int CYFontCombo::CompareFaceNames(const CString& a, const CString& b)
{
    const int nLength = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < nLength; ++i) {
        const WCHAR ca = font_combo::FoldCase(a[i]);
        const WCHAR cb = font_combo::FoldCase(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter comes first: Arial sorts before arial
    // black.
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

void CYFontCombo::FillFontList()
{
    std::vector<CString> arrOrder;
    LOGFONTW lf{};
    lf.lfCharSet = m_nCharSet;
    FontComboEnumeration screen{this, false, &arrOrder};
    // OnFace just collects names here; the box is filled after both passes. A second fill adds
    // only faces not yet in m_mapFonts.
    CFontList::Instance().EnumFontFamiliesEx(lf, FontComboEnumeration::OnFace, reinterpret_cast<LPARAM>(&screen));
    if (const int nPrinterDpi = font_combo::DefaultPrinterDpi(); nPrinterDpi > 0) {
        FontComboEnumeration printer{this, true, &arrOrder};
        CFontList::Instance().EnumFontFamiliesEx(lf, FontComboEnumeration::OnFace,
                                                 reinterpret_cast<LPARAM>(&printer), nPrinterDpi);
    }
    for (const CString& strFace : arrOrder)
        InsertInOrder(strFace);
}

void CYFontCombo::InsertInOrder(const CString& strFace)
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        GetLBText(i, strItem);
        // A new name goes before the first greater item, so courier lands between Arial and
        // Tahoma, and names that compare equal keep their order of arrival.
        if (CompareFaceNames(strItem, strFace) > 0) {
            InsertString(i, strFace);
            return;
        }
    }
    AddString(strFace);
}

DWORD CYFontCombo::GetFontType(const CString& strFace) const
{
    const auto it = m_mapFonts.find(std::u16string(static_cast<LPCWSTR>(strFace)));
    return it != m_mapFonts.end() ? it->second->GetFontType() : 0;
}

int CYFontCombo::OnCreate(LPCREATESTRUCT pCreate)
{
    if (CComboBox::OnCreate(pCreate) == -1)
        return -1;
    FillFontList();
    return 0;
}

void CYFontCombo::OnDestroy()
{
    // Emptying the map lets a later fill list the faces again, since OnFace skips those still
    // recorded.
    m_mapFonts.clear();
    CComboBox::OnDestroy();
}

BOOL CYFontCombo::OnFocusGained()
{
    GetWindowText(m_strFocusText);
    // FALSE lets the parent receive the reflected notification too; the other two handlers return
    // it for the same reason.
    return FALSE;
}

void CYFontCombo::RestoreTypedText()
{
    // A selected item is a valid face, and so is typed text that equals an item. Anything else is
    // replaced by the text saved at focus.
    if (GetCurSel() != CB_ERR)
        return;
    CString strText;
    GetWindowText(strText);
    if (FindStringExact(-1, strText) != CB_ERR)
        return;
    SetWindowText(m_strFocusText);
}

BOOL CYFontCombo::OnFocusLost()
{
    RestoreTypedText();
    return FALSE;
}

BOOL CYFontCombo::OnCloseUp()
{
    RestoreTypedText();
    return FALSE;
}

void CYFontCombo::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (pDrawItem == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    if (pDC == nullptr)
        return;
    const CRect rc(pDrawItem->rcItem);
    const BOOL bSelected = (pDrawItem->itemState & ODS_SELECTED) != 0;
    if ((pDrawItem->itemState & ODS_FOCUS) != 0)
        pDC->DrawFocusRect(&rc);
    const COLORREF crBack = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : pDC->GetBkColor();
    pDC->FillSolidRect(&rc, crBack);
    const int nItem = static_cast<int>(pDrawItem->itemID);
    // An empty combo box is drawn with item -1, so just the background is painted and no text is
    // fetched.
    if (nItem < 0 || nItem >= GetCount())
        return;
    CString strFace;
    GetLBText(nItem, strFace);
    const COLORREF crOldText = pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const CSize size = pDC->GetTextExtent(strFace);
    // Centres the name vertically: in a row 20 high, text 16 high starts 2 below the top.
    pDC->TextOut(rc.left + kTextIndent, rc.top + (rc.Height() - size.cy) / 2, strFace);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    // A marked group ends with a double rule.
    const BOOL bEndsGroup = GetItemData(nItem) != 0 && nItem + 1 < GetCount() && GetItemData(nItem + 1) == 0;
    if (!bEndsGroup)
        return;
    const int y = rc.top + size.cy;
    for (int yLine : {y, y + font_combo::kSeparatorGap}) {
        pDC->MoveTo(rc.left, yLine);
        pDC->LineTo(rc.right, yLine);
    }
}
