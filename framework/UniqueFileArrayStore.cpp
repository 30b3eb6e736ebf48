// The stored form of the embedded-file store.

#include <cstring>
#include <memory>
#include <vector>

#include "framework/DocFile.h"
#include "framework/TempFileList.h"
#include "framework/UniqueFileArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Debug.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/ui/DataExchange.h"

namespace unique_file_store {

// The file an embedded file is read into. A temporary folder that takes no file is no damage
// of the deck: the user is told which folder it is, and the read ends there.
void CreateEmbeddedCopy(LPWSTR pszPath, const CString& strExtension)
{
    // CreateTempFileNamed fills pszPath and gets a null pointer, not an empty string, when the
    // name has no extension.
    try {
        CreateTempFileNamed(pszPath, strExtension.IsEmpty() ? nullptr : strExtension.GetString());
    } catch (CFileException* e) {
        // The exception is caught by pointer, so it has to be deleted here. The user exception
        // thrown below takes its place: the message has been shown, and the read still unwinds
        // through the cleanup in Read.
        e->Delete();
        AfxMessageBox(AfxFormatString1(IDS_TEMP_FOLDER_UNWRITABLE, lumora::TempFolder()), MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    }
}

// Each slot in the archive starts with one of these flags. The reader takes every value but 0 as
// present.
constexpr int kSlotAbsent = 0;
constexpr int kSlotPresent = 1;
// Names are stored as one fixed block whatever their length, so a change of kUniqueFilePathUnits
// changes the record layout.
constexpr UINT kNameBytes = kUniqueFilePathUnits * sizeof(WCHAR);

void ReadBytes(CArchive& ar, void* pBuffer, UINT nCount)
{
    // A short read is turned into an exception, so no caller goes on with a partly filled buffer.
    if (ar.Read(pBuffer, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

// Deletes a copy and takes its path off the temporary-file list. At most one list entry goes, and
// the loop ends right after RemoveAt, so the shifted indexes do not matter.
void DeleteCopy(LPCWSTR pszPath)
{
    DeleteFileW(pszPath);
    CStringArray& arrFiles = g_tempFiles.m_arrClipboardFiles;
    for (INT_PTR i = arrFiles.GetSize() - 1; i >= 0; --i) {
        if (arrFiles[i] == pszPath) {
            arrFiles.RemoveAt(i);
            break;
        }
    }
}

// What a failed read has made so far: the entries and the copies they own.
struct CReadSlots {
    // Null stands for a slot without an entry. The position equals the slot's index in the
    // archive, which the owner indexes rely on.
    std::vector<std::unique_ptr<SUniqueFileInfo>> arrSlots;
    // Holds just the files this read created. An entry that shares its owner's copy adds nothing,
    // so each file is deleted once.
    std::vector<CString> arrCopies;

    void DiscardCopies()
    {
        for (const CString& strCopy : arrCopies)
            DeleteCopy(strCopy);
        arrCopies.clear();
    }
};

} // namespace unique_file_store

// Writes the length as an int and then the bytes, chunk by chunk; ReadContent expects exactly this
// order.
void CUniqueFileArray::WriteContent(CArchive& ar, const SUniqueFileInfo& entry)
{
    CFile file;
    CFileException error;
    // Writers are kept out because the length goes into the archive before the bytes and the two
    // must agree.
    if (!file.Open(entry.szCopyPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, entry.szCopyPath);
    // The stored length is a signed int, so 0x7FFFFFFF bytes is the largest file a record can
    // describe.
    const ULONGLONG nLength = file.GetLength();
    if (nLength > 0x7FFFFFFFu)
        AfxThrowFileException(CFileException::badSeek, -1, entry.szCopyPath);
    ar << static_cast<int>(nLength);

    std::vector<BYTE> chunk(kUniqueFileCopyChunk);
    ULONGLONG nLeft = nLength;
    while (nLeft != 0) {
        const UINT nWant = static_cast<UINT>(std::min<ULONGLONG>(nLeft, kUniqueFileCopyChunk));
        const UINT nRead = file.Read(chunk.data(), nWant);
        // A copy that shrank under us would leave the record short: fail rather than save it.
        if (nRead == 0)
            AfxThrowFileException(CFileException::endOfFile, -1, entry.szCopyPath);
        ar.Write(chunk.data(), nRead);
        nLeft -= nRead;
    }
}

// Flags the slots whose copy is needed by another marked entry in use. If slot 5 has owner 3 and
// slot 3 has owner 1, the walk from 5 flags 3 and then 1; slot 5 itself is not flagged by it.
std::vector<bool> CUniqueFileArray::EntriesHoldingUsedContent() const
{
    // An owner is written whenever an entry sharing its copy is, or the sharing entry would
    // reload without its bytes.
    const int nSlots = static_cast<int>(GetSize());
    std::vector<bool> arrHolding(static_cast<size_t>(nSlots), false);
    for (int i = 0; i < nSlots; ++i) {
        const SUniqueFileInfo* pEntry = GetAt(i);
        if (pEntry == nullptr || pEntry->nUsed == 0 || !IsMarked(i))
            continue;
        // Owners lie before their entries; each step goes down, so the walk ends.
        for (int nOwner = pEntry->nOwner; nOwner >= 0 && nOwner < i;) {
            const SUniqueFileInfo* pOwner = GetAt(nOwner);
            if (pOwner == nullptr)
                break;
            arrHolding[static_cast<size_t>(nOwner)] = true;
            nOwner = pOwner->nOwner < nOwner ? pOwner->nOwner : -1;
        }
    }
    return arrHolding;
}

// Writes the slot count, then a record for each slot. Skipped slots still get an absent flag,
// because owners are stored as slot indexes and would point at the wrong entry if the slots moved
// up.
void CUniqueFileArray::Write(CArchive& ar)
{
    const int nSlots = static_cast<int>(GetSize());
    const std::vector<bool> arrHolding = EntriesHoldingUsedContent();
    ar << nSlots;
    for (int i = 0; i < nSlots; ++i) {
        const SUniqueFileInfo* pEntry = GetAt(i);
        const bool bHolding = arrHolding[static_cast<size_t>(i)];
        if (pEntry == nullptr || (!IsMarked(i) && !bHolding)) {
            ar << unique_file_store::kSlotAbsent;
            continue;
        }
        // An owner with a use count of 0 is stored with 1 while others share its copy. A stored 0
        // ends the record, Read would leave the slot empty, and the sharing entry would then be
        // refused.
        const int nUsed = pEntry->nUsed != 0 || !bHolding ? pEntry->nUsed : 1;
        ar << unique_file_store::kSlotPresent << nUsed;
        if (nUsed == 0)
            continue;
        ar.Write(pEntry->fingerprint, kFingerprintSize);
        ar.Write(pEntry->szName, unique_file_store::kNameBytes);
        ar << pEntry->nOwner;
        if (pEntry->nOwner < -1 || pEntry->nOwner > kUniqueFileMaxOwner)
            TRACE("error in unifile-save\n");
        // An entry with an owner stores just the owner's index; the bytes are in the owner's
        // record.
        if (pEntry->nOwner < 0)
            WriteContent(ar, *pEntry);
    }
}

// Fills the file at entry.szCopyPath, which the caller must have set, with the bytes WriteContent
// stored.
void CUniqueFileArray::ReadContent(CArchive& ar, SUniqueFileInfo& entry)
{
    int nLength = 0;
    ar >> nLength;
    // Checked before the cast below, where -1 would become 4294967295 bytes to read.
    if (nLength < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    CFile file(entry.szCopyPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary);
    std::vector<BYTE> chunk(kUniqueFileCopyChunk);
    UINT nLeft = static_cast<UINT>(nLength);
    while (nLeft != 0) {
        const UINT nPart = std::min(nLeft, kUniqueFileCopyChunk);
        unique_file_store::ReadBytes(ar, chunk.data(), nPart);
        file.Write(chunk.data(), nPart);
        nLeft -= nPart;
    }
    file.Close();
}

// Builds the new entries aside and replaces the array only after the last slot was read. A failure
// before that deletes the copies made so far and leaves the present entries as they were.
void CUniqueFileArray::Read(CArchive& ar)
{
    unique_file_store::CReadSlots slots;
    try {
        int nSlots = 0;
        ar >> nSlots;
        if (nSlots < 0)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        for (int i = 0; i < nSlots; ++i) {
            int nPresent = 0;
            ar >> nPresent;
            int nUsed = 0;
            if (nPresent != 0)
                ar >> nUsed;
            // The empty slot keeps its place, so the owner indexes of later slots still fit.
            if (nPresent == 0 || nUsed == 0) {
                slots.arrSlots.emplace_back();
                continue;
            }
            auto pEntry = std::make_unique<SUniqueFileInfo>();
            // Clearing the raw bytes requires SUniqueFileInfo to stay plain data.
            std::memset(pEntry.get(), 0, sizeof(SUniqueFileInfo));
            pEntry->nUsed = nUsed;
            unique_file_store::ReadBytes(ar, pEntry->fingerprint, kFingerprintSize);
            unique_file_store::ReadBytes(ar, pEntry->szName, unique_file_store::kNameBytes);
            // Ends the name whatever the archive held, before it is used as a string.
            pEntry->szName[kUniqueFilePathUnits - 1] = 0;
            // Drops one leading backslash, so "\a.png" becomes "a.png". The terminator moves along
            // with the text.
            if (pEntry->szName[0] == u'\\')
                std::memmove(pEntry->szName, pEntry->szName + 1, unique_file_store::kNameBytes - sizeof(WCHAR));
            ar >> pEntry->nOwner;
            if (pEntry->nOwner < 0) {
                pEntry->nOwner = kUniqueFileNoOwner;
                WCHAR szPath[MAX_PATH] = {};
                const CString strExtension = CleanFileExtension(pEntry->szName);
                unique_file_store::CreateEmbeddedCopy(szPath, strExtension);
                // Noted before the content is read, so that a failure halfway also deletes this
                // file.
                slots.arrCopies.emplace_back(szPath);
                std::memcpy(pEntry->szCopyPath, szPath, sizeof(pEntry->szCopyPath));
                ReadContent(ar, *pEntry);
            } else {
                const int nOwner = pEntry->nOwner;
                // An owner must be an earlier, filled slot: slot 4 may name 0 to 3. The first test
                // also keeps the index inside arrSlots, which holds i slots at this point.
                if (nOwner >= i || slots.arrSlots[static_cast<size_t>(nOwner)] == nullptr)
                    AfxThrowInvalidArgException();
                std::memcpy(pEntry->szCopyPath, slots.arrSlots[static_cast<size_t>(nOwner)]->szCopyPath,
                            sizeof(pEntry->szCopyPath));
            }
            slots.arrSlots.push_back(std::move(pEntry));
        }
    } catch (...) {
        slots.DiscardCopies();
        throw;
    }

    DropSaveMarks();
    RemoveAllEntries();
    SetSize(0, kUniqueFileGrowBy);
    // The array takes over each entry; empty slots are added as null to keep the indexes.
    for (auto& pSlot : slots.arrSlots)
        Add(pSlot.release());
}
