// The rows of the geometry construction commands and their handlers: the insert commands, the
// polygon sheets, the constructions from the selection, the circle family, the labels and the
// text of a label. The apparatus rows (33213..33400) arm the class their command registers.
// FIXME: the chemistry and physics apparatus register the classes these rows arm as each lands;
// until a class is registered its row arms the class id and the click makes nothing.

#include "view/QLViewConstructions.h"

#include <algorithm>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkIF.h"
#include "framework/CmdObject.h"
#include "platform/ui/Document.h"
#include "text/TextEditObj.h"
#include "Pg/shapes/PgPolygonSheets.h"
#include "framework/UndoRedo.h"
#include "graphics/MarkDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "physics/LinkObjectDlg.h"
#include "platform/ui/WinApp.h"
#include "view/GeometryCommandDispatch.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewAnalyticCommands.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/SelectTool.h"

namespace qlview_construction_commands {

// Maps ranges of command ids to handlers and update functions, and holds the handlers. A handler
// arms the creation tool, opens a sheet for numbers first, or builds from the current selection at
// once. The label commands differ only in the bits they put into one shared flag byte before they
// all run the same label construction. Sheets and dialogs are reached through a replaceable site
// object, so handlers never open them directly. Lower down, the option or count that an insert
// command stands for is worked out from its id.
constexpr WORD kClassRegularPolygon = 10410;
constexpr WORD kClassFreePolygon = 10411;
constexpr UINT kMultiPointFill = 32908, kRegionFill = 32909;
constexpr UINT kAngleArc = 32954, kArcThroughThree = 32955, kBisector = 32957;
constexpr UINT kLabelObject = 33177, kLargeTextLabel = 36666, kEditText = 36667, kAddText = 36668;
constexpr int kPredicateOneElement = 0, kPredicateThreePoints = 3, kPredicateTwoLinesJoined = 4;

// Bound to the static inside ConstructionLabelFlags, so code that calls that function sees the
// same byte. The bits outlive a command: each label command must set or clear the ones it depends
// on.
BYTE& g_byLabelFlags = ConstructionLabelFlags();

// One option value and the insert commands that share it.
struct OptionGroup {
    LONG nOption;
    std::vector<UINT> arrCommands;
};

// GetInsertVariant searches the groups in order and the first one listing the id wins, so an id
// belongs in one group only. Ids that its switch or its 32881..32884 range handles return earlier,
// and listing them here would have no effect.
const std::vector<OptionGroup>& InsertOptionGroups()
{
    static const std::vector<OptionGroup> s_groups = {
        {0, {32873, 33213, 33246, 33249, 33258, 33262, 33267, 33272, 33276, 33278, 33279, 33282, 33291, 33294, 33295,
             33302, 33315, 33352}},
        {1, {32872, 33214, 33220, 33247, 33250, 33259, 33263, 33266, 33273, 33277, 33280, 33281, 33284, 33290, 33301,
             33306, 33313, 33314, 33353, 33358}},
        {2, {32871, 33223, 33260, 33261, 33275, 33285, 33312, 33317, 33354, 33359}},
        {3, {33224, 33248, 33252, 33269, 33283, 33305}},
        {4, {33221, 33253, 33274, 33300, 33304}},
        {5, {33222, 33254, 33268, 33299}},
        {6, {33286, 33356}},
        {7, {33225, 33255}},
        {8, {33218, 33256}},
        {9, {33235, 33287, 33360}},
        {10, {33288, 33361}},
        {12, {33303}},
        {16, {33219, 33264, 33362}},
        {17, {33265}},
        {49, {33231}},
        {64, {33230}},
        {65, {33236}},
        {80, {33232}},
        {81, {33233}},
        {82, {33234}},
    };
    return s_groups;
}

// Looks at the primary object only. The result is null when nothing is selected or when the
// primary is something other than a board.
CPgCollect* FirstSelectedBoard(CQLView* pView)
{
    return dynamic_cast<CPgCollect*>(pView->GetSelectTool()->GetPrimary());
}

// ---- Handlers

BOOL RunInsert(CQLView* pView, UINT nID)
{
    pView->InsertFromCommand(static_cast<int>(nID));
    return TRUE;
}

// The polygon sheets arm the polygon for a new board with the sides (and the start angle).
BOOL RunPolygon(CQLView* pView, UINT nID)
{
    CConstructionDialogSite* pSite = GetConstructionDialogSite();
    int nSides = 0;
    int nAngle = 0;
    const BOOL bRegular = nID == kPgCommandRegularPolygon;
    const BOOL bOK = bRegular ? pSite->AskRegularPolygon(pView, &nSides, &nAngle) : pSite->AskFreePolygon(pView, &nSides);
    // A cancelled sheet returns before the tool is touched, so whatever was armed stays armed.
    if (!bOK)
        return TRUE;
    const WORD wClass = bRegular ? kClassRegularPolygon : kClassFreePolygon;
    pView->SelectCreationCommand(wClass, static_cast<int>(nID), /*bToggle=*/FALSE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->SetTarget(nullptr);
    // The record is filled after the tool is armed, so the class, the sides and the angle written
    // here are the last values to go in.
    ObjCreateParams& record = pTool->GetGeometryRecord();
    record.nKind = kPgCreateElement;
    record.nClass = wClass;
    record.nCount = nSides;
    // Only the regular polygon has a start angle. For the free polygon the slot is left as the
    // arming set it.
    if (bRegular)
        record.anOptions[kSlotFirst] = NormalisePolygonAngle(nAngle);
    return TRUE;
}

BOOL RunFill(CQLView* pView, UINT nID)
{
    // Only 32908 needs a board as the primary object; 32909 goes straight to the construction.
    if (nID == kMultiPointFill && FirstSelectedBoard(pView) == nullptr) {
        // The multi-point fill of page objects (32850) has no registry row.
        ShowNotImplementedMessage();
        return TRUE;
    }
    pView->ConstructFromSelection(static_cast<int>(nID), pView->GetConstructionVariant());
    return TRUE;
}

// Labels each selected element in turn, in one undo group.
void LabelEachElement(CQLView* pView)
{
    CSelectTool* pSelect = pView->GetSelectTool();
    // The pairs are collected before anything is labelled, because the loop below rewrites the
    // very selections they are read from.
    std::vector<std::pair<CPgCollect*, CPgBase*>> arrElements;
    for (CDrawableObj* pObject : pSelect->GetSelection()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject)) {
            for (CPgBase* pElement : pBoard->GetSelection())
                arrElements.emplace_back(pBoard, pElement);
        }
    }
    if (arrElements.empty())
        return;
    // The group is opened in the journal of the first board's document. Without a journal the
    // labels are still made, only ungrouped, and EndGroup is skipped under the same test so that
    // the two calls stay paired.
    CUndoRedo* pJournal = GetUndoRedo(arrElements.front().first->GetDocument());
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    // Set for two or more elements and cleared again after the loop, so the bit does not carry
    // over into the next label command.
    if (arrElements.size() > 1)
        g_byLabelFlags |= kLabelSeveral;
    for (const auto& [pBoard, pElement] : arrElements) {
        // The construction works on the selection, so it is cut down to this one element in this
        // one board before each call. Skipping the clearing would leave earlier elements selected
        // beside the current one.
        pBoard->ClearSelection();
        (void)pSelect->DeselectAll();
        (void)pBoard->AddToSelection(pElement);
        (void)pSelect->Select(pBoard);
        pView->ConstructFromSelection(static_cast<int>(kPgCommandLabel), -1);
    }
    g_byLabelFlags &= static_cast<BYTE>(~kLabelSeveral);
    if (pJournal != nullptr)
        pJournal->EndGroup();
}

BOOL RunSelectionConstruction(CQLView* pView, UINT nID)
{
    // With the large bit clear, as 33177 leaves it, each element is labelled separately. With it
    // set, as 36666 and 36668 leave it, a single call takes the selection as it stands.
    if (nID == kPgCommandLabel && (g_byLabelFlags & kLabelLarge) == 0)
        LabelEachElement(pView);
    else
        pView->ConstructFromSelection(static_cast<int>(nID), pView->GetConstructionVariant());
    return TRUE;
}

// Builds at once when the selection already supplies the points or lines, and otherwise arms the
// command for drawing in the board. With two joined lines selected, 32954 builds at once but 32955
// arms, since it accepts three points only. These cases match the fallback predicates of the same
// ids in kRows of the update code, so change both together.
BOOL RunCircleFamily(CQLView* pView, UINT nID)
{
    const BOOL bThree = IsConstructionPredicate(pView, kPredicateThreePoints);
    const BOOL bJoined = IsConstructionPredicate(pView, kPredicateTwoLinesJoined);
    const BOOL bAtOnce = ((nID == kAngleArc || nID == kBisector) && (bThree || bJoined)) ||
                         (nID == kArcThroughThree && bThree);
    if (bAtOnce)
        pView->ConstructFromSelection(static_cast<int>(nID), pView->GetConstructionVariant());
    else
        pView->ArmConstructionInBoard(static_cast<int>(nID));
    return TRUE;
}

BOOL RunLabelCommand(CQLView* pView, UINT nID)
{
    // 36666 sets the large bit and clears the plain one, 36668 sets both, and 33177 clears both.
    // All three then run as kPgCommandLabel, so the bits are the only thing that tells them apart
    // from there on.
    switch (nID) {
    case kLargeTextLabel:
        g_byLabelFlags = static_cast<BYTE>((g_byLabelFlags | kLabelLarge) & ~kLabelPlainText);
        break;
    case kAddText:
        g_byLabelFlags |= kLabelLarge | kLabelPlainText;
        break;
    case kLabelObject:
        // Tested before the flags are changed, so a refused command leaves them as they were.
        if (!IsConstructionPredicate(pView, kPredicateOneElement)) {
            // Labelling several objects (32832) has no registry row.
            ShowNotImplementedMessage();
            return TRUE;
        }
        g_byLabelFlags &= static_cast<BYTE>(~(kLabelLarge | kLabelPlainText));
        break;
    default:
        return FALSE;
    }
    return RunSelectionConstruction(pView, kPgCommandLabel);
}

// The text of the one selected element's rich-text label opens for editing.
BOOL RunEditText(CQLView* pView, UINT /*nID*/)
{
    CSelectTool* pSelect = pView->GetSelectTool();
    // Exactly one selected object, which is a board, with exactly one selected element is
    // required. Otherwise the command ends quietly with TRUE.
    CPgCollect* pBoard = pSelect->GetSelectedCount() == 1 ? FirstSelectedBoard(pView) : nullptr;
    if (pBoard == nullptr || pBoard->GetSelection().size() != 1)
        return TRUE;
    CPgInterface* pMark = pBoard->FindMarkOf(pBoard->GetSelection().front());
    auto* pLabel = dynamic_cast<CPgMarkIF*>(pMark);
    constexpr DWORD kTextInside = kLabelLarge | kLabelPlainText;
    // Both bits must be present, the same pair that 36668 sets in the label flags. A label with
    // only the large bit gives a masked value different from kTextInside and is not opened.
    if (pLabel == nullptr || pLabel->GetTextObject() == nullptr || (pLabel->GetLabel().dwFlags & kTextInside) != kTextInside)
        return TRUE;
    // The selection moves from the labelled element to the label itself before its text object is
    // activated.
    pBoard->ClearSelection();
    (void)pBoard->AddToSelection(pLabel->GetHandle());
    (void)pLabel->GetTextObject()->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(pView), 1);
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintObjectCreated, nullptr);
    return TRUE;
}

// For commands with no drawing mode: they build from the selection and never arm the tool.
BOOL RunAtOnce(CQLView* pView, UINT nID)
{
    pView->ConstructFromSelection(static_cast<int>(nID), pView->GetConstructionVariant());
    return TRUE;
}

// Each row gives the first and last id, the handler and the update, and a single command repeats
// its id. Either function may be null. An id sent to RunLabelCommand must also have a case in its
// switch, or the handler returns FALSE.
const GeometryCommandRow kConstructionRows[] = {
    // The coordinate commands run through the rows of the analytic pages; their update is here.
    {32820, 32838, nullptr, &UpdateConstructionCommand},
    {kPgCommandRegularPolygon, kPgCommandFreePolygon, &RunPolygon, nullptr},
    {kMultiPointFill, kRegionFill, &RunFill, &UpdateConstructionCommand},
    {32860, 32900, &RunInsert, nullptr},
    {33213, 33400, &RunInsert, nullptr},
    {32910, 32945, &RunSelectionConstruction, &UpdateConstructionCommand},
    {32950, 32963, &RunCircleFamily, &UpdateConstructionCommand},
    {kLabelObject, kLabelObject, &RunLabelCommand, &UpdateConstructionCommand},
    {kLargeTextLabel, kLargeTextLabel, &RunLabelCommand, &UpdateConstructionCommand},
    {kAddText, kAddText, &RunLabelCommand, &UpdateConstructionCommand},
    {kEditText, kEditText, &RunEditText, &UpdateConstructionCommand},
    {33198, 33198, &RunAtOnce, &UpdateConstructionCommand},
    {35501, 35501, &RunAtOnce, &UpdateConstructionCommand},
    {38002, 38002, &RunAtOnce, &UpdateConstructionCommand},
};
GEOMETRY_COMMAND_ROWS(kConstructionRows);

} // namespace qlview_construction_commands

// Works out the option or the count an insert command carries. The single ids are tried first,
// then the range 32881..32884, then the option groups; an id found nowhere returns the variant
// with its default values.
InsertVariant GetInsertVariant(UINT nCommand, UINT nUICodePage)
{
    InsertVariant variant;
    constexpr UINT kKoreanCodePage = 949, kChineseCodePage = 936;
    switch (nCommand) {
    // These four ids depend on the code page of the user interface. For example, 33227 gives
    // option 48 under 936 and 52 under any other page.
    case 33216:
        variant.nOption = nUICodePage == kKoreanCodePage ? 33 : 0;
        return variant;
    case 33227:
        variant.nOption = nUICodePage == kChineseCodePage ? 48 : 52;
        return variant;
    case 33228:
        variant.nOption = nUICodePage == kChineseCodePage ? 50 : 53;
        return variant;
    case 33229:
        variant.nOption = nUICodePage == kChineseCodePage ? 51 : 54;
        return variant;
    case 32874:
        variant.nCount = 16;
        return variant;
    default:
        break;
    }
    // The count follows from the id's place in the range: 32881 gives 1 and 32884 gives 4.
    if (nCommand >= 32881 && nCommand <= 32884) {
        variant.nCount = static_cast<LONG>(nCommand - 32881 + 1);
        return variant;
    }
    for (const auto& group : qlview_construction_commands::InsertOptionGroups()) {
        if (std::find(group.arrCommands.begin(), group.arrCommands.end(), nCommand) != group.arrCommands.end()) {
            variant.nOption = group.nOption;
            break;
        }
    }
    return variant;
}

// Brings an angle in hundredths of a degree into 0..35999. The remainder keeps the sign of the
// dividend in C++, so a negative result needs one full turn added: -9000 stays -9000 after the
// division and becomes 27000, while 45000 becomes 9000 and 36000 becomes 0.
LONG NormalisePolygonAngle(LONG nAngle)
{
    constexpr LONG kFullTurn = 36000;
    const LONG nReduced = nAngle % kFullTurn;
    return nReduced < 0 ? nReduced + kFullTurn : nReduced;
}

// ---- The dialogs

// The polygon sheets fill a creation record of their own; the sides and the angle are taken
// from it.
BOOL CConstructionDialogSite::AskRegularPolygon(CQLView* /*pView*/, int* pnSides, int* pnAngle)
{
    PgCreateParams record;
    // On cancel the outputs are not written, so the caller must not use them after FALSE.
    if (!PgRunRegularPolygonSheet(&record, AfxGetMainWnd()))
        return FALSE;
    *pnSides = record.nClassWord;
    *pnAngle = record.nSecond;
    return TRUE;
}

BOOL CConstructionDialogSite::AskCoordinateElement(CQLView* pView, UINT nCommand, PgCreateParams* pRecord)
{
    return FillCoordinateElementRecord(pView, nCommand, pRecord);
}

BOOL CConstructionDialogSite::AskFreePolygon(CQLView* /*pView*/, int* pnSides)
{
    PgCreateParams record;
    if (!PgRunFreePolygonSheet(&record, AfxGetMainWnd()))
        return FALSE;
    *pnSides = record.nClassWord;
    return TRUE;
}

BOOL CConstructionDialogSite::AskDivision(CQLView* /*pView*/, int* pnParts, int* pnIndex)
{
    return RunDivideSegmentDialog(pnParts, pnIndex) != 0 ? TRUE : FALSE;
}

BOOL CConstructionDialogSite::AskLabel(CQLView* /*pView*/, CPgCollect* pBoard, PgCreateParams* pRecord)
{
    // The board's next free label is offered as the starting text, and the font travels from the
    // record to the dialog and back.
    CString strLetter, strSuffix;
    pBoard->GetNextLabel(strLetter, strSuffix);
    SMarkLabel label;
    const CString strName = strLetter + strSuffix;
    // At most kMarkTextUnits - 1 units are copied, which keeps the last one for the terminator.
    // The copy writes no terminator itself and relies on szText starting out zeroed.
    std::copy_n(strName.GetString(), std::min<int>(strName.GetLength(), kMarkTextUnits - 1), label.szText);
    label.lf = pRecord->label.font;
    // Zero means the dialog was cancelled, and the record then keeps its old name and font.
    if (EditMarkLabel(&label) == 0)
        return FALSE;
    CPgCollect::SetMarkName(CString(label.szText), &pRecord->label);
    pRecord->label.font = label.lf;
    return TRUE;
}

BOOL CConstructionDialogSite::AskCircuitPiece(CQLView* /*pView*/, int* pnFirst, int* pnSecond)
{
    return AskCircuitTerminalCounts(pnFirst, pnSecond) != 0 ? TRUE : FALSE;
}

// Null selects the built-in site. The pointer is not owned, so an installed site must outlive its
// use.
CConstructionDialogSite* g_pConstructionDialogSite = nullptr;

// One byte for the whole program, not one per view. As a function-local static it can be reached
// while other statics are still being initialised.
BYTE& ConstructionLabelFlags()
{
    static BYTE s_byFlags = 0;
    return s_byFlags;
}

// Never returns null, so callers use the result without a test.
CConstructionDialogSite* GetConstructionDialogSite()
{
    static CConstructionDialogSite s_default;
    return g_pConstructionDialogSite != nullptr ? g_pConstructionDialogSite : &s_default;
}

// Passing null brings the default site back. The previous site is not deleted.
void SetConstructionDialogSite(CConstructionDialogSite* pSite)
{
    g_pConstructionDialogSite = pSite;
}
