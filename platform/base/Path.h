#pragma once
// The path helper and the known folders.
// The system names files Windows-style ("Language\\LMR%d.dll", "C:\\x\\y.lmd"); every such name
// goes through lumora::NativePath before it reaches the C library: '\\' becomes '/', a drive
// prefix is dropped and, when the exact name is missing, each component is matched without
// case. Names are UTF-16 inside and UTF-8 on disk. The helpers below accept both separators;
// where they add one they use the one the path already has, else '/'.

#include <string>
#include <string_view>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr int _MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;

namespace lumora {

// The environment variables of the known folders; tests point them at fresh folders.
inline constexpr char kEnvHome[] = "HOME";
inline constexpr char kEnvTempFolder[] = "TMPDIR";
inline constexpr char kEnvUserDataFolder[] = "XDG_DATA_HOME";
inline constexpr char kEnvCommonDataFolder[] = "LUMORA_COMMON_DATA";
inline constexpr char kEnvConfigFolder[] = "XDG_CONFIG_HOME";
// The folder under the per-user data folder that stands in for the common data folder.
inline constexpr char16_t kCommonDataSubfolder[] = u"LumoraCommon";

constexpr bool IsPathSeparator(WCHAR ch) { return ch == u'/' || ch == u'\\'; }

// A system path as the C library wants it: UTF-8, '/', case-insensitive where the exact name is
// missing (the remainder is kept as written, so that a file can be created there).
std::string NativePath(LPCWSTR pszPath);
std::string NativePath(const CString& strPath);
// A path from the C library as the system's string.
CString PathFromNative(std::string_view strNative);

// Known folders, without a trailing separator. Each is read from its environment variable on
// every call, so that tests can move it.
CString HomeFolder();
CString ProgramFolder();    // the folder of the running executable
CString TempFolder();       // $TMPDIR, else /tmp
CString UserDataFolder();   // $XDG_DATA_HOME, else ~/.local/share
CString CommonDataFolder(); // $LUMORA_COMMON_DATA, else <user data>/LumoraCommon
CString ConfigFolder();     // $XDG_CONFIG_HOME, else ~/.config: the registry store lives here
CString UserFontsFolder();  // <user data>/fonts, where fontconfig looks for a user's fonts
CString CurrentFolder();    // the working folder; the program never changes it

// The extension (after the last '.' of the file name) equals pszExtension, without case;
// pszExtension may start with the dot.
BOOL PathHasExtension(LPCWSTR pszPath, LPCWSTR pszExtension);

} // namespace lumora

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR pszBuffer);
// Length without the NUL, or the size needed with the NUL when the buffer is too small.
DWORD GetFullPathNameW(LPCWSTR pszFileName, DWORD nBufferLength, LPWSTR pszBuffer, LPWSTR* ppszFilePart);

// Each output may be null; each is cut to its _MAX_ size.
void _wsplitpath(LPCWSTR pszPath, LPWSTR pszDrive, LPWSTR pszDir, LPWSTR pszFname, LPWSTR pszExt);
// pszPath holds _MAX_PATH units; the result is cut to fit.
void _wmakepath(LPWSTR pszPath, LPCWSTR pszDrive, LPCWSTR pszDir, LPCWSTR pszFname, LPCWSTR pszExt);

BOOL PathFileExistsW(LPCWSTR pszPath);
BOOL PathIsDirectoryW(LPCWSTR pszPath);
BOOL PathIsRelativeW(LPCWSTR pszPath);
// The '.' of the extension, or the terminating NUL when there is none.
LPCWSTR PathFindExtensionW(LPCWSTR pszPath);
LPWSTR PathFindExtensionW(LPWSTR pszPath);
LPCWSTR PathFindFileNameW(LPCWSTR pszPath);
LPWSTR PathFindFileNameW(LPWSTR pszPath);
// The buffers below hold MAX_PATH units; a result that would not fit leaves them unchanged
// and gives FALSE.
BOOL PathRemoveFileSpecW(LPWSTR pszPath);
BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore);
LPWSTR PathCombineW(LPWSTR pszDest, LPCWSTR pszDir, LPCWSTR pszFile);
BOOL PathRenameExtensionW(LPWSTR pszPath, LPCWSTR pszExt);
BOOL PathAddExtensionW(LPWSTR pszPath, LPCWSTR pszExt);
void PathRemoveExtensionW(LPWSTR pszPath);
LPWSTR PathAddBackslashW(LPWSTR pszPath);
LPWSTR PathRemoveBackslashW(LPWSTR pszPath);
void PathStripPathW(LPWSTR pszPath);

#define GetCurrentDirectory GetCurrentDirectoryW
#define GetFullPathName GetFullPathNameW
#define PathFileExists PathFileExistsW
#define PathIsDirectory PathIsDirectoryW
#define PathIsRelative PathIsRelativeW
#define PathFindExtension PathFindExtensionW
#define PathFindFileName PathFindFileNameW
#define PathRemoveFileSpec PathRemoveFileSpecW
#define PathAppend PathAppendW
#define PathCombine PathCombineW
#define PathRenameExtension PathRenameExtensionW
#define PathAddExtension PathAddExtensionW
#define PathRemoveExtension PathRemoveExtensionW
#define PathAddBackslash PathAddBackslashW
#define PathRemoveBackslash PathRemoveBackslashW
#define PathStripPath PathStripPathW
