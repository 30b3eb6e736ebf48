#pragma once
// The one list of running motions and running button series of the program. It lives in the
// motion console; the boards, the buttons, the view's motion commands, the show runner and
// undo reach it through GetMotionList. A free-standing motion belongs to the list and is
// deleted when the list drops it; a motion button's motion belongs to the button. All listed
// motions move elements of one page of one document.

#include <vector>

#include "platform/base/WinTypes.h"

class CPgBase;
class CPgCollect;
class CPgMotion;
class CPgMotionButtonSeriesIF;
class CDrawableObj;

// What the list asks of the editor: the active view's selected geometry elements, its
// selection, its window and whether a show plays. The fallback answers as a program without
// a view.
class CPgMotionSite {
public:
    virtual ~CPgMotionSite() = default;
    virtual BOOL HasActiveView() { return FALSE; }
    // The selected elements of the active view's boards, in the select tool's order.
    virtual void GetSelectedElements(std::vector<CPgBase*>* /*pElements*/) {}
    virtual void SelectBoardInView(CPgCollect* /*pBoard*/) {}
    virtual void DeselectAllInView() {}
    virtual void InvalidateActiveView() {}
    virtual void SendViewCommand(UINT /*nCommand*/) {}
    // The console's refresh (its controls from the list), skipped while a show plays.
    virtual void RefreshConsole() {}
    // A motion or series started: the timer that steps the list runs again.
    virtual void WakeMotionTimer() {}
    virtual BOOL IsShowPlaying() { return FALSE; }
    // The motion timer's period in milliseconds: 20, or 15 while the show runner runs.
    virtual int GetMotionInterval() { return 20; }
};
CPgMotionSite* GetPgMotionSite();
// Null restores the fallback.
void SetPgMotionSite(CPgMotionSite* pSite);

class MotionList {
public:
    MotionList() = default;
    ~MotionList();
    MotionList(const MotionList&) = delete;
    MotionList& operator=(const MotionList&) = delete;

    const std::vector<CPgMotion*>& GetMotions() const { return m_arrMotions; }
    const std::vector<CPgMotionButtonSeriesIF*>& GetSeries() const { return m_arrSeries; }
    int GetCount() const { return static_cast<int>(m_arrMotions.size()); }

    int IsSeriesRunning(const CPgMotionButtonSeriesIF* pSeries) const;
    int IsAnyMotionActive() const;
    int IsObjectMoving(const CPgCollect* pBoard) const;
    int IsElementMoving(const CPgBase* pElement) const;
    CPgMotion* FindMotionOf(const CPgBase* pElement) const;

    void StartMotion(CPgMotion* pMotion);
    void AddMotion(CPgMotion* pMotion);
    void AddMotionFor(CPgBase* pElement);
    void AddMotionsFor(const std::vector<CPgBase*>& arrElements);
    void RemoveMotionsOf(CPgMotion* pMotion);
    void RemoveMotionsOfCollection(const CDrawableObj* pObject);
    void StopForBoard(const CPgCollect* pBoard);
    void RemoveAll();
    void StopAll();
    void ToggleSeries(CPgMotionButtonSeriesIF* pSeries);
    void StopSeries(CPgMotionButtonSeriesIF* pSeries);
    void Step();

    void StartSelected();
    void StopSelected();
    void ReverseSelected();
    void SetPausedOfSelected(int bPause);
    void SetSpeedOfSelected(double dSpeed);

private:
    void EnsureOnePageContext(const CPgBase* pElement);
    void DeselectNonDrivable();
    std::vector<CPgBase*> SelectedElements() const;
    void Refresh() const;
    void DropAt(size_t nIndex);

    std::vector<CPgMotion*> m_arrMotions;   // free-standing ones owned
    std::vector<CPgMotionButtonSeriesIF*> m_arrSeries;   // links
};

// The console's list, or the program's own while no console is bound.
MotionList& GetMotionList();
// The console binds its list; null goes back to the program's own.
void SetMotionList(MotionList* pList);

// The state of the motion commands, recomputed from the selection and the list or read
// from the last computation.
struct PgMotionCommandState {
    int nTarget = 0;
    int nStart = 0;
    int nPause = 0;
    int nStop = 0;
    int nReverse = 0;
    double dSpeed = 1.0;
    int nSpeedEnabled = 0;
};
void GetMotionCommandState(int bCachedOnly, int* pTarget, int* pStart, int* pPause, int* pStop, int* pReverse,
                           double* pSpeed, int* pSpeedEnabled);
const PgMotionCommandState& GetMotionCommandState(int bCachedOnly);

// The counts the console and the commands decide by, over the selected drivable elements.
struct PgMotionSelectionCounts {
    int nTotal = 0;
    int nRunning = 0;
    int nIdle = 0;
    int nPaused = 0;
    // The speed shared by the running ones; 1.0 when two differ.
    double dSharedSpeed = 1.0;
    CPgBase* pFirst = nullptr;
};
PgMotionSelectionCounts CountSelectedMotions(const MotionList& list, const std::vector<CPgBase*>& arrSelected);
