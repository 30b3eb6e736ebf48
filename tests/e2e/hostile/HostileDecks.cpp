/*
 * Builds documents of extreme depth or count through the program's own object classes and saves
 * them to disk. WriteHostileDeck makes an empty document, hands it to the case's build function
 * and saves it only when that function succeeds. The build functions look up the slides container
 * and put their objects on the first slide. The table of cases is one static vector that is not
 * changed after it is made, so a pointer from FindHostileDeckCase stays valid while the program
 * runs.
 */
#include "tests/e2e/hostile/HostileDecks.h"

#include <memory>

#include "app/QLDoc.h"
#include "formula/Equation.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/ObjectNesting.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/String.h"
#include "program/DocumentInUse.h"
#include "samples/SampleDeckFormulas.h"
#include "samples/SampleDeckGraph3D.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/MulTextObj.h"
#include "text/ObjectEmbedding.h"
#include "text/PlaceholderKinds.h"
#include "text/TextMessages.h"
#include "text/XTextRectObj.h"

namespace hostile_decks {

// The square root: one slot, so that each level holds the next.
constexpr WORD kRootType = 31207;

CRichTextObj* SlidesOf(CQLDoc& doc)
{
    return dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
}

// Takes the first frame on the page whose placeholder kind is the subtitle. Null when the document
// has no slides container, no first page or no such frame, so callers must check.
CTextEditObj* SubtitleOfFirstSlide(CQLDoc& doc)
{
    CRichTextObj* pSlides = SlidesOf(doc);
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(0) : nullptr;
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        if (pFrame != nullptr && pFrame->GetPlaceholderKind() == kPlaceholderKindSubtitle)
            return pFrame->GetInnerText();
    }
    return nullptr;
}

} // namespace hostile_decks

BOOL BuildDeepestFormulaDeck(CQLDoc& doc)
{
    CTextEditObj* pSubtitle = hostile_decks::SubtitleOfFirstSlide(doc);
    if (pSubtitle == nullptr)
        return FALSE;
    // From the inside out, each root taking the last into its slot, as deep as the subtitle
    // may hold; measuring a new outer level costs less than relaying every level above a new
    // innermost one.
    const int nLevels = kMostObjectNesting - EmbeddingLevelOf(pSubtitle);
    CEquation* pOuter = NewSampleFormula(doc, hostile_decks::kRootType, u"x", nullptr);
    // The innermost root, made above, is already level one, so the loop starts at 1: with room for
    // 3 levels it runs twice and wraps the first root two times.
    for (int i = 1; pOuter != nullptr && i < nLevels; ++i) {
        CEquation* pNext = NewSampleFormula(doc, hostile_decks::kRootType, nullptr, nullptr);
        // The null test must come first, as the slot is reached through pNext. When the insert
        // fails the two formulas are still separate, so both are destroyed; after a successful one
        // only the new outer root is held here.
        if (pNext == nullptr ||
            pNext->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pOuter)) == 0) {
            if (pNext != nullptr)
                DestroyDrawableObject(pNext);
            DestroyDrawableObject(pOuter);
            return FALSE;
        }
        pOuter = pNext;
    }
    // The four characters of the lead-in go in first, so position 4 below is the place right after
    // them.
    pSubtitle->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"n = "), 4);
    return InsertSampleFormula(*pSubtitle, 4, pOuter);
}

BOOL BuildManySurfacesDeck(CQLDoc& doc)
{
    CRichTextObj* pSlides = hostile_decks::SlidesOf(doc);
    CGPGraphic3DIF* pGraph = pSlides != nullptr ? AddSampleGraph3D(doc, *pSlides, 0) : nullptr;
    if (pGraph == nullptr)
        return FALSE;
    CCoordinate3D* pCoordinate = pGraph->GetCoordinate();
    // The attributes and the definition are copied out before the loop below deletes the surface
    // they come from.
    Graphic3DAttr attr;
    pCoordinate->GetAt(0)->GetAttributes(&attr);
    attr.nRows = attr.nColumns = kHostileSurfaceGrid;
    // The stored records are what counts: the surfaces are left to sample when drawn.
    const Fun3DDef waves = pCoordinate->GetAt(0)->GetDefinition();
    while (pCoordinate->GetCount() > 0)
        (void)pCoordinate->DeleteCurrent();
    for (int i = 0; i < kHostileSurfaceCount; ++i) {
        Fun3DDef def = waves;
        // The offset runs from -20/10 for the first surface to 19/10 for the last, so the 40
        // definitions all differ.
        def.strZ.Format(u"sin(x)*cos(y)+%d/10", i - kHostileSurfaceCount / 2);
        auto pSurface = std::make_unique<CGraphic3D>(pGraph);
        pSurface->SetAttributes(attr);
        pSurface->DeferSampling(def);
        (void)pCoordinate->Add(pSurface.release());
    }
    pCoordinate->SetCurrent(0);
    return TRUE;
}

const std::vector<HostileDeckCase>& GetHostileDeckCases()
{
    static const std::vector<HostileDeckCase> kCases = {
        {"DeepestFormula", &BuildDeepestFormulaDeck},
        {"ManySurfaces", &BuildManySurfacesDeck},
    };
    return kCases;
}

const HostileDeckCase* FindHostileDeckCase(const std::string& strName)
{
    for (const HostileDeckCase& deckCase : GetHostileDeckCases())
        if (strName == deckCase.pszName)
            return &deckCase;
    return nullptr;
}

BOOL WriteHostileDeck(const HostileDeckCase& deckCase, const std::string& strPath)
{
    CQLDoc doc;
    if (!doc.OnNewDocument())
        return FALSE;
    // Declared after the document, so it is released before the document is destroyed and covers
    // both the build and the save.
    CDocumentInUse inUse(doc);
    if (!deckCase.pBuild(doc))
        return FALSE;
    doc.SetModifiedFlag(TRUE);
    return doc.DoSave(Utf8ToUtf16(strPath), TRUE);
}
