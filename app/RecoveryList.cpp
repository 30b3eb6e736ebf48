/*
 * Keeps a list file of recovery copies, each record pairing a document's path with its copy's path
 * and a flag word. Every operation works on the file itself: it reads the whole list, edits the
 * records in memory and, if something changed, writes the whole list back atomically. The name
 * test for copies is applied when records are added or parsed and again before a copy is deleted.
 */
#include "app/RecoveryList.h"

#include "mathkit/ProgramFolders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/PrivateFile.h"

namespace {

constexpr size_t kRecoveryCountBytes = 2;
// The count is a 16-bit word, so this is the longest list that can be written; Read passes it as
// its size limit.
constexpr size_t kMaxRecoveryListBytes = kRecoveryCountBytes + 0xFFFF * kRecoveryRecordBytes;

// Words are stored low byte first: bytes 34 12 read as 0x1234.
WORD ReadListWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void AppendListWord(std::vector<BYTE>& arr, WORD w)
{
    arr.push_back(static_cast<BYTE>(w & 0xFF));
    arr.push_back(static_cast<BYTE>(w >> 8));
}

// A path field: terminated within its 260 units, else FALSE.
BOOL ReadPathField(const BYTE* p, CString& strPath)
{
    strPath.Empty();
    for (int i = 0; i < kRecoveryPathChars; ++i) {
        const WCHAR ch = ReadListWord(p + 2 * i);
        if (ch == 0)
            return TRUE;
        strPath += ch;
    }
    return FALSE;
}

void AppendPathField(std::vector<BYTE>& arr, const CString& strPath)
{
    // The zero padding gives records their fixed width and ends the path. A path must stay below
    // kRecoveryPathChars units, or no zero is written and ReadPathField refuses the field.
    for (int i = 0; i < kRecoveryPathChars; ++i)
        AppendListWord(arr, i < strPath.GetLength() ? static_cast<WORD>(strPath[i]) : 0);
}

BOOL FitsRecoveryRecord(LPCWSTR psz) { return psz != nullptr && CString(psz).GetLength() < kRecoveryPathChars; }

// Only the spelling is compared, ignoring case; two different paths to one file do not match.
BOOL SameRecoveryPath(const CString& a, LPCWSTR b) { return a.CompareNoCase(b) == 0; }

void DeleteRecoveryCopyFile(const CString& strCopyPath)
{
    // The name test keeps a wrong path from deleting an ordinary document.
    if (IsRecoveryCopyPath(strCopyPath))
        (void)::DeleteFileW(strCopyPath);
}

} // namespace

BOOL IsRecoveryCopyPath(const CString& strPath)
{
    // A relative path is refused because its meaning would change with the current folder.
    if (strPath.GetLength() == 0 || strPath.GetLength() >= kRecoveryPathChars || PathIsRelativeW(strPath))
        return FALSE;
    const CString strName(PathFindFileNameW(strPath));
    // Seven is the length of ~qx.lmd, the shortest name that passes. Case does not matter, so
    // ~QX12.LMD passes too.
    if (strName.GetLength() < 7)
        return FALSE;
    CString strLower = strName;
    strLower.MakeLower();
    return strLower.Left(3) == u"~qx" && strLower.Right(4) == u".lmd" && strLower.FindOneOf(u"/\\") < 0;
}

BOOL ParseRecoveryList(const BYTE* pData, size_t nBytes, std::vector<RECOVERYRECORD>& arrRecords)
{
    arrRecords.clear();
    if (nBytes == 0)
        return TRUE;
    if (nBytes < kRecoveryCountBytes)
        return FALSE;
    const size_t nCount = ReadListWord(pData);
    // Dividing the bytes present avoids overflow in a multiplication. Room for two and a half
    // records allows a count of 2 and refuses 3; bytes after the last counted record are ignored.
    if (nCount > (nBytes - kRecoveryCountBytes) / kRecoveryRecordBytes)
        return FALSE;
    // Records are gathered apart, so one bad record leaves the caller's list empty rather than
    // half filled.
    std::vector<RECOVERYRECORD> arrRead(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        const BYTE* p = pData + kRecoveryCountBytes + i * kRecoveryRecordBytes;
        RECOVERYRECORD& record = arrRead[i];
        if (!ReadPathField(p, record.strDocumentPath) || !ReadPathField(p + 2 * kRecoveryPathChars, record.strCopyPath))
            return FALSE;
        if (!IsRecoveryCopyPath(record.strCopyPath))
            return FALSE;
        record.wFlag = ReadListWord(p + 4 * kRecoveryPathChars);
    }
    arrRecords = std::move(arrRead);
    return TRUE;
}

std::vector<BYTE> FormatRecoveryList(const std::vector<RECOVERYRECORD>& arrRecords)
{
    std::vector<BYTE> arr;
    arr.reserve(kRecoveryCountBytes + arrRecords.size() * kRecoveryRecordBytes);
    // Write refuses more than 0xFFFF records before it calls this, so the cast loses nothing
    // there.
    AppendListWord(arr, static_cast<WORD>(arrRecords.size()));
    for (const RECOVERYRECORD& record : arrRecords) {
        AppendPathField(arr, record.strDocumentPath);
        AppendPathField(arr, record.strCopyPath);
        AppendListWord(arr, record.wFlag);
    }
    return arr;
}

std::vector<RECOVERYRECORD> CRecoveryList::Read() const
{
    std::vector<RECOVERYRECORD> arrRecords;
    if (m_strPath.IsEmpty())
        return arrRecords;
    const std::string strNative = lumora::NativePath(m_strPath);
    std::vector<unsigned char> arrBytes;
    if (!lumora::ReadFileBytes(strNative, kMaxRecoveryListBytes, arrBytes)) {
        // A missing list is created empty, which parses as no records; one that exists but cannot
        // be read is left untouched.
        if (!PathFileExistsW(m_strPath))
            (void)lumora::WritePrivateFileAtomically(strNative, nullptr, 0);
        return arrRecords;
    }
    // A damaged list counts as empty, and the next record added writes a new list over it.
    if (!ParseRecoveryList(arrBytes.data(), arrBytes.size(), arrRecords))
        arrRecords.clear();
    return arrRecords;
}

BOOL CRecoveryList::Write(const std::vector<RECOVERYRECORD>& arrRecords) const
{
    if (m_strPath.IsEmpty() || arrRecords.size() > 0xFFFF)
        return FALSE;
    const std::vector<BYTE> arrBytes = FormatRecoveryList(arrRecords);
    return lumora::WritePrivateFileAtomically(lumora::NativePath(m_strPath), arrBytes.data(), arrBytes.size());
}

BOOL CRecoveryList::AddRecoveryRecord(LPCWSTR pszDocumentPath, LPCWSTR pszCopyPath)
{
    if (!FitsRecoveryRecord(pszDocumentPath) || !IsRecoveryCopyPath(CString(pszCopyPath != nullptr ? pszCopyPath : u"")))
        return FALSE;
    std::vector<RECOVERYRECORD> arrRecords = Read();
    RECOVERYRECORD record{pszDocumentPath, pszCopyPath, 1};
    for (RECOVERYRECORD& existing : arrRecords)
        if (SameRecoveryPath(existing.strDocumentPath, pszDocumentPath)) {
            // A document has one record, so a newer copy takes the older one's place, with the
            // flag set to 1 again.
            existing = record;
            return Write(arrRecords);
        }
    if (arrRecords.size() >= 0xFFFF)
        return FALSE;
    arrRecords.push_back(record);
    return Write(arrRecords);
}

int CRecoveryList::RemoveRecoveryRecord(LPCWSTR pszCopyPath)
{
    std::vector<RECOVERYRECORD> arrRecords = Read();
    for (size_t i = 0; i < arrRecords.size() && pszCopyPath != nullptr; ++i)
        if (SameRecoveryPath(arrRecords[i].strCopyPath, pszCopyPath)) {
            arrRecords.erase(arrRecords.begin() + static_cast<std::ptrdiff_t>(i));
            (void)Write(arrRecords);
            // 0 means a record matched, even if the list could not be written; 1 means none did.
            // The copy's file is not touched.
            return 0;
        }
    return 1;
}

int CRecoveryList::SetRecoveryFlag(LPCWSTR pszCopyPath, int nFlag)
{
    std::vector<RECOVERYRECORD> arrRecords = Read();
    for (RECOVERYRECORD& record : arrRecords)
        if (pszCopyPath != nullptr && SameRecoveryPath(record.strCopyPath, pszCopyPath)) {
            // Any nonzero flag is stored as 1.
            record.wFlag = nFlag != 0 ? 1 : 0;
            (void)Write(arrRecords);
            return 0;
        }
    return 1;
}

void CRecoveryList::DeleteRecoveryCopies(LPCWSTR pszCopyPath)
{
    // A null or empty path selects all the listed copies, so a caller that means one copy must
    // pass its path. A named copy is deleted even if no record lists it.
    if (pszCopyPath != nullptr && *pszCopyPath != 0) {
        (void)RemoveRecoveryRecord(pszCopyPath);
        DeleteRecoveryCopyFile(pszCopyPath);
        return;
    }
    const std::vector<RECOVERYRECORD> arrRecords = Read();
    for (const RECOVERYRECORD& record : arrRecords)
        DeleteRecoveryCopyFile(record.strCopyPath);
    (void)Write({});
}

std::vector<RECOVERYRECORD> CRecoveryList::TakeRecords()
{
    std::vector<RECOVERYRECORD> arrRecords = Read();
    // The copies stay on disk but are no longer listed, so the returned records are what still
    // leads to them.
    if (!arrRecords.empty())
        (void)Write({});
    return arrRecords;
}

CString InitRecoveryListPath()
{
    CString strFolder(GetUserDataRoot());
    if (strFolder.IsEmpty() || !lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u'/';
    strFolder += u"Lumora";
    (void)EnsureDirectory(strFolder);
    CString strPath = strFolder + u"/AutoSave.asn";
    // Read and Write take an empty path as having no list: Read returns no records and Write
    // fails.
    if (strPath.GetLength() >= kRecoveryPathChars)
        return CString();
    return strPath;
}
