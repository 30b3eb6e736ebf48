/*
 * Offers a grid of numbered cells as a popup and turns the chosen cell back into a column and row
 * count. The inherited OpenPopupMenu drives it: CreateMenu numbers the cells, and
 * TranslateMenuChoice stores the size and swaps the cell id for the button's command. Both must
 * use the same column count, or cells would decode to the wrong size.
 */
#include "platform/ui/MFCToolBarSizePickerButton.h"

#include <algorithm>

#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CMFCToolBarSizePickerButton, CMFCToolBarMenuButton, 1)

namespace {
// The grid never grows past what the popup's item ids can hold (32 x 32 cells).
constexpr int kMaxPickerSide = 32;
}

// Limits are clamped to 1 to 32, so 0 becomes 1 and 100 becomes 32. The null menu leaves the
// inherited item list empty.
CMFCToolBarSizePickerButton::CMFCToolBarSizePickerButton(UINT uiCmdID, LPCWSTR lpszText, int nMaxColumns, int nMaxRows)
    : CMFCToolBarMenuButton(uiCmdID, nullptr, -1, lpszText), m_nMaxColumns(std::clamp(nMaxColumns, 1, kMaxPickerSide)),
      m_nMaxRows(std::clamp(nMaxRows, 1, kMaxPickerSide))
{
    m_bMenuOnly = TRUE;
    m_bDrawDownArrow = FALSE;
}

void CMFCToolBarSizePickerButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CMFCToolBarSizePickerButton*>(&src); pSrc && pSrc != this) {
        m_nMaxColumns = pSrc->m_nMaxColumns;
        m_nMaxRows = pSrc->m_nMaxRows;
        m_sizeChosen = pSrc->m_sizeChosen;
    }
}

HMENU CMFCToolBarSizePickerButton::CreateMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    // Cells run row by row, and the break marks the first cell of every row after the first.
    for (int r = 0; r < m_nMaxRows; ++r)
        for (int c = 0; c < m_nMaxColumns; ++c) {
            CString strCell;
            strCell.Format(u"%d x %d", c + 1, r + 1);
            ::AppendMenuW(hMenu, MF_STRING | (c == 0 && r > 0 ? MF_MENUBREAK : 0), CellItemID(r, c, m_nMaxColumns), strCell);
        }
    return hMenu;
}

CMFCPopupMenu* CMFCToolBarSizePickerButton::CreatePopupMenu()
{
    CMFCPopupMenu* pPopup = CMFCToolBarMenuButton::CreatePopupMenu();
    pPopup->SetPaletteRows(m_nMaxRows);
    return pPopup;
}

BOOL CMFCToolBarSizePickerButton::TranslateMenuChoice(UINT nChosen, UINT& nCommand)
{
    if (nChosen < kFirstCellItemID || nChosen >= kFirstCellItemID + static_cast<UINT>(m_nMaxColumns * m_nMaxRows))
        return FALSE;
    const int nCell = static_cast<int>(nChosen - kFirstCellItemID);
    // With 8 columns, cell 19 gives 19 % 8 + 1 = 4 columns and 19 / 8 + 1 = 3 rows.
    m_sizeChosen = CSize(nCell % m_nMaxColumns + 1, nCell / m_nMaxColumns + 1);
    nCommand = m_nID;
    return TRUE;
}

// The inherited version would return without opening anything, since the item list is empty.
BOOL CMFCToolBarSizePickerButton::OnClick(CWnd* pWnd, BOOL)
{
    // Every click opens the grid, whatever part of the button it hits.
    OpenPopupMenu(pWnd);
    return TRUE;
}
