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
#include "slides/RichTextObj.h"

namespace large_deck {

// The points lie on a grid of this many columns over the board, a step apart.
constexpr int kGridColumns = 300;
constexpr int kGridStep = 20;
constexpr POINT kGridOrigin = {1000, 1000};
constexpr POINT kMirrorCentre = {4500, 3000};
constexpr POINT kChainStart = {3000, 2000};
// The atoms zigzag in rows across the structure's box, in 1/100 mm.
constexpr int kAtomColumns = 200;
constexpr int kAtomStep = 30;
constexpr POINT kAtomOrigin = {1500, 2000};

POINT GridPoint(int i, POINT origin, int nColumns, int nStep)
{
    return POINT{origin.x + (i % nColumns) * nStep, origin.y + (i / nColumns) * nStep + (i % 2) * nStep / 2};
}

CPgBase* AddFreePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr) {
        DestroyDrawableObject(pHandle);
        return nullptr;
    }
    pPoint->SetPos(pt.x, pt.y);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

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

BOOL FillBoard(CQLDoc& doc, CPgCollect* pBoard, LargeDeckKind kind, int nCount)
{
    if (kind == LargeDeckKind::FreePoints) {
        for (int i = 0; i < nCount; ++i) {
            if (AddFreePoint(doc, pBoard, GridPoint(i, kGridOrigin, kGridColumns, kGridStep)) == nullptr)
                return FALSE;
        }
        return TRUE;
    }
    CPgBase* pCentre = AddFreePoint(doc, pBoard, kMirrorCentre);
    CPgBase* pPrevious = pCentre != nullptr ? AddFreePoint(doc, pBoard, kChainStart) : nullptr;
    for (int i = 0; pPrevious != nullptr && i < nCount; ++i)
        pPrevious = AddReflection(doc, pBoard, pPrevious, pCentre);
    return pPrevious != nullptr;
}

BOOL AddBoard(CQLDoc& doc, CRichTextObj& slides, LargeDeckKind kind, int nCount)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(0);
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    if (!FillBoard(doc, pBoard, kind, nCount)) {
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
    if (builder.AddChain(arrPoints).size() != arrPoints.size() || !slides.InsertObject(pStructure)) {
        DestroyDrawableObject(pStructure);
        return FALSE;
    }
    return TRUE;
}

} // namespace large_deck

BOOL WriteLargeDeck(const std::string& strPath, LargeDeckKind kind, int nCount)
{
    using namespace large_deck;
    CQLDoc doc;
    if (nCount < 1 || !doc.OnNewDocument())
        return FALSE;
    CDocumentInUse inUse(doc);
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return FALSE;
    const BOOL bBuilt = kind == LargeDeckKind::AtomChain ? AddStructure(doc, *pSlides, nCount)
                                                          : AddBoard(doc, *pSlides, kind, nCount);
    if (!bBuilt)
        return FALSE;
    doc.SetModifiedFlag(TRUE);
    return doc.DoSave(Utf8ToUtf16(strPath), TRUE);
}
