/*
 * Runs a property sheet that edits a bullet or numbering level, or a whole multi-level list, on
 * copies held by the sheet. RunBulletsAndNumSheet drives it: the setters copy the caller's records
 * in and turn number codes into "%" text, the pages work on the sheet's members, and the getters
 * turn the text back into codes after OK. The current kind, left by the last setter call, picks
 * the page that opens, while the active page index picks the copy that the getters return. Setters
 * therefore have to run before DoModal and getters after it.
 */
#include "textdialogs/BulletsAndNumSheet.h"

#include "platform/base/Resource.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletListStylePage.h"
#include "textdialogs/BulletMultiSymbolPage.h"
#include "textdialogs/BulletNumberPage.h"
#include "textdialogs/BulletSymbolPage.h"

namespace bullets_sheet {

// Client coordinates of the reset button's left and right edges, which make it 80 wide; its top
// and bottom come from the OK button.
constexpr int kResetLeft = 15;
constexpr int kResetRight = 95;

// Gives the button's rectangle in the sheet's client coordinates, which MoveWindow expects for a
// child window. MapWindowPoints takes the rectangle as two points, hence the count of 2. A missing
// button yields the default rectangle.
CRect ButtonRect(HWND hSheet, int nID)
{
    CRect rc;
    HWND hButton = ::GetDlgItem(hSheet, nID);
    if (hButton == nullptr)
        return rc;
    ::GetWindowRect(hButton, &rc);
    ::MapWindowPoints(nullptr, hSheet, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void MoveButton(HWND hSheet, int nID, const CRect& rc)
{
    if (HWND hButton = ::GetDlgItem(hSheet, nID))
        ::MoveWindow(hButton, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

} // namespace bullets_sheet

// The pages receive the sheet while it is still being built; the levels and lists are declared
// before them, so those members already exist by then. AddPage order has to match the kind
// constants: symbol 0, number 1, multi-level 2.
CBulletsAndNumSheet::CBulletsAndNumSheet(CWnd* pParentWnd, int nActivePage, const BulletDialogLayout& layout)
    : CPropertySheet(IDS_BULLET_SHEET_CAPTION, pParentWnd),
      m_nActivePage(nActivePage),
      m_pSymbolPage(std::make_unique<CBulletSymbolPage>(this)),
      m_pNumberPage(std::make_unique<CBulletNumberPage>(this)),
      m_pMultiLevelPage(std::make_unique<CBulletMultiSymbolPage>(this, layout)),
      m_pListStylePage(std::make_unique<CBulletListStylePage>(this, layout))
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(m_pSymbolPage.get());
    AddPage(m_pNumberPage.get());
    AddPage(m_pMultiLevelPage.get());
}

// Defined here because the header just forward-declares the page classes, and destroying a
// unique_ptr needs the complete type.
CBulletsAndNumSheet::~CBulletsAndNumSheet() = default;

int CBulletsAndNumSheet::SetSingleLevel(int nKind, const LISTLEVEL* pLevel)
{
    if (pLevel == nullptr)
        return 0;
    LISTLEVEL* pTarget = nullptr;
    if (nKind == kBulletSheetSymbol)
        pTarget = &m_symbolLevel;
    else if (nKind == kBulletSheetNumber)
        pTarget = &m_numberLevel;
    // An unknown kind still counts as success, and it clears the current kind so that the sheet
    // opens on its first page.
    if (pTarget == nullptr) {
        m_nCurrentKind = kBulletSheetNone;
        return 1;
    }
    *pTarget = *pLevel;
    m_nCurrentKind = nKind;
    // Converted after the copy, so the caller's record keeps its codes. The count of 1 fits a
    // single level, which has one number to name.
    pTarget->strFormat = ListCodesToFormat(pTarget->strFormat, 1);
    return 1;
}

int CBulletsAndNumSheet::SetListStyle(int nKind, const LISTSTYLE* pList)
{
    if (pList == nullptr)
        return 0;
    m_multiLevelList = *pList;
    for (LISTLEVEL& level : m_multiLevelList.arrLevels)
        level.strFormat = ListCodesToFormat(level.strFormat, kListLevelCount);
    // The list is copied whatever the kind; a kind other than 2 or 3 just leaves no current kind.
    m_nCurrentKind = nKind == kBulletSheetMultiLevel || nKind == kBulletSheetListStyle ? nKind : kBulletSheetNone;
    return 1;
}

int CBulletsAndNumSheet::GetSingleLevel(LISTLEVEL* pLevel)
{
    if (pLevel == nullptr)
        return 0;
    LISTLEVEL* pSource = m_nActivePage == kBulletSheetSymbol   ? &m_symbolLevel
                         : m_nActivePage == kBulletSheetNumber ? &m_numberLevel
                                                               : nullptr;
    if (pSource != nullptr) {
        // The conversion happens in the sheet's own copy, which holds codes and no longer "%1"
        // text from here on.
        pSource->strFormat = ListFormatToCodes(pSource->strFormat, 1);
        *pLevel = *pSource;
    }
    return 1;
}

int CBulletsAndNumSheet::GetListStyle(LISTSTYLE* pList)
{
    if (pList == nullptr)
        return 0;
    LISTSTYLE* pSource = m_nActivePage == kBulletSheetMultiLevel  ? &m_multiLevelList
                         : m_nActivePage == kBulletSheetListStyle ? &m_listStyleList
                                                                  : nullptr;
    if (pSource != nullptr) {
        for (LISTLEVEL& level : pSource->arrLevels)
            level.strFormat = ListFormatToCodes(level.strFormat, kListLevelCount);
        *pList = *pSource;
    }
    return 1;
}

BOOL CBulletsAndNumSheet::OnInitDialog()
{
    // Kind -1 has no page, and kind 3 is outside the three pages added, so both fall back to page
    // 0.
    const int nFirst = m_nCurrentKind >= 0 && m_nCurrentKind < GetPageCount() ? m_nCurrentKind : 0;
    m_psh.nStartPage = static_cast<UINT>(nFirst);
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // Overrides the character set that SetSingleLevel copied in, so the symbol level starts with
    // the symbol set whatever font the caller's level had.
    m_symbolLevel.lfFont.lfCharSet = kListCharsetSymbol;
    PlaceButtons();
    return bResult;
}

// The reset button takes the left of the button row; OK and Cancel move right into the places
// of Cancel and Apply, and Apply goes.
void CBulletsAndNumSheet::PlaceButtons()
{
    using namespace bullets_sheet;
    // All three places are read before any button moves, because OK takes the old place of Cancel
    // and Cancel that of Apply.
    const CRect rcOK = ButtonRect(m_hWnd, IDOK);
    const CRect rcCancel = ButtonRect(m_hWnd, IDCANCEL);
    const CRect rcApply = ButtonRect(m_hWnd, ID_APPLY_NOW);
    CString strReset;
    strReset.LoadString(IDS_BULLET_RESET);
    const CRect rcReset(kResetLeft, rcOK.top, kResetRight, rcOK.bottom);
    if (m_reset.Create(strReset, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rcReset, this, IDC_BULLET_RESET)) {
        m_reset.SetFont(GetFont());
        m_reset.EnableWindow(FALSE);
    }
    MoveButton(m_hWnd, IDOK, rcCancel);
    if (!rcApply.IsRectEmpty()) {
        MoveButton(m_hWnd, IDCANCEL, rcApply);
        if (HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
            ::DestroyWindow(hApply);
    }
}

// The first three setter calls fill every copy the added pages show; the last one decides the
// opening page. With bMultiLevel FALSE and nSingleKind 1 the current kind runs 2, 1, 0 and then 1,
// so the number page opens.
int RunBulletsAndNumSheet(LISTLEVEL* pLevel, LISTSTYLE* pList, BOOL bMultiLevel, int nSingleKind)
{
    CBulletsAndNumSheet sheet(nullptr, 0);
    sheet.SetListStyle(kBulletSheetMultiLevel, pList);
    sheet.SetSingleLevel(kBulletSheetNumber, pLevel);
    sheet.SetSingleLevel(kBulletSheetSymbol, pLevel);
    if (bMultiLevel) {
        pList->bOn = 1;
        sheet.SetListStyle(kBulletSheetMultiLevel, pList);
    } else {
        pLevel->bOn = 1;
        sheet.SetSingleLevel(nSingleKind, pLevel);
    }
    if (sheet.DoModal() != IDOK)
        return -1;
    // Both getters can be called without a test: one answers for pages 0 and 1, the other for
    // pages 2 and 3, so at most one record is written.
    sheet.GetSingleLevel(pLevel);
    sheet.GetListStyle(pList);
    return sheet.GetActivePageIndex();
}
