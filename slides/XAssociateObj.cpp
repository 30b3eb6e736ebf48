/*
 * Stores, restores, compares and copies the association of an object with a link, for archives,
 * streams and a document's undo and redo files. All storing routes end in Save and Load, where the
 * hyperlink class runs the base part first and then its own fields, so both must keep the same
 * order. The kind is not written by Save; a reader has to know it already to get the right object
 * from CreateAssociation before loading.
 */
#include "slides/XAssociateObj.h"

#include <cstring>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "slides/PageRecords.h"

BOOL CXAssociateObj::LoadFromArchive(CArchive& ar)
{
    // The CEasyFile works on the archive's file directly, so the archive's buffer has to be
    // settled first to make the file position right.
    ar.Flush();
    CEasyFile file(ar.GetFile());
    Load(file);
    // The file still belongs to the archive, so it is let go before the local object ends.
    file.Detach();
    return TRUE;
}

BOOL CXAssociateObj::LoadFromStreamChecked(CEasyFile& file)
{
    // Damaged data is reported by an exception, so the result is TRUE whenever this returns.
    Load(file);
    return TRUE;
}

void CXAssociateObj::SaveToArchive(CArchive& ar)
{
    ar.Flush();
    CEasyFile file(ar.GetFile());
    Save(file);
    file.Detach();
}

BOOL CXAssociateObj::SaveToStreamChecked(CEasyFile& file)
{
    Save(file);
    return TRUE;
}

void CXAssociateObj::SaveUndoState(CDocumentSite* pDoc)
{
    // Without a state file nothing is saved, and no error is raised.
    if (CEasyFile* pFile = GetUndoStateFile(pDoc))
        Save(*pFile);
}

void CXAssociateObj::SaveRedoState(CDocumentSite* pDoc)
{
    if (CEasyFile* pFile = GetRedoStateFile(pDoc))
        Save(*pFile);
}

void CXAssociateObj::RestoreUndoState(CDocumentSite* pDoc)
{
    if (CEasyFile* pFile = GetUndoStateFile(pDoc))
        Load(*pFile);
}

void CXAssociateObj::RestoreRedoState(CDocumentSite* pDoc)
{
    if (CEasyFile* pFile = GetRedoStateFile(pDoc))
        Load(*pFile);
}

void CXAssociateObj::Save(CEasyFile& file) const
{
    file.WriteLong(m_nObjectId);
}

void CXAssociateObj::Load(CEasyFile& file)
{
    m_nObjectId = ReadPageLong(&file);
}

BOOL CXAssociateObj::IsEqual(const CXAssociateObj& other) const
{
    return GetKind() == other.GetKind() && m_nObjectId == other.m_nObjectId ? TRUE : FALSE;
}

void CXAssociateHyperlinkObj::Save(CEasyFile& file) const
{
    CXAssociateObj::Save(file);
    file.WriteLong(m_nValue1);
    file.WriteLong(m_nValue2);
    // Stored without the terminator: "abc" is written as 3 and three bytes.
    const LONG nLength = static_cast<LONG>(std::strlen(m_szLink));
    file.WriteLong(nLength);
    file.Write(m_szLink, static_cast<UINT>(nLength));
}

void CXAssociateHyperlinkObj::Load(CEasyFile& file)
{
    CXAssociateObj::Load(file);
    m_nValue1 = ReadPageLong(&file);
    m_nValue2 = ReadPageLong(&file);
    const LONG nLength = ReadPageLong(&file);
    // A length equal to the buffer size is refused too, because the cleared buffer must keep one
    // zero byte as terminator. The id and both values have already been replaced when this throws.
    if (nLength < 0 || static_cast<UINT>(nLength) >= kAssociationLinkBytes)
        ThrowPageRecordDamaged(&file, CArchiveException::badIndex);
    std::memset(m_szLink, 0, sizeof(m_szLink));
    ReadPageBytes(&file, m_szLink, static_cast<UINT>(nLength));
}

BOOL CXAssociateHyperlinkObj::IsEqual(const CXAssociateObj& other) const
{
    if (!CXAssociateObj::IsEqual(other))
        return FALSE;
    // The base comparison has matched the kinds, which is what permits this cast.
    const auto& link = static_cast<const CXAssociateHyperlinkObj&>(other);
    return m_nValue1 == link.m_nValue1 && m_nValue2 == link.m_nValue2 && std::strcmp(m_szLink, link.m_szLink) == 0
               ? TRUE
               : FALSE;
}

std::unique_ptr<CXAssociateObj> CXAssociateHyperlinkObj::Clone() const
{
    auto pCopy = std::make_unique<CXAssociateHyperlinkObj>();
    pCopy->m_nObjectId = m_nObjectId;
    pCopy->m_nValue1 = m_nValue1;
    pCopy->m_nValue2 = m_nValue2;
    std::memcpy(pCopy->m_szLink, m_szLink, sizeof(m_szLink));
    return pCopy;
}

void CXAssociateHyperlinkObj::SetLinkText(const char* pszLink)
{
    std::memset(m_szLink, 0, sizeof(m_szLink));
    // Longer text is cut to leave the last byte zero; null gives an empty link.
    if (pszLink != nullptr)
        std::strncpy(m_szLink, pszLink, kAssociationLinkBytes - 1);
}

std::unique_ptr<CXAssociateObj> CreateAssociation(LONG nKind)
{
    if (nKind == kAssociationHyperlink)
        return std::make_unique<CXAssociateHyperlinkObj>();
    // Callers must be ready for null when the kind is unknown.
    return nullptr;
}
