#pragma once
// The creation record of geometry elements: a fixed block whose fields stand where every
// element class looks for them. The class-data runs between the named fields belong to the
// element classes that use them. The maker zeroes it; a class reads only its own part.

#include <cstddef>

// FIXME: the board reaches the mark label; needs a label interface the board declares that the marks implement.
#include "Pg/shapes/PgMarkLabel.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgBase;
class CPtrArray;
class CPgVarVal;

constexpr WORD kPgHandleClassId = 10020;
// An option word of -1: the maker set no option.
constexpr LONG kPgNoOption = -1;
// The third parameter of an element drawn by dragging.
constexpr LONG kPgDrawnByDragging = 1;

struct PgCreateParams {
    WORD wHandleClass = kPgHandleClassId;
    WORD wImplClass = 0;
    LONG nOption = kPgNoOption;
    LONG nSecond = 0;
    // 1: the element was drawn by dragging; or the ratio numerator of a division point.
    LONG nThird = 0;
    DWORD nDenominator = 0;
    BYTE classData1[8] = {};
    BYTE byMode = 0;
    BYTE classData2[3] = {};
    // Vertex count of a polygon, positions flag of a chord, arrow style of a divided segment.
    LONG nClassWord = 0;
    BYTE classData3[4] = {};
    // The value of a new variable.
    double dValue = 0.0;
    BYTE classData3b[56] = {};
    POINT ptClick = {0, 0};
    POINT ptSecond = {0, 0};
    // The style record of a text mark made from this record.
    MarkLabelRecord label;
    BYTE classData4[48] = {};
    // The parents in the order the class expects, or null.
    CPtrArray* pParents = nullptr;
    // The first parameter: a free point's two axis doubles, a variable-driven point's value, a
    // snapped start point, a constant's parameter block, a vector's length, a variable point's
    // first value, a function variable's formula.
    void* pExtra = nullptr;
    // The second parameter: a snapped end point, a vector's direction, a variable point's second
    // value, a function variable's variable names.
    void* pEndSnap = nullptr;
    // The third parameter: a function variable's values.
    void* pThird = nullptr;
    BYTE classData5[8] = {};
    CPgVarVal* pVarValue = nullptr;
    // Source, then centre point or vector; for a free line with option 100 its equation.
    void* pTransformParents = nullptr;
    BYTE classData6[524] = {};
};
static_assert(offsetof(PgCreateParams, nClassWord) == 32, "the vertex count stands at offset 32");
static_assert(offsetof(PgCreateParams, ptClick) == 104 && offsetof(PgCreateParams, pParents) == 512);
static_assert(offsetof(PgCreateParams, dValue) == 40 && offsetof(PgCreateParams, pThird) == 536);
static_assert(offsetof(PgCreateParams, label) == 120);
static_assert(offsetof(PgCreateParams, pVarValue) == 552 && sizeof(PgCreateParams) == 1096);
