// The hit tests of editable texts (slots 97 and 98), which also pick the embedded object that
// becomes the active child, and the metrics a formula asks of its neighbours (1296, 1297).

#include "text/TextEditObj.h"

#include <algorithm>

#include "text/FontInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_hit {

constexpr int kBodyHit = 0x20000;
constexpr int kNothingHit = -1;
// The hit value by which the view asks only whether the body is hit.
constexpr UINT kBodyOnlyQuery = 0x10000000;

} // namespace text_hit

int CTextEditObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    int nRow = -1;
    if (pPoint == nullptr || ClassifyPoint(*pPoint, &nRow) >= kTextHitAboveFirstRow)
        return 0;
    const BOOL bBody = HitTestPoint(pPoint, 0);
    if (nFlags == text_hit::kBodyOnlyQuery)
        return bBody ? -text_hit::kBodyHit : 0;
    if (GetTextViewSite()->IsActiveObject(this))
        return HitTestChildren(reinterpret_cast<WPARAM>(pPoint), static_cast<LPARAM>(nFlags), lUnused);
    if (!bBody)
        return 0;
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject);
        if (pObject != nullptr && pObject->HitTestHandles(pPoint, nFlags) != 0) {
            ActivateChild(pObject);
            return text_hit::kBodyHit;
        }
    }
    // Off every embedded object the text itself takes the click.
    ActivateChild(nullptr);
    return text_hit::kBodyHit;
}

int CTextEditObj::HitTestChildren(WPARAM wPoint, LPARAM lFlags, LPARAM /*lUnused*/)
{
    const auto* pPoint = reinterpret_cast<const POINT*>(wPoint);
    if (pPoint == nullptr)
        return text_hit::kNothingHit;
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject);
        if (pObject == nullptr)
            continue;
        const int nCode = pObject->HitTestHandles(pPoint, static_cast<UINT>(lFlags));
        if (nCode != 0) {
            ActivateChild(pObject);
            return nCode;
        }
    }
    ActivateChild(nullptr);
    return HitTestPoint(pPoint, 0) ? text_hit::kBodyHit : text_hit::kNothingHit;
}

void CTextEditObj::ActivateChild(CDrawableObj* pChild)
{
    CDrawableObj* pPrevious = GetActiveChild();
    if (pPrevious == pChild)
        return;
    if (pPrevious != nullptr)
        pPrevious->SendObjectMessage(kMsgTextActivate, 0, 0);
    SetActiveChild(pChild);
    int nStart = 0;
    int nCount = 0;
    if (pPrevious == nullptr && m_pState != nullptr && m_pState->GetSelection(&nStart, &nCount))
        m_pState->SetCaretIndex(nStart + nCount);
}

// ---- the metrics beside an embedded object

void CTextEditObj::MetricsAt(int nPos, LONG* pOut)
{
    if (GetCharAt(nPos) == kObjectMark) {
        if (CDrawableObj* pObject = GetObjectAt(nPos)) {
            const RECT& rc = pObject->GetBoundsRect();
            pOut[0] = rc.bottom - rc.top;
            pOut[1] = pOut[0] - pObject->GetBaselineOffset();
            pOut[2] = 0;
            return;
        }
    }
    // At or beyond the end the first entry of the font table stands for the text.
    CFontInfo* pFont = nPos >= GetLength() ? GetFontInfo(0) : GetFontAt(nPos);
    if (pFont == nullptr) {
        pOut[0] = pOut[1] = pOut[2] = 1;
        return;
    }
    pFont->Realize();
    pOut[0] = pFont->GetLineHeight();
    pOut[1] = pFont->GetAscent();
    pOut[2] = pFont->GetInternalLeading();
}

LONG CTextEditObj::OnMetricsBeside(UINT nMessage, WPARAM wObject, LPARAM lOut)
{
    auto* pOut = reinterpret_cast<LONG*>(lOut);
    const int nObject = PositionOfObject(static_cast<LPARAM>(wObject));
    if (pOut == nullptr || nObject < 0)
        return 0;
    int nPos = nMessage == kMsgMetricsBeforeObject ? nObject - 1 : nObject + 1;
    if (nPos < 0) {
        // The first object takes the metrics of the first character that is not one.
        nPos = nObject + 1;
        while (nPos < GetLength() && GetCharAt(nPos) == kObjectMark)
            ++nPos;
        if (nPos >= GetLength()) {
            pOut[0] = pOut[1] = pOut[2] = 1;
            return 1;
        }
    }
    MetricsAt(nPos, pOut);
    return 1;
}
