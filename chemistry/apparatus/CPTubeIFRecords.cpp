// The tubes' records in every stream form (the class block and its style records, then the two
// end points), their style records and rectangles, and the sheet every tube shows.

#include "chemistry/apparatus/CPTubeIF.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/PgSheetItems.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"

namespace cp_tube_records {

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsSleevePage = 1338;
constexpr UINT kIdsPartsPage = 1331;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsRadiusItem = 1356;
constexpr UINT kIdsSleeveLengthItem = 1361;
// Size of the fixed arrays behind the check page: ShowTubeSheet offers no more than the first
// three check items.
constexpr size_t kMostChecks = 3;

} // namespace cp_tube_records

// ---- Records: the base record, the class block and its style records, then the two end
// points, each through its handle in the same form.

// An end point that fails to load fails the tube's load: no tube stands with an end missing.
void CCPTubeIF::ReadEnds(CEasyFile* pFile, RecordForm form, DWORD dwFlags)
{
    // The ends are made first because each one reads its own record through its handle, and the
    // loop uses both handles without a null test.
    NewEnds(FALSE);
    for (CPgBase* pEnd : m_ends) {
        // Only the document form answers with a success value. A paste has none to test, so a
        // failure there shows up as an exception or in the check of the refs below.
        if (form == RecordForm::Copy)
            pEnd->LoadForPaste(pFile, dwFlags);
        else if (!pEnd->LoadFromStream(pFile))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // The refs are looked up once both records are in. A null one ends the load with badClass, so
    // code that runs afterwards finds both.
    FindEndRefs();
    if (m_refs[0] == nullptr || m_refs[1] == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
}

// Must read in the order SaveToStream writes. Any return is TRUE: a short class block or a failed
// end leaves by an exception instead.
BOOL CCPTubeIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadFields(pFile, RecordForm::Document);
    ReadEnds(pFile, RecordForm::Document, 0);
    return TRUE;
}

BOOL CCPTubeIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFields(pFile, RecordForm::Document);
    BOOL bSaved = TRUE;
    // bSaved is tested last so that the second end is still written after the first has failed;
    // tested first, it would short-circuit the write. A null end writes nothing and turns the
    // answer to FALSE.
    for (CPgBase* pEnd : m_ends)
        bSaved = pEnd != nullptr && pEnd->SaveToStream(pFile) && bSaved;
    return bSaved;
}

// Both ends must exist when this is called. The layout has to stay in step with LoadForPaste,
// which reads the same three parts.
void CCPTubeIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFields(pFile, RecordForm::Copy);
    for (CPgBase* pEnd : m_ends)
        pEnd->SaveForCopy(pFile);
}

void CCPTubeIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFields(pFile, RecordForm::Copy);
    ReadEnds(pFile, RecordForm::Copy, dwFlags);
    // Waits until the fields and both ends are in, since the rectangle depends on what was just
    // read.
    RecomputeBoundRect();
}

// Tells whether a journal record carries the tube's state. Undoing a deletion has to rebuild the
// tube, while undoing an insertion only removes it, so an insertion stores state for redo and none
// for undo. A change needs it both ways.
BOOL CCPTubeIF::IsJournalKind(int nRecordKind, BOOL bRedo) const
{
    if (bRedo)
        return nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged;
    return nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged;
}

void CCPTubeIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The base has already handled its part for every kind. RestoreUndoState makes the same test,
    // and the two must agree or reading would start at the wrong place in the journal.
    if (pFile == nullptr || !IsJournalKind(nRecordKind, FALSE))
        return;
    WriteFields(pFile, RecordForm::Journal);
    for (CPgBase* pEnd : m_ends)
        pEnd->SaveUndoState(nRecordKind);
}

void CCPTubeIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !IsJournalKind(nRecordKind, TRUE))
        return;
    WriteFields(pFile, RecordForm::Journal);
    for (CPgBase* pEnd : m_ends)
        pEnd->SaveRedoState(nRecordKind);
}

void CCPTubeIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !IsJournalKind(nRecordKind, FALSE))
        return;
    ReadFields(pFile, RecordForm::Journal);
    // A tube coming back from deletion gets new ends, as does one that lacks an end. A plain
    // change restores into the ends it already has.
    if (nRecordKind == kUndoKindDeleted || m_ends[0] == nullptr || m_ends[1] == nullptr)
        NewEnds(FALSE);
    // ResolveParents runs once after this loop, when both ends have their state back.
    for (CPgBase* pEnd : m_ends)
        pEnd->RestoreUndoState(nRecordKind);
    (void)ResolveParents();
}

void CCPTubeIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !IsJournalKind(nRecordKind, TRUE))
        return;
    ReadFields(pFile, RecordForm::Journal);
    // The mirror of the undo case: here it is the redone insertion that needs new ends.
    if (nRecordKind == kUndoKindInserted || m_ends[0] == nullptr || m_ends[1] == nullptr)
        NewEnds(FALSE);
    for (CPgBase* pEnd : m_ends)
        pEnd->RestoreRedoState(nRecordKind);
    (void)ResolveParents();
}

void CCPTubeIF::DrawFilledFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                                 const SFillStyle* pFill, const LineAttr* pLine)
{
    // If the figure yields no region, only the fill is dropped and the outline is still drawn.
    // Stroking last keeps the fill from covering the inner part of the line.
    CRgn region;
    if (CCPFramedIF::FigureToRegion(pDC, points, types, &region))
        FillRegionStyled(pDC, &region, pFill, nullptr);
    CCPFramedIF::DrawFigure(pDC, points, types, pLine);
}

// ---- The property sheet

int CCPTubeIF::ShowTubeSheet(const TubeSheet& tube)
{
    using namespace cp_tube_records;
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    CCPFramedIF::AddLinePage(sheet, pages, tube.pOutline, kIdsOutlinePage);
    CCPFramedIF::AddLinePage(sheet, pages, tube.pSleeveLine, kIdsSleevePage);
    CCPFramedIF::AddFillPage(sheet, pages, tube.pBackground, nullptr, kIdsBackgroundPage);
    CCPFramedIF::AddFillPage(sheet, pages, tube.pSleeveFill, nullptr, kIdsSleevePage);
    // With four items the first three are shown, and the bit of the fourth is neither read nor
    // changed.
    const int nChecks = static_cast<int>(std::min<size_t>(tube.arrChecks.size(), kMostChecks));
    int checks[kMostChecks] = {};
    int* targets[kMostChecks] = {};
    CString captions[kMostChecks];
    for (int i = 0; i < nChecks; ++i) {
        // The page edits whole ints, so each flag bit is spread to 0 or 1 here and folded back
        // after OK.
        checks[i] = (*tube.pFlags & tube.arrChecks[static_cast<size_t>(i)].second) != 0 ? 1 : 0;
        targets[i] = &checks[i];
        (void)captions[i].LoadString(tube.arrChecks[static_cast<size_t>(i)].first);
    }
    // The pages are locals of this function because the sheet is given their addresses and uses
    // them inside DoModal.
    CPageCommonCheckDlg checkPage;
    checkPage.SetItems(captions, targets, nChecks);
    sheet.AddPage(&checkPage, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsPartsPage, 0, 0u);
    EDIT_ITEM items[2];
    PgMillimetreItem(&items[0], kIdsRadiusItem, tube.pRadius);
    PgMillimetreItem(&items[1], kIdsSleeveLengthItem, tube.pSleeveLength);
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(items, 2);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    // Leaving by Cancel comes before the flags are written, so they keep their old value.
    if (sheet.DoModal() != IDOK)
        return 0;
    // With flags 0x05, bit 0x01 cleared and bit 0x02 checked, the result is 0x06: bit 0x04 has no
    // box and stays.
    for (int i = 0; i < nChecks; ++i) {
        const BYTE byBit = tube.arrChecks[static_cast<size_t>(i)].second;
        *tube.pFlags = static_cast<BYTE>(checks[i] != 0 ? (*tube.pFlags | byBit) : (*tube.pFlags & ~byBit));
    }
    // The radius or sleeve length may have changed, and with it the space the tube takes.
    RecomputeBoundRect();
    return 1;
}

// ---- Style records and rectangles

void CCPTubeIF::WriteStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records)
{
    // The loop writes neither a count nor a kind, so the reader must be given a list with the same
    // kinds in the same order.
    for (const CPStyleRecord& record : records) {
        if (record.kind == CPStyleRecord::Kind::Line)
            pFile->WriteLineStyle(static_cast<const LineAttr*>(record.pRecord));
        else
            pFile->WriteFillStyle(static_cast<const SFillStyle*>(record.pRecord));
    }
}

void CCPTubeIF::ReadStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records)
{
    // Both arrays have a slot for every record, so one index serves either kind; the slot of the
    // other kind stays unused.
    std::vector<LineAttr> lines(records.size());
    std::vector<SFillStyle> fills(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const BOOL bLine = records[i].kind == CPStyleRecord::Kind::Line;
        const UINT nRead = bLine ? pFile->ReadLineStyle(&lines[i]) : pFile->ReadFillStyle(&fills[i]);
        // A record counts as complete only if the number of bytes read equals the size of the
        // structure in memory.
        if (nRead != (bLine ? sizeof(LineAttr) : sizeof(SFillStyle)))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].kind == CPStyleRecord::Kind::Line)
            *static_cast<LineAttr*>(records[i].pRecord) = lines[i];
        else
            *static_cast<SFillStyle*>(records[i].pRecord) = fills[i];
    }
}

// Each axis is swapped on its own: left 50, top 10, right 20, bottom 40 becomes 20, 10, 50, 40.
// The same pointer is returned so the call can be nested.
RECT* CCPTubeIF::NormalizeRectInPlace(RECT* pRect)
{
    if (pRect->left > pRect->right)
        std::swap(pRect->left, pRect->right);
    if (pRect->top > pRect->bottom)
        std::swap(pRect->top, pRect->bottom);
    return pRect;
}
