/*
 * Implements the non-drawing basics of page objects: binding to a document and taking an id
 * through messages, the rules for the state flags, the bounds with their simple tests, and the
 * passing of change notices and colour lookups to the document. The create handler stores the
 * document pointer that the id, colour and view calls depend on, and each of those calls copes
 * with a null pointer. The geometry works on one bounds rectangle in document units; only the size
 * report and the handle length go through a unit mapper.
 */
#include "framework/DrawableObj.h"

#include "framework/DocumentSite.h"
#include "framework/DocData.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/SaturatedMath.h"

IMPLEMENT_DYNCREATE(CDrawableObj, CDocObject)

BEGIN_OBJECT_MESSAGE_MAP(CDrawableObj, CDocObject)
    ON_OBJECT_MESSAGE(kObjMsgCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE_NOCALL(kObjMsgDestroy, kObjSig_none)
    ON_OBJECT_MESSAGE_NOCALL(kObjMsgActivate, kObjSig_none)
    ON_OBJECT_MESSAGE(kObjMsgNewObjectId, kObjSig_l_v, OnNewObjectId)
END_OBJECT_MESSAGE_MAP()

namespace drawable_obj {

// The state bits that ModifyFlags sets one by one, before the state group.
constexpr UINT kSingleBits[] = {kObjStateNormal, kObjStateEdgesOnly, kObjStateTextFrame, kObjStateLocked,
                                kObjStateSelected};
constexpr UINT kGroupBits[] = {0x10, 0x20, 0x40, 0x80, 0x100};
constexpr int kFullTurn = 36000;

} // namespace drawable_obj

LONG CDrawableObj::OnCreate(LPARAM lParam)
{
    const OBJCREATE* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    if (pCreate == nullptr || pCreate->pDoc == nullptr)
        return -1;
    m_pDocument = pCreate->pDoc;
    return 0;
}

LONG CDrawableObj::OnNewObjectId()
{
    if (m_pDocument == nullptr)
        return 0;
    const LONG nId = m_pDocument->NewObjectId();
    if (nId != -1)
        m_nObjectId = nId;
    return 0;
}

void CDrawableObj::UpdateViewsForObject(CView* pSender)
{
    if (m_pDocument != nullptr)
        m_pDocument->UpdateViews(pSender, kHintObjectChanged, this);
}

void CDrawableObj::UpdateAllViews(CObject* pHint, CView* pSender)
{
    if (m_pDocument != nullptr)
        m_pDocument->UpdateViews(pSender, kHintObject, pHint);
}

int CDrawableObj::FindOrAddDocColor(COLORREF color, BOOL bAdd)
{
    if (m_pDocument == nullptr)
        return -1;
    return m_pDocument->GetDocData()->FindOrAddColor(color, bAdd);
}

BOOL CDrawableObj::AppliesStoredId() const
{
    return m_pDocument == nullptr || m_pDocument->GetLoadMode() == kLoadModeDocument ? TRUE : FALSE;
}

// A mask equal to the whole defined set replaces all defined bits at once and leaves undefined
// ones alone; any other mask is worked through bit by bit. The XOR of old and new flags tells the
// caller what really changed, so setting a bit that is already set returns 0.
UINT CDrawableObj::ModifyFlags(UINT nValue, UINT nMask)
{
    const UINT nOld = m_nStateFlags;
    if (nMask == kObjStateDefined) {
        m_nStateFlags = (m_nStateFlags & ~kObjStateDefined) | (nValue & kObjStateDefined);
        return nOld ^ m_nStateFlags;
    }
    if ((nMask & kObjStateDefined) == 0)
        return 0;
    for (UINT nBit : drawable_obj::kSingleBits) {
        if ((nMask & nBit) != 0)
            m_nStateFlags = (m_nStateFlags & ~nBit) | (nValue & nBit);
    }
    // The lowest group bit in the mask decides, and the loop stops there. The whole group is
    // cleared first, so at most one group bit remains: flags 0x11 with value and mask 0x20 become
    // 0x21, and the method returns 0x30.
    for (UINT nBit : drawable_obj::kGroupBits) {
        if ((nMask & nBit) == 0)
            continue;
        m_nStateFlags = (m_nStateFlags & ~kObjStateGroup) | (nValue & nBit);
        break;
    }
    return nOld ^ m_nStateFlags;
}

void CDrawableObj::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    m_rcBounds = RECT{nLeft, nTop, nRight, nBottom};
}

void CDrawableObj::SetSelected(BOOL bSelected)
{
    if (!bSelected) {
        m_nStateFlags &= ~kObjStateSelected;
        return;
    }
    // Selecting also puts the state group back to normal, while deselecting leaves the group as it
    // is: 0x21 becomes 0x13 when selected and 0x11 when deselected again.
    m_nStateFlags = (m_nStateFlags & ~kObjStateGroup) | kObjStateSelected | kObjStateGroupNormal;
}

void CDrawableObj::GetSizeInfo(OBJSIZEINFO* pInfo)
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitHundredthMm);
    pInfo->cx = mapper.LogicalToUnit(m_rcBounds.right - m_rcBounds.left);
    pInfo->cy = mapper.LogicalToUnit(m_rcBounds.bottom - m_rcBounds.top);
    // The angle is kept clockwise on screen and reported the other way round.
    const int nNegated = -(m_nRotationAngle % drawable_obj::kFullTurn);
    // A C++ remainder keeps the sign of its dividend, so a full turn is added before the second
    // remainder: 9000 gives -9000 and then 27000, while 0 gives 36000 and then 0.
    pInfo->nAngle = (nNegated + drawable_obj::kFullTurn) % drawable_obj::kFullTurn;
}

void CDrawableObj::UpdateBounds()
{
    // Sends the current bounds through the virtual SetBounds, so a class that overrides it can
    // bring its derived data up to date.
    const RECT rc = m_rcBounds;
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CDrawableObj::PlaceInRect(RECT rc)
{
    // Only the top-left corner of rc counts. The move is left to the virtual OffsetBy, so an
    // object whose class does not override that stays where it is.
    OffsetBy(rc.left - m_rcBounds.left, rc.top - m_rcBounds.top);
}

void CDrawableObj::SetSize(int cx, int cy)
{
    // Far placements from stored files hold at the end of the range instead of wrapping.
    m_rcBounds.right = SaturatedSum(m_rcBounds.left, cx);
    m_rcBounds.bottom = SaturatedSum(m_rcBounds.top, cy);
}

BOOL CDrawableObj::IsInsideRect(const RECT* pRect)
{
    // Shared edges count as inside, so an object exactly as large as the rectangle passes.
    return m_rcBounds.left >= pRect->left && m_rcBounds.top >= pRect->top && m_rcBounds.right <= pRect->right &&
                   m_rcBounds.bottom <= pRect->bottom
               ? TRUE
               : FALSE;
}

BOOL CDrawableObj::IntersectsRect(const RECT* pRect)
{
    RECT rcCommon;
    return ::IntersectRect(&rcCommon, &m_rcBounds, pRect);
}

int CDrawableObj::GetHandleLength()
{
    // The pixel size is fixed, so the length in document units changes with the zoom and has to be
    // asked for anew at each use.
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kSelectionHandlePixels, kAxisX);
}
