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
// Font and number dialogs: the text of nValue in number style byStyle (a buffer of 256 units);
// the engine's font descriptions, one callback each with the description, its flags and the
// context, until the callback answers 0.
using KRVGETNUMBERSTRING = int (*)(WCHAR* pszBuffer, int nValue, BYTE byStyle);
using KRVENUMFONTDESCPROC = int (*)(const void* pDesc, DWORD dwFlags, void* pContext);
using KRVENUMFONTDESCS = int (*)(KRVENUMFONTDESCPROC pfnCallback, void* pContext);

// Fields, bookmarks and passwords: the document handle first, passed through
// unchanged. Code and name buffers hold 1024 UTF-16 units.
constexpr int kKrvFieldCodeChars = 1024;
// The ids of the document's bookmark fields into pIds (nCapacity of them) and their count.
using KRVGETBOOKMARKS = int (*)(void* pDocument, int* pIds, int nCapacity, int* pnCount);
// The code of field nFieldId; non-zero when the field exists.
using KRVGETFIELDCODE = int (*)(void* pDocument, int nFieldId, WCHAR* pszCode);
// The argument of the code's keyword; non-zero when the code has that keyword.
using KRVGETFIELDCODEPARAM = int (*)(const WCHAR* pszCode, const WCHAR* pszKeyword, WCHAR* pszParam);
// Start and (when pnLength is not null) length of a field in the document text.
using KRVGETFIELDPOSINTEXT = int (*)(void* pDocument, int nFieldId, int* pnStart, int* pnLength);
// KRVMoveTo puts the caret at a text position, KRVSelectTo extends the selection to it.
using KRVTEXTPOSITIONTO = int (*)(void* pDocument, int nPosition, int nZero);
using KRVREMOVEFIELD = int (*)(void* pDocument, int nFieldId);
// A field of that code at the current selection.
using KRVINSERTFIELD = int (*)(void* pDocument, const WCHAR* pszCode, int nZero);
// Non-zero when text is selected, with the selection's two ends.
using KRVGETTEXTSELPOSITION = int (*)(void* pDocument, int* pnFirst, int* pnSecond);
// The plain text between two positions, at most nCapacity units with the terminator.
using KRVGETRICHTEXTEX = int (*)(void* pDocument, int nFirst, int nSecond, WCHAR* pszText, int nCapacity);
// The password (ANSI) becomes the document's.
using KRVSETDOCUMENTPASSWORD = int (*)(void* pDocument, const char* pszPassword);
// Page setup: the engine's default page layout into the record (a PAGE_LAYOUT of 460 bytes).
using KRVGETDEFAULTPAGELAYOUT = int (*)(void* pLayout);
// The engine's code page, which picks the lamp form of the physics apparatus pages.
using KRVGETOEMCP = UINT (*)();

// Break character, graphics library, stroke order, arithmetic, formula style and table dialogs.
// The library path into a buffer of nChars units (terminated); non-zero when there is one.
using KRVGETQVHLIBPATH = int (*)(WCHAR* pszPath, int nChars);
// A library item's picture drawn into the rectangle.
using KRVDRAWLIBITEM = int (*)(HDC hDC, const RECT* pRect, const WCHAR* pszPath);
// An item's description into a buffer of nChars units; non-zero when read.
using KRVGETQVHDESCRIPTION = int (*)(const WCHAR* pszPath, WCHAR* pszText, int nChars);
using KRVSETQVHDESCRIPTION = int (*)(const WCHAR* pszPath, const WCHAR* pszText);
// A value of the engine's stroke-order object, and one set on it.
using KRVSTROKEGET = int (*)(void* pStroke);
using KRVSTROKESET = int (*)(void* pStroke, int nValue);
// Strokes nFirst .. nLast (from 0) drawn into the rectangle in the colour.
using KRVSTROKEDRAWSTROKES = int (*)(void* pStroke, HDC hDC, const RECT* pRect, int nFirst, int nLast, COLORREF cr);
using KRVSTROKEDRAWFRAME = int (*)(void* pStroke, HDC hDC, const RECT* pRect);
// A new stroke order: pOrder[i] is the stroke written i-th.
using KRVSTROKESAVEORDER = int (*)(void* pStroke, const LONG* pOrder, int nCount);
using KRVSTROKEGETRANGE = int (*)(void* pStroke, int* pnFirst, int* pnLast);
using KRVSTROKESETRANGE = int (*)(void* pStroke, int nFirst, int nLast);
// 0 with a message (nChars units, terminated) when the arithmetic record's expression is wrong.
using KRVMATHTABLEISVALID = int (*)(void* pRecord, WCHAR* pszMessage, int nChars);
// The document's 840-byte presentation styles read or written.
using KRVAUTOTEXTSTYLE = int (*)(void* pDocument, void* pBuffer);
// Fills the record's columns and rows for its separator.
using KRVPRECONVERTTEXT2TABLE = int (*)(DWORD hText, void* pParam);
// A border-and-fill request exchanged with the host object.
using KRVBORDERFILL = int (*)(void* pHostObject, void* pRequest);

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
    // Fields, bookmarks and passwords.
    KRVGETBOOKMARKS pfnGetBookmarks;
    KRVGETFIELDCODE pfnGetFieldCode;
    KRVGETFIELDCODEPARAM pfnGetFieldCodeParam;
    KRVGETFIELDPOSINTEXT pfnGetFieldPosInText;
    KRVTEXTPOSITIONTO pfnMoveTo;
    KRVTEXTPOSITIONTO pfnSelectTo;
    KRVREMOVEFIELD pfnRemoveField;
    KRVINSERTFIELD pfnInsertField;
    KRVGETTEXTSELPOSITION pfnGetTextSelPosition;
    KRVGETRICHTEXTEX pfnGetRichTextEx;
    KRVSETDOCUMENTPASSWORD pfnSetDocumentPassword;
    // Font and number dialogs.
    KRVGETNUMBERSTRING pfnGetNumberString;
    KRVENUMFONTDESCS pfnEnumFontDescs;
    // Page setup.
    KRVGETDEFAULTPAGELAYOUT pfnGetDefaultPageLayout;
    // The apparatus exports.
    KRVGETOEMCP pfnGetOEMCP;
    // Break character, graphics library, stroke order, arithmetic, formula style and table dialogs.
    KRVGETQVHLIBPATH pfnGetQVHLibPath;
    KRVDRAWLIBITEM pfnDrawPicture;
    KRVDRAWLIBITEM pfnDrawQVHPicture;
    KRVGETQVHDESCRIPTION pfnGetQVHFileDescription;
    KRVSETQVHDESCRIPTION pfnSetQVHFileDescription;
    KRVSTROKESET pfnStrokeSetChar;
    KRVSTROKEGET pfnStrokeGetChar;
    KRVSTROKEGET pfnStrokeGetStrokNum;
    KRVSTROKEDRAWSTROKES pfnStrokeDrawStroks;
    KRVSTROKESAVEORDER pfnStrokeSaveChsStrokQueue;
    KRVSTROKEGET pfnStrokeGetFlashNum;
    KRVSTROKESET pfnStrokeSetFlashNum;
    KRVSTROKEGET pfnStrokeGetFlashFreq;
    KRVSTROKESET pfnStrokeSetFlashFreq;
    KRVSTROKEGET pfnStrokeGetFrameCount;
    KRVSTROKEGET pfnStrokeGetCurFrame;
    KRVSTROKESET pfnStrokeSetCurFrame;
    KRVSTROKEGET pfnStrokeGetFrameDelay;
    KRVSTROKEGET pfnStrokeIsPlayFrameEnd;
    KRVSTROKEGET pfnStrokePrePlay;
    KRVSTROKEGET pfnStrokeEndPlay;
    KRVSTROKEDRAWFRAME pfnStrokeDrawFrame;
    KRVSTROKEGET pfnStrokeGetShowType;
    KRVSTROKESET pfnStrokeSetShowType;
    KRVSTROKEGETRANGE pfnStrokeGetScriptRange;
    KRVSTROKESETRANGE pfnStrokeSetScriptRange;
    KRVMATHTABLEISVALID pfnMathTableIsValidExpression;
    KRVAUTOTEXTSTYLE pfnGetAutoTextStyle;
    KRVAUTOTEXTSTYLE pfnSetAutoTextStyle;
    KRVPRECONVERTTEXT2TABLE pfnPreConvertText2Table;
    KRVBORDERFILL pfnGetBorderFill;
    KRVBORDERFILL pfnSetBorderFill;
    // Paper binding, drawing grid and default settings.
    KRV_PAPERBIND_ENTRIES(KRV_ENGINE_FIELD)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_ENGINE_FIELD)
};
#undef KRV_ENGINE_FIELD

using SETENGINEINTERFACE = int (*)(const KrvEngineInterface* pInterface);

} // extern "C"
