#include "slides/FullFrameShowWindowSite.h"

#include "slides/FullFrame.h"

namespace full_frame_site {

// The show window once it exists; the runner never makes the windows itself.
CFullFrameWnd* ExistingShowWnd()
{
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    return pShow != nullptr && pShow->GetSafeHwnd() != nullptr ? pShow : nullptr;
}

} // namespace full_frame_site

CWnd* CFullFrameShowWindowSite::GetFullFrameWnd()
{
    return full_frame_site::ExistingShowWnd();
}

BOOL CFullFrameShowWindowSite::IsShowWindowVisible()
{
    return IsFullFrameVisible();
}

void CFullFrameShowWindowSite::ShowFullFrame(BOOL bShow)
{
    ::ShowFullFrame(bShow);
}

BOOL CFullFrameShowWindowSite::PreFilterInput(MSG* pMsg)
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    return pShow != nullptr ? pShow->OnPenButtonDown(pMsg) : FALSE;
}

void CFullFrameShowWindowSite::EraseSlideInk()
{
    if (CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd())
        pShow->EraseAllInk();
}

void CFullFrameShowWindowSite::DrawSlideInk(CDC* pDC)
{
    if (CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd())
        pShow->DrawInk(pDC);
}

void CFullFrameShowWindowSite::DrawPenPointer(CDC* pDC)
{
    if (CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd())
        pShow->DrawPenTip(pDC);
}

BOOL CFullFrameShowWindowSite::IsPenDrawing()
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    return pShow != nullptr ? pShow->IsDrawing() : FALSE;
}

BOOL CFullFrameShowWindowSite::IsCursorShowing()
{
    return IsMouseCursorShown();
}

void CFullFrameShowWindowSite::ShowMouseCursor(BOOL bShow)
{
    ::ShowMouseCursor(bShow);
}

CFullFrameShowWindowSite& GetFullFrameShowWindowSite()
{
    static CFullFrameShowWindowSite s_site;
    return s_site;
}
