// Writes the seed corpus of the geometry board's fuzz target into the folder given: the
// sample's board (coordinate system shown, grid lines) holding two plain elements and the
// sample's free points with a reflection and a turn, lines of every kind built on them, the
// points built on the lines, the two axis elements, letter marks on the points and the
// variables (a constant, measures, a function variable, vectors and a variable point), in the
// stream, copy, state and undo forms and as older variable records, a measure of an unknown
// kind, and an old function graph with a curve this program passes over. The board also holds
// the sample's polygons (a free triangle, a regular hexagon with a point on it, a
// parallelogram, a rectangle, a rounded rectangle and a free pentagon) and the circles slide's
// sector, arc and circle with a point on it, a circle about A through C, a circle dragged
// out about B, the transformed images of the full circle (mirrored in the segment AC, turned
// about A, shifted by the vector from A to B, scaled with a shift), the circumscribed and
// inscribed circles of the triangle and the hexagon and the circle of three points on one
// line, circles touching a circle from inside and outside and a filled arc through three
// points; boards of one free triangle whose stored vertex count is 2, 9000 or more than the
// bytes left hold are seeds of their own. The board, and a small one of a triangle's and a
// square's circles, also give their undo records of a change, an insertion and a deletion
// in the loaded-undo form, and their redo records of a change and an insertion in the
// loaded-redo form. A furnished board with letter labels gives its stream with every
// label record in the two older forms. The ellipses slide's board gives its stream, copy and
// undo records and its stream without the ellipses' second line styles, read as a file of the
// older ellipse version; the old function graph holds an ellipse record as well.
// A board of the analytic curves (every kind, a polyline and the dots of two curves, formulas
// too long, outside ASCII or never compiling) gives its forms too, and boards whose polyline or
// dot counts lie outside their bounds are seeds of their own. The triangles slide's lines and
// pictures join the board, whose copy record is also written with the pictures' files inline
// (and once with a length beyond the bytes), read as an older library item. The board also
// holds one of each element class nothing else builds: a line meeting a circle, points placed by
// a ratio or an angle, an altitude's completing line, a turned and a mirrored line, an angle, a
// point fastened on an outline and a reference point.

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "Pg/board/GPIFBase.h"
#include "Pg/curves/PgAgCrossDotIF.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgMarkIF.h"
#include "Pg/shapes/PgAngleIF.h"
#include "Pg/board/PgConnectPtOnPgIF.h"
#include "Pg/board/PgLineRotateBySelPtIF.h"
#include "Pg/board/PgPerpendicularLines.h"
#include "Pg/board/PgPtLineCircleCrossIF.h"
#include "Pg/board/PgPtOnLineDependVarIF.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/PgPlainLabel.h"
#include "Pg/curves/PgAgHyperbolaIF.h"
#include "Pg/curves/PgAgMultiLineIF.h"
#include "Pg/curves/PgAgParabolaIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/curves/PgArcIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgBezierIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleMirrorIF.h"
#include "Pg/curves/PgCircleOfRightPolyIF.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/curves/PgCircleResizeShiftIF.h"
#include "Pg/curves/PgCircleRotateBySelPtIF.h"
#include "Pg/curves/PgCircleShiftByVectorIF.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/shapes/PgPictureIF.h"
#include "Pg/shapes/PgTriangleLines.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/curves/PgEllipseBy2PtIF.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseMirrorIF.h"
#include "Pg/curves/PgEllipseResizeShiftIF.h"
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"
#include "Pg/curves/PgEllipseShiftByVectorIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgColorControlIF.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend1PtLineIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgLineResizeShiftIF.h"
#include "Pg/board/PgLineShiftByVectorIF.h"
#include "Pg/board/PgLineStretchIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/shapes/PgPolygonByRatioIF.h"
#include "Pg/shapes/PgPolygonIF.h"
#include "Pg/shapes/PgPolygonMirrorIF.h"
#include "Pg/shapes/PgPolygonResizeShiftIF.h"
#include "Pg/shapes/PgPolygonRotateBySelPtIF.h"
#include "Pg/shapes/PgPolygonShiftByVectorIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/shapes/PgRectangleIF.h"
#include "Pg/shapes/PgRoundRectIF.h"
#include "Pg/shapes/PgShapedTriangles.h"
#include "Pg/shapes/PgTriangleByRatioIF.h"
#include "Pg/shapes/PgTangentLines.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarFuncIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/shapes/PgVarPointIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/shapes/PgVectorIF.h"
#include "platform/base/Array.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "chemistry/apparatus/CPClipIF.h"
#include "chemistry/apparatus/CPDishIF.h"
#include "chemistry/apparatus/CPALAndACIF.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPCurveDTubeIF.h"
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "chemistry/apparatus/CPProducerIF.h"
#include "chemistry/apparatus/CPSingleTubeIF.h"
#include "chemistry/apparatus/CPWandIF.h"
#include "chemistry/apparatus/CPWoodIF.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPPrickFillerIF.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UndoRedo.h"
#include "fuzz/BoardFuzzForms.h"
#include "fuzz/BoardFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/TextFuzzSupport.h"
#include "physics/GPAoTuTouJingSimpleIF.h"
#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPCircuitIF.h"
#include "physics/GPClogIF.h"
#include "physics/GPConcaveIF.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPEBellIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPElectricLightIF.h"
#include "physics/GPForkIF.h"
#include "physics/GPLensIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPMicroMeterIF.h"
#include "physics/GPPoiseIF.h"
#include "physics/GPRulerIF.h"
#include "physics/GPSWindingIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/GPWindingIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/GPVernierCaliperIF.h"
#include "physics/GPWallIF.h"
#include "platform/base/CodePage.h"
#include "platform/base/MemFile.h"
#include "Pg/shapes/PgHandDrawIF.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "graphics/PictureRef.h"
#include "platform/base/String.h"
#include "samples/SampleBoardPictures.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckStands.h"
#include "samples/SampleDeckHeating.h"
#include "samples/SampleDeckReagents.h"
#include "samples/SampleDeckTitration.h"
#include "samples/SampleDeckCircles.h"
#include "samples/SampleDeckConstructions.h"
#include "samples/SampleDeckEllipses.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckPolygons.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleDeckTangentArc.h"
#include "samples/SampleStrokeScript.h"

namespace make_board_seeds {

CPgBase* Construct(CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = static_cast<WORD>(nClass);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// A segment of two of the points, its midpoint, a free line from an equation, a ray, the
// segment's extension, a point on the segment, where the segment meets the free line, and
// the coordinate system's two axis elements.
void AddLines(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    CPgBase* pAB = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pB});
    PgCreateParams ratio;
    ratio.nSecond = 1;
    ratio.nThird = 1;
    ratio.nDenominator = 2;
    (void)Construct(pBoard, CPgPtLineCenterIF::kTypeId, {pAB}, ratio);
    PgLineEquation equation;
    equation.nForm = 3;
    equation.a = -2.0;
    equation.b = 1.0;
    equation.c = 3.0;
    equation.d = -1.0;
    PgCreateParams free;
    free.nOption = 100;
    free.pTransformParents = &equation;
    CPgBase* pFree = Construct(pBoard, CPgLineIF::kTypeId, {}, free);
    CPgBase* pRay = Construct(pBoard, CPgDepend1PtLineIF::kTypeId, {pC});
    static_cast<CPgLineIFBase*>(pRay->GetImpl())->OnCreateEnd(6500, 4000, 0);
    (void)Construct(pBoard, CPgLineStretchIF::kTypeId, {pAB});
    PgCreateParams onLine;
    onLine.nOption = 0;
    onLine.ptClick = POINT{3500, 5000};
    (void)Construct(pBoard, CPgPtOnLineIF::kTypeId, {pAB}, onLine);
    (void)Construct(pBoard, CPgPtLineCrossIF::kTypeId, {pAB, pFree});
    // The two axis elements of the coordinate system.
    for (BYTE bySelector : {BYTE{0}, BYTE{1}}) {
        PgCreateParams axis;
        axis.classData1[0] = bySelector;
        (void)Construct(pBoard, CPgCoordAxisIF::kTypeId, {}, axis);
    }
}

// A constant, a ratio and an angle measure, a function of the constant, a vector from A to B,
// one by length and direction, and a polar point whose angle follows the constant.
void AddVariables(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    PgConstParams constant;
    constant.dKeyStep = 0.25;
    PgCreateParams constParams;
    constParams.dValue = 0.25;
    constParams.pExtra = &constant;
    CPgBase* pK = Construct(pBoard, CPgVarConstIF::kTypeId, {}, constParams);
    CPgBase* pAB = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pB});
    CPgBase* pBC = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pB, pC});
    for (LONG nKind : {LONG{kPgMeasureRatio}, LONG{kPgMeasureAngle}}) {
        PgCreateParams measure;
        measure.nOption = nKind;
        if (nKind == kPgMeasureRatio)
            (void)Construct(pBoard, CPgVarMeasureIF::kTypeId, {pAB, pBC}, measure);
        else
            (void)Construct(pBoard, CPgVarMeasureIF::kTypeId, {pA, pB, pC}, measure);
    }
    CPgVarArray values;
    values.Values().emplace_back();
    values.Values().back().Set(pK, 0.0);
    PgCreateParams function;
    function.nOption = 1;
    function.nSecond = 100;
    function.pExtra = const_cast<WCHAR*>(u"2*x+1");
    function.pEndSnap = const_cast<WCHAR*>(u"x");
    function.pThird = &values;
    (void)Construct(pBoard, CPgVarFuncIF::kTypeId, {}, function);
    CPgBase* pAToB = Construct(pBoard, CPgVectorBy2PtIF::kTypeId, {pA, pB});
    // C shifted by the vector from A to B.
    (void)Construct(pBoard, CPgPointShiftByVectorIF::kTypeId, {pC, pAToB});
    CPgVarVal length(10.0);
    CPgVarVal direction(30.0);
    PgCreateParams byLength;
    byLength.pExtra = &length;
    byLength.pEndSnap = &direction;
    byLength.nOption = 0x21;
    byLength.nSecond = 0x20;
    (void)Construct(pBoard, CPgVectorByRAIF::kTypeId, {}, byLength);
    CPgVarVal radius(2.0);
    CPgVarVal angle;
    angle.Set(pK, 0.0);
    PgCreateParams polar;
    polar.pExtra = &radius;
    polar.pEndSnap = &angle;
    polar.byMode = 0x21;
    polar.nClassWord = kPgVarPointPolar;
    (void)Construct(pBoard, CPgVarPointIF::kTypeId, {}, polar);
}

// A board of one point and its x coordinate, whose measure kind is changed to 14 in the record.
std::vector<BYTE> UnknownMeasureKind();

// A polygon of the class drawn out over the box, as the mouse would.
CPgBase* DrawPolygon(CPgCollect* pBoard, int nClass, const RECT& rcBox, int nCount = 0)
{
    PgCreateParams params;
    params.nClassWord = nCount;
    CPgBase* pHandle = Construct(pBoard, nClass, {}, params);
    CPgInterface* pImpl = pHandle->GetImpl();
    (void)pImpl->OnCreateStart(rcBox.left, rcBox.top, 0);
    (void)pImpl->OnCreateDrag(rcBox.right, rcBox.bottom, 0);
    (void)pImpl->OnCreateEnd(rcBox.right, rcBox.bottom, 0);
    return pHandle;
}

// The sample's polygons, the midpoint of a triangle side, and a rectangle and a free pentagon.
void AddPolygons(CPgCollect* pBoard)
{
    const RECT rcTriangle = {kSampleTriangleFrom.x, kSampleTriangleFrom.y, kSampleTriangleTo.x, kSampleTriangleTo.y};
    CPgBase* pTriangle = DrawPolygon(pBoard, CPgTriangleIF::kTypeId, rcTriangle);
    auto* pShape = static_cast<CPgPolygonIFBase*>(pTriangle->GetImpl());
    PgCreateParams ratio;
    ratio.nSecond = 1;
    ratio.nThird = 1;
    ratio.nDenominator = 2;
    (void)Construct(pBoard, CPgPtLineCenterIF::kTypeId, {pShape->GetVertex(0), pShape->GetVertex(1)}, ratio);
    PgCreateParams hexagon;
    hexagon.nClassWord = 6;
    hexagon.nSecond = 1500;
    CPgBase* pHexagon = Construct(pBoard, CPgNRightPolyIF::kTypeId, {}, hexagon);
    static_cast<CPgNRightPolyIF*>(pHexagon->GetImpl())->SetCircle(kSampleHexagonCentre, kSampleHexagonRadius);
    const SFillStyle fill(kFillSolid, RGB(176, 208, 240), 0, -1);
    pHexagon->GetImpl()->SetStyles(pHexagon->GetImpl()->GetLineStyle(), &fill);
    PgCreateParams onPolygon;
    onPolygon.ptClick = kSampleHexagonClick;
    (void)Construct(pBoard, CPgPtOnPolygonIF::kTypeId, {pHexagon}, onPolygon);
    (void)DrawPolygon(pBoard, CPgParallelogramIF::kTypeId, kSampleParallelogramBox);
    (void)DrawPolygon(pBoard, CPgRectangleIF::kTypeId, RECT{2600, 3200, 3400, 3700});
    CPgBase* pRounded = DrawPolygon(pBoard, CPgRoundRectIF::kTypeId, kSampleRoundRectBox);
    static_cast<CPgRoundRectIF*>(pRounded->GetImpl())->SetRatio(3, 20);
    (void)DrawPolygon(pBoard, CPgPolygonIF::kTypeId, RECT{5000, 6200, 6000, 6900}, 5);
}

// The circles slide's sector, arc and full circle, each drawn out about its centre with its
// first radius point let go where the slide lets go of it, and a point on the full circle.
void AddCircles(CPgCollect* pBoard)
{
    struct CircleSeed {
        POINT ptCentre;
        int nRadius;
        BOOL bDragged;
        POINT ptRelease;
    };
    const CircleSeed seeds[] = {{kSampleSectorCentre, kSampleSectorRadius, TRUE, kSampleSectorRelease},
                                {kSampleArcCentre, kSampleArcRadius, TRUE, kSampleArcRelease},
                                {kSampleFullCentre, kSampleFullRadius, FALSE, {0, 0}}};
    CPgBase* pLast = nullptr;
    for (const CircleSeed& seed : seeds) {
        pLast = Construct(pBoard, CPgCircleIF::kTypeId, {});
        auto* pCircle = static_cast<CPgCircleIF*>(pLast->GetImpl());
        (void)pCircle->OnCreateStart(seed.ptCentre.x, seed.ptCentre.y, 0);
        (void)pCircle->OnCreateEnd(seed.ptCentre.x + seed.nRadius, seed.ptCentre.y, 0);
        if (!seed.bDragged)
            continue;
        PgDragRecord record;
        record.nHitCode = kPgCircleHitFirstRadius;
        record.ptCurrent = seed.ptRelease;
        pCircle->BeginReshape(&record);
        pCircle->ReshapeStep(&record);
        pCircle->EndReshape(&record);
    }
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    onCircle.ptClick = kSampleFullClick;
    (void)Construct(pBoard, CPgPtOnCircleIF::kTypeId, {pLast}, onCircle);
}

// A motion button on the point on the full circle, one moving it toward the first point, a
// show/hide button for both points, a series of the three buttons and the track of the point on
// the circle traced by itself.
void AddMotions(CPgCollect* pBoard, CPgBase* pOnCircle, CPgBase* pTarget)
{
    PgCreateParams running;
    running.pTransformParents = pOnCircle;
    CPgBase* pMotion = Construct(pBoard, CPgMotionButtonIF::kTypeId, {}, running);
    PgCreateParams moving = running;
    moving.pVarValue = reinterpret_cast<CPgVarVal*>(pTarget);
    CPgBase* pMover = Construct(pBoard, CPgMotionButtonIF::kTypeId, {}, moving);
    CPgBase* pHideShow = Construct(pBoard, CPgHideShowButtonIF::kTypeId, {pOnCircle, pTarget});
    (void)Construct(pBoard, CPgMotionButtonSeriesIF::kTypeId, {pMotion, pMover, pHideShow});
    PgCreateParams track;
    track.nOption = 12;
    (void)Construct(pBoard, CPgTrackIF::kTypeId, {pOnCircle, pOnCircle}, track);
}

// The circumscribed and inscribed circles of the board's first free triangle and of its first
// regular polygon, and the circle of three points on one line, which has none.
void AddFigureCircles(CPgCollect* pBoard)
{
    CPgBase* arrFlat[3] = {};
    for (int i = 0; i < 3; ++i) {
        arrFlat[i] = CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        static_cast<CPgPointIF*>(arrFlat[i]->GetImpl())->SetPos(6000 + 400 * i, 6500);
        pBoard->AppendElement(arrFlat[i]);
    }
    (void)Construct(pBoard, CPgCircleOfTriangleIF::kTypeId, {arrFlat[0], arrFlat[1], arrFlat[2]});
    CPgTriangleIF* pTriangle = nullptr;
    CPgBase* pRegular = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (pTriangle == nullptr)
            pTriangle = dynamic_cast<CPgTriangleIF*>(pElement->GetImpl());
        if (pRegular == nullptr && dynamic_cast<CPgNRightPolyIF*>(pElement->GetImpl()) != nullptr)
            pRegular = pElement;
    }
    for (LONG nOption : {LONG{0}, LONG{1}}) {
        PgCreateParams params;
        params.nOption = nOption;
        if (pTriangle != nullptr)
            (void)Construct(pBoard, CPgCircleOfTriangleIF::kTypeId,
                            {pTriangle->GetVertex(0), pTriangle->GetVertex(1), pTriangle->GetVertex(2)}, params);
        if (pRegular != nullptr)
            (void)Construct(pBoard, CPgCircleOfRightPolyIF::kTypeId, {pRegular}, params);
    }
}

// The circles slide's circles touching a circle from inside and from outside, and its filled
// arc through three free points.
void AddTangentCirclesAndArc(CPgCollect* pBoard)
{
    CPgBase* pParent = Construct(pBoard, CPgCircleIF::kTypeId, {});
    const POINT c = kSampleTangentParentCentre;
    const int r = kSampleTangentParentRadius;
    pParent->GetImpl()->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    for (LONG nOption : {LONG{kPgTangentInside}, LONG{kPgTangentOutside}}) {
        PgCreateParams tangent;
        tangent.nOption = nOption;
        (void)Construct(pBoard, CPgCircleIOCircleIF::kTypeId, {pParent}, tangent);
    }
    CPgBase* ends[3] = {};
    const POINT positions[3] = {kSampleArcThrough, kSampleArcStart, kSampleArcEnd};
    for (int i = 0; i < 3; ++i) {
        ends[i] = Construct(pBoard, CPgPointIF::kTypeId, {});
        static_cast<CPgPointIF*>(ends[i]->GetImpl())->SetPos(positions[i].x, positions[i].y);
    }
    CPgBase* pArc = Construct(pBoard, CPgArcIF::kTypeId, {ends[0], ends[1], ends[2]});
    const SFillStyle fill(kFillSolid, RGB(252, 228, 160), 0, -1);
    pArc->GetImpl()->SetStyles(pArc->GetImpl()->GetLineStyle(), &fill);
}

// The images of the first free circle: mirrored in the segment AC, turned about A by 60
// degrees, shifted by the vector from A to B, scaled by 1.5 about itself and shifted.
void AddTransformedCircles(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    const auto circle = std::find_if(pBoard->GetObjects().begin(), pBoard->GetObjects().end(), [](CPgBase* p) {
        return p->GetImpl() != nullptr && p->GetImpl()->GetTypeId() == CPgCircleIF::kTypeId;
    });
    if (circle == pBoard->GetObjects().end())
        return;
    CPgBase* pSource = *circle;
    CPgBase* pAC = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pC});
    CPgBase* pAToB = Construct(pBoard, CPgVectorBy2PtIF::kTypeId, {pA, pB});
    PgCreateParams inLine;
    inLine.nOption = 1;
    (void)Construct(pBoard, CPgCircleMirrorIF::kTypeId, {pSource, pAC}, inLine);
    CPgVarVal angle(60.0);
    PgCreateParams turned;
    turned.pVarValue = &angle;
    (void)Construct(pBoard, CPgCircleRotateBySelPtIF::kTypeId, {pSource, pA}, turned);
    (void)Construct(pBoard, CPgCircleShiftByVectorIF::kTypeId, {pSource, pAToB});
    CPgVarVal ratio(1.5);
    PgCreateParams scaled;
    scaled.pVarValue = &ratio;
    scaled.byMode = kPgResizeByVector;
    (void)Construct(pBoard, CPgCircleResizeShiftIF::kTypeId, {pSource, pAToB}, scaled);
}

// The images of the segment AB: shifted by the vector from A to C, mapped through C by a ratio
// of -1, and shifted by the vector and scaled by 0.5 from its new start.
void AddTransformedLines(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    CPgBase* pAB = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pB});
    CPgBase* pAToC = Construct(pBoard, CPgVectorBy2PtIF::kTypeId, {pA, pC});
    (void)Construct(pBoard, CPgLineShiftByVectorIF::kTypeId, {pAB, pAToC});
    for (const auto& [dRatio, pParent, byMode] : {std::tuple{-1.0, pC, BYTE{0}}, std::tuple{0.5, pAToC, kPgResizeByVector}}) {
        CPgVarVal ratio(dRatio);
        PgCreateParams scaled;
        scaled.pVarValue = &ratio;
        scaled.byMode = byMode;
        (void)Construct(pBoard, CPgLineResizeShiftIF::kTypeId, {pAB, pParent}, scaled);
    }
}

// The elements nothing else on the board is built of: where the segment AB meets the circle
// about C through A, points on the segment and on the circle placed by a ratio and an angle,
// the completing line of the altitude from C, the segment turned about C and mirrored in C, an
// angle, a point fastened on the angle's outline and a free reference point.
void AddRemainingElements(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    CPgBase* pAB = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pB});
    CPgBase* pCircle = Construct(pBoard, CPgCirleBy2PtIF::kTypeId, {pC, pA});
    PgCreateParams firstCrossing;
    firstCrossing.nSecond = 0;
    (void)Construct(pBoard, CPgPtLineCircleCrossIF::kTypeId, {pAB, pCircle}, firstCrossing);
    CPgVarVal ratio(0.25);
    PgCreateParams onLine;
    onLine.nOption = 0;
    onLine.pVarValue = &ratio;
    (void)Construct(pBoard, CPgPtOnLineDependVarIF::kTypeId, {pAB}, onLine);
    CPgVarVal angle(45.0);
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    onCircle.pVarValue = &angle;
    (void)Construct(pBoard, CPgPtOnCircleDependVarIF::kTypeId, {pCircle}, onCircle);
    CPgBase* pFoot = Construct(pBoard, CPgPtLineHeightIF::kTypeId, {pC, pAB});
    PgCreateParams onBaseLine;
    onBaseLine.nOption = 0;
    (void)Construct(pBoard, CPgHeightCompleteLineIF::kTypeId, {pFoot, pAB}, onBaseLine);
    CPgVarVal turn(30.0);
    PgCreateParams turned;
    turned.pVarValue = &turn;
    (void)Construct(pBoard, CPgLineRotateBySelPtIF::kTypeId, {pAB, pC}, turned);
    PgCreateParams mirrored;
    mirrored.nOption = 0;
    (void)Construct(pBoard, CPgLineMirrorIF::kTypeId, {pAB, pC}, mirrored);
    const RECT rcAngle = {6000, 5200, 7000, 6000};
    CPgBase* pAngle = DrawPolygon(pBoard, CPgAngleIF::kTypeId, rcAngle);
    PgCreateParams fastened;
    fastened.ptClick = POINT{rcAngle.left, rcAngle.bottom};
    (void)Construct(pBoard, CPgConnectPtOnPgIF::kTypeId, {pAngle}, fastened);
    CPgBase* pReference = CreatePgObject(CPgPtRefDepIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
    static_cast<CPgPointIFBase*>(pReference->GetImpl())->SetPos(6500, 6400);
    pBoard->AppendElement(pReference);
}

// An apparatus base of two terminals hanging on a point: the records of every apparatus.
void AddApparatusBase(CPgCollect* pBoard)
{
    CPgBase* pHook = Construct(pBoard, CPgPointIF::kTypeId, {});
    static_cast<CPgPointIF*>(pHook->GetImpl())->SetPos(7600, 6400);
    CPgBase* pHandle = CreatePgObject(CGPIFBase::kTypeId, 0, &BoardFuzzDocument(), pBoard);
    auto* pApparatus = static_cast<CGPIFBase*>(pHandle->GetImpl());
    pApparatus->SetChildCount(2);
    PgCreateParams params;
    pApparatus->InitFromParams(&params);
    pApparatus->SetBoundRect(7400, 6400, 7800, 6600);
    GPAttachRecord record = {1, 7600, 6400, 0, 0, 0};
    pApparatus->AttachTo(pHook, record);
    pBoard->AppendElement(pHandle);
}

// The laboratory apparatus slide's spoon, dishes, drying tube and vessels, the vessel kinds the
// slide does not show (each with its liquid, 3-D lines and stopper, one turned), and a dish and
// a vessel of a kind the class does not know, which load and draw nothing.
void AddChemistryApparatus(CPgCollect* pBoard)
{
    (void)AddSampleApparatus(BoardFuzzDocument(), pBoard);
    PgCreateParams unknown;
    unknown.nOption = 13;
    CPgBase* pDish = Construct(pBoard, CCPDishIF::kTypeId, {}, unknown);
    (void)pDish->GetImpl()->OnCreateStart(6000, 1000, 0);
    (void)pDish->GetImpl()->OnCreateEnd(6000, 1000, 0);
    constexpr VesselKind kOtherKinds[] = {VesselKind::FlatFlask,      VesselKind::DistillingFlask,
                                          VesselKind::ConnectingTube, VesselKind::LongNeckFunnel,
                                          VesselKind::BulbFunnel,     VesselKind::WaterTrough};
    LONG x = 1000;
    for (VesselKind kind : kOtherKinds) {
        PgCreateParams params;
        params.nOption = static_cast<LONG>(kind);
        auto* pVessel = static_cast<CCPBeakerIF*>(Construct(pBoard, CCPBeakerIF::kTypeId, {}, params)->GetImpl());
        (void)pVessel->OnCreateStart(x, 7000, 0);
        (void)pVessel->OnCreateDrag(x + 900, 7000 + (kind == VesselKind::BulbFunnel ? 1000 : 1400), 0);
        (void)pVessel->OnCreateEnd(x + 900, 7000 + (kind == VesselKind::BulbFunnel ? 1000 : 1400), 0);
        pVessel->SetApparatusFlags(kVesselLiquid | kVesselPolish | kVesselStopper);
        x += 1100;
    }
    const RECT& rc = pBoard->GetObjects().back()->GetImpl()->BoundRect();
    pBoard->GetObjects().back()->GetImpl()->RotateBy(4500, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    CPgBase* pVessel = Construct(pBoard, CCPBeakerIF::kTypeId, {}, unknown);
    (void)pVessel->GetImpl()->OnCreateStart(9000, 1000, 0);
    (void)pVessel->GetImpl()->OnCreateEnd(9000, 1000, 0);
}

// A stand with an iron ring and gauze on its rod, and a clamp of a kind the class does not
// know, which loads and draws nothing of its own (the laboratory slide brings the trough and
// the stand with its clamp).
void AddStandApparatus(CPgCollect* pBoard)
{
    (void)AddSampleRingStand(BoardFuzzDocument(), pBoard, POINT{8400, 3000});
    PgCreateParams unknown;
    unknown.nOption = 2;
    CPgBase* pClamp = Construct(pBoard, CCPClampIF::kTypeId, {}, unknown);
    (void)pClamp->GetImpl()->OnCreateStart(6000, 2000, 0);
    (void)pClamp->GetImpl()->OnCreateEnd(6000, 2000, 0);
}

// The heating slide's burner and flame, holders, drop and pointed tube (the laboratory slide
// brings the lamp with its flame attached), a flame of three layers, and a lamp, a flame and a
// holder of kinds their classes do not know, which load and draw nothing.
void AddHeatingApparatus(CPgCollect* pBoard)
{
    (void)AddSampleHeating(BoardFuzzDocument(), pBoard);
    struct Kind {
        WORD wClass;
        LONG nOption;
    };
    static const Kind kKinds[] = {{CCPFlameIF::kTypeId, CCPFlameIF::kThreeLayers},
                                  {CCPLampIF::kTypeId, 2},
                                  {CCPFlameIF::kTypeId, 4},
                                  {CCPClipIF::kTypeId, 2}};
    int nAt = 1000;
    for (const Kind& kind : kKinds) {
        PgCreateParams params;
        params.nOption = kind.nOption;
        CPgBase* pHandle = Construct(pBoard, kind.wClass, {}, params);
        (void)pHandle->GetImpl()->OnCreateStart(nAt, 6500, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(nAt, 6500, 0);
        nAt += 1200;
    }
}

// The reagents slide's vessels (the funnel, dropper and bottles on the rotated-frame base, the
// separating funnel, the flask and the spoon), the bare base of class 16992, and a conical funnel
// dragged up and to the left, whose level is no number.
void AddReagentVessels(CPgCollect* pBoard)
{
    (void)AddSampleReagents(BoardFuzzDocument(), pBoard);
    CPgBase* pBase = Construct(pBoard, CCPIFBase2::kClassTypeId, {});
    (void)pBase->GetImpl()->OnCreateStart(9000, 6000, 0);
    (void)pBase->GetImpl()->OnCreateDrag(9400, 6600, 0);
    (void)pBase->GetImpl()->OnCreateEnd(9400, 6600, 0);
    CPgBase* pFunnel = Construct(pBoard, CCPPrickFillerIF::kClassTypeId, {});
    auto* pImpl = static_cast<CCPPrickFillerIF*>(pFunnel->GetImpl());
    (void)pImpl->OnCreateStart(9800, 7000, 0);
    (void)pImpl->OnCreateDrag(9000, 5000, 0);
    (void)pImpl->OnCreateEnd(9000, 5000, 0);
    pImpl->SetLevelRatio(std::nan(""));
}

// The titration slide's burettes, pipette, tubes and condenser (the bent tube fastened to two
// points, the condenser on a ring), a burette of a kind the class does not know, which draws no
// lower part, and a tube with two bends and a straight tube with every sleeve.
void AddTitrationApparatus(CPgCollect* pBoard)
{
    (void)AddSampleTitration(BoardFuzzDocument(), pBoard);
    PgCreateParams unknown;
    unknown.nOption = 5;
    CPgBase* pBurette = Construct(pBoard, CCPALAndACIF::kTypeId, {}, unknown);
    (void)pBurette->GetImpl()->OnCreateStart(1000, 1000, 0);
    (void)pBurette->GetImpl()->OnCreateEnd(1000, 1000, 0);
    for (WORD wClass : {static_cast<WORD>(CCPCurveDTubeIF::kTypeId), static_cast<WORD>(CCPSingleTubeIF::kTypeId)}) {
        CPgBase* pTube = Construct(pBoard, wClass, {});
        (void)pTube->GetImpl()->OnCreateStart(2000, 6000, 0);
        (void)pTube->GetImpl()->OnCreateDrag(3000, 6800, 0);
        (void)pTube->GetImpl()->OnCreateEnd(3000, 6800, 0);
        const BYTE byAll = 0x07;
        if (auto* pTwoBends = dynamic_cast<CCPCurveDTubeIF*>(pTube->GetImpl()))
            pTwoBends->SetTubeFlags(byAll);
        else if (auto* pStraight = dynamic_cast<CCPSingleTubeIF*>(pTube->GetImpl()))
            pStraight->SetTubeFlags(byAll);
    }
}

// The five images of a triangle: mirrored in a point, a similar copy, turned about a point,
// moved by a vector and scaled about a point.
void AddTransformedPolygons(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB)
{
    CPgBase* pSource = DrawPolygon(pBoard, CPgTriangleIF::kTypeId, RECT{1200, 4200, 2000, 4800});
    CPgBase* pAToB = Construct(pBoard, CPgVectorBy2PtIF::kTypeId, {pA, pB});
    PgCreateParams mirror;
    mirror.nOption = 0;
    (void)Construct(pBoard, CPgPolygonMirrorIF::kTypeId, {pSource, pA}, mirror);
    PgCreateParams similar;
    similar.nOption = 0;
    (void)Construct(pBoard, CPgPolygonByRatioIF::kTypeId, {pSource}, similar);
    (void)Construct(pBoard, CPgTriangleByRatioIF::kTypeId, {pSource}, similar);
    CPgVarVal angle(30.0);
    PgCreateParams turned;
    turned.pVarValue = &angle;
    (void)Construct(pBoard, CPgPolygonRotateBySelPtIF::kTypeId, {pSource, pA}, turned);
    (void)Construct(pBoard, CPgPolygonShiftByVectorIF::kTypeId, {pSource, pAToB});
    CPgVarVal ratio(-0.5);
    PgCreateParams scaled;
    scaled.pVarValue = &ratio;
    (void)Construct(pBoard, CPgPolygonResizeShiftIF::kTypeId, {pSource, pB}, scaled);
}

// The triangles slide: the three shapes that keep their form and a constant colouring the
// first through a colour control.
void AddShapedTrianglesAndColour(CPgCollect* pBoard)
{
    CPgBase* pEquilateral = DrawPolygon(pBoard, CPgDBTriangleIF::kTypeId, RECT{2300, 3400, 3900, 3400});
    (void)DrawPolygon(pBoard, CPgDYTriangleIF::kTypeId, RECT{4300, 3400, 5300, 4000});
    (void)DrawPolygon(pBoard, CPgDYZJTriangleIF::kTypeId, RECT{4300, 3400, 5900, 3400});
    CPgBase* pRightTriangle = DrawPolygon(pBoard, CPgZJTriangleIF::kTypeId, RECT{6400, 3400, 7900, 4800});
    // The right triangle's altitude, a median on a point and its opposite side, and a mid-line.
    const auto* pCorners = static_cast<const CPgPolygonIFBase*>(pRightTriangle->GetImpl());
    PgCreateParams altitude;
    altitude.nOption = kPgTriangleAltitude;
    (void)Construct(pBoard, CPgTriangleHMDIF::kTypeId, {pCorners->GetVertex(0), pCorners->GetVertex(1), pCorners->GetVertex(2)},
                    altitude);
    PgCreateParams median;
    median.nOption = kPgTriangleMedian;
    (void)Construct(pBoard, CPgTriangleHMDIF::kTypeId, {pCorners->GetEdge(0), pCorners->GetVertex(0)}, median);
    (void)Construct(pBoard, CPgTriangleMidPosLineIF::kTypeId,
                    {pCorners->GetVertex(0), pCorners->GetVertex(1), pCorners->GetVertex(2)});
    PgConstParams constant;
    PgCreateParams constParams;
    constParams.dValue = 0.25;
    constParams.pExtra = &constant;
    CPgBase* pValue = Construct(pBoard, CPgVarConstIF::kTypeId, {}, constParams);
    PARAMCOLOR settings = {0, 0, 0.0, 1.0, 2, 0};
    PgCreateParams control;
    control.pExtra = &settings;
    (void)Construct(pBoard, CPgColorControlIF::kTypeId, {pEquilateral, pValue}, control);
    // A point fill of four points and the lens of two circles.
    std::vector<CPgBase*> points;
    for (POINT pt : {POINT{4300, 5300}, POINT{5300, 5200}, POINT{5600, 6100}, POINT{4400, 6300}}) {
        points.push_back(CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard));
        static_cast<CPgPointIF*>(points.back()->GetImpl())->SetPos(pt.x, pt.y);
        pBoard->AppendElement(points.back());
    }
    SFillStyle fill(kFillSolid, RGB(168, 216, 232), 0, -1);
    SFillBorder border;
    PgCreateParams fillParams;
    fillParams.nOption = 1;
    fillParams.pExtra = &fill;
    fillParams.pEndSnap = &border;
    (void)Construct(pBoard, CPgPtPolygonFillIF::kTypeId, {points[0], points[1], points[2], points[3]}, fillParams);
    CPgBase* pLeft = Construct(pBoard, CPgCircleIF::kTypeId, {});
    CPgBase* pRight = Construct(pBoard, CPgCircleIF::kTypeId, {});
    static_cast<CPgCircleIF*>(pLeft->GetImpl())->SetShapeRect(5900, 5300, 7100, 6500);
    static_cast<CPgCircleIF*>(pRight->GetImpl())->SetShapeRect(6700, 5300, 7900, 6500);
    (void)Construct(pBoard, CPgRgnCombineFillIF::kTypeId, {pLeft, pRight}, fillParams);
}

CPgCollect* SampleBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->Settings().byVerticalGrid = 1;
    pBoard->Settings().byHorizontalGrid = 1;
    pBoard->SetShown(TRUE);
    for (int i = 0; i < 2; ++i) {
        CPgBase* pElement = CreatePgObject(CPgInterface::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        pElement->GetImpl()->SetBoundRect(2000 + 500 * i, 3000, 2400 + 500 * i, 3400);
        pBoard->AppendElement(pElement);
    }
    pBoard->GetObjects().back()->GetImpl()->SetHighlighted(TRUE);
    CPtrArray parents;
    for (POINT pt : kSamplePoints) {
        CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(pt.x, pt.y);
        pBoard->AppendElement(pPoint);
        parents.Add(pPoint);
    }
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointMirrorIF::kTypeId);
    params.nOption = 0;
    params.pParents = &parents;
    CPgBase* pMirror = CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard);
    pBoard->AppendElement(pMirror);
    // The first point turned about the second by 30 degrees.
    CPgVarVal angle(30.0);
    params.wImplClass = static_cast<WORD>(CPgPointRotateBySelPtIF::kTypeId);
    params.pVarValue = &angle;
    pBoard->AppendElement(CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard));
    AddLines(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]), static_cast<CPgBase*>(parents[2]));
    AddVariables(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]),
                 static_cast<CPgBase*>(parents[2]));
    // Letter marks on the three points, the last with a subscript.
    for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
        if (i == parents.GetSize() - 1) {
            while (pBoard->GetLabelLetter() != u'Z')
                pBoard->AdvanceLabelLetter();
            pBoard->AdvanceLabelLetter();
        }
        pBoard->AppendElement(pBoard->CreateMarkFor(static_cast<CPgBase*>(parents[i]), TRUE));
    }
    // A rich-text label on the reflection: its text object follows the label record.
    pBoard->AppendElement(pBoard->CreateRichTextMarkFor(pMirror, CString(u"中位线")));
    AddPolygons(pBoard);
    AddShapedTrianglesAndColour(pBoard);
    AddTransformedPolygons(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]));
    AddCircles(pBoard);
    AddMotions(pBoard, pBoard->GetObjects().back(), static_cast<CPgBase*>(parents[0]));
    AddFigureCircles(pBoard);
    AddTangentCirclesAndArc(pBoard);
    (void)Construct(pBoard, CPgCirleBy2PtIF::kTypeId, {static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[2])});
    CPgBase* pOnB = Construct(pBoard, CPgPtCircleIF::kTypeId, {static_cast<CPgBase*>(parents[1])});
    (void)pOnB->GetImpl()->OnCreateStart(kSamplePoints[1].x + 400, kSamplePoints[1].y, 0);
    (void)pOnB->GetImpl()->OnCreateEnd(kSamplePoints[1].x + 400, kSamplePoints[1].y + 300, 0);
    AddTransformedCircles(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]),
                          static_cast<CPgBase*>(parents[2]));
    AddTransformedLines(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]),
                        static_cast<CPgBase*>(parents[2]));
    AddRemainingElements(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]),
                         static_cast<CPgBase*>(parents[2]));
    // The constructions slide's lines on lines and circles, link lines and divided segment.
    (void)AddSampleConstructions(BoardFuzzDocument(), pBoard);
    // The strokes slide's angle arc, foot mark, arrow, Bezier curves and freehand spline.
    (void)AddSampleStrokesAndCurves(BoardFuzzDocument(), pBoard);
    AddApparatusBase(pBoard);
    // The triangles slide's pictures: a PNG, a GIF and the GIF's turned copy.
    (void)AddSampleBoardPictures(BoardFuzzDocument(), pBoard);
    // The strokes slide's 十, its strokes carried by its record.
    (void)AddSampleStrokeScript(BoardFuzzDocument(), pBoard, RECT{6200, 2800, 7000, 3600});
    AddChemistryApparatus(pBoard);
    AddStandApparatus(pBoard);
    AddHeatingApparatus(pBoard);
    AddReagentVessels(pBoard);
    AddTitrationApparatus(pBoard);
    pBoard->RecomputeAll();
    pBoard->AdvanceLabelLetter();
    return pBoard;
}


template <typename Write>
std::vector<BYTE> Record(Write write)
{
    CTempMemEasyFile file;
    write(&file);
    return BytesOf(*file.GetMemFile());
}

// The old graph: the drawable record, the settings in their old form and two records.
std::vector<BYTE> LegacyGraph(CPgCollect& board)
{
    return Record([&](CEasyFile* p) {
        (void)board.CDrawableObj::SaveToStream(p);
        const PgCoordSettings& s = board.Settings();
        for (const LineAttr& style : s.arrStyles)
            p->WriteLineStyle(&style);
        p->WriteLineEnd(&s.xArrow);
        p->WriteLineEnd(&s.yArrow);
        p->Write(&s.byXAxisShown, 11);
        for (LONG n : {s.nXUnitLength, s.nYUnitLength, s.nTickLength, s.nXSubdivisions, s.nYSubdivisions})
            p->WriteLong(n);
        for (double d : {0.0, 0.0, 1.0, 1.0})
            p->Write(&d, sizeof(d));
        for (const char* psz : {"X", "Y", "O"})
            p->WriteStringA(psz);
        p->WriteLong(4);
        // A line given by its equation through two points, its int32 fields padded to 8 bytes.
        p->WriteWord(28100);
        p->WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + 64));
        for (LONG n : {LONG{9}, LONG{0}, LONG{0}, LONG{100}, LONG{100}, LONG{0}})
            p->WriteLong(n);
        LineAttr lineStyle;
        p->WriteLineStyle(&lineStyle);
        p->WriteLong(3);
        p->WriteLong(0);
        for (double d : {-1.0, 1.0, 2.0, 0.5})
            p->Write(&d, sizeof(d));
        p->WriteLong(0);
        p->WriteLong(0);
        for (double d : {-1.0, 2.0})
            p->Write(&d, sizeof(d));
        // An ellipse of semi-axes 2 and 1 about (1, 0.5), turned by 30 degrees.
        p->WriteWord(28150);
        p->WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + 64));
        for (LONG n : {LONG{10}, LONG{0}, LONG{0}, LONG{100}, LONG{100}, LONG{3000}})
            p->WriteLong(n);
        p->WriteLineStyle(&lineStyle);
        p->WriteLong(2);
        p->WriteLong(0);
        for (double d : {2.0, 1.0, 1.0, 0.5})
            p->Write(&d, sizeof(d));
        p->WriteLong(0);
        p->WriteLong(0);
        for (double d : {0.0, 0.0})
            p->Write(&d, sizeof(d));
        for (WORD wOld : {WORD{28120}, WORD{28160}}) {
            p->WriteWord(wOld);
            p->WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + 8));
            for (LONG n : {LONG{7}, LONG{0}, LONG{0}, LONG{100}, LONG{100}, LONG{0}})
                p->WriteLong(n);
            LineAttr style;
            p->WriteLineStyle(&style);
            p->WriteLong(1);
            p->WriteLong(2);
        }
    });
}

std::vector<BYTE> UnknownMeasureKind()
{
    CPgCollect* pBoard = NewFuzzBoard();
    CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
    static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(3000, 4000);
    pBoard->AppendElement(pPoint);
    PgCreateParams measure;
    measure.nOption = kPgMeasureX;
    CPgBase* pMeasure = Construct(pBoard, CPgVarMeasureIF::kTypeId, {pPoint}, measure);
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); });
    // The measure's entry: its class and id, then the base and variable records, then the kind.
    const WORD wClass = static_cast<WORD>(CPgVarMeasureIF::kTypeId);
    const LONG nId = pMeasure->GetObjectId();
    for (size_t at = 0; at + 6 <= bytes.size(); ++at) {
        if (std::memcmp(&bytes[at], &wClass, 2) != 0 || std::memcmp(&bytes[at + 2], &nId, 4) != 0)
            continue;
        const size_t nKindAt = at + 6 + kPgBaseRecordSize + kPgVarRecordSize;
        const WORD wUnknown = 14;
        if (nKindAt + 2 <= bytes.size())
            std::memcpy(&bytes[nKindAt], &wUnknown, 2);
        break;
    }
    DestroyDrawableObject(pBoard);
    return bytes;
}

// A board of one free triangle in the form the writer gives, with the triangle's stored vertex
// count replaced by the one given: the count stands after the element's 88-byte base record.
template <typename Write, typename WriteElement>
std::vector<BYTE> DamagedCount(LONG nCount, Write write, WriteElement writeElement)
{
    CPgCollect* pBoard = NewFuzzBoard();
    CPgBase* pTriangle = DrawPolygon(pBoard, CPgTriangleIF::kTypeId, RECT{1000, 1000, 1900, 1600});
    std::vector<BYTE> board = Record([&](CEasyFile* p) { write(pBoard, p); });
    const std::vector<BYTE> element = Record([&](CEasyFile* p) { writeElement(pTriangle->GetImpl(), p); });
    DestroyDrawableObject(pBoard);
    const auto at = std::search(board.begin(), board.end(), element.begin(), element.end());
    if (at == board.end() || element.size() < 92)
        return {};
    std::memcpy(&*(at + 88), &nCount, sizeof(nCount));
    return board;
}

// A board of every physics apparatus class and variant, as the creation drag makes them: a
// ball and a sun, a cart turned by 30 degrees with its hubs shown, a floor, a turned weight,
// calibrated masses, a tuning fork turned the other way, and the three U-tubes holding no
// liquid, three and four.
CPgCollect* ApparatusBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    auto create = [&](WORD wClass, LONG nVariant, RECT rc) {
        PgCreateParams params;
        params.nOption = nVariant;
        CPgBase* pHandle = Construct(pBoard, wClass, {}, params);
        (void)pHandle->GetImpl()->OnCreateStart(rc.left, rc.top, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(rc.right, rc.bottom, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(rc.right, rc.bottom, 0);
        return pHandle;
    };
    (void)create(CGPBallIF::kTypeId, kGPBallVariantBall, RECT{1000, 1000, 1500, 1500});
    (void)create(CGPBallIF::kTypeId, kGPBallVariantSun, RECT{2000, 1000, 2000, 1000});
    CPgBase* pCar = create(CGPCarIF::kTypeId, kPgNoOption, RECT{3000, 1000, 3800, 1400});
    static_cast<CGPCarIF*>(pCar->GetImpl())->SetCarFlags(kGPCarHubs);
    pCar->GetImpl()->RotateBy(3000, 3400, 1200);
    (void)create(CGPWallIF::kTypeId, kPgNoOption, RECT{1000, 3000, 4000, 3000});
    CPgBase* pClog = create(CGPClogIF::kTypeId, kPgNoOption, RECT{5000, 1000, 5600, 1800});
    pClog->GetImpl()->RotateBy(1500, 5300, 1400);
    (void)create(CGPPoiseIF::kTypeId, kPgNoOption, RECT{6000, 1000, 6000, 1000});
    CPgBase* pFork = create(CGPForkIF::kTypeId, kPgNoOption, RECT{7000, 1000, 7500, 2200});
    pFork->GetImpl()->RotateBy(33500, 7250, 1600);
    const BYTE arrCounts[] = {0, 3, 4};
    for (BYTE byVariant : {kGPUTubeClosedArm, kGPUTubeOpen, kGPUTubeSideTubes}) {
        const int x = 1000 + 1500 * byVariant;
        CPgBase* pTube = create(CGPUTubeIF::kTypeId, byVariant, RECT{x, 4000, x + 700, 5200});
        UTUBEPARAM* pParam = static_cast<CGPUTubeIF*>(pTube->GetImpl())->GetParam();
        pParam->segmentCount = arrCounts[byVariant];
        pParam->segments[2][0] = 0.3;
        pParam->segments[2][1] = 0.6;
        pParam->surfaceType = byVariant == kGPUTubeOpen ? kMeniscusConcave : kMeniscusConvex;
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// A board of every circuit symbol kind, each between two terminals, one of them turned and one
// with a custom text, and connection pieces of both variants, the second turned, with a wider
// wire style.
// Every kind of magnetic field (one turned), every winding form of the coil (one with a damaged
// turn count drawn as 1000) and a dial and a sound wave.
CPgCollect* FieldSymbolsBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    auto drag = [&](WORD wClass, LONG nOption, POINT a, POINT b) {
        PgCreateParams params;
        params.nOption = nOption;
        CPgBase* pHandle = Construct(pBoard, wClass, {}, params);
        (void)pHandle->GetImpl()->OnCreateStart(a.x, a.y, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(b.x, b.y, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(b.x, b.y, 0);
        return pHandle->GetImpl();
    };
    for (BYTE byKind = kFieldInto; byKind <= kFieldRight; ++byKind) {
        const LONG x = 300 + byKind * 1100;
        CPgInterface* pField = drag(CGPMagneticFieldIF::kTypeId, byKind, POINT{x, 300}, POINT{x + 1000, 1300});
        if (byKind == kFieldUp)
            pField->RotateBy(3000, x + 500, 800);
    }
    int nRow = 0;
    for (WORD wKind : {1, 2, 3, 4, 9, 10, 16}) {
        const LONG y = 1800 + nRow * 500;
        auto* pCoil = static_cast<CGPSWindingIF*>(
            drag(CGPSWindingIF::kTypeId, wKind, POINT{400, y}, POINT{1800 + nRow * 100, y + nRow * 60}));
        if (nRow == 6)
            pCoil->SetTurns(kWindingMostTurns);
        ++nRow;
    }
    (void)drag(CGPDialPlateIF::kTypeId, kDialKindPlate, POINT{3000, 2000}, POINT{4200, 3200});
    auto* pWave = static_cast<CGPDialPlateIF*>(
        drag(CGPDialPlateIF::kTypeId, kDialKindWave, POINT{4500, 2000}, POINT{5300, 2800}));
    pWave->GetRecord()->nEndAngle = pWave->GetRecord()->nStartAngle;
    pBoard->RecomputeAll();
    return pBoard;
}

CPgCollect* CircuitBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    static const BYTE kKinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  16, 33, 48, 49,
                                  50, 51, 52, 53, 54, 64, 65, 80, 81, 82, 83, 84, 85};
    int nRow = 0;
    for (BYTE byKind : kKinds) {
        PgCreateParams params;
        params.nOption = byKind;
        CPgBase* pHandle = Construct(pBoard, CGPElectricLightIF::kTypeId, {}, params);
        const int x = 500 + (nRow % 4) * 1500, y = 500 + (nRow / 4) * 600;
        (void)pHandle->GetImpl()->OnCreateStart(x, y, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(x + 1200, y + (byKind == 81 ? 400 : 0), 0);
        (void)pHandle->GetImpl()->OnCreateEnd(x + 1200, y, 0);
        if (byKind == 6) {
            SEleLightRecord* pRecord = static_cast<CGPElectricLightIF*>(pHandle->GetImpl())->GetRecord();
            pRecord->szSymbol[0] = 0xA6;
            pRecord->szSymbol[1] = 0xB8;
        }
        ++nRow;
    }
    for (BYTE byVariant : {kCircuitSingleBus, kCircuitBridge}) {
        PgCreateParams params;
        params.nOption = byVariant;
        params.nSecond = byVariant == kCircuitSingleBus ? 2 : 1;
        params.nThird = 3;
        CPgBase* pHandle = Construct(pBoard, CGPCircuitIF::kTypeId, {}, params);
        const int x = 1000 + byVariant * 2000;
        (void)pHandle->GetImpl()->OnCreateStart(x, 5500, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(x + 900, 6300, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(x + 900, 6300, 0);
        auto* pPiece = static_cast<CGPCircuitIF*>(pHandle->GetImpl());
        pPiece->GetWireStyle()->nWidth = 50;
        if (byVariant == kCircuitBridge)
            pPiece->RotateBy(4500, x + 450, 5900);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// A board of the power sources (counted cells and a group), the five switch and triode forms,
// the seven bell forms, a rheostat and the two windings, one of each family turned.
CPgCollect* CircuitSymbolsBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    int nSlot = 0;
    auto create = [&](WORD wClass, LONG nVariant, int nDragX, int nDragY) {
        PgCreateParams params;
        params.nOption = nVariant;
        CPgBase* pHandle = Construct(pBoard, wClass, {}, params);
        const int x = 500 + (nSlot % 5) * 1400, y = 500 + (nSlot / 5) * 1300;
        ++nSlot;
        (void)pHandle->GetImpl()->OnCreateStart(x, y, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(x + nDragX, y + nDragY, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(x + nDragX, y + nDragY, 0);
        return pHandle->GetImpl();
    };
    create(CGPESourceIF::kTypeId, kPgNoOption, 1000, 300);
    auto* pGroup = static_cast<CGPESourceIF*>(create(CGPESourceIF::kTypeId, kPgNoOption, 900, 0));
    pGroup->GetBlock()->byKind = kESourceGroup;
    pGroup->GetBlock()->nPositiveLeft = 0;
    pGroup->Recompute();
    for (BYTE byVariant : {kSwitchOpen, kSwitchUpper, kSwitchLower, kTriodeOuter, kTriodeInner}) {
        CPgInterface* pSwitch = create(CGPThreeSwitchIF::kTypeId, byVariant, 900, 300);
        if (byVariant == kTriodeOuter)
            pSwitch->RotateBy(3000, pSwitch->GetRefPointPtr()->x, pSwitch->GetRefPointPtr()->y);
    }
    for (BYTE byVariant = kBellBell; byVariant <= kBellSpeaker; ++byVariant) {
        CPgInterface* pBell = create(CGPEBellIF::kTypeId, byVariant, 600, 600);
        if (byVariant == kBellAntenna)
            pBell->RotateBy(9000, pBell->GetRefPointPtr()->x, pBell->GetRefPointPtr()->y);
    }
    CPgInterface* pRheostat = create(CGPSlidingRheostatIF::kTypeId, kPgNoOption, 1200, 400);
    pRheostat->RotateBy(3000, pRheostat->GetRefPointPtr()->x, pRheostat->GetRefPointPtr()->y);
    create(CGPWindingIF::kTypeId, 1, 400, 900);
    CPgInterface* pWinding = create(CGPWindingIF::kTypeId, 0, 400, 900);
    pWinding->RotateBy(9000, pWinding->GetRefPointPtr()->x, pWinding->GetRefPointPtr()->y);
    pBoard->RecomputeAll();
    return pBoard;
}

// A board of every measuring and optics class and variant: rulers along and across their drag,
// one turned and one counting from a negative start, lens symbols of both variants with one
// centre dragged off the middle, both lenses (the biconvex one turned), both mirrors, a
// micrometer, and calipers of 10, 20, 50 and 0 divisions, one reading less than nothing.
CPgCollect* MeasureOpticsBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    auto create = [&](WORD wClass, LONG nVariant, RECT rc) {
        PgCreateParams params;
        params.nOption = nVariant;
        CPgBase* pHandle = Construct(pBoard, wClass, {}, params);
        (void)pHandle->GetImpl()->OnCreateStart(rc.left, rc.top, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(rc.right, rc.bottom, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(rc.right, rc.bottom, 0);
        return pHandle;
    };
    CPgBase* pRuler = create(CGPRulerIF::kTypeId, kPgNoOption, RECT{500, 500, 500, 500});
    static_cast<CGPRulerIF*>(pRuler->GetImpl())->SetStartValue(-4);
    CPgBase* pTurned = create(CGPRulerIF::kTypeId, kPgNoOption, RECT{4500, 500, 5000, 3000});
    pTurned->GetImpl()->RotateBy(1200, 4700, 1700);
    for (BYTE byVariant : {CGPAoTuTouJingSimpleIF::kVariantConcave, CGPAoTuTouJingSimpleIF::kVariantConvex}) {
        const int x = 500 + 600 * byVariant;
        CPgBase* pSymbol = create(CGPAoTuTouJingSimpleIF::kTypeId, byVariant, RECT{x, 1500, x, 1500});
        if (byVariant == CGPAoTuTouJingSimpleIF::kVariantConvex) {
            PgDragRecord record;
            record.ptStart = record.ptPrevious = static_cast<CGPAoTuTouJingSimpleIF*>(pSymbol->GetImpl())->GetCentre();
            record.ptCurrent = POINT{x + 100, 1800};
            pSymbol->GetImpl()->SetHitCode(kLensSymbolCentreHandle);
            pSymbol->GetImpl()->BeginReshape(&record);
            pSymbol->GetImpl()->ReshapeStep(&record);
            pSymbol->GetImpl()->EndReshape(&record);
        }
    }
    (void)create(CGPConcaveAoIF::kTypeId, kPgNoOption, RECT{2000, 1500, 2000, 1500});
    CPgBase* pConvex = create(CGPConcaveTuIF::kTypeId, kPgNoOption, RECT{2800, 1500, 3300, 3000});
    pConvex->GetImpl()->RotateBy(4500, 3000, 2200);
    for (BYTE byVariant : {CGPConcaveIF::kVariantConvex, CGPConcaveIF::kVariantConcave})
        (void)create(CGPConcaveIF::kTypeId, byVariant, RECT{500 + 2000 * byVariant, 3500, 500 + 2000 * byVariant, 4500});
    (void)create(CGPMicroMeterIF::kClassTypeId, kPgNoOption, RECT{500, 5500, 500, 5500});
    const BYTE arrDivisions[] = {10, 20, 50, 0};
    for (int i = 0; i < 4; ++i) {
        const int x = 3000 + 700 * i;
        CPgBase* pCaliper = create(CGPVernierCaliperIF::kClassTypeId, kPgNoOption, RECT{x, 5500, x + 600, 6100});
        auto* pImpl = static_cast<CGPVernierCaliperIF*>(pCaliper->GetImpl());
        pImpl->SetDivisions(arrDivisions[i]);
        pImpl->SetReading(i == 3 ? -12345 : 123450 + 111111 * i);
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// The board's stream with the child count of its first element of the class set to nCount.
template <class T>
std::vector<BYTE> WithChildCount(CPgCollect& board, LONG nCount)
{
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    for (CPgBase* pElement : board.GetObjects()) {
        if (dynamic_cast<T*>(pElement->GetImpl()) == nullptr)
            continue;
        const std::vector<BYTE> element = Record([&](CEasyFile* p) { (void)pElement->GetImpl()->SaveToStream(p); });
        const auto at = std::search(bytes.begin(), bytes.end(), element.begin(), element.end());
        if (at != bytes.end() && element.size() >= 92)
            std::memcpy(&*(at + 88), &nCount, sizeof(nCount));
        break;
    }
    return bytes;
}

// The board's stream as a file of rulers at 0x300 writes it: no label colour after the font.
std::vector<BYTE> WithoutRulerColours(CPgCollect& board)
{
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    for (CPgBase* pElement : board.GetObjects()) {
        if (dynamic_cast<CGPRulerIF*>(pElement->GetImpl()) == nullptr)
            continue;
        const std::vector<BYTE> element = Record([&](CEasyFile* p) { (void)pElement->GetImpl()->SaveToStream(p); });
        const auto at = std::search(bytes.begin(), bytes.end(), element.begin(), element.end());
        if (at != bytes.end())
            bytes.erase(at + static_cast<long>(element.size() - sizeof(COLORREF)), at + static_cast<long>(element.size()));
    }
    return bytes;
}

// The board's stream as a file of circuit pieces at 0x300 writes it: no wire style after a
// piece's layout block.
// The board's stream with the last line style of each element the test picks cut off, as a file
// of the class version before that line style was stored writes it.
std::vector<BYTE> WithoutLastLineStyles(CPgCollect& board, const std::function<bool(CPgInterface*)>& picks)
{
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    for (CPgBase* pElement : board.GetObjects()) {
        if (!picks(pElement->GetImpl()))
            continue;
        const std::vector<BYTE> element = Record([&](CEasyFile* p) { (void)pElement->GetImpl()->SaveToStream(p); });
        const auto at = std::search(bytes.begin(), bytes.end(), element.begin(), element.end());
        if (at != bytes.end())
            bytes.erase(at + static_cast<long>(element.size() - sizeof(LineAttr)), at + static_cast<long>(element.size()));
    }
    return bytes;
}

std::vector<BYTE> WithoutWireStyles(CPgCollect& board)
{
    return WithoutLastLineStyles(board, [](CPgInterface* pImpl) { return dynamic_cast<CGPCircuitIF*>(pImpl) != nullptr; });
}

// A board of the gas generator with its tube lengthened and its levels moved, the three glass
// pieces (the thermometer with a wide scale line, the rod turned), a turned wooden block with
// its grain, and electron shell diagrams of an element and of typed shells with indices.
CPgCollect* GasAtomsBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    auto create = [&](WORD wClass, LONG nVariant, RECT rc) {
        PgCreateParams params;
        params.nOption = nVariant;
        CPgBase* pHandle = Construct(pBoard, wClass, {}, params);
        (void)pHandle->GetImpl()->OnCreateStart(rc.left, rc.top, 0);
        (void)pHandle->GetImpl()->OnCreateDrag(rc.right, rc.bottom, 0);
        (void)pHandle->GetImpl()->OnCreateEnd(rc.right, rc.bottom, 0);
        return pHandle->GetImpl();
    };
    auto* pGenerator = static_cast<CCPProducerIF*>(create(CCPProducerIF::kTypeId, kPgNoOption, RECT{500, 500, 500, 3000}));
    pGenerator->SetTubeLength(900);
    pGenerator->SetLevels(0.1, 0.5);
    for (BYTE byVariant : {CCPWandIF::kGlassRod, CCPWandIF::kPointedTube, CCPWandIF::kThermometer}) {
        const int x = 3000 + 600 * byVariant;
        auto* pWand = static_cast<CCPWandIF*>(create(CCPWandIF::kTypeId, byVariant, RECT{x, 500, x + 300, 2500}));
        LineAttr scale = pWand->GetScaleLine();
        scale.nWidth = 50;
        scale.crColor = 0x0000FF;
        pWand->SetScaleLine(scale);
        if (byVariant == CCPWandIF::kGlassRod)
            pWand->RotateBy(4500, x, 1500);
    }
    auto* pBlock = static_cast<CCPWoodIF*>(create(CCPWoodIF::kTypeId, kPgNoOption, RECT{6000, 2000, 5000, 1200}));
    pBlock->SetFlags(CCPWoodIF::kGrainFlag);
    pBlock->RotateBy(3000, 5500, 1600);
    (void)create(CCPNuclearOutElectronIF::kTypeId, kPgNoOption, RECT{500, 4000, 2500, 5200});
    auto* pTyped = static_cast<CCPNuclearOutElectronIF*>(create(CCPNuclearOutElectronIF::kTypeId, kPgNoOption,
                                                                RECT{3000, 4000, 5000, 5500}));
    NuclearPageData data;
    std::memcpy(data.symbol, "Cl", 3);
    std::memcpy(data.upperLeft, "17", 3);
    std::memcpy(data.upperRight, "-", 2);
    data.customFlag = 1;
    data.shellCount = 3;
    data.shellElectrons[0] = 2;
    data.shellElectrons[1] = 8;
    data.shellElectrons[2] = 8;
    pTyped->ApplyPageData(data);
    pBoard->RecomputeAll();
    return pBoard;
}

// A U-tube whose record counts seven fills and holds them all, with a ball after it: the tube
// keeps four and the ball still loads.
std::vector<BYTE> UTubeOfSevenFills()
{
    CPgCollect* pBoard = NewFuzzBoard();
    PgCreateParams params;
    params.nOption = kGPUTubeOpen;
    CPgBase* pTube = Construct(pBoard, CGPUTubeIF::kTypeId, {}, params);
    auto* pImpl = static_cast<CGPUTubeIF*>(pTube->GetImpl());
    (void)pImpl->OnCreateStart(1000, 1000, 0);
    (void)pImpl->OnCreateEnd(1000, 1000, 0);
    pImpl->GetParam()->segmentCount = 4;
    params.nOption = kGPBallVariantBall;
    CPgBase* pBall = Construct(pBoard, CGPBallIF::kTypeId, {}, params);
    (void)pBall->GetImpl()->OnCreateStart(3000, 1000, 0);
    (void)pBall->GetImpl()->OnCreateEnd(3000, 1000, 0);
    std::vector<BYTE> board = Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); });
    const std::vector<BYTE> own = Record([&](CEasyFile* p) { (void)pImpl->SaveToStream(p); });
    DestroyDrawableObject(pBoard);
    const auto at = std::search(board.begin(), board.end(), own.begin(), own.end());
    if (at == board.end())
        return {};
    const size_t nRecordEnd = static_cast<size_t>(at - board.begin()) + own.size();
    const size_t nCountAt = nRecordEnd - 4 * sizeof(SFillStyle) - 2 * 36 - sizeof(SFillStyle) - sizeof(UTUBEPARAM) +
                            offsetof(UTUBEPARAM, segmentCount);
    board[nCountAt] = 7;
    const std::vector<BYTE> extra(3 * sizeof(SFillStyle), 0x21);
    board.insert(board.begin() + static_cast<long>(nRecordEnd), extra.begin(), extra.end());
    return board;
}

// A board of a free triangle and a square with their circumscribed and inscribed circles, a
// point on one of them, and the circle of three points on one line.
CPgCollect* FigureCircleBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    (void)DrawPolygon(pBoard, CPgTriangleIF::kTypeId, RECT{1000, 1000, 2600, 2200});
    PgCreateParams square;
    square.nClassWord = 4;
    square.nSecond = 800;
    CPgBase* pSquare = Construct(pBoard, CPgNRightPolyIF::kTypeId, {}, square);
    static_cast<CPgNRightPolyIF*>(pSquare->GetImpl())->SetCircle(POINT{4000, 2000}, 800);
    AddFigureCircles(pBoard);
    PgCreateParams onCircle;
    onCircle.ptClick = POINT{4000, 1000};
    (void)Construct(pBoard, CPgPtOnCircleIF::kTypeId, {pBoard->GetObjects().back()}, onCircle);
    pBoard->RecomputeAll();
    return pBoard;
}

CPgBase* DrawEllipse(CPgCollect* pBoard, RECT rc)
{
    CPgBase* pHandle = Construct(pBoard, CPgEllipseIF::kTypeId, {});
    (void)pHandle->GetImpl()->OnCreateStart(rc.left, rc.top, 0);
    (void)pHandle->GetImpl()->OnCreateDrag(rc.right, rc.bottom, 0);
    (void)pHandle->GetImpl()->OnCreateEnd(rc.right, rc.bottom, 0);
    return pHandle;
}

void DragEllipsePoint(CPgBase* pEllipse, int nHitCode, POINT ptRelease)
{
    PgDragRecord record;
    record.nHitCode = nHitCode;
    record.ptCurrent = ptRelease;
    pEllipse->GetImpl()->SetHitCode(nHitCode);
    pEllipse->GetImpl()->BeginReshape(&record);
    pEllipse->GetImpl()->ReshapeStep(&record);
    pEllipse->GetImpl()->EndReshape(&record);
}

CPgBase* FreePoint(CPgCollect* pBoard, POINT pt)
{
    CPgBase* pPoint = Construct(pBoard, CPgPointIF::kTypeId, {});
    static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(pt.x, pt.y);
    return pPoint;
}

// The lines built on an ellipse: a diameter, a radius, the tangent from a point above it and
// the two outer tangents to a smaller ellipse beside it.
void AddEllipseConstructions(CPgCollect* pBoard, CPgBase* pEllipse)
{
    PgCreateParams onCurve;
    onCurve.ptClick = POINT{5600, 4300};
    (void)Construct(pBoard, CPgCircleDiaIF::kTypeId, {pEllipse}, onCurve);
    onCurve.ptClick = POINT{4800, 5000};
    (void)Construct(pBoard, CPgCircleRadiusIF::kTypeId, {pEllipse}, onCurve);
    (void)Construct(pBoard, CPgPtTangentLineIF::kTypeId, {FreePoint(pBoard, POINT{4800, 3900}), pEllipse});
    CPgBase* pSmall = DrawEllipse(pBoard, RECT{6000, 4300, 6600, 4600});
    for (LONG nSide : {LONG{0}, LONG{1}}) {
        PgCreateParams outer;
        outer.nSecond = nSide;
        (void)Construct(pBoard, CPg2CircleTangentLineIF::kTypeId, {pEllipse, pSmall}, outer);
    }
}

// The ellipses slide's board: the dashed, sector and arc ellipses, the ellipse on two points,
// and the source with its two copies, its mirror image and its turned image; a shifted and a
// scaled image and the lines built on the source besides.
CPgCollect* EllipseBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    CPgBase* pDashed = DrawEllipse(pBoard, kSampleDashedEllipse);
    DragEllipsePoint(pDashed, kPgEllipseHitSplit1, kSampleDashedSplitRelease);
    DragEllipsePoint(DrawEllipse(pBoard, kSampleEllipseSector), kPgEllipseHitArcStart, kSampleSectorStartRelease);
    DragEllipsePoint(DrawEllipse(pBoard, kSampleEllipseArc), kPgEllipseHitArcStart, kSampleArcStartRelease);
    (void)Construct(pBoard, CPgEllipseBy2PtIF::kTypeId,
                    {FreePoint(pBoard, kSampleEllipseAxisEnds[0]), FreePoint(pBoard, kSampleEllipseAxisEnds[1])});
    CPgBase* pSource = DrawEllipse(pBoard, kSampleEllipseSource);
    for (LONG nMode : {LONG{1}, LONG{0}}) {
        PgCreateParams copy;
        copy.nOption = nMode;
        (void)Construct(pBoard, CPgEllipseByRatioIF::kTypeId, {pSource}, copy);
    }
    CPgBase* pSegment = Construct(pBoard, CPgDepend2PtLineIF::kTypeId,
                                  {FreePoint(pBoard, kSampleEllipseMirrorEnds[0]), FreePoint(pBoard, kSampleEllipseMirrorEnds[1])});
    PgCreateParams inLine;
    inLine.nOption = 1;
    (void)Construct(pBoard, CPgEllipseMirrorIF::kTypeId, {pSource, pSegment}, inLine);
    CPgBase* pCentre = FreePoint(pBoard, kSampleEllipseTurnCentre);
    CPgVarVal angle(kSampleEllipseTurnDegrees);
    PgCreateParams turned;
    turned.pVarValue = &angle;
    (void)Construct(pBoard, CPgEllipseRotateBySelPtIF::kTypeId, {pSource, pCentre}, turned);
    CPgBase* pVector = Construct(pBoard, CPgVectorBy2PtIF::kTypeId, {pCentre, FreePoint(pBoard, POINT{7000, 6000})});
    (void)Construct(pBoard, CPgEllipseShiftByVectorIF::kTypeId, {pSource, pVector});
    CPgVarVal ratio(-1.5);
    PgCreateParams scaled;
    scaled.pVarValue = &ratio;
    scaled.byMode = kPgResizeByVector;
    (void)Construct(pBoard, CPgEllipseResizeShiftIF::kTypeId, {pSource, pVector}, scaled);
    AddEllipseConstructions(pBoard, pSource);
    pBoard->RecomputeAll();
    return pBoard;
}

// The board's stream as a program wrote it whose ellipses had no second line style: each
// ellipse's 36 bytes after its frame, corners and arc mode left out.
std::vector<BYTE> WithoutSecondStyles(CPgCollect& board)
{
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    for (CPgBase* pElement : board.GetObjects()) {
        if (PgEllipseOf(pElement) == nullptr)
            continue;
        const std::vector<BYTE> element = Record([&](CEasyFile* p) { (void)pElement->GetImpl()->SaveToStream(p); });
        const auto at = std::search(bytes.begin(), bytes.end(), element.begin(), element.end());
        const auto nStyle = static_cast<long>(kPgBaseRecordSize + kPgEllipseFrameBytes);
        if (at != bytes.end())
            bytes.erase(at + nStyle, at + nStyle + static_cast<long>(sizeof(LineAttr)));
    }
    return bytes;
}

// The loaded-undo or loaded-redo form's bytes: the kind's place among the form's kinds, the
// stream's length, the stream, then the undo or redo record.
template <size_t N>
std::vector<BYTE> LoadedRecord(const int (&kinds)[N], int nKind, const std::vector<BYTE>& stream,
                               const std::vector<BYTE>& undo)
{
    const auto at = std::find(std::begin(kinds), std::end(kinds), nKind);
    std::vector<BYTE> bytes(1 + sizeof(LONG));
    bytes[0] = static_cast<BYTE>(at - std::begin(kinds));
    const LONG nLength = static_cast<LONG>(stream.size());
    std::memcpy(&bytes[1], &nLength, sizeof(nLength));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    bytes.insert(bytes.end(), undo.begin(), undo.end());
    return bytes;
}

std::vector<BYTE> LoadedUndo(int nKind, const std::vector<BYTE>& stream, const std::vector<BYTE>& undo)
{
    return LoadedRecord(kBoardFuzzUndoKinds, nKind, stream, undo);
}

std::vector<BYTE> LoadedRedo(int nKind, const std::vector<BYTE>& stream, const std::vector<BYTE>& redo)
{
    return LoadedRecord(kBoardFuzzRedoKinds, nKind, stream, redo);
}

// The board's undo and redo records on the board they were written for: a change and an
// insertion undone on the loaded board, a deletion undone on an empty one; a change redone on
// the loaded board, an insertion redone on an empty one.
void WriteLoadedUndoSeeds(const std::string& strFolder, const std::string& strName, CPgCollect& board)
{
    const std::vector<BYTE> stream = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    WriteTextSeed(strFolder, strName + "-undo-changed", kBoardFuzzLoadedUndo,
                  LoadedUndo(kUndoKindChanged, stream, BoardUndoRecord(board, kUndoKindChanged)));
    WriteTextSeed(strFolder, strName + "-undo-inserted", kBoardFuzzLoadedUndo,
                  LoadedUndo(kUndoKindInserted, stream, BoardUndoRecord(board, kUndoKindInserted)));
    WriteTextSeed(strFolder, strName + "-undo-deleted", kBoardFuzzLoadedUndo,
                  LoadedUndo(kUndoKindDeleted, {}, BoardUndoRecord(board, kUndoKindDeleted)));
    WriteTextSeed(strFolder, strName + "-redo-changed", kBoardFuzzLoadedRedo,
                  LoadedRedo(kUndoKindChanged, stream, BoardRedoRecord(board, kUndoKindChanged)));
    WriteTextSeed(strFolder, strName + "-redo-inserted", kBoardFuzzLoadedRedo,
                  LoadedRedo(kUndoKindInserted, {}, BoardRedoRecord(board, kUndoKindInserted)));
}

// The board's state with the elements a construction added (13), each as a new element's
// state, read from the board's stream.
void WriteElementsAddedSeed(const std::string& strFolder, const char* pszName, CPgCollect& board,
                            const std::vector<BYTE>& stream, const std::vector<CPgBase*>& arrAdded)
{
    constexpr int kUndoKindElementsAdded = 13;
    constexpr int kUndoKindNewElement = 9;
    std::vector<BYTE> added = BoardUndoRecord(board, kUndoKindElementsAdded);
    const LONG nCount = static_cast<LONG>(arrAdded.size());
    const BYTE* pCount = reinterpret_cast<const BYTE*>(&nCount);
    added.insert(added.end(), pCount, pCount + sizeof(nCount));
    for (CPgBase* pElement : arrAdded) {
        const std::vector<BYTE> element = ElementUndoRecord(*pElement, kUndoKindNewElement);
        added.insert(added.end(), element.begin(), element.end());
    }
    WriteTextSeed(strFolder, pszName, kBoardFuzzLoadedUndo, LoadedUndo(kUndoKindElementsAdded, stream, added));
}

// The board's parts of the step a construction from the selection writes (kind 23): the state
// of the board the others merge into (21), and the board's state with the elements the
// construction added (13): the board's last two; and the same with the elements the variable,
// vector and motion commands add: a measure, a constant, a vector, the buttons and the track.
void WriteConstructionUndoSeeds(const std::string& strFolder, CPgCollect& board)
{
    const std::vector<BYTE> stream = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    WriteTextSeed(strFolder, "construction-undo-merged", kBoardFuzzLoadedUndo,
                  LoadedUndo(kUndoKindBoardsMerged, stream, BoardUndoRecord(board, kUndoKindBoardsMerged)));
    const std::vector<CPgBase*>& arrObjects = board.GetObjects();
    const size_t nLast = std::min<size_t>(2, arrObjects.size());
    WriteElementsAddedSeed(strFolder, "construction-undo-added", board, stream,
                           std::vector<CPgBase*>(arrObjects.end() - static_cast<std::ptrdiff_t>(nLast), arrObjects.end()));
    constexpr WORD kVariableCommandClasses[] = {10802, 10801, 10821, 10720, 10735, 10730, 10740};
    std::vector<CPgBase*> arrVariables;
    for (WORD wClass : kVariableCommandClasses) {
        const auto it = std::find_if(arrObjects.begin(), arrObjects.end(), [wClass](CPgBase* p) {
            return p->GetImpl() != nullptr && p->GetImpl()->GetTypeId() == wClass;
        });
        if (it != arrObjects.end())
            arrVariables.push_back(*it);
    }
    WriteElementsAddedSeed(strFolder, "variable-undo-added", board, stream, arrVariables);
}

// A board furnished as a new one is (its axes, their names and the origin) with two points
// labelled A with the subscript 1 and 中 with the superscript 字.
CPgCollect* OldLabelBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->FurnishNewBoard();
    for (int i = 0; i < 2; ++i) {
        CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(kSamplePoints[i].x, kSamplePoints[i].y);
        pBoard->AppendElement(pPoint);
        CPgBase* pMark = pBoard->CreateMarkFor(pPoint, TRUE);
        pBoard->AppendElement(pMark);
        MarkLabelRecord& label = static_cast<CPgMarkIF*>(pMark->GetImpl())->Label();
        if (i == 0) {
            label.szSubscript[0] = u'1';
        } else {
            label.szText[0] = u'中';
            label.szSuperscript[0] = u'字';
        }
    }
    pBoard->RecomputeAll();
    return pBoard;
}

// A label record in an older form: the start of the record, then the face name, the text and
// the two scripts as UTF-16 (flagged by the top bit of the weight) or as 8-bit texts.
std::vector<BYTE> OlderLabelRecord(const MarkLabelRecord& label, BOOL bWide)
{
    constexpr size_t kHeadBytes = 36;
    MarkLabelRecord head = label;
    if (bWide)
        head.font.lfWeight |= static_cast<LONG>(0x80000000u);
    std::vector<BYTE> bytes(kHeadBytes);
    std::memcpy(bytes.data(), &head, kHeadBytes);
    const struct {
        const WCHAR* psz;
        int nLength;
    } texts[] = {{label.font.lfFaceName, LF_FACESIZE},
                 {label.szText, kMarkTextLength},
                 {label.szSuperscript, kMarkScriptLength},
                 {label.szSubscript, kMarkScriptLength}};
    for (const auto& text : texts) {
        std::vector<BYTE> field(static_cast<size_t>(text.nLength) * (bWide ? sizeof(WCHAR) : 1), 0);
        if (bWide)
            std::memcpy(field.data(), text.psz, field.size());
        else
            (void)WideCharToMultiByte(CP_ACP, 0, text.psz, -1, reinterpret_cast<char*>(field.data()), text.nLength - 1,
                                      nullptr, nullptr);
        field.back() = 0;
        bytes.insert(bytes.end(), field.begin(), field.end());
    }
    return bytes;
}

// The board's stream with every mark's label record put in an older form.
std::vector<BYTE> StreamWithOlderLabels(CPgCollect& board, BOOL bWide)
{
    std::vector<BYTE> stream = Record([&](CEasyFile* p) { (void)board.SaveToStream(p); });
    for (CPgBase* pHandle : board.GetObjects()) {
        const auto* pMark = dynamic_cast<const CPgMarkIF*>(pHandle->GetImpl());
        if (pMark == nullptr)
            continue;
        const auto* pCurrent = reinterpret_cast<const BYTE*>(&pMark->GetLabel());
        const auto at = std::search(stream.begin(), stream.end(), pCurrent, pCurrent + sizeof(MarkLabelRecord));
        if (at == stream.end())
            continue;
        const std::vector<BYTE> older = OlderLabelRecord(pMark->GetLabel(), bWide);
        const auto nAt = at - stream.begin();
        stream.erase(at, at + sizeof(MarkLabelRecord));
        stream.insert(stream.begin() + nAt, older.begin(), older.end());
    }
    return stream;
}

// A curve of the class from its creation block, listed on the board.
CPgBase* AddCurve(CPgCollect* pBoard, int nClass, const void* pBlock, LONG nClassWord = 0)
{
    PgCreateParams params;
    params.pExtra = const_cast<void*>(pBlock);
    params.nClassWord = nClassWord;
    return Construct(pBoard, nClass, {}, params);
}

CPgBase* AddGeneral(CPgCollect* pBoard, const WCHAR* pszFormula)
{
    AgGeneralParam block;
    block.range.dStart = 4.0;   // stored reversed
    block.range.dEnd = -4.0;
    block.pszFormula = pszFormula;
    return AddCurve(pBoard, CPgAgGeneralIF::kTypeId, &block);
}

// The function graphs slide's board: one curve of every kind, a polyline, the line y = 3 and
// its dots on the parabola, and formulas too long, outside ASCII or never compiling.
CPgCollect* CurveBoard(std::vector<CPgBase*>* pDamageable)
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    CPgBase* pLevel = AddGeneral(pBoard, u"3");
    PgEquationRecord parabola;
    parabola.first = 0.5;
    parabola.dRangeStart = -3.0;
    parabola.dRangeEnd = 3.0;
    CPgBase* pParabola = AddCurve(pBoard, CPgAgParabolaIF::kTypeId, &parabola);
    (void)AddGeneral(pBoard, u"x*x*x/8 - x");
    (void)AddGeneral(pBoard, u"x+");
    (void)AddGeneral(pBoard, u"x\u4e00");
    CString strLong(u"1");
    for (int i = 0; i < 700; ++i)
        strLong += u"+1";
    (void)AddGeneral(pBoard, strLong.GetString());
    PgAgHyperbolaBlock hyperbola;
    hyperbola.range.dStart = -6.0;
    hyperbola.range.dEnd = 6.0;
    (void)AddCurve(pBoard, CPgAgHyperbolaIF::kTypeId, &hyperbola);
    AgTrigonometricParam tangent;
    tangent.nTrigKind = kTrigTangent;
    tangent.xRange.dStart = -6.5;
    tangent.xRange.dEnd = 6.5;
    tangent.yRange.dStart = -4.0;
    tangent.yRange.dEnd = 4.0;
    (void)AddCurve(pBoard, CPgAgTrigonometricIF::kTypeId, &tangent);
    AGPL_PARAM logarithm;
    logarithm.nFunctionKind = 1;
    logarithm.xRange.dEnd = 8.0;
    (void)AddCurve(pBoard, CPgAgPowerLogIF::kTypeId, &logarithm);
    AgPolarParam rose;
    rose.range.dEnd = 1.0;
    rose.pszFormula = u"2*SIN(3*T)";
    rose.nAngleInPi = 1;
    (void)AddCurve(pBoard, CPgAgPolarIF::kTypeId, &rose);
    AgParamEquationParam lissajous;
    lissajous.pszFormulaX = u"3*sin(3*t)";
    lissajous.pszFormulaY = u"2*sin(2*t)";
    lissajous.range.dEnd = 6.3;
    (void)AddCurve(pBoard, CPgAgParamEquationIF::kTypeId, &lissajous);
    const DPOINT arrValues[] = {{-7, -4}, {-6, -2.5}, {-5, -3}, {-4, -1.5}};
    pDamageable->push_back(AddCurve(pBoard, CPgAgMultiLineIF::kTypeId, arrValues, 4));
    pDamageable->push_back(Construct(pBoard, CPgAgCrossDotIF::kTypeId, {pLevel, pParabola}));
    pBoard->RecomputeAll();
    return pBoard;
}

// The curve board's stream with the first count word after the element's base part (its 88
// bytes and, for a curve, the 24 reserved bytes) replaced by the one given.
std::vector<BYTE> DamagedCurveCount(CPgCollect* pBoard, CPgBase* pElement, UINT nAfter, LONG nCount)
{
    std::vector<BYTE> board = Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); });
    const std::vector<BYTE> element = Record([&](CEasyFile* p) { (void)pElement->GetImpl()->SaveToStream(p); });
    const auto at = std::search(board.begin(), board.end(), element.begin(), element.end());
    if (at == board.end() || element.size() < nAfter + sizeof(nCount))
        return {};
    std::memcpy(&*(at + nAfter), &nCount, sizeof(nCount));
    return board;
}

void WriteCurveSeeds(const std::string& strFolder)
{
    std::vector<CPgBase*> arrDamageable;
    CPgCollect* pBoard = CurveBoard(&arrDamageable);
    WriteTextSeed(strFolder, "curves-stream", kBoardFuzzStream,
                  Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); }));
    WriteTextSeed(strFolder, "curves-copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pBoard->SaveForCopy(p); }));
    WriteLoadedUndoSeeds(strFolder, "curves", *pBoard);
    // Polyline counts beyond their capacity or the point list's limit, dot counts beyond 128.
    const UINT nCurveBase = kPgBaseRecordSize + 24;
    for (LONG nCount : {LONG{1}, LONG{9000}, LONG{0x7FFFFFFF}})
        WriteTextSeed(strFolder, "polyline-count-" + std::to_string(nCount), kBoardFuzzStream,
                      DamagedCurveCount(pBoard, arrDamageable[0], nCurveBase + 4, nCount));
    for (LONG nCount : {LONG{129}, LONG{0x40000000}, LONG{-1}})
        WriteTextSeed(strFolder, "dots-count-" + std::to_string(nCount), kBoardFuzzStream,
                      DamagedCurveCount(pBoard, arrDamageable[1], kPgBaseRecordSize + 8, nCount));
    DestroyDrawableObject(pBoard);
}

// The board's copy record with each picture's file reference replaced by the file itself, as
// an older library item carries it; a length one beyond the bytes left when bOverlong.
std::vector<BYTE> InlinePictures(CPgCollect& board, BOOL bOverlong)
{
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { board.SaveForCopy(p); });
    for (CPgBase* pElement : board.GetObjects()) {
        auto* pPicture = dynamic_cast<CPgPictureIF*>(pElement->GetImpl());
        if (pPicture == nullptr)
            continue;
        const std::vector<BYTE> own = Record([&](CEasyFile* p) { pPicture->SaveForCopy(p); });
        const std::vector<BYTE> ref = Record([&](CEasyFile* p) { pPicture->GetPictureRef().SaveToStream(p); });
        const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
        if (at == bytes.end() || ref.size() > own.size())
            continue;
        std::vector<BYTE> file;
        if (std::FILE* pFile = std::fopen(Utf16ToUtf8(pPicture->GetPictureFilePath()).c_str(), "rb")) {
            BYTE buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pFile)) > 0;)
                file.insert(file.end(), buffer, buffer + n);
            std::fclose(pFile);
        }
        const std::vector<BYTE> inline_ = Record([&](CEasyFile* p) {
            p->WriteCString(pPicture->GetPictureRef().IsGif() ? CString(u"gif") : CString(u"png"));
            p->WriteLong(static_cast<LONG>(file.size()) + (bOverlong ? 1 : 0));
            p->Write(file.data(), static_cast<UINT>(file.size()));
        });
        const auto refAt = at + static_cast<std::ptrdiff_t>(own.size() - ref.size());
        const auto next = bytes.erase(refAt, refAt + static_cast<std::ptrdiff_t>(ref.size()));
        bytes.insert(next, inline_.begin(), inline_.end());
    }
    return bytes;
}

} // namespace make_board_seeds

namespace make_board_seeds {

// The strokes board in its stream form with the stored count of the first element of the class
// replaced: a u16 after the base record and the u16 owner flag for a Bezier curve, an int32
// right after the base record for a freehand line.
std::vector<BYTE> DamagedCurveCount(WORD wClass, LONG nCount)
{
    CPgCollect* pBoard = NewFuzzBoard();
    if (!AddSampleStrokesAndCurves(BoardFuzzDocument(), pBoard)) {
        DestroyDrawableObject(pBoard);
        return {};
    }
    std::vector<BYTE> bytes = Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); });
    const CPgBase* pCurve = nullptr;
    for (const CPgBase* pElement : pBoard->GetObjects()) {
        if (pCurve == nullptr && pElement->GetClassTypeId() == wClass)
            pCurve = pElement;
    }
    const LONG nId = pCurve != nullptr ? pCurve->GetObjectId() : -1;
    DestroyDrawableObject(pBoard);
    for (size_t at = 0; at + 6 <= bytes.size(); ++at) {
        if (std::memcmp(&bytes[at], &wClass, 2) != 0 || std::memcmp(&bytes[at + 2], &nId, 4) != 0)
            continue;
        const size_t nCountAt = at + 6 + kPgBaseRecordSize;
        if (wClass == CPgHandDrawIF::kTypeId && nCountAt + 4 <= bytes.size()) {
            std::memcpy(&bytes[nCountAt], &nCount, 4);
        } else if (nCountAt + 4 <= bytes.size()) {
            const WORD wCount = static_cast<WORD>(nCount);
            std::memcpy(&bytes[nCountAt + 2], &wCount, 2);
        }
        break;
    }
    return bytes;
}

// One analytic label's stream record in the wide form, the same with its texts in 8 bits (the
// weight's bit 31 clear), and the wide one cut short inside its texts.
void WriteAnalyticLabelSeeds(const std::string& strFolder)
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgAgMarkIF::kTypeId);
    params.label = GetDefaultMarkStyle();
    std::u16string(u"y = x").copy(params.label.szText, kMarkTextLength - 1);
    params.label.szSuperscript[0] = u'3';
    params.label.szSubscript[0] = u'n';
    CPgBase* pLabel = CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard);
    pBoard->AppendElement(pLabel);
    const std::vector<BYTE> wide = Record([&](CEasyFile* p) { (void)pLabel->GetImpl()->SaveToStream(p); });
    WriteTextSeed(strFolder, "analytic-label-wide", kBoardFuzzAnalyticLabel, wide);
    // The record after the base and the offsets: 36 bytes of head, then the texts.
    const size_t nHead = wide.size() - kWideLabelRecordSize + 36;
    std::vector<BYTE> narrow(wide.begin(), wide.begin() + static_cast<long>(nHead));
    narrow[nHead - 36 + 8 + 16 + 3] &= 0x7F;
    std::vector<BYTE> texts(32 + 80 + 16 + 16, 0);
    std::memcpy(&texts[0], "Times New Roman", 15);
    std::memcpy(&texts[32], "y = x", 5);
    texts[112] = '3';
    texts[128] = 'n';
    narrow.insert(narrow.end(), texts.begin(), texts.end());
    WriteTextSeed(strFolder, "analytic-label-8bit", kBoardFuzzAnalyticLabel, narrow);
    WriteTextSeed(strFolder, "analytic-label-short", kBoardFuzzAnalyticLabel,
                  std::vector<BYTE>(wide.begin(), wide.begin() + static_cast<long>(nHead + 50)));
    DestroyDrawableObject(pBoard);
}

} // namespace make_board_seeds

int main(int argc, char** argv)
{
    using namespace make_board_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeBoardSeeds <folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    const std::string strFolder = argv[1];
    CPgCollect* pBoard = SampleBoard();
    WriteTextSeed(strFolder, "stream", kBoardFuzzStream,
                  Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); }));
    WriteTextSeed(strFolder, "copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pBoard->SaveForCopy(p); }));
    WriteTextSeed(strFolder, "state", kBoardFuzzState, Record([&](CEasyFile* p) { pBoard->WriteState(p); }));
    WriteTextSeed(strFolder, "undo-change", kBoardFuzzUndo, BoardChangeRecord(*pBoard));
    WriteTextSeed(strFolder, "legacy-graph", kBoardFuzzLegacy, LegacyGraph(*pBoard));
    // The same stream read as a file of older variable records: a multiplier in place of the
    // flags, kind and reserved word.
    WriteTextSeed(strFolder, "stream-old-variables", kBoardFuzzOldVariables,
                  Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); }));
    WriteTextSeed(strFolder, "stream-measure-kind-14", kBoardFuzzStream, UnknownMeasureKind());
    WriteLoadedUndoSeeds(strFolder, "board", *pBoard);
    WriteConstructionUndoSeeds(strFolder, *pBoard);
    WriteTextSeed(strFolder, "copy-inline-pictures", kBoardFuzzInlinePictures, InlinePictures(*pBoard, FALSE));
    WriteTextSeed(strFolder, "copy-inline-picture-overlong", kBoardFuzzInlinePictures, InlinePictures(*pBoard, TRUE));
    DestroyDrawableObject(pBoard);
    CPgCollect* pLabels = OldLabelBoard();
    WriteTextSeed(strFolder, "stream-old-labels-8bit", kBoardFuzzOldLabels, StreamWithOlderLabels(*pLabels, FALSE));
    WriteTextSeed(strFolder, "stream-old-labels-wide", kBoardFuzzOldLabels, StreamWithOlderLabels(*pLabels, TRUE));
    DestroyDrawableObject(pLabels);
    {
        CPgCollect* pEllipses = EllipseBoard();
        WriteTextSeed(strFolder, "ellipses-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pEllipses->SaveToStream(p); }));
        WriteTextSeed(strFolder, "ellipses-copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pEllipses->SaveForCopy(p); }));
        WriteTextSeed(strFolder, "ellipses-stream-0x300", kBoardFuzzOldEllipses, WithoutSecondStyles(*pEllipses));
        WriteLoadedUndoSeeds(strFolder, "ellipses", *pEllipses);
        DestroyDrawableObject(pEllipses);
    }
    {
        CPgCollect* pApparatus = ApparatusBoard();
        WriteTextSeed(strFolder, "apparatus-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pApparatus->SaveToStream(p); }));
        WriteTextSeed(strFolder, "apparatus-copy", kBoardFuzzCopy,
                      Record([&](CEasyFile* p) { pApparatus->SaveForCopy(p); }));
        WriteLoadedUndoSeeds(strFolder, "apparatus", *pApparatus);
        DestroyDrawableObject(pApparatus);
        WriteTextSeed(strFolder, "utube-seven-fills", kBoardFuzzStream, UTubeOfSevenFills());
    }
    {
        CPgCollect* pMeasure = MeasureOpticsBoard();
        WriteTextSeed(strFolder, "measure-optics-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pMeasure->SaveToStream(p); }));
        WriteTextSeed(strFolder, "measure-optics-copy", kBoardFuzzCopy,
                      Record([&](CEasyFile* p) { pMeasure->SaveForCopy(p); }));
        WriteTextSeed(strFolder, "measure-optics-stream-rulers-0x300", kBoardFuzzOldRulers, WithoutRulerColours(*pMeasure));
        WriteLoadedUndoSeeds(strFolder, "measure-optics", *pMeasure);
        DestroyDrawableObject(pMeasure);
    }
    {
        CPgCollect* pCircuit = CircuitBoard();
        WriteTextSeed(strFolder, "circuit-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pCircuit->SaveToStream(p); }));
        WriteTextSeed(strFolder, "circuit-copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pCircuit->SaveForCopy(p); }));
        WriteTextSeed(strFolder, "circuit-stream-0x300", kBoardFuzzOldCircuits, WithoutWireStyles(*pCircuit));
        WriteLoadedUndoSeeds(strFolder, "circuit", *pCircuit);
        DestroyDrawableObject(pCircuit);
    }
    {
        CPgCollect* pFields = FieldSymbolsBoard();
        WriteTextSeed(strFolder, "field-symbols-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pFields->SaveToStream(p); }));
        WriteTextSeed(strFolder, "field-symbols-copy", kBoardFuzzCopy,
                      Record([&](CEasyFile* p) { pFields->SaveForCopy(p); }));
        WriteLoadedUndoSeeds(strFolder, "field-symbols", *pFields);
        DestroyDrawableObject(pFields);
    }
    {
        CPgCollect* pSymbols = CircuitSymbolsBoard();
        WriteTextSeed(strFolder, "circuit-symbols-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pSymbols->SaveToStream(p); }));
        WriteTextSeed(strFolder, "circuit-symbols-copy", kBoardFuzzCopy,
                      Record([&](CEasyFile* p) { pSymbols->SaveForCopy(p); }));
        WriteLoadedUndoSeeds(strFolder, "circuit-symbols", *pSymbols);
        WriteTextSeed(strFolder, "rheostat-child-count-3", kBoardFuzzStream,
                      WithChildCount<CGPSlidingRheostatIF>(*pSymbols, 3));
        WriteTextSeed(strFolder, "bell-child-count-1", kBoardFuzzStream, WithChildCount<CGPEBellIF>(*pSymbols, 1));
        DestroyDrawableObject(pSymbols);
    }
    {
        CPgCollect* pGasAtoms = GasAtomsBoard();
        WriteTextSeed(strFolder, "gas-atoms-stream", kBoardFuzzStream,
                      Record([&](CEasyFile* p) { (void)pGasAtoms->SaveToStream(p); }));
        WriteTextSeed(strFolder, "gas-atoms-copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pGasAtoms->SaveForCopy(p); }));
        WriteTextSeed(strFolder, "gas-atoms-stream-0x300", kBoardFuzzOldWands,
                      WithoutLastLineStyles(*pGasAtoms, [](CPgInterface* pImpl) {
                          return dynamic_cast<CCPWandIF*>(pImpl) != nullptr;
                      }));
        WriteLoadedUndoSeeds(strFolder, "gas-atoms", *pGasAtoms);
        DestroyDrawableObject(pGasAtoms);
    }
    CPgCollect* pCircles = FigureCircleBoard();
    WriteLoadedUndoSeeds(strFolder, "figure-circles", *pCircles);
    DestroyDrawableObject(pCircles);
    WriteCurveSeeds(strFolder);
    // A Bezier count beyond the 252 slots or beyond the bytes left, a freehand count below zero
    // or beyond the bytes left: each element fails its load.
    for (LONG nCount : {LONG{253}, LONG{240}})
        WriteTextSeed(strFolder, "bezier-count-" + std::to_string(nCount), kBoardFuzzStream,
                      DamagedCurveCount(static_cast<WORD>(CPgBezierIF::kTypeId), nCount));
    for (LONG nCount : {LONG{-1}, LONG{100000}})
        WriteTextSeed(strFolder, "freehand-count-" + std::to_string(nCount), kBoardFuzzStream,
                      DamagedCurveCount(static_cast<WORD>(CPgHandDrawIF::kTypeId), nCount));
    WriteAnalyticLabelSeeds(strFolder);
    // 2 and 9000 lie outside 3 ... 8192; 60 vertices need more bytes than a triangle's record has.
    for (LONG nCount : {LONG{2}, LONG{9000}, LONG{60}}) {
        const std::string strCount = std::to_string(nCount);
        WriteTextSeed(strFolder, "polygon-count-" + strCount, kBoardFuzzStream,
                      DamagedCount(
                          nCount, [](CPgCollect* pB, CEasyFile* p) { (void)pB->SaveToStream(p); },
                          [](CPgInterface* pImpl, CEasyFile* p) { (void)pImpl->SaveToStream(p); }));
        WriteTextSeed(strFolder, "polygon-copy-count-" + strCount, kBoardFuzzCopy,
                      DamagedCount(
                          nCount, [](CPgCollect* pB, CEasyFile* p) { pB->SaveForCopy(p); },
                          [](CPgInterface* pImpl, CEasyFile* p) { pImpl->SaveForCopy(p); }));
    }
    return 0;
}
