// The stored forms of the vertical form: the archive form of documents and the clipboard, the
// stream form of the journals. Both hold the drawable record, the attribute record, the cells
// and the selected cell; rows and the font size are rebuilt after reading. A reader works on
// copies and changes the object only once everything it needs has been read.

#include <algorithm>

#include "formula/GPMathTableIF.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/SizedBlock.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace math_table_serialize {

// The least a stored cell takes: its block length.
constexpr ULONGLONG kLeastCellBytes = sizeof(LONG);

void CheckCellCount(LONG nCount, ULONGLONG nBytesLeft)
{
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nBytesLeft / kLeastCellBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

// Rows and columns of a stored cell lie within this of the form's origin; a real form has a few
// dozen. Beyond it the cell is damage, and its place would overflow the form's arithmetic.
constexpr int kMostCellIndex = 1 << 20;

void CheckCellPlaces(const std::vector<MATHGRID>& arrCells)
{
    for (const MATHGRID& cell : arrCells)
        if (cell.nRow < -kMostCellIndex || cell.nRow > kMostCellIndex || cell.nColumn < -kMostCellIndex ||
            cell.nColumn > kMostCellIndex)
            AfxThrowArchiveException(CArchiveException::badIndex);
}

LONG ReadStreamLong(CEasyFile* pFile)
{
    LONG nValue = 0;
    if (pFile->Read(&nValue, sizeof(nValue)) != sizeof(nValue))
        return 0;
    return nValue;
}

} // namespace math_table_serialize

void CGPMathTableIF::ReadCells(std::vector<MATHGRID>& arrCells, int nSelected)
{
    m_arrCells = std::move(arrCells);
    int nHighestRow = -1;
    for (const MATHGRID& cell : m_arrCells)
        nHighestRow = std::max(nHighestRow, cell.nRow);
    // A stored row count beyond the cells' rows would only make empty rows, and a laid-out
    // form has far fewer rows than cells: a damaged row number must not size the rows.
    const long long nMostRows = std::min<long long>(static_cast<long long>(m_arrCells.size()) * 2 + 2,
                                                    static_cast<long long>(nHighestRow) + 1);
    m_nRowCount = static_cast<int>(std::clamp<long long>(m_nRowCount, 0, nMostRows));
    RebuildRows();
    m_nSelectedCell = nSelected >= 0 && nSelected < static_cast<int>(m_arrCells.size()) ? nSelected : -1;
    UpdateBounds();
}

BOOL CGPMathTableIF::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    MATHTABLEATTR attr;
    GetAttributes(attr);
    WriteSizedBlockToArchive(ar, &attr, kMathTableAttrSize);
    ar << static_cast<LONG>(m_arrCells.size());
    for (const MATHGRID& cell : m_arrCells)
        WriteSizedBlockToArchive(ar, &cell, sizeof(MATHGRID));
    ar << static_cast<LONG>(m_nSelectedCell);
    return TRUE;
}

BOOL CGPMathTableIF::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    MATHTABLEATTR attr;
    ReadSizedBlockFromArchive(ar, &attr, kMathTableAttrSize);
    LONG nCount = 0;
    ar >> nCount;
    math_table_serialize::CheckCellCount(nCount, ar.GetBytesLeft());
    std::vector<MATHGRID> arrCells(static_cast<size_t>(nCount));
    for (MATHGRID& cell : arrCells)
        ReadSizedBlockFromArchive(ar, &cell, sizeof(MATHGRID));
    LONG nSelected = -1;
    ar >> nSelected;
    math_table_serialize::CheckCellPlaces(arrCells);
    ApplyAttributes(attr);
    ReadCells(arrCells, nSelected);
    return TRUE;
}

void CGPMathTableIF::WriteBody(CEasyFile* pFile)
{
    MATHTABLEATTR attr;
    GetAttributes(attr);
    WriteSizedBlock(pFile, &attr, kMathTableAttrSize);
    pFile->WriteLong(static_cast<LONG>(m_arrCells.size()));
    for (const MATHGRID& cell : m_arrCells)
        WriteSizedBlock(pFile, &cell, sizeof(MATHGRID));
    pFile->WriteLong(m_nSelectedCell);
}

void CGPMathTableIF::ReadBody(CEasyFile* pFile)
{
    using namespace math_table_serialize;
    // Missing bytes at the end leave the defaults: the record's own, and 0 for the counts.
    MATHTABLEATTR attr;
    (void)ReadSizedBlock(pFile, &attr, kMathTableAttrSize);
    const LONG nCount = ReadStreamLong(pFile);
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength();
    const ULONGLONG nPosition = pStream->GetPosition();
    CheckCellCount(nCount, nLength > nPosition ? nLength - nPosition : 0);
    std::vector<MATHGRID> arrCells(static_cast<size_t>(nCount));
    for (MATHGRID& cell : arrCells)
        (void)ReadSizedBlock(pFile, &cell, sizeof(MATHGRID));
    const LONG nSelected = ReadStreamLong(pFile);
    CheckCellPlaces(arrCells);
    ApplyAttributes(attr);
    ReadCells(arrCells, nSelected);
}

// The drawable record goes through a storing archive over the stream; the rest is written to
// the stream directly.
BOOL CGPMathTableIF::SaveToStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar.Close();
    }
    WriteBody(pFile);
    return TRUE;
}

BOOL CGPMathTableIF::LoadFromStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!CDrawableObj::Load(ar))
            return FALSE;
        ar.Close();
    }
    ReadBody(pFile);
    return TRUE;
}

void CGPMathTableIF::WriteState(CEasyFile* pFile)
{
    (void)SaveToStream(pFile);
}

// The state form is read for a paste or a library item: the form lands on the document's
// current page, when it has one.
void CGPMathTableIF::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    (void)LoadFromStream(pFile);
    CDocumentSite* pDoc = GetDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    auto* pContainer = pData != nullptr ? dynamic_cast<CDocObject*>(pData->GetCurrentPageContainer()) : nullptr;
    if (pContainer == nullptr)
        return;
    const LONG nPage = pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0);
    if (nPage != -1)
        SetPageIndex(static_cast<int>(nPage));
}

// ---- The journals

void CGPMathTableIF::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    (void)SaveToStream(pFile);
}

void CGPMathTableIF::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        ReadRedoState(pFile, nRecordKind);
    else
        ReadUndoState(pFile, nRecordKind);
    (void)LoadFromStream(pFile);
}

void CGPMathTableIF::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CGPMathTableIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CGPMathTableIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CGPMathTableIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}
