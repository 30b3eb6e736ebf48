#include "platform/base/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/MessageBox.h"
#include "platform/base/System.h"

namespace ExceptionImpl {

// Set by operator new, taken by the constructor that runs right after it.
thread_local bool t_bNextIsHeap = false;

CString WithFileName(const char* pszText, const CString& strFileName)
{
    CString str(pszText);
    if (!strFileName.IsEmpty())
        str += u" (" + strFileName + u")";
    return str;
}

const char* FileCauseText(int cause)
{
    static const char* const kTexts[] = {
        "No error occurred.",
        "An unexpected file error occurred.",
        "The file was not found.",
        "The path is invalid.",
        "Too many files are open.",
        "Access to the file was denied.",
        "The file handle is invalid.",
        "The current folder cannot be removed.",
        "The folder is full.",
        "The file pointer cannot be moved there.",
        "A hardware error occurred while accessing the file.",
        "The file is in use by another program.",
        "The file region is locked.",
        "The disk is full.",
        "The end of the file was reached.",
    };
    if (cause < 0 || cause >= static_cast<int>(_countof(kTexts)))
        return kTexts[CFileException::genericException];
    return kTexts[cause];
}

const char* ArchiveCauseText(int cause)
{
    static const char* const kTexts[] = {
        "No error occurred.",
        "An unexpected archive error occurred.",
        "The archive is open for reading and cannot be written.",
        "The end of the archive was reached unexpectedly.",
        "The archive is open for writing and cannot be read.",
        "The archive holds an invalid index or size.",
        "The archive names an unknown or unexpected class.",
        "The archive holds an object of an unsupported version.",
        "The archive buffer is full.",
    };
    if (cause < 0 || cause >= static_cast<int>(_countof(kTexts)))
        return kTexts[CArchiveException::genericException];
    return kTexts[cause];
}

} // namespace ExceptionImpl

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

// ---- CException

CException::CException(BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete && ExceptionImpl::t_bNextIsHeap)
{
    ExceptionImpl::t_bNextIsHeap = false;
}

CException::~CException() = default;

// Kept out of line: inlined into a new-expression, the pair confuses the
// compiler's allocation matching.
[[gnu::noinline]] void* CException::operator new(std::size_t nSize)
{
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    ExceptionImpl::t_bNextIsHeap = true;
    return p;
}

[[gnu::noinline]] void CException::operator delete(void* p) noexcept
{
    std::free(p);
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CString CException::ErrorText() const
{
    return {};
}

CString CException::GetErrorText() const
{
    return ErrorText();
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString str = ErrorText();
    if (lpszError && nMaxError > 0) {
        UINT nCopy = static_cast<UINT>(str.GetLength()) < nMaxError - 1 ? static_cast<UINT>(str.GetLength()) : nMaxError - 1;
        std::memcpy(lpszError, str.GetString(), nCopy * sizeof(WCHAR));
        lpszError[nCopy] = 0;
    }
    return str.IsEmpty() ? FALSE : TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString str = ErrorText();
    if (!str.IsEmpty())
        return AfxMessageBox(str, nType);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox(u"An unexpected error occurred.", nType);
}

// ---- simple exceptions

CString CMemoryException::ErrorText() const
{
    return u"Out of memory.";
}

CString CNotSupportedException::ErrorText() const
{
    return u"An unsupported operation was attempted.";
}

CString CInvalidArgException::ErrorText() const
{
    return u"An invalid argument was encountered.";
}

CString CResourceException::ErrorText() const
{
    return u"A required resource was unavailable.";
}

CString CUserException::ErrorText() const
{
    return {};
}

int CUserException::ReportError(UINT, UINT) const
{
    // The user has already seen the reason.
    return IDOK;
}

// ---- CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

CString CFileException::ErrorText() const
{
    return ExceptionImpl::WithFileName(ExceptionImpl::FileCauseText(m_cause), m_strFileName);
}

int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOTEMPTY: return removeCurrentDir;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case ENOLCK:
    case EDEADLK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

int CFileException::OsErrorToException(LONG lOsError)
{
    switch (static_cast<DWORD>(lOsError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_NOT_READY:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_NOT_LOCKED: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName)
{
    if (nErrno == 0)
        return;
    AfxThrowFileException(ErrnoToException(nErrno), static_cast<LONG>(ErrorCodeFromErrno(nErrno)), lpszFileName);
}

// ---- CArchiveException

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CString CArchiveException::ErrorText() const
{
    return ExceptionImpl::WithFileName(ExceptionImpl::ArchiveCauseText(m_cause), m_strFileName);
}

// ---- throw helpers

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
