// The selection's feedback and the mouse cursor: frames and handles inverted on the screen, so
// that drawing them a second time takes them away, and the cursor entry for what lies under
// the mouse.

#include <algorithm>
#include <iterator>

#include "app/StatusIndicators.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextState.h"
#include "view/HandleDrawing.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_draw {

// The handles run row by row over a grid of three by three: 0 to 2 on top, 4 in the centre, 8 at
// the bottom right. Draw copies m_ptHandles into an array of this size, so the two must agree.
constexpr int kHandleCount = 9;
// Handle i of the resize and the rotate-mode sets to its cursor entry.
constexpr int kResizeCursors[] = {kCursorSizeNWSE, kCursorSizeNS, kCursorSizeNESW, kCursorSizeWE, kCursorMove,
                                  kCursorSizeWE, kCursorSizeNESW, kCursorSizeNS, kCursorSizeNWSE, kCursorSpecial};
// Corners turn the object, the middles of the sides shear it and entry 4 is the centre of
// rotation.
constexpr int kRotateCursors[] = {kCursorRotate, kCursorShearHorizontal, kCursorRotate, kCursorShearVertical,
                                  kCursorRotateCentre, kCursorShearVertical, kCursorRotate, kCursorShearHorizontal,
                                  kCursorRotate};
constexpr int kBoardHitMove = 10;
constexpr int kBoardHitSpecial = 4;
constexpr int kLowCodeBits = 0xFFFFF;

// GetKeyState reports a pressed key in the top bit of a signed short, which makes the result
// negative.
BOOL IsKeyDown(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0 ? TRUE : FALSE;
}

} // namespace select_draw

// Handle codes are whole multiples of a step, counted from one: 3 * kHitResizeStep stops at i = 2
// and gives kCursorSizeNESW. The resize set is searched before the rotate set, and a code in
// neither gives -1.
int CursorEntryForHandleCode(int nCode)
{
    using namespace select_draw;
    for (int i = 0; i < static_cast<int>(std::size(kResizeCursors)); ++i) {
        if (nCode == (i + 1) * kHitResizeStep)
            return kResizeCursors[i];
    }
    for (int i = 0; i < kHandleCount; ++i) {
        if (nCode == (i + 1) * kHitRotateStep)
            return kRotateCursors[i];
    }
    return -1;
}

// ---- Drawing

void CSelectTool::Draw(CDC* pDC, unsigned /*nFlags*/, int /*nArgument*/)
{
    if (pDC == nullptr || m_arrSelection.empty())
        return;
    // The old mode is put back at the end because the device context belongs to the caller.
    const int nOldRop = pDC->SetROP2(R2_NOT);
    for (CDrawableObj* pObject : m_arrSelection) {
        pObject->DrawTrackingOutline(reinterpret_cast<WPARAM>(pDC), 0, 0);
        pObject->DrawSelectionFrame(pDC);
    }
    // A single object draws its own handles; a group has none of its own and uses the tool's nine
    // points around it.
    if (GetSelectedCount() == 1) {
        m_arrSelection.front()->DrawSelectionHandles(pDC);
    } else if (m_pView != nullptr) {
        // The conversion to device units works in place, so it gets a copy and m_ptHandles stays
        // in document units.
        POINT ptDevice[select_draw::kHandleCount];
        std::copy(std::begin(m_ptHandles), std::end(m_ptHandles), ptDevice);
        m_pView->LogicalToDevicePoints(ptDevice, select_draw::kHandleCount);
        if (m_nRotateState == kRotateStateRotate)
            DrawRotateHandles(pDC, ptDevice, m_nHandleCaps);
        else
            DrawResizeHandles(pDC, ptDevice, m_nHandleCaps);
    }
    pDC->SetROP2(nOldRop);
}

void CSelectTool::DrawTextSelection(CDC* pDC, int /*nArgument*/)
{
    if (pDC == nullptr)
        return;
    CDrawableObj* pTarget = GetSelectedTextTarget();
    if (pTarget == nullptr)
        return;
    // The object answers by writing a pointer through the message argument. Starting from null
    // lets an object without text state leave it untouched.
    CTextState* pState = nullptr;
    pTarget->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    if (pState != nullptr)
        pState->DrawSelection(pDC);
}

void CSelectTool::EraseBoardHighlights()
{
    if (m_pView == nullptr || m_pView->m_hWnd == nullptr)
        return;
    // The first pass only looks, so that no device context is made when no selected board shows
    // highlights.
    BOOL bAny = FALSE;
    for (CDrawableObj* pObject : m_arrSelection) {
        if (pObject->GetTypeId() == kTypeIdGeometryBoard && GetSelectBoardSite()->HasHighlights(pObject))
            bAny = TRUE;
    }
    if (!bAny)
        return;
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    for (CDrawableObj* pObject : m_arrSelection) {
        if (pObject->GetTypeId() == kTypeIdGeometryBoard && GetSelectBoardSite()->HasHighlights(pObject))
            GetSelectBoardSite()->EraseHighlights(pObject, &dc);
    }
}

// ---- Cursor

int CSelectTool::OnSetCursor(POINT* pPoint)
{
    using namespace select_draw;
    if (pPoint == nullptr)
        return 0;
    // Cleared first, so that the exits returning 0 leave no entry from an earlier mouse position.
    m_nLastCursorEntry = -1;
    const int nCode = HitTest(kHitFlagCursorQuery, pPoint, 0);
    CDrawableObj* pHit = m_pHitObject;
    const BOOL bHitBoard = pHit != nullptr && pHit->GetTypeId() == kTypeIdGeometryBoard;
    // Away from the handles a geometry board chooses its cursor before the Shift and Ctrl test
    // below. Its -1 passes the choice on to the general rules.
    if ((nCode & kHitHandleBits) == 0 && bHitBoard) {
        const int nEntry = pHit->GetCursorForPoint(*pPoint);
        if (nEntry != -1) {
            m_nLastCursorEntry = nEntry;
            SetCursorFromTable(nEntry);
            return 1;
        }
    }
    int nEntry = -1;
    if (nCode == kHitMiss) {
        if (m_pPageContainer == nullptr)
            return 0;
        nEntry = m_pPageContainer->GetCursorForPoint(*pPoint);
        if (nEntry == -1)
            return 0;
    } else if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL)) {
        // The keys are tested before the kind of hit, so a held Shift or Ctrl shows this cursor
        // over handles as well.
        nEntry = kCursorSelect;
    } else if ((nCode & kLowCodeBits) != 0) {
        const int nAnswer = pHit != nullptr ? pHit->GetCursorForPoint(*pPoint) : -1;
        const BOOL bOwn = nAnswer == kCursorObjectOwn24 || nAnswer == kCursorObjectOwn38;
        // An object's answer counts if the object is selected or the answer is one of the two own
        // cursors. An unselected object answering kCursorObjectOwn24 keeps it, while its other
        // answers become kCursorSelect. With no object nAnswer is -1, so IsSelected is not
        // reached.
        nEntry = nAnswer != -1 && (IsSelected(pHit) || bOwn) ? nAnswer : kCursorSelect;
    } else if (nCode == kHitSpecialPoint && bHitBoard) {
        const int nKind = GetSelectBoardSite()->GetHitKind(pHit);
        // The two special kinds must come before the table. Kind 4 would otherwise read
        // kCursorMove from entry 4, and kind 10 lies past the last entry, 9. A kind that fits
        // nowhere leaves -1, and the method returns 0.
        if (nKind == kBoardHitMove)
            nEntry = kCursorMove;
        else if (nKind == kBoardHitSpecial)
            nEntry = kCursorSpecial;
        else if (nKind >= 0 && nKind < static_cast<int>(std::size(kResizeCursors)))
            nEntry = kResizeCursors[nKind];
    } else {
        nEntry = CursorEntryForHandleCode(nCode);
        if (nEntry == -1)
            nEntry = kCursorSelect;
    }
    if (nEntry == -1)
        return 0;
    m_nLastCursorEntry = nEntry;
    SetCursorFromTable(nEntry);
    return 1;
}
