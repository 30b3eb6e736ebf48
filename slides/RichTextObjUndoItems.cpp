// The replay of the animation-item entries (kind 28, sub-codes 258 to 260): items changed,
// items added at an index, an item removed.

#include <memory>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "slides/PageBuild.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPagesSupport.h"

namespace rich_text_undo_items {

using rich_text_pages::CopyCount;
using rich_text_pages::CopyLong;
using rich_text_pages::RequirePage;

// Turns an index without an item into an exception, so the replays can use the result without a
// test of their own.
PageBuild* RequireItem(CPageInfo* pPage, LONG nIndex)
{
    PageBuild* pItem = pPage->GetAnimationItem(nIndex);
    if (pItem == nullptr)
        AfxThrowInvalidArgException();
    return pItem;
}

} // namespace rich_text_undo_items

// Exchanges the contents of items in place: undo saves the present item to the redo entry before
// it loads the old one over it. The number and order of the items stay the same.
void CRichTextObj::ReplayItemsChanged(SPageReplay& replay)
{
    using namespace rich_text_undo_items;
    CPageInfo* pPage = RequirePage(this, CopyLong(replay.pIn, replay.pOut));
    const LONG nCount = CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        PageBuild* pItem = RequireItem(pPage, CopyLong(replay.pIn, replay.pOut));
        if (replay.pOut != nullptr)
            SaveBuild(*pItem, replay.pOut);
        LoadBuild(*pItem, replay.pIn);
    }
}

// Undo takes the added items out into the redo entry; redo puts them back.
void CRichTextObj::ReplayItemsAdded(SPageReplay& replay)
{
    using namespace rich_text_undo_items;
    CPageInfo* pPage = RequirePage(this, CopyLong(replay.pIn, replay.pOut));
    const LONG nFirst = CopyLong(replay.pIn, replay.pOut);
    const LONG nCount = CopyCount(replay.pIn, replay.pOut);
    for (LONG i = 0; i < nCount; ++i) {
        if (replay.bUndo) {
            // The index stays at nFirst, since the following items move down after each removal.
            // They are therefore stored in ascending order, which is why redo inserts at nFirst +
            // i.
            RequireItem(pPage, nFirst);
            std::unique_ptr<PageBuild> pItem(pPage->TakeAnimationItemAt(nFirst));
            SaveBuild(*pItem, replay.pOut);
        } else {
            std::unique_ptr<PageBuild> pItem = NewPageBuild();
            LoadBuild(*pItem, replay.pIn);
            // The release hands ownership to the page; the unique_ptr covers the load before it,
            // which may throw.
            pPage->InsertAnimationItemAt(nFirst + i, pItem.release());
        }
    }
}

void CRichTextObj::ReplayItemRemoved(SPageReplay& replay)
{
    using namespace rich_text_undo_items;
    CPageInfo* pPage = RequirePage(this, CopyLong(replay.pIn, replay.pOut));
    const LONG nIndex = CopyLong(replay.pIn, replay.pOut);
    // Undo inserts, so an index equal to the item count is allowed; redo removes and needs an
    // existing item. With 3 items undo accepts 0 to 3 and redo 0 to 2.
    if (nIndex < 0 || nIndex > pPage->GetAnimationItemCount() - (replay.bUndo ? 0 : 1))
        AfxThrowInvalidArgException();
    if (replay.bUndo) {
        std::unique_ptr<PageBuild> pItem = NewPageBuild();
        LoadBuild(*pItem, replay.pIn);
        pPage->InsertAnimationItemAt(nIndex, pItem.release());
    } else {
        // The removed item is not saved: its content was read from the undo entry, and the redo
        // entry holds just the page and the index.
        pPage->RemoveAnimationItem(pPage->GetAnimationItem(nIndex));
    }
}
