// Clicks on the objects of the running slide: hyperlinks, geometry-board buttons, triggers
// and the play/pause toggles of media objects and stroke characters.

#include "animation/XAnimationAct.h"

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/ShowObjectTypes.h"
#include "animation/ShowWindowSite.h"
#include "animation/SXBuild.h"
#include "framework/DrawableObj.h"
#include "framework/UnitMapper.h"
#include "graphics/MediaObj.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"

namespace runner_click {

// Both ends belong to the range, which HitTestShowObject uses to tell an element inside a board
// from an object of its own. A stroke character, type 10060, falls inside it, so a click on one is
// reported as a click on its board plus an element id.
constexpr int kFirstGeometryType = 10010;
constexpr int kLastGeometryType = 25999;
// The board element that writes a character stroke by stroke.
constexpr int kStrokeCharacterType = 10060;

// Only a stroke character's own click plays, holds or restarts its writing; a click on
// another element of its board goes on as any click does.
BOOL IsStrokeCharacter(const CDrawableObj* pHit)
{
    return pHit != nullptr && pHit->GetClassTypeId() == kStrokeCharacterType ? TRUE : FALSE;
}

BOOL IsMediaObject(const CDrawableObj* pObject)
{
    return pObject != nullptr && pObject->GetClassTypeId() == CMediaObj::kTypeId ? TRUE : FALSE;
}

// The topmost object of the page under the point (page units); media answer first.
CDrawableObj* TopmostObjectAt(const CPageInfo* pPage, POINT ptPage)
{
    // The list is walked from its end, so of two overlapping objects the later one wins. The first
    // pass looks at media alone, which lets a media object answer even when a later shape covers
    // it.
    const auto& arrObjects = pPage->GetObjects();
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        if (IsMediaObject(*it) && (*it)->HitTestPoint(&ptPage, 0))
            return *it;
    }
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        if ((*it)->GetTypeId() == kShowTypeGeometryBoard) {
            if (CDrawableObj* pInner = (*it)->FindInnerObjectAt(ptPage))
                return pInner;
            continue;
        }
        if ((*it)->HitTestPoint(&ptPage, 0))
            return *it;
    }
    return nullptr;
}

} // namespace runner_click

using namespace runner_click;

// Maps window pixels to page units with the mapping that fits the page into the show rectangle.
// Without a container, or when no fit can be made, the point comes back unchanged, so a caller
// cannot tell from the result that nothing was converted.
POINT CXAnimationAct::ShowPointToPage(POINT ptShow) const
{
    page_rendering::CFittedMapper mapper;
    if (m_pContainer == nullptr ||
        !mapper.FitTo(page_rendering::PageSizeOf(m_pContainer), m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top))
        return ptShow;
    mapper.Get()->DeviceToLogical(&ptShow, 1);
    return ptShow;
}

// Finds what lies under a window point and which draw item stands for it. The four results may
// each be null when the caller does not need them. They are filled as soon as a draw item is
// found, even if it is hidden and the answer is FALSE, so use them only after TRUE.
BOOL CXAnimationAct::HitTestShowObject(POINT point, CDrawableObj** ppObject, CDrawableObj** ppHit, LONG* pnElementId,
                                       int* pnDrawItem)
{
    if (m_nMode != kShowFullScreen || m_pContainer == nullptr)
        return FALSE;
    // While the cursor is hidden in full screen nothing can be hit, so a click then falls through
    // to the caller as a click on no object.
    if (IsFullScreenWindow() && !GetShowWindowSite().IsCursorShowing())
        return FALSE;
    const CPageInfo* pPage = m_pContainer->GetPage(GetCurrentSlide());
    if (pPage == nullptr)
        return FALSE;
    CDrawableObj* pHit = TopmostObjectAt(pPage, ShowPointToPage(point));
    if (pHit == nullptr)
        return FALSE;
    CDrawableObj* pObject = pHit;
    const int nType = pHit->GetClassTypeId();
    LONG nElementId = -1;
    if (nType >= kFirstGeometryType && nType <= kLastGeometryType) {
        // A board's inner element answers for its board.
        if (auto* pBoard = dynamic_cast<CDrawableObj*>(pHit->GetOwner())) {
            pObject = pBoard;
            nElementId = pHit->GetObjectId();
        }
    }
    int nItem = -1;
    // An object can have several draw items. The first visible one is taken and ends the search;
    // if all are hidden, the first of them stays chosen. With items 2 (hidden), 5 (visible) and 6
    // (visible) on one object the result is 5.
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        if (GetDrawItem(j)->pObject != pObject)
            continue;
        if (nItem < 0 || !GetDrawItem(j)->IsHidden())
            nItem = j;
        if (!GetDrawItem(j)->IsHidden())
            break;
    }
    if (nItem < 0)
        return FALSE;
    if (ppObject != nullptr)
        *ppObject = pObject;
    if (ppHit != nullptr)
        *ppHit = pHit;
    if (pnElementId != nullptr)
        *pnElementId = nElementId;
    if (pnDrawItem != nullptr)
        *pnDrawItem = nItem;
    return GetDrawItem(nItem)->IsHidden() ? FALSE : TRUE;
}

// Offers the click to one taker after another: hyperlinks, board buttons, carried media, triggers,
// then the play toggle. The first that accepts ends the search, so the order decides who wins
// where they overlap. Zero means nobody took the click; a positive result may be the number of
// actions started.
int CXAnimationAct::HandleShowClick(POINT point)
{
    if (m_pContainer == nullptr || GetCurrentSlide() < 0 || GetCurrentSlide() >= m_pContainer->GetPageCount())
        return 0;
    if (IsFullScreenWindow() && RunHyperlinkAt(static_cast<int>(GetCurrentSlide()), point.x, point.y))
        return 1;
    CDrawableObj* pObject = nullptr;
    CDrawableObj* pHit = nullptr;
    LONG nElementId = -1;
    int nItem = -1;
    if (!HitTestShowObject(point, &pObject, &pHit, &nElementId, &nItem))
        return 0;
    if (pObject->GetClassTypeId() == kShowTypeGeometryBoard) {
        BOOL bHideShow = FALSE;
        if (GetBoardSite()->OfferShowClick(pObject, ShowPointToPage(point), &bHideShow)) {
            if (bHideShow)
                MarkHideShowClicked(pObject);
            m_bRepaint = 1;
            return 1;
        }
    }
    SXObjectToDraw* pItem = GetDrawItem(nItem);
    // Carried media that has an action is toggled before triggers are looked at, so a click on it
    // starts no triggered action, even when the toggle itself returns 0.
    if (IsMediaObject(pObject) && pItem->bCarried != 0 && pItem->nActionIndex >= 0)
        return TogglePlayAction(pItem, pObject, nElementId) > 0 ? 1 : 0;
    const int nTriggered = StartTriggeredActions(pObject, nElementId);
    if (nTriggered > 0)
        return nTriggered;
    if (!IsMediaObject(pObject) && !IsStrokeCharacter(pHit))
        return 0;
    return TogglePlayAction(pItem, pObject, nElementId);
}

// Starts every action whose trigger is the clicked object or element and returns how many. A start
// value of zero or more is the id of the trigger; negative values are the ordinary start kinds.
// Automatic actions are passed over, which leaves them to TogglePlayAction, where a second click
// can pause them.
int CXAnimationAct::StartTriggeredActions(CDrawableObj* pObject, LONG nElementId)
{
    const LONG nObjectId = pObject->GetObjectId();
    int nStarted = 0;
    for (int i = 0; i < GetActionCount(); ++i) {
        const SXAnimationParam* pAction = GetAction(i);
        const LONG nTrigger = pAction->GetStart();
        if (pAction->bAutomatic != 0 || nTrigger < 0)
            continue;
        const BOOL bElementBuild = pAction->build.GetTargetKind() == kTargetBoardElement;
        // For a click on element 42 of board 7, an action with start 7 runs whichever element was
        // hit, while one with start 42 runs only if its build targets a board element. The kind
        // test keeps an element id from matching the equal id of some other object.
        if (nTrigger == nObjectId || (bElementBuild && nElementId >= 0 && nTrigger == nElementId)) {
            StartAction(i);
            ++nStarted;
        }
    }
    return nStarted;
}

// The play action of a media object (or the write action of a stroke element) runs, pauses
// or resumes; 1 when it was toggled or started.
int CXAnimationAct::TogglePlayAction(SXObjectToDraw* pItem, CDrawableObj* pObject, LONG nElementId)
{
    const int nIndex = pItem->nActionIndex;
    SXAnimationParam* pAction = nIndex >= 0 && nIndex < GetActionCount() ? GetAction(nIndex) : nullptr;
    if (pAction != nullptr && pAction->GetEffectIndex() == kMediaPlay && IsSpecialActionClass(pAction->GetEffectClass())) {
        const int nEntry = RunningEntryOf(nIndex);
        // An ended entry can no longer be paused or resumed, so it falls through to the search
        // below and is started afresh.
        if (nEntry >= 0 && GetRunningState(nEntry) != kRunEnded) {
            const BOOL bMedia = pAction->GetEffectClass() == kEffectMedia;
            CMediaObj* pMedia = bMedia ? GetMediaObject(pAction) : nullptr;
            // Here kRunFinished also stands for paused: the branch below sets it on a running
            // entry, and the next click finds it and resumes. Media that played to its end is
            // rewound first, or resuming would leave it standing at the end.
            if (GetRunningState(nEntry) == kRunFinished) {
                if (pMedia != nullptr && pMedia->IsAtEnd())
                    pMedia->Rewind();
                if (bMedia)
                    PlayMedia(pAction);
                else
                    RestartStrokes(pAction);
                // The action's clock base moves up to the present show time, so the time spent
                // paused is not left between it and the next step.
                pAction->nTickTime = m_nShowClock;
                m_arrRunStates.ElementAt(nEntry) = kRunRunning;
            } else {
                if (bMedia)
                    PauseMedia(pAction);
                m_arrRunStates.ElementAt(nEntry) = kRunFinished;
            }
            m_bRepaint = 1;
            return 1;
        }
    }
    const int nPlay = FindSpecialAction(kMediaPlay, pObject->GetObjectId(), nElementId);
    if (nPlay < 0)
        return 0;
    StartAction(nPlay);
    GetAction(nPlay)->bStartedByClick = 1;
    m_bRepaint = 1;
    return 1;
}

// Tells whether the point is over something clickable, without starting anything. Hyperlinks are
// not covered; IsHyperlinkUnder answers for those.
BOOL CXAnimationAct::IsClickTarget(POINT point)
{
    CDrawableObj* pObject = nullptr;
    CDrawableObj* pHit = nullptr;
    LONG nElementId = -1;
    int nItem = -1;
    if (!HitTestShowObject(point, &pObject, &pHit, &nElementId, &nItem))
        return FALSE;
    if (pObject->GetClassTypeId() == kShowTypeGeometryBoard && GetBoardSite()->IsBoardButtonAt(pObject, ShowPointToPage(point)))
        return TRUE;
    if (IsMediaObject(pObject) || IsStrokeCharacter(pHit))
        return TRUE;
    const LONG nObjectId = pObject->GetObjectId();
    for (int i = 0; i < GetActionCount(); ++i) {
        const LONG nTrigger = GetAction(i)->GetStart();
        if (nTrigger >= 0 && (nTrigger == nObjectId || (nElementId >= 0 && nTrigger == nElementId)))
            return TRUE;
    }
    return FALSE;
}

BOOL CXAnimationAct::IsHyperlinkUnder(int x, int y)
{
    return IsFullScreenWindow() && HasHyperlinkAt(static_cast<int>(GetCurrentSlide()), x, y) ? TRUE : FALSE;
}

// Looks on the slide first and then on its master layer, in the same order as RunHyperlinkAt. Keep
// the two in step, so that the link reported is the link followed.
BOOL CXAnimationAct::HasHyperlinkAt(int nSlide, int x, int y)
{
    if (m_pContainer == nullptr || m_pContainer->GetPage(nSlide) == nullptr)
        return FALSE;
    POINT pt = ShowPointToPage(POINT{x, y});
    if (m_pContainer->HitTestHyperlink(nSlide, &pt))
        return TRUE;
    int nMasterPage = -1;
    CRichTextObj* pMasters = m_pContainer->GetMasterLayerContainer(nSlide, &nMasterPage);
    return pMasters != nullptr && pMasters->HitTestHyperlink(nMasterPage, &pt) ? TRUE : FALSE;
}

// The slide's hyperlinks first, then its master's; TRUE when one was followed.
BOOL CXAnimationAct::RunHyperlinkAt(int nSlide, int x, int y)
{
    if (m_pContainer == nullptr || m_pContainer->GetPage(nSlide) == nullptr)
        return FALSE;
    POINT pt = ShowPointToPage(POINT{x, y});
    if (m_pContainer->HitTestHyperlink(nSlide, &pt))
        return m_pContainer->FollowHyperlink(nSlide, &pt);
    int nMasterPage = -1;
    CRichTextObj* pMasters = m_pContainer->GetMasterLayerContainer(nSlide, &nMasterPage);
    // The master layer lives in another container with its own page numbers, so nMasterPage and
    // not nSlide must go with pMasters in both calls.
    if (pMasters == nullptr || !pMasters->HitTestHyperlink(nMasterPage, &pt))
        return FALSE;
    return pMasters->FollowHyperlink(nMasterPage, &pt);
}
