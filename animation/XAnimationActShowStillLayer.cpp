// The still part of the show's picture: while an effect plays, the page and the draw items
// below the first one that changes from frame to frame are drawn once and kept, and each frame
// starts from a copy of them. The key of the layer says what it was drawn from; a frame whose
// items differ from it draws them all again.

#include "animation/XAnimationAct.h"

#include <utility>

#include "animation/ShowObjectTypes.h"
#include "framework/DrawableObj.h"
#include "graphics/MediaObj.h"
#include "mathkit/DibsDrawing.h"
#include "platform/gdi/Gdi.h"

namespace still_layer {

// Draw-item states in which an item's look follows the show's clock or its input.
constexpr DWORD kChangingFlags =
    kDrawRunning | kDrawBoardMoving | kDrawHideShowClicked | kDrawStrokeActive | kDrawMediaActive | kDrawOleActive;

} // namespace still_layer

// Hidden items and items without an object draw nothing; boards and media are left to draw
// every frame, since their look can change without a change of their draw item.
BOOL CXAnimationAct::IsStillItem(const SXObjectToDraw* pItem) const
{
    if (pItem->IsHidden() || pItem->pObject == nullptr)
        return TRUE;
    if ((pItem->dwFlags & still_layer::kChangingFlags) != 0 || pItem->bBoardHasMotion != 0)
        return FALSE;
    if (pItem->pObject->GetClassTypeId() == kShowTypeGeometryBoard)
        return FALSE;
    return dynamic_cast<const CMediaObj*>(pItem->pObject) == nullptr ? TRUE : FALSE;
}

int CXAnimationAct::CountStillItems() const
{
    int nCount = 0;
    while (nCount < GetDrawItemCount() && IsStillItem(GetDrawItem(nCount)))
        ++nCount;
    return nCount;
}

SXStillLayerKey CXAnimationAct::MakeStillLayerKey(int nStillItems) const
{
    SXStillLayerKey key;
    key.nSlide = GetCurrentSlide();
    key.pContainer = m_pContainer;
    key.rcShow = m_rcShow;
    key.bPlayingMasters = IsPlayingMasters();
    key.arrItems.reserve(static_cast<size_t>(nStillItems));
    for (int j = 0; j < nStillItems; ++j) {
        const SXObjectToDraw* pItem = GetDrawItem(j);
        SXStillItemKey& item = key.arrItems.emplace_back();
        item.pItem = pItem;
        item.pObject = pItem->pObject;
        item.dwFlags = pItem->dwFlags;
        item.nType = pItem->nType;
        item.nSubId = pItem->nSubId;
        for (INT_PTR k = 0; k < pItem->arrParagraphs.GetSize(); ++k)
            item.arrParagraphs.push_back(pItem->arrParagraphs.GetAt(k));
    }
    return key;
}

// The composition takes the kept layer when it was drawn from the same; FALSE otherwise. Only
// the pixels drawn since the composition last equalled the layer are copied back.
BOOL CXAnimationAct::RestoreStillLayer(const SXStillLayerKey& key)
{
    if (!m_bStillLayerKept || m_pStillLayer == nullptr || !(key == m_stillLayerKey))
        return FALSE;
    const RECT rc = m_changes.Within(m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top);
    DeselectComposition(CompositionArea::Reported);
    ::GdiFlush();
    if (rc.right > rc.left && rc.bottom > rc.top)
        (void)DibsBitBlt(m_pComposition, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_pStillLayer, rc.left,
                         rc.top, SRCCOPY);
    m_changes.Clear();
    SelectComposition();
    return TRUE;
}

// The composition as it stands holds the still part the key describes.
void CXAnimationAct::KeepStillLayer(SXStillLayerKey key)
{
    m_bStillLayerKept = FALSE;
    if (m_pStillLayer == nullptr || m_pComposition == nullptr)
        return;
    CopyImage(m_pStillLayer, m_pComposition);
    m_changes.Clear();
    m_stillLayerKey = std::move(key);
    m_bStillLayerKept = TRUE;
}
