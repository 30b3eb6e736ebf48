#include "app/TBFontComboBox.h"

#include "app/UiLanguage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "text/FontFaceList.h"

IMPLEMENT_DYNCREATE(CTBFontComboBox, COwnListComboBox)

BEGIN_MESSAGE_MAP(CTBFontComboBox, COwnListComboBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kFaceNameLimit = 32;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 15;
constexpr int kTrueTypeIconX = 16;
constexpr WORD kDeviceFace = 2;
constexpr WORD kTrueTypeFace = 4;
constexpr DWORD kSelectedIconRop = 0x00B8074A;
constexpr int kTextGap = 6;

CString RecentEntryName(int nIndex)
{
    CString str;
    str.Format(u"Font%d", nIndex);
    return str;
}

const FONTFACEENTRY* EntryOf(DWORD_PTR dwData)
{
    return reinterpret_cast<const FONTFACEENTRY*>(dwData);
}

} // namespace

void FillFontNameCombo(CComboBox* pCombo)
{
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    const int nCount = GetFontFaceCount();
    for (int i = 0; i < nCount; ++i) {
        const FONTFACEENTRY* pEntry = GetFontFaceAt(i);
        const int nAt = pCombo->AddString(pEntry->strName);
        if (nAt == CB_ERR || nAt == CB_ERRSPACE)
            break;
        pCombo->SetItemData(nAt, reinterpret_cast<DWORD_PTR>(pEntry));
    }
}

void CTBFontComboBox::FillList()
{
    if (m_bmpIcons.GetSafeHandle() == nullptr)
        (void)m_bmpIcons.LoadBitmap(kIdbFontTypeIcons);
    LimitText(kFaceNameLimit);
    ResetContent();
    m_nRecentCount = 0;
    FillFontNameCombo(this);
    LoadRecentFaces();
    const CString strDefault = GetDefaultFontFace(CodePageToCharset(GetSystemCodePage()));
    if (SelectString(-1, strDefault) == CB_ERR)
        SetCurSel(0);
}

void CTBFontComboBox::InsertRecent(int nAt, const CString& strFace, DWORD_PTR dwEntry)
{
    const int nIndex = InsertString(nAt, strFace);
    if (nIndex >= 0)
        SetItemData(nIndex, dwEntry);
}

void CTBFontComboBox::LoadRecentFaces()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < kMaxRecentFaces; ++i) {
        const CString strFace = pApp->GetProfileString(kRecentFacesSection, RecentEntryName(i));
        if (strFace.IsEmpty())
            break;
        for (int nItem = GetCount() - 1; nItem >= m_nRecentCount; --nItem) {
            CString strItem;
            GetLBText(nItem, strItem);
            if (strItem.CompareNoCase(strFace) != 0)
                continue;
            ++m_nRecentCount;
            InsertRecent(m_nRecentCount - 1, strItem, GetItemData(nItem));
            break;
        }
    }
}

void CTBFontComboBox::MoveChosenFaceToTop()
{
    const int nSelected = GetCurSel();
    if (nSelected < 0)
        return;
    const DWORD_PTR dwEntry = GetItemData(nSelected);
    CString strFace;
    GetLBText(nSelected, strFace);
    int nFound = -1;
    for (int i = 0; i < m_nRecentCount; ++i)
        if (GetItemData(i) == dwEntry) {
            nFound = i;
            break;
        }
    if (nFound == 0) {
        SetCurSel(0);
        return;
    }
    if (nFound > 0) {
        DeleteString(static_cast<UINT>(nFound));
    } else if (m_nRecentCount < kMaxRecentFaces) {
        ++m_nRecentCount;
    } else {
        SetItemData(m_nRecentCount - 1, 0);
        DeleteString(static_cast<UINT>(m_nRecentCount - 1));
    }
    InsertRecent(0, strFace, dwEntry);
    SetCurSel(0);
}

void CTBFontComboBox::SaveRecentFaces()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nRecentCount; ++i) {
        CString strFace;
        GetLBText(i, strFace);
        pApp->WriteProfileString(kRecentFacesSection, RecentEntryName(i), strFace);
    }
}

void CTBFontComboBox::OnDestroy()
{
    m_bmpIcons.DeleteObject();
    SaveRecentFaces();
    COwnListComboBox::OnDestroy();
}

BOOL CTBFontComboBox::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A dropped list always starts at its top, at the recent faces.
    if (nMsg == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN)
        SetTopIndex(0);
    return COwnListComboBox::OnChildNotify(nMsg, wParam, lParam, pResult);
}

void CTBFontComboBox::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    if (pDraw == nullptr || static_cast<int>(pDraw->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    CRect rc(pDraw->rcItem);
    const int nItem = static_cast<int>(pDraw->itemID);
    const BOOL bEditPart = (pDraw->itemState & ODS_COMBOBOXEDIT) != 0;
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0 && !bEditPart;
    if (pDraw->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&rc);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText =
        pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const COLORREF clrOldBack = pDC->GetBkColor();
    pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    CString strFace;
    GetLBText(nItem, strFace);
    const FONTFACEENTRY* pEntry = EntryOf(pDraw->itemData);
    int xText = rc.left;
    if (pEntry != nullptr && (pEntry->wKindFlags & (kDeviceFace | kTrueTypeFace)) != 0 &&
        m_bmpIcons.GetSafeHandle() != nullptr) {
        CDC dcIcons;
        dcIcons.CreateCompatibleDC(pDC);
        CBitmap* pOld = dcIcons.SelectObject(&m_bmpIcons);
        const int xSource = (pEntry->wKindFlags & kTrueTypeFace) != 0 ? kTrueTypeIconX : 0;
        if (bSelected) {
            pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
            pDC->SetBkColor(::GetSysColor(COLOR_3DHILIGHT));
            pDC->BitBlt(rc.left + 1, rc.top + 2, kIconWidth, kIconHeight, &dcIcons, xSource, 0, kSelectedIconRop);
        } else {
            pDC->BitBlt(rc.left + 1, rc.top + 2, kIconWidth, kIconHeight, &dcIcons, xSource, 0, SRCAND);
        }
        dcIcons.SelectObject(pOld);
        xText += kIconWidth;
    }
    int nHeight = rc.Height() - 1;
    if (strFace == u"Cambria Math")
        nHeight = nHeight * 9 / 2;
    CFont font;
    font.CreateFont(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
    CFont* pOldFont = pDC->SelectObject(&font);
    CRect rcText(rc);
    rcText.left = xText + kTextGap;
    pDC->DrawText(strFace, &rcText, DT_SINGLELINE | DT_VCENTER);
    if (!bEditPart && m_nRecentCount > 0 && nItem == m_nRecentCount) {
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int y : {rc.top, rc.top + 2}) {
            pDC->MoveTo(rc.left, y);
            pDC->LineTo(rc.right, y);
        }
        pDC->SelectObject(pOldPen);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
    pDC->SetBkMode(nOldMode);
}
