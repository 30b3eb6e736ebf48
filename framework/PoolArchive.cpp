/*
 * Lends out archive buffers and memory files from two global pools, and builds CPoolArchive over a
 * borrowed buffer. Each pool pairs its items with in-use flags: Acquire takes the first free slot
 * or appends one, and Release only clears the flag, so the item stays owned by the pool.
 */
#include "framework/PoolArchive.h"

#include "platform/base/MemFile.h"

// Built with the type registry, ahead of the program's other static initialisers.
#define LUMORA_POOL_INIT __attribute__((init_priority(201)))
// Objects built earlier are destroyed later, so static objects of default priority can still give
// items back from their destructors.
CArchiveBufferPool g_archiveBufferPool LUMORA_POOL_INIT(kArchiveBufferSize);
CMemFilePool g_memFilePool LUMORA_POOL_INIT(kMemFileGrowBytes);
#undef LUMORA_POOL_INIT

// ---- CArchiveBufferPool

CArchiveBufferPool::CArchiveBufferPool(UINT nBufferSize) : m_nBufferSize(nBufferSize)
{
    m_arrBuffers.emplace_back(new BYTE[m_nBufferSize]);
    m_arrInUse.push_back(0);
}

CArchiveBufferPool::~CArchiveBufferPool() = default;

void CArchiveBufferPool::Acquire(void** ppBuffer, UINT* pnSize)
{
    if (pnSize != nullptr)
        *pnSize = m_nBufferSize;
    // A recycled buffer still holds its last user's bytes and a new one is uninitialised, so
    // callers must not expect zeros.
    for (size_t i = 0; i < m_arrBuffers.size(); ++i) {
        if (m_arrInUse[i] == 0) {
            m_arrInUse[i] = 1;
            *ppBuffer = m_arrBuffers[i].get();
            return;
        }
    }
    m_arrBuffers.emplace_back(new BYTE[m_nBufferSize]);
    m_arrInUse.push_back(1);
    *ppBuffer = m_arrBuffers.back().get();
}

void CArchiveBufferPool::Release(void* pBuffer)
{
    for (size_t i = 0; i < m_arrBuffers.size(); ++i) {
        if (m_arrBuffers[i].get() == pBuffer) {
            m_arrInUse[i] = 0;
            return;
        }
    }
}

// ---- CMemFilePool

CMemFilePool::CMemFilePool(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    m_arrFiles.push_back(std::make_unique<CMemFile>(m_nGrowBytes));
    m_arrInUse.push_back(0);
}

CMemFilePool::~CMemFilePool()
{
    // Files still marked in use are closed as well, so no borrower may outlive the pool.
    for (std::unique_ptr<CMemFile>& pFile : m_arrFiles)
        pFile->Close();
}

CMemFile* CMemFilePool::Acquire(CMemFile** ppFile)
{
    CMemFile* pFile = nullptr;
    for (size_t i = 0; i < m_arrFiles.size() && pFile == nullptr; ++i) {
        if (m_arrInUse[i] == 0) {
            m_arrInUse[i] = 1;
            pFile = m_arrFiles[i].get();
            pFile->SeekToBegin();
        }
    }
    if (pFile == nullptr) {
        m_arrFiles.push_back(std::make_unique<CMemFile>(m_nGrowBytes));
        m_arrInUse.push_back(1);
        pFile = m_arrFiles.back().get();
    }
    if (ppFile != nullptr)
        *ppFile = pFile;
    return pFile;
}

void CMemFilePool::Release(CMemFile* pFile)
{
    for (size_t i = 0; i < m_arrFiles.size(); ++i) {
        if (m_arrFiles[i].get() == pFile) {
            m_arrInUse[i] = 0;
            pFile->SeekToBegin();
            pFile->SetLength(0);
            return;
        }
    }
}

// ---- CPoolArchive

namespace lumora::pool_archive {

CPooledBuffer::CPooledBuffer()
{
    g_archiveBufferPool.Acquire(&m_pPoolBuffer, &m_nPoolBufferSize);
}

CPooledBuffer::~CPooledBuffer()
{
    g_archiveBufferPool.Release(m_pPoolBuffer);
}

} // namespace lumora::pool_archive

namespace lumora::pool_archive {

UINT ModeOf(UINT nMode)
{
    // Only loading modes gain the in-place flag; the other bits pass through unchanged.
    return (nMode & CArchive::load) != 0 ? nMode | CArchive::bInPlace : nMode;
}

} // namespace lumora::pool_archive

// CPooledBuffer must stay the first base: bases are built in declaration order, so its two members
// are already set when they are passed to CArchive here.
CPoolArchive::CPoolArchive(CFile* pFile, UINT nMode)
    : CArchive(pFile, lumora::pool_archive::ModeOf(nMode), static_cast<int>(m_nPoolBufferSize), m_pPoolBuffer)
{
}

CPoolArchive::~CPoolArchive() = default;
