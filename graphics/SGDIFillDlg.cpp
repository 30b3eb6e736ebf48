/*
 * Runs a modal dialog that hosts five child pages behind a tab control, with the dialog and its
 * pages holding the same record pointer. On initialisation the pages are created, the window is
 * resized to the largest of them, and the tab matching the record's kind is selected. Choosing a
 * tab hides the other pages and activates the chosen one, which may write to the record straight
 * away. Painting the sample reads the record afresh, so after a change a page only has to
 * invalidate it.
 */
#include "graphics/SGDIFillDlg.h"

#include <algorithm>

#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"

namespace {

// Used for the left, right and bottom edges; the top has its own inset below the tab row.
constexpr int kPageAreaSideInset = 2;
constexpr int kPageAreaTopInset = 5;
constexpr COLORREF kSampleFrameColour = 0;

} // namespace

BEGIN_MESSAGE_MAP(CSGDIFillDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(TCN_SELCHANGE, IDC_FILL_TABS, OnTabChanged)
END_MESSAGE_MAP()

CSGDIFillDlg::CSGDIFillDlg(SFillEffect* pFill, CWnd* pParent)
    : CDialog(FindSGDIFillTemplate(IDD_SGDI_FILL), pParent), m_pFill(pFill), m_backup(pFill ? *pFill : SFillEffect())
{
    m_nIDTemplate = IDD_SGDI_FILL;
    // Only the page objects are made here; their windows follow in CreatePages. The pages keep the
    // raw pointer, so the record must outlive the dialog.
    m_arrPages[kFillTabSolid] = std::make_unique<CSGDIFillPage0>(pFill);
    m_arrPages[kFillTabGradient] = std::make_unique<CSGDIFillPage1>(pFill);
    m_arrPages[kFillTabTexture] = std::make_unique<CSGDIFillPage2>(pFill);
    m_arrPages[kFillTabPattern] = std::make_unique<CSGDIFillPage3>(pFill);
    m_arrPages[kFillTabPicture] = std::make_unique<CSGDIFillPage4>(pFill);
}

CSGDIFillDlg::~CSGDIFillDlg() = default;

CSGDIFillPage* CSGDIFillDlg::GetPage(int nTab) const
{
    // The range check lets OnOK pass the initial m_nCurrentTab of -1 and get null instead of
    // reading outside the array.
    return nTab >= 0 && nTab < kFillPageCount ? m_arrPages[nTab].get() : nullptr;
}

// Tiled pictures belong to the texture tab and stretched ones to the picture tab. No fill, and a
// kind not listed here, opens the solid tab.
int CSGDIFillDlg::InitialTab(const SFillEffect& fill)
{
    switch (fill.GetKind()) {
    case kFillEffectGradient: return kFillTabGradient;
    case kFillEffectTexture:
    case kFillEffectPictureTiled: return kFillTabTexture;
    case kFillEffectPattern: return kFillTabPattern;
    case kFillEffectPicture: return kFillTabPicture;
    default: return kFillTabSolid;
    }
}

BOOL CSGDIFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before CreatePages, which inserts its captions through m_tabs. The sample control
    // is then hidden and serves only as a placeholder for the rectangle that OnPaint draws into.
    m_tabs.SubclassDlgItem(IDC_FILL_TABS, this);
    if (CWnd* pSample = GetDlgItem(IDC_FILL_SAMPLE))
        pSample->ShowWindow(SW_HIDE);
    // Without a record there is nothing to edit; with pages that cannot be made, no way to.
    if (m_pFill == nullptr || !CreatePages()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Needs the created pages to measure and at least one inserted tab, since PageArea reads the
    // rectangle of item 0.
    FitToPages();
    SelectTab(InitialTab(*m_pFill));
    return TRUE;
}

// Tab i is inserted for page i, so a tab index can be used directly as an index into m_arrPages.
// The first page that fails stops the loop.
BOOL CSGDIFillDlg::CreatePages()
{
    for (int i = 0; i < kFillPageCount; ++i) {
        if (!m_arrPages[i]->CreatePage(this))
            return FALSE;
        const CString strCaption = m_arrPages[i]->GetPageCaption();
        m_tabs.InsertItem(i, strCaption);
    }
    return TRUE;
}

// Works in the dialog's client coordinates. A tab control at (10,10)-(310,210) with one row of 20
// pixels gives left 12, top 10 + 20 + 5 = 35, right 308 and bottom 208.
CRect CSGDIFillDlg::PageArea() const
{
    CRect rcTabs;
    m_tabs.GetWindowRect(&rcTabs);
    ScreenToClient(&rcTabs);
    CRect rcItem;
    m_tabs.GetItemRect(0, &rcItem);
    CRect rcArea = rcTabs;
    rcArea.top += m_tabs.GetRowCount() * rcItem.Height();
    rcArea.left += kPageAreaSideInset;
    rcArea.right -= kPageAreaSideInset;
    rcArea.bottom -= kPageAreaSideInset;
    rcArea.top += kPageAreaTopInset;
    return rcArea;
}

CSize CSGDIFillDlg::LargestPageSize() const
{
    CSize size(0, 0);
    // CreatePage removes the caption style but does not resize the window, so a page's height
    // still includes the title bar it was created with.
    const int nCaption = GetSystemMetrics(SM_CYCAPTION);
    for (const auto& pPage : m_arrPages) {
        CRect rc;
        pPage->GetWindowRect(&rc);
        size.cx = std::max(size.cx, rc.Width());
        size.cy = std::max(size.cy, rc.Height() - nCaption);
    }
    return size;
}

void CSGDIFillDlg::MoveControl(UINT nID, int dx, int dy)
{
    CWnd* pControl = GetDlgItem(nID);
    if (pControl == nullptr)
        return;
    CRect rc;
    pControl->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pControl->SetWindowPos(nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Grows or shrinks the dialog by the difference between the largest page and the present page
// area: a page 320 wide over an area of 296 gives dx = 24. The area is measured before anything is
// resized; its top left corner stays valid because the tab control keeps its position.
void CSGDIFillDlg::FitToPages()
{
    const CSize sizePage = LargestPageSize();
    const CRect rcArea = PageArea();
    const int dx = sizePage.cx - rcArea.Width();
    const int dy = sizePage.cy - rcArea.Height();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(nullptr, 0, 0, rcWindow.Width() + dx, rcWindow.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcTabs;
    m_tabs.GetWindowRect(&rcTabs);
    m_tabs.SetWindowPos(nullptr, 0, 0, rcTabs.Width() + dx, rcTabs.Height() + dy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons follow the right edge, the sample and its label the bottom right corner, and the
    // last control the bottom edge.
    MoveControl(IDOK, dx, 0);
    MoveControl(IDCANCEL, dx, 0);
    MoveControl(IDC_FILL_SAMPLE, dx, dy);
    MoveControl(IDC_FILL_SAMPLE_LABEL, dx, dy);
    MoveControl(IDC_FILL_ROTATE_WITH_SHAPE, 0, dy);
    // Above the tab control, which lies under the whole page area and would take its clicks.
    for (const auto& pPage : m_arrPages)
        ::SetWindowPos(pPage->m_hWnd, HWND_TOP, rcArea.left, rcArea.top, sizePage.cx, sizePage.cy, SWP_NOACTIVATE);
}

void CSGDIFillDlg::SelectTab(int nTab)
{
    CSGDIFillPage* pChosen = GetPage(nTab);
    if (pChosen == nullptr)
        return;
    // Setting the selection from code sends no TCN_SELCHANGE, so this does not call back into
    // OnTabChanged.
    m_tabs.SetCurSel(nTab);
    m_nCurrentTab = nTab;
    for (const auto& pPage : m_arrPages) {
        if (pPage.get() != pChosen)
            pPage->ShowWindow(SW_HIDE);
    }
    pChosen->ShowWindow(SW_SHOW);
    // Comes last, because it reads the page's controls and asks for a redraw. The page being left
    // is not committed.
    pChosen->Activate();
}

void CSGDIFillDlg::OnTabChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    SelectTab(m_tabs.GetCurSel());
    *pResult = 0;
}

void CSGDIFillDlg::OnOK()
{
    if (CSGDIFillPage* pPage = GetPage(m_nCurrentTab))
        pPage->Commit();
    EndDialog(IDOK);
}

void CSGDIFillDlg::OnCancel()
{
    // Also undoes what the pages wrote while they were being initialised, since the backup was
    // taken in the constructor.
    if (m_pFill != nullptr)
        *m_pFill = m_backup;
    EndDialog(IDCANCEL);
}

CRect CSGDIFillDlg::SampleRect() const
{
    CRect rc;
    CWnd* pSample = GetDlgItem(IDC_FILL_SAMPLE);
    if (pSample == nullptr)
        return rc;
    pSample->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CSGDIFillDlg::RedrawSample()
{
    const CRect rc = SampleRect();
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CSGDIFillDlg::DrawSample(CDC* pDC, const CRect& rcArea) const
{
    if (rcArea.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcArea, GetSysColor(COLOR_WINDOW));
    CBrush frame;
    if (frame.CreateSolidBrush(kSampleFrameColour))
        pDC->FrameRect(&rcArea, &frame);
    // The fill is kept one pixel inside so that it cannot paint over the frame. Saving and
    // restoring the DC removes the clip again.
    CRect rcInside = rcArea;
    rcInside.DeflateRect(1, 1);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcInside);
    DrawFillEffect(pDC, m_pFill, &rcInside);
    pDC->RestoreDC(nSaved);
}

void CSGDIFillDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dc so that it is destroyed first, while the paint DC it copies into is still
    // open. OnEraseBkgnd paints nothing, so the whole client area has to be filled here.
    CMemDC memory(dc, this);
    memory.GetDC().FillSolidRect(&rcClient, GetSysColor(COLOR_BTNFACE));
    DrawSample(&memory.GetDC(), SampleRect());
}

int EditFillEffect(SFillEffect* pFill)
{
    if (pFill == nullptr)
        return 0;
    // The pages' immediate writes land in this copy, which lives until DoModal has returned; the
    // caller's record is written once, after OK.
    SFillEffect working = *pFill;
    CSGDIFillDlg dialog(&working, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return 0;
    *pFill = working;
    return 1;
}
