/*
 * Holds what the find and replace pages have in common, from laying out the controls to starting a
 * search. An edit in the find combo refreshes the members and enables or disables the action
 * buttons. A button press goes through Press, which reads the controls, rebuilds m_request from
 * nothing, passes it to the active page view and reports the outcome to OnSearchDone. Derived
 * pages join in through the virtual functions called along the way.
 */
#include "app/FindReplaceSheetPage.h"

#include <algorithm>

#include "framework/DrawingContext.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "view/PageView.h"

// The controls the two pages share, from the first option row down.
void AddFindPageControls(CDialogTemplate& d, int yOptions)
{
    d.AddCheckBox(u"区分大小写", kIdcMatchCase, 7, yOptions, 100, 10);
    d.AddCheckBox(u"区分全角半角", kIdcDistinguishWidth, 7, yOptions + 14, 100, 10);
    d.AddCheckBox(u"整字匹配", kIdcWholeWord, 7, yOptions + 28, 100, 10);
    d.AddControl(u"BUTTON", u"包括公式", kIdcIncludeFormulas, BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 7,
                 yOptions + 42, 100, 10);
    // Both find buttons start disabled because the find text is empty at first; OnFindTextChanged
    // enables them.
    d.AddControl(u"BUTTON", u"查找上一处", kIdcFindPrevious, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 232, 7, 60, 14);
    d.AddControl(u"BUTTON", u"查找下一处", kIdcFindNext, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, 232, 25, 60, 14);
    d.AddPushButton(u"取消", kIdcFindCancel, 232, 43, 60, 14);
}

IMPLEMENT_DYNAMIC(CFindReplaceSheetPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFindReplaceSheetPage, CPropertyPage)
    ON_CBN_EDITCHANGE(kIdcFindText, OnFindTextChanged)
    ON_BN_CLICKED(kIdcFindNext, OnFindNext)
    ON_BN_CLICKED(kIdcFindPrevious, OnFindPrevious)
    ON_BN_CLICKED(kIdcFindCancel, OnCancelButton)
END_MESSAGE_MAP()

CFindReplaceSheetPage::CFindReplaceSheetPage(const CDialogTemplate* pTemplate) : CPropertyPage(pTemplate) {}

BOOL CFindReplaceSheetPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The combo is attached during the base call's data exchange, so the limit can only be set
    // after it.
    m_comboFind.LimitText(kFindTextMaxChars);
    return TRUE;
}

void CFindReplaceSheetPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcFindText, m_comboFind);
    DDX_Text(pDX, kIdcFindText, m_strFind);
    DDV_MaxChars(pDX, m_strFind, kFindTextMaxChars);
    DDX_Check(pDX, kIdcMatchCase, m_bMatchCase);
    DDX_Check(pDX, kIdcDistinguishWidth, m_bDistinguishWidth);
    DDX_Check(pDX, kIdcWholeWord, m_bWholeWord);
    DDX_Check(pDX, kIdcIncludeFormulas, m_bIncludeFormulas);
}

void CFindReplaceSheetPage::EnableActionButtons(BOOL bEnable)
{
    for (UINT nID : {kIdcFindNext, kIdcFindPrevious}) {
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nID)))
            pButton->EnableWindow(bEnable);
    }
}

void CFindReplaceSheetPage::OnFindTextChanged()
{
    // m_strFind still holds the previous text until this exchange. If the exchange fails, the
    // buttons keep their state.
    if (!UpdateData(TRUE))
        return;
    EnableActionButtons(m_strFind.IsEmpty() ? FALSE : TRUE);
}

void CFindReplaceSheetPage::AddToHistory(CComboBox& combo, const CString& strText)
{
    if (strText.IsEmpty() || combo.GetSafeHwnd() == nullptr)
        return;
    if (combo.FindStringExact(-1, strText) == CB_ERR)
        combo.InsertString(0, strText);
    // Start 0 and end -1 select the whole edit text, so the next typing replaces it. This also
    // happens when the text was already in the list.
    combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void CFindReplaceSheetPage::UpdateHistories() { AddToHistory(m_comboFind, m_strFind); }

// Cuts the text to kFindTextMaxChars and always terminates it, so the target needs room for
// kFindTextMaxChars + 1 characters.
void CFindReplaceSheetPage::CopyText(WCHAR* pszTarget, const CString& strText)
{
    const int nCount = std::min(strText.GetLength(), kFindTextMaxChars);
    for (int i = 0; i < nCount; ++i)
        pszTarget[i] = strText[i];
    pszTarget[nCount] = 0;
}

void CFindReplaceSheetPage::CopyTexts() { CopyText(m_request.szFind, m_strFind); }

void CFindReplaceSheetPage::Press(UINT nButton, int nButtonFlags)
{
    if (!UpdateData(TRUE))
        return;
    // Starting from a fresh record keeps flags and texts of the previous press out of this one;
    // CopyTexts must therefore come later.
    m_request = FINDREPLACEREQUEST{};
    m_request.nFlags = 0;
    UpdateHistories();
    if (m_bMatchCase)
        m_request.nFlags |= kFindMatchCase;
    if (m_bDistinguishWidth)
        m_request.nFlags |= kFindDistinguishWidth;
    if (m_bWholeWord)
        m_request.nFlags |= kFindWholeWord;
    if (m_bIncludeFormulas)
        m_request.nFlags |= kFindIncludeFormulas;
    // The button's flags set the direction: find next passes kFindFind with kFindForward, find
    // previous passes kFindFind alone.
    m_request.nFlags |= nButtonFlags;
    CopyTexts();
    CPageView* pView = GetActivePageView();
    if (pView == nullptr) {
        // Without an active view the page still hears of the press, with result 0 and bSearched
        // FALSE, so it can tell this from a search that returned 0.
        OnSearchDone(nButton, 0, FALSE);
        return;
    }
    const int nResult = pView->FindReplace(&m_request);
    OnSearchDone(nButton, nResult, TRUE);
}

void CFindReplaceSheetPage::OnCancelButton()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->ShowWindow(SW_HIDE);
}
