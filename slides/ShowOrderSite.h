#pragma once
// Where a container's show preparation puts its results: the show runner's order of pages
// (loop and animation flags, the pages, the starting position) and the show window's pens.
// The calls come in the order the preparation makes them: pens, flags, order, position, and
// last the dropping of entries that are no page.
//
// The show runner binds this to its order (CShowBehavior) at start-up; without the runner the
// preparation goes to the CShowOrderRecord below, which keeps the order for the callers that
// read it.

#include <vector>

#include "platform/base/WinTypes.h"

class CShowOrderSite {
public:
    virtual ~CShowOrderSite() = default;
    // The ballpoint's and the felt-tip's colour.
    virtual void SetPenColours(COLORREF crPen) = 0;
    virtual void SetLoop(BOOL bLoop) = 0;
    virtual void SetAnimationsOn(BOOL bOn) = 0;
    virtual void SetOrder(const std::vector<int>& arrPages) = 0;
    virtual void SetPosition(int nPosition) = 0;
    // Removes every entry below 0 or not below the page count.
    virtual void RemoveInvalid(int nPageCount) = 0;
};

// A show order kept as it was given.
class CShowOrderRecord : public CShowOrderSite {
public:
    void SetPenColours(COLORREF crPen) override { m_crPen = crPen; }
    void SetLoop(BOOL bLoop) override { m_bLoop = bLoop; }
    void SetAnimationsOn(BOOL bOn) override { m_bAnimationsOn = bOn; }
    void SetOrder(const std::vector<int>& arrPages) override { m_arrPages = arrPages; }
    void SetPosition(int nPosition) override { m_nPosition = nPosition; }
    void RemoveInvalid(int nPageCount) override;

    COLORREF m_crPen = 0;
    BOOL m_bLoop = FALSE;
    BOOL m_bAnimationsOn = TRUE;
    std::vector<int> m_arrPages{0};
    int m_nPosition = 0;
};

CShowOrderSite* GetShowOrderSite();
// Null goes back to the process's own record.
void SetShowOrderSite(CShowOrderSite* pSite);
