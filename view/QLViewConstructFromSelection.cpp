// The three roads of the geometry construction commands: an insert command arms the creation
// tool for a new board or object, a construction is armed in the selected board to be clicked
// into place, or it is built at once from the board's selection. Built at once, the dialog is
// asked first, so that a Cancel leaves the document as it was; then the selected boards are
// merged into the first and the element is made, in one undo step (kind 23: the merge, then the
// board's new elements).

#include "view/QLViewConstructions.h"

#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Document.h"
#include "platform/ui/MessageMap.h"
#include "slides/RichTextObj.h"
#include "text/TextDocSite.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

LRESULT MergeBoardsIntoFirst(const std::vector<CPgCollect*>& arrBoards, CEasyFile* pFile);

namespace qlview_construct_from_selection {

constexpr int kTriangleFamily = 10401;
constexpr int kCircleFamily = 10300;
constexpr UINT kCongruentCopy = 32928, kSimilarCopy = 32929;
constexpr UINT kCongruentTriangle = 32919, kSimilarTriangle = 32920;
constexpr UINT kDivideSegment = 32911, kMidpoint = 32918;
constexpr UINT kMultiPointFill = 32908, kRegionFill = 32909;
constexpr UINT kTangentAtPoint = 38002;
constexpr UINT kPointOnCircle = 32951, kDiameter = 32952, kMedian = 32956, kBisector = 32957;
constexpr UINT kTriangleHeight = 32959, kPointOnLine = 32962;
constexpr WORD kClassExtension = 10204, kClassParallel = 10212;
constexpr WORD kClassPerpendicular = 10213, kClassTangentAtPoint = 10218;

// The commands whose construction takes option 0, and those that take 1.
constexpr UINT kOptionZero[] = {32914, 32920, 32921, 32923, 32926, 32927, 32929};
constexpr UINT kOptionOne[] = {32919, 32922, 32924, 32925, 32928, 32937};

template <size_t N>
BOOL IsAmong(UINT nID, const UINT (&arr)[N])
{
    for (UINT n : arr) {
        if (n == nID)
            return TRUE;
    }
    return FALSE;
}

int FamilyOf(const CPgBase* pHandle)
{
    return PgImplOf(pHandle) != nullptr ? PgImplOf(pHandle)->GetFamilyId() : 0;
}

// The selected boards, first the first selected object; empty when that is no board.
std::vector<CPgCollect*> SelectedBoards(CQLView* pView)
{
    std::vector<CPgCollect*> arrBoards;
    for (CDrawableObj* pObject : pView->GetSelectTool()->GetSelection()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            arrBoards.push_back(pBoard);
        else if (arrBoards.empty())
            return {};
    }
    return arrBoards;
}

// The selected elements of the selected boards, board by board in the order they were selected.
std::vector<CPgBase*> SelectedElements(const std::vector<CPgCollect*>& arrBoards)
{
    std::vector<CPgBase*> arrElements;
    for (CPgCollect* pBoard : arrBoards) {
        const std::vector<CPgBase*>& arrOrder = pBoard->GetSelectionOrder();
        const std::vector<CPgBase*>& arrOwn = arrOrder.size() == pBoard->GetSelection().size() ? arrOrder
                                                                                             : pBoard->GetSelection();
        arrElements.insert(arrElements.end(), arrOwn.begin(), arrOwn.end());
    }
    return arrElements;
}

CPgBase* FirstSelectedElement(const std::vector<CPgCollect*>& arrBoards)
{
    const std::vector<CPgBase*> arrElements = SelectedElements(arrBoards);
    return arrElements.empty() ? nullptr : arrElements.front();
}

// The merged board selects what was selected in all of them, in the same order.
void Reselect(CPgCollect* pBoard, const std::vector<CPgBase*>& arrElements)
{
    pBoard->ClearSelection();
    for (CPgBase* pElement : arrElements)
        (void)pBoard->AddToSelection(pElement);
}

// A large text label takes its flags; then one of several labels takes the board's next
// letter without asking, and a single label is asked for, starting from that letter: a large
// one opens with that text in its text object.
BOOL FillLabelFields(CQLView* pView, CPgCollect* pBoard, PgCreateParams* pRecord)
{
    const BYTE byFlags = ConstructionLabelFlags();
    if ((byFlags & kLabelLarge) != 0) {
        // The label record's flags are the label flags: a text object (bit 0), sized to its
        // text (bit 1), inside its element (bit 2).
        pRecord->label.dwFlags = static_cast<DWORD>((byFlags & (kLabelLarge | kLabelPlainText)) | kLabelLargeMade);
    }
    if ((byFlags & kLabelSeveral) == 0)
        return GetConstructionDialogSite()->AskLabel(pView, pBoard, pRecord);
    CString strLetter, strSuffix;
    pBoard->GetNextLabel(strLetter, strSuffix);
    CPgCollect::SetMarkName(strLetter + strSuffix, &pRecord->label);
    pBoard->AdvanceLabelLetter();
    return TRUE;
}

// The fields each command sets beside its class, and the dialog it asks; FALSE on Cancel.
BOOL FillCommandFields(CQLView* pView, UINT nCommand, CPgCollect* pBoard, PgCreateParams* pRecord)
{
    if (nCommand >= 32820 && nCommand <= 32838)
        return GetConstructionDialogSite()->AskCoordinateElement(pView, nCommand, pRecord);
    if (IsAmong(nCommand, kOptionZero))
        pRecord->nOption = 0;
    else if (IsAmong(nCommand, kOptionOne))
        pRecord->nOption = 1;
    switch (nCommand) {
    case kDivideSegment: {
        int nParts = 0;
        int nIndex = 0;
        if (!GetConstructionDialogSite()->AskDivision(pView, &nParts, &nIndex))
            return FALSE;
        pRecord->nSecond = 1;
        pRecord->nThird = nIndex;
        pRecord->nDenominator = static_cast<DWORD>(nParts);
        return TRUE;
    }
    case kMidpoint:
        pRecord->nSecond = 1;
        pRecord->nThird = 1;
        pRecord->nDenominator = 2;
        return TRUE;
    case kMultiPointFill:
    case kRegionFill:
        pRecord->nOption = 1;
        return TRUE;
    case kTangentAtPoint:
        pRecord->nClassWord = 0;
        return TRUE;
    case kPgCommandLabel:
        return FillLabelFields(pView, pBoard, pRecord);
    default:
        return TRUE;
    }
}

// What the previous record of the board hands on to the perpendicular and the tangent at a
// point: their option. The extension and the parallel would take the second parameter, which
// there is the drawn-by-dragging mark of a record whose click point does not travel with it, so
// a construction from the selection keeps its own.
void CarryPreviousSettings(const PgCreateParams& previous, PgCreateParams* pRecord)
{
    if (pRecord->wImplClass == kClassPerpendicular || pRecord->wImplClass == kClassTangentAtPoint)
        pRecord->nOption = previous.nOption;
}

// The journal's open record gets the page index, a slot for the offset of the board's part,
// the merge's data, and then the offset patched into the slot.
void MergeIntoFirst(CUndoRedo* pJournal, const std::vector<CPgCollect*>& arrBoards)
{
    if (pJournal == nullptr) {
        (void)MergeBoardsIntoFirst(arrBoards, nullptr);
        return;
    }
    CEasyFile* pFile = pJournal->GetCurrentFile();
    CObselMemFile* pStream = pJournal->GetCurrentStream();
    pFile->WriteLong(arrBoards.front()->GetPageIndex());
    const ULONGLONG nSlot = pStream->GetPosition();
    pFile->WriteLong(0);
    (void)MergeBoardsIntoFirst(arrBoards, pFile);
    const ULONGLONG nAfterMerge = pStream->GetPosition();
    pStream->SeekTo(nSlot);
    pFile->WriteLong(static_cast<LONG>(nAfterMerge));
    pStream->SeekTo(nAfterMerge);
}

// A construction without a solution made nothing, but the boards were merged: the board's part
// says so with no new element, so the step still undoes the merge.
void CommitMergeAlone(CUndoRedo* pJournal, CPgCollect* pBoard)
{
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pBoard->GetObjectId());
    pBoard->SaveUndoState(kUndoKindBoardChanged);
    pBoard->ClearSelection();
    pFile->WriteLong(0);
    pJournal->CommitRecord();
}

} // namespace qlview_construct_from_selection

void CQLView::InsertFromCommand(int nCommand)
{
    WORD wClass = 0;
    if (!LookupCommandTypeId(nCommand, &wClass, /*bShowMessage=*/TRUE))
        return;
    // The command that armed the tool, given again, returns to the selection tool.
    if (IsCreating(wClass) && GetCreateTool()->GetArmingCommand() == nCommand) {
        SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        return;
    }
    // The circuit pieces ask their two numbers before anything is armed.
    constexpr int kCircuitPieceA = 33307, kCircuitPieceB = 33308;
    int nFirst = nCommand == kCircuitPieceA ? 2 : 1;
    int nSecond = 3;
    const BOOL bCircuitPiece = nCommand == kCircuitPieceA || nCommand == kCircuitPieceB;
    if (bCircuitPiece && !GetConstructionDialogSite()->AskCircuitPiece(this, &nFirst, &nSecond)) {
        SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        return;
    }
    SelectCreationCommand(wClass, nCommand, /*bToggle=*/FALSE);
    CObjCreateTool* pTool = GetCreateTool();
    pTool->SetTarget(nullptr);
    ObjCreateParams& record = pTool->GetGeometryRecord();
    record.nKind = kPgCreateElement;
    record.nClass = wClass;
    const InsertVariant variant = GetInsertVariant(static_cast<UINT>(nCommand), GetUICodePage());
    if (variant.nOption != kPgNoOption)
        record.anOptions[kSlotOption] = variant.nOption;
    if (variant.nCount != -1)
        record.nCount = variant.nCount;
    if (bCircuitPiece) {
        record.anOptions[kSlotOption] = nCommand == kCircuitPieceA ? 0 : 1;
        record.anOptions[kSlotFirst] = nFirst;
        record.anOptions[kSlotSecond] = nSecond;
    }
}

void CQLView::ArmConstructionInBoard(int nCommand)
{
    using namespace qlview_construct_from_selection;
    WORD wClass = 0;
    if (!LookupCommandTypeId(nCommand, &wClass, /*bShowMessage=*/TRUE))
        return;
    const std::vector<CPgCollect*> arrBoards = SelectedBoards(this);
    CPgBase* pFirstElement = FirstSelectedElement(arrBoards);
    SelectCreationCommand(wClass, nCommand, /*bToggle=*/FALSE);
    CObjCreateTool* pTool = GetCreateTool();
    pTool->SetTarget(arrBoards.empty() ? nullptr : arrBoards.front());
    ObjCreateParams& record = pTool->GetGeometryRecord();
    record.nKind = kPgCreateInBoard;
    record.nClass = wClass;
    switch (static_cast<UINT>(nCommand)) {
    case kPointOnCircle:
        record.anOptions[kSlotOption] = FamilyOf(pFirstElement) == kCircleFamily ? 0 : 2;
        break;
    case kDiameter:
        record.nCount = 0;
        break;
    case kMedian:
        record.anOptions[kSlotOption] = 1;
        break;
    case kBisector:
        record.anOptions[kSlotOption] = 2;
        break;
    case kTriangleHeight:
        record.anOptions[kSlotOption] = 0;
        break;
    case kPointOnLine:
        record.anOptions[kSlotOption] = 0;
        record.anOptions[kSlotFirst] = 1;
        break;
    default:
        break;
    }
    // The board draws the element from its own record; it takes the command's fields now.
    if (!arrBoards.empty()) {
        CPgCollect* pBoard = arrBoards.front();
        pBoard->SetCreationClass(wClass);
        PgCreateParams& board = pBoard->GetCreationRecord();
        board.wImplClass = wClass;
        board.nOption = record.anOptions[kSlotOption];
        if (record.anOptions[kSlotFirst] != -1)
            board.nSecond = record.anOptions[kSlotFirst];
        board.nClassWord = record.nCount;
    }
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintObjectCreated, nullptr);
}

void CQLView::ConstructFromSelection(int nCommand, int nWhere)
{
    using namespace qlview_construct_from_selection;
    std::vector<CPgCollect*> arrBoards = SelectedBoards(this);
    if (arrBoards.empty())
        return;
    UINT nID = static_cast<UINT>(nCommand);
    if ((nID == kCongruentCopy || nID == kSimilarCopy) && FamilyOf(FirstSelectedElement(arrBoards)) == kTriangleFamily)
        nID = nID == kCongruentCopy ? kCongruentTriangle : kSimilarTriangle;
    WORD wClass = 0;
    if (!LookupCommandTypeId(static_cast<int>(nID), &wClass, /*bShowMessage=*/TRUE))
        return;
    CPgCollect* pBoard = arrBoards.front();
    const PgCreateParams previous = pBoard->GetCreationRecord();
    PgCreateParams record;
    record.wHandleClass = kPgHandleClassId;
    record.wImplClass = wClass;
    // The dialog first: its Cancel leaves the boards and the journal as they were.
    if (!FillCommandFields(this, nID, pBoard, &record)) {
        SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        return;
    }
    CarryPreviousSettings(previous, &record);

    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    // The boards that go give their animation items up; the first keeps its own.
    if (arrBoards.size() > 1 && GetPageContainer() != nullptr)
        (void)GetPageContainer()->DetachObjectAnimations(
            std::vector<CDrawableObj*>(arrBoards.begin() + 1, arrBoards.end()), /*bRemove=*/TRUE);
    if (pJournal != nullptr)
        pJournal->BeginRecord(kUndoKindMeasureFromBoard);
    CSelectTool* pSelect = GetSelectTool();
    const std::vector<CPgBase*> arrElements = SelectedElements(arrBoards);
    if (arrBoards.size() > 1)
        pSelect->DeselectAll();
    MergeIntoFirst(pJournal, arrBoards);
    if (arrBoards.size() > 1)
        Reselect(pBoard, arrElements);
    pBoard->SetCreationClass(record.wImplClass);
    pBoard->GetCreationRecord() = record;
    const int nMade = pBoard->CreateFromSelection(&record, nWhere);
    if (nMade == 0 && arrBoards.size() > 1 && pJournal != nullptr)
        CommitMergeAlone(pJournal, pBoard);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    pSelect->Select(pBoard);
    SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    if (m_hWnd != nullptr)
        Invalidate(/*bErase=*/FALSE);
    if (nMade != 0 || arrBoards.size() > 1) {
        if (CDocument* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    }
}

void CQLView::RunConstruction(UINT nCommand, int nVariant)
{
    const int nOuter = m_nConstructionVariant;
    m_nConstructionVariant = nVariant;
    (void)GetViewCommandMap()->OnViewCommand(this, nCommand, CN_COMMAND, nullptr, nullptr);
    m_nConstructionVariant = nOuter;
}

std::vector<CPgCollect*> GetSelectedGeometryBoards(CQLView* pView)
{
    return qlview_construct_from_selection::SelectedBoards(pView);
}

std::vector<CPgBase*> GetSelectedGeometryElements(const std::vector<CPgCollect*>& arrBoards)
{
    return qlview_construct_from_selection::SelectedElements(arrBoards);
}

void WriteConstructionMerge(CUndoRedo* pJournal, const std::vector<CPgCollect*>& arrBoards)
{
    qlview_construct_from_selection::MergeIntoFirst(pJournal, arrBoards);
}

void CommitConstructionMergeAlone(CUndoRedo* pJournal, CPgCollect* pBoard)
{
    qlview_construct_from_selection::CommitMergeAlone(pJournal, pBoard);
}
