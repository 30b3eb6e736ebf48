/*
 * Walks a text's paragraph list by index to answer questions about numbering. Each search first
 * finds the entry's position by pointer, then moves through the list, skipping null slots and
 * paragraphs that do not concern it. A paragraph of the same list at a lower level stops the
 * sibling and run searches, while the ancestor search collects it and goes on from its level.
 * Results are borrowed pointers to the host's paragraphs.
 */
#include "slides/NumberedParagraphs.h"

#include <algorithm>

#include "platform/base/Array.h"
#include "text/ParaInfo.h"

namespace numbered_paragraphs {

BOOL IsSameList(const CParaInfo* a, const CParaInfo* b)
{
    // Two paragraphs without a list may both hold a negative index, so equality alone would
    // wrongly join them.
    return a->m_nBulletIndex >= 0 && a->m_nBulletIndex == b->m_nBulletIndex;
}

BOOL Matches(const CParaInfo* a, const CParaInfo* b)
{
    return IsSameList(a, b) && a->GetListLevel() == b->GetListLevel();
}

BOOL IsRunBoundary(const CParaInfo* p)
{
    return p->IsRestart();
}

// A paragraph of pEntry's list nested less deeply than nLevel ends every walk.
BOOL IsOuterOfList(const CParaInfo* pEntry, const CParaInfo* p, int nLevel)
{
    return IsSameList(pEntry, p) && p->GetListLevel() < nLevel;
}

int IndexOf(const CParaListHost& list, const CParaInfo* pEntry)
{
    // The walks allow for null slots in the list, so without this test a null entry could match
    // one of them.
    if (pEntry == nullptr)
        return -1;
    const int nCount = list.GetParaCount();
    for (int i = 0; i < nCount; ++i) {
        if (list.GetParaAt(i) == pEntry)
            return i;
    }
    return -1;
}

} // namespace numbered_paragraphs

CParaInfo* FindNextNumberedSibling(const CParaListHost& list, const CParaInfo* pEntry)
{
    using namespace numbered_paragraphs;
    const int nAt = IndexOf(list, pEntry);
    if (nAt < 0)
        return nullptr;
    const int nLevel = pEntry->GetListLevel();
    for (int i = nAt + 1; i < list.GetParaCount(); ++i) {
        CParaInfo* p = list.GetParaAt(i);
        if (p == nullptr)
            continue;
        // Deeper paragraphs of the same list and paragraphs of other lists pass both tests and are
        // stepped over.
        if (Matches(pEntry, p))
            return p;
        if (IsOuterOfList(pEntry, p, nLevel))
            return nullptr;
    }
    return nullptr;
}

int CollectNumberingRun(const CParaListHost& list, const CParaInfo* pEntry, CPtrArray* pOut)
{
    using namespace numbered_paragraphs;
    const int nAt = IndexOf(list, pEntry);
    if (nAt < 0 || pOut == nullptr)
        return pOut != nullptr ? static_cast<int>(pOut->GetSize()) : 0;
    const int nLevel = pEntry->GetListLevel();
    // The first walk goes forward to find the end of the run: the nearest matching paragraph with
    // the restart flag, the entry itself included, or else the last match before an outer
    // paragraph.
    int nStart = nAt;
    for (int i = nAt; i < list.GetParaCount(); ++i) {
        const CParaInfo* p = list.GetParaAt(i);
        if (p == nullptr)
            continue;
        if (IsOuterOfList(pEntry, p, nLevel))
            break;
        if (!Matches(pEntry, p))
            continue;
        nStart = i;
        if (IsRunBoundary(p))
            break;
    }
    pOut->RemoveAll();
    for (int i = nStart; i >= 0; --i) {
        CParaInfo* p = list.GetParaAt(i);
        if (p == nullptr)
            continue;
        if (IsOuterOfList(pEntry, p, nLevel))
            break;
        if (!Matches(pEntry, p))
            continue;
        // The restart flag at nStart belongs to this run, but the next one met going back closes
        // the run before it and stays out. With matching paragraphs 0 to 4 and restarts at 1 and
        // 3, entry 2 gives nStart 3 and the result 3, 2.
        if (i != nStart && IsRunBoundary(p))
            break;
        pOut->Add(p);
    }
    return static_cast<int>(pOut->GetSize());
}

int CollectNumberingAncestors(const CParaListHost& list, const CParaInfo* pEntry, CPtrArray* pOut)
{
    using namespace numbered_paragraphs;
    if (pOut == nullptr)
        return 0;
    const int nAt = IndexOf(list, pEntry);
    if (nAt < 0)
        return static_cast<int>(pOut->GetSize());
    int nLevel = pEntry->GetListLevel();
    // The entry is not below its own level, so it is not added. If the levels from the entry on
    // are 2, 2, 1, 1, 0, the first 1 and then the 0 are added: nearest first, at most one per
    // level.
    for (int i = nAt; i < list.GetParaCount() && nLevel > 0; ++i) {
        CParaInfo* p = list.GetParaAt(i);
        if (p != nullptr && IsOuterOfList(pEntry, p, nLevel)) {
            pOut->Add(p);
            nLevel = p->GetListLevel();
        }
    }
    return static_cast<int>(pOut->GetSize());
}

// Swaps the stored pointers only. Applied to a list of ancestors, it puts the outermost paragraph
// first.
void ReversePointerArray(CPtrArray* pArray)
{
    if (pArray == nullptr || pArray->GetSize() < 2)
        return;
    void** pData = pArray->GetData();
    std::reverse(pData, pData + pArray->GetSize());
}
