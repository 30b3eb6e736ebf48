// Inserting an OLE item on the current page.

#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Document.h"
#include "slides/PageOleItem.h"
#include "slides/RichTextObj.h"

namespace rich_text_ole {

// The item's top lands this far above the middle of the visible page, in hundredths of a mm.
constexpr int kTopAboveCentre = 10000;
// The view scrolls to a small square this far above and left of the new object.
constexpr int kScrollLead = 2000;
// Only half of it is used: the scroll point is the centre of the square. Both scroll values are
// subtracted from object bounds unconverted, so they count in 1/1024 inch.
constexpr int kScrollSquare = 100;
constexpr LPARAM kHintInserted = 6;

// Adding half the divisor with the sign of the value rounds to the nearest unit, because integer
// division cuts toward zero. 10000 gives (10240000 + 1270) / 2540 = 4031. The product needs 64
// bits: from 2097152 upwards it no longer fits an int.
int HundredthMmToDoc(int nValue)
{
    // 1/1024 inch per unit: 2540 hundredths of a millimetre to the inch.
    return static_cast<int>((static_cast<LONGLONG>(nValue) * 1024 + (nValue >= 0 ? 1270 : -1270)) / 2540);
}

} // namespace rich_text_ole

// Returns nullptr, with nothing recorded or added to the page, when there is no item, no document
// or no object of the OLE kind. bNoUndo drops only the undo record; the document is still marked
// as modified.
CDrawableObj* CRichTextObj::InsertOleItem(void* pItem, BOOL bKeepInactive, BOOL bNoUndo)
{
    CDocumentSite* pDoc = GetDocument();
    if (pItem == nullptr || pDoc == nullptr)
        return nullptr;
    CDrawableObj* pObject = nullptr;
    {
        CLoadModeScope loadMode(pDoc, kLoadModeNormal);
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = kTypeIdOleItemObject;
        pObject = CreateDrawableObject(pDoc, &create);
        // The cast is null both when creation failed and when another kind of object came back.
        auto* pOle = dynamic_cast<CPageOleObject*>(pObject);
        if (pOle == nullptr) {
            DestroyDrawableObject(pObject);
            return nullptr;
        }
        CUndoRedo* pJournal = bNoUndo ? nullptr : GetUndoRedo(pDoc);
        if (pJournal != nullptr)
            pJournal->BeginRecord(kUndoKindInserted);
        pObject->SetPageIndex(GetCurPageIndex());
        pObject->SetParent(this);
        pOle->LinkItem(pItem);
        const SIZE szExtent = pOle->GetItemExtent();
        const int cx = rich_text_ole::HundredthMmToDoc(szExtent.cx);
        const int cy = rich_text_ole::HundredthMmToDoc(szExtent.cy);
        // Without a view the box is placed around the origin. With a visible area of 10000 by
        // 12000 and cx = 2000, left is 5000 - 1000 = 4000 and top is 6000 - 4031 = 1969, whatever
        // the item's height.
        const RECT rcVisible = m_pView != nullptr ? m_pView->GetVisiblePageRect() : RECT{0, 0, 0, 0};
        const int nLeft = (rcVisible.left + rcVisible.right) / 2 - cx / 2;
        const int nTop = (rcVisible.top + rcVisible.bottom) / 2 - rich_text_ole::HundredthMmToDoc(rich_text_ole::kTopAboveCentre);
        pObject->SetBounds(nLeft, nTop, nLeft + cx, nTop + cy);
        AddObjectToContainer(this, pObject);
        ActivateObject(pObject, nullptr, TRUE);
        if (m_pView != nullptr)
            m_pView->SelectOnly(pObject);
        if (auto* pDocument = dynamic_cast<CDocument*>(pDoc))
            pDocument->SetModifiedFlag();
        // Written last, so that the saved state holds the final page, parent and bounds.
        if (pJournal != nullptr) {
            CEasyFile* pFile = pJournal->GetCurrentFile();
            pFile->WriteLong(pObject->GetPageIndex());
            pFile->WriteLong(pObject->GetObjectId());
            pObject->SaveUndoState(kUndoKindInserted);
            pJournal->CommitRecord();
        }
    }
    if (m_pView != nullptr) {
        const RECT& rc = pObject->GetBoundsRect();
        m_pView->ScrollToPoint(POINT{rc.left - rich_text_ole::kScrollLead + rich_text_ole::kScrollSquare / 2,
                                     rc.top - rich_text_ole::kScrollLead + rich_text_ole::kScrollSquare / 2});
    }
    pDoc->UpdateViews(nullptr, rich_text_ole::kHintInserted, nullptr);
    // The cast cannot fail here, since the same object passed it above.
    if (!bKeepInactive)
        dynamic_cast<CPageOleObject*>(pObject)->ShowItem(kOleVerbShow);
    return pObject;
}
