// What editable texts answer about themselves (bounds, the fonts and colours in use, embedded
// objects by id) and the drawable slots they override.

#include "text/TextEditObj.h"

#include <cstdint>

#include "framework/IObArray.h"
#include "framework/ObjCreate.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_edit_queries {

// Formula types form a closed range, both ends included. The same test decides where collecting
// messages go and where the search by id descends.
BOOL IsTextHolderType(WORD wTypeId)
{
    return (wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast) || wTypeId == kTypeIdTextFrame ||
           wTypeId == kTypeIdNoteText || wTypeId == kTypeIdSlideTextFrame;
}

// Passes a collecting message on to the embedded objects that hold texts of their own.
void SendToTextHolders(CIObOddList2& listObjects, UINT nMessage, LPARAM lParam)
{
    // lParam goes on unchanged, so nested texts append to the caller's own array. The objects'
    // answers are dropped.
    for (IObNode* pNode = listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject);
        if (pObject != nullptr && IsTextHolderType(pObject->GetTypeId()))
            pObject->SendObjectMessage(nMessage, 0, lParam);
    }
}

} // namespace text_edit_queries


// ---- queries

LONG CTextEditObj::OnGetBounds(LPARAM lParam)
{
    // A null pointer just skips the copy; the answer is 1 either way.
    if (lParam != 0)
        *reinterpret_cast<RECT*>(lParam) = m_rcBounds;
    return 1;
}

LONG CTextEditObj::OnCollectFonts(LPARAM lParam)
{
    auto* pCollection = reinterpret_cast<CIntArray*>(lParam);
    if (pCollection == nullptr)
        return 0;
    // The Latin and Asian lists may not exist, while m_listFont is a member and is there in any
    // case.
    for (CILongList* pList : {&m_listFont, m_pLatinFonts.get(), m_pAsianFonts.get()}) {
        if (pList == nullptr)
            continue;
        // One entry is appended per node with no check for repeats, so a font used by two runs
        // shows up twice.
        for (ILongNode* pNode = pList->GetHead(); pNode != nullptr; pNode = pNode->pNext)
            pCollection->SetAtGrow(pCollection->GetSize(), pNode->nValue);
    }
    // Sent last, so this text's own fonts stand in the array before those of its embedded objects.
    text_edit_queries::SendToTextHolders(m_listObjects, kMsgCollectFonts, lParam);
    return 1;
}

LONG CTextEditObj::OnCollectColors(LPARAM lParam)
{
    auto* pCollection = reinterpret_cast<CIntArray*>(lParam);
    if (pCollection == nullptr)
        return 0;
    for (ILongNode* pNode = m_listColor.GetHead(); pNode != nullptr; pNode = pNode->pNext)
        pCollection->SetAtGrow(pCollection->GetSize(), pNode->nValue);
    text_edit_queries::SendToTextHolders(m_listObjects, kMsgCollectColors, lParam);
    return 1;
}

LONG CTextEditObj::OnFindObjectById(LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr)
        return 0;
    // The request is a pair of slots: the id comes in through the first, and the object found goes
    // out through the second. The second is left untouched when the answer is 0.
    const LONG nId = static_cast<LONG>(pRequest[0]);
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject);
        if (pObject == nullptr)
            continue;
        if (pObject->GetObjectId() == nId) {
            pRequest[1] = reinterpret_cast<LONG_PTR>(pObject);
            return 1;
        }
        // A text holder that is not the match itself searches its own contents with the same
        // request and fills the second slot directly. The search thus goes depth first and ends at
        // the first hit.
        if (text_edit_queries::IsTextHolderType(pObject->GetTypeId()) &&
            pObject->SendObjectMessage(kMsgFindObjectById, 0, lParam) != 0)
            return 1;
    }
    return 0;
}

// ---- drawable slots

void CTextEditObj::OnContentChanged(CDrawableObj* pChild)
{
    if (pChild != nullptr) {
        for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
            if (pNode->pObject != pChild)
                continue;
            // The node's index is the child's position in the text, which leads to the row to lay
            // out again. A row outside the current rows is skipped.
            const int nRow = GetRowOfPosition(pNode->nIndex, FALSE);
            if (nRow >= 0 && nRow < GetRowCount()) {
                // Marked before Relayout starts at this row, so that the mark is already set when
                // the row is visited.
                GetRow(nRow)->Set(ROW_DIRTY);
                Relayout(nRow);
            }
            break;
        }
        LayoutEmbeddedObjects();
        // The change climbs outward: a parent that is an editable text runs this same path with
        // this text as its child, and so on up.
        if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
            pParent->OnContentChanged(this);
        return;
    }
    // No child means the text's own content changed, so the cached rows go stale and layout starts
    // again at row 0.
    if (m_pState != nullptr)
        m_pState->MarkRowCacheStale();
    Relayout(0);
}

void CTextEditObj::RecalcLayout()
{
    LayoutEmbeddedObjects();
}

void CTextEditObj::PlaceInRect(RECT rc)
{
    // The rotation centre is set again with each placement to match the new bounds. Halves are cut
    // toward zero: left 10 and right 21 give 15.
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    // The centre in 64 bits: a stored rectangle may reach the ends of the coordinate range.
    SetRotationCentre(POINT{static_cast<LONG>((std::int64_t(rc.left) + rc.right) / 2),
                            static_cast<LONG>((std::int64_t(rc.top) + rc.bottom) / 2)});
}

void CTextEditObj::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    Draw(pDC, pMapper, nFlags);
}
