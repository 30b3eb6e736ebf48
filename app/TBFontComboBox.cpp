/*
 * Fills and draws a font list in two parts: the first m_nRecentCount items are recently chosen
 * faces, and the complete face list follows. A recent item is a second copy that shares its item
 * data, a pointer to a FONTFACEENTRY, with the item in the complete list; the code tells faces
 * apart by that pointer. FillList rebuilds both parts, MoveChosenFaceToTop reorders the recent
 * one, and OnDestroy saves it to the profile. Each change to the recent items must keep
 * m_nRecentCount in step, since searching, saving and the dividing line rely on it.
 */
#include "app/TBFontComboBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/UiLanguage.h"
#include "platform/gdi/BitmapResource.h"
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
constexpr int kFontComboIconWidth = 16;
constexpr int kIconHeight = 15;
constexpr int kTrueTypeIconX = 16;
constexpr WORD kDeviceFace = 2;
constexpr WORD kTrueTypeFace = 4;
constexpr DWORD kSelectedIconRop = 0x00B8074A;
constexpr int kFontComboTextGap = 6;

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

// The two 16 x 15 type icons side by side (device at x 0, TrueType at x 16) as a 24-bit BMP:
// black marks on white, so that an AND blit leaves the item's background around them.
std::vector<BYTE> DrawFontTypeIcons()
{
    constexpr int cx = 2 * kFontComboIconWidth;
    constexpr int cy = kIconHeight;
    constexpr int nStride = (cx * 3 + 3) & ~3;
    constexpr size_t kHeader = 54;
    // Starts all white, so only the marks need drawing. A row takes 32 * 3 = 96 bytes, already a
    // multiple of four, and the file 54 + 96 * 15 = 1494.
    std::vector<BYTE> arr(kHeader + static_cast<size_t>(nStride) * cy, 0xFF);
    auto put32 = [&](size_t nAt, uint32_t n) {
        for (int i = 0; i < 4; ++i)
            arr[nAt + static_cast<size_t>(i)] = static_cast<BYTE>(n >> (8 * i));
    };
    // The header was filled with 0xFF as well; clearing it gives zero to the fields not set below,
    // such as the compression.
    std::fill(arr.begin(), arr.begin() + kHeader, BYTE(0));
    arr[0] = 'B';
    arr[1] = 'M';
    put32(2, static_cast<uint32_t>(arr.size()));
    put32(10, kHeader);
    put32(14, 40);
    put32(18, cx);
    put32(22, cy);
    arr[26] = 1;
    arr[28] = 24;
    // Turns a top-down position into the bottom-up file: (0, 0) lands at 54 + 14 * 96 = 1398.
    // Nothing checks the range, so x must stay in 0..31 and y in 0..14.
    auto ink = [&](int x, int y) {
        const size_t nAt = kHeader + static_cast<size_t>((cy - 1 - y) * nStride + x * 3);
        arr[nAt] = arr[nAt + 1] = arr[nAt + 2] = 0;
    };
    // A "T" at (x0, y0), 7 wide and 9 high.
    auto letterT = [&](int x0, int y0) {
        for (int x = 0; x < 7; ++x)
            ink(x0 + x, y0);
        for (int y = 1; y < 9; ++y)
            ink(x0 + 3, y0 + y);
    };
    // Device faces: a printer, a box with a paper slot.
    for (int x = 2; x < 14; ++x) {
        ink(x, 6);
        ink(x, 12);
    }
    for (int y = 6; y <= 12; ++y) {
        ink(2, y);
        ink(13, y);
    }
    for (int x = 5; x < 11; ++x)
        ink(x, 3);
    for (int y = 3; y < 6; ++y) {
        ink(5, y);
        ink(10, y);
    }
    // TrueType faces: two overlapping T's.
    letterT(kFontComboIconWidth + 1, 2);
    // Covers x 22 to 28 and y 5 to 13, which keeps it inside the right-hand icon.
    letterT(kFontComboIconWidth + 6, 5);
    return arr;
}

void RegisterFontTypeIcons()
{
    // Declared before s_bDone, whose initialiser reads it, and static because the registered entry
    // points into its bytes.
    static const std::vector<BYTE> s_arrIcons = DrawFontTypeIcons();
    static const bool s_bDone = [] {
        static const BitmapResourceEntry s_entry = {kIdbFontTypeIcons, s_arrIcons.data(), s_arrIcons.size()};
        LumoraRegisterBitmaps(&s_entry, 1);
        return true;
    }();
    (void)s_bDone;
}

} // namespace

// Works for any combo box, not only this class; a null one is ignored. The item data are pointers
// into the face list, so the entries must live as long as the items.
void FillFontNameCombo(CComboBox* pCombo)
{
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    const int nCount = GetFontFaceCount();
    for (int i = 0; i < nCount; ++i) {
        const FONTFACEENTRY* pEntry = GetFontFaceAt(i);
        // The position returned is used for the item data, not i, since a sorted box may place the
        // name elsewhere.
        const int nAt = pCombo->AddString(pEntry->strName);
        // After a failed insert, typically for lack of memory, the list stays short but usable.
        if (nAt == CB_ERR || nAt == CB_ERRSPACE)
            break;
        pCombo->SetItemData(nAt, reinterpret_cast<DWORD_PTR>(pEntry));
    }
}

void CTBFontComboBox::FillList()
{
    RegisterFontTypeIcons();
    if (m_bmpIcons.GetSafeHandle() == nullptr)
        (void)m_bmpIcons.LoadBitmap(kIdbFontTypeIcons);
    LimitText(kFaceNameLimit);
    ResetContent();
    // The recent copies went with ResetContent, so the count has to follow before LoadRecentFaces
    // uses it as an insert position.
    m_nRecentCount = 0;
    // The complete list comes first, because LoadRecentFaces accepts only faces it finds there.
    FillFontNameCombo(this);
    LoadRecentFaces();
    const CString strDefault = GetDefaultFontFace(CodePageToCharset(GetSystemCodePage()));
    // The search starts at the top, so a recent copy of the default face is chosen before the one
    // in the complete list.
    if (SelectString(-1, strDefault) == CB_ERR)
        SetCurSel(0);
}

void CTBFontComboBox::InsertRecent(int nAt, const CString& strFace, DWORD_PTR dwEntry)
{
    // InsertString puts the item exactly where asked, even in a sorted box; AddString would sort
    // it in among the others.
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
        // The entries are numbered without gaps from Font0, so the first empty one ends the list.
        if (strFace.IsEmpty())
            break;
        // Searches upwards from the end and stops before the recent part, so it finds the face's
        // item in the complete list. A saved face that is no longer there is skipped: from A, X, B
        // without X the recent part becomes A, B.
        for (int nItem = GetCount() - 1; nItem >= m_nRecentCount; --nItem) {
            CString strItem;
            GetLBText(nItem, strItem);
            if (strItem.CompareNoCase(strFace) != 0)
                continue;
            // Counting first and inserting at count - 1 appends to the recent part and keeps the
            // saved order. The item data are read before the insert moves nItem down by one.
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
    // Pointer and name are taken now, because the delete below shifts the items and nSelected
    // would no longer point at the chosen one.
    const DWORD_PTR dwEntry = GetItemData(nSelected);
    CString strFace;
    GetLBText(nSelected, strFace);
    int nFound = -1;
    for (int i = 0; i < m_nRecentCount; ++i)
        if (GetItemData(i) == dwEntry) {
            nFound = i;
            break;
        }
    // Already first, but the choice may have been made in the complete list, so the selection
    // still moves to the top copy.
    if (nFound == 0) {
        SetCurSel(0);
        return;
    }
    // The old copy goes and the insert below puts it back on top, so the count stays the same:
    // choosing C in A, B, C gives C, A, B.
    if (nFound > 0) {
        DeleteString(static_cast<UINT>(nFound));
    } else if (m_nRecentCount < kMaxRecentFaces) {
        ++m_nRecentCount;
    } else {
        // The recent part is full, so its last item, the one chosen longest ago, makes room and
        // the count stays.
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
    // Must run before the base class handles the message, while the list can still be read.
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
    // An itemID of -1 means there is no item to draw, as in an empty box; the cast makes it
    // negative.
    if (pDraw == nullptr || static_cast<int>(pDraw->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(pDraw->hDC);
    CRect rc(pDraw->rcItem);
    const int nItem = static_cast<int>(pDraw->itemID);
    // The closed box's own field is drawn in plain window colours even when its item counts as
    // selected.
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
        // A face with both flags gets the TrueType icon.
        const int xSource = (pEntry->wKindFlags & kTrueTypeFace) != 0 ? kTrueTypeIconX : 0;
        if (bSelected) {
            pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
            pDC->SetBkColor(::GetSysColor(COLOR_3DHILIGHT));
            pDC->BitBlt(rc.left + 1, rc.top + 2, kFontComboIconWidth, kIconHeight, &dcIcons, xSource, 0, kSelectedIconRop);
        } else {
            pDC->BitBlt(rc.left + 1, rc.top + 2, kFontComboIconWidth, kIconHeight, &dcIcons, xSource, 0, SRCAND);
        }
        dcIcons.SelectObject(pOld);
        // Names without an icon start further left: with rc.left at 0 the text begins at x 6, and
        // with an icon at x 22.
        xText += kFontComboIconWidth;
    }
    // Each name is drawn in its own face, sized to the row less one pixel.
    int nHeight = rc.Height() - 1;
    // This face has an unusually tall cell for its letters, so at the normal height they would
    // come out tiny. A row of 17 gives 16 and then 72; multiplying first keeps the half.
    if (strFace == u"Cambria Math")
        nHeight = nHeight * 9 / 2;
    CFont font;
    font.CreateFont(nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
    CFont* pOldFont = pDC->SelectObject(&font);
    CRect rcText(rc);
    rcText.left = xText + kFontComboTextGap;
    pDC->DrawText(strFace, &rcText, DT_SINGLELINE | DT_VCENTER);
    // The first item after the recent ones carries a double line along its top: with three recent
    // faces that is item 3. The closed box is left out, or it would show the line whenever that
    // item is chosen.
    if (!bEditPart && m_nRecentCount > 0 && nItem == m_nRecentCount) {
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int y : {rc.top, rc.top + 2}) {
            pDC->MoveTo(rc.left, y);
            pDC->LineTo(rc.right, y);
        }
        pDC->SelectObject(pOldPen);
    }
    // The device context belongs to the caller, so everything selected or set is put back, and the
    // font must be out of it before it is destroyed.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
    pDC->SetBkMode(nOldMode);
}
