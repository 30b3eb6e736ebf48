// The layout page: the header and footer distances and the host's two header and footer
// flags, each check box disabled when the host gave no flag.

#include "dialoglib/PageSetSheet.h"

#include <algorithm>

#include "dialoglib/PageSetupControls.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

// These ranges hold a single id each: ON_CONTROL_RANGE passes the id to its handler, so one method
// serves both distances and another both flags.
BEGIN_MESSAGE_MAP(CPagePageLayout, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PAGE_HEADER, IDC_PAGE_HEADER, OnDistanceLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PAGE_FOOTER, IDC_PAGE_FOOTER, OnDistanceLeft)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGE_ODD_EVEN, IDC_PAGE_ODD_EVEN, OnFlagClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGE_FIRST_PAGE, IDC_PAGE_FIRST_PAGE, OnFlagClicked)
    ON_CBN_SELCHANGE(IDC_PAGE_APPLY_TO, OnApplyToChosen)
END_MESSAGE_MAP()

CPagePageLayout::CPagePageLayout(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer)
    : CPropertyPage(&PageLayoutTemplate()), m_pLayout(pLayout), m_pOddEvenDiffer(pOddEvenDiffer),
      m_pFirstPageDiffer(pFirstPageDiffer)
{
    m_nIDTemplate = IDD_PAGE_LAYOUT;
}

BOOL CPagePageLayout::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    FillApplyToItems(m_hWnd, IDC_PAGE_APPLY_TO, 2, m_pLayout->applyTo);
    ShowPage();
    for (const auto& [nId, pnFlag] : {std::pair{IDC_PAGE_ODD_EVEN, m_pOddEvenDiffer}, std::pair{IDC_PAGE_FIRST_PAGE, m_pFirstPageDiffer}})
        if (pnFlag == nullptr)
            ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), FALSE);
    return TRUE;
}

// The layout and the flags are shared with the sheet's other pages, so the controls are filled
// from them again each time this page comes to the front.
BOOL CPagePageLayout::OnSetActive()
{
    ShowPage();
    ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_APPLY_TO, CB_SETCURSEL, static_cast<WPARAM>(m_pLayout->applyTo), 0);
    return CPropertyPage::OnSetActive();
}

// The distances and the check boxes of the flags the host gave.
void CPagePageLayout::ShowPage()
{
    // Setting these texts needs no guard like the margins page's m_bFilling: this page handles
    // EN_KILLFOCUS and not EN_CHANGE.
    ShowLength(m_hWnd, IDC_PAGE_HEADER, m_pLayout->headerDistance);
    ShowLength(m_hWnd, IDC_PAGE_FOOTER, m_pLayout->footerDistance);
    // Only 1 counts as set. A flag holding 2 shows unticked and keeps its 2 until a click stores 1
    // or 0.
    if (m_pOddEvenDiffer != nullptr)
        ::CheckDlgButton(m_hWnd, IDC_PAGE_ODD_EVEN, *m_pOddEvenDiffer == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (m_pFirstPageDiffer != nullptr)
        ::CheckDlgButton(m_hWnd, IDC_PAGE_FIRST_PAGE, *m_pFirstPageDiffer == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CPagePageLayout::OnDistanceLeft(UINT nId)
{
    // The text is formatted before it is read, so the stored distance comes from the text with its
    // unit.
    FormatDlgItemNumberWithUnit(m_hWnd, static_cast<int>(nId), kIdsLengthUnit);
    // A negative reading is stored as 0. The conditional below yields the field itself, and any id
    // but the header's would write the footer distance, so only these two ids may be routed here.
    const int nValue = std::max(0, GetDlgItemThousandths(m_hWnd, static_cast<int>(nId)));
    (nId == IDC_PAGE_HEADER ? m_pLayout->headerDistance : m_pLayout->footerDistance) = nValue;
}

// Writes through the pointer the sheet was given at the moment of the click, without waiting for
// OK.
void CPagePageLayout::OnFlagClicked(UINT nId)
{
    int* pnFlag = nId == IDC_PAGE_ODD_EVEN ? m_pOddEvenDiffer : m_pFirstPageDiffer;
    if (pnFlag != nullptr)
        *pnFlag = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(nId)) == BST_CHECKED ? 1 : 0;
}

void CPagePageLayout::OnApplyToChosen()
{
    StoreApplyTo(m_hWnd, IDC_PAGE_APPLY_TO, *m_pLayout);
    InvalidateDlgItem(m_hWnd, IDC_PAGE_PREVIEW);
}

void CPagePageLayout::OnPaint()
{
    CPaintDC dc(this);
    PaintPagePreview(&dc, m_hWnd, IDC_PAGE_PREVIEW, *m_pLayout, IDC_PAGE_APPLY_TO);
}

// Hands the same pointers to its pages, which keep them, so the layout and any flags must outlive
// the sheet. The margins and layout pages store edits as they are made; a caller that wants Cancel
// to drop them has to pass copies.
CPageSetSheet::CPageSetSheet(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer)
    : CPropertySheet(kIdsPageSetupCaption), m_pageBorder(pLayout), m_pageSet(pLayout, pOddEvenDiffer, pFirstPageDiffer),
      m_pageLayout(pLayout, pOddEvenDiffer, pFirstPageDiffer)
{
    // Removes the Apply button; the sheet's flags have to be set before it is shown.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    // The order of this list is the order of the tabs.
    for (CPropertyPage* pPage : {static_cast<CPropertyPage*>(&m_pageBorder), static_cast<CPropertyPage*>(&m_pageSet),
                                 static_cast<CPropertyPage*>(&m_pageLayout)}) {
        // A page with PSP_HASHELP would bring the Help button back although the sheet's own flag
        // is cleared, so it is cleared on each page too, before the page is added.
        pPage->m_dwFlags &= ~PSP_HASHELP;
        AddPage(pPage);
    }
}
