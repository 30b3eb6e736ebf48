/*
 * Builds and tears down the one show runner, keeps its clock and drives it from the timer.
 * CreateAnimationAct makes the runner and then binds the behaviour sites and runner services to
 * it; DestroyAnimationAct unbinds them before freeing it. In between, OnAnimationTimer steps a
 * running show and ends it when the step answers 0. The runner pointer, the board site and the
 * motion tick interval are shared by the whole program, while the lists, images and clock belong
 * to the runner.
 */
#include "animation/XAnimationAct.h"

#include <algorithm>
#include <memory>

#include "animation/ShowBehaviorSites.h"
#include "animation/ShowBoardSite.h"
#include "animation/ShowWindowSite.h"
#include "platform/base/Exception.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"

namespace {

// Growth of the slide lists and of the lists that outlive a slide.
constexpr int kSlideListGrowBy = 32;
constexpr int kCarryListGrowBy = 8;
constexpr int kHistoryGrowBy = 128;
// Run states kept beyond the page count.
constexpr int kRunStateSpare = 8;
// The sound flags of the default transition carry 100 in bits 8-15.
constexpr DWORD kDefaultTransitionSoundFlags = 100u << 8;

std::unique_ptr<CXAnimationAct> g_pAnimationAct;
CShowBoardSite* g_pBoardSite = nullptr;
UINT g_nMotionTickInterval = kDefaultTickIntervalMs;

} // namespace

CXAnimationAct::CXAnimationAct()
{
    m_trans.transition.dwSoundFlags = kDefaultTransitionSoundFlags;
    // A size of 0 leaves the list empty; the second argument only sets how many slots it gains
    // when it must grow.
    m_arrDrawItems.SetSize(0, kSlideListGrowBy);
    m_arrActions.SetSize(0, kSlideListGrowBy);
    m_arrRunning.SetSize(0, kSlideListGrowBy);
    m_arrRunStates.SetSize(0, kSlideListGrowBy);
    m_arrCarriedActions.SetSize(0, kCarryListGrowBy);
    m_arrCarriedItems.SetSize(0, kCarryListGrowBy);
    m_arrRunStatesOfPages.SetSize(0, kCarryListGrowBy);
    m_arrHistory.SetSize(0, kHistoryGrowBy);
}

CXAnimationAct::~CXAnimationAct()
{
    // The main frame's timer must not step a runner that is gone.
    if (m_nTimerId != 0)
        StopTimer();
    ClearSlideLists();
    ReleaseShowImages();
    // Carried actions and items are owned apart from the slide lists until they are merged, so
    // they are freed on their own.
    for (INT_PTR i = 0; i < m_arrCarriedActions.GetSize(); ++i)
        FreeAction(m_arrCarriedActions.GetAt(i));
    m_arrCarriedActions.RemoveAll();
    for (INT_PTR i = 0; i < m_arrCarriedItems.GetSize(); ++i)
        FreeDrawItem(m_arrCarriedItems.GetAt(i));
    m_arrCarriedItems.RemoveAll();
    for (INT_PTR i = 0; i < m_arrRunStatesOfPages.GetSize(); ++i)
        delete m_arrRunStatesOfPages.GetAt(i);
    m_arrRunStatesOfPages.RemoveAll();
    // Builds that still belong to the caller are only forgotten here; deleting them would leave
    // the caller with dangling pointers.
    if (m_bOwnsGivenBuilds) {
        for (SXBuild* pBuild : m_arrGivenBuilds)
            delete pBuild;
    }
    m_arrGivenBuilds.clear();
}

int CXAnimationAct::GetRunningAction(int nEntry) const
{
    if (nEntry < 0 || nEntry >= m_arrRunning.GetSize())
        AfxThrowInvalidArgException();
    return m_arrRunning.GetAt(nEntry);
}

int CXAnimationAct::GetRunningState(int nEntry) const
{
    if (nEntry < 0 || nEntry >= m_arrRunStates.GetSize())
        AfxThrowInvalidArgException();
    return m_arrRunStates.GetAt(nEntry);
}

DWORD CXAnimationAct::GetLastViewed() const
{
    const INT_PTR nCount = m_arrHistory.GetSize();
    return nCount == 0 ? kNoLastViewed : m_arrHistory.GetAt(nCount - 1);
}

void CXAnimationAct::ResetRunStates(int nPageCount)
{
    // The array holds plain pointers, so RemoveAll alone would leak the states.
    for (INT_PTR i = 0; i < m_arrRunStatesOfPages.GetSize(); ++i)
        delete m_arrRunStatesOfPages.GetAt(i);
    m_arrRunStatesOfPages.RemoveAll();
    // A show of 12 pages gets 20 states; a negative count is taken as 0 and still gets 8.
    const int nCount = std::max(nPageCount, 0) + kRunStateSpare;
    for (int i = 0; i < nCount; ++i)
        m_arrRunStatesOfPages.Add(new SPageObjAniRunned);
}

void CXAnimationAct::TickShowClock(BOOL bTransitionRunning)
{
    const DWORD dwNow = GetTickCount();
    if (!bTransitionRunning) {
        // Across a wrap of the tick count one tick is lost, as the show always counted.
        const DWORD dwElapsed = dwNow >= m_dwLastTick ? dwNow - m_dwLastTick : dwNow - m_dwLastTick - 1;
        // With the last tick at 0xFFFFFFF0 and the new one at 0x10, the unsigned difference is 32
        // and the clock grows by 31.
        m_nShowClock += static_cast<LONG>(dwElapsed);
    }
    // Stored during a transition too, so that the first reading after it does not add the
    // transition's time to the clock.
    m_dwLastTick = dwNow;
}

void CXAnimationAct::SetRunContext(CWnd* pWnd, const RECT& rcShow, int nMode, CRichTextObj* pContainer)
{
    m_pWnd = pWnd;
    CRect rc(rcShow);
    // Swaps edges given in reverse: a left of 800 and a right of 0 are kept as 0 and 800.
    rc.NormalizeRect();
    m_rcShow = rc;
    m_nMode = nMode;
    m_pContainer = pContainer;
}

void CXAnimationAct::SetBoardSite(CShowBoardSite* pSite)
{
    g_pBoardSite = pSite;
}

CShowBoardSite* CXAnimationAct::GetBoardSite()
{
    static CProgramBoardSite s_site;
    return g_pBoardSite != nullptr ? g_pBoardSite : &s_site;
}

CXAnimationAct* GetAnimationAct()
{
    return g_pAnimationAct.get();
}

void CreateAnimationAct()
{
    if (g_pAnimationAct)
        return;
    g_pAnimationAct = std::make_unique<CXAnimationAct>();
    BindShowBehaviorSites(g_pAnimationAct.get());
    BindShowRunnerServices(g_pAnimationAct.get());
}

void DestroyAnimationAct()
{
    if (!g_pAnimationAct)
        return;
    BindShowRunnerServices(nullptr);
    BindShowBehaviorSites(nullptr);
    g_pAnimationAct.reset();
}

void OnAnimationTimer(CXAnimationAct* pRunner)
{
    if (pRunner == nullptr || !pRunner->IsRunning())
        return;
    if (pRunner->Step() == 0)
        pRunner->EndShow();
}

UINT GetMotionTickInterval()
{
    return g_nMotionTickInterval;
}

void SetMotionTickInterval(UINT nMs)
{
    g_nMotionTickInterval = nMs;
}
