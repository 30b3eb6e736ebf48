#include "slides/FullFrameShowWindowSite.h"

#include "app/MainFrame.h"
#include "platform/base/String.h"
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

BOOL CFullFrameTextShowSite::IsShowRunning()
{
    return IsFullFrameVisible();
}

BOOL CFullFrameTextShowSite::GoToSlideOfObject(LONG nObjectId)
{
    return m_pInner != nullptr ? m_pInner->GoToSlideOfObject(nObjectId) : FALSE;
}

void CFullFrameTextShowSite::GoToPlace(ShowPlace place)
{
    if (m_pInner != nullptr)
        m_pInner->GoToPlace(place);
}

BOOL CFullFrameTextShowSite::OpenWithDesktop(const CString& strTarget)
{
    return m_pInner != nullptr ? m_pInner->OpenWithDesktop(strTarget) : CTextShowSite::OpenWithDesktop(strTarget);
}

BOOL CFullFrameTextShowSite::ConfirmOpenDocument(const CString& strPath)
{
    return m_pInner != nullptr ? m_pInner->ConfirmOpenDocument(strPath) : FALSE;
}

void InstallFullFrameSites(BOOL bInstall)
{
    static CFullFrameTextShowSite s_textSite;
    static BOOL s_bInstalled = FALSE;
    if (bInstall == s_bInstalled)
        return;
    s_bInstalled = bInstall;
    if (bInstall) {
        SetShowWindowSite(&GetFullFrameShowWindowSite());
        SetShowPopupMenuAdjuster(InstallInkColourButton);
        CTextShowSite* pCurrent = GetTextShowSite();
        // The plain site is not kept: its answers are the defaults already.
        s_textSite.m_pInner = pCurrent != &s_textSite ? pCurrent : nullptr;
        SetTextShowSite(&s_textSite);
        return;
    }
    SetShowWindowSite(nullptr);
    SetShowPopupMenuAdjuster(nullptr);
    if (GetTextShowSite() == &s_textSite)
        SetTextShowSite(s_textSite.m_pInner);
    s_textSite.m_pInner = nullptr;
}
