// Animation items and associations of a page's objects under undo: taking them off with an
// undo record, and the journal steps that put them back or take them off again.

#include <algorithm>
#include <utility>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "slides/RichTextObj.h"

namespace rich_text_builds {

// Takes the animation items and associations of a page's objects off the page and keeps enough in
// the journal to put them back. DetachObjectAnimations writes a record of the page, an object id,
// the counted items with their indexes and the counted associations with theirs.
// RestoreBuildsAndAssociations reads that layout from the first count on, so the page and object
// id must already have been read. RestoreBuildsForRedo puts back items alone and leaves their
// indexes in the redo file for RemoveBuildsAtIndexes. A change to what one side writes must be
// matched in its reader.
template <typename T>
using Indexed = std::vector<std::pair<int, T>>;

// Reads a count the journal wrote; one that the data left cannot hold is damage.
LONG ReadCount(CEasyFile* pFile, UINT nMinBytesEach)
{
    const LONG nCount = ReadPageLong(pFile);
    CFile* pStream = pFile->GetFile();
    // Dividing the bytes left by the smallest entry size bounds the count before any entry is
    // built: with 40 bytes left and 12 per entry, 3 passes and 4 throws.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > (pStream->GetLength() - pStream->GetPosition()) / nMinBytesEach)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    return nCount;
}

// Each entry is a build followed by the index it had on the page. The pointers come back raw, so
// the caller has to hand them on to a page.
Indexed<PageBuild*> ReadBuilds(CEasyFile* pFile)
{
    Indexed<PageBuild*> arrBuilds;
    const LONG nCount = ReadCount(pFile, kBuildStreamBytes + sizeof(LONG));
    for (LONG i = 0; i < nCount; ++i) {
        std::unique_ptr<PageBuild> pBuild = NewPageBuild();
        LoadBuild(*pBuild, pFile);
        arrBuilds.emplace_back(static_cast<int>(ReadPageLong(pFile)), pBuild.release());
    }
    // Ascending order matters to the callers, which insert one by one: each index is right only
    // once the items below it are back. Equal indexes keep their recorded order.
    std::stable_sort(arrBuilds.begin(), arrBuilds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return arrBuilds;
}

} // namespace rich_text_builds

// The first object's page stands for all of them, so the objects must share one page. With bRemove
// false the record is written but the page stays as it is. The result is 1 once the page is found,
// even if the objects had nothing to detach, and 0 for an empty list or no page.
int CRichTextObj::DetachObjectAnimations(const std::vector<CDrawableObj*>& arrObjects, BOOL bRemove)
{
    if (arrObjects.empty())
        return 0;
    const int nPage = arrObjects.front()->GetPageIndex();
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return 0;
    std::vector<PageBuild*> arrBuilds;
    std::vector<int> arrBuildIndexes;
    std::vector<int> arrAssociationIndexes;
    for (CDrawableObj* pObject : arrObjects) {
        pPage->CollectAnimationItems(pObject, &arrBuilds, &arrBuildIndexes);
        // Indexes are gathered object by object, so they need not ascend: a first object with
        // association 4 and a second with 1 give 4, 1. The reading side sorts them.
        for (int i = 0; i < pPage->GetAssociationCount(); ++i) {
            if (pPage->GetAssociation(i)->GetObjectId() == pObject->GetObjectId())
                arrAssociationIndexes.push_back(i);
        }
    }
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kUndoKindAnimationsDetached);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(nPage);
        pFile->WriteLong(GetObjectId());
        pFile->WriteLong(static_cast<LONG>(arrBuilds.size()));
        // Saving comes before the removal below, while the builds are still on the page and the
        // indexes describe the untouched lists.
        for (size_t i = 0; i < arrBuilds.size(); ++i) {
            SaveBuild(*arrBuilds[i], pFile);
            pFile->WriteLong(arrBuildIndexes[i]);
        }
        pFile->WriteLong(static_cast<LONG>(arrAssociationIndexes.size()));
        for (int nIndex : arrAssociationIndexes) {
            const CXAssociateObj* pAssociation = pPage->GetAssociation(nIndex);
            pFile->WriteLong(pAssociation->GetKind());
            pAssociation->Save(*pFile);
            pFile->WriteLong(nIndex);
        }
    }
    if (bRemove) {
        for (PageBuild* pBuild : arrBuilds)
            pPage->RemoveAnimationItem(pBuild);
        // Pointers are collected before anything is removed, because each removal would shift the
        // indexes behind it: with 1 and 2 to go, removing 1 first would turn the old 2 into 1.
        std::vector<const CXAssociateObj*> arrGone;
        for (int nIndex : arrAssociationIndexes)
            arrGone.push_back(pPage->GetAssociation(nIndex));
        for (const CXAssociateObj* pAssociation : arrGone)
            pPage->RemoveAssociation(pAssociation);
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    return 1;
}

int CRichTextObj::RemoveObjectBuilds(CDrawableObj* pObject, BOOL bRemove)
{
    if (pObject == nullptr)
        return 0;
    return DetachObjectAnimations(std::vector<CDrawableObj*>{pObject}, bRemove);
}

// Expects the journal's file to stand at the count of builds. Without a journal or page it returns
// before reading anything.
void CRichTextObj::RestoreBuildsAndAssociations(int nPage)
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    CPageInfo* pPage = GetPage(nPage);
    if (pJournal == nullptr || pPage == nullptr)
        return;
    CEasyFile* pFile = pJournal->GetCurrentFile();
    for (auto& [nIndex, pBuild] : rich_text_builds::ReadBuilds(pFile))
        pPage->InsertAnimationItemAt(nIndex, pBuild);
    rich_text_builds::Indexed<std::unique_ptr<CXAssociateObj>> arrAssociations;
    // The smallest association is taken as three LONGs, two of which are the kind before its body
    // and the index after it.
    const LONG nCount = rich_text_builds::ReadCount(pFile, 3 * sizeof(LONG));
    for (LONG i = 0; i < nCount; ++i) {
        std::unique_ptr<CXAssociateObj> pAssociation = CreateAssociation(ReadPageLong(pFile));
        if (pAssociation == nullptr)
            ThrowPageRecordDamaged(pFile, CArchiveException::badClass);
        pAssociation->Load(*pFile);
        arrAssociations.emplace_back(static_cast<int>(ReadPageLong(pFile)), std::move(pAssociation));
    }
    // Sorted for the same reason as the builds: going back in as 1, then 4, each lands where it
    // was.
    std::stable_sort(arrAssociations.begin(), arrAssociations.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [nIndex, pAssociation] : arrAssociations)
        pPage->InsertAssociationAt(nIndex, std::move(pAssociation));
}

// Reads only builds, no associations, and notes in the redo file the page, the count and the
// indexes, in the order RemoveBuildsAtIndexes reads them.
void CRichTextObj::RestoreBuildsForRedo(int nPage)
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    CPageInfo* pPage = GetPage(nPage);
    if (pJournal == nullptr || pPage == nullptr)
        return;
    auto arrBuilds = rich_text_builds::ReadBuilds(pJournal->GetCurrentFile());
    CEasyFile* pRedo = pJournal->GetRedoFile();
    pRedo->WriteLong(nPage);
    pRedo->WriteLong(static_cast<LONG>(arrBuilds.size()));
    for (const auto& entry : arrBuilds)
        pRedo->WriteLong(entry.first);
    for (auto& [nIndex, pBuild] : arrBuilds)
        pPage->InsertAnimationItemAt(nIndex, pBuild);
}

void CRichTextObj::RemoveBuildsAtIndexes()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    CEasyFile* pFile = pJournal->GetRedoFile();
    CPageInfo* pPage = GetPage(ReadPageLong(pFile));
    const LONG nCount = rich_text_builds::ReadCount(pFile, sizeof(LONG));
    std::vector<int> arrIndexes;
    // The indexes are read even when the page is gone, so the redo file is left past this entry.
    for (LONG i = 0; i < nCount; ++i)
        arrIndexes.push_back(static_cast<int>(ReadPageLong(pFile)));
    if (pPage == nullptr)
        return;
    // From the highest index down, so that each index still names its item.
    std::sort(arrIndexes.begin(), arrIndexes.end(), std::greater<int>());
    // For 1 and 3, taking 3 first leaves 1 in place. Taking an item gives up the page's hold on
    // it, so it is deleted here.
    for (int nIndex : arrIndexes)
        delete pPage->TakeAnimationItemAt(nIndex);
}
