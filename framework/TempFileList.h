#pragma once
// The program's temporary files. General files carry the prefix "~lm"; files that may back
// clipboard data carry "~lq" and outlive the process until the clipboard no longer needs them.
// All of them live in the user's private temporary folder, which nobody else can write.

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

inline constexpr WCHAR kTempPrefixGeneral[] = u"~lm";
inline constexpr WCHAR kTempPrefixClipboard[] = u"~lq";
// A temporary file is purged once it is more than this many whole hours old.
constexpr LONGLONG kTempFileMaxAgeHours = 23;
// How often the creation asks for a fresh name before it reports the failure.
constexpr int kTempFileCreateAttempts = 20;
constexpr DWORD kTempFileRetryDelay = 10;

class CTempFileList {
public:
    CTempFileList();
    // Deletes every file of the first list, then the private folder when nothing else is in it;
    // the clipboard files are the exit's (DeleteClipboardTempFiles).
    ~CTempFileList();
    CTempFileList(const CTempFileList&) = delete;
    CTempFileList& operator=(const CTempFileList&) = delete;

    CStringArray m_arrTempFiles;        // made by CreateTempFile
    CStringArray m_arrClipboardFiles;   // made by CreateTempFileNamed
    // The private folder, once a file was made in it.
    CString m_strFolder;
};

extern CTempFileList g_tempFiles;

// Creates an empty file "<private temp folder>/<prefix><hex>.TMP" exclusively and returns its
// path; after kTempFileCreateAttempts failures throws CFileException.
CString CreateUniqueTempFile(LPCWSTR pszPrefix);

// pszOut takes MAX_PATH units. The extension has no dot; a null extension keeps ".TMP".
// Both throw CFileException when no file can be made.
void CreateTempFile(LPWSTR pszOut, LPCWSTR pszExtension);
// A "~lq" file with the given extension, or with none when it is null.
void CreateTempFileNamed(LPWSTR pszOut, LPCWSTR pszExtension);
// Deletes a file of the first list (exact name); any other path is left alone.
void DeleteTempFile(LPCWSTR pszPath);

// Start-up: deletes the user's own "~lm" files that are more than 23 whole hours old.
void PurgeOldTempFiles();
// Exit: the same for "~lq" files, unless the clipboard holds data of the program.
void PurgeOldClipboardTempFiles();
// Exit: deletes the "~lq" files this run made, unless the clipboard holds data of the program
// (its records name them).
void DeleteClipboardTempFiles();

// The clipboard test the exit purge asks; the view installs it. Without one the clipboard is
// taken to hold nothing of the program.
using ClipboardDataTest = BOOL (*)();
void SetClipboardDataTest(ClipboardDataTest pfnTest);
