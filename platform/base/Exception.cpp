/*
 * Builds, describes and throws the exception objects, which travel as pointers. The throw helpers
 * create them with new; a handler shows one with ReportError or reads its text, then releases it
 * with Delete. A thread-local flag passes from operator new to the constructor, so that Delete
 * frees only heap objects. File and archive exceptions keep a cause number, which selects a text
 * from the string table, and a file name that is added to it. System error codes are first mapped
 * to such causes.
 */
#include "platform/base/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/base/System.h"

namespace ExceptionImpl {

// Set by operator new, taken by the constructor that runs right after it.
thread_local bool t_bNextIsHeap = false;

// Gives "text (name)", or the text alone when there is no name.
CString WithFileName(const CString& strText, const CString& strFileName)
{
    CString str(strText);
    if (!strFileName.IsEmpty())
        str += u" (" + strFileName + u")";
    return str;
}

// The causes' texts are string-table entries, so that they come in the UI language.
constexpr UINT kIdsFileCauseFirst = 0xF0E0;
// Starts 16 above the file causes, so a file cause numbered 16 or higher would run into the
// archive texts.
constexpr UINT kIdsArchiveCauseFirst = 0xF0F0;

// Each id is the first id of its group plus the cause, the same sum CauseText forms. A new cause
// needs an entry here, and if it becomes the last of its group, the count passed to CauseText must
// change as well.
const StringTableEntry kCauseStrings[] = {
    {kIdsFileCauseFirst + CFileException::none, u"没有发生错误。"},
    {kIdsFileCauseFirst + CFileException::genericException, u"发生了意外的文件错误。"},
    {kIdsFileCauseFirst + CFileException::fileNotFound, u"找不到该文件。"},
    {kIdsFileCauseFirst + CFileException::badPath, u"路径无效。"},
    {kIdsFileCauseFirst + CFileException::tooManyOpenFiles, u"打开的文件太多。"},
    {kIdsFileCauseFirst + CFileException::accessDenied, u"拒绝访问该文件。"},
    {kIdsFileCauseFirst + CFileException::invalidFile, u"文件句柄无效。"},
    {kIdsFileCauseFirst + CFileException::removeCurrentDir, u"不能删除当前文件夹。"},
    {kIdsFileCauseFirst + CFileException::directoryFull, u"文件夹已满。"},
    {kIdsFileCauseFirst + CFileException::badSeek, u"文件指针不能移到该位置。"},
    {kIdsFileCauseFirst + CFileException::hardIO, u"访问文件时发生硬件错误。"},
    {kIdsFileCauseFirst + CFileException::sharingViolation, u"文件正被另一个程序使用。"},
    {kIdsFileCauseFirst + CFileException::lockViolation, u"文件的这一区域已被锁定。"},
    {kIdsFileCauseFirst + CFileException::diskFull, u"磁盘已满。"},
    {kIdsFileCauseFirst + CFileException::endOfFile, u"已到达文件末尾。"},
    {kIdsArchiveCauseFirst + CArchiveException::none, u"没有发生错误。"},
    {kIdsArchiveCauseFirst + CArchiveException::genericException, u"发生了意外的存档错误。"},
    {kIdsArchiveCauseFirst + CArchiveException::readOnly, u"存档以只读方式打开，不能写入。"},
    {kIdsArchiveCauseFirst + CArchiveException::endOfFile, u"意外到达存档末尾。"},
    {kIdsArchiveCauseFirst + CArchiveException::writeOnly, u"存档以写入方式打开，不能读取。"},
    {kIdsArchiveCauseFirst + CArchiveException::badIndex, u"存档中的索引或大小无效。"},
    {kIdsArchiveCauseFirst + CArchiveException::badClass, u"存档中的类未知或不符。"},
    {kIdsArchiveCauseFirst + CArchiveException::badSchema, u"存档中的对象版本不受支持。"},
    {kIdsArchiveCauseFirst + CArchiveException::bufferFull, u"存档缓冲区已满。"},
};

// Returns the text of a cause in the group starting at nFirstId. nCauses is one more than the last
// valid cause.
CString CauseText(UINT nFirstId, int cause, int nCauses, int genericCause)
{
    // The static's initializer runs once, on the first call, even with several threads. The texts
    // are therefore registered before the first LoadText below.
    static const bool s_bRegistered = [] {
        LumoraRegisterStrings(kCauseStrings, std::size(kCauseStrings));
        return true;
    }();
    (void)s_bRegistered;
    // A cause outside the range would give the id of some other string, so it is shown as the
    // generic error.
    if (cause < 0 || cause >= nCauses)
        cause = genericCause;
    return LoadText(nFirstId + static_cast<UINT>(cause));
}

CString FileCauseText(int cause)
{
    return CauseText(kIdsFileCauseFirst, cause, CFileException::endOfFile + 1, CFileException::genericException);
}

CString ArchiveCauseText(int cause)
{
    return CauseText(kIdsArchiveCauseFirst, cause, CArchiveException::bufferFull + 1,
                     CArchiveException::genericException);
}

} // namespace ExceptionImpl

// The second name is the direct base class; run-time type checks follow this chain, so it has to
// match the class declaration.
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
    // Cleared once the initializer above has read it. Otherwise the next exception built on the
    // stack would count as a heap object, and Delete would free memory that never came from
    // malloc.
    ExceptionImpl::t_bNextIsHeap = false;
}

CException::~CException() = default;

// Kept out of line: inlined into a new-expression, the pair confuses the
// compiler's allocation matching.
[[gnu::noinline]] void* CException::operator new(std::size_t nSize)
{
    // A request for 0 bytes asks for 1, because malloc(0) may return null, which would look like a
    // failure.
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    // Set only after the allocation has succeeded, so a thrown bad_alloc leaves no flag behind for
    // a later object.
    ExceptionImpl::t_bNextIsHeap = true;
    return p;
}

// Pairs with the malloc in operator new; the two must change together.
[[gnu::noinline]] void CException::operator delete(void* p) noexcept
{
    std::free(p);
}

// The way for a handler to release a caught exception. It does nothing for an object on the stack
// or one built with bAutoDelete FALSE. The pointer must not be used afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base class has no text of its own, so GetErrorMessage returns FALSE and ReportError moves on
// to its fallbacks.
CString CException::ErrorText() const
{
    return {};
}

CString CException::GetErrorText() const
{
    return ErrorText();
}

// Copies the text into the caller's buffer. The result says whether there is a text, not whether
// it fitted: it is TRUE for a shortened text and for a null buffer as well.
BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString str = ErrorText();
    if (lpszError && nMaxError > 0) {
        // One place is kept for the terminating zero: with nMaxError 5, a text of 10 characters
        // gives 4 and the zero. The test for nMaxError > 0 keeps the unsigned subtraction from
        // wrapping.
        UINT nCopy = static_cast<UINT>(str.GetLength()) < nMaxError - 1 ? static_cast<UINT>(str.GetLength()) : nMaxError - 1;
        std::memcpy(lpszError, str.GetString(), nCopy * sizeof(WCHAR));
        lpszError[nCopy] = 0;
    }
    return str.IsEmpty() ? FALSE : TRUE;
}

// The exception's own text comes first, then the caller's nMessageID, then a fixed sentence.
// nMessageID is therefore ignored whenever the exception has a text.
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

// Maps errno to the nearest cause. Several values share one: EEXIST and EISDIR count as
// accessDenied, EFBIG as diskFull. A value not listed, such as ENOMEM, becomes genericException.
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

// The same mapping for Windows error codes. The code is held as a LONG and converted to DWORD to
// match the ERROR_ constants.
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

// Throws for every code, ERROR_SUCCESS included, which gives the cause none. Call it only after a
// failure.
void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName)
{
    // Unlike ThrowOsError, this returns normally when there is no error, so the code after a call
    // can still run.
    if (nErrno == 0)
        return;
    // The cause comes straight from errno, while the stored system error is its Windows
    // equivalent, so m_lOsError holds the same kind of code whichever helper threw.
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
    // Thrown by pointer, as in all these helpers, so a handler must catch a pointer type. If the
    // exception object itself cannot be allocated, std::bad_alloc is thrown instead.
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
