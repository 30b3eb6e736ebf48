#pragma once
// The host engine's entries the library's attribute dialogs call, as both sides see them: one
// table of typed C function pointers, null meaning not bound. The library fills it by name from
// the engine library at load time, or a host hands its own table over with
// KRVDLGSetEngineInterface. The engine context and document handle pass through unchanged.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct LineAttr;
struct QLArrow;
struct SFillStyle;
struct SFillBorder;
struct PAPERBIND_DATA;
struct SPageViewCell;

extern "C" {

// The size KRVEEMakeImage answers with when the buffer is too small; the size needed is then
// stored in the buffer's first int.
constexpr int kKrvImageTooSmall = 6;
// The error position KRVEEMakeImage reports for an unpaired parenthesis.
constexpr int kKrvUnpairedParenthesis = -1;

// Compiles an ANSI formula over one variable into pImage (nSize bytes): 0 compiled,
// kKrvImageTooSmall, or a syntax error with its position set.
using KRVEEMAKEIMAGE = int (*)(void* pImage, int nSize, const char* pszFormula, char* pszError, int* pnErrorPos,
                               const char* pszVariable);
// Evaluates a compiled formula at dVariable: 0 with the result, else non-zero with the error
// text (at most 255 bytes and a terminator).
using KRVEEVALUE = int (*)(const void* pImage, double* pdResult, char* pszError, int nOne, double dVariable);
// Three known values of a triangle (1/100 mm, 1/100 degree) in, sides a, b, c and angles A, B, C
// out; 0 when no triangle exists.
using KRVTRIANGLEFROM = int (*)(int nFirst, int nSecond, int nThird, int* pSix);
// A sample of a style drawn into pSample on hDC: KRVDrawLineEx a LineAttr, KRVDrawLineArrow a
// line with its arrows (PreviewLineWithArrows), KRVDrawArrow a QLArrow, KRVDrawFillRect an
// SFillStyle.
using KRVDRAWSAMPLE = int (*)(DWORD dwEngineContext, HDC hDC, const RECT* pSample, const void* pStyle, int nFlags);
// Non-zero when the engine takes the folder as its graphics library.
using KRVSETQVHLIBPATH = int (*)(const WCHAR* pszPath);
// Page setup: the engine's default page layout into the record (a PAGE_LAYOUT of 460 bytes).
using KRVGETDEFAULTPAGELAYOUT = int (*)(void* pLayout);

// Paper binding, drawing grid and default settings. The engine handle comes first where there
// is one; getters fill the record or int, setters read it. The conversions change an int in
// place (a LOGFONTW's height is its first field).
using KRVPAPERBINDRECORD = int (*)(void* pEngine, PAPERBIND_DATA* pRecord);
using KRVCONVERTINPLACE = int (*)(int* pnValue, int nCount);
using KRVSETDRAWNETASDEFAULT = int (*)(SPageViewCell* pCell);
using KRVDEFLINE = int (*)(void* pEngine, LineAttr* pLine);
using KRVDEFARROW = int (*)(void* pEngine, QLArrow* pArrow);
using KRVDEFFILL = int (*)(void* pEngine, SFillStyle* pFill);
using KRVDEFBORDER = int (*)(void* pEngine, SFillBorder* pBorder);
using KRVDEFINTGET = int (*)(void* pEngine, int* pnValue);
using KRVDEFINTSET = int (*)(void* pEngine, int nValue);
using KRVDEFCHEMGET = int (*)();
using KRVDEFCHEMSET = int (*)(int nValue);
using KRVSAVEDEFAULTSETTINGS = int (*)(void* pEngine);

// (type, field, engine entry) of the paper binding's, the grid's and the conversions' entries.
#define KRV_PAPERBIND_ENTRIES(X)                                                                    \
    X(KRVPAPERBINDRECORD, pfnDoGetPaperBind, KRVDoGetPaperBind)                                     \
    X(KRVPAPERBINDRECORD, pfnDoSetPaperBind, KRVDoSetPaperBind)                                     \
    X(KRVCONVERTINPLACE, pfnDocToDeciPoints, KRVOMDocToDeciPoints)                                  \
    X(KRVCONVERTINPLACE, pfnDeciPointsToDoc, KRVOMDeciPointsToDoc)                                  \
    X(KRVCONVERTINPLACE, pfnDCPToPmm, KRVOMDCPToPmm)                                                \
    X(KRVCONVERTINPLACE, pfnPmmToDCP, KRVOMPmmToDCP)                                                \
    X(KRVSETDRAWNETASDEFAULT, pfnSetDrawNetAsDefault, KRVSetDrawNetAsDefault)

// (type, field, engine entry) of the default settings' getters, setters and save.
#define KRV_DEFAULT_SETTINGS_ENTRIES(X)                                                             \
    X(KRVDEFLINE, pfnGetDefAgLine, KRVGetDefAgLine)                                                 \
    X(KRVDEFLINE, pfnSetDefAgLine, KRVSetDefAgLine)                                                 \
    X(KRVDEFLINE, pfnGetDefPgLine, KRVGetDefPgLine)                                                 \
    X(KRVDEFLINE, pfnSetDefPgLine, KRVSetDefPgLine)                                                 \
    X(KRVDEFLINE, pfnGetDefTextRectLine, KRVGetDefTextRectLine)                                     \
    X(KRVDEFLINE, pfnSetDefTextRectLine, KRVSetDefTextRectLine)                                     \
    X(KRVDEFLINE, pfnGetDefCPGPOutLine, KRVGetDefCPGPOutLine)                                       \
    X(KRVDEFLINE, pfnSetDefCPGPOutLine, KRVSetDefCPGPOutLine)                                       \
    X(KRVDEFLINE, pfnGetDefCPGPPoishLine, KRVGetDefCPGPPoishLine)                                   \
    X(KRVDEFLINE, pfnSetDefCPGPPoishLine, KRVSetDefCPGPPoishLine)                                   \
    X(KRVDEFARROW, pfnGetDefPgLineStartArrow, KRVGetDefPgLineStartArrow)                            \
    X(KRVDEFARROW, pfnSetDefPgLineStartArrow, KRVSetDefPgLineStartArrow)                            \
    X(KRVDEFARROW, pfnGetDefPgLineEndArrow, KRVGetDefPgLineEndArrow)                                \
    X(KRVDEFARROW, pfnSetDefPgLineEndArrow, KRVSetDefPgLineEndArrow)                                \
    X(KRVDEFFILL, pfnGetDefTextRectFill, KRVGetDefTextRectFill)                                     \
    X(KRVDEFFILL, pfnSetDefTextRectFill, KRVSetDefTextRectFill)                                     \
    X(KRVDEFFILL, pfnGetDefPgRgnFill, KRVGetDefPgRgnFill)                                           \
    X(KRVDEFFILL, pfnSetDefPgRgnFill, KRVSetDefPgRgnFill)                                           \
    X(KRVDEFBORDER, pfnGetDefPgRgnFrameFill, KRVGetDefPgRgnFrameFill)                               \
    X(KRVDEFBORDER, pfnSetDefPgRgnFrameFill, KRVSetDefPgRgnFrameFill)                               \
    X(KRVDEFFILL, pfnGetDefCpGpFill, KRVGetDefCpGpFill)                                             \
    X(KRVDEFFILL, pfnSetDefCpGpFill, KRVSetDefCpGpFill)                                             \
    X(KRVDEFFILL, pfnGetDefCpGpWaterFill, KRVGetDefCpGpWaterFill)                                   \
    X(KRVDEFFILL, pfnSetDefCpGpWaterFill, KRVSetDefCpGpWaterFill)                                   \
    X(KRVDEFBORDER, pfnGetDefCpGpWaterFrameFill, KRVGetDefCpGpWaterFrameFill)                       \
    X(KRVDEFBORDER, pfnSetDefCpGpWaterFrameFill, KRVSetDefCpGpWaterFrameFill)                       \
    X(KRVDEFFILL, pfnGetDefCpGpPlugFill, KRVGetDefCpGpPlugFill)                                     \
    X(KRVDEFFILL, pfnSetDefCpGpPlugFill, KRVSetDefCpGpPlugFill)                                     \
    X(KRVDEFINTGET, pfnIsDefCpGpHasWater, KRVIsDefCpGpHasWater)                                     \
    X(KRVDEFINTSET, pfnSetDefCpGpHasWater, KRVSetDefCpGpHasWater)                                   \
    X(KRVDEFINTGET, pfnIsDefCpGpHasPolish, KRVIsDefCpGpHasPolish)                                   \
    X(KRVDEFINTSET, pfnSetDefCpGpHasPolish, KRVSetDefCpGpHasPolish)                                 \
    X(KRVDEFINTGET, pfnGetDefPgPointRadius, KRVGetDefPgPointRadius)                                 \
    X(KRVDEFINTSET, pfnSetDefPgPointRadius, KRVSetDefPgPointRadius)                                 \
    X(KRVDEFINTGET, pfnGetDefPgCircleCenterRadius, KRVGetDefPgCircleCenterRadius)                   \
    X(KRVDEFINTSET, pfnSetDefPgCircleCenterRadius, KRVSetDefPgCircleCenterRadius)                   \
    X(KRVPAPERBINDRECORD, pfnGetDefPaperBind, KRVGetDefPaperBind)                                   \
    X(KRVPAPERBINDRECORD, pfnSetDefPaperBind, KRVSetDefPaperBind)                                   \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawBondLineWidth, KRVGetDefChemDrawBondLineWidth)                \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawBondLineWidth, KRVSetDefChemDrawBondLineWidth)                \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawBondWideLineWidth, KRVGetDefChemDrawBondWideLineWidth)        \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawBondWideLineWidth, KRVSetDefChemDrawBondWideLineWidth)        \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawHLineSpace, KRVGetDefChemDrawHLineSpace)                      \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawHLineSpace, KRVSetDefChemDrawHLineSpace)                      \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawVLineSpace, KRVGetDefChemDrawVLineSpace)                      \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawVLineSpace, KRVSetDefChemDrawVLineSpace)                      \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawBondLineLen, KRVGetDefChemDrawBondLineLen)                    \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawBondLineLen, KRVSetDefChemDrawBondLineLen)                    \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawBondLineAngle, KRVGetDefChemDrawBondLineAngle)                \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawBondLineAngle, KRVSetDefChemDrawBondLineAngle)                \
    X(KRVDEFCHEMGET, pfnGetDefChemDrawBondLineColor, KRVGetDefChemDrawBondLineColor)                \
    X(KRVDEFCHEMSET, pfnSetDefChemDrawBondLineColor, KRVSetDefChemDrawBondLineColor)                \
    X(KRVSAVEDEFAULTSETTINGS, pfnSaveDefaultSettings, KRVSaveDefaultSettings)

#define KRV_ENGINE_FIELD(type, field, name) type field;

struct KrvEngineInterface {
    KRVEEMAKEIMAGE pfnEEMakeImage;
    KRVEEVALUE pfnEEValue;
    KRVTRIANGLEFROM pfnTriangleFromSSS;
    KRVTRIANGLEFROM pfnTriangleFromSAS;
    KRVTRIANGLEFROM pfnTriangleFromASA;
    KRVDRAWSAMPLE pfnDrawLineEx;
    KRVDRAWSAMPLE pfnDrawLineArrow;
    KRVDRAWSAMPLE pfnDrawArrow;
    KRVDRAWSAMPLE pfnDrawFillRect;
    KRVSETQVHLIBPATH pfnSetQVHLibPath;
    // Page setup.
    KRVGETDEFAULTPAGELAYOUT pfnGetDefaultPageLayout;
    // Paper binding, drawing grid and default settings.
    KRV_PAPERBIND_ENTRIES(KRV_ENGINE_FIELD)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_ENGINE_FIELD)
};
#undef KRV_ENGINE_FIELD

using SETENGINEINTERFACE = int (*)(const KrvEngineInterface* pInterface);

} // extern "C"
