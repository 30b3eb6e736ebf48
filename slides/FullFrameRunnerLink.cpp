/*
 * Forwards the show windows' questions and requests to the current animation runner. Each function
 * fetches the runner anew and, when there is none, does nothing or answers FALSE or 0, so callers
 * need no test of their own.
 */
#include "slides/FullFrameRunnerLink.h"

#include "animation/XAnimationAct.h"
#include "platform/ui/WinMessages.h"

namespace show_runner_link {

BOOL StartShow(CWnd* pShowWnd, const RECT& rcClient, CRichTextObj* pContainer)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    if (pRunner == nullptr)
        return FALSE;
    // The full-screen mode passed here is the one IsRunningIn compares with later.
    return pRunner->StartShow(pShowWnd, rcClient, kShowFullScreen, pContainer, nullptr, FALSE);
}

BOOL TranslateShowInput(MSG* pMsg)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->TranslateShowInput(pMsg) : FALSE;
}

BOOL IsOverHyperlink(POINT ptPage)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    // Without an active show the runner is not asked, and the point counts as off any link.
    return pRunner != nullptr && pRunner->IsShowActive() ? pRunner->IsHyperlinkUnder(ptPage.x, ptPage.y) : FALSE;
}

BOOL IsClickTarget(POINT ptPage)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pRunner->IsShowActive() ? pRunner->IsClickTarget(ptPage) : FALSE;
}

LONG GetCurrentSlide()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    // The 0 given without a runner differs from the negative values that mean the show is past its
    // end.
    return pRunner != nullptr ? pRunner->GetCurrentSlide() : 0;
}

BOOL HasFrame()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->IsShowActive() : FALSE;
}

BOOL IsRunningIn(const CWnd* pShowWnd)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    // A show in another mode or another window gives FALSE, even while HasFrame answers TRUE.
    return pRunner != nullptr && pShowWnd != nullptr && pRunner->IsShowActive() &&
                   pRunner->GetShowMode() == kShowFullScreen && pRunner->IsRunningIn(pShowWnd)
               ? TRUE
               : FALSE;
}

void SetRepaint()
{
    // Sets a flag on the runner; nothing is painted by this call itself.
    if (CXAnimationAct* pRunner = GetAnimationAct())
        pRunner->m_bRepaint = 1;
}

BOOL IsInkHidden()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->IsInkHidden() : FALSE;
}

int GetShowPosition()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->GetShowBehavior().GetPosition() : 0;
}

int GetShowCount()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->GetShowBehavior().GetCount() : 0;
}

} // namespace show_runner_link
