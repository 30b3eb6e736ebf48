// What each variable, vector and motion command asks of the dialog library, with the defaults
// it shows, and the fields of the creation record the answer gives; the classes of the
// transformed copies by the family of their source; the colour control's edit path.

#include "view/QLViewGeometryVariables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgColorControlIF.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/shapes/PgVarIF.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/UndoRedo.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/SelectTool.h"
#include "view/VariableDialogExports.h"

namespace qlview_geometry_variable_asks {

// Turns a command number into a filled VariableAnswer. AskVariableDialog picks a helper, which
// seeds its dialog with defaults in the document's units, stores the accepted values in the answer
// and points the creation record at them. Because of those pointers the answer must outlive every
// use of the record. A missing export and a cancelled dialog both give FALSE. For the
// transformations, GetTransformedClass then chooses the class of each copy, while
// EditExistingColorControl changes a control already on the board instead of asking for a new one.
constexpr int kQuantityAngle = 1;
constexpr int kQuantityLength = 2;
constexpr double kDefaultAngleDegrees = 30.0;
constexpr double kDefaultVectorMillimetres = 10.0;
constexpr double kDefaultRatio = 0.5;
constexpr double kAxisRange = 3.14;
constexpr int kFunctionSheetKind = 16;
constexpr int kDefaultTrackSamples = 30;
constexpr int kColorRepeatBothWays = 2;
constexpr int kPropertiesAt = 100;

// The measure kind of each measure command, 35668 first.
constexpr LONG kMeasureKinds[] = {1, 2, 6, 3, 4, 5, 7, 8, 9, 10, 11, 12};
// The lookup in AskVariableDialog indexes the table by command offset without a check of its own,
// so the table must cover the range exactly: 35668 to 35679 is 12 commands and 12 entries. Command
// 35670 has offset 2 and gives kind 6.
static_assert(std::size(kMeasureKinds) == kCmdMeasureLast - kCmdMeasureFirst + 1);

// The classes a transformation makes, by the source's family: point, line, circle, polygon,
// ellipse; 0 where the command does not take the family.
struct TransformRow {
    UINT nCommand;
    WORD awClasses[5];
};
// Both scaling commands make the same classes; the record's byMode tells them apart, 1 with a
// vector and 2 about a point. Their 0 in the point column refuses points as sources.
constexpr TransformRow kTransforms[] = {
    {kCmdRotateAboutPoint, {10196, 10296, 10395, 10495, 10594}},
    {kCmdShiftByVector, {10197, 10297, 10396, 10496, 10595}},
    {kCmdScaleAndShift, {0, 10298, 10397, 10497, 10596}},
    {kCmdScaleAboutPoint, {0, 10298, 10397, 10497, 10596}},
};

// Triangles and rectangles share the polygon column. The -1 for other families must be tested
// before it is used as an index.
int FamilyColumn(int nFamily)
{
    switch (nFamily) {
    case kPgFamilyPoint: return 0;
    case kPgFamilyLine: return 1;
    case kPgFamilyCircle: return 2;
    case kPgFamilyPolygon:
    case kPgFamilyTriangle:
    case kPgFamilyRectangle: return 3;
    case kPgFamilyEllipse: return 4;
    default: return -1;
    }
}

PGVARPARAM Constant(double dValue, BYTE byUnit)
{
    PGVARPARAM param;
    param.dValue = dValue;
    param.byUnit = byUnit;
    return param;
}

// Keeps the chosen variable together with the number. The cast is unchecked, so pVariable has to
// hold an element pointer or null.
CPgVarVal ValueOf(const PGVARPARAM& param)
{
    CPgVarVal value;
    value.Set(static_cast<CPgBase*>(param.pVariable), param.dValue);
    return value;
}

// 30 degrees in the document's angle unit.
double DefaultAngle(const VariableUnits& units)
{
    // 30 degrees is about 0.5236 radians. Divided by a unit factor of pi/180 that gives 30 again,
    // and by a factor of 1 it stays 0.5236.
    return kDefaultAngleDegrees * (std::numbers::pi / 180.0) / PgUnitFactor(units.byAngleUnit, kQuantityAngle);
}

BOOL AskConstant(CPgCollect* pBoard, const VariableUnits& units, VariableAnswer* pAnswer)
{
    const PFN_KRVDLGGetConstVarValue pfnAsk = GetVariableDialogExports().pfnGetConstVarValue;
    if (pfnAsk == nullptr)
        return FALSE;
    CONSTVARPARAM settings;
    // Only a board with axes gets the range -3.14 to 3.14; otherwise the range that CONSTVARPARAM
    // starts with stays.
    if (GetEditCommandSite()->HasCoordinateSystem(pBoard)) {
        settings.dMinimum = -kAxisRange;
        settings.dMaximum = kAxisRange;
    }
    settings.nPrecision = units.nPrecision;
    double dValue = 0.0;
    if (pfnAsk(&dValue, &settings) == 0)
        return FALSE;
    // Stored only after the dialog was accepted, so a cancel leaves the answer as it was. The
    // record points at the answer's copy because the local settings end with this function.
    pAnswer->constant = settings;
    pAnswer->fields.dValue = dValue;
    pAnswer->fields.pExtra = &pAnswer->constant;
    return TRUE;
}

BOOL AskVariablePoint(CPgCollect* pBoard, const VariableUnits& units, VariableAnswer* pAnswer)
{
    const PFN_KRVDLGGetVarPointParam pfnAsk = GetVariableDialogExports().pfnGetVarPointParam;
    if (pfnAsk == nullptr)
        return FALSE;
    int nMode = 0;
    int nUnitFlags = 0;
    PGVARPARAM x = Constant(kDefaultRatio, 0);
    // One byte carries two settings: the precision class in the high four bits and the angle unit
    // in the low four. Class 2 with unit 1 gives 0x21.
    PGVARPARAM y = Constant(kDefaultRatio, static_cast<BYTE>((units.byPrecisionClass << 4) | units.byAngleUnit));
    if (pfnAsk(pBoard, &nMode, &nUnitFlags, &x, &y) == 0)
        return FALSE;
    pAnswer->first = ValueOf(x);
    pAnswer->second = ValueOf(y);
    pAnswer->fields.pExtra = &pAnswer->first;
    pAnswer->fields.pEndSnap = &pAnswer->second;
    // Read back from y rather than from the document's units, so a unit or precision changed in
    // the dialog reaches the record.
    pAnswer->fields.byMode = y.byUnit;
    pAnswer->fields.nClassWord = nMode;
    return TRUE;
}

// A ratio or an angle asked through one of the value dialogs, kept as the variable value.
BOOL AskValue(PFN_KRVDLGGetVarValue pfnAsk, CPgCollect* pBoard, PGVARPARAM param, VariableAnswer* pAnswer)
{
    // The parameter is passed by value, so the dialog edits a local copy and the caller's default
    // is not touched. The null test comes first because the export may not be bound.
    if (pfnAsk == nullptr || pfnAsk(pBoard, &param) == 0)
        return FALSE;
    pAnswer->varValue = ValueOf(param);
    pAnswer->fields.pVarValue = &pAnswer->varValue;
    return TRUE;
}

BOOL AskAngle(CPgCollect* pBoard, const VariableUnits& units, VariableAnswer* pAnswer)
{
    // The default is converted with the same unit that is passed beside it, so the dialog starts
    // at 30 degrees whichever angle unit the document uses.
    if (!AskValue(GetVariableDialogExports().pfnGetVarAngle, pBoard, Constant(DefaultAngle(units), units.byAngleUnit),
                  pAnswer))
        return FALSE;
    // The option names the unit; the rotations read it from the fourth parameter.
    pAnswer->fields.nOption = units.byAngleUnit;
    pAnswer->fields.byMode = units.byAngleUnit;
    return TRUE;
}

BOOL AskFunction(CQLView* pView, CPgCollect* pBoard, const VariableUnits& units, VariableAnswer* pAnswer)
{
    const PgAniBtnSheetFn pfnSheet = GetVariableDialogExports().pfnShowAniBtnShowSheet;
    if (pfnSheet == nullptr)
        return FALSE;
    // The answer owns the block because the record's formula and name pointers lead straight into
    // its text arrays, which must last through the creation passes.
    pAnswer->pBlock = std::make_unique<ANIBTNPARAM>();
    ANIBTNPARAM& block = *pAnswer->pBlock;
    block.nKind = kFunctionSheetKind;
    // The sheet opens with the function x of one variable.
    block.szFormula[0] = u'x';
    block.nFunctionVariables = 1;
    block.nFunctionPrecision = units.nPrecision;
    if (pfnSheet(&block, pBoard, nullptr, 0, kPgElementSheetCaption, pView) == 0)
        return FALSE;
    // The texts end within their areas, whatever the dialog wrote.
    block.szFormula[kAniBtnFormulaLength - 1] = 0;
    block.szVariableNames[kAniBtnFormulaLength - 1] = 0;
    // The dialog's count is clamped before it serves as an index: -1 becomes 0, and a count above
    // kAniBtnFunctionVariables becomes that limit. The record gets the clamped count, so it
    // matches the number of values collected.
    const int nCount = std::clamp(block.nFunctionVariables, 0, kAniBtnFunctionVariables);
    for (int i = 0; i < nCount; ++i) {
        CPgVarVal value;
        value.Set(block.apFunctionVariables[i], block.adFunctionConstants[i]);
        pAnswer->values.Values().push_back(value);
    }
    pAnswer->fields.pExtra = block.szFormula;
    pAnswer->fields.pEndSnap = block.szVariableNames;
    pAnswer->fields.nOption = nCount;
    pAnswer->fields.nSecond = block.nFunctionPrecision;
    pAnswer->fields.pThird = &pAnswer->values;
    return TRUE;
}

BOOL AskVectorByLength(CPgCollect* pBoard, const VariableUnits& units, VariableAnswer* pAnswer)
{
    const PFN_KRVDLGGetDefVectorParam pfnAsk = GetVariableDialogExports().pfnGetDefVectorParam;
    if (pfnAsk == nullptr)
        return FALSE;
    // The default is 10 mm expressed in the document's length unit; a factor of 10 gives 1.0. The
    // factor is looked up by the low four bits alone, while the dialog gets the whole length byte.
    PGVARPARAM length =
        Constant(kDefaultVectorMillimetres / PgUnitFactor(units.byLengthUnit, kQuantityLength), units.byLengthByte);
    PGVARPARAM direction = Constant(0.0, units.byAngleUnit);
    if (pfnAsk(pBoard, &length, &direction) == 0)
        return FALSE;
    pAnswer->first = ValueOf(length);
    pAnswer->second = ValueOf(direction);
    pAnswer->fields.pExtra = &pAnswer->first;
    pAnswer->fields.pEndSnap = &pAnswer->second;
    pAnswer->fields.nOption = units.byLengthByte;
    pAnswer->fields.nSecond = units.byAngleUnit;
    return TRUE;
}

// The vector of a shift: asked alone, or with a scale ratio.
BOOL AskVector(UINT nID, CPgCollect* pBoard, VariableAnswer* pAnswer)
{
    const VariableDialogExports& exports = GetVariableDialogExports();
    if (nID == kCmdShiftByVector) {
        if (exports.pfnGetVector == nullptr)
            return FALSE;
        // The chosen vector goes into pVector and not into a record field. RunPasses later places
        // it second in each copy's definition, where the commands with a centre put the centre
        // point.
        pAnswer->pVector = static_cast<CPgBase*>(exports.pfnGetVector(pBoard, nullptr));
        return pAnswer->pVector != nullptr;
    }
    if (exports.pfnGetVarVector == nullptr)
        return FALSE;
    PGVARPARAM ratio = Constant(kDefaultRatio, 0);
    pAnswer->pVector = static_cast<CPgBase*>(exports.pfnGetVarVector(pBoard, &ratio, nullptr));
    // Without a vector the scale cannot be defined, so the ratio is stored only after this test.
    if (pAnswer->pVector == nullptr)
        return FALSE;
    pAnswer->varValue = ValueOf(ratio);
    pAnswer->fields.pVarValue = &pAnswer->varValue;
    pAnswer->fields.byMode = 1;
    return TRUE;
}

BOOL AskTrackSamples(VariableAnswer* pAnswer)
{
    const PgTrackSampleNumFn pfnAsk = GetVariableDialogExports().pfnGetTrackSampleNum;
    int nCount = kDefaultTrackSamples;
    if (pfnAsk == nullptr || pfnAsk(&nCount) == 0)
        return FALSE;
    pAnswer->fields.nOption = nCount;
    return TRUE;
}

BOOL AskColour(CQLView* pView, VariableAnswer* pAnswer)
{
    const PgParameterColorDlgFn pfnAsk = GetParameterColorDialog();
    if (pfnAsk == nullptr)
        return FALSE;
    // The dialog edits the shared settings in place, so accepted colours become the next command's
    // starting values. The cycle is set again each time and does not carry over.
    PARAMCOLOR* pSettings = GetColorControlSettings();
    pSettings->nCycle = kColorRepeatBothWays;
    if (pfnAsk(pSettings, pView) == 0)
        return FALSE;
    // The record gets a copy, so later edits of the shared settings do not reach this answer.
    pAnswer->colour = *pSettings;
    pAnswer->fields.pExtra = &pAnswer->colour;
    return TRUE;
}

} // namespace qlview_geometry_variable_asks

VariableUnits GetVariableUnits(const CPgCollect* pBoard)
{
    // A null board is allowed and is handed on as a null document.
    const PgDocUnits doc = GetPgDocUnits(pBoard != nullptr ? pBoard->GetDocument() : nullptr);
    VariableUnits units;
    // The class is moved down from the high four bits, so a masked value of 0x20 gives class 2.
    // AskVariablePoint shifts it back up when it builds its byte.
    units.byPrecisionClass = static_cast<BYTE>((doc.byNumber & kPgPrecisionMask) >> 4);
    units.nPrecision = PgPrecisionMultiplier(units.byPrecisionClass);
    units.byAngleUnit = static_cast<BYTE>(doc.byAngle & kPgUnitMask);
    units.byLengthUnit = static_cast<BYTE>(doc.byLength & kPgUnitMask);
    units.byLengthByte = doc.byLength;
    return units;
}

BOOL AskVariableDialog(CQLView* pView, UINT nID, CPgCollect* pBoard, const std::vector<CPgBase*>& arrElements,
                       VariableAnswer* pAnswer)
{
    using namespace qlview_geometry_variable_asks;
    const VariableUnits units = GetVariableUnits(pBoard);
    const VariableDialogExports& exports = GetVariableDialogExports();
    PgCreateParams& fields = pAnswer->fields;
    // Measures have no dialog; the command number alone gives the kind.
    if (nID >= kCmdMeasureFirst && nID <= kCmdMeasureLast) {
        fields.nOption = kMeasureKinds[nID - kCmdMeasureFirst];
        return TRUE;
    }
    switch (nID) {
    case kCmdIndependentVariable:
        return AskConstant(pBoard, units, pAnswer);
    case kCmdVariablePoint:
        return AskVariablePoint(pBoard, units, pAnswer);
    case kCmdMotionButton:
        fields.pVarValue = nullptr;
        // Here the record field carries the moved element itself, whereas the transformations put
        // a list of source and centre or vector in it.
        fields.pTransformParents = arrElements.empty() ? nullptr : arrElements.front();
        return !arrElements.empty();
    case kCmdMoveButton:
        // Both elements are needed: the first is the one that moves and the second is its target.
        if (arrElements.size() < 2)
            return FALSE;
        fields.pTransformParents = arrElements[0];
        // The button keeps its target where the record keeps the variable value.
        fields.pVarValue = reinterpret_cast<CPgVarVal*>(arrElements[1]);
        return TRUE;
    case kCmdRatioPointOnLine:
        if (arrElements.size() > 2)
            return FALSE;
        if (!AskValue(exports.pfnGetVarPtOnLineRatio, pBoard, Constant(kDefaultRatio, 0), pAnswer))
            return FALSE;
        // The option tells the two forms of the command apart: 0 for one selected element, a line,
        // and 1 for two, the end points.
        fields.nOption = arrElements.size() == 2 ? 1 : 0;
        return TRUE;
    case kCmdAnglePointOnCircle:
    case kCmdRotateAboutPoint:
        return AskAngle(pBoard, units, pAnswer);
    case kCmdFunctionVariable:
        return AskFunction(pView, pBoard, units, pAnswer);
    case kCmdShiftByVector:
    case kCmdScaleAndShift:
        return AskVector(nID, pBoard, pAnswer);
    case kCmdVectorByLength:
        return AskVectorByLength(pBoard, units, pAnswer);
    case kCmdScaleAboutPoint:
        if (!AskValue(exports.pfnGetResizeRatio, pBoard, Constant(kDefaultRatio, 0), pAnswer))
            return FALSE;
        fields.byMode = 2;
        return TRUE;
    case kCmdTrack:
        return AskTrackSamples(pAnswer);
    case kCmdColorControl:
        return AskColour(pView, pAnswer);
    // These commands are defined by the selection alone, so the record goes on without dialog
    // values.
    case kCmdVectorBy2Pt:
    case kCmdHideShowButton:
    case kCmdButtonSeries:
        return TRUE;
    default:
        return FALSE;
    }
}

// Also serves as a test: TakesEverySource calls it with a throwaway record before the dialog
// opens, so that one unsuitable source stops the whole command before anything changes.
WORD GetTransformedClass(UINT nID, CPgBase* pSource, PgCreateParams* pParams)
{
    using namespace qlview_geometry_variable_asks;
    const CPgInterface* pImpl = PgImplOf(pSource);
    const int nColumn = pImpl != nullptr ? FamilyColumn(pImpl->GetFamilyId()) : -1;
    const auto row = std::find_if(std::begin(kTransforms), std::end(kTransforms),
                                  [nID](const TransformRow& r) { return r.nCommand == nID; });
    // Both tests must come before the table is read. Rotating a triangle then takes column 3 of
    // the first row and gives 10495, while scaling a point gives 0.
    if (nColumn < 0 || row == std::end(kTransforms))
        return 0;
    const WORD wClass = row->awClasses[nColumn];
    // A transformed copy of a kind this program does not know is no copy at all.
    if (wClass == 0 || GetClassForTypeId(wClass) == nullptr)
        return 0;
    if (const auto* pPolygon = dynamic_cast<const CPgPolygonIFBase*>(pImpl))
        pParams->nClassWord = pPolygon->GetVertexCount();
    if (nColumn == 4) {
        // The turned ellipse takes -1 as its first parameter, the others as their option.
        if (nID == kCmdRotateAboutPoint)
            pParams->nSecond = -1;
        else
            pParams->nOption = -1;
    }
    return wClass;
}

PARAMCOLOR* GetColorControlSettings()
{
    // Set up once, on the first call, with everything zero except dTo, and kept until the program
    // ends.
    static PARAMCOLOR s_settings = [] {
        PARAMCOLOR settings = {};
        settings.dTo = 1.0;
        return settings;
    }();
    return &s_settings;
}

BOOL EditExistingColorControl(CQLView* pView)
{
    const std::vector<CDrawableObj*>& arrSelection = pView->GetSelectTool()->GetSelection();
    // The selection is read only when it holds exactly one object; a null here covers both a wrong
    // count and an object that is not a board.
    auto* pBoard = arrSelection.size() == 1 ? dynamic_cast<CPgCollect*>(arrSelection.front()) : nullptr;
    if (pBoard == nullptr || pBoard->GetSelectionOrder().size() < 2)
        return FALSE;
    CPgBase* pFirst = pBoard->GetSelectionOrder()[0];
    CPgBase* pSecond = pBoard->GetSelectionOrder()[1];
    auto isVariable = [](CPgBase* p) { return PgImplOf(p) != nullptr && PgImplOf(p)->GetFamilyId() == kPgFamilyVariable; };
    // The variable may be selected first or second, and the other element is the target. With two
    // variables the first counts as the target; with none the function gives up.
    CPgBase* pTarget = isVariable(pSecond) ? pFirst : (isVariable(pFirst) ? pSecond : nullptr);
    if (pTarget == nullptr)
        return FALSE;
    CPgColorControlIF* pControl = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        auto* pCandidate = dynamic_cast<CPgColorControlIF*>(PgImplOf(pElement));
        // The search does not stop at a match, so when several controls have this target the last
        // one on the board is edited.
        if (pCandidate != nullptr && pCandidate->GetTarget() == pTarget)
            pControl = pCandidate;
    }
    // FALSE lets OnVariableCommand go on and create a new control.
    if (pControl == nullptr)
        return FALSE;
    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    if (pJournal != nullptr) {
        // The board's state is saved before the properties dialog opens, because afterwards the
        // old values would be gone. The page index and object id are written ahead of it to say
        // which board the record belongs to.
        pJournal->BeginRecord(kUndoKindChanged);
        pJournal->GetCurrentFile()->WriteLong(pBoard->GetPageIndex());
        pJournal->GetCurrentFile()->WriteLong(pBoard->GetObjectId());
        pBoard->SaveUndoState(kUndoKindChanged);
    }
    // The dialog call stands first so that it runs even without a journal. The open record is
    // committed only when the dialog answers non-zero.
    if (pControl->ShowProperties(qlview_geometry_variable_asks::kPropertiesAt,
                                 qlview_geometry_variable_asks::kPropertiesAt, 0) != 0 &&
        pJournal != nullptr)
        pJournal->CommitRecord();
    return TRUE;
}
