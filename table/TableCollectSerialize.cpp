// The table's records: the document stream form, the archive form of the clipboard, the raw
// state and the journal form. Every reader checks its counts against the bytes left and
// against the grid before it makes a cell, and takes what it read only once all of it came.

#include "table/TableCollect.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/SizedBlock.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "text/TextDocSite.h"

namespace table_serialize {

// The least bytes one stored cell takes: its attributes and its area count.
constexpr ULONGLONG kLeastCellBytes = sizeof(TABLECELLATTR) + sizeof(LONG);

ULONGLONG BytesLeftIn(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nLength = pRaw->GetLength();
    const ULONGLONG nPosition = pRaw->GetPosition();
    return nPosition < nLength ? nLength - nPosition : 0;
}

[[noreturn]] void ThrowDamage()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// The cells read so far; deleted unless the reader takes them.
struct CellBatch {
    std::vector<std::unique_ptr<CTableCell>> arrCells;
};

// A master's block must lie inside the grid; a covered cell's spans are rebuilt anyway.
// Sizes and insets the layout can add up without overflow.
bool HasSaneGeometry(const TABLECELLATTR& attr)
{
    const RECT& rc = attr.rc;
    return IsTableExtent(attr.nWidth) && IsTableExtent(attr.nHeight) && IsTableExtent(attr.nLeftInset) &&
           IsTableExtent(attr.nTopInset) && IsTableExtent(attr.nRightInset) && IsTableExtent(attr.nBottomInset) &&
           IsTableExtent(rc.left, -kTableMaxExtent) && IsTableExtent(rc.top, -kTableMaxExtent) &&
           IsTableExtent(rc.right, -kTableMaxExtent) && IsTableExtent(rc.bottom, -kTableMaxExtent);
}

void CheckSpans(const std::vector<std::unique_ptr<CTableCell>>& arrCells, int nRows, int nColumns)
{
    for (int i = 0; i < static_cast<int>(arrCells.size()); ++i) {
        const TABLECELLATTR& attr = arrCells[i]->GetAttr();
        if (attr.nRowSpan < 0 || attr.nColumnSpan < 0 || attr.nRowSpan >= nRows - i / nColumns ||
            attr.nColumnSpan >= nColumns - i % nColumns || !HasSaneGeometry(attr))
            ThrowDamage();
    }
}

// The table's place, as the common record stored it, lies within this of the page's origin, so
// that the place plus any sane extent stays an int.
constexpr LONG kTableMostPlace = 1 << 28;

void CheckTableAttr(const TABLEATTR& attr, const RECT& rcBounds)
{
    bool bSane = IsTableExtent(attr.nSpacing) && IsTableExtent(attr.nGridOffset, -kTableMaxExtent) &&
                 IsTableExtent(attr.nHeadingRows) && IsTableExtent(attr.nWidth, -kTableMaxExtent) &&
                 IsTableExtent(attr.nHeight, -kTableMaxExtent);
    for (LONG n : {rcBounds.left, rcBounds.top, rcBounds.right, rcBounds.bottom})
        bSane = bSane && n >= -kTableMostPlace && n <= kTableMostPlace;
    for (LONG nMargin : attr.arrMargins)
        bSane = bSane && IsTableExtent(nMargin);
    if (!bSane)
        ThrowDamage();
}

// The caret-update flag cleared for a scope, and put back as it was.
class CCaretFollowOff {
public:
    explicit CCaretFollowOff(CDocumentSite* pDoc) : m_pDoc(pDoc), m_bSaved(GetTextDocSite()->IsCaretFollowOn(pDoc))
    {
        GetTextDocSite()->SetCaretFollow(m_pDoc, FALSE);
    }
    ~CCaretFollowOff() { GetTextDocSite()->SetCaretFollow(m_pDoc, m_bSaved); }
    CCaretFollowOff(const CCaretFollowOff&) = delete;
    CCaretFollowOff& operator=(const CCaretFollowOff&) = delete;

private:
    CDocumentSite* m_pDoc;
    BOOL m_bSaved;
};

} // namespace table_serialize

using namespace table_serialize;

// ---- the stored block and its counts

RECT CTableCollect::StoredBlock()
{
    if (!HasSelectedCells() || m_nColumnCount <= 0)
        return RECT{0, 0, m_nColumnCount - 1, m_nRowCount - 1};
    NormalizeToBlock(m_nColumnCount);
    const int nFirst = GetAt(0);
    const int nLast = GetAt(GetSelectedCount() - 1);
    return RECT{nFirst % m_nColumnCount, nFirst / m_nColumnCount, nLast % m_nColumnCount, nLast / m_nColumnCount};
}

namespace table_serialize {

// A cell's attributes as a copy of the block stores them: a merged block cut by the copy's
// edge ends there.
TABLECELLATTR ClippedToBlock(const TABLECELLATTR& attr, int nRow, int nColumn, const RECT& block)
{
    TABLECELLATTR clipped = attr;
    clipped.nColumnSpan = std::min<LONG>(clipped.nColumnSpan, block.right - nColumn);
    clipped.nRowSpan = std::min<LONG>(clipped.nRowSpan, block.bottom - nRow);
    return clipped;
}

} // namespace table_serialize

void CTableCollect::WriteCellBlock(CEasyFile* pFile)
{
    const RECT block = StoredBlock();
    const LONG nRows = block.bottom - block.top + 1;
    const LONG nColumns = block.right - block.left + 1;
    pFile->WriteLong(nRows);
    pFile->WriteLong(nColumns);
    pFile->WriteLong(nRows * nColumns);
    for (int r = block.top; r <= block.bottom; ++r) {
        for (int c = block.left; c <= block.right; ++c) {
            CTableCell* pCell = GetCell(r, c);
            const TABLECELLATTR saved = pCell->GetAttr();
            pCell->GetAttr() = ClippedToBlock(saved, r, c, block);
            const BOOL bSaved = pCell->SaveToStream(pFile);
            pCell->GetAttr() = saved;
            if (!bSaved)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
}

void CTableCollect::WriteCellBlock(CArchive& ar)
{
    const RECT block = StoredBlock();
    const int nRows = block.bottom - block.top + 1;
    const int nColumns = block.right - block.left + 1;
    ar << nRows << nColumns << nRows * nColumns;
    for (int r = block.top; r <= block.bottom; ++r) {
        for (int c = block.left; c <= block.right; ++c) {
            CTableCell* pCell = GetCell(r, c);
            const TABLECELLATTR saved = pCell->GetAttr();
            pCell->GetAttr() = ClippedToBlock(saved, r, c, block);
            const BOOL bSaved = pCell->Save(ar);
            pCell->GetAttr() = saved;
            if (!bSaved)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
}

void CTableCollect::ReadGridCounts(LONG nRows, LONG nColumns, LONG nCells, ULONGLONG nBytesLeft)
{
    if (nRows < 1 || nColumns < 1 || static_cast<long long>(nRows) * nColumns != nCells ||
        nCells > kTableMostCells || static_cast<ULONGLONG>(nCells) > nBytesLeft / kLeastCellBytes)
        ThrowDamage();
}

// Takes the cells read: the old ones go, the new ones belong to the table. The caller has
// dropped the old cells and the areas that placed their rows.
namespace table_serialize {

void AdoptCells(CArray<CTableCell*, CTableCell*>& arrCells, CellBatch& batch)
{
    for (auto& pCell : batch.arrCells)
        arrCells.Add(pCell.release());
}

} // namespace table_serialize

void CTableCollect::SkipStoredAreas(CEasyFile* pFile)
{
    const LONG nAreas = pFile->ReadLong();
    if (nAreas < 0 || static_cast<ULONGLONG>(nAreas) > BytesLeftIn(pFile) / sizeof(TABLEAREADATA))
        ThrowDamage();
    // The stored areas are passed over: the layout builds them anew.
    for (LONG i = 0; i < nAreas; ++i) {
        TABLEAREADATA area;
        if (pFile->Read(&area, sizeof(area)) != sizeof(area))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

void CTableCollect::ReadCellsFromStream(CEasyFile* pFile, BOOL bWithAreas)
{
    TABLEATTR attr = m_attr;
    if (!ReadSizedBlock(pFile, &attr, sizeof(attr)))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const LONG nRows = pFile->ReadLong();
    const LONG nColumns = pFile->ReadLong();
    const LONG nCells = pFile->ReadLong();
    ReadGridCounts(nRows, nColumns, nCells, BytesLeftIn(pFile));
    CellBatch batch;
    for (LONG i = 0; i < nCells; ++i) {
        batch.arrCells.push_back(std::unique_ptr<CTableCell>(NewCell()));
        if (!batch.arrCells.back()->LoadFromStream(pFile))
            AfxThrowArchiveException(CArchiveException::badClass);
    }
    CheckSpans(batch.arrCells, nRows, nColumns);
    CheckTableAttr(attr, m_rcBounds);
    if (bWithAreas)
        SkipStoredAreas(pFile);
    DeleteAllCells();
    m_arrAreas.RemoveAll();
    m_attr = attr;
    m_nRowCount = nRows;
    m_nColumnCount = nColumns;
    AdoptCells(m_arrCells, batch);
}

void CTableCollect::ReadCellsFromArchive(CArchive& ar, void* pContext, BOOL bWithContext)
{
    TABLEATTR attr = m_attr;
    ReadSizedBlockFromArchive(ar, &attr, sizeof(attr));
    LONG nRows = 0;
    LONG nColumns = 0;
    LONG nCells = 0;
    ar >> nRows >> nColumns >> nCells;
    ReadGridCounts(nRows, nColumns, nCells, ar.GetBytesLeft());
    CellBatch batch;
    for (LONG i = 0; i < nCells; ++i) {
        batch.arrCells.push_back(std::unique_ptr<CTableCell>(NewCell()));
        CTableCell* pCell = batch.arrCells.back().get();
        if (!(bWithContext ? pCell->LoadWithContext(ar, pContext) : pCell->Load(ar)))
            AfxThrowArchiveException(CArchiveException::badClass);
    }
    CheckSpans(batch.arrCells, nRows, nColumns);
    CheckTableAttr(attr, m_rcBounds);
    DeleteAllCells();
    m_arrAreas.RemoveAll();
    m_attr = attr;
    m_nRowCount = nRows;
    m_nColumnCount = nColumns;
    AdoptCells(m_arrCells, batch);
}

// ---- the document stream form

BOOL CTableCollect::SaveToStream(CEasyFile* pFile)
{
    RecalcLayout();
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar.Close();
    }
    WriteSizedBlock(pFile, &m_attr, sizeof(m_attr));
    pFile->WriteLong(m_nRowCount);
    pFile->WriteLong(m_nColumnCount);
    pFile->WriteLong(GetCellCount());
    for (int i = 0; i < GetCellCount(); ++i) {
        if (!GetCell(i)->SaveToStream(pFile))
            return FALSE;
    }
    pFile->WriteLong(GetAreaCount());
    if (GetAreaCount() > 0)
        pFile->Write(m_arrAreas.GetData(), static_cast<UINT>(GetAreaCount() * sizeof(TABLEAREADATA)));
    return TRUE;
}

BOOL CTableCollect::LoadFromStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!CDrawableObj::Load(ar))
            return FALSE;
        ar.Close();
    }
    ReadCellsFromStream(pFile, /*bWithAreas=*/TRUE);
    m_arrAreas.RemoveAll();
    RemoveAll();
    SetCurrentCell(0);
    // The grid read has no areas yet: it is laid out even while the table is selected.
    RecalcLayout();
    RebuildMergeLinks();
    return TRUE;
}

// ---- the archive form

BOOL CTableCollect::Save(CArchive& ar)
{
    RecalcLayout();
    if (!CDrawableObj::Save(ar))
        return FALSE;
    WriteSizedBlockToArchive(ar, &m_attr, sizeof(m_attr));
    WriteCellBlock(ar);
    return TRUE;
}

BOOL CTableCollect::LoadArchive(CArchive& ar, void* pContext, BOOL bWithContext)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    const int nCurrent = GetCurrentCell();
    ReadCellsFromArchive(ar, pContext, bWithContext);
    RemoveAll();
    SetCurrentCell(bWithContext && nCurrent < GetCellCount() ? nCurrent : 0);
    if (!IsSelected())
        RecalcLayout();
    RebuildMergeLinks();
    RecalcLayout();
    return TRUE;
}

BOOL CTableCollect::Load(CArchive& ar)
{
    return LoadArchive(ar, nullptr, /*bWithContext=*/FALSE);
}

BOOL CTableCollect::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadArchive(ar, pContext, /*bWithContext=*/TRUE);
}

// ---- the raw state

void CTableCollect::WriteState(CEasyFile* pFile)
{
    // The texts keep their carets while the cells are written; the flag is on afterwards.
    GetTextDocSite()->SetCaretFollow(GetDocument(), FALSE);
    CDrawableObj::WriteState(pFile);
    WriteSizedBlock(pFile, &m_attr, sizeof(m_attr));
    WriteCellBlock(pFile);
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
}

void CTableCollect::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadCellsFromStream(pFile);
    RemoveAll();
    SetCurrentCell(0);
    RebuildMergeLinks();
    RecalcLayout();
}

// ---- the journal form

void CTableCollect::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nBlock = pRaw->GetPosition();
    pFile->WriteLong(0);
    pFile->WriteLong(GetCurrentCell());
    pFile->WriteLong(GetSelectedCount());
    for (int i = 0; i < GetSelectedCount(); ++i)
        pFile->WriteLong(GetAt(i));
    const LONG nEnd = static_cast<LONG>(pRaw->GetPosition());
    pFile->WriteAt(static_cast<int>(nBlock), &nEnd, sizeof(nEnd));
    CLoadModeScope mode(GetDocument(), kLoadModeDocument);
    WriteSizedBlock(pFile, &m_attr, sizeof(m_attr));
    pFile->WriteLong(m_nRowCount);
    pFile->WriteLong(m_nColumnCount);
    pFile->WriteLong(GetCellCount());
    for (int i = 0; i < GetCellCount(); ++i)
        (void)GetCell(i)->SaveToStream(pFile);
    pFile->WriteLong(GetAreaCount());
    if (GetAreaCount() > 0)
        pFile->Write(m_arrAreas.GetData(), static_cast<UINT>(GetAreaCount() * sizeof(TABLEAREADATA)));
}

void CTableCollect::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    CCaretFollowOff caretOff(GetDocument());
    // The cells are read anew: a table that was being edited goes on in its restored current
    // cell's text, not in the text that went with the old cells.
    const BOOL bEditing = GetActiveChild() != nullptr ? TRUE : FALSE;
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nBlock = pRaw->GetPosition();
    const LONG nEnd = pFile->ReadLong();
    if (nEnd < 0 || static_cast<ULONGLONG>(nEnd) < nBlock || static_cast<ULONGLONG>(nEnd) > pRaw->GetLength())
        ThrowDamage();
    pRaw->Seek(nEnd, CFile::begin);
    {
        CLoadModeScope mode(GetDocument(), kLoadModeDocument);
        ReadCellsFromStream(pFile);
        const LONG nAreas = pFile->ReadLong();
        if (nAreas < 0 || static_cast<ULONGLONG>(nAreas) > BytesLeftIn(pFile) / sizeof(TABLEAREADATA))
            ThrowDamage();
        m_arrAreas.RemoveAll();
        for (LONG i = 0; i < nAreas; ++i) {
            TABLEAREADATA area;
            if (pFile->Read(&area, sizeof(area)) != sizeof(area))
                AfxThrowArchiveException(CArchiveException::endOfFile);
            m_arrAreas.Add(area);
        }
    }
    const ULONGLONG nAfter = pRaw->GetPosition();
    pRaw->Seek(static_cast<LONGLONG>(nBlock), CFile::begin);
    (void)pFile->ReadLong();
    const LONG nCurrent = pFile->ReadLong();
    const LONG nSelected = pFile->ReadLong();
    if (nSelected < 0 || nSelected > GetCellCount())
        ThrowDamage();
    RemoveAll();
    for (LONG i = 0; i < nSelected; ++i) {
        const LONG nIndex = pFile->ReadLong();
        if (nIndex < 0 || nIndex >= GetCellCount())
            ThrowDamage();
        Add(nIndex);
    }
    SetCurrentCell(nCurrent >= 0 && nCurrent < GetCellCount() ? nCurrent : 0);
    if (bEditing && GetActiveChild() == nullptr && GetCellCount() > 0)
        SetActiveChild(GetCurrentCellObject()->GetTextFrame());
    pRaw->Seek(static_cast<LONGLONG>(nAfter), CFile::begin);
    RebuildMergeLinks();
    RecalcLayout();
    UpdateAllViews(this, nullptr);
    RecalcLayout();
}

void CTableCollect::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CTableCollect::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CTableCollect::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
    if (!HasSelectedCells())
        GetCurrentCellObject()->ShowCaret();
}

void CTableCollect::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
    if (!HasSelectedCells())
        GetCurrentCellObject()->ShowCaret();
}
