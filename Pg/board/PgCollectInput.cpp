// The board under the mouse and the keys: which element a press hits, the cursor it asks for,
// how a click changes the element selection, and what arrows and Delete do.

#include <algorithm>
#include <cstdlib>

#include "Pg/board/PgBase.h"
// FIXME: the board reaches the buttons' click; needs a button interface the board declares that the button elements implement.
#include "Pg/shapes/PgButtonClick.h"
#include "Pg/board/PgCollect.h"
// FIXME: the board reaches the face texts of variables and buttons; needs a face-hit interface the board declares and the face elements implement.
#include "Pg/shapes/PgFaceText.h"
#include "Pg/board/PgInterface.h"
// FIXME: the board reaches the marks and labels; needs a label interface the board declares (place, relay text, furnish) that the marks implement.
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgView.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/WinUser.h"
#include "text/TextMessages.h"
#include "view/PageView.h"

namespace pg_input {

constexpr UINT kShift = 0x4;
constexpr UINT kCtrl = 0x8;
constexpr int kCoordHitOriginIndex = 4;
constexpr int kCoordHitAxisIndex = 10;
constexpr int kClassAxis = 10217;
constexpr int kClassFreePoint = 10101;
constexpr int kClassStrokeAnimation = 10060;
constexpr int kHitElement = 0x10000;
constexpr int kHitButtonMotion = 0x50000;
constexpr int kHitButtonShowHide = 0x60000;
constexpr int kHitButtonSeries = 0x70000;
constexpr int kHitFrameHandleBits = 0xF00000;
constexpr LPARAM kHitQueryFlag = 0x10000000;
constexpr int kCursorEmpty = 30;
constexpr int kCursorPoint = 20;
constexpr int kCursorFreePoint = 26;
constexpr int kCursorLine = 48;
constexpr int kPgCursorOther = 49;
constexpr int kCursorButton = 38;
constexpr int kCursorRotation = 15;
constexpr int kCursorRefPoint = 21;
constexpr int kPgHandleCursors[] = {3, 2, 4, 1, 0, 1, 4, 2, 3, 20};
constexpr UINT kPgKeyLeft = 37, kPgKeyUp = 38, kPgKeyRight = 39, kPgKeyDown = 40, kPgKeyDelete = 46;
constexpr int kArrowStepHundredthsMm = 200;
constexpr UINT kCommandStrokeAnimation = 35261;

BOOL IsPoint(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr && pImpl->GetFamilyId() == kPgFamilyPoint ? TRUE : FALSE;
}

BOOL IsClass(CPgBase* pHandle, int nClass)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr && pImpl->GetTypeId() == nClass ? TRUE : FALSE;
}

BOOL IsButtonCode(int nCode)
{
    return nCode == kHitButtonMotion || nCode == kHitButtonShowHide || nCode == kHitButtonSeries ? TRUE : FALSE;
}

// A button's face answers its button code even while the button is not selected, so that a
// click on it runs it once, whatever the selection.
int ButtonCodeAt(CPgBase* pHandle, POINT pt, int nHit)
{
    if (nHit != kPgHitNeedsSelection)
        return nHit;
    auto* pFace = dynamic_cast<CPgFaceIF*>(PgImplOf(pHandle));
    if (pFace == nullptr || !pFace->IsButtonFace())
        return nHit;
    const int nStored = pFace->GetHitCode();
    const int nCode = pFace->HitTest(pt, 0, 0);
    (void)pFace->SetHitCode(nStored);
    return IsButtonCode(nCode) ? nCode : nHit;
}

int CursorByFamily(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return kPgCursorOther;
    if (pImpl->GetFamilyId() == kPgFamilyPoint)
        return kCursorPoint;
    return pImpl->GetFamilyId() == kPgFamilyLine ? kCursorLine : kPgCursorOther;
}

int CursorByStoredCode(CPgBase* pHandle, int nCode)
{
    if ((nCode & kHitFrameHandleBits) != 0 && nCode != -1) {
        const int n = (nCode >> 20) & 0xF;
        return n >= 1 && n <= 10 ? kPgHandleCursors[n - 1] : -1;
    }
    switch (nCode) {
    case kPgHitRotation:
        return kCursorRotation;
    case kPgHitRefPoint:
        return kCursorRefPoint;
    case -1:
    case kPgHitFixed:
        return kCursorEmpty;
    case kPgHitInside:
        return CursorByFamily(pHandle);
    default:
        return kPgCursorOther;
    }
}

// The candidate order of the element hit test: points from the top down, then the others.
std::vector<CPgBase*> HitCandidates(const std::vector<CPgBase*>& drawOrder)
{
    std::vector<CPgBase*> arrCandidates;
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
        if (IsPoint(*it))
            arrCandidates.push_back(*it);
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
        if (!IsPoint(*it))
            arrCandidates.push_back(*it);
    return arrCandidates;
}

long long DistanceSquared(POINT a, POINT b)
{
    const long long dx = static_cast<long long>(a.x) - b.x;
    const long long dy = static_cast<long long>(a.y) - b.y;
    return dx * dx + dy * dy;
}

struct HitWinner {
    CPgBase* pElement = nullptr;
    CPgBase* pSub = nullptr;
    BOOL bPreferred = FALSE;
    long long nDistance = 0;
};

// A point sub-element competes by standing (draggable first), then by distance.
void Compete(HitWinner& winner, CPgBase* pCandidate, CPgBase* pSub, POINT pt)
{
    if (winner.pElement == nullptr) {
        winner.pElement = pCandidate;
        winner.pSub = pSub;
    }
    CPgInterface* pSubImpl = PgImplOf(pSub);
    if (!IsPoint(pSub) || pSubImpl == nullptr)
        return;
    const BOOL bPreferred = (pSubImpl->IsDraggableMode() || pSubImpl->IsEditMode3()) && !PgImplOf(pCandidate)->IsEditMode4();
    POINT ptPos = {0, 0};
    RECT rc;
    pSubImpl->GetBoundRect(&rc);
    ptPos = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    const long long nDistance = DistanceSquared(ptPos, pt);
    const BOOL bFirstPoint = !IsPoint(winner.pSub) || winner.pSub == nullptr;
    const BOOL bTakes = bFirstPoint || (bPreferred && !winner.bPreferred) ||
                        (bPreferred == winner.bPreferred && nDistance < winner.nDistance);
    if (!bTakes)
        return;
    winner.pElement = pCandidate;
    winner.pSub = pSub;
    winner.bPreferred = bPreferred;
    winner.nDistance = nDistance;
}

} // namespace pg_input

using namespace pg_input;

CPgBase* CPgCollect::FindTopObjectAt(POINT pt) const
{
    HitWinner winner;
    for (CPgBase* pCandidate : HitCandidates(m_arrDrawOrder)) {
        if (pCandidate == nullptr || PgImplOf(pCandidate) == nullptr || pCandidate->HitTest(pt) == 0)
            continue;
        Compete(winner, pCandidate, PgImplOf(pCandidate)->FindSubObjectAt(pt), pt);
    }
    return winner.pSub;
}

CDrawableObj* CPgCollect::FindInnerObjectAt(POINT pt)
{
    for (auto it = m_arrDrawOrder.rbegin(); it != m_arrDrawOrder.rend(); ++it)
        if (*it != nullptr && (*it)->HitTest(pt) != 0)
            return *it;
    return nullptr;
}

int CPgCollect::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM /*lUnused*/)
{
    return pPoint != nullptr ? HitTestElements(*pPoint, nFlags) : 0;
}

int CPgCollect::HitTestElements(POINT pt, UINT nFlags)
{
    int r = CPgcCoord::HitTestHandles(&pt, nFlags);
    if ((nFlags & kCtrl) != 0 || r == kHitHandleDisabled)
        r = 0;
    const BOOL bSelected = IsSelected() || GetObjectViewLink()->IsObjectSelected(this);
    if (r != 0) {
        if (!bSelected)
            return -1;
        if (r != kCoordHit)
            return r;
        if (GetHitIndex() != kCoordHitOriginIndex && GetHitIndex() != kCoordHitAxisIndex)
            return kCoordHit;
    }
    m_pHitElement = nullptr;
    m_pHitSubElement = nullptr;
    HitWinner winner;
    int nButton = 0;
    for (CPgBase* pCandidate : HitCandidates(m_arrDrawOrder)) {
        if (pCandidate == nullptr || PgImplOf(pCandidate) == nullptr)
            continue;
        const int nHit = pCandidate->HitTest(pt, nFlags);
        if (nHit == 0)
            continue;
        const BOOL bFirst = winner.pElement == nullptr;
        Compete(winner, pCandidate, PgImplOf(pCandidate)->FindSubObjectAt(pt), pt);
        if (const int nCode = ButtonCodeAt(pCandidate, pt, nHit); bFirst && IsButtonCode(nCode))
            nButton = nCode;
    }
    m_pHitElement = winner.pElement;
    m_pHitSubElement = winner.pSub;
    int nResult = 0;
    if (m_pHitElement != nullptr)
        nResult = nButton != 0 ? nButton : kHitElement;
    if (r == kCoordHit && (GetHitIndex() == kCoordHitOriginIndex ||
                           (GetHitIndex() == kCoordHitAxisIndex && IsClass(m_pHitElement, kClassAxis))))
        nResult = kCoordHit;
    if (nResult != 0)
        return bSelected ? nResult : -1;
    return r == 0 || bSelected ? 0 : -1;
}

int CPgCollect::GetCursorForPoint(POINT pt)
{
    CPgBase* t = IsPoint(m_pHitSubElement) ? m_pHitSubElement : m_pHitElement;
    if (IsPoint(m_pHitSubElement) && !m_pHitSubElement->IsElementSelected())
        return kCursorPoint;
    if (t == nullptr || PgImplOf(t) == nullptr)
        return kCursorEmpty;
    const int a = PgImplOf(t)->HitTest(pt, kHitQueryFlag, 0);
    if (IsButtonCode(a))
        return kCursorButton;
    if (a == kPgHitInside)
        return IsClass(t, kClassFreePoint) ? kCursorFreePoint : CursorByFamily(t);
    if (a == 0x100000)
        return kCursorEmpty;
    if (a == 0x200000)
        return 24;
    if (a == -1)
        return t->IsElementSelected() || m_pHitSubElement != nullptr ? CursorByFamily(t) : -1;
    return CursorByStoredCode(t, PgImplOf(t)->GetHitCode());
}

int CPgCollect::HitTestSelection(POINT pt, UINT nFlags)
{
    m_pHitElement = nullptr;
    m_pHitSubElement = nullptr;
    for (CPgBase* pSelected : m_arrSelection) {
        const int nCode = pSelected != nullptr ? pSelected->HitTest(pt, nFlags) : 0;
        if (nCode == 0)
            continue;
        m_pHitElement = pSelected;
        if ((nFlags & kCtrl) != 0)
            m_pHitSubElement = PgImplOf(pSelected)->FindSubObjectAt(pt);
        return nCode;
    }
    return 0;
}

void CPgCollect::ApplyClickSelection(UINT nFlags)
{
    const BOOL bCtrl = (nFlags & kCtrl) != 0;
    const BOOL bShift = (nFlags & kShift) != 0;
    CPgBase* pTarget = m_pHitElement;
    if (bCtrl || (IsPoint(m_pHitSubElement) && !PgImplOf(m_pHitSubElement)->IsDefiningPointOfOwner()))
        pTarget = m_pHitSubElement != nullptr ? m_pHitSubElement : m_pHitElement;
    const BOOL bNone = pTarget == nullptr || (!bCtrl && IsClass(pTarget, kClassAxis));
    if (bShift) {
        if (bNone)
            return;
        if (IsInSelection(pTarget))
            RemoveFromSelection(pTarget);
        else
            AddToSelection(pTarget);
        return;
    }
    if (bNone) {
        ClearSelection();
        return;
    }
    if (m_arrSelection.size() == 1 && m_arrSelection.front() == pTarget)
        return;
    ClearSelection();
    AddToSelection(pTarget);
}

void CPgCollect::SwitchToHitPoint(UINT nFlags, CPgBase* pSub)
{
    if ((nFlags & (kShift | kCtrl)) != 0 || m_arrSelection.size() != 1 || !IsPoint(pSub))
        return;
    CPgInterface* pImpl = PgImplOf(pSub);
    const BOOL bDraggable = pImpl->IsDraggableMode() || pImpl->IsEditMode3();
    if (!bDraggable || pSub == m_arrSelection.front() || pImpl->IsDefiningPointOfOwner())
        return;
    ClearSelection();
    AddToSelection(pSub);
}

void CPgCollect::PreferSubPoints(int* pCode) const
{
    if (m_arrSelection.size() != 1 || m_pHitElement == nullptr || PgImplOf(m_pHitElement) == nullptr)
        return;
    CPgBase* pSub = PgImplOf(m_pHitElement)->FindSubObjectAt(m_drag.ptCurrent);
    if (pSub != m_pHitElement && IsPoint(pSub) && !PgImplOf(pSub)->IsDefiningPointOfOwner() && !PgImplOf(pSub)->IsEditMode4())
        *pCode = 0;
}

BOOL CPgCollect::OnLButtonDown(WPARAM nFlags, LPARAM x, LPARAM y)
{
    return PressOnce(static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y), FALSE);
}

int CPgCollect::PressOnce(UINT nFlags, int x, int y, BOOL bAgain)
{
    RestoreSavedSelection();
    const POINT pt = {x, y};
    m_drag.ptStart = m_drag.ptPrevious = m_drag.ptCurrent = pt;
    ClearDependents();
    const BOOL bModifier = (nFlags & (kShift | kCtrl)) != 0;
    // A press on a button's face runs the button.
    if (!bModifier && !bAgain) {
        if (CPgBase* pButton = FindPgButtonAt(this, pt, nullptr)) {
            (void)RunPgButtonClick(pButton, nullptr);
            m_nMouseState = 0;
            return 1;
        }
    }
    CPgBase* pHitBefore = m_pHitElement;
    CPgBase* pSubBefore = m_pHitSubElement;
    if (!bModifier)
        HitTestElements(pt, nFlags);
    CPgBase* pHit = m_pHitElement;
    CPgBase* pSub = m_pHitSubElement;
    m_pHitElement = pHitBefore;
    m_pHitSubElement = pSubBefore;
    int e = HitTestSelection(pt, nFlags);
    if (!bModifier) {
        const size_t nBefore = m_arrSelection.size();
        SwitchToHitPoint(nFlags, pSub);
        if (nBefore == 1 && m_arrSelection.size() == 1 && m_arrSelection.front() == pSub)
            e = HitTestSelection(pt, nFlags);
    }
    PreferSubPoints(&e);
    if ((e & 0xF000) != 0 && e != kPgHitFixed && !bModifier) {
        m_nMouseState = 1;
        UpdateSelectionFromHit(nFlags, e);
        BeginDrag(nFlags, e, x, y);
        return 1;
    }
    m_pHitElement = pHit;
    m_pHitSubElement = pSub;
    ApplyClickSelection(nFlags);
    // A selected rich-text label takes the press for its text.
    if (CPgMarkIF* pMark = GetEditedTextMark(); pMark != nullptr && pMark->GetTextObject() != nullptr) {
        m_nMouseState = 2;
        (void)pMark->RelayTextMouse(CPgMarkIF::kTextPress, nFlags, x, y);
        return 1;
    }
    if (m_arrSelection.empty()) {
        m_nMouseState = 0;
        return 0;
    }
    m_nMouseState = 1;
    if (bModifier)
        return 1;
    if (m_pHitElement != nullptr && !m_pHitElement->IsElementSelected() && !IsInSelection(m_pHitSubElement)) {
        if (!bAgain)
            PressOnce(nFlags, x, y, TRUE);
        return 1;
    }
    e = HitTestSelection(pt, nFlags);
    if ((e & 0xF000) != 0 && e != kPgHitFixed) {
        UpdateSelectionFromHit(nFlags, e);
        BeginDrag(nFlags, e, x, y);
    }
    return 1;
}

BOOL CPgCollect::OnMouseMove(WPARAM nFlags, LPARAM x, LPARAM y)
{
    m_drag.ptPrevious = m_drag.ptCurrent;
    m_drag.ptCurrent = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    if (m_nMouseState == 2) {
        CPgMarkIF* pMark = GetEditedTextMark();
        return pMark != nullptr && pMark->RelayTextMouse(CPgMarkIF::kTextMove, static_cast<UINT>(nFlags), static_cast<int>(x),
                                                         static_cast<int>(y))
                   ? TRUE
                   : FALSE;
    }
    if (m_nMouseState != 4)
        return FALSE;
    DragStep(static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y));
    return TRUE;
}

BOOL CPgCollect::OnLButtonUp(WPARAM nFlags, LPARAM x, LPARAM y)
{
    m_drag.ptPrevious = m_drag.ptCurrent;
    m_drag.ptCurrent = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    if (m_nMouseState == 2) {
        if (CPgMarkIF* pMark = GetEditedTextMark())
            (void)pMark->RelayTextMouse(CPgMarkIF::kTextRelease, static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y));
        m_nMouseState = 1;
        KeepOnPage();
        return TRUE;
    }
    if (m_nMouseState != 4)
        return FALSE;
    EndDrag(static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y));
    m_nMouseState = 1;
    KeepOnPage();
    return TRUE;
}

BOOL CPgCollect::GetPageRect(RECT* pRect)
{
    CDocObject* pOwner = GetParent();
    if (pOwner == nullptr)
        return FALSE;
    *pRect = RECT{0, 0, 0, 0};
    return pOwner->SendObjectMessage(kObjMsgGetBounds, static_cast<WPARAM>(m_nPageIndex), reinterpret_cast<LPARAM>(pRect)) != 0
               ? TRUE
               : FALSE;
}

void CPgCollect::KeepOnPage()
{
    RECT rcPage;
    if (!GetPageRect(&rcPage) || ::IsRectEmpty(&rcPage))
        return;
    const RECT rc = m_rcBounds;
    RECT rcMeet;
    if (::IntersectRect(&rcMeet, &rc, &rcPage))
        return;
    int dx = 0;
    int dy = 0;
    if (rc.left >= rcPage.right)
        dx = rcPage.right - rc.left - 1000;
    else if (rc.right <= rcPage.left)
        dx = rcPage.left - rc.right + 1000;
    if (rc.top >= rcPage.bottom)
        dy = rcPage.bottom - rc.top - 1000;
    else if (rc.bottom <= rcPage.top)
        dy = rcPage.top - rc.bottom + 1000;
    OffsetBy(dx, dy);
}

BOOL CPgCollect::OnLButtonDblClk(WPARAM nFlags, LPARAM x, LPARAM y)
{
    if (m_arrSelection.size() == 1 && IsClass(m_arrSelection.front(), kClassStrokeAnimation)) {
        HWND hView = GetObjectViewLink()->GetViewWindow();
        // The selection tool's link names no window: the active page view plays the strokes.
        if (hView == nullptr && GetActivePageView() != nullptr)
            hView = GetActivePageView()->m_hWnd;
        if (hView != nullptr)
            ::PostMessage(hView, WM_COMMAND, kCommandStrokeAnimation, 0);
        return TRUE;
    }
    return OnRButtonDown(nFlags, x, y);
}

void CPgCollect::SelectElementsInRect(const RECT* pRect)
{
    if (pRect == nullptr)
        return;
    for (CPgBase* pHandle : m_arrObjects) {
        CPgInterface* pImpl = PgImplOf(pHandle);
        if (pImpl == nullptr)
            continue;
        RECT rcElement;
        pImpl->GetBoundRect(&rcElement);
        if (rcElement.left <= pRect->right && rcElement.right >= pRect->left && rcElement.top <= pRect->bottom &&
            rcElement.bottom >= pRect->top)
            AddToSelection(pHandle);
    }
}

BOOL CPgCollect::MoveSelectionByKey(UINT nKey, UINT nFlags)
{
    for (CPgBase* pSelected : m_arrSelection)
        if (PgImplOf(pSelected) == nullptr || !PgImplOf(pSelected)->IsDraggableMode())
            return FALSE;
    UpdateSelectionFromHit(nFlags, kPgHitInside);
    const int nStep = (nFlags & kCtrl) != 0 ? std::max(1, PgDeviceLengthToDoc(1, kAxisX)) : HundredthsMmToDocUnits(kArrowStepHundredthsMm);
    const int dx = nKey == kPgKeyLeft ? -nStep : nKey == kPgKeyRight ? nStep : 0;
    const int dy = nKey == kPgKeyUp ? -nStep : nKey == kPgKeyDown ? nStep : 0;
    for (CPgBase* pSelected : m_arrSelection)
        PgImplOf(pSelected)->MoveBy(dx, dy);
    for (CPgBase* pDependent : m_arrDependents)
        if (PgImplOf(pDependent) != nullptr)
            PgImplOf(pDependent)->Recompute();
    UpdateBounds();
    return TRUE;
}

CPgMarkIF* CPgCollect::GetEditedMark() const
{
    if (m_arrSelection.size() != 1)
        return nullptr;
    CPgInterface* pImpl = PgImplOf(m_arrSelection.front());
    return pImpl != nullptr && pImpl->GetTypeId() == kPgClassTextMark ? dynamic_cast<CPgMarkIF*>(pImpl) : nullptr;
}

CPgMarkIF* CPgCollect::GetEditedTextMark() const
{
    return GetEditedMark();
}

BOOL CPgCollect::FindTextObjectById(LONG* pId, CDocObject** ppOut) const
{
    for (CPgBase* pHandle : m_arrObjects) {
        CPgInterface* pImpl = PgImplOf(pHandle);
        auto* pMark = pImpl != nullptr && pImpl->GetTypeId() == kPgClassTextMark ? dynamic_cast<CPgMarkIF*>(pImpl) : nullptr;
        if (pMark != nullptr && pMark->FindTextObjectById(pId, ppOut))
            return TRUE;
    }
    return FALSE;
}

BOOL CPgCollect::OnChar(UINT nChar)
{
    if (m_arrSelection.size() != 1 || PgImplOf(m_arrSelection.front()) == nullptr)
        return FALSE;
    const WCHAR szText[2] = {static_cast<WCHAR>(nChar), 0};
    const int nResult = PgImplOf(m_arrSelection.front())->OnTextInput(szText);
    if (nResult != 0)
        UpdateBounds();
    return nResult != 0 ? TRUE : FALSE;
}

BOOL CPgCollect::InsertText(const WCHAR* pszText, int nCount)
{
    if (pszText == nullptr || m_arrSelection.size() != 1 || PgImplOf(m_arrSelection.front()) == nullptr)
        return FALSE;
    BOOL bUsed = FALSE;
    for (int i = 0; i < nCount && pszText[i] != 0; ++i) {
        const WCHAR szText[2] = {pszText[i], 0};
        bUsed = PgImplOf(m_arrSelection.front())->OnTextInput(szText) != 0 || bUsed;
    }
    if (bUsed)
        UpdateBounds();
    return bUsed;
}

BOOL CPgCollect::OnKeyDown(WPARAM nKey, LPARAM nRepeat, LPARAM nFlags)
{
    const UINT nCode = static_cast<UINT>(nKey);
    // A selected rich-text label takes every key while it is edited, and all but the
    // modifiers and the arrows otherwise.
    if (CPgMarkIF* pMark = GetEditedTextMark(); pMark != nullptr && pMark->GetTextObject() != nullptr) {
        constexpr UINT kShift = 16, kCapsLock = 20;
        const BOOL bPassed = pMark->IsTextEditing() || !((nCode >= kShift && nCode <= kCapsLock) || (nCode >= kPgKeyLeft && nCode <= kPgKeyDown));
        if (bPassed && pMark->RelayKeyDown(nCode, static_cast<UINT>(nRepeat), static_cast<UINT>(nFlags)) != 0) {
            UpdateBounds();
            return TRUE;
        }
    }
    ClearDependents();
    if (nCode >= kPgKeyLeft && nCode <= kPgKeyDown)
        return MoveSelectionByKey(nCode, static_cast<UINT>(nFlags));
    if (nCode != kPgKeyDelete)
        return FALSE;
    if (!m_arrSelection.empty())
        DeleteSelection();
    else
        DeleteAll();
    UpdateBounds();
    RefreshSelectTool();
    return m_arrObjects.empty() ? FALSE : TRUE;
}
