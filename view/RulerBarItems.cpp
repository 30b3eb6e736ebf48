#include "view/RulerBarItems.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SaturatedMath.h"
#include "platform/ui/WinUser.h"
#include "view/RulerBar.h"
#include "view/RulerInfo.h"
#include "view/UiResources.h"

namespace ruler_items {
namespace {

constexpr int kTabHitWiden = 2;
constexpr int kTabHitDrop = 100;
constexpr int kTabTypeCount = 4;

struct TabLook {
    UINT nMaskID;
    int nAlign;
};
constexpr TabLook kTabLooks[kTabTypeCount] = {
    {kRulerMaskTabLeft, kRulerAlignBottom},
    {kRulerMaskTabRight, kRulerAlignBottom | kRulerAlignRight},
    {kRulerMaskTabCentre, kRulerAlignBottom | kRulerAlignCentre},
    {kRulerMaskTabDecimal, kRulerAlignBottom},
};

bool IsMarginType(int nType)
{
    return nType == kRulerItemLeftMargin || nType == kRulerItemRightMargin || nType == kRulerItemTopMargin ||
           nType == kRulerItemBottomMargin;
}

void BlitMarker(CDC* pDC, const CRect& rc, HBITMAP hMask, HBITMAP hPicture)
{
    HDC hDC = pDC->GetSafeHdc();
    HDC hMem = ::CreateCompatibleDC(hDC);
    if (hMem == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hMem, hMask);
    ::BitBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, SRCAND);
    ::SelectObject(hMem, hPicture);
    ::BitBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, SRCINVERT);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

} // namespace
} // namespace ruler_items

// ---- CRulerItem

void CRulerItem::SetLimits(int nLow, int nHigh)
{
    m_nLow = nLow;
    m_nHigh = nHigh;
}

void CRulerItem::SetPictures(UINT nPictureID, UINT nMaskID)
{
    const RulerPicture mask = CRulerShared::Get().GetPicture(nMaskID);
    m_nPictureID = nPictureID;
    m_nMaskID = nMaskID;
    m_cxMask = mask.cx;
    m_cyMask = mask.cy;
}

BOOL CRulerItem::IsHorizontal() const
{
    return m_pOwner == nullptr || m_pOwner->IsHorzRuler();
}

int CRulerItem::GetRulerLogical(int nPos) const
{
    if (ruler_items::IsMarginType(m_nType) || m_pOwner == nullptr)
        return nPos;
    if (m_nType == kRulerItemRightIndent) {
        const CRulerItem* pSecond = m_pOwner->GetSecondMargin();
        return SaturatedSum(pSecond != nullptr ? pSecond->GetPos() : 0, -static_cast<std::int64_t>(nPos));
    }
    // A removed tab stands at the largest position: the sums saturate rather than wrap.
    const CRulerItem* pFirst = m_pOwner->GetFirstMargin();
    return SaturatedSum(pFirst != nullptr ? pFirst->GetPos() : 0, nPos);
}

int CRulerItem::GetDisplayPos() const
{
    const CRulerItem* pFirst = m_pOwner != nullptr ? m_pOwner->GetFirstMargin() : nullptr;
    return SaturatedSum(GetRulerLogical(m_nPos), -static_cast<std::int64_t>(pFirst != nullptr ? pFirst->GetPos() : 0));
}

void CRulerItem::PlaceHitRect()
{
    if (m_pOwner == nullptr) {
        m_rcHit.SetRectEmpty();
        return;
    }
    const BOOL bHorz = IsHorizontal();
    const int nAt = m_pOwner->LogToDevice(GetRulerLogical(m_nPos));
    const int nAlong = bHorz ? m_cxMask : m_cyMask;
    const int nAcross = bHorz ? m_cyMask : m_cxMask;
    int nStart = nAt;
    if ((m_nAlign & kRulerAlignAlongMask) == kRulerAlignCentre)
        nStart = nAt - nAlong / 2;
    else if ((m_nAlign & kRulerAlignAlongMask) == kRulerAlignRight)
        nStart = nAt - nAlong;
    const int nFixedStart = (m_nAlign & kRulerAlignBottom) != 0 ? m_nFixed - nAcross : m_nFixed;
    if (bHorz)
        m_rcHit.SetRect(nStart, nFixedStart, nStart + nAlong, nFixedStart + nAcross);
    else
        m_rcHit.SetRect(nFixedStart, nStart, nFixedStart + nAcross, nStart + nAlong);
}

void CRulerItem::SetPos(int nPos, BOOL bNotify)
{
    m_nPos = nPos;
    PlaceHitRect();
    if (bNotify && m_pOwner != nullptr)
        m_pOwner->SendChange(m_nType);
}

int CRulerItem::GetX() const
{
    if (!IsHorizontal())
        return m_nFixed;
    return m_pOwner != nullptr ? m_pOwner->LogToDevice(GetRulerLogical(m_nPos)) : 0;
}

int CRulerItem::GetY() const
{
    if (IsHorizontal())
        return m_nFixed;
    return m_pOwner != nullptr ? m_pOwner->LogToDevice(GetRulerLogical(m_nPos)) : 0;
}

BOOL CRulerItem::HitTest(CPoint pt) const
{
    return m_rcHit.PtInRect(pt);
}

void CRulerItem::SetCursor() const
{
    ::SetCursor(GetUiResources().m_hcurUpArrow);
}

void CRulerItem::Draw(CDC* pDC)
{
    if (m_rcHit.IsRectEmpty())
        return;
    const CRulerShared& shared = CRulerShared::Get();
    const HBITMAP hMask = shared.GetPicture(m_nMaskID).hBitmap;
    const HBITMAP hPicture = shared.GetPicture(m_nPictureID).hBitmap;
    if (hMask == nullptr || hPicture == nullptr)
        return;
    ruler_items::BlitMarker(pDC, m_rcHit, hMask, hPicture);
}

void CRulerItem::ShowGuideLine(BOOL bOn)
{
    CRulerShared& shared = CRulerShared::Get();
    if (!bOn || m_pOwner == nullptr) {
        shared.HideGuideLine();
        return;
    }
    CPoint ptFrom, ptTo;
    m_pOwner->GetGuideLineEnds(IsHorizontal() ? GetX() : GetY(), ptFrom, ptTo);
    shared.ShowGuideLine(ptFrom, ptTo);
}

void CRulerItem::InvalidateHitRect(const CRect& rc) const
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || rc.IsRectEmpty())
        return;
    m_pOwner->InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CRulerItem::Invalidate()
{
    InvalidateHitRect(m_rcHit);
}

int CRulerItem::ClampToLimits(int nPos) const
{
    return std::clamp(nPos, m_nLow, std::max(m_nLow, m_nHigh));
}

int CRulerItem::PointerForPos(int nPos) const
{
    const int nMoved = nPos - m_nStartPos;
    return m_nType == kRulerItemRightIndent ? m_nStartPointer - nMoved : m_nStartPointer + nMoved;
}

void CRulerItem::OnLButtonDown(int nPointer)
{
    m_nStartPos = m_nPos;
    m_nStartPointer = nPointer;
    m_bTracking = TRUE;
}

int CRulerItem::OnMouseMove(int nPointer, BOOL /*bInside*/)
{
    const int nMoved = nPointer - m_nStartPointer;
    const int nWanted = m_nType == kRulerItemRightIndent ? m_nStartPos - nMoved : m_nStartPos + nMoved;
    const int nPos = ClampToLimits(nWanted);
    if (nPos != m_nPos) {
        Invalidate();
        SetPos(nPos, /*bNotify=*/FALSE);
        Invalidate();
    }
    return PointerForPos(nPos);
}

void CRulerItem::OnLButtonUp(int /*nPointer*/, BOOL /*bInside*/)
{
    m_bTracking = FALSE;
    if (m_pOwner != nullptr)
        m_pOwner->SendChange(m_nType);
}

void CRulerItem::OnLButtonDblClk()
{
    if (m_pOwner != nullptr)
        m_pOwner->SendViewCommand(kRulerCmdParagraph);
}

// ---- CMarginItem

void CMarginItem::SetPos(int nPos, BOOL bNotify)
{
    const BOOL bChanged = nPos != m_nPos;
    CRulerItem::SetPos(nPos, bNotify);
    if (bChanged && m_pOwner != nullptr)
        m_pOwner->SendChange(kRulerItemReplace);
}

void CMarginItem::SetCursor() const
{
    const UiResources& ui = GetUiResources();
    ::SetCursor(IsHorizontal() ? ui.m_hcurSizeWE : ui.m_hcurSizeNS);
}

// ---- CTabRulerItem

void CTabRulerItem::SetTabType(int nTabType)
{
    m_nTabType = nTabType;
    const int nLook = nTabType & 0x3;
    SetPictures(kRulerPicTab, ruler_items::kTabLooks[nLook].nMaskID);
    SetAlignment(ruler_items::kTabLooks[nLook].nAlign);
    if (IsTypeButton())
        PlaceAsButton();
    else
        PlaceHitRect();
}

BOOL CTabRulerItem::IsEmpty() const
{
    return !IsTypeButton() && m_nPos == kRulerTabEmpty;
}

void CTabRulerItem::PlaceAsButton()
{
    const RulerMetrics& metrics = CRulerShared::Get().GetMetrics();
    const int x = 2 + (2 * metrics.nAveWidth + 9 - m_cxMask) / 2 - 1;
    const int y = 4 + (metrics.nAscent + 9 - m_cyMask) / 2;
    m_rcHit.SetRect(x, y, x + m_cxMask, y + m_cyMask);
}

void CTabRulerItem::SetPos(int nPos, BOOL bNotify)
{
    m_nPos = nPos;
    if (IsTypeButton())
        PlaceAsButton();
    else if (nPos == kRulerTabEmpty)
        m_rcHit.SetRectEmpty();
    else
        PlaceHitRect();
    if (bNotify && m_pOwner != nullptr)
        m_pOwner->SendChange(m_nType);
}

BOOL CTabRulerItem::HitTest(CPoint pt) const
{
    if (IsEmpty() || m_rcHit.IsRectEmpty())
        return FALSE;
    if (IsTypeButton())
        return m_rcHit.PtInRect(pt);
    CRect rc = m_rcHit;
    rc.InflateRect(ruler_items::kTabHitWiden, 0);
    rc.bottom += ruler_items::kTabHitDrop;
    return rc.PtInRect(pt);
}

void CTabRulerItem::Draw(CDC* pDC)
{
    if (IsEmpty() || (m_nTabType & kRulerTabOffRuler) != 0)
        return;
    CRulerItem::Draw(pDC);
}

void CTabRulerItem::ShowGuideLine(BOOL bOn)
{
    if (IsTypeButton())
        return;
    if (bOn && (m_nTabType & kRulerTabOffRuler) != 0)
        return;
    CRulerItem::ShowGuideLine(bOn);
}

void CTabRulerItem::OnLButtonDown(int nPointer)
{
    CRulerItem::OnLButtonDown(nPointer);
    if (!IsTypeButton())
        return;
    SetTabType(((m_nTabType & 0x3) + 1) % ruler_items::kTabTypeCount);
    Invalidate();
}

int CTabRulerItem::OnMouseMove(int nPointer, BOOL bInside)
{
    if (IsTypeButton())
        return nPointer;
    const int nWasOff = m_nTabType & kRulerTabOffRuler;
    const int nOff = bInside ? 0 : kRulerTabOffRuler;
    if (nWasOff != nOff) {
        m_nTabType = (m_nTabType & ~kRulerTabOffRuler) | nOff;
        Invalidate();
    }
    return CRulerItem::OnMouseMove(nPointer, bInside);
}

void CTabRulerItem::OnLButtonUp(int nPointer, BOOL bInside)
{
    if (!IsTypeButton()) {
        m_nTabType &= ~kRulerTabOffRuler;
        if (!bInside) {
            Invalidate();
            SetPos(kRulerTabEmpty, /*bNotify=*/FALSE);
        }
    }
    CRulerItem::OnLButtonUp(nPointer, bInside);
}

void CTabRulerItem::OnLButtonDblClk()
{
    if (m_pOwner != nullptr && !IsTypeButton())
        m_pOwner->SendViewCommand(kRulerCmdTabStops);
}

void CTabRulerItem::SetCursor() const
{
    if (IsTypeButton())
        ::SetCursor(GetUiResources().m_hcurArrow);
    else
        CRulerItem::SetCursor();
}

// ---- CComboRulerItem

void CComboRulerItem::SetOwner(CRulerBar* pOwner)
{
    CRulerItem::SetOwner(pOwner);
    m_box.SetOwner(pOwner);
}

void CComboRulerItem::SetPos(int nPos, BOOL bNotify)
{
    m_box.SetPos(nPos, /*bNotify=*/FALSE);
    CRulerItem::SetPos(nPos, bNotify);
}

BOOL CComboRulerItem::HitTest(CPoint pt) const
{
    if (CRulerItem::HitTest(pt)) {
        m_bTriangleHit = TRUE;
        return TRUE;
    }
    if (m_box.HitTest(pt)) {
        m_bTriangleHit = FALSE;
        return TRUE;
    }
    return FALSE;
}

void CComboRulerItem::Draw(CDC* pDC)
{
    CRulerItem::Draw(pDC);
    m_box.Draw(pDC);
}

void CComboRulerItem::Invalidate()
{
    CRulerItem::Invalidate();
    m_box.Invalidate();
}

void CComboRulerItem::OnLButtonDown(int nPointer)
{
    CRulerItem::OnLButtonDown(nPointer);
    if (m_bTriangleHit || m_pFirstIndent == nullptr)
        return;
    m_box.OnLButtonDown(nPointer);
    m_pFirstIndent->OnLButtonDown(nPointer);
}

int CComboRulerItem::OnMouseMove(int nPointer, BOOL bInside)
{
    if (m_bTriangleHit || m_pFirstIndent == nullptr) {
        const int nResult = CRulerItem::OnMouseMove(nPointer, bInside);
        m_box.SetPos(m_nPos, /*bNotify=*/FALSE);
        return nResult;
    }
    // The box leads; the first-line indent follows the box's clamped pointer and the
    // triangle stands on the box.
    const int nPointerKept = m_box.OnMouseMove(nPointer, bInside);
    m_pFirstIndent->OnMouseMove(nPointerKept, bInside);
    if (m_box.GetPos() != m_nPos) {
        CRulerItem::Invalidate();
        CRulerItem::SetPos(m_box.GetPos(), /*bNotify=*/FALSE);
        CRulerItem::Invalidate();
    }
    return nPointerKept;
}

void CComboRulerItem::OnLButtonUp(int /*nPointer*/, BOOL /*bInside*/)
{
    m_bTracking = FALSE;
    if (m_pOwner == nullptr)
        return;
    if (m_bTriangleHit || m_pFirstIndent == nullptr) {
        m_pOwner->SendChange(kRulerItemLeftIndent);
        return;
    }
    m_pOwner->SendChange(kRulerItemLeftIndentBox);
    m_pOwner->SendChange(kRulerItemFirstIndent);
}
