#pragma once
// CMemFile: a file held in one growing block of memory. The block grows in steps of the grow
// size; a file with grow size 0 has a fixed block, and a write past its end fails with diskFull.
// CSharedFile: the same over movable global memory, so that its block can be handed on as an
// HGLOBAL (clipboard data).

#include "platform/base/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)

public:
    static constexpr UINT kDefaultGrowBytes = 1024;

    explicit CMemFile(UINT nGrowBytes = kDefaultGrowBytes);
    // Works on the caller's block. With nGrowBytes 0 the block holds the file (its length is
    // nBufferSize); otherwise the file starts empty and the block, which must come from malloc,
    // may be reallocated as the file grows.
    CMemFile(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives the block to the caller, who frees it; the file is empty afterwards.
    BYTE* Detach();

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* pBuffer, UINT nCount) override;
    void Write(const void* pBuffer, UINT nCount) override;
    void Abort() override;
    void Flush() override;
    void Close() override;
    CFile* Duplicate() const override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr) override;

    UINT GetGrowBytes() const { return m_nGrowBytes; }
    SIZE_T GetBufferSize() const { return m_nBufferSize; }

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* pBlock, SIZE_T nBytes);
    virtual void Free(BYTE* pBlock);
    // Makes the block hold at least nNewLen bytes.
    virtual void GrowFile(SIZE_T nNewLen);

    UINT m_nGrowBytes = kDefaultGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    // FALSE while the block belongs to the caller.
    BOOL m_bAutoDelete = TRUE;
};

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)

public:
    explicit CSharedFile(UINT nAllocFlags = 0x2002 /*GMEM_MOVEABLE | GMEM_SHARE*/, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Gives the global block (its size may be larger than the file); the file is empty afterwards.
    HGLOBAL Detach();
    // Gives the global block cut to the file's length (as it is when it cannot be cut); the
    // file is empty afterwards.
    HGLOBAL DetachFitted();
    // Works on a global block that holds the file; the file takes it over when bAllowGrow.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* pBlock, SIZE_T nBytes) override;
    void Free(BYTE* pBlock) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory = nullptr;
    BOOL m_bAllowGrow = TRUE;
};
