#pragma once
// ANIBTNPARAM: the record the geometry elements hand to the dialog library's animation-button
// sheet, zeroed and owned by the caller, and read back after OK. Both sides include this
// header; the fields stand in the system's order, pointers are 8 bytes, and the reserved runs
// keep the parts apart as the system keeps them.

#include <cstddef>

#include "platform/gdi/FontTypes.h"

class CPgBase;

constexpr int kAniBtnTextLength = 256;
constexpr int kAniBtnFormulaLength = 1024;
constexpr int kAniBtnFunctionVariables = 26;

struct ANIBTNPARAM {
    // 1 show/hide button, 2 motion button, 3 move button, 4 button series, 5 constant,
    // 7 variable or measure, 8 track, 10-17 vectors, points, angles, ratios and functions.
    int nKind = 0;
    int nSubKind = 0;
    // The element the result goes to; null: the element that showed the sheet.
    CPgBase* pTarget = nullptr;
    // The label part (LoadLabelDialogParams, StoreLabelDialogParams): as found, then as edited;
    // the heights of both fonts are in whole points.
    int bCreateLabel = 0;
    LOGFONTW lfFound{};
    COLORREF crTextFound = 0;
    DWORD dwFillFound = 0;
    WCHAR szNameFound[kAniBtnTextLength] = {};
    WCHAR szDescription[kAniBtnTextLength] = {};
    WCHAR szName[kAniBtnTextLength] = {};
    int bHideLabel = 0;
    BYTE reserved1[8] = {};
    LOGFONTW lfEdited{};
    COLORREF crTextEdited = 0;
    DWORD dwFillEdited = 0;
    // Show/hide buttons: 0 show, 1 hide, 2 toggle; the option sets the element's flag 0x100.
    int nShowHideMode = 0;
    int nShowHideOption = 0;
    int bFade = 0;
    WCHAR szMotion[kAniBtnTextLength] = {};
    // Motions: one way, reversed or back and forth; the speed index is -1 for a custom factor.
    int nMotionMode = 0;
    int bRunOnce = 0;
    int nSpeedIndex = 0;
    double dSpeed = 0.0;
    int bToStartPosition = 0;
    // Series: one after another or together, the pause in milliseconds, the options before
    // the start and the stop condition with its time.
    int bSeriesInOrder = 0;
    int nPause = 0;
    int bDeselectAll = 0;
    int bStopAllMotions = 0;
    int bClearAllTracks = 0;
    int nStopCondition = 0;
    int nElapsed = 0;
    // 1, 10, ... 100000.
    int nPrecision = 0;
    double dConstant = 0.0;
    int bContinuous = 0;
    // t, x, minimum, maximum and key step.
    double adConstant[5] = {};
    int nUnitIndex = 0;
    int nVariableKind = 0;
    int bAtMost180 = 0;
    int nTrackSamples = 0;
    int bTrackNotJoined = 0;
    int bTrackTracesPoint = 0;
    int bTrackPointsShown = 0;
    BYTE reserved3[24] = {};
    int nVarPointMode = 0;
    BYTE reserved4[72] = {};
    double dFirst = 0.0;
    CPgBase* pFirst = nullptr;
    int nFirstUnit = 0;
    double dSecond = 0.0;
    CPgBase* pSecond = nullptr;
    int nSecondUnit = 0;
    BYTE reserved5[2072] = {};
    WCHAR szFormula[kAniBtnFormulaLength] = {};
    // Separated by blanks.
    WCHAR szVariableNames[kAniBtnFormulaLength] = {};
    int nFunctionVariables = 0;
    int nFunctionPrecision = 0;
    double adFunctionConstants[kAniBtnFunctionVariables] = {};
    // Null: the constant of the same index.
    CPgBase* apFunctionVariables[kAniBtnFunctionVariables] = {};
    // Every geometry caller sets 1.
    int bGeometryCaller = 0;
};
static_assert(offsetof(ANIBTNPARAM, pTarget) == 8 && offsetof(ANIBTNPARAM, bCreateLabel) == 16);
static_assert(offsetof(ANIBTNPARAM, lfFound) == 20 && offsetof(ANIBTNPARAM, crTextFound) == 112);
static_assert(offsetof(ANIBTNPARAM, dwFillFound) == 116 && offsetof(ANIBTNPARAM, szNameFound) == 120);
static_assert(offsetof(ANIBTNPARAM, szDescription) == 632 && offsetof(ANIBTNPARAM, szName) == 1144);
static_assert(offsetof(ANIBTNPARAM, bHideLabel) == 1656 && offsetof(ANIBTNPARAM, bFade) == 1776);
static_assert(offsetof(ANIBTNPARAM, lfEdited) == 1668 && offsetof(ANIBTNPARAM, crTextEdited) == 1760);
static_assert(offsetof(ANIBTNPARAM, dwFillEdited) == 1764 && offsetof(ANIBTNPARAM, nShowHideMode) == 1768);
static_assert(offsetof(ANIBTNPARAM, szMotion) == 1780 && offsetof(ANIBTNPARAM, nMotionMode) == 2292);
static_assert(offsetof(ANIBTNPARAM, dSpeed) == 2304 && offsetof(ANIBTNPARAM, nPrecision) == 2344);
static_assert(offsetof(ANIBTNPARAM, dConstant) == 2352 && offsetof(ANIBTNPARAM, adConstant) == 2368);
static_assert(offsetof(ANIBTNPARAM, nUnitIndex) == 2408 && offsetof(ANIBTNPARAM, nVarPointMode) == 2460);
static_assert(offsetof(ANIBTNPARAM, dFirst) == 2536 && offsetof(ANIBTNPARAM, pFirst) == 2544);
static_assert(offsetof(ANIBTNPARAM, nFirstUnit) == 2552 && offsetof(ANIBTNPARAM, pSecond) == 2568);
static_assert(offsetof(ANIBTNPARAM, szFormula) == 4652 && offsetof(ANIBTNPARAM, szVariableNames) == 6700);
static_assert(offsetof(ANIBTNPARAM, nFunctionVariables) == 8748 && offsetof(ANIBTNPARAM, adFunctionConstants) == 8760);
static_assert(offsetof(ANIBTNPARAM, apFunctionVariables) == 8968 && offsetof(ANIBTNPARAM, bGeometryCaller) == 9176);
static_assert(sizeof(ANIBTNPARAM) == 9184);
