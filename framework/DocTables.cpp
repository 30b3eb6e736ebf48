// The document tables and their table store.

#include <climits>
#include <memory>
#include <vector>

#include "framework/DocData.h"
#include "framework/ObjectEx.h"
#include "framework/PoolArchive.h"
#include "framework/UniqueFileArray.h"
#include "framework/UniqueNameArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "text/BulletInfo.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"

namespace doc_tables {

constexpr WORD kTableKeys[kDocTableCount] = {kDocTableFonts, kDocTableColors, kDocTableFields, kDocTableBullets};

[[noreturn]] void ThrowDamaged(CArchive& ar, int nCause)
{
    AfxThrowArchiveException(nCause, ar.m_strFileName);
}

// What a loading archive has left behind the last value read.
ULONGLONG BytesLeft(CArchive& ar)
{
    ar.Flush();
    const CFile* pFile = ar.GetFile();
    const ULONGLONG nLength = pFile->GetLength();
    const ULONGLONG nPosition = pFile->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

// A buffer for tables read out of a file, kept between tables and never zero-filled: every byte
// is read over.
struct CTableBlock {
    std::unique_ptr<BYTE[]> pBytes;
    UINT nCapacity = 0;
};

// The nLength bytes of a table that follow in the archive, whose buffer BytesLeft has emptied.
// A document held in memory is read where it lies; any other file is copied out into block.
const BYTE* TableBytes(CArchive& ar, UINT nLength, CTableBlock& block)
{
    CFile* pFile = ar.GetFile();
    if ((pFile->GetBufferPtr(CFile::bufferCheck) & CFile::bufferDirect) != 0) {
        void* pStart = nullptr;
        void* pMax = nullptr;
        if (pFile->GetBufferPtr(CFile::bufferRead, nLength, &pStart, &pMax) != nLength)
            ThrowDamaged(ar, CArchiveException::endOfFile);
        return static_cast<const BYTE*>(pStart);
    }
    if (block.nCapacity < nLength) {
        block.pBytes = std::make_unique_for_overwrite<BYTE[]>(nLength);
        block.nCapacity = nLength;
    }
    if (nLength != 0 && ar.Read(block.pBytes.get(), nLength) != nLength)
        ThrowDamaged(ar, CArchiveException::endOfFile);
    return block.pBytes.get();
}

} // namespace doc_tables

CDocTables::CDocTables()
    : m_pUniqueFiles(std::make_unique<CUniqueFileArray>()), m_pUniqueNames(std::make_unique<CUniqueNameArray>())
{
    m_pUniqueFiles->SetReferences(this);
}

CDocTables::~CDocTables() = default;

CObject* CDocTables::GetTable(WORD wKey) const
{
    CDocTables* pThis = const_cast<CDocTables*>(this);
    switch (wKey) {
    case kDocTableFonts:
        return &pThis->GetFontTable();
    case kDocTableColors:
        return &pThis->m_arrColors;
    case kDocTableFields:
        return &pThis->GetFieldTable();
    case kDocTableBullets:
        return &pThis->GetBulletTable();
    default:
        return nullptr;
    }
}

COLORREF CDocTables::GetColor(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrColors.GetSize())
        return static_cast<COLORREF>(-1);
    return m_arrColors[nIndex];
}

int CDocTables::FindOrAddColor(COLORREF color, BOOL bAdd)
{
    for (INT_PTR i = 0; i < m_arrColors.GetSize(); ++i) {
        if (m_arrColors[i] == color)
            return static_cast<int>(i);
    }
    return bAdd ? static_cast<int>(m_arrColors.Add(color)) : -1;
}

BOOL CDocTables::ImportColorIndex(int* pIndex, const CDocTables* pSource)
{
    if (pIndex == nullptr || *pIndex < 0 || pSource == nullptr)
        return FALSE;
    const COLORREF color = pSource->GetColor(*pIndex);
    if (*pIndex >= pSource->m_arrColors.GetSize())
        return FALSE;
    const int nNew = FindOrAddColor(color, /*bAdd=*/TRUE);
    if (nNew == *pIndex)
        return FALSE;
    *pIndex = nNew;
    return TRUE;
}

// ---- the table store

// The table's archive form goes straight into the stream behind its key and a length that is
// filled in once the table is written: the same bytes as a table written apart and copied in.
void CDocTables::WriteTable(CArchive& ar, WORD wKey)
{
    CFile* pFile = ar.GetFile();
    ar << wKey << 0;
    ar.Flush();
    const ULONGLONG nStart = pFile->GetPosition();
    {
        // An archive of its own, so that the table's object and class marks start afresh.
        CPoolArchive arTable(pFile, CArchive::store | CArchive::bInPlace);
        arTable.m_strFileName = ar.m_strFileName;
        CObject* pTable = GetTable(wKey);
        if (wKey == kDocTableColors)
            pTable->Serialize(arTable);
        else if (!static_cast<CObjectEx*>(pTable)->Save(arTable))
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        arTable.Close();
    }
    const ULONGLONG nEnd = pFile->GetPosition();
    if (nEnd - nStart > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    const int nLength = static_cast<int>(nEnd - nStart);
    pFile->Seek(static_cast<LONGLONG>(nStart - sizeof(nLength)), CFile::begin);
    pFile->Write(&nLength, sizeof(nLength));
    pFile->Seek(static_cast<LONGLONG>(nEnd), CFile::begin);
}

void CDocTables::Write(CArchive& ar)
{
    ar << static_cast<int>(kDocTableCount);
    for (WORD wKey : doc_tables::kTableKeys)
        WriteTable(ar, wKey);
}

void CDocTables::ReadTable(CArchive& ar, WORD wKey, const BYTE* pData, UINT nSize)
{
    CObject* pTable = GetTable(wKey);
    if (pTable == nullptr)
        return;
    CMemFile file(const_cast<BYTE*>(pData), nSize);
    CArchive arTable(&file, CArchive::load | CArchive::bInPlace);
    arTable.m_strFileName = ar.m_strFileName;
    if (wKey == kDocTableColors)
        pTable->Serialize(arTable);
    else if (!static_cast<CObjectEx*>(pTable)->Load(arTable))
        doc_tables::ThrowDamaged(ar, CArchiveException::badIndex);
}

void CDocTables::Read(CArchive& ar, DWORD dwWriterVersion)
{
    m_arrPendingPictures.clear();
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        doc_tables::ThrowDamaged(ar, CArchiveException::badIndex);
    const bool bFramed = dwWriterVersion >= kDocOldWriterVersion;
    doc_tables::CTableBlock block;
    for (int i = 0; i < nCount; ++i) {
        WORD wKey = 0;
        ar >> wKey;
        if (!bFramed) {
            // An unframed table cannot be skipped: an unknown key ends the read as damage.
            CObject* pTable = GetTable(wKey);
            if (pTable == nullptr)
                doc_tables::ThrowDamaged(ar, CArchiveException::badClass);
            if (wKey == kDocTableColors)
                pTable->Serialize(ar);
            else if (!static_cast<CObjectEx*>(pTable)->Load(ar))
                doc_tables::ThrowDamaged(ar, CArchiveException::badIndex);
            continue;
        }
        int nLength = 0;
        ar >> nLength;
        if (nLength < 0 || static_cast<ULONGLONG>(nLength) > doc_tables::BytesLeft(ar))
            doc_tables::ThrowDamaged(ar, CArchiveException::endOfFile);
        ReadTable(ar, wKey, doc_tables::TableBytes(ar, static_cast<UINT>(nLength), block), static_cast<UINT>(nLength));
    }
}

void CDocTables::WriteUniqueData(CArchive& ar)
{
    m_pUniqueFiles->Write(ar);
    m_pUniqueNames->Write(ar);
}

void CDocTables::ReadUniqueData(CArchive& ar)
{
    m_pUniqueFiles->Read(ar);
    ResolvePictureRefs();
    m_pUniqueNames->Read(ar);
}

// ---- picture references

void CDocTables::SavePictureRef(CArchive& ar, LPCWSTR pszPath)
{
    int nIndex = FindLoadedPicture(pszPath);
    if (nIndex >= 0)
        m_pUniqueFiles->MarkUsed(&nIndex);
    else if (pszPath != nullptr && pszPath[0] != 0)
        m_pUniqueFiles->AddFile(&nIndex, pszPath, 1, /*bCreate=*/TRUE);
    if (nIndex >= 0 && m_pUniqueFiles->HasSaveMarks())
        m_pUniqueFiles->MarkForSave(&nIndex);
    ar << nIndex;
}

CString CDocTables::LoadPictureRef(CArchive& ar)
{
    int nIndex = -1;
    ar >> nIndex;
    m_arrPendingPictures.push_back(nIndex);
    return CString();
}

// Gives the picture bullets read with the tables the paths of their store entries, in the
// order the references were read.
void CDocTables::ResolvePictureRefs()
{
    m_arrLoadedPictures.clear();
    size_t nNext = 0;
    CBulletInfoArray& bullets = GetBulletTable();
    for (int i = 0; i < bullets.GetSize() && nNext < m_arrPendingPictures.size(); ++i) {
        CBulletInfo* pBullet = bullets.GetAt(i);
        for (int nLevel = 0; nLevel < pBullet->GetLevelCount() && nNext < m_arrPendingPictures.size(); ++nLevel) {
            BULLETFORMAT* pFormat = pBullet->GetFormat(nLevel);
            if (pFormat->GetKind() != kBulletKindPicture)
                continue;
            const int nIndex = m_arrPendingPictures[nNext++];
            const SUniqueFileInfo* pEntry = m_pUniqueFiles->GetEntry(&nIndex);
            pFormat->SetPicturePath(pEntry != nullptr ? pEntry->szCopyPath : u"");
            if (pEntry != nullptr)
                m_arrLoadedPictures.emplace_back(CString(pEntry->szCopyPath), nIndex);
        }
    }
    m_arrPendingPictures.clear();
}

// The picture bullets' files join the store before a save counts its entries; SavePictureRef
// then finds each one there.
void CDocTables::AddReferencedFiles(CUniqueFileArray& files)
{
    CBulletInfoArray& bullets = GetBulletTable();
    for (int i = 0; i < bullets.GetSize(); ++i) {
        const CBulletInfo* pBullet = bullets.GetAt(i);
        for (int nLevel = 0; nLevel < pBullet->GetLevelCount(); ++nLevel) {
            const BULLETFORMAT* pFormat = pBullet->GetFormat(nLevel);
            LPCWSTR pszPath = pFormat->content;
            if (pFormat->GetKind() != kBulletKindPicture || pszPath[0] == 0 || FindLoadedPicture(pszPath) >= 0)
                continue;
            int nIndex = -1;
            files.AddFile(&nIndex, pszPath, 1, /*bCreate=*/TRUE);
        }
    }
}

// The entry a loaded reference with this path came from, while it still holds that copy; -1
// for any other path.
int CDocTables::FindLoadedPicture(LPCWSTR pszPath) const
{
    if (pszPath == nullptr)
        return -1;
    for (const auto& [strCopy, nIndex] : m_arrLoadedPictures) {
        int n = nIndex;
        const SUniqueFileInfo* pEntry = m_pUniqueFiles->GetEntry(&n);
        if (strCopy == pszPath && pEntry != nullptr && strCopy == pEntry->szCopyPath)
            return nIndex;
    }
    return -1;
}
