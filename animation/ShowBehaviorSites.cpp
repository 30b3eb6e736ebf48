/*
 * Connects the show setup and page links to the running show. BindShowBehaviorSites creates two
 * adapters around one runner and registers them; their calls then go to the runner's
 * CShowBehavior, its pending action or the show window.
 */
#include "animation/ShowBehaviorSites.h"

#include <memory>

#include "animation/ShowWindowSite.h"
#include "animation/XAnimationAct.h"

namespace {

std::unique_ptr<CShowBehaviorOrderSite> g_pOrderSite;
std::unique_ptr<CShowBehaviorLinkSite> g_pLinkSite;

} // namespace

void CShowBehaviorOrderSite::SetPenColours(COLORREF crPen)
{
    GetShowWindowSite().SetPenColours(crPen);
}

void CShowBehaviorOrderSite::SetLoop(BOOL bLoop)
{
    m_pRunner->GetShowBehavior().m_bLoop = bLoop;
}

void CShowBehaviorOrderSite::SetAnimationsOn(BOOL bOn)
{
    m_pRunner->GetShowBehavior().m_bAnimationsOn = bOn;
}

void CShowBehaviorOrderSite::SetOrder(const std::vector<int>& arrPages)
{
    CDWordArray arrOrder;
    // A negative page survives the cast and is negative again when RemoveInvalid converts it back,
    // so it is dropped there.
    for (int nPage : arrPages)
        arrOrder.Add(static_cast<DWORD>(nPage));
    m_pRunner->GetShowBehavior().SetOrder(arrOrder);
}

void CShowBehaviorOrderSite::SetPosition(int nPosition)
{
    m_pRunner->GetShowBehavior().SetPosition(nPosition);
}

void CShowBehaviorOrderSite::RemoveInvalid(int nPageCount)
{
    m_pRunner->GetShowBehavior().RemoveInvalid(nPageCount);
}

int CShowBehaviorLinkSite::GetOrderCount()
{
    return m_pRunner->GetShowBehavior().GetCount();
}

int CShowBehaviorLinkSite::GetPosition()
{
    return m_pRunner->GetShowBehavior().GetPosition();
}

void CShowBehaviorLinkSite::MoveToPosition(int nPosition)
{
    // Only records the target and the request; the move itself does not happen in this call.
    m_pRunner->m_nGoToPosition = nPosition;
    m_pRunner->m_nPendingAction = kPendingGoToPosition;
}

void CShowBehaviorLinkSite::JumpToSlide(int nSlide)
{
    if (!m_pRunner->IsShowActive())
        return;
    m_pRunner->JumpToSlide(static_cast<int>(m_pRunner->GetCurrentSlide()), nSlide, /*bSearch=*/TRUE);
}

// The adapters go on using pRunner, so nullptr must be bound before the runner is destroyed.
void BindShowBehaviorSites(CXAnimationAct* pRunner)
{
    if (pRunner == nullptr) {
        // Unregistered before the adapters are deleted, so no registered pointer outlives its
        // object.
        SetShowOrderSite(nullptr);
        SetPageLinkShowSite(nullptr);
        g_pOrderSite.reset();
        g_pLinkSite.reset();
        return;
    }
    g_pOrderSite = std::make_unique<CShowBehaviorOrderSite>(pRunner);
    g_pLinkSite = std::make_unique<CShowBehaviorLinkSite>(pRunner);
    SetShowOrderSite(g_pOrderSite.get());
    SetPageLinkShowSite(g_pLinkSite.get());
}
