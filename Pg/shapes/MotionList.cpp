/*
 * Holds the motions and button series that are under way and advances them together on each call
 * of Step. New motions pass through EnsureOnePageContext, which empties the list when the element
 * belongs to another view context or document; dropped motions are deleted unless a button owns
 * them. The selection commands work on a copy of the site's selected elements and find the motions
 * through FindMotionOf. CountSelectedMotions and Recompute turn the same selection into the
 * command state, which is cached for later reads. The site, the bound list and that cached state
 * are globals shared by the free functions and the list.
 */
#include "Pg/shapes/MotionList.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "framework/UndoReplayListener.h"

namespace motion_list {

constexpr int kClassBoard = 10000;
// Speeds are floating-point values, so two that differ by no more than this count as the same
// speed.
constexpr double kSpeedTolerance = 1e-6;

// Undo and Redo stop every motion before they replay.
class CReplayStopper : public CUndoReplayListener {
public:
    void OnBeforeReplay() override { GetMotionList().StopAll(); }
};

CReplayStopper g_replayStopper;
CPgMotionSite g_fallbackSite;
CPgMotionSite* g_pSite = nullptr;
// A link, not ownership: null means that GetMotionList answers its own static list.
MotionList* g_pBound = nullptr;
PgMotionCommandState g_state;

const CPgCollect* BoardOf(const CPgBase* pElement)
{
    return pElement != nullptr ? FindPgCollect(pElement) : nullptr;
}

const void* DocumentOf(const CPgBase* pElement)
{
    const CPgInterface* pImpl = PgImplOf(pElement);
    return pImpl != nullptr ? static_cast<const void*>(pImpl->GetDocument()) : nullptr;
}

// Called wherever the list lets go of a motion. A button's motion must survive this, because the
// button still holds it.
void DeleteIfFreeStanding(CPgMotion* pMotion)
{
    if (pMotion->IsButtonMotion() == 0)
        delete pMotion;
}

} // namespace motion_list

// The answer is never null, so callers use the site without a check even when no editor has set
// one.
CPgMotionSite* GetPgMotionSite()
{
    return motion_list::g_pSite != nullptr ? motion_list::g_pSite : &motion_list::g_fallbackSite;
}

// Just the pointer is stored, so the site has to outlive its use here or be replaced before it
// goes away.
void SetPgMotionSite(CPgMotionSite* pSite)
{
    motion_list::g_pSite = pSite;
}

// The result depends on the current binding: a reference kept across a SetMotionList call may name
// a list that is no longer the current one.
MotionList& GetMotionList()
{
    static MotionList s_own;
    return motion_list::g_pBound != nullptr ? *motion_list::g_pBound : s_own;
}

void SetMotionList(MotionList* pList)
{
    motion_list::g_pBound = pList;
}

MotionList::~MotionList()
{
    for (CPgMotion* pMotion : m_arrMotions)
        motion_list::DeleteIfFreeStanding(pMotion);
    // A bound list that dies takes its binding with it, so that GetMotionList falls back to the
    // static list instead of a dangling pointer. Another list's binding is left alone.
    if (motion_list::g_pBound == this)
        motion_list::g_pBound = nullptr;
}

// ---- Queries

int MotionList::IsSeriesRunning(const CPgMotionButtonSeriesIF* pSeries) const
{
    // Null asks a different question: whether any series runs at all.
    if (pSeries == nullptr)
        return m_arrSeries.empty() ? 0 : 1;
    return std::find(m_arrSeries.begin(), m_arrSeries.end(), pSeries) != m_arrSeries.end() ? 1 : 0;
}

int MotionList::IsAnyMotionActive() const
{
    return std::any_of(m_arrMotions.begin(), m_arrMotions.end(), [](const CPgMotion* p) { return !p->IsPaused(); }) ? 1 : 0;
}

// Paused motions do not count here, while a listed series counts as moving its board without any
// look at a pause.
int MotionList::IsObjectMoving(const CPgCollect* pBoard) const
{
    for (const CPgMotion* pMotion : m_arrMotions) {
        if (!pMotion->IsPaused() && motion_list::BoardOf(pMotion->GetElement()) == pBoard)
            return 1;
    }
    for (const CPgMotionButtonSeriesIF* pSeries : m_arrSeries) {
        if (pSeries->GetBoard() == pBoard)
            return 1;
    }
    return 0;
}

// Being listed is enough: unlike in IsObjectMoving, a paused motion still counts.
int MotionList::IsElementMoving(const CPgBase* pElement) const
{
    return FindMotionOf(pElement) != nullptr ? 1 : 0;
}

// Answers the first match. The adding methods check here before they append, which keeps one
// motion per element.
CPgMotion* MotionList::FindMotionOf(const CPgBase* pElement) const
{
    for (CPgMotion* pMotion : m_arrMotions) {
        if (pMotion->GetElement() == pElement)
            return pMotion;
    }
    return nullptr;
}

// ---- Adding and removing

void MotionList::Refresh() const
{
    GetPgMotionSite()->RefreshConsole();
}

// Must run before a motion is appended. Comparing with the first motion is enough, because the
// same check was made when the others joined. On a mismatch RemoveAll clears the series too, and
// motions it owns are deleted, so pointers to them must not be used afterwards.
void MotionList::EnsureOnePageContext(const CPgBase* pElement)
{
    if (m_arrMotions.empty() || pElement == nullptr)
        return;
    const CPgBase* pFirst = m_arrMotions.front()->GetElement();
    if (GetBoardViewContext(pFirst) != GetBoardViewContext(pElement) ||
        motion_list::DocumentOf(pFirst) != motion_list::DocumentOf(pElement))
        RemoveAll();
}

// Starts or restarts a motion. One that is already listed is unpaused and reset in place; a new
// one is reset first and then handed to AddMotion, so it joins the list in its starting state.
void MotionList::StartMotion(CPgMotion* pMotion)
{
    if (pMotion == nullptr || pMotion->GetElement() == nullptr)
        return;
    if (CPgCollect* pBoard = FindPgCollect(pMotion->GetElement())) {
        // The board is selected in the view before its element joins the board's own selection.
        GetPgMotionSite()->SelectBoardInView(pBoard);
        pBoard->AddToSelection(pMotion->GetElement());
    }
    pMotion->SetPaused(FALSE);
    pMotion->Reset();
    if (std::find(m_arrMotions.begin(), m_arrMotions.end(), pMotion) == m_arrMotions.end())
        AddMotion(pMotion);
    Refresh();
}

void MotionList::AddMotion(CPgMotion* pMotion)
{
    if (pMotion == nullptr)
        return;
    // The stopper is registered before the motion joins, so that an Undo or Redo during the motion
    // stops it before the replay touches its element.
    AddUndoReplayListener(&motion_list::g_replayStopper);
    EnsureOnePageContext(pMotion->GetElement());
    // When the element already has a motion, that one stays and the passed one is not listed.
    if (FindMotionOf(pMotion->GetElement()) == nullptr)
        m_arrMotions.push_back(pMotion);
    GetPgMotionSite()->WakeMotionTimer();
    Refresh();
}

// Creates a free-standing motion, which the list owns and deletes when it drops it. An element
// that already has a motion keeps it with its pause state and progress; StartSelected does the
// restart itself for that reason.
void MotionList::AddMotionFor(CPgBase* pElement)
{
    if (pElement == nullptr)
        return;
    AddUndoReplayListener(&motion_list::g_replayStopper);
    EnsureOnePageContext(pElement);
    if (FindMotionOf(pElement) == nullptr) {
        auto* pMotion = new CPgMotion;
        pMotion->Attach(pElement, nullptr);
        m_arrMotions.push_back(pMotion);
        GetPgMotionSite()->WakeMotionTimer();
    }
    Refresh();
}

// AddMotionFor repeats the context check for each element, so the last context wins: with two
// elements of one page followed by one of another page, just the third is left in the list. Null
// entries are passed over there.
void MotionList::AddMotionsFor(const std::vector<CPgBase*>& arrElements)
{
    if (arrElements.empty())
        return;
    EnsureOnePageContext(arrElements.front());
    for (CPgBase* pElement : arrElements)
        AddMotionFor(pElement);
    Refresh();
}

// The pointer is taken out of the list before the delete, so the list never holds a deleted
// motion. The index must be in range, and the later motions move down by one, so a loop must not
// advance after a drop. Marking the motion as stopped is left to the caller.
void MotionList::DropAt(size_t nIndex)
{
    CPgMotion* pMotion = m_arrMotions[nIndex];
    m_arrMotions.erase(m_arrMotions.begin() + static_cast<std::ptrdiff_t>(nIndex));
    motion_list::DeleteIfFreeStanding(pMotion);
}

// Drops whatever moves the same element, whether or not the passed motion is itself listed. The
// passed pointer may be deleted on return.
void MotionList::RemoveMotionsOf(CPgMotion* pMotion)
{
    if (pMotion == nullptr)
        return;
    // The element is read first: the motion itself may be one that is deleted.
    const CPgBase* pElement = pMotion->GetElement();
    for (size_t i = 0; i < m_arrMotions.size();) {
        if (m_arrMotions[i]->GetElement() != pElement) {
            ++i;
            continue;
        }
        // Marked before the drop, since the drop may delete the motion; a button's motion lives on
        // and keeps the mark.
        m_arrMotions[i]->MarkStopped();
        DropAt(i);
    }
    Refresh();
}

void MotionList::RemoveMotionsOfCollection(const CDrawableObj* pObject)
{
    // The cast gives null for a null object and for one that is no collection, so both end at the
    // check below.
    const auto* pBoard = dynamic_cast<const CPgCollect*>(pObject);
    if (pBoard == nullptr || pBoard->GetTypeId() != motion_list::kClassBoard)
        return;
    for (size_t i = 0; i < m_arrMotions.size();) {
        if (motion_list::BoardOf(m_arrMotions[i]->GetElement()) == pBoard)
            DropAt(i);
        else
            ++i;
    }
    Refresh();
    // The series are just unlinked here; their Stop is not called.
    std::erase_if(m_arrSeries, [pBoard](const CPgMotionButtonSeriesIF* p) { return p->GetBoard() == pBoard; });
}

void MotionList::StopForBoard(const CPgCollect* pBoard)
{
    // Works on a copy, because StopSeries erases from the member list.
    const std::vector<CPgMotionButtonSeriesIF*> arrSeries = m_arrSeries;
    for (CPgMotionButtonSeriesIF* pSeries : arrSeries) {
        if (pSeries->GetBoard() == pBoard)
            StopSeries(pSeries);
    }
    for (size_t i = 0; i < m_arrMotions.size();) {
        if (motion_list::BoardOf(m_arrMotions[i]->GetElement()) != pBoard) {
            const size_t nBefore = m_arrMotions.size();
            RemoveMotionsOf(m_arrMotions[i]);
            if (m_arrMotions.size() < nBefore)
                continue;
        }
        ++i;
    }
}

// Differs from StopAll in that the motions are not marked as stopped before they go.
void MotionList::RemoveAll()
{
    for (CPgMotion* pMotion : m_arrMotions)
        motion_list::DeleteIfFreeStanding(pMotion);
    m_arrMotions.clear();
    m_arrSeries.clear();
    Refresh();
}

void MotionList::StopAll()
{
    m_arrSeries.clear();
    // Each round takes the front motion out, so the loop ends with an empty list; the mark has to
    // come before DropAt, which may delete the motion.
    while (!m_arrMotions.empty()) {
        m_arrMotions.front()->MarkStopped();
        DropAt(0);
    }
    Refresh();
}

void MotionList::ToggleSeries(CPgMotionButtonSeriesIF* pSeries)
{
    if (pSeries == nullptr)
        return;
    if (IsSeriesRunning(pSeries)) {
        StopSeries(pSeries);
        return;
    }
    // The series is started before it is listed, so IsSeriesRunning answers 0 for it during its
    // own Start.
    pSeries->Start();
    m_arrSeries.push_back(pSeries);
    GetPgMotionSite()->WakeMotionTimer();
}

void MotionList::StopSeries(CPgMotionButtonSeriesIF* pSeries)
{
    if (pSeries == nullptr)
        return;
    // Stop is called even for a series that is not listed. The search follows it, so a Stop that
    // changes the list cannot leave a stale iterator.
    pSeries->Stop();
    const auto it = std::find(m_arrSeries.begin(), m_arrSeries.end(), pSeries);
    if (it == m_arrSeries.end())
        return;
    m_arrSeries.erase(it);
    GetPgMotionSite()->InvalidateActiveView();
}

// ---- The tick

void MotionList::Step()
{
    BOOL bActive = FALSE;
    // A Tick may start or stop series, so the loop runs over a copy and asks again before each
    // Tick whether the series is still listed.
    const std::vector<CPgMotionButtonSeriesIF*> arrSeries = m_arrSeries;
    for (CPgMotionButtonSeriesIF* pSeries : arrSeries) {
        if (IsSeriesRunning(pSeries)) {
            pSeries->Tick();
            bActive = TRUE;
        }
    }
    std::vector<CPgMotion*> arrFinished;
    for (size_t i = 0; i < m_arrMotions.size();) {
        CPgMotion* pMotion = m_arrMotions[i];
        // A motion already finished when the tick begins is removed without another step. The
        // index stays, because the removal has moved the next motion into this place.
        if (pMotion->RunState().nPasses == kPgMotionFinished) {
            RemoveMotionsOf(pMotion);
            bActive = TRUE;
            continue;
        }
        ++i;
        if (pMotion->IsPaused())
            continue;
        bActive = TRUE;
        if (pMotion->Step() != 0)
            arrFinished.push_back(pMotion);
    }
    // Motions that finish in this tick are removed after the loop, so the indexes above stay
    // valid. The search is needed because removing one motion also removes others of the same
    // element, and a pointer noted here may already be deleted.
    for (CPgMotion* pMotion : arrFinished) {
        if (std::find(m_arrMotions.begin(), m_arrMotions.end(), pMotion) != m_arrMotions.end())
            RemoveMotionsOf(pMotion);
    }
    CPgMotionSite* pSite = GetPgMotionSite();
    // Redraws when a motion has just finished, or when something was active and motions remain. A
    // tick in which just series ran, with no motion listed, asks for no redraw here. While a show
    // plays the view is left alone.
    if ((!arrFinished.empty() || (bActive && !m_arrMotions.empty())) && !pSite->IsShowPlaying())
        pSite->InvalidateActiveView();
}

// ---- The selection's motions

std::vector<CPgBase*> MotionList::SelectedElements() const
{
    std::vector<CPgBase*> arrElements;
    GetPgMotionSite()->GetSelectedElements(&arrElements);
    return arrElements;
}

// The loop runs over a copy of the selection, so removing elements from it on the way is harmless
// to the loop.
void MotionList::DeselectNonDrivable()
{
    for (CPgBase* pElement : SelectedElements()) {
        if (pElement->CanDriveMotion())
            continue;
        if (CPgCollect* pBoard = FindPgCollect(pElement))
            pBoard->RemoveFromSelection(pElement);
    }
}

void MotionList::StartSelected()
{
    DeselectNonDrivable();
    std::vector<CPgBase*> arrSelected = SelectedElements();
    // Filtered again, because an element without a board could not be deselected above.
    std::erase_if(arrSelected, [](const CPgBase* p) { return !p->CanDriveMotion(); });
    AddMotionsFor(arrSelected);
    // Elements that were listed before, paused or under way, restart from the beginning together
    // with the new ones.
    for (CPgBase* pElement : arrSelected) {
        if (CPgMotion* pMotion = FindMotionOf(pElement)) {
            pMotion->SetPaused(FALSE);
            pMotion->Reset();
        }
    }
    Refresh();
}

void MotionList::StopSelected()
{
    DeselectNonDrivable();
    for (CPgBase* pElement : SelectedElements()) {
        if (CPgMotion* pMotion = FindMotionOf(pElement))
            RemoveMotionsOf(pMotion);
    }
    Refresh();
}

void MotionList::ReverseSelected()
{
    DeselectNonDrivable();
    for (CPgBase* pElement : SelectedElements()) {
        CPgMotion* pMotion = FindMotionOf(pElement);
        // A paused motion keeps its direction, which matches the command state: reverse is off
        // when all selected motions are paused.
        if (pMotion != nullptr && !pMotion->IsPaused())
            pMotion->ToggleDirection();
    }
}

void MotionList::SetPausedOfSelected(int bPause)
{
    DeselectNonDrivable();
    for (CPgBase* pElement : SelectedElements()) {
        if (CPgMotion* pMotion = FindMotionOf(pElement))
            pMotion->SetPaused(bPause != 0);
    }
    Refresh();
}

void MotionList::SetSpeedOfSelected(double dSpeed)
{
    DeselectNonDrivable();
    for (CPgBase* pElement : SelectedElements()) {
        if (CPgMotion* pMotion = FindMotionOf(pElement))
            pMotion->SetSpeed(dSpeed);
    }
}

// ---- The commands' state

PgMotionSelectionCounts CountSelectedMotions(const MotionList& list, const std::vector<CPgBase*>& arrSelected)
{
    PgMotionSelectionCounts counts;
    BOOL bSpeedSeen = FALSE;
    BOOL bSpeedsDiffer = FALSE;
    for (CPgBase* pElement : arrSelected) {
        if (pElement == nullptr || !pElement->CanDriveMotion())
            continue;
        if (counts.pFirst == nullptr)
            counts.pFirst = pElement;
        ++counts.nTotal;
        const CPgMotion* pMotion = list.FindMotionOf(pElement);
        if (pMotion == nullptr) {
            ++counts.nIdle;
            continue;
        }
        ++counts.nRunning;
        if (pMotion->IsPaused())
            ++counts.nPaused;
        if (!bSpeedSeen) {
            counts.dSharedSpeed = pMotion->GetSpeed();
            bSpeedSeen = TRUE;
        } else if (std::fabs(pMotion->GetSpeed() - counts.dSharedSpeed) > motion_list::kSpeedTolerance) {
            bSpeedsDiffer = TRUE;
        }
    }
    if (bSpeedsDiffer)
        counts.dSharedSpeed = 1.0;
    return counts;
}

namespace motion_list {

PgMotionCommandState Recompute()
{
    PgMotionCommandState state;
    CPgMotionSite* pSite = GetPgMotionSite();
    // Without a view the defaults stand: every command off and speed 1.0.
    if (!pSite->HasActiveView())
        return state;
    std::vector<CPgBase*> arrSelected;
    pSite->GetSelectedElements(&arrSelected);
    const MotionList& list = GetMotionList();
    const PgMotionSelectionCounts c = CountSelectedMotions(list, arrSelected);
    // One idle element with an empty list gives 0; a second selected element, or any listed
    // motion, selected or not, gives 1.
    state.nTarget = c.nTotal >= 2 || list.GetCount() > 0 ? 1 : 0;
    state.nSpeedEnabled = c.nIdle > 0 || c.nRunning > 0 ? 1 : 0;
    // A single idle element among the selection is enough to show 1.0 instead of the shared speed.
    state.dSpeed = c.nIdle > 0 || c.nRunning == 0 ? 1.0 : c.dSharedSpeed;
    const auto Set = [&state](int nStart, int nStop, int nReverse, int nPause) {
        state.nStart = nStart;
        state.nStop = nStop;
        state.nReverse = nReverse;
        state.nPause = nPause;
    };
    // The arguments are start, stop, reverse, pause. Two idle elements give 1, 0, 0, 0; one idle
    // and one paused give 1, 1, 0, 0; three motions with one paused give 1, 1, 1, 1. Pause is 3 in
    // just one case: motions are selected, all are paused and none is idle.
    if (c.nRunning == 0)
        Set(c.nIdle > 0 ? 1 : 0, 0, 0, 0);
    else if (c.nIdle > 0)
        c.nPaused == c.nRunning ? Set(1, 1, 0, 0) : Set(1, 1, 1, 1);
    else if (c.nPaused == 0)
        Set(0, 1, 1, 1);
    else if (c.nPaused < c.nRunning)
        Set(1, 1, 1, 1);
    else
        Set(0, 1, 0, 3);
    return state;
}

} // namespace motion_list

// The reference names the one cached state, so the next recomputation changes it under a caller
// that keeps it. Cached reads before the first computation give the defaults.
const PgMotionCommandState& GetMotionCommandState(int bCachedOnly)
{
    if (bCachedOnly == 0)
        motion_list::g_state = motion_list::Recompute();
    return motion_list::g_state;
}

void GetMotionCommandState(int bCachedOnly, int* pTarget, int* pStart, int* pPause, int* pStop, int* pReverse,
                           double* pSpeed, int* pSpeedEnabled)
{
    const PgMotionCommandState& state = GetMotionCommandState(bCachedOnly);
    // Callers pass null for the values they do not need.
    const auto Put = [](auto* pOut, auto value) {
        if (pOut != nullptr)
            *pOut = value;
    };
    Put(pTarget, state.nTarget);
    Put(pStart, state.nStart);
    Put(pPause, state.nPause);
    Put(pStop, state.nStop);
    Put(pReverse, state.nReverse);
    Put(pSpeed, state.dSpeed);
    Put(pSpeedEnabled, state.nSpeedEnabled);
}
