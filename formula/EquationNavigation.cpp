// The caret's travel through a formula's slots, the hit tests that pick the active slot, and
// the relay of the text requests to the slots.

#include "formula/Equation.h"

#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/QLViewObjectTree.h"
#include "view/SelectTool.h"

namespace equation_navigation {

constexpr UINT kHitArea = 0x10000000;
constexpr int kHitChild = 0x10000;

} // namespace equation_navigation

void CEquation::ActivateSlot(CDrawableObj* pSlot)
{
    SetActiveChild(pSlot);
}

// 1290 and 1292 go to the slot after the sender, 1291 and 1293 to the one before it; past
// either end the caret leaves the formula through its parent. A sender that is not a slot
// is a stranger: the forward messages ignore it, the backward ones enter the last slot.
LONG CEquation::PassCaret(UINT nMessage, LPARAM lSender, BOOL bForward)
{
    const auto* pSender = reinterpret_cast<const CDrawableObj*>(lSender);
    const BOOL bKnown = IndexOfSlot(pSender) >= 0;
    if (!bKnown && bForward)
        return 0;
    CDrawableObj* pTarget = !bKnown ? GetLastSlot() : bForward ? GetNextSlot(pSender) : GetPreviousSlot(pSender);
    if (pTarget == nullptr) {
        SetActiveChild(nullptr);
        auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
        return pParent != nullptr ? pParent->SendObjectMessage(nMessage, 0, reinterpret_cast<LPARAM>(this)) : 0;
    }
    ActivateSlot(pTarget);
    return pTarget->SendObjectMessage(nMessage, 0, reinterpret_cast<LPARAM>(this));
}

LONG CEquation::OnCaretForward(WPARAM, LPARAM lParam)
{
    return PassCaret(kMsgCaretAfterObject, lParam, TRUE);
}

LONG CEquation::OnCaretBackward(WPARAM, LPARAM lParam)
{
    return PassCaret(kMsgCaretBeforeObject, lParam, FALSE);
}

LONG CEquation::OnCaretDown(WPARAM, LPARAM lParam)
{
    return PassCaret(kMsgCaretNextRowFromObject, lParam, TRUE);
}

LONG CEquation::OnCaretUp(WPARAM, LPARAM lParam)
{
    return PassCaret(kMsgCaretPrevRowFromObject, lParam, FALSE);
}

// Entered from outside: the chain up to the page points at the formula, its top-level object
// becomes the only selection of the view's selection tool, and the caret goes into the first
// or the last slot.
LONG CEquation::EnterFromOutside(UINT nMessage, BOOL bAtStart)
{
    CDrawableObj* pSlot = bAtStart ? GetFirstSlot() : GetLastSlot();
    if (pSlot == nullptr)
        return 0;
    ActivateSlot(pSlot);
    auto* pTop = dynamic_cast<CDrawableObj*>(ActivateChainToPage(this));
    CPageView* pPageView = GetActivePageView();
    if (auto* pView = dynamic_cast<CQLView*>(pPageView)) {
        CSelectTool* pTool = pView->GetSelectTool();
        pView->SetCurrentTool(pTool, 0);
        const BOOL bOnlySelected = pTool->GetSelectedCount() == 1 && pTool->GetSelected(0) == pTop;
        if (pTop != nullptr && !bOnlySelected) {
            pTool->DeselectAll();
            pTool->Select(pTop);
        }
    }
    ActivateObject(this, pPageView, TRUE);
    pSlot->SendObjectMessage(nMessage, 0, reinterpret_cast<LPARAM>(this));
    return 1;
}

LONG CEquation::OnEnterAtStart(WPARAM, LPARAM)
{
    return EnterFromOutside(kMsgCaretToStart, TRUE);
}

LONG CEquation::OnEnterAtEnd(WPARAM, LPARAM)
{
    return EnterFromOutside(kMsgCaretToEnd, FALSE);
}

// ---- hit tests

// The slot under the point: the one whose bounds hold it, else (on a rule or a sign) the
// nearest one; null without slots.
CDrawableObj* CEquation::SlotUnderPoint(const POINT& pt) const
{
    CDrawableObj* pBest = nullptr;
    long long nBest = 0;
    for (CDrawableObj* pSlot : m_arrSlots) {
        const RECT& rc = pSlot->GetBoundsRect();
        const long long dx = pt.x < rc.left ? rc.left - pt.x : pt.x > rc.right ? pt.x - rc.right : 0;
        const long long dy = pt.y < rc.top ? rc.top - pt.y : pt.y > rc.bottom ? pt.y - rc.bottom : 0;
        const long long nDistance = dx * dx + dy * dy;
        if (pBest == nullptr || nDistance < nBest) {
            pBest = pSlot;
            nBest = nDistance;
        }
    }
    return pBest;
}

// The slot under the point becomes the active one; its own hit test picks a formula nested
// in it, or leaves the caret to its text.
void CEquation::ActivateSlotUnderPoint(const POINT* pPoint, UINT nFlags, LPARAM lUnused, bool bChildren)
{
    CDrawableObj* pSlot = SlotUnderPoint(*pPoint);
    if (pSlot == nullptr)
        return;
    if (bChildren)
        pSlot->HitTestChildren(reinterpret_cast<WPARAM>(pPoint), static_cast<LPARAM>(nFlags), lUnused);
    else
        pSlot->HitTestHandles(pPoint, nFlags, lUnused);
    SetActiveChild(pSlot);
}

int CEquation::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    if (pPoint == nullptr)
        return 0;
    if (nFlags == equation_navigation::kHitArea)
        return HitTestPoint(pPoint, 0) ? -1 : 0;
    CDrawableObj* pBefore = GetCurrentSlot();
    SetActiveChild(nullptr);
    int nResult = 0;
    CPageView* pView = GetActivePageView();
    CDrawableObj* pTop = GetTopLevelObject(this);
    if (pView != nullptr && pTop != nullptr && pView->IsObjectSelected(pTop)) {
        nResult = HitTestChildren(reinterpret_cast<WPARAM>(pPoint), nFlags, lUnused);
    } else if (HitTestPoint(pPoint, 0)) {
        ActivateSlotUnderPoint(pPoint, nFlags, lUnused, false);
        nResult = -1;
    }
    if (pBefore != nullptr && GetCurrentSlot() != pBefore)
        ActivateObject(pBefore, pView, FALSE);
    return nResult;
}

int CEquation::HitTestChildren(WPARAM wPoint, LPARAM lFlags, LPARAM lUnused)
{
    SetActiveChild(nullptr);
    const auto* pPoint = reinterpret_cast<const POINT*>(wPoint);
    if (pPoint == nullptr || !HitTestPoint(pPoint, 0))
        return 0;
    ActivateSlotUnderPoint(pPoint, static_cast<UINT>(lFlags), lUnused, true);
    return GetCurrentSlot() != nullptr ? equation_navigation::kHitChild : -1;
}

// ---- the text requests

LONG CEquation::OnForwardToSlots(WPARAM wParam, LPARAM lParam)
{
    const UINT nMessage = GetLastMessage().nMessage;
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SendObjectMessage(nMessage, wParam, lParam);
    return 1;
}

LONG CEquation::OnActiveSlotFormat(WPARAM wParam, LPARAM lParam)
{
    const UINT nMessage = GetLastMessage().nMessage;
    CDrawableObj* pSlot = GetCurrentSlot();
    const LONG nResult = pSlot != nullptr ? pSlot->SendObjectMessage(nMessage, wParam, lParam) : 0;
    return nMessage == kMsgColorRequest ? nResult : 1;
}

LONG CEquation::OnEverySlotFormat(WPARAM wParam, LPARAM lParam)
{
    const UINT nMessage = GetLastMessage().nMessage;
    if (CDrawableObj* pSlot = GetCurrentSlot()) {
        pSlot->SendObjectMessage(nMessage, wParam, lParam);
        return 1;
    }
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SendObjectMessage(nMessage, wParam, lParam);
    return 1;
}

LONG CEquation::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(pFont), static_cast<LPARAM>(dwMask));
    return 1;
}

LONG CEquation::OnWholeTextFont(WPARAM wParam, LPARAM lParam)
{
    return ApplyWholeTextFont(reinterpret_cast<const CFontInfo*>(wParam), static_cast<DWORD>(lParam));
}

LONG CEquation::OnWholeTextColor(WPARAM wParam, LPARAM lParam)
{
    m_crColor = static_cast<COLORREF>(wParam);
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SendObjectMessage(kMsgWholeTextColor, wParam, lParam);
    return 1;
}

LONG CEquation::OnWholeTextFormat(WPARAM wParam, LPARAM lParam)
{
    const auto* pRecord = reinterpret_cast<const TEXTFONTDIALOG*>(wParam);
    if (pRecord != nullptr && pRecord->bColor)
        m_crColor = pRecord->color;
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SendObjectMessage(kMsgWholeTextFontDialog, wParam, lParam);
    return 1;
}

LONG CEquation::OnParagraphFormat(WPARAM wParam, LPARAM lParam)
{
    if (GetCurrentSlot() == nullptr)
        SetActiveChild(GetFirstSlot());
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->SendObjectMessage(GetLastMessage().nMessage, wParam, lParam) : 0;
}

LONG CEquation::OnGetTextState(WPARAM wParam, LPARAM lParam)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    if (pSlot != nullptr)
        return pSlot->SendObjectMessage(kMsgGetTextState, wParam, lParam);
    if (auto** ppState = reinterpret_cast<void**>(lParam))
        *ppState = nullptr;
    return 0;
}

// The request is {id, out} as the texts give it; depth first, in slot order.
LONG CEquation::OnFindObjectById(WPARAM wParam, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr)
        return 0;
    const LONG nId = static_cast<LONG>(pRequest[0]);
    for (CDrawableObj* pSlot : m_arrSlots) {
        if (pSlot->GetObjectId() == nId) {
            pRequest[1] = reinterpret_cast<LONG_PTR>(pSlot);
            return 1;
        }
        if (pSlot->SendObjectMessage(kMsgFindObjectById, wParam, lParam) != 0 && pRequest[1] != 0)
            return 1;
    }
    return 0;
}

LONG CEquation::OnInsertSymbol(WPARAM wParam, LPARAM lParam)
{
    if (IsLocked())
        return 0;
    if (CDrawableObj* pSlot = GetCurrentSlot())
        pSlot->SendObjectMessage(kMsgInsertSymbol, wParam, lParam);
    return 1;
}
