#pragma once
// The show runner's order as the slides container meets it: the show setup fills the runner's
// CShowBehavior through CShowOrderSite, and a hyperlink followed during the show reads and
// moves its position through CPageLinkShowSite.

#include <vector>

#include "platform/base/WinTypes.h"
#include "slides/PageLinks.h"
#include "slides/ShowOrderSite.h"

class CXAnimationAct;

// The pending action that goes to the show position in the runner's go-to field.
constexpr LONG kPendingGoToPosition = 7;

class CShowBehaviorOrderSite : public CShowOrderSite {
public:
    explicit CShowBehaviorOrderSite(CXAnimationAct* pRunner) : m_pRunner(pRunner) {}
    // The show window's ballpoint and felt-tip take the colour.
    void SetPenColours(COLORREF crPen) override;
    void SetLoop(BOOL bLoop) override;
    void SetAnimationsOn(BOOL bOn) override;
    void SetOrder(const std::vector<int>& arrPages) override;
    void SetPosition(int nPosition) override;
    void RemoveInvalid(int nPageCount) override;

private:
    CXAnimationAct* m_pRunner;
};

class CShowBehaviorLinkSite : public CPageLinkShowSite {
public:
    explicit CShowBehaviorLinkSite(CXAnimationAct* pRunner) : m_pRunner(pRunner) {}
    int GetOrderCount() override;
    int GetPosition() override;
    // The next step of the show goes there.
    void MoveToPosition(int nPosition) override;
    // The running show enters the slide now, found in its order; nothing while no run is active.
    void JumpToSlide(int nSlide) override;

private:
    CXAnimationAct* m_pRunner;
};

// Points the slides container's show order and link sites at the runner (null: back to their
// own records).
void BindShowBehaviorSites(CXAnimationAct* pRunner);
