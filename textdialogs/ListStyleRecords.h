#pragma once
// One level of a bulleted or numbered list (LISTLEVEL) and a whole nine-level list with its
// name (LISTSTYLE), as the bullets-and-numbering dialogs edit them. Both cross into the dialog
// library, so their layout is fixed: the fields in this order, strings as one 8-byte string
// object each. Copies are deep.

#include <cstddef>

#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"

constexpr int kListLevelCount = 9;
constexpr int kListFaceUnits = 32;
constexpr int kListPathUnits = 260;
constexpr int kListNameUnits = 260;
constexpr int kListCharsetSymbol = 2;
// Level kinds.
constexpr int kListKindSymbol = 0;
constexpr int kListKindNumber = 1;

struct LISTLEVEL {
    LISTLEVEL();
    LISTLEVEL(const LISTLEVEL& other) = default;
    LISTLEVEL& operator=(const LISTLEVEL& other) = default;

    int bOn = 0;                  // a single-level bullet was chosen on its page
    int nStyle = 0;               // number style; -1 none
    LOGFONTW lfFont;              // font of the number or bullet; heights in points
    COLORREF crColor = 0;
    WORD wSymbol = 0;             // in a 32-bit slot
    WORD wReserved0 = 0;
    int nCharset = kListCharsetSymbol;
    WCHAR szSymbolFace[kListFaceUnits];
    WCHAR szPicture[kListPathUnits];  // empty: no picture
    int nAlignment = 0;           // 0 left, 1 centre, 2 right
    float fNumberPosition = 0.0f; // cm
    float fTextIndent = 0.74f;    // cm: where the later lines begin
    float fTextPosition = 0.74f;  // cm: gap between the number and the first line's text
    int nStart = 1;
    CString strFormat;            // "%1" .. "%9" stand for the numbers of levels 1..9
    BYTE byReserved1 = 0;
    BYTE byReserved2 = 0;
    CString strReserved1;
    int nFollower = 0;            // bits 10-11 of the bullet format's flags
    CString strReserved2;
    BYTE byReserved3 = 0;
    BYTE byReserved4 = 0;
    int nReserved1 = 0;
    int nReserved2 = 2;
    int nKind = kListKindSymbol;
};
static_assert(sizeof(CString) == 8);
static_assert(offsetof(LISTLEVEL, nStyle) == 4);
static_assert(offsetof(LISTLEVEL, lfFont) == 8);
static_assert(offsetof(LISTLEVEL, crColor) == 100);
static_assert(offsetof(LISTLEVEL, wSymbol) == 104);
static_assert(offsetof(LISTLEVEL, nCharset) == 108);
static_assert(offsetof(LISTLEVEL, szSymbolFace) == 112);
static_assert(offsetof(LISTLEVEL, szPicture) == 176);
static_assert(offsetof(LISTLEVEL, nAlignment) == 696);
static_assert(offsetof(LISTLEVEL, fNumberPosition) == 700);
static_assert(offsetof(LISTLEVEL, fTextIndent) == 704);
static_assert(offsetof(LISTLEVEL, fTextPosition) == 708);
static_assert(offsetof(LISTLEVEL, nStart) == 712);
static_assert(offsetof(LISTLEVEL, strFormat) == 720);
static_assert(offsetof(LISTLEVEL, byReserved1) == 728);
static_assert(offsetof(LISTLEVEL, strReserved1) == 736);
static_assert(offsetof(LISTLEVEL, nFollower) == 744);
static_assert(offsetof(LISTLEVEL, strReserved2) == 752);
static_assert(offsetof(LISTLEVEL, byReserved3) == 760);
static_assert(offsetof(LISTLEVEL, nReserved1) == 764);
static_assert(offsetof(LISTLEVEL, nReserved2) == 768);
static_assert(offsetof(LISTLEVEL, nKind) == 772);
static_assert(sizeof(LISTLEVEL) == 776);

struct LISTSTYLE {
    LISTSTYLE();
    LISTSTYLE(const LISTSTYLE& other) = default;
    LISTSTYLE& operator=(const LISTSTYLE& other) = default;

    int bOn = 0;
    BYTE byRestart = 0;
    BYTE byContinue = 0;
    BYTE abyReserved[2] = {};
    LISTLEVEL arrLevels[kListLevelCount];
    int nReserved = 1;
    WCHAR szName[kListNameUnits];
};
static_assert(offsetof(LISTSTYLE, byRestart) == 4);
static_assert(offsetof(LISTSTYLE, arrLevels) == 8);
static_assert(offsetof(LISTSTYLE, nReserved) == 6992);
static_assert(offsetof(LISTSTYLE, szName) == 6996);
static_assert(sizeof(LISTSTYLE) == 7520);

// Copies up to nUnits - 1 units and the terminator.
void CopyListText(WCHAR* pDest, int nUnits, LPCWSTR pszSource);
// "%n" .. (n from 1 to nLast) become the code units U+000n in the text, or the reverse.
CString ListFormatToCodes(const CString& strFormat, int nLast);
CString ListCodesToFormat(const CString& strText, int nLast);
