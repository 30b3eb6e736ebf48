/*
 * Edits the settings of a table of contents, draws a sample of it and builds the TOC field code
 * from the controls. m_arrLevels holds a level for each of the nine headings; six rows show a
 * window onto it that starts at m_nScroll. Leaving a level edit stores into the array, and
 * ShowRows and DrawPreview read it back. The code is built when the window is destroyed, the last
 * moment at which the controls can still be read.
 */
#include "dialoglib/FieldTocPage.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "dialoglib/FieldIndexPage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace field_toc_page {

constexpr int kRowLabels = 44000;
constexpr int kPreview = 44006;
constexpr int kLevelEdits = 44050;
constexpr int kShowNumbers = 44150;
constexpr int kRightAlign = 44151;
constexpr int kStyles = 44152;
constexpr int kOutline = 44153;
constexpr int kEntryFields = 44154;
constexpr int kLeaders = 44250;
constexpr int kScroll = 44350;
// 9 headings less 6 rows gives 3: at the last position the rows show headings 4 to 9.
constexpr int kLastScroll = CFieldTocPage::kHeadings - CFieldTocPage::kVisibleRows;
constexpr int kPageStep = 3;
constexpr UINT IDS_HEADING = 5147;

// The preview's spacing in pixels.
constexpr int kRightInset = 20;
constexpr int kTopGap = 6;
constexpr int kLeaderGap = 10;
constexpr int kNumberGap = 20;
constexpr int kIndentPerLevel = 4;
// Indexed by the row of the list that FillFieldLeaderList fills, with 0 for the row without a
// leader; both must keep the same order.
constexpr WCHAR kLeaderChars[] = {0, u'.', u'-', u'_', u'\u00B7'};

// Measures with the font selected into the device context, so the font must be selected first. If
// measuring fails the size stays zero.
SIZE TextSize(HDC hDC, const CString& str)
{
    SIZE sz{};
    ::GetTextExtentPoint32W(hDC, str.GetString(), str.GetLength(), &sz);
    return sz;
}

} // namespace field_toc_page

// The range 44050 to 44055 covers the kVisibleRows level edits; OnLevelLeft derives the row from
// the id.
BEGIN_MESSAGE_MAP(CFieldTocPage, CPropertyPage)
    ON_BN_CLICKED(44150, OnNumbersChanged)
    ON_BN_CLICKED(44151, OnNumbersChanged)
    ON_CBN_SELCHANGE(44250, RepaintPreview)
    ON_BN_CLICKED(44152, OnStylesChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 44050, 44055, OnLevelLeft)
    ON_WM_VSCROLL()
    ON_WM_DRAWITEM()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CFieldTocPage::OnInitDialog()
{
    using namespace field_toc_page;
    CPropertyPage::OnInitDialog();
    CheckDlgButton(kShowNumbers, BST_CHECKED);
    CheckDlgButton(kRightAlign, BST_CHECKED);
    const HWND hLeaders = ::GetDlgItem(m_hWnd, kLeaders);
    FillFieldLeaderList(hLeaders);
    ::SendMessageW(hLeaders, CB_SETCURSEL, 1, 0);
    CheckDlgButton(kStyles, BST_CHECKED);
    CheckDlgButton(kOutline, BST_CHECKED);
    CheckDlgButton(kEntryFields, BST_UNCHECKED);
    // Levels set before the window opens are overwritten: every heading starts at its own level.
    std::iota(std::begin(m_arrLevels), std::end(m_arrLevels), 1);
    ::SetScrollRange(::GetDlgItem(m_hWnd, kScroll), SB_CTL, 0, kLastScroll, TRUE);
    m_nScroll = 0;
    // Reads the check boxes, so it must follow their setting above.
    UpdateNumberControls();
    ShowRows();
    return TRUE;
}

int CFieldTocPage::LeaderIndex() const
{
    const LRESULT n = ::SendMessageW(::GetDlgItem(m_hWnd, field_toc_page::kLeaders), CB_GETCURSEL, 0, 0);
    // No selection counts as row 0, no leader.
    return n < 0 ? 0 : static_cast<int>(n);
}

void CFieldTocPage::ShowRows()
{
    using namespace field_toc_page;
    for (int r = 0; r < kVisibleRows; ++r) {
        // With m_nScroll at 2, row 0 shows heading 3, whose level is m_arrLevels[2].
        const int nHeading = m_nScroll + r + 1;
        const int nLevel = m_arrLevels[nHeading - 1];
        CString strLabel;
        // The wide blank stands in for the tick so that the labels stay aligned.
        strLabel.Format(LoadText(IDS_HEADING).GetString(), IsTaken(nLevel) ? u"√" : u"\u3000", nHeading);
        SetDlgItemText(kRowLabels + r, strLabel);
        CString strLevel;
        // A level outside 1 to 9 leaves the edit empty.
        if (IsTaken(nLevel))
            strLevel.Format(u"%d", nLevel);
        SetDlgItemText(kLevelEdits + r, strLevel);
    }
    ::SetScrollPos(::GetDlgItem(m_hWnd, kScroll), SB_CTL, m_nScroll, TRUE);
}

// The background is not erased, because DrawPreview fills the whole rectangle itself.
void CFieldTocPage::RepaintPreview()
{
    ::InvalidateRect(::GetDlgItem(m_hWnd, field_toc_page::kPreview), nullptr, FALSE);
}

void CFieldTocPage::UpdateNumberControls()
{
    using namespace field_toc_page;
    const BOOL bNumbers = IsDlgButtonChecked(kShowNumbers) == BST_CHECKED;
    const BOOL bRight = IsDlgButtonChecked(kRightAlign) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, kRightAlign), bNumbers);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLeaders), bNumbers && bRight);
}

void CFieldTocPage::OnNumbersChanged()
{
    UpdateNumberControls();
    RepaintPreview();
}

void CFieldTocPage::OnStylesChanged()
{
    using namespace field_toc_page;
    const BOOL bStyles = IsDlgButtonChecked(kStyles) == BST_CHECKED;
    for (int r = 0; r < kVisibleRows; ++r)
        ::EnableWindow(::GetDlgItem(m_hWnd, kLevelEdits + r), bStyles);
    ::EnableWindow(::GetDlgItem(m_hWnd, kScroll), bStyles);
}

// The typed level is taken as it stands, also outside 1 .. 9 (the heading is then left out).
void CFieldTocPage::OnLevelLeft(UINT nID)
{
    // Id 44052 is row 2; with m_nScroll at 1 the value goes to m_arrLevels[3], heading 4. An empty
    // edit reads as 0, which leaves the heading out.
    const int nRow = static_cast<int>(nID) - field_toc_page::kLevelEdits;
    m_arrLevels[m_nScroll + nRow] = static_cast<int>(GetDlgItemInt(static_cast<int>(nID), nullptr, TRUE));
    ShowRows();
    RepaintPreview();
}

void CFieldTocPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace field_toc_page;
    // Acts only on the page's own scroll bar control.
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != ::GetDlgItem(m_hWnd, kScroll))
        return;
    int nNew = m_nScroll;
    switch (nSBCode) {
    case SB_LINEUP: nNew -= 1; break;
    case SB_LINEDOWN: nNew += 1; break;
    case SB_PAGEUP: nNew -= kPageStep; break;
    case SB_PAGEDOWN: nNew += kPageStep; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = kLastScroll; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nNew = static_cast<int>(nPos); break;
    // Other codes, such as the end of scrolling, move nothing and need no repaint.
    default: return;
    }
    // Keeps every row inside m_arrLevels: a page down from 2 gives 5 and is held at 3.
    m_nScroll = std::clamp(nNew, 0, kLastScroll);
    ShowRows();
}

// The starting state gives TOC \E 1 \O "1-9". With every switch present the code is 30 units long,
// which with its terminator just fills the 31 units the export counts on; a new switch would need
// a larger buffer.
CString CFieldTocPage::BuildCode() const
{
    using namespace field_toc_page;
    CString strCode(u"TOC");
    if (IsDlgButtonChecked(kShowNumbers) != BST_CHECKED)
        strCode += u" \\N";
    if (IsDlgButtonChecked(kRightAlign) != BST_CHECKED)
        strCode += u" \\P \" \"";
    if (const int nLeader = LeaderIndex(); nLeader > 0) {
        CString strLeader;
        strLeader.Format(u" \\E %d", nLeader);
        strCode += strLeader;
    }
    if (IsDlgButtonChecked(kOutline) == BST_CHECKED)
        strCode += u" \\O \"1-9\"";
    if (IsDlgButtonChecked(kEntryFields) == BST_CHECKED)
        strCode += u" \\F";
    return strCode;
}

void CFieldTocPage::OnDestroy()
{
    // WM_DESTROY reaches the page before its child controls are destroyed, so they still answer
    // here. This runs after Cancel too; the export copies the code only after OK.
    m_strCode = BuildCode();
    CPropertyPage::OnDestroy();
}

void CFieldTocPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItem)
{
    if (nIDCtl == field_toc_page::kPreview && pDrawItem != nullptr)
        DrawPreview(pDrawItem->hDC, pDrawItem->rcItem);
}

void CFieldTocPage::DrawPreview(HDC hDC, RECT rc) const
{
    using namespace field_toc_page;
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    ::DrawEdge(hDC, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // Numbers end at this inner edge; the clip rectangle below adds the inset back, so text may
    // still run up to the border.
    rc.right -= kRightInset;
    // Font, colours, background mode and clip region all change below; the saved state gives them
    // back to the owner of the device context.
    const int nSaved = ::SaveDC(hDC);
    ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ::GetSysColor(COLOR_WINDOWTEXT));
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right + kRightInset, rc.bottom);
    const BOOL bNumbers = IsDlgButtonChecked(kShowNumbers) == BST_CHECKED;
    const BOOL bRight = IsDlgButtonChecked(kRightAlign) == BST_CHECKED;
    const int nLeader = LeaderIndex();
    const WCHAR chLeader = nLeader >= 0 && nLeader < static_cast<int>(std::size(kLeaderChars)) ? kLeaderChars[nLeader] : 0;
    const CString strFormat = LoadText(IDS_HEADING);
    int y = rc.top + kTopGap;
    // y moves on only for headings that are taken, so one left out leaves no gap.
    for (int k = 0; k < kHeadings; ++k) {
        if (!IsTaken(m_arrLevels[k]))
            continue;
        CString strLabel, strNumber;
        // The same text format as in ShowRows, with the indent in place of the tick: heading 3
        // gets 8 blanks.
        strLabel.Format(strFormat.GetString(), CString(u' ', kIndentPerLevel * k).GetString(), k + 1);
        // Sample page numbers 1, 3, 5 and so on; heading 4 shows 7.
        strNumber.Format(u"%d", 2 * k + 1);
        const SIZE szLabel = TextSize(hDC, strLabel);
        ::TextOutW(hDC, rc.left, y, strLabel.GetString(), strLabel.GetLength());
        if (bNumbers && bRight) {
            const SIZE szNumber = TextSize(hDC, strNumber);
            const int xNumber = rc.right - szNumber.cx;
            if (chLeader != 0) {
                const CString strChar(chLeader);
                // At least 1, as the width is divided by below and measuring can yield 0.
                const int nCharWidth = std::max<int>(1, TextSize(hDC, strChar).cx);
                const int xStart = rc.left + szLabel.cx + kLeaderGap;
                // With xStart 90, xNumber 200 and a character width of 4, (200 - 10 - 90) / 4
                // gives 25 characters. A label that reaches the number makes this negative, hence
                // the floor of 0.
                const int nChars = std::max(0, (xNumber - kLeaderGap - xStart) / nCharWidth);
                const CString strLeaders(chLeader, nChars);
                ::TextOutW(hDC, xStart, y, strLeaders.GetString(), strLeaders.GetLength());
            }
            ::TextOutW(hDC, xNumber, y, strNumber.GetString(), strNumber.GetLength());
        } else if (bNumbers) {
            ::TextOutW(hDC, rc.left + szLabel.cx + kNumberGap, y, strNumber.GetString(), strNumber.GetLength());
        }
        y += szLabel.cy;
    }
    ::RestoreDC(hDC, nSaved);
}
