#pragma once
// The variable, measure, vector, transformation, track, button and colour commands of the
// editing view (35667..35710): what each asks of the dialog library and what the creation
// record of its element gets. The view's handlers are CQLView::OnVariableCommand and
// CQLView::OnUpdateVariableCommand; these are the parts they share.

#include <memory>
#include <vector>

#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgConstParams.h"
#include "Pg/shapes/PgVarVal.h"
#include "dialoglib/ParamColor.h"
#include "platform/base/WinTypes.h"

class CPgBase;
class CPgCollect;
class CQLView;
struct ANIBTNPARAM;

constexpr UINT kVariableCommandFirst = 35667;
constexpr UINT kVariableCommandLast = 35710;
constexpr UINT kCmdIndependentVariable = 35667;
constexpr UINT kCmdMeasureFirst = 35668;
constexpr UINT kCmdMeasureLast = 35679;
constexpr UINT kCmdVectorBy2Pt = 35680;
constexpr UINT kCmdVariablePoint = 35681;
constexpr UINT kCmdMotionButton = 35682;
constexpr UINT kCmdRatioPointOnLine = 35683;
constexpr UINT kCmdAnglePointOnCircle = 35684;
constexpr UINT kCmdFunctionVariable = 35685;
constexpr UINT kCmdRotateAboutPoint = 35686;
constexpr UINT kCmdShiftByVector = 35687;
constexpr UINT kCmdVectorByLength = 35688;
constexpr UINT kCmdScaleAndShift = 35689;
constexpr UINT kCmdScaleAboutPoint = 35690;
constexpr UINT kCmdTrack = 35691;
constexpr UINT kCmdHideShowButton = 35692;
constexpr UINT kCmdButtonSeries = 35693;
constexpr UINT kCmdMoveButton = 35694;
constexpr UINT kCmdColorControl = 35695;

inline BOOL IsVariableCommand(UINT nID)
{
    return nID >= kVariableCommandFirst && nID <= kVariableCommandLast ? TRUE : FALSE;
}
// The commands that make one element per selected element, asking their dialog once.
inline BOOL IsPerElementCommand(UINT nID)
{
    return nID == kCmdRotateAboutPoint || nID == kCmdShiftByVector || nID == kCmdScaleAndShift ||
                   nID == kCmdScaleAboutPoint
               ? TRUE
               : FALSE;
}
// The commands whose last selected element is the centre of the others' transformation.
inline BOOL HasCentrePoint(UINT nID)
{
    return nID == kCmdRotateAboutPoint || nID == kCmdScaleAboutPoint ? TRUE : FALSE;
}

// The document's measure settings as the dialogs get them.
struct VariableUnits {
    int nPrecision = 100;   // the precision multiplier of the number precision class
    BYTE byPrecisionClass = 2;
    BYTE byAngleUnit = 0;   // low four bits of the angle setting
    BYTE byLengthUnit = 0;  // low four bits of the length setting
    BYTE byLengthByte = 0;  // the whole length setting
};
VariableUnits GetVariableUnits(const CPgCollect* pBoard);
// The answer of the command's dialog, kept for every pass of the command, and the fields of the
// creation record it gives. The record's pointers point into this answer.
struct VariableAnswer {
    PgCreateParams fields;
    PgConstParams constant;
    CPgVarVal first;
    CPgVarVal second;
    CPgVarVal varValue;
    CPgVarArray values;
    std::unique_ptr<ANIBTNPARAM> pBlock;
    CPgBase* pVector = nullptr;
    PARAMCOLOR colour = {};

    VariableAnswer();
    ~VariableAnswer();
    VariableAnswer(const VariableAnswer&) = delete;
    VariableAnswer& operator=(const VariableAnswer&) = delete;
};
// Asks the command's dialog (when it has one) over the board and fills the answer; FALSE when the
// dialog was cancelled or its export could not be bound. The elements are the selected ones,
// the centre point taken out.
BOOL AskVariableDialog(CQLView* pView, UINT nID, CPgCollect* pBoard, const std::vector<CPgBase*>& arrElements,
                       VariableAnswer* pAnswer);
// The class of the element a per-element command makes from the source, with the source's part
// of the record (count, first parameter, option); 0 when the command does not take the
// source's family.
WORD GetTransformedClass(UINT nID, CPgBase* pSource, PgCreateParams* pParams);

// The colour control (35695) edits the existing control of the two selected elements when
// there is one; TRUE when it did so (whatever the dialog answered).
BOOL EditExistingColorControl(CQLView* pView);
// The colour settings the next colour control gets, kept between commands.
PARAMCOLOR* GetColorControlSettings();

// The update rule of a command for the board's selected elements.
BOOL IsVariableCommandEnabled(CQLView* pView, UINT nID, CPgCollect* pBoard);
