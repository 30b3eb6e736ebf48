// The table cell: construction, its records and the input it relays to its text.

#include "table/TableCell.h"

#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"

IMPLEMENT_DYNCREATE(CTableCell, CDocObject)

namespace table_cell {

// A new cell's text frame stands here until its table places it.
constexpr RECT kNewTextFrame = {0, 0, 300, 300};

// The bytes left to read in a stream.
ULONGLONG BytesLeftIn(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nLength = pRaw->GetLength();
    const ULONGLONG nPosition = pRaw->GetPosition();
    return nPosition < nLength ? nLength - nPosition : 0;
}

} // namespace table_cell

CTableCell::CTableCell(CDocumentSite* pDoc)
{
    m_pDocument = pDoc != nullptr ? pDoc : GetActivePageViewDocument();
    if (m_pDocument == nullptr)
        return;
    m_pText = dynamic_cast<CTableCellText*>(CreateTableCellText(m_pDocument));
    if (m_pText == nullptr)
        return;
    m_pText->SetOwner(this);
    m_pText->SetParent(this);
    m_pText->PlaceInRect(table_cell::kNewTextFrame);
}

CTableCell::~CTableCell()
{
    if (m_pText != nullptr)
        DestroyDrawableObject(m_pText);
}

CTableCollect* CTableCell::GetTable() const
{
    return dynamic_cast<CTableCollect*>(GetOwner());
}

CTextEditObj* CTableCell::GetText() const
{
    return m_pText != nullptr ? m_pText->GetText() : nullptr;
}

// ---- records

void CTableCell::WriteAreas(CArchive& ar) const
{
    ar << static_cast<int>(m_arrAreas.GetSize());
    if (!m_arrAreas.IsEmpty())
        ar.Write(m_arrAreas.GetData(), static_cast<UINT>(m_arrAreas.GetSize() * sizeof(TC_MULTIAREA)));
}

void CTableCell::ReadAreas(CArchive& ar)
{
    int nCount = 0;
    ar >> nCount;
    // A count the data cannot hold is damage, not a reason to allocate.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > ar.GetBytesLeft() / sizeof(TC_MULTIAREA))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_arrAreas.RemoveAll();
    for (int i = 0; i < nCount; ++i) {
        TC_MULTIAREA area;
        if (ar.Read(&area, sizeof(area)) != sizeof(area))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        if (!IsSaneArea(area))
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_arrAreas.Add(area);
    }
}

BOOL CTableCell::Save(CArchive& ar)
{
    if (m_pText == nullptr)
        return FALSE;
    ar.Write(&m_attr, sizeof(m_attr));
    WriteAreas(ar);
    return m_pText->Save(ar);
}

BOOL CTableCell::LoadRecord(CArchive& ar, void* pContext, BOOL bWithContext)
{
    TABLECELLATTR attr;
    if (ar.Read(&attr, sizeof(attr)) != sizeof(attr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_attr = attr;
    ReadAreas(ar);
    // A cell whose text cannot be read fails, so that its table and the document fail too.
    if (m_pText == nullptr)
        return FALSE;
    return bWithContext ? m_pText->LoadWithContext(ar, pContext) : m_pText->Load(ar);
}

BOOL CTableCell::Load(CArchive& ar)
{
    return LoadRecord(ar, nullptr, /*bWithContext=*/FALSE);
}

BOOL CTableCell::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadRecord(ar, pContext, /*bWithContext=*/TRUE);
}

BOOL CTableCell::SaveToStream(CEasyFile* pFile)
{
    if (m_pText == nullptr)
        return FALSE;
    pFile->Write(&m_attr, sizeof(m_attr));
    pFile->WriteLong(static_cast<LONG>(m_arrAreas.GetSize()));
    if (!m_arrAreas.IsEmpty())
        pFile->Write(m_arrAreas.GetData(), static_cast<UINT>(m_arrAreas.GetSize() * sizeof(TC_MULTIAREA)));
    return m_pText->SaveToStream(pFile);
}

BOOL CTableCell::LoadFromStream(CEasyFile* pFile)
{
    TABLECELLATTR attr;
    if (pFile->Read(&attr, sizeof(attr)) != sizeof(attr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_attr = attr;
    const LONG nCount = pFile->ReadLong();
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > table_cell::BytesLeftIn(pFile) / sizeof(TC_MULTIAREA))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_arrAreas.RemoveAll();
    for (LONG i = 0; i < nCount; ++i) {
        TC_MULTIAREA area;
        if (pFile->Read(&area, sizeof(area)) != sizeof(area))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        if (!IsSaneArea(area))
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_arrAreas.Add(area);
    }
    if (m_pText == nullptr)
        return FALSE;
    return m_pText->LoadFromStream(pFile);
}

// ---- input

BOOL CTableCell::OnChar(UINT nChar)
{
    if (m_pText != nullptr)
        m_pText->OnChar(nChar);
    return TRUE;
}

BOOL CTableCell::InsertText(const WCHAR* pszText, int nCount)
{
    if (m_pText != nullptr)
        m_pText->InsertText(pszText, nCount);
    return TRUE;
}

BOOL CTableCell::OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    return m_pText != nullptr ? m_pText->OnKeyDown(wParam, lParam, lExtra) : FALSE;
}

// ---- the text's changes

void CTableCell::OnTextSizeChanged()
{
    CTableCollect* pTable = GetTable();
    // A cell being read or built is not in its table yet; the table lays out after it.
    const int nIndex = pTable != nullptr ? pTable->IndexOfCell(this) : -1;
    if (nIndex < 0 || pTable->IsLayingOut())
        return;
    const RECT rcNow = GetSizeRect();
    const RECT rcBefore = GetPreviousSizeRect();
    if (rcNow.bottom - rcNow.top != rcBefore.bottom - rcBefore.top) {
        // Only this cell's row and the rows below it can move.
        const int nRow = nIndex / pTable->GetColumnCount();
        pTable->RelayoutRow(nRow, nIndex);
        pTable->OnContentChanged(nullptr);
        // The table's holder may have moved it: then the whole table is laid out.
        pTable->RelayoutRow(nRow, nIndex);
        return;
    }
    RECT rc = m_attr.rc;
    pTable->UpdateCellViews(&rc);
}
