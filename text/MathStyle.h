#pragma once
// Math styling of typed text (variables italic, function names and digits upright, operators
// in the math face), the line-break classes of characters, the spacing around operators, and
// the conversion of runs in the old symbol faces into the math face.

#include "platform/base/WinTypes.h"

class CDocData;
class CDrawableObj;
class CEasyFile;
class CFile;
class CFontInfo;
class CILongList;
class CText;

// Line-break classes.
constexpr int kBreakSpace = 0;
constexpr int kBreakControl = 1;
constexpr int kBreakClosing = 2;
constexpr int kBreakOpening = 3;
constexpr int kBreakDigit = 5;
constexpr int kBreakHyphen = 6;
constexpr int kBreakLetter = 7;
constexpr int kBreakIdeograph = 8;

// Math classes.
constexpr int kMathSpace = 0;
constexpr int kMathNoFont = 1;
constexpr int kMathControl = 2;
constexpr int kMathLatin = 3;
constexpr int kMathChinese = 5;
constexpr int kMathSymbolFace = 6;
constexpr int kMathDigit = 7;
constexpr int kMathGreekSmall = 8;
constexpr int kMathGreekCapital = 9;
constexpr int kMathVariable = 10;
constexpr int kMathFunction = 11;
constexpr int kMathOperator = 12;
constexpr int kMathFullStop = 13;
constexpr int kMathPunctuation = 14;
constexpr int kMathOther = 15;

// One record of the formula style table as the styling reads it.
struct MATHSTYLERECORD {
    int bEnabled = 1;
    WCHAR szFace[32] = {};
    int bBold = 0;
    int nItalic = 0;
};

// The formula style table: eleven records, 0 for the classes without their own.
class CMathStyleTable {
public:
    virtual ~CMathStyleTable() = default;
    virtual const MATHSTYLERECORD* GetRecord(int nRecord) = 0;
};
// Start-up installs the formula editor's default style table; without it (a program that
// starts no application) the table holds plain defaults (variables italic, the rest upright,
// all on).
CMathStyleTable* GetMathStyleTable();
void SetMathStyleTable(CMathStyleTable* pTable);

int GetLineBreakClass(WCHAR ch);
BOOL IsMathOperatorChar(WCHAR ch);
WCHAR MapCharByTable(WCHAR ch, const WORD* pTable);
const WORD* GetSymbolFontTable();
const WORD* GetExtraFontTable();
BOOL GetMathCharSpacing(const CFontInfo* pFont, WCHAR ch, double* pBefore, double* pAfter);

int GetMathAutoStyleClass(CDrawableObj* pText, int nPos);
int FindMathStyleRunStart(CDrawableObj* pText, int nPos);
int GetMathStyleRun(CDrawableObj* pText, int nPos, int* pClass);
const MATHSTYLERECORD* GetMathStyleRecord(int nClass);
int IsMathStyleEnabled(int nClass);
int ApplyMathClassStyle(CDrawableObj* pText, int nClass, CFontInfo* pFont);
int AutoStyleMathText(CDrawableObj* pText, int nStart, int nLength);
int ConvertSymbolFontRuns(const CText* pText, CILongList* pFontList, CDocData* pData);
int RepairFontRuns(CDocData* pData, int nStart, int nCount, CILongList* pList);

// Writes at a 32-bit offset from the file's start and seeks back; returns the position after
// the last seek.
DWORD WriteFileAt(CFile* pFile, DWORD nOffset, const void* pBuffer, UINT nCount);
