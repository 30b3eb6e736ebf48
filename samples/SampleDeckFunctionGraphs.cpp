/*
 * Builds a coordinate board with a grid, fills it with curves, a polyline, two labels and a
 * crossing construction, and inserts it into the slides. Each curve helper fills the creation
 * block of its class on the stack and passes it to one shared function that creates the element,
 * colours it and lists it on the board. The board gets its page, frame, settings and mapping
 * before its elements, because labels are placed by converting axis points through the board. If
 * an element cannot be made, the whole board is destroyed and the caller gets FALSE.
 */
#include "samples/SampleDeckFunctionGraphs.h"

#include <initializer_list>
#include <string>

#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgHyperbolaIF.h"
#include "Pg/curves/PgAgMarkIF.h"
#include "Pg/curves/PgAgMultiLineIF.h"
#include "Pg/curves/PgAgParabolaIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgMarkIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_function_graphs {

constexpr LONG kAnglesInPi = 2;
constexpr DWORD kCurveWidth = 35;   // 1/100 mm
constexpr LONG kLabelHeight = 284;  // 20 points in document units
// The number of points travels separately as the class word, taken with std::size, so a pair can
// be added here without changing the call.
constexpr DPOINT kMeasuredValues[] = {{-7.5, -4.5}, {-6.5, -3.0}, {-5.5, -3.5}, {-4.5, -2.0}, {-3.5, -2.5}};

// A curve of the class from its creation block, in the colour, listed on the board.
CPgBase* Make(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, const void* pBlock, COLORREF crColour,
              LONG nClassWord = 0, CPtrArray* pParents = nullptr)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    // pBlock carries no type, so its layout must be the one wClass expects; the compiler cannot
    // check the pairing. The cast only fits pExtra's pointer type: kMeasuredValues is a constant,
    // and writing to it through this pointer would be undefined behaviour.
    params.pExtra = const_cast<void*>(pBlock);
    params.nClassWord = nClassWord;
    // Null for curves that stand alone; the crossing dots pass the two curves they depend on.
    params.pParents = pParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return nullptr;
    LineAttr* pLine = pHandle->GetImpl()->GetLineStyle();
    pLine->crColor = crColour;
    pLine->nWidth = kCurveWidth;
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* MakeGeneral(CQLDoc& doc, CPgCollect* pBoard, const char16_t* pszFormula, double dStart, double dEnd,
                     COLORREF crColour)
{
    AgGeneralParam block;
    block.range.dStart = dStart;
    block.range.dEnd = dEnd;
    block.pszFormula = pszFormula;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgGeneralIF::kTypeId), &block, crColour);
}

CPgBase* MakeSine(CQLDoc& doc, CPgCollect* pBoard)
{
    AgTrigonometricParam block;
    block.dAmplitude = 2.0;
    block.xRange.nFlag = kAnglesInPi;
    block.xRange.dStart = -3.0;
    block.xRange.dEnd = 3.0;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgTrigonometricIF::kTypeId), &block, RGB(200, 0, 0));
}

CPgBase* MakeParabola(CQLDoc& doc, CPgCollect* pBoard)
{
    PgEquationRecord equation;
    equation.first = 0.5;   // x^2 = y
    // With x^2 = y the curve climbs to y = 9 at both ends and passes y = 3 at x = -1.73 and x =
    // 1.73, so both crossings with the level line fall inside the range.
    equation.dRangeStart = -3.0;
    equation.dRangeEnd = 3.0;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgParabolaIF::kTypeId), &equation, RGB(0, 128, 0));
}

CPgBase* MakeHyperbola(CQLDoc& doc, CPgCollect* pBoard)
{
    PgAgHyperbolaBlock block;
    block.dSemiAxisA = 4.0;
    block.dSemiAxisB = 2.0;
    block.range.dStart = -9.0;
    block.range.dEnd = 9.0;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgHyperbolaIF::kTypeId), &block, RGB(128, 0, 128));
}

CPgBase* MakeLogarithm(CQLDoc& doc, CPgCollect* pBoard)
{
    AGPL_PARAM block;
    block.nFunctionKind = 1;
    // The range starts just above zero because a logarithm has no value at zero or below.
    block.xRange.dStart = 0.05;
    block.xRange.dEnd = 8.0;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgPowerLogIF::kTypeId), &block, RGB(160, 96, 0));
}

CPgBase* MakeRose(CQLDoc& doc, CPgCollect* pBoard)
{
    AgPolarParam block;
    // The angle is counted in pi, so t ends at pi. That is enough for the three petals: at t + pi
    // the radius only changes sign, which gives the same point again.
    block.range.dEnd = 1.0;
    block.pszFormula = u"2*sin(3*t)";
    block.nAngleInPi = 1;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgPolarIF::kTypeId), &block, RGB(220, 0, 140));
}

CPgBase* MakeLissajous(CQLDoc& doc, CPgCollect* pBoard)
{
    AgParamEquationParam block;
    block.pszFormulaX = u"5.5+1.5*sin(3*t)";
    block.pszFormulaY = u"-3+1.5*sin(2*t)";
    // Slightly more than 2*pi (6.283), so the figure closes. It is centred on (5.5, -3) and
    // reaches 1.5 each way: x from 4 to 7, y from -4.5 to -1.5.
    block.range.dEnd = 6.3;
    return Make(doc, pBoard, static_cast<WORD>(CPgAgParamEquationIF::kTypeId), &block, RGB(0, 128, 160));
}

// A label of the board, its text with a superscript and a subscript, standing at the axis point.
CPgBase* MakeLabel(CQLDoc& doc, CPgCollect* pBoard, const char16_t* pszText, const char16_t* pszSuper,
                   const char16_t* pszSub, DPOINT ptAxis, COLORREF crColour)
{
    PgCreateParams params;
    params.label = GetDefaultMarkStyle();
    // A negative lfHeight asks Windows for the character height; a positive one would mean the
    // cell height.
    params.label.font.lfHeight = -kLabelHeight;
    // copy() writes no terminating zero, so the end of each string comes from zeros already in the
    // default style. The limit of one less than the array keeps its last unit untouched.
    std::u16string(pszText).copy(params.label.szText, kMarkTextLength - 1);
    std::u16string(pszSuper).copy(params.label.szSuperscript, kMarkScriptLength - 1);
    std::u16string(pszSub).copy(params.label.szSubscript, kMarkScriptLength - 1);
    params.wImplClass = static_cast<WORD>(CPgAgMarkIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pLabel = pHandle != nullptr ? dynamic_cast<CPgAgMarkIF*>(pHandle->GetImpl()) : nullptr;
    if (pLabel == nullptr)
        return nullptr;
    pLabel->GetLineStyle()->crColor = crColour;
    // Dragged from its place beside the origin to the axis point.
    const POINT target = pBoard->AxisToDocumentRotated(ptAxis);
    PgDragRecord drag;
    // The step is a difference, not a position: a label at x = 1000 with its target at 1400 moves
    // by 400.
    drag.szStep = SIZE{target.x - pLabel->GetLabel().x, target.y - pLabel->GetLabel().y};
    pLabel->MoveStep(&drag);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

} // namespace sample_function_graphs

BOOL AddSampleFunctionGraphs(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_function_graphs;
    // These two are made ahead of the list because the crossing dots need them again as parents.
    // They therefore also come first on the board.
    CPgBase* pParabola = MakeParabola(doc, pBoard);
    CPgBase* pLevel = MakeGeneral(doc, pBoard, u"3", -8.0, 8.0, RGB(96, 96, 96));
    const std::initializer_list<CPgBase*> curves = {
        MakeSine(doc, pBoard), MakeGeneral(doc, pBoard, u"x*x*x/8 - x", -5.0, 5.0, RGB(0, 0, 200)), pParabola,
        pLevel, MakeHyperbola(doc, pBoard), MakeLogarithm(doc, pBoard), MakeRose(doc, pBoard),
        MakeLissajous(doc, pBoard),
        Make(doc, pBoard, static_cast<WORD>(CPgAgMultiLineIF::kTypeId), kMeasuredValues, RGB(0, 0, 0),
             static_cast<LONG>(std::size(kMeasuredValues)))};
    // Checked only after all curves were tried, but before the level line and the parabola serve
    // as parents. Curves already listed stay on the board; the caller destroys it on FALSE.
    for (CPgBase* pCurve : curves) {
        if (pCurve == nullptr)
            return FALSE;
    }
    if (MakeLabel(doc, pBoard, u"y = x", u"3", u"", DPOINT{4.9, 4.9}, RGB(0, 0, 200)) == nullptr ||
        MakeLabel(doc, pBoard, u"a", u"", u"n", DPOINT{-7.7, -1.1}, RGB(0, 0, 0)) == nullptr)
        return FALSE;
    CPtrArray arrCrossing;
    arrCrossing.Add(pLevel);
    arrCrossing.Add(pParabola);
    return Make(doc, pBoard, static_cast<WORD>(CPgAgCrossDotIF::kTypeId), nullptr, RGB(200, 0, 0), 0, &arrCrossing) !=
           nullptr;
}

BOOL AddFunctionGraphsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(nPage);
    pBoard->SetRect(kSampleBoardFrame);
    // A reference, so the writes below change the board itself. In the label format the mask keeps
    // the two lowest bits and replaces the rest: 0x23 would become 0x17.
    PgCoordSettings& settings = pBoard->Settings();
    settings.byVerticalGrid = 1;
    settings.byHorizontalGrid = 1;
    // X labels above the axis, with one decimal place.
    settings.byLabelFormat = static_cast<BYTE>((settings.byLabelFormat & 0x03) | 0x04 | (1 << 4));
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    pBoard->FurnishNewBoard();
    if (!AddSampleFunctionGraphs(doc, pBoard)) {
        // The board is not in the slides yet, so it must be destroyed here.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    // Recomputed once the elements are complete, then the bounds are updated, so that the slides
    // receive a board with its final extent.
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
