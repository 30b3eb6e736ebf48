/*
 * Keeps the two parents of a reflection as pairs of id and handle. Creation fills both from the
 * parent list, while loading brings back only the ids, so ResolveMirrorParents has to run before
 * the handles can be used. Dependency questions compare the stored ids first and then go through
 * the handles.
 */
#include "Pg/board/PgMirrorIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
#include "framework/EasyFile.h"
#include "platform/base/Array.h"

namespace {

BOOL IsOrBuiltOn(const CPgBase* pParent, LONG nParentId, LONG nId)
{
    if (nParentId == nId)
        return TRUE;
    return PgElementDependsOn(pParent, nId);
}

CPgBase* ParentAt(const CPtrArray* pParents, int nIndex)
{
    return pParents != nullptr && nIndex < pParents->GetSize() ? static_cast<CPgBase*>(pParents->GetAt(nIndex)) : nullptr;
}

} // namespace

void CPgMirrorIF::InitMirror(LONG nOption, void* pParents)
{
    // Only the low 16 bits survive: an option of 0x20001 gives mode 1.
    m_wMode = static_cast<WORD>(nOption & 0xFFFF);
    const auto* pList = static_cast<const CPtrArray*>(pParents);
    m_pSource = ParentAt(pList, 0);
    m_pMirror = ParentAt(pList, 1);
    // A missing parent is stored as id -1 with a null handle.
    m_nSourceId = m_pSource != nullptr ? m_pSource->GetObjectId() : -1;
    m_nMirrorId = m_pMirror != nullptr ? m_pMirror->GetObjectId() : -1;
}

BOOL CPgMirrorIF::MirrorDependsOn(LONG nId) const
{
    return IsOrBuiltOn(m_pSource, m_nSourceId, nId) || IsOrBuiltOn(m_pMirror, m_nMirrorId, nId) ? TRUE : FALSE;
}

BOOL CPgMirrorIF::ResolveMirrorParents(const CPgCollect* pBoard)
{
    // Both lookups run before the result is decided, so one missing parent does not keep the other
    // from resolving. A parent not found keeps its stored id.
    m_pMirror = FindPgObjectById(pBoard, m_nMirrorId);
    m_pSource = FindPgObjectById(pBoard, m_nSourceId);
    if (m_pMirror != nullptr)
        m_nMirrorId = m_pMirror->GetObjectId();
    if (m_pSource != nullptr)
        m_nSourceId = m_pSource->GetObjectId();
    return m_pMirror != nullptr && m_pSource != nullptr ? TRUE : FALSE;
}

void CPgMirrorIF::WriteMirrorRecord(CEasyFile* pFile) const
{
    // Mode, mirror, source: 2 + 4 + 4 bytes, in the order ReadMirrorRecord takes them.
    pFile->WriteWord(m_wMode);
    pFile->WriteLong(m_nMirrorId);
    pFile->WriteLong(m_nSourceId);
}

void CPgMirrorIF::ReadMirrorRecord(CEasyFile* pFile)
{
    m_wMode = pFile->ReadWord();
    m_nMirrorId = pFile->ReadLong();
    m_nSourceId = pFile->ReadLong();
    // Handles come back through ResolveMirrorParents; until then nothing is dereferenced.
    m_pMirror = nullptr;
    m_pSource = nullptr;
}
