/*
 * Connects the show runner and the text-link actions to the full-screen windows. The window site
 * passes drawing, input and cursor requests to the existing show window and gives neutral answers
 * without one; the text site turns link actions into moves of the running show.
 * InstallFullFrameSites puts both in place once the windows are made and takes them out before the
 * windows are destroyed.
 */
#include "slides/FullFrameShowWindowSite.h"

#include "app/MainFrame.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "platform/base/String.h"
#include "slides/FullFrame.h"
#include "slides/FullFrameRunnerLink.h"
#include "slides/PageLinks.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace full_frame_site {

// The show window once it exists; the runner never makes the windows itself.
CFullFrameWnd* ExistingShowWnd()
{
    // The object can outlive its window, so the handle is tested as well as the pointer.
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    return pShow != nullptr && pShow->GetSafeHwnd() != nullptr ? pShow : nullptr;
}

// The slides the show plays: the editing view's container while the show runs.
CRichTextObj* ShownContainer()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    return pView != nullptr ? pView->GetPageContainer() : nullptr;
}

// The order position a place names from the position, or -1 for none.
int PlaceTarget(ShowPlace place, int nPosition, int nCount)
{
    // Results are not range-checked here: Previous from 0 gives -1, and LastSlide with an empty
    // order gives -1 too, which GoToPlace rejects.
    switch (place) {
    case ShowPlace::PreviousSlide:
        return nPosition - 1;
    case ShowPlace::NextSlide:
        return nPosition + 1;
    case ShowPlace::FirstSlide:
        return 0;
    case ShowPlace::LastSlide:
        return nCount - 1;
    }
    return -1;
}

} // namespace full_frame_site

// Unlike the global function of the same name, this does not create the windows.
CWnd* CFullFrameShowWindowSite::GetFullFrameWnd()
{
    return full_frame_site::ExistingShowWnd();
}

BOOL CFullFrameShowWindowSite::IsShowWindowVisible()
{
    return IsFullFrameVisible();
}

// The :: picks the global function; without it the method would call itself without end.
void CFullFrameShowWindowSite::ShowFullFrame(BOOL bShow)
{
    ::ShowFullFrame(bShow);
}

BOOL CFullFrameShowWindowSite::PreFilterInput(MSG* pMsg)
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    return pShow != nullptr ? pShow->OnPenButtonDown(pMsg) : FALSE;
}

// Clears the strokes of all slides, wider than the name says; the window's own EraseSlideInk is
// the one limited to the current slide.
void CFullFrameShowWindowSite::EraseSlideInk()
{
    if (CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd())
        pShow->EraseAllInk();
}

RECT CFullFrameShowWindowSite::DrawSlideInk(CDC* pDC)
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    return pShow != nullptr ? pShow->DrawInk(pDC) : RECT{0, 0, 0, 0};
}

RECT CFullFrameShowWindowSite::DrawPenPointer(CDC* pDC)
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    return pShow != nullptr ? pShow->DrawPenTip(pDC) : RECT{0, 0, 0, 0};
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

void CFullFrameShowWindowSite::SetPenColours(COLORREF crPen)
{
    CFullFrameWnd* pShow = full_frame_site::ExistingShowWnd();
    if (pShow == nullptr)
        return;
    // The highlighter keeps its colour. The cursors are rebuilt because GetPenCursor otherwise
    // hands back the kept one in the old colour.
    for (int nKind : {kPenBallpoint, kPenFeltTip}) {
        pShow->SetPenColour(nKind, crPen);
        pShow->GetPenCursor(nKind, /*bRebuild=*/TRUE);
    }
}

CFullFrameShowWindowSite& GetFullFrameShowWindowSite()
{
    static CFullFrameShowWindowSite s_site;
    return s_site;
}

BOOL CFullFrameTextShowSite::IsShowRunning()
{
    // The first frames are composed while the window is being shown, before it is visible.
    return IsFullFrameVisible() || show_runner_link::IsRunningIn(full_frame_site::ExistingShowWnd()) ? TRUE : FALSE;
}

BOOL CFullFrameTextShowSite::GoToSlideOfObject(LONG nObjectId)
{
    CRichTextObj* pSlides = full_frame_site::ShownContainer();
    if (!IsShowRunning() || pSlides == nullptr)
        return FALSE;
    auto* pObject = dynamic_cast<CDrawableObj*>(pSlides->FindObjectById(nObjectId));
    // An id may belong to an object on a slide or to a slide itself. An id that finds the
    // container, or nothing drawable, is looked up as a page id.
    const int nSlide = pObject != nullptr && pObject != pSlides ? pObject->GetPageIndex() : pSlides->FindPageById(nObjectId);
    if (nSlide < 0)
        return FALSE;
    GetPageLinkShowSite()->JumpToSlide(nSlide);
    return TRUE;
}

void CFullFrameTextShowSite::GoToPlace(ShowPlace place)
{
    if (!IsShowRunning())
        return;
    CPageLinkShowSite* pShow = GetPageLinkShowSite();
    const int nPosition = pShow->GetPosition();
    const int nCount = pShow->GetOrderCount();
    // One step past the last entry ends the show; there is nothing before the first entry.
    const int nTarget = full_frame_site::PlaceTarget(place, nPosition, nCount);
    // With 5 entries, Next from 4 gives 5 and passes, which ends the show; Next from 5 gives 6 and
    // is dropped.
    if (nTarget == nPosition || nTarget < 0 || nTarget > nCount)
        return;
    pShow->MoveToPosition(nTarget);
}

BOOL CFullFrameTextShowSite::OpenWithDesktop(const CString& strTarget)
{
    return m_pInner != nullptr ? m_pInner->OpenWithDesktop(strTarget) : CTextShowSite::OpenWithDesktop(strTarget);
}

BOOL CFullFrameTextShowSite::ConfirmOpenDocument(const CString& strPath)
{
    // Without an inner site the answer is no.
    return m_pInner != nullptr ? m_pInner->ConfirmOpenDocument(strPath) : FALSE;
}

void InstallFullFrameSites(BOOL bInstall)
{
    static CFullFrameTextShowSite s_textSite;
    static BOOL s_bInstalled = FALSE;
    // A second install would find s_textSite itself as the current site and so lose the inner one;
    // this test prevents that. Callers pass exactly TRUE or FALSE, since the values are compared
    // directly.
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
    // If another site was set in the meantime, it stays.
    if (GetTextShowSite() == &s_textSite)
        SetTextShowSite(s_textSite.m_pInner);
    s_textSite.m_pInner = nullptr;
}
