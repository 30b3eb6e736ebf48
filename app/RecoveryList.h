#pragma once
// The recovery list "AutoSave.asn": which recovery copy belongs to which document, and whether
// the copy holds changes worth recovering. A u16 count, then records of two 260-unit UTF-16
// paths and a u16 flag, little-endian. Only recovery copies of this program ("~qx*.lmd" in a
// named folder) are ever deleted through it; a list that names anything else is treated as
// empty and deletes nothing.

#include <cstddef>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr int kRecoveryPathChars = 260;
constexpr size_t kRecoveryRecordBytes = 2 * kRecoveryPathChars * 2 + 2;

struct RECOVERYRECORD {
    CString strDocumentPath;
    CString strCopyPath;
    WORD wFlag = 1; // 1: the copy holds changes to recover
};

// Whether a path names one of this program's recovery copies: absolute, below 260 units, and a
// file name of the form "~qx*.lmd" (without regard to case).
BOOL IsRecoveryCopyPath(const CString& strPath);

// The records of a list image; FALSE for a malformed one (short, an unterminated path, a copy
// path that names anything but a recovery copy), whose records are then not given.
BOOL ParseRecoveryList(const BYTE* pData, size_t nBytes, std::vector<RECOVERYRECORD>& arrRecords);
std::vector<BYTE> FormatRecoveryList(const std::vector<RECOVERYRECORD>& arrRecords);

class CRecoveryList {
public:
    CRecoveryList() = default;
    explicit CRecoveryList(const CString& strPath) : m_strPath(strPath) {}

    void SetPath(const CString& strPath) { m_strPath = strPath; }
    const CString& GetPath() const { return m_strPath; }

    // {document, copy, flag 1} replaces the first record of that document or is appended.
    // FALSE when a path does not fit a record or the list cannot be written.
    BOOL AddRecoveryRecord(LPCWSTR pszDocumentPath, LPCWSTR pszCopyPath);
    // 0 removed, 1 not found.
    int RemoveRecoveryRecord(LPCWSTR pszCopyPath);
    // 0 set (1 for any non-zero flag), 1 not found.
    int SetRecoveryFlag(LPCWSTR pszCopyPath, int nFlag);
    // With a copy path: its record goes and the copy is deleted. Without: every listed copy is
    // deleted and the list emptied.
    void DeleteRecoveryCopies(LPCWSTR pszCopyPath = nullptr);
    // The records, and the list emptied on disk before anything is acted on.
    std::vector<RECOVERYRECORD> TakeRecords();

    // The records as they stand; an empty list for a missing, empty or malformed file, which
    // is created (empty) when missing.
    std::vector<RECOVERYRECORD> Read() const;
    [[nodiscard]] BOOL Write(const std::vector<RECOVERYRECORD>& arrRecords) const;

private:
    CString m_strPath;
};

// "AutoSave.asn" in the per-user data folder's "Lumora" folder, which is made when missing.
CString InitRecoveryListPath();
