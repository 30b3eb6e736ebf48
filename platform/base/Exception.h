#pragma once
// The exception family. Exceptions are thrown as heap pointers and caught by
// pointer; the catcher calls Delete() when done:
//   catch (CArchiveException* e) { ...; e->Delete(); }

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    explicit CException(BOOL bAutoDelete = TRUE);
    virtual ~CException();
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    // Heap objects note themselves here, so Delete() never frees a stack object.
    static void* operator new(std::size_t nSize);
    static void operator delete(void* p) noexcept;

    // Frees a heap exception; harmless on an exception that lives elsewhere.
    void Delete();

    // Copies the text (cut to nMaxError - 1 units, always terminated).
    // Returns FALSE when the exception has no text for the user.
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // Shows the text in a message box of type nType; nMessageID names the string
    // shown when the exception has no text (0: a generic text). Returns the answer.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;

    // The text as a string; empty when GetErrorMessage gives nothing.
    CString GetErrorText() const;

    BOOL m_bAutoDelete;

protected:
    // The text of the exception; subclasses override this rather than the copy.
    virtual CString ErrorText() const;
};

class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)

public:
    using CException::CException;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)

public:
    using CSimpleException::CSimpleException;

protected:
    CString ErrorText() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)

public:
    using CSimpleException::CSimpleException;

protected:
    CString ErrorText() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)

public:
    using CSimpleException::CSimpleException;

protected:
    CString ErrorText() const override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)

public:
    using CSimpleException::CSimpleException;

protected:
    CString ErrorText() const override;
};

// Thrown after the user has been told (or chose to stop): reports nothing.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)

public:
    using CSimpleException::CSimpleException;
    int ReportError(UINT nType = 0, UINT nMessageID = 0) const override;

protected:
    CString ErrorText() const override;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

    // The cause that an errno value stands for.
    static int ErrnoToException(int nErrno);
    // The cause that a system error code (ERROR_...) stands for.
    static int OsErrorToException(LONG lOsError);
    // Throws the exception a system error code stands for.
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);
    // Throws the exception an errno value stands for, with the system error code
    // of that errno as m_lOsError; 0 throws nothing.
    static void ThrowErrno(int nErrno, LPCWSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString ErrorText() const override;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull,
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

protected:
    CString ErrorText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
