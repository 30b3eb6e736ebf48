/*
 * Lets the user pick one of several values with radio buttons and writes the pick straight into
 * the caller's variable. SetChoices stores the caller's pointers without copying the arrays, so it
 * must run before the page opens and the arrays must outlive it. The template holds eight hidden
 * buttons, OnInitDialog reveals those that have a choice, and OnChoice turns a button's id back
 * into an array index.
 */
#include "graphics/PageCommonRatioDlg.h"

#include <algorithm>

#include "graphics/PropertyPageSupport.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr UINT kLastRadio = IDC_COMMON_RADIO_FIRST + kCommonPageItems - 1;

const CDialogTemplate& RatioPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"常用", 230, 160, WS_CHILD | DS_SETFONT);
        for (int i = 0; i < kCommonPageItems; ++i) {
            d.AddRadioButton(u"", IDC_COMMON_RADIO_FIRST + i, 14, 12 + 17 * i, 200, 12, i == 0);
            // Hidden until OnInitDialog finds a choice for it, so that unused places do not appear
            // as buttons without text.
            d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        }
        return d;
    }();
    return t;
}

const bool g_bRatioPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_COMMON_RATIO, &RatioPageTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CPageCommonRatioDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COMMON_RADIO_FIRST, kLastRadio, OnChoice)
END_MESSAGE_MAP()

CPageCommonRatioDlg::CPageCommonRatioDlg() : CPropertyPage(&RatioPageTemplate())
{
    (void)g_bRatioPageRegistered;
    m_nIDTemplate = IDD_PAGE_COMMON_RATIO;
}

void CPageCommonRatioDlg::SetChoices(CString captions[], int values[], int* pTarget, int nCount)
{
    m_pCaptions = captions;
    m_pValues = values;
    m_pTarget = pTarget;
    m_nCount = nCount;
    if (pTarget)
        m_nKept = *pTarget;
}

BOOL CPageCommonRatioDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_pCaptions || !m_pValues || !m_pTarget)
        return TRUE;
    const int nShown = std::min(m_nCount, kCommonPageItems);
    for (int i = 0; i < nShown; ++i) {
        const int nID = static_cast<int>(IDC_COMMON_RADIO_FIRST) + i;
        property_pages::ShowControl(m_hWnd, static_cast<UINT>(nID), TRUE);
        SetDlgItemText(nID, m_pCaptions[i]);
        // A target equal to none of the values leaves the shown buttons unchecked, and it keeps
        // its value until a button is clicked.
        CheckDlgButton(nID, m_pValues[i] == *m_pTarget ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CPageCommonRatioDlg::OnChoice(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_COMMON_RADIO_FIRST);
    // With three choices, an index of 3 or more has no value to read and is ignored.
    if (!m_pTarget || !m_pValues || i >= std::min(m_nCount, kCommonPageItems))
        return;
    *m_pTarget = m_pValues[i];
}

void CPageCommonRatioDlg::OnCancel()
{
    if (m_pTarget)
        *m_pTarget = m_nKept;
}
