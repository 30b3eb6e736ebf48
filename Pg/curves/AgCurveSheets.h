#pragma once
// The creation and edit sheets of the analytic curves given by coefficients or formulas. A
// creation sheet holds one page per form of its family; the page active when OK closes it
// decides the form, and its values fill the caller's record (1; 0 on Cancel, the record
// untouched). An edit sheet holds the curve's own page, the colours-and-lines page and the
// rotation page; it answers 1 when the curve took the new values, 0 when it was put back.
// An expression page's formula must pass its test on OK: a failing one is refused, and a
// creation sheet opens again on that page.

#include "platform/base/String.h"

class CPgCollect;
class CPgAgIFBase;
class CPgAgTrigonometricIF;
class CPgAgPowerLogIF;
class CPgAgGeneralIF;
class CPgAgPolarIF;
class CPgAgParamEquationIF;
struct AgTrigonometricParam;
struct AGPL_PARAM;
struct AgGeneralParam;
struct AgPolarParam;
struct AgParamEquationParam;

int ShowTrigCurveCreateSheet(CPgCollect* pBoard, AgTrigonometricParam* pParam);
int ShowTrigCurveEditSheet(CPgCollect* pBoard, CPgAgTrigonometricIF* pCurve);
int ShowPowerLogCreateSheet(CPgCollect* pBoard, AGPL_PARAM* pParam);
int ShowPowerLogEditSheet(CPgCollect* pBoard, CPgAgPowerLogIF* pCurve);
// The records point at their formulas; the texts live in the caller's strings.
int ShowGeneralCurveCreateSheet(CPgCollect* pBoard, AgGeneralParam* pParam, CString* pFormula);
int ShowGeneralCurveEditSheet(CPgCollect* pBoard, CPgAgGeneralIF* pCurve);
int ShowPolarCurveCreateSheet(CPgCollect* pBoard, AgPolarParam* pParam, CString* pFormula);
int ShowPolarCurveEditSheet(CPgCollect* pBoard, CPgAgPolarIF* pCurve);
int ShowParamCurveCreateSheet(CPgCollect* pBoard, AgParamEquationParam* pParam, CString* pFormulaX, CString* pFormulaY);
int ShowParamCurveEditSheet(CPgCollect* pBoard, CPgAgParamEquationIF* pCurve);

// The edit sheet of a curve class whose pages live elsewhere (the conic curves): 1 on OK.
using AgCurveEditSheet = int (*)(CPgCollect* pBoard, CPgAgIFBase* pCurve);
void RegisterAgCurveEditSheet(int nTypeId, AgCurveEditSheet pfnSheet);
// The sheet of the curve's class; 0 without one.
int ShowAgCurveEditSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve);
