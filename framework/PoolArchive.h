#pragma once
// The two process-wide pools of scratch memory and the archive that draws on one of them.
// Buffers and memory files are recycled rather than allocated per archive or scratch stream;
// the pools never give memory back before exit. Both are used on the UI thread only.

#include <memory>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/WinTypes.h"

class CMemFile;

constexpr UINT kArchiveBufferSize = 0x20000;
constexpr UINT kMemFileGrowBytes = 0x4000;

// Equal-size archive buffers with an in-use flag each. Starts with one free buffer.
class CArchiveBufferPool {
public:
    explicit CArchiveBufferPool(UINT nBufferSize);
    ~CArchiveBufferPool();
    CArchiveBufferPool(const CArchiveBufferPool&) = delete;
    CArchiveBufferPool& operator=(const CArchiveBufferPool&) = delete;

    // The first free buffer, or a new one; *pnSize receives the buffer size.
    void Acquire(void** ppBuffer, UINT* pnSize);
    // An unknown buffer changes nothing.
    void Release(void* pBuffer);

    UINT GetBufferSize() const { return m_nBufferSize; }
    int GetCount() const { return static_cast<int>(m_arrBuffers.size()); }

private:
    std::vector<std::unique_ptr<BYTE[]>> m_arrBuffers;
    std::vector<BYTE> m_arrInUse;   // parallel to m_arrBuffers: 0 free, 1 in use
    UINT m_nBufferSize;
};

// Memory files with an in-use flag each. Starts with one free file. A file is handed out
// rewound and given back emptied.
class CMemFilePool {
public:
    explicit CMemFilePool(UINT nGrowBytes);
    ~CMemFilePool();
    CMemFilePool(const CMemFilePool&) = delete;
    CMemFilePool& operator=(const CMemFilePool&) = delete;

    CMemFile* Acquire(CMemFile** ppFile);
    // An unknown file changes nothing.
    void Release(CMemFile* pFile);

    int GetCount() const { return static_cast<int>(m_arrFiles.size()); }

private:
    std::vector<std::unique_ptr<CMemFile>> m_arrFiles;   // owned: closed and deleted at exit
    std::vector<BYTE> m_arrInUse;
    UINT m_nGrowBytes;
};

extern CArchiveBufferPool g_archiveBufferPool;
extern CMemFilePool g_memFilePool;

namespace lumora::pool_archive {
// Holds the pooled buffer, so that it is taken before the archive is built over it and given
// back after the archive has flushed.
struct CPooledBuffer {
    CPooledBuffer();
    ~CPooledBuffer();
    CPooledBuffer(const CPooledBuffer&) = delete;
    CPooledBuffer& operator=(const CPooledBuffer&) = delete;

    void* m_pPoolBuffer = nullptr;
    UINT m_nPoolBufferSize = 0;
};
} // namespace lumora::pool_archive

// The platform archive over a 128 KB buffer taken from g_archiveBufferPool. A loading archive
// reads a file held in memory where its bytes lie (CArchive::bInPlace): a document's objects
// are read one archive each, and filling the whole buffer for every one of them would copy the
// rest of the document again each time.
class CPoolArchive : private lumora::pool_archive::CPooledBuffer, public CArchive {
public:
    CPoolArchive(CFile* pFile, UINT nMode);
    // The archive flushes and closes (when storing and not closed yet), then the buffer goes
    // back to the pool.
    ~CPoolArchive();

    void* GetPoolBuffer() const { return m_pPoolBuffer; }
    UINT GetPoolBufferSize() const { return m_nPoolBufferSize; }
};
