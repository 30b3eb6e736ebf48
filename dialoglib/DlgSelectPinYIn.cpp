/*
 * Lists the candidates in their given order, so that a line's number can serve as the candidate's
 * index. m_nIndex starts as the caller's choice and follows the selection, which means OK without
 * a new choice returns the starting index.
 */
#include "dialoglib/DlgSelectPinYIn.h"

#include <algorithm>

#include "platform/ui/WinUser.h"
#include "text/PinYinDictionary.h"

namespace dlg_select_pinyin {

constexpr int kList = 44300;
constexpr int kFontPoints = 160;  // tenths of a point
constexpr int kLineUnits = 16;    // the line, its terminator included

// "字 (zi)", cut to its buffer.
CString CandidateLine(const PINYINNODE& node)
{
    // "字" with "zi" takes 1 + 2 + 2 + 1 = 6 units; a longer line is cut after 15, which leaves the
    // sixteenth for the terminator.
    CString strLine;
    strLine += node.wChar;
    strLine += u" (";
    WCHAR szPinYin[kPinYinUnits] = {};
    // The reading goes through a zeroed buffer so that it ends in 0 even when it fills the
    // candidate's field.
    std::copy_n(node.szPinYin, kPinYinMaxLength, szPinYin);
    strLine += szPinYin;
    strLine += u")";
    return strLine.Left(kLineUnits - 1);
}

} // namespace dlg_select_pinyin

BEGIN_MESSAGE_MAP(CDlgSelectPinYIn, CDialog)
    ON_LBN_SELCHANGE(44300, OnSelectionChanged)
END_MESSAGE_MAP()

BOOL CDlgSelectPinYIn::OnInitDialog()
{
    using namespace dlg_select_pinyin;
    CDialog::OnInitDialog();
    const HWND hList = ::GetDlgItem(m_hWnd, kList);
    // If the font cannot be made, the list keeps the one from the template.
    if (m_font.CreatePointFont(kFontPoints, u"宋体"))
        ::SendMessageW(hList, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    // Nothing to choose from: the dialog ends as cancelled.
    if (m_pCandidates == nullptr || m_nCount <= 0) {
        // Ending here, before the lines are added, keeps the code below from reading missing
        // candidates.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (int i = 0; i < m_nCount; ++i)
        ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CandidateLine(m_pCandidates[i]).GetString()));
    ::SendMessageW(hList, LB_SETCURSEL, static_cast<WPARAM>(m_nIndex), 0);
    return TRUE;
}

void CDlgSelectPinYIn::OnSelectionChanged()
{
    const LRESULT nLine = SendDlgItemMessage(dlg_select_pinyin::kList, LB_GETCURSEL, 0, 0);
    // A negative answer means no line is selected, and the last index is kept.
    if (nLine >= 0)
        m_nIndex = static_cast<int>(nLine);
}
