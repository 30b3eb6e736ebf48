#pragma once
// Files and folders by name: copy, move, delete, folders, attributes, sizes, times, and
// enumeration with wildcards (FindFirstFile and CFileFind). Names go through the path helper;
// failures return FALSE (or the invalid value) with the last error set.

#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/base/WinTypes.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x00000004;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The copy is written under a temporary name in the target folder and renamed into place when
// complete, so an existing target is never left half written. The last-write time is kept.
BOOL CopyFileW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName, BOOL bFailIfExists);
// Fails when the target exists.
BOOL MoveFileW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName);
BOOL MoveFileExW(LPCWSTR pszExistingFileName, LPCWSTR pszNewFileName, DWORD dwFlags);
// A folder is not a file: ERROR_ACCESS_DENIED.
BOOL DeleteFileW(LPCWSTR pszFileName);
// ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND when the parent is missing.
BOOL CreateDirectoryW(LPCWSTR pszPathName, LPSECURITY_ATTRIBUTES pSecurity);
// Creates the missing parents too. Returns ERROR_SUCCESS, ERROR_ALREADY_EXISTS (a folder of
// that name exists), ERROR_FILE_EXISTS (a file does), ERROR_BAD_PATHNAME (relative path) or the
// error of the step that failed.
int SHCreateDirectoryExW(HWND hwnd, LPCWSTR pszPath, const SECURITY_ATTRIBUTES* pSecurity);
BOOL RemoveDirectoryW(LPCWSTR pszPathName);

// Read-only is the owner's write permission; a folder is FILE_ATTRIBUTE_DIRECTORY; any other
// file FILE_ATTRIBUTE_ARCHIVE.
DWORD GetFileAttributesW(LPCWSTR pszFileName);
// Only read-only is kept (as permissions); the other bits are accepted and dropped.
BOOL SetFileAttributesW(LPCWSTR pszFileName, DWORD dwFileAttributes);

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
BOOL GetFileAttributesExW(LPCWSTR pszFileName, GET_FILEEX_INFO_LEVELS level, LPVOID pFileInformation);

// By handle: the handle of an open CFile (its m_hFile).
DWORD GetFileSize(HANDLE hFile, LPDWORD pdwFileSizeHigh);
BOOL GetFileSizeEx(HANDLE hFile, LARGE_INTEGER* pFileSize);
// The creation time is the last status change here.
BOOL GetFileTime(HANDLE hFile, LPFILETIME pCreationTime, LPFILETIME pLastAccessTime, LPFILETIME pLastWriteTime);
// Null times are left as they are; the creation time cannot be set and is ignored.
BOOL SetFileTime(HANDLE hFile, const FILETIME* pCreationTime, const FILETIME* pLastAccessTime,
                 const FILETIME* pLastWriteTime);

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// The pattern is a folder and a mask of '*' and '?' matched without case ("*.*" matches every
// name, "." and ".." included; "x.*" also matches "x"). Entries come in name order, without
// case. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches.
HANDLE FindFirstFileW(LPCWSTR pszFileName, LPWIN32_FIND_DATAW pFindFileData);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW pFindFileData);
BOOL FindClose(HANDLE hFindFile);

#define CopyFile CopyFileW
#define MoveFile MoveFileW
#define MoveFileEx MoveFileExW
#define DeleteFile DeleteFileW
#define CreateDirectory CreateDirectoryW
#define SHCreateDirectoryEx SHCreateDirectoryExW
#define RemoveDirectory RemoveDirectoryW
#define GetFileAttributes GetFileAttributesW
#define SetFileAttributes SetFileAttributesW
#define GetFileAttributesEx GetFileAttributesExW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATA = LPWIN32_FIND_DATAW;

// Walks the entries that match a pattern. After FindFile, each FindNextFile steps to the next
// entry and returns FALSE when that entry is the last one (which can still be read).
class CFileFind {
public:
    CFileFind() = default;
    virtual ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Null means "*.*" in the current folder.
    virtual BOOL FindFile(LPCWSTR pszName = nullptr, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    virtual CString GetRoot() const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(CTime& refTime) const;
    BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    BOOL GetLastAccessTime(CTime& refTime) const;

    virtual BOOL IsDots() const;
    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

private:
    HANDLE m_hContext = nullptr;
    WIN32_FIND_DATAW m_found{};
    WIN32_FIND_DATAW m_next{};
    BOOL m_bHasFound = FALSE;
    BOOL m_bHasNext = FALSE;
    // The folder of the pattern, with its separator.
    CString m_strRoot;
};
