/*
 * Builds documents whose first slide holds one object of a chosen size, and counts what such a
 * slide holds. WriteLargeDeck sets up a new document, has BuildLargeDeck fill it and saves the
 * result; AtomChain becomes a structure, the other kinds a board. The object is filled before it
 * is put on the slide, so a failed fill destroys it without the slide having seen it.
 * LargeDeckElements works out the expected count by arithmetic and ElementsOnFirstSlide reads the
 * real one, so a caller can compare the two.
 */
#include "samples/LargeDeck.h"

#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "app/QLDoc.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "program/DocumentInUse.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace large_deck {

// The points lie on a grid of this many columns over the board, a step apart.
constexpr int kGridColumns = 300;
// A full row spans 299 * 20 = 5980 units, and more points add rows downwards, not width.
constexpr int kGridStep = 20;
constexpr POINT kGridOrigin = {1000, 1000};
// Reflecting the start (3000, 2000) in this centre gives (6000, 4000), and reflecting that gives
// the start again, so a chain of any length stays within two places.
constexpr POINT kMirrorCentre = {4500, 3000};
constexpr POINT kChainStart = {3000, 2000};
// The atoms zigzag in rows across the structure's box, in 1/100 mm.
constexpr int kAtomColumns = 200;
// A full row is 199 * 30 = 5970 wide, that is 59.7 mm.
constexpr int kAtomStep = 30;
constexpr POINT kAtomOrigin = {1500, 2000};

// Fills row by row and lowers odd points by half a step, which makes the zigzag. On the board's
// grid i = 301 is column 1 of row 1: x = 1000 + 20, y = 1000 + 20 + 10. Both column counts are
// even, so every row zigzags alike.
POINT GridPoint(int i, POINT origin, int nColumns, int nStep)
{
    return POINT{origin.x + (i % nColumns) * nStep, origin.y + (i / nColumns) * nStep + (i % 2) * nStep / 2};
}

// The order of the parents matters: the reflected point first, then the centre. The array is only
// pointed to by the creation record, so it must live until the creation call returns.
CPgBase* AddReflection(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pSource, CPgBase* pCentre)
{
    CPtrArray parents;
    parents.Add(pSource);
    parents.Add(pCentre);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointMirrorIF::kTypeId);
    params.nOption = 0;
    params.pParents = &parents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

// Stops at the first element that cannot be made and leaves the board partly filled; AddBoard then
// destroys it.
BOOL FillBoard(CQLDoc& doc, CPgCollect* pBoard, LargeDeckKind kind, int nCount)
{
    if (kind == LargeDeckKind::FreePoints) {
        for (int i = 0; i < nCount; ++i) {
            if (AddSampleFreePoint(doc, pBoard, GridPoint(i, kGridOrigin, kGridColumns, kGridStep)) == nullptr)
                return FALSE;
        }
        return TRUE;
    }
    CPgBase* pCentre = AddSampleFreePoint(doc, pBoard, kMirrorCentre);
    CPgBase* pPrevious = pCentre != nullptr ? AddSampleFreePoint(doc, pBoard, kChainStart) : nullptr;
    // pPrevious carries both the chain and its failure: each reflection becomes the source of the
    // next, and a null ends the loop. With nCount = 3 the board gets the centre, the start and 3
    // reflections, 5 elements.
    for (int i = 0; pPrevious != nullptr && i < nCount; ++i)
        pPrevious = AddReflection(doc, pBoard, pPrevious, pCentre);
    return pPrevious != nullptr;
}

BOOL AddBoard(CQLDoc& doc, CRichTextObj& slides, LargeDeckKind kind, int nCount)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, 0);
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    if (!FillBoard(doc, pBoard, kind, nCount)) {
        // The board is not on the slide yet, so it has to be destroyed here.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}

BOOL AddStructure(CQLDoc& doc, CRichTextObj& slides, int nCount)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CCDCollect::kTypeId;
    auto* pStructure = dynamic_cast<CCDCollect*>(CreateDrawableObject(&doc, &create));
    if (pStructure == nullptr)
        return FALSE;
    pStructure->SetPageIndex(0);
    std::vector<POINT> arrPoints;
    arrPoints.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        arrPoints.push_back(GridPoint(i, kAtomOrigin, kAtomColumns, kAtomStep));
    CStructureBuilder builder(pStructure);
    // Insertion is tried only when the builder gave back as many atoms as there are points; after
    // either failure the structure is destroyed here.
    if (builder.AddChain(arrPoints).size() != arrPoints.size() || !slides.InsertObject(pStructure)) {
        DestroyDrawableObject(pStructure);
        return FALSE;
    }
    return TRUE;
}

} // namespace large_deck

long long LargeDeckElements(LargeDeckKind kind, int nCount)
{
    switch (kind) {
    case LargeDeckKind::FreePoints:
        return nCount;
    case LargeDeckKind::DependentChain:
        return static_cast<long long>(nCount) + 2;
    case LargeDeckKind::AtomChain:
        // n atoms in a row have n - 1 bonds, so 1000 atoms give 1999 elements. The count is
        // widened before doubling so that a large int cannot overflow.
        return 2 * static_cast<long long>(nCount) - 1;
    }
    return -1;
}

// A missing container or page is replaced by an empty list, so it ends in -1 just like a slide
// with no board or structure. Other objects are passed over.
long long ElementsOnFirstSlide(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(0) : nullptr;
    for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : std::vector<CDrawableObj*>{}) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            return static_cast<long long>(pBoard->GetObjects().size());
        if (auto* pStructure = dynamic_cast<CCDCollect*>(pObject))
            return pStructure->GetElementCount();
    }
    return -1;
}

BOOL BuildLargeDeck(CQLDoc& doc, LargeDeckKind kind, int nCount)
{
    using namespace large_deck;
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    // A negative count must stop here, as AddStructure would turn it into a huge size_t when
    // reserving.
    if (nCount < 1 || pSlides == nullptr)
        return FALSE;
    return kind == LargeDeckKind::AtomChain ? AddStructure(doc, *pSlides, nCount) : AddBoard(doc, *pSlides, kind, nCount);
}

BOOL WriteLargeDeck(const std::string& strPath, LargeDeckKind kind, int nCount)
{
    CQLDoc doc;
    if (nCount < 1 || !doc.OnNewDocument())
        return FALSE;
    // Lives to the end of the function, so it covers the saving as well as the building.
    CDocumentInUse inUse(doc);
    if (!BuildLargeDeck(doc, kind, nCount))
        return FALSE;
    doc.SetModifiedFlag(TRUE);
    return doc.DoSave(Utf8ToUtf16(strPath), TRUE);
}
