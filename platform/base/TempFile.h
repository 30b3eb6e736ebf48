#pragma once
// The temporary folder and unique temporary files. GetTempFileName creates the file itself,
// exclusively and readable by its owner only, under a random name, so that nobody can take the
// name first or read the file.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The temporary folder with a trailing separator. Returns the length without the NUL, or the
// size needed with the NUL when the buffer is too small.
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR pszBuffer);

// Forms "<path>/<first 3 units of prefix><hex>.TMP" in pszTempFileName (MAX_PATH units).
// uUnique 0: a random number is taken and the file created (O_EXCL, mode 0600), retrying a
// bounded number of times on a name that already exists; returns the number, or 0 with the
// last error set. uUnique other than 0: the name is only formed, and uUnique returned.
UINT GetTempFileNameW(LPCWSTR pszPathName, LPCWSTR pszPrefixString, UINT uUnique, LPWSTR pszTempFileName);

#define GetTempPath GetTempPathW
#define GetTempFileName GetTempFileNameW

namespace lumora {

// How often GetTempFileName tries a new random name before it gives up.
constexpr int kTempFileAttempts = 100;

// A folder under the temporary folder that only this user can enter (mode 0700), created on
// first use and checked on every call: a folder of that name that is a link, belongs to
// someone else or is open to others is never used. Empty (with the last error set) when no
// such folder can be had.
CString PrivateTempFolder();

} // namespace lumora
