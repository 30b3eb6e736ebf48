#pragma once
// The geometry construction commands of the editing view: the insert commands that arm the
// creation tool for a new board or apparatus, the constructions armed in the selected board,
// the constructions built at once from the board's selection, the polygon sheets, labels and
// the circle family. The commands' rows join the geometry dispatch
// (view/GeometryCommandDispatch.h).

#include <vector>

#include "platform/base/WinTypes.h"

class CCmdUI;
class CPgBase;
class CPgCollect;
class CQLView;
class CUndoRedo;
struct PgCreateParams;

constexpr UINT kPgCommandLabel = 32939;

// The option and count a creation command's record takes before the creation tool is armed;
// kPgNoOption (-1) where the command sets none. The locale-dependent commands look at the UI
// code page.
struct InsertVariant {
    LONG nOption = -1;
    LONG nCount = -1;
};
InsertVariant GetInsertVariant(UINT nCommand, UINT nUICodePage);

// The creation tool's record slots (ObjCreateParams::anOptions) the commands fill, in the
// order of the board's record: option, the first to fourth parameter and the two length
// settings; the count has a field of its own. A slot left at -1 leaves the board's record
// field at its default.
enum ConstructionSlot {
    kSlotOption = 0,
    kSlotFirst = 1,
    kSlotSecond = 2,
    kSlotThird = 3,
    kSlotFourth = 4,
    kSlotLength1 = 6,
    kSlotLength2 = 7,
};

// The regular polygon's start angle as the record keeps it: modulo 36000, never negative.
LONG NormalisePolygonAngle(LONG nAngle);

// The dialogs the construction commands ask before anything changes; each answers FALSE on
// Cancel. The defaults run the program's dialogs where they exist.
// The coordinate point and line (32820, 32821) are asked through their analytic sheets; the
// curves and conics of that range are armed by their own rows (view/QLViewAnalyticCommands.cpp)
// and never reach this dialog.
class CConstructionDialogSite {
public:
    virtual ~CConstructionDialogSite() = default;
    // The regular polygon ("正多边形": sides and start angle) and free polygon sheets.
    virtual BOOL AskRegularPolygon(CQLView* pView, int* pnSides, int* pnAngle);
    virtual BOOL AskFreePolygon(CQLView* pView, int* pnSides);
    // The dividing dialog: the parts and the index of the point (0 every point).
    virtual BOOL AskDivision(CQLView* pView, int* pnParts, int* pnIndex);
    // The label dialog over the letter the board proposes.
    virtual BOOL AskLabel(CQLView* pView, CPgCollect* pBoard, PgCreateParams* pRecord);
    // The dialogs of the coordinate commands (32820..32838): the record's fields on OK.
    virtual BOOL AskCoordinateElement(CQLView* pView, UINT nCommand, PgCreateParams* pRecord);
    // The circuit piece's terminal counts, left and right, shown first with the defaults.
    virtual BOOL AskCircuitPiece(CQLView* pView, int* pnFirst, int* pnSecond);
};
CConstructionDialogSite* GetConstructionDialogSite();
// Null restores the defaults.
void SetConstructionDialogSite(CConstructionDialogSite* pSite);

// The label flags the label commands set before 32939 runs: bit 0 a large text label, bit 1
// added to bit 0 at creation, bit 2 a plain text label, bit 4 several elements in turn.
constexpr BYTE kLabelLarge = 0x01, kLabelLargeMade = 0x02, kLabelPlainText = 0x04, kLabelSeveral = 0x10;
BYTE& ConstructionLabelFlags();

// The selection predicates the updates and the circle family read by number: the select
// tool's thirty flags (CSelectTool::UpdateGeometryCommandState).
BOOL IsConstructionPredicate(CQLView* pView, int nPredicate);

// The update of one construction command (the table of the construction commands); FALSE for
// a command the table does not name.
BOOL UpdateConstructionCommand(CQLView* pView, CCmdUI* pCmdUI);

// What the variable commands share of the constructions built at once (view/
// QLViewConstructFromSelection.cpp): the selected boards, the first selected object first
// (empty when that is no board); their selected elements board by board in the order they
// were picked; the merge of the boards into the first written into the journal's open record
// of kind 23 (page index, the offset of the board's part, the merge), or done without a
// journal; and the record closed with no new element when a construction merged boards but
// made nothing.
std::vector<CPgCollect*> GetSelectedGeometryBoards(CQLView* pView);
std::vector<CPgBase*> GetSelectedGeometryElements(const std::vector<CPgCollect*>& arrBoards);
void WriteConstructionMerge(CUndoRedo* pJournal, const std::vector<CPgCollect*>& arrBoards);
void CommitConstructionMergeAlone(CUndoRedo* pJournal, CPgCollect* pBoard);
