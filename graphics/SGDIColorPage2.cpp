// The custom page of the colour scheme dialog: eight colour buttons and a sample of the
// scheme, drawn by the main window into the page's sample frame.
#include "graphics/SGDIColorPage.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "slides/SlideActionMessage.h"

namespace color_scheme_custom {

constexpr UINT IDS_MORE_COLORS = 33985;
constexpr COLORREF kSampleFrameColor = RGB(0, 0, 0);
constexpr COLORREF kSampleGround = RGB(255, 255, 255);

} // namespace color_scheme_custom

BEGIN_MESSAGE_MAP(CSGDIColorPage2, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CSGDIColorPage2::CSGDIColorPage2(SXCOLORSCHEME* pScheme) : CSGDIColorPage(IDD, pScheme) {}

BOOL CSGDIColorPage2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The frame is hidden but still gives GetSampleRect its rectangle, where DrawPage paints the
    // sample.
    if (CWnd* pArea = GetDlgItem(IDC_SCHEME_AREA))
        pArea->ShowWindow(SW_HIDE);
    CString strMore;
    (void)strMore.LoadString(color_scheme_custom::IDS_MORE_COLORS);
    for (int i = 0; i < kColorCount; ++i) {
        // Button i has id IDC_SCHEME_COLOR_FIRST + i and edits colour i of the scheme.
        m_arrButtons[i].SubclassDlgItem(IDC_SCHEME_COLOR_FIRST + i, this);
        m_arrButtons[i].SetDefaultText(u"");
        m_arrButtons[i].SetCustomText(strMore);
    }
    return TRUE;
}

BOOL CSGDIColorPage2::OnSetActive()
{
    // The buttons are loaded at each activation, because the standard page may have changed the
    // working copy meanwhile.
    for (int i = 0; i < kColorCount && m_pScheme != nullptr; ++i)
        if (m_arrButtons[i].GetSafeHwnd() != nullptr)
            m_arrButtons[i].SetSelectedColour(m_pScheme->colors[i]);
    if (m_bActivated)
        UpdateData(FALSE);
    m_bActivated = TRUE;
    return CPropertyPage::OnSetActive();
}

LRESULT CSGDIColorPage2::OnColourAccepted(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_pScheme == nullptr)
        return 0;
    // The message's parameters are not used; all eight colours are read back, so it does not
    // matter which button sent it.
    for (int i = 0; i < kColorCount; ++i)
        m_pScheme->colors[i] = m_arrButtons[i].GetSelectedColour();
    SetModified(TRUE);
    // No erase is needed, as DrawPage fills the whole client area itself and OnEraseBkgnd leaves
    // the background alone.
    Invalidate(/*bErase=*/FALSE);
    return 1;
}

void CSGDIColorPage2::OnPaint()
{
    CPaintDC dc(this);
    CMemDC memory(dc, this);
    DrawPage(&memory.GetDC());
}

void CSGDIColorPage2::DrawPage(CDC* pDC)
{
    using namespace color_scheme_custom;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    CRect rcSample = GetSampleRect();
    if (rcSample.IsRectEmpty() || m_pScheme == nullptr)
        return;
    CBrush brFrame(kSampleFrameColor);
    pDC->FrameRect(&rcSample, &brFrame);
    // One pixel in from each side, so that neither the white ground nor the main window's drawing
    // covers the frame.
    rcSample.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcSample, kSampleGround);
    // The clip keeps whatever the main window draws inside the sample.
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(&rcSample);
    pDC->SelectClipRgn(&rgnClip);
    if (CWnd* pMain = AfxGetMainWnd()) {
        // The request and the rectangle it points to live on this stack frame. That works because
        // SendMessage returns only after the handler has finished; a posted message would find
        // them gone.
        SLIDEACTIONRECORD request{pDC, reinterpret_cast<LPARAM>(m_pScheme->colors), &rcSample};
        pMain->SendMessage(WM_SLIDE_ACTION, taskpan_action::kDrawScheme, reinterpret_cast<LPARAM>(&request));
    }
    // Takes the clip off again, so later drawing in this DC is not cut to the sample.
    pDC->SelectClipRgn(nullptr);
}
