/*
 * Supplies two strokes as fixed outlines, puts them into a new script element on a board, and
 * gives a page the animation that writes them. The element goes through the press, drag and
 * release calls over its box before its strokes are set, and it joins the board last. The
 * animation step finds the element by searching that board, so it has to run after the element was
 * added.
 */
#include "samples/SampleStrokeScript.h"

#include <iterator>
#include <memory>

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgHanziScript.h"
#include "animation/ActionBits.h"
#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "framework/ObjCreate.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace sample_stroke_script {

// The bar across, thicker at its right end, and the bar down, ending in a point.
constexpr StrokePoint kAcross[] = {{28, 124},  {90, 114},  {170, 108}, {214, 104}, {228, 102},
                                   {238, 118}, {224, 132}, {170, 134}, {90, 142},  {34, 142},
                                   {24, 142},  {22, 126},  {28, 124}};
// Both outlines are closed: the last point repeats the first, (28, 124) above and (112, 22) here.
constexpr StrokePoint kDown[] = {{112, 22},  {122, 10},  {146, 14},  {146, 28},  {144, 120},
                                 {138, 200}, {128, 246}, {120, 200}, {112, 120}, {110, 40},
                                 {109, 32},  {110, 26},  {112, 22}};

} // namespace sample_stroke_script

void MakeSampleStrokes(CChineseStroke& stroke)
{
    using namespace sample_stroke_script;
    constexpr int nAcross = static_cast<int>(std::size(kAcross));
    constexpr int nDown = static_cast<int>(std::size(kDown));
    StrokePoint points[nAcross + nDown];
    std::copy(std::begin(kAcross), std::end(kAcross), points);
    std::copy(std::begin(kDown), std::end(kDown), points + nAcross);
    // Each span is a start and a length in the joined array, {0, 13} and {13, 13}, so the order of
    // the two copies above must match it.
    const StrokeSpan strokes[] = {{0, nAcross}, {nAcross, nDown}};
    (void)stroke.SetStrokes(kSampleStrokeCharacter, strokes, 2, points, nAcross + nDown);
}

CPgBase* AddSampleStrokeScript(CQLDoc& doc, CPgCollect* pBoard, const RECT& rcBox)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgHanziScript::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pScript = PgHanziScriptOf(pHandle);
    if (pScript == nullptr) {
        // A handle without the expected script behind it is not on the board yet, so it is
        // destroyed here.
        if (pHandle != nullptr)
            DestroyDrawableObject(pHandle);
        return nullptr;
    }
    (void)pScript->OnCreateStart(rcBox.left, rcBox.top, 0);
    (void)pScript->OnCreateDrag(rcBox.right, rcBox.bottom, 0);
    (void)pScript->OnCreateEnd(rcBox.right, rcBox.bottom, 0);
    MakeSampleStrokes(pScript->Stroke());
    pBoard->AppendElement(pHandle);
    return pHandle;
}

BOOL GiveSampleStrokeScriptItsShow(CRichTextObj& slides, int nPage, CPgCollect* pBoard)
{
    CPageInfo* pPage = slides.GetPage(nPage);
    if (pPage == nullptr || pBoard == nullptr)
        return FALSE;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (PgHanziScriptOf(pElement) == nullptr)
            continue;
        std::unique_ptr<PageBuild> pBuild = NewPageBuild();
        GetBuildDefaultsSource()->FillBuildDefaults(pBuild.get(), pBoard, pElement->GetObjectId(), kEffectStroke,
                                                    kStrokeWrite, /*bByParagraph=*/FALSE, nullptr);
        // Set after the defaults are filled in, so that they cannot overwrite it.
        pBuild->effect.nStart = kStartAfterPrevious;
        pPage->AddAnimationItem(pBuild.release());
        // Only the first script element on the board gets an action.
        return TRUE;
    }
    return FALSE;
}
