#pragma once
// CFile: a file of the file system, opened by a UTF-16 name that goes through the path helper.
// Errors are CFileException (thrown as a heap pointer), with m_lOsError holding the ERROR_* code.

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/base/WinTypes.h"

class CFileException;

struct CFileStatus {
    CTime m_ctime;    // creation (here: the last status change)
    CTime m_mtime;    // last write
    CTime m_atime;    // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    WCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x00000,
        modeWrite = 0x00001,
        modeReadWrite = 0x00002,
        shareCompat = 0x00000,
        shareExclusive = 0x00010,
        shareDenyWrite = 0x00020,
        shareDenyRead = 0x00030,
        shareDenyNone = 0x00040,
        modeNoInherit = 0x00080,
        modeCreate = 0x01000,
        modeNoTruncate = 0x02000,
        typeText = 0x04000,
        typeBinary = 0x08000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };
    enum BufferCommand : UINT { bufferRead, bufferWrite, bufferCommit, bufferCheck };
    enum BufferFlags : UINT { bufferDirect = 0x01, bufferBlocking = 0x02 };

    static const HANDLE hFileNull;

    CFile();
    // Takes a descriptor given as a handle; it is not closed by the destructor.
    explicit CFile(HANDLE hFile);
    // Opens or throws CFileException.
    CFile(LPCWSTR pszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE with *pError filled (when given) on failure.
    virtual BOOL Open(LPCWSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    virtual ULONGLONG GetPosition() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCWSTR pszNewName);

    virtual CFile* Duplicate() const;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;

    // Returns the bytes read, fewer only at the end of the file.
    virtual UINT Read(void* pBuffer, UINT nCount);
    // Writes all bytes or throws (diskFull when the medium takes no more).
    virtual void Write(const void* pBuffer, UINT nCount);

    virtual void LockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount);

    // Close without throwing; the file is closed whatever happens.
    virtual void Abort();
    // Puts the written data on the medium.
    virtual void Flush();
    virtual void Close();

    // Direct access to a file's memory; a plain file has none (0).
    virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr);

    BOOL GetStatus(CFileStatus& status) const;
    static BOOL GetStatus(LPCWSTR pszFileName, CFileStatus& status);
    static void Rename(LPCWSTR pszOldName, LPCWSTR pszNewName);
    static void Remove(LPCWSTR pszFileName);

    operator HANDLE() const { return m_hFile; }
    BOOL IsOpen() const { return m_hFile != hFileNull; }
    // The POSIX descriptor, -1 when closed.
    int GetDescriptor() const;

    HANDLE m_hFile = hFileNull;

protected:
    // Throws the CFileException of an errno value for this file.
    [[noreturn]] void ThrowErrno(int nErrno) const;

    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;
};
