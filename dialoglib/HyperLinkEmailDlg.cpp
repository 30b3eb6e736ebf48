/*
 * Builds a mail link from the address and subject edits and offers the links of earlier runs in a
 * list. While the user types, the display text and the code target follow; when an edit loses the
 * focus, the link also goes into the result and the history array. Choosing a listed link takes
 * the reverse path: it is split and written back to the edits under m_bFilling. The array is read
 * in the constructor and written in the destructor.
 */
#include "dialoglib/HyperLinkEmailDlg.h"

#include "dialoglib/HyperLinkEmailHistory.h"
#include "dialoglib/HyperLinkIds.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"

BEGIN_MESSAGE_MAP(CHyperLinkEmailDlg, CHyperLinkDlgPage)
    ON_EN_CHANGE(IDC_HYPERLINK_ADDRESS_EDIT, OnFieldChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_SUBJECT_EDIT, OnFieldChanged)
    ON_EN_KILLFOCUS(IDC_HYPERLINK_ADDRESS_EDIT, OnFieldLeft)
    ON_EN_KILLFOCUS(IDC_HYPERLINK_SUBJECT_EDIT, OnFieldLeft)
    ON_LBN_SELCHANGE(IDC_HYPERLINK_LIST, OnHistoryChosen)
END_MESSAGE_MAP()

CHyperLinkEmailDlg::CHyperLinkEmailDlg() : CHyperLinkDlgPage(IDD_HYPERLINK_EMAIL_PAGE), m_arrHistory(ReadEmailHistory())
{
    // One past the entries read: with 3 read the slot is 3, so the first link made is appended
    // there and later ones overwrite it. A run adds one entry at most.
    m_nHistorySlot = m_arrHistory.size();
    m_result.nLinkKind = kHyperLinkEmail;
}

// A value that did not parse, or a run that built nothing, leaves the stored value as it is.
CHyperLinkEmailDlg::~CHyperLinkEmailDlg()
{
    if (m_bLinkBuilt)
        (void)WriteEmailHistory(m_arrHistory);
}

BOOL CHyperLinkEmailDlg::OnInitDialog()
{
    CHyperLinkDlgPage::OnInitDialog();
    LimitEdit(IDC_HYPERLINK_ADDRESS_EDIT, kMaxAddressUnits);
    LimitEdit(IDC_HYPERLINK_SUBJECT_EDIT, kMaxSubjectUnits);
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_HYPERLINK_LIST)))
        for (size_t n = 0; n < m_nHistorySlot; ++n)
            pList->InsertString(static_cast<int>(n), m_arrHistory[n]);
    return TRUE;
}

BOOL CHyperLinkEmailDlg::RebuildLink()
{
    const CString strAddress = GetItemText(IDC_HYPERLINK_ADDRESS_EDIT);
    if (strAddress.IsEmpty())
        return FALSE;
    const CString strSubject = GetItemText(IDC_HYPERLINK_SUBJECT_EDIT);
    SetItemText(IDC_HYPERLINK_DISPLAY_TEXT, MakeEmailLink(strAddress, strSubject));
    // The display text takes the plain link, the field code the escaped form.
    m_result.strCodeTarget = MakeEscapedEmailLink(strAddress, strSubject);
    return TRUE;
}

void CHyperLinkEmailDlg::OnFieldChanged()
{
    if (!m_bFilling)
        (void)RebuildLink();
}

void CHyperLinkEmailDlg::OnFieldLeft()
{
    if (m_bFilling || !RebuildLink())
        return;
    const CString strLink = GetItemText(IDC_HYPERLINK_DISPLAY_TEXT);
    if (m_nHistorySlot < m_arrHistory.size())
        m_arrHistory[m_nHistorySlot] = strLink;
    else
        m_arrHistory.push_back(strLink);
    m_bLinkBuilt = TRUE;
    m_result.strDisplay = strLink;
    m_result.strTarget = strLink;
}

void CHyperLinkEmailDlg::OnHistoryChosen()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_HYPERLINK_LIST));
    const int nItem = pList != nullptr ? pList->GetCurSel() : LB_ERR;
    // LB_ERR is negative, so a missing list and an empty selection both end here.
    if (nItem < 0)
        return;
    CString strLink;
    pList->GetText(nItem, strLink);
    CString strAddress, strSubject;
    SplitEmailLink(strLink, strAddress, strSubject);
    SetLink(strLink, strAddress, strSubject);
}

void CHyperLinkEmailDlg::SetLink(const CString& strLink, const CString& strAddress, const CString& strSubject)
{
    // Writing an edit raises its change notice at once; without the flag the first write would
    // rebuild the link from the new address and the old subject.
    m_bFilling = TRUE;
    SetItemText(IDC_HYPERLINK_ADDRESS_EDIT, strAddress);
    SetItemText(IDC_HYPERLINK_SUBJECT_EDIT, strSubject);
    m_bFilling = FALSE;
    SetItemText(IDC_HYPERLINK_DISPLAY_TEXT, strLink);
    m_result.strDisplay = strLink;
    m_result.strTarget = strLink;
    m_result.strCodeTarget = MakeEscapedEmailLink(strAddress, strSubject);
}
