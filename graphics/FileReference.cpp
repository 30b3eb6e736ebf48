/*
 * Writes and reads references to embedded files and names in one of four forms: index, name block,
 * inline content or whole entry record. WriteFileRef and ReadFileRef choose the form from the mode
 * and the document's save flags. No tag for the form is written, so both sides must see the same
 * mode and flags and test them in the same order. Readers take the bytes from the channel, add the
 * file or name to this document's store or table and hand back the index it has there.
 */
#include "graphics/FileReference.h"

#include <cstring>
#include <vector>

#include "framework/DocumentSite.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/TempFileList.h"
#include "framework/UniqueFileArray.h"
#include "framework/UniqueNameArray.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/TempFile.h"

namespace file_reference {

// Written as the owner to say that length and content follow; the reader takes any negative owner
// that way.
constexpr int kInlineNoOwner = -1;
constexpr int kInlineUsage = 1;

// The fields go out as raw arrays of these sizes, so a change to either array would change the
// stored format. With two-byte characters, 520 bytes are 260 units.
static_assert(kFileRefPathBytes == kUniqueFilePathUnits * sizeof(WCHAR));
static_assert(kFileRefNameBytes == kUniqueNameBlockBytes);

[[noreturn]] void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

void WriteInt(CFileRefChannel& channel, int n)
{
    channel.Write(&n, sizeof(n));
}

int ReadInt(CFileRefChannel& channel)
{
    int n = 0;
    channel.Read(&n, sizeof(n));
    return n;
}

void ReadPathField(CFileRefChannel& channel, WCHAR (&szPath)[kUniqueFilePathUnits])
{
    channel.Read(szPath, kFileRefPathBytes);
    // The last unit is forced to zero so that a field filled to the end still stops inside its
    // array when used as a string.
    szPath[kUniqueFilePathUnits - 1] = 0;
}

// ---- the inline form

// Length and bytes of the entry's working copy. A copy that cannot be read whole stops the
// write: a copied object never arrives with part of its picture.
void WriteInlineContent(CFileRefChannel& channel, LPCWSTR pszPath)
{
    CFile file;
    CFileException error;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, pszPath);
    const ULONGLONG nLength = file.GetLength();
    // The length travels as a signed 32-bit number, so a file above 2,147,483,647 bytes is refused
    // before a length is written.
    if (nLength > static_cast<ULONGLONG>(INT32_MAX))
        AfxThrowFileException(CFileException::diskFull, -1, pszPath);
    WriteInt(channel, static_cast<int>(nLength));
    std::vector<BYTE> block(kUniqueFileCopyChunk);
    for (ULONGLONG nLeft = nLength; nLeft > 0;) {
        const UINT nChunk = static_cast<UINT>(std::min<ULONGLONG>(nLeft, kUniqueFileCopyChunk));
        // The file is open with sharing allowed and can shrink meanwhile. Its length has already
        // been sent, so a short read must throw; going on would leave the reader out of step.
        if (file.Read(block.data(), nChunk) != nChunk)
            AfxThrowFileException(CFileException::endOfFile, -1, pszPath);
        channel.Write(block.data(), nChunk);
        nLeft -= nChunk;
    }
}

// No entry is written in the same layout as an entry: two zero path fields, owner -1 and length 0,
// which is 520 + 520 + 4 + 4 = 1048 bytes. ReadInline then needs no special case to get past it.
void WriteInline(CFileRefChannel& channel, const SUniqueFileInfo* pEntry)
{
    static const BYTE kEmptyPath[kFileRefPathBytes] = {};
    channel.Write(pEntry != nullptr ? pEntry->szCopyPath : reinterpret_cast<const WCHAR*>(kEmptyPath), kFileRefPathBytes);
    channel.Write(pEntry != nullptr ? pEntry->szName : reinterpret_cast<const WCHAR*>(kEmptyPath), kFileRefPathBytes);
    WriteInt(channel, kInlineNoOwner);
    if (pEntry == nullptr) {
        WriteInt(channel, 0);
        return;
    }
    WriteInlineContent(channel, pEntry->szCopyPath);
}

// The inline bytes go into a temporary file named after the source's cleaned extension.
CString ReadInlineContent(CFileRefChannel& channel, LPCWSTR pszName)
{
    const int nLength = ReadInt(channel);
    // The claimed length is checked before a temporary file is made, so a damaged number ends here
    // and not after a long run of copying.
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > channel.BytesLeft())
        ThrowDamaged();
    const CString strExtension = CleanFileExtension(pszName);
    WCHAR szTemp[MAX_PATH] = {};
    CreateTempFile(szTemp, strExtension.IsEmpty() ? nullptr : strExtension.GetString());
    CFile file;
    CFileException error;
    if (!file.Open(szTemp, CFile::modeWrite | CFile::typeBinary, &error)) {
        DeleteTempFile(szTemp);
        AfxThrowFileException(error.m_cause, error.m_lOsError, szTemp);
    }
    // Close is inside the try because it can still fail while flushing. On any failure Abort
    // closes the file without throwing, which lets the temporary be deleted before the first
    // exception goes on.
    try {
        std::vector<BYTE> block(kUniqueFileCopyChunk);
        for (int nLeft = nLength; nLeft > 0;) {
            const UINT nChunk = static_cast<UINT>(std::min<int>(nLeft, static_cast<int>(kUniqueFileCopyChunk)));
            channel.Read(block.data(), nChunk);
            file.Write(block.data(), nChunk);
            nLeft -= static_cast<int>(nChunk);
        }
        file.Close();
    } catch (...) {
        file.Abort();
        DeleteTempFile(szTemp);
        throw;
    }
    // The caller now owns the temporary file and has to delete it.
    return CString(szTemp);
}

int ReadInline(CFileRefChannel& channel, CUniqueFileArray* pStore)
{
    WCHAR szCopyPath[kUniqueFilePathUnits];
    WCHAR szName[kUniqueFilePathUnits];
    ReadPathField(channel, szCopyPath);
    ReadPathField(channel, szName);
    const int nOwner = ReadInt(channel);
    // In this form no length or content follows; the new entry is made from the working copy of
    // the entry named by the owner index.
    if (nOwner >= 0) {
        // Content that this document already holds: only an entry of its own store will do.
        const SUniqueFileInfo* pOwner = pStore != nullptr ? pStore->GetEntry(&nOwner) : nullptr;
        if (pOwner == nullptr)
            ThrowDamaged();
        int nIndex = -1;
        pStore->AddFile(&nIndex, szName, kInlineUsage, /*bCreate=*/TRUE, pOwner->szCopyPath);
        return nIndex;
    }
    // The content is read even when no entry will be added, so that the channel stands behind this
    // reference for whatever comes next.
    const CString strTemp = ReadInlineContent(channel, szName);
    int nIndex = -1;
    // A reference to no entry travels with an empty name and stays a reference to none.
    if (pStore != nullptr && szName[0] != 0)
        pStore->AddFile(&nIndex, szName, kInlineUsage, /*bCreate=*/TRUE, strTemp);
    DeleteTempFile(strTemp);
    return nIndex;
}

// ---- the whole entry record

bool StartsWith(const CString& str, const CString& strPrefix)
{
    return str.GetLength() >= strPrefix.GetLength() && str.Left(strPrefix.GetLength()) == strPrefix;
}

bool IsListed(const CStringArray& arrFiles, const CString& strPath)
{
    for (INT_PTR i = 0; i < arrFiles.GetSize(); ++i) {
        if (arrFiles[i] == strPath)
            return true;
    }
    return false;
}

// A record's content path is read only when it names a working copy that this process made:
// an entry's copy in the store, one of the program's temporary files, or a file of the
// program's own name pattern directly inside the private temporary folder.
bool IsOwnWorkingCopy(const CUniqueFileArray& store, const CString& strPath)
{
    // Refused first, since an empty path would otherwise match a store entry whose own copy path
    // is empty.
    if (strPath.IsEmpty())
        return false;
    for (INT_PTR i = 0; i < store.GetSize(); ++i) {
        const SUniqueFileInfo* pEntry = store.GetAt(i);
        if (pEntry != nullptr && strPath == pEntry->szCopyPath)
            return true;
    }
    if (IsListed(g_tempFiles.m_arrTempFiles, strPath) || IsListed(g_tempFiles.m_arrClipboardFiles, strPath))
        return true;
    CString strFolder = lumora::PrivateTempFolder();
    if (strFolder.IsEmpty())
        return false;
    // The closing slash makes the prefix test stop at a whole folder name: without it, /tmp/ab
    // would also accept /tmp/abc/file.
    if (strFolder[strFolder.GetLength() - 1] != u'/')
        strFolder += u'/';
    if (!StartsWith(strPath, strFolder))
        return false;
    // What remains must be a bare file name. A separator of either kind would lead into a
    // subfolder or, with "..", out of the folder.
    const CString strName = strPath.Mid(strFolder.GetLength());
    if (strName.Find(u'/') >= 0 || strName.Find(u'\\') >= 0)
        return false;
    return StartsWith(strName, CString(kTempPrefixClipboard)) || StartsWith(strName, CString(kTempPrefixGeneral));
}

int ReadEntryRecord(CFileRefChannel& channel, CUniqueFileArray* pStore)
{
    SUniqueFileInfo entry;
    // The record is the structure's raw memory, so its layout and size are part of the format and
    // must match what WriteFileRef puts out.
    channel.Read(&entry, sizeof(entry));
    entry.szCopyPath[kUniqueFilePathUnits - 1] = 0;
    entry.szName[kUniqueFilePathUnits - 1] = 0;
    int nIndex = -1;
    // A path that is not one of our working copies is no error: the bytes are consumed, nothing is
    // opened and the answer is -1.
    if (pStore != nullptr && IsOwnWorkingCopy(*pStore, CString(entry.szCopyPath)))
        pStore->AddFile(&nIndex, entry.szName, entry.nUsed, /*bCreate=*/TRUE, entry.szCopyPath);
    return nIndex;
}

// ---- the name table

void WriteName(CFileRefChannel& channel, CUniqueNameArray* pNames, int nIndex)
{
    BYTE block[kFileRefNameBytes] = {};
    LPCWSTR pszName = pNames != nullptr ? pNames->GetEntry(&nIndex) : nullptr;
    if (pszName != nullptr) {
        // The block is 64 bytes whatever the name's length. A longer name is cut at
        // kUniqueNameMaxUnits, the index where ReadName sets its terminator; a shorter one is
        // followed by the block's zeros.
        const size_t nUnits = std::min<size_t>(std::char_traits<WCHAR>::length(pszName), kUniqueNameMaxUnits);
        std::memcpy(block, pszName, nUnits * sizeof(WCHAR));
    }
    channel.Write(block, sizeof(block));
}

int ReadName(CFileRefChannel& channel, CUniqueNameArray* pNames)
{
    WCHAR szName[kFileRefNameBytes / sizeof(WCHAR)];
    channel.Read(szName, sizeof(szName));
    szName[kUniqueNameMaxUnits] = 0;
    int nIndex = -1;
    if (pNames != nullptr)
        pNames->FindOrAdd(&nIndex, szName, /*bAdd=*/TRUE);
    return nIndex;
}

// Missing document data counts as having no flag set, so callers may ask before testing the
// pointer.
bool IsFlagSet(CDocData* pDocData, int nFlag)
{
    return pDocData != nullptr && pDocData->GetSaveFlag(nFlag) != 0;
}

} // namespace file_reference

CDocData* GetActiveDocData()
{
    // The document being drawn or serialised, else the one the active view shows.
    CDocumentSite* pDoc = GetCurrentDocument();
    if (pDoc == nullptr)
        pDoc = GetActivePageViewDocument();
    return pDoc != nullptr ? pDoc->GetDocData() : nullptr;
}

void WriteFileRef(CFileRefChannel& channel, CDocData* pDocData, int nIndex, int nMode)
{
    using namespace file_reference;
    if (nMode != kFileRefStore && nMode != kFileRefName)
        return;
    CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
    // Tested first, so the index form wins over both the name mode and the inline flag.
    // ReadFileRef keeps this order.
    if (pDocData == nullptr || IsFlagSet(pDocData, kSaveFlagIndex)) {
        // Only store references are marked; in name mode the index belongs to the name table and
        // would mark an unrelated file.
        if (nMode == kFileRefStore && IsFlagSet(pDocData, kSaveFlagMarkUsed) && pStore != nullptr)
            pStore->MarkForSave(&nIndex);
        WriteInt(channel, nIndex);
        return;
    }
    if (nMode == kFileRefName) {
        WriteName(channel, pDocData->GetUniqueNames(), nIndex);
        return;
    }
    const SUniqueFileInfo* pEntry = pStore != nullptr ? pStore->GetEntry(&nIndex) : nullptr;
    if (IsFlagSet(pDocData, kSaveFlagInline)) {
        WriteInline(channel, pEntry);
        return;
    }
    SUniqueFileInfo record;
    // With no entry the record stays zero apart from its owner. Its empty path fails
    // IsOwnWorkingCopy, so the reader gets -1.
    std::memset(&record, 0, sizeof(record));
    if (pEntry != nullptr)
        record = *pEntry;
    else
        record.nOwner = kUniqueFileNoOwner;
    channel.Write(&record, sizeof(record));
}

void ReadFileRef(CFileRefChannel& channel, CDocData* pDocData, int* pnIndex, int nMode)
{
    using namespace file_reference;
    if (nMode != kFileRefStore && nMode != kFileRefName)
        return;
    if (pDocData == nullptr || IsFlagSet(pDocData, kSaveFlagIndex)) {
        *pnIndex = ReadInt(channel);
        return;
    }
    if (nMode == kFileRefName) {
        *pnIndex = ReadName(channel, pDocData->GetUniqueNames());
        return;
    }
    CUniqueFileArray* pStore = pDocData->GetUniqueFiles();
    *pnIndex = IsFlagSet(pDocData, kSaveFlagInline) ? ReadInline(channel, pStore) : ReadEntryRecord(channel, pStore);
}
