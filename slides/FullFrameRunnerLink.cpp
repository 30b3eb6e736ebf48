#include "slides/FullFrameRunnerLink.h"

#include "animation/XAnimationAct.h"
#include "platform/ui/WinMessages.h"

namespace show_runner_link {

// FIXME: the runner's life cycle (Start, End), its input filter and its hit tests bind the
// calls below when they land; until then a show only takes its run context and no input is
// consumed.
BOOL StartShow(CWnd* pShowWnd, const RECT& rcClient, CRichTextObj* pContainer)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    if (pRunner == nullptr)
        return FALSE;
    pRunner->SetRunContext(pShowWnd, rcClient, kShowFullScreen, pContainer);
    return TRUE;
}

BOOL TranslateShowInput(MSG* /*pMsg*/)
{
    return FALSE;
}

BOOL IsOverHyperlink(POINT /*ptPage*/)
{
    return FALSE;
}

BOOL IsClickTarget(POINT /*ptPage*/)
{
    return FALSE;
}

LONG GetCurrentSlide()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr ? pRunner->GetCurrentSlide() : 0;
}

BOOL HasFrame()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pRunner->m_pComposition != nullptr ? TRUE : FALSE;
}

void SetRepaint()
{
    if (CXAnimationAct* pRunner = GetAnimationAct())
        pRunner->m_bRepaint = 1;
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
