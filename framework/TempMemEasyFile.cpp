/*
 * A stream whose pooled memory file is fixed from construction to destruction.
 */
#include "framework/TempMemEasyFile.h"

#include "framework/PoolArchive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

CTempMemEasyFile::CTempMemEasyFile()
{
    g_memFilePool.Acquire(&m_pMemFile);
    // Must come before the lock is set, since Attach throws once m_bLocked is TRUE.
    Attach(m_pMemFile);
    m_bLocked = TRUE;
}

CTempMemEasyFile::~CTempMemEasyFile()
{
    g_memFilePool.Release(m_pMemFile);
}

void CTempMemEasyFile::Attach(CFile* pFile)
{
    if (m_bLocked)
        AfxThrowNotSupportedException();
    CEasyFile::Attach(pFile);
}

void CTempMemEasyFile::Detach()
{
    AfxThrowNotSupportedException();
}
