#pragma once
// What the creation tool needs of the objects it builds in more than one step: geometry boards
// and their elements, chemical structures and tables. Each answers through a process-wide
// binding; until its subsystem binds it, the fallback answers as a plain object would (a board
// builds no element, a structure takes no element kind, a table keeps the size it was made
// with).

#include <cstddef>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/FontTypes.h"

class CDocObject;
class CDrawableObj;

// The creation record the arming commands fill: the kind and class of what the next drag
// builds and its options. The geometry core's own element record (PgCreateParams) is filled
// from it by the board site.
struct ObjCreateParams {
    // 10000 for a geometry element (set by the arming command), 10020 when it joins a board;
    // for chemistry the element kind (27012, 27025 or 27030).
    LONG nKind = 0;
    // The element class id; for chemistry the element's style.
    LONG nClass = 0;
    LONG anOptions[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // The structures or elements a chemistry creation snapped to.
    CDrawableObj* apSnapped[8] = {};
    LOGFONTW lfLabel{};
    WCHAR szFirstLabel[8] = {};
    WCHAR szLabel2[8] = {};
    WCHAR szLabel3[8] = {};
    // The graphic library item the tool places in its item mode.
    WCHAR szItemPath[MAX_PATH] = {};
    // The parents of the element (the geometry core's list); a link.
    void* pParents = nullptr;
    // The count word: a divided segment's arrow style.
    LONG nCount = 0;
    // The start and end of a snapped creation, for the element built from them.
    POINT ptStart = {0, 0};
    POINT ptEnd = {0, 0};
    // The creation block a sheet filled for the element (an analytic curve's); a link to a
    // block the arming command keeps.
    void* pExtra = nullptr;
};

// The kinds of the record's first word.
constexpr LONG kPgCreateElement = 10000;
constexpr LONG kPgCreateInBoard = 10020;

// The parameter record of a new table at the start of the parameter block: the counts, two
// reserved words, the dialog's remember-this-size check box and the rectangle dragged.
struct CREATETABLESTRUCT {
    LONG nColumns = 0;
    LONG nRows = 0;
    LONG nReserved[2] = {0, 0};
    LONG bRemember = 0;
    RECT rcPlacement = {0, 0, 0, 0};
};
static_assert(sizeof(CREATETABLESTRUCT) == 36, "the new-table record is nine int32");
static_assert(offsetof(CREATETABLESTRUCT, bRemember) == 16 && offsetof(CREATETABLESTRUCT, rcPlacement) == 20);

// The geometry boards answer it (view/CreateBoardSite.h); the defaults answer as an object
// that is no board.
class CCreateBoardSite {
public:
    virtual ~CCreateBoardSite() = default;
    // A board the user drew as a board.
    virtual BOOL HasFrameFlag(CDrawableObj* /*pBoard*/) { return FALSE; }
    // The board starts building an element from the record (CPgCollect::BeginCreateElement).
    virtual BOOL BeginCreateElement(CDrawableObj* /*pBoard*/, ObjCreateParams* /*pParams*/) { return FALSE; }
    // The element class the board's next drawing builds.
    virtual void SetElementClass(CDrawableObj* /*pBoard*/, LONG /*nClass*/) {}
    // The creation block the board's next element takes (the tool's, or null).
    virtual void SetElementBlock(CDrawableObj* /*pBoard*/, void* /*pBlock*/) {}
    virtual int GetElementCount(CDrawableObj* /*pBoard*/) { return 0; }
};
CCreateBoardSite* GetCreateBoardSite();
void SetCreateBoardSite(CCreateBoardSite* pSite);

// Chemical structures as the creation tool draws them: the element a new structure draws and
// the atoms of existing structures its ends snap to. The chemistry subsystem binds it; the
// fallback draws no element and finds no atom.
class CCreateStructureSite {
public:
    virtual ~CCreateStructureSite() = default;
    // The element type (nKind) a new structure draws and the bond style (nStyle) it draws with.
    virtual void SetElementKind(CDrawableObj* /*pStructure*/, LONG /*nKind*/, LONG /*nStyle*/) {}
    // An atom of the structure under pt: TRUE with *pptAtom its position.
    virtual BOOL FindAtomAt(CDrawableObj* /*pStructure*/, POINT /*pt*/, POINT* /*pptAtom*/) { return FALSE; }
    // The point the structure's drawn element snaps to next; (-1000, -1000) for none.
    virtual void SetSnapPoint(CDrawableObj* /*pStructure*/, POINT /*pt*/) {}
    // The element being drawn is a bond (whose release point snaps and merges too).
    virtual BOOL IsDrawingBond(CDrawableObj* /*pStructure*/) { return FALSE; }
    // The structure draws a ring template (which takes the ring size or template number, the
    // file of a template the user picked, and the structure under the press it attaches to).
    virtual BOOL IsDrawingTemplate(CDrawableObj* /*pStructure*/) { return FALSE; }
    virtual void SetTemplate(CDrawableObj* /*pStructure*/, LONG /*nCount*/, const WCHAR* /*pszFile*/,
                             CDrawableObj* /*pTarget*/) {}
    // An atom or bond of the structure lies under pt.
    virtual BOOL HasElementAt(CDrawableObj* /*pStructure*/, POINT /*pt*/) { return FALSE; }
    // The structure's element under pt of the kind (1 atoms, 2 bonds, 3 any), with an atom's
    // position in *pptPos; null when none.
    virtual CDocObject* FindElementAt(CDrawableObj* /*pStructure*/, int /*nKind*/, POINT /*pt*/, POINT* /*pptPos*/)
    {
        return nullptr;
    }
};
CCreateStructureSite* GetCreateStructureSite();
void SetCreateStructureSite(CCreateStructureSite* pSite);

// The tables bind this (table/TableSites.cpp); unbound, a new table keeps the size it was
// created with and no cell takes the caret.
class CCreateTableSite {
public:
    virtual ~CCreateTableSite() = default;
    // Builds the table from the record at the width given (document units).
    virtual void BuildTable(CDrawableObj* /*pTable*/, const CREATETABLESTRUCT& /*create*/, int /*nWidth*/) {}
    // Cell layouts, rows and bounds.
    virtual void Relayout(CDrawableObj* /*pTable*/) {}
    virtual void EditCurrentCell(CDrawableObj* /*pTable*/) {}
};
CCreateTableSite* GetCreateTableSite();
void SetCreateTableSite(CCreateTableSite* pSite);
