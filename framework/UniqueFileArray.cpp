/*
 * Keeps the files a document carries, storing equal contents once. AddFile compares a file's
 * fingerprint and name with the entries: a full match is reused, equal content under another name
 * gets an entry that shares the owner's copy, and new content gets a temporary copy of its own.
 * PlaceEntry puts an entry behind its owner, and FindRoot depends on that order when it follows
 * owners back to the entry that holds the content. For a save, PrepareSaveMarks must run first and
 * the store must not grow afterwards; MarkForSave then marks entries together with their roots,
 * and IsMarked answers from those marks.
 */
#include "framework/UniqueFileArray.h"

#include <cstring>
#include <memory>

#include "framework/TempFileList.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

namespace unique_file_array {

// Cuts the text to 259 units so that the terminator fits into the 260-unit field. Units after the
// terminator are left as they were.
void CopyUnits(WCHAR* pszOut, const CString& str)
{
    const int nLength = std::min(str.GetLength(), kUniqueFilePathUnits - 1);
    std::memcpy(pszOut, str.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
    pszOut[nLength] = 0;
}

bool IsAsciiLetterOrDigit(WCHAR ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

// Forgets a copy that never became part of the store.
void DiscardCopy(LPCWSTR pszPath)
{
    // Removes the file and then its listing among the temporary files, searching from the back and
    // taking out one match at most.
    DeleteFileW(pszPath);
    CStringArray& arrFiles = g_tempFiles.m_arrClipboardFiles;
    for (INT_PTR i = arrFiles.GetSize() - 1; i >= 0; --i) {
        if (arrFiles[i] == pszPath) {
            arrFiles.RemoveAt(i);
            break;
        }
    }
}

// A new "~lq" copy whose extension comes from the cleaned extension of the name.
CString CreateCopyFile(LPCWSTR pszName)
{
    const CString strExtension = CleanFileExtension(pszName);
    WCHAR szPath[MAX_PATH] = {};
    CreateTempFileNamed(szPath, strExtension.IsEmpty() ? nullptr : strExtension.GetString());
    return CString(szPath);
}

} // namespace unique_file_array

// A null path gives an empty name, and so does a path that ends in its separator. The forward
// slash counts only when there is no backslash: "a/b\c.png" gives "c.png".
CString UniqueFileNameOfPath(LPCWSTR pszPath)
{
    const CString strPath(pszPath != nullptr ? pszPath : u"");
    int nSlash = strPath.ReverseFind(u'\\');
    if (nSlash < 0)
        nSlash = strPath.ReverseFind(u'/');
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

CString CleanFileExtension(LPCWSTR pszName)
{
    const CString strName = UniqueFileNameOfPath(pszName);
    const int nDot = strName.ReverseFind(u'.');
    if (nDot < 0)
        return CString();
    CString strExtension;
    for (int i = nDot + 1; i < strName.GetLength() && strExtension.GetLength() < kUniqueFileMaxExtension; ++i) {
        if (unique_file_array::IsAsciiLetterOrDigit(strName[i]))
            strExtension += strName[i];
    }
    return strExtension;
}

CUniqueFileArray::CUniqueFileArray()
{
    SetSize(0, kUniqueFileGrowBy);
}

CUniqueFileArray::~CUniqueFileArray()
{
    // RemoveAllEntries does not touch the save marks, so they are freed separately.
    RemoveAllEntries();
    DropSaveMarks();
}

void CUniqueFileArray::RemoveAllEntries()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

// Gives null for a null pointer, for an index out of range and for an empty slot, so callers can
// test all three at once.
SUniqueFileInfo* CUniqueFileArray::GetEntry(const int* pnIndex) const
{
    if (pnIndex == nullptr || *pnIndex < 0 || *pnIndex >= GetSize())
        return nullptr;
    return GetAt(*pnIndex);
}

// Follows nOwner to the entry that holds the content. If slot 5 has owner 2 and slot 2 has none,
// both 5 and 2 give 2. An owner index that does not point backwards ends the walk where it stands.
int CUniqueFileArray::FindRoot(int nIndex) const
{
    // Owners always lie before their entries, so the walk ends; the bound guards damaged data.
    for (INT_PTR nSteps = 0; nSteps <= GetSize(); ++nSteps) {
        const SUniqueFileInfo* pEntry = GetEntry(&nIndex);
        if (pEntry == nullptr || pEntry->nOwner < 0 || pEntry->nOwner >= nIndex)
            return nIndex;
        nIndex = pEntry->nOwner;
    }
    return nIndex;
}

void CUniqueFileArray::MarkUsed(const int* pnIndex)
{
    SUniqueFileInfo* pEntry = GetEntry(pnIndex);
    if (pEntry == nullptr)
        return;
    pEntry->nUsed = 1;
    // The root holds the bytes this entry shares, so it has to count as used as well.
    const int nRoot = FindRoot(*pnIndex);
    if (SUniqueFileInfo* pRoot = GetEntry(&nRoot))
        pRoot->nUsed = 1;
}

// Fills the first empty slot behind nAfter, or appends. With slots 2 and 7 empty, an entry owned
// by slot 4 goes to 7, since slot 2 would put it before its owner; an entry without owner passes
// -1 and takes 2.
void CUniqueFileArray::PlaceEntry(SUniqueFileInfo* pEntry, int nAfter, int* pnIndex)
{
    for (INT_PTR i = nAfter + 1; i < GetSize(); ++i) {
        if (GetAt(i) == nullptr) {
            SetAt(i, pEntry);
            *pnIndex = static_cast<int>(i);
            return;
        }
    }
    *pnIndex = static_cast<int>(Add(pEntry));
}

// With bCreate unset this is a lookup by content and name: the same content under another name
// still gives -1. The array owns a new entry once PlaceEntry has it; until then an early return
// frees the record.
int CUniqueFileArray::AddFile(int* pnIndex, LPCWSTR pszPath, int nFlags, BOOL bCreate, LPCWSTR pszSource)
{
    *pnIndex = -1;
    LPCWSTR pszContent = pszSource != nullptr ? pszSource : pszPath;
    BYTE fingerprint[kFingerprintSize];
    if (ComputeFileFingerprint(pszContent, fingerprint) != 0)
        return *pnIndex;

    const CString strName = UniqueFileNameOfPath(pszPath);
    int nCandidate = -1;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        SUniqueFileInfo* pEntry = GetAt(i);
        if (pEntry == nullptr || std::memcmp(pEntry->fingerprint, fingerprint, kFingerprintSize) != 0)
            continue;
        if (strName.CompareNoCase(pEntry->szName) == 0) {
            *pnIndex = static_cast<int>(i);
            // The entry that holds the content is used whenever one sharing it is.
            pEntry->nUsed |= nFlags;
            const int nRoot = FindRoot(*pnIndex);
            if (SUniqueFileInfo* pRoot = GetEntry(&nRoot))
                pRoot->nUsed |= nFlags;
            return *pnIndex;
        }
        // The first entry with equal content is remembered as a possible owner, while the search
        // goes on for one that also has the name.
        if (nCandidate < 0)
            nCandidate = static_cast<int>(i);
    }
    // The new entry points straight at the root, not at another sharing entry, which keeps owner
    // chains short.
    if (nCandidate >= 0)
        nCandidate = FindRoot(nCandidate);
    if (!bCreate)
        return *pnIndex;

    auto pEntry = std::make_unique<SUniqueFileInfo>();
    // CopyUnits writes no further than the terminator, so clearing the record leaves zeros in the
    // rest of both text fields.
    std::memset(pEntry.get(), 0, sizeof(SUniqueFileInfo));
    std::memcpy(pEntry->fingerprint, fingerprint, kFingerprintSize);
    unique_file_array::CopyUnits(pEntry->szName, strName);
    pEntry->nUsed = nFlags != 0 ? 1 : 0;
    if (nCandidate >= 0) {
        SUniqueFileInfo* pOwner = GetAt(nCandidate);
        pEntry->nOwner = nCandidate;
        std::memcpy(pEntry->szCopyPath, pOwner->szCopyPath, sizeof(pEntry->szCopyPath));
        // An owner that was only registered becomes used as soon as a used entry shares its copy.
        pOwner->nUsed |= pEntry->nUsed;
    } else {
        pEntry->nOwner = kUniqueFileNoOwner;
        CString strCopy;
        try {
            strCopy = unique_file_array::CreateCopyFile(strName);
        } catch (CFileException* e) {
            e->Delete();
            return *pnIndex;
        }
        // The copy must be whole, or the entry would carry bytes other than its fingerprint's.
        if (!CopyFileW(pszContent, strCopy, /*bFailIfExists=*/FALSE)) {
            unique_file_array::DiscardCopy(strCopy);
            return *pnIndex;
        }
        unique_file_array::CopyUnits(pEntry->szCopyPath, strCopy);
    }
    PlaceEntry(pEntry.release(), nCandidate, pnIndex);
    return *pnIndex;
}

// The other store's name gives the entry its name, while the bytes come from that store's
// temporary copy, which must still exist at this point.
int CUniqueFileArray::ImportEntry(int* pnIndex, const SUniqueFileInfo* pEntry)
{
    if (pEntry == nullptr) {
        *pnIndex = -1;
        return *pnIndex;
    }
    return AddFile(pnIndex, pEntry->szName, pEntry->nUsed, /*bCreate=*/TRUE, pEntry->szCopyPath);
}

// ---- save marks

void CUniqueFileArray::PrepareSaveMarks()
{
    // Every reference the save writes is in the store before the marks are counted.
    if (m_pReferences != nullptr)
        m_pReferences->AddReferencedFiles(*this);
    const int nCount = static_cast<int>(GetSize());
    if (m_pSaveMarks == nullptr || m_nSaveMarkCapacity < nCount) {
        DropSaveMarks();
        // Rounds the capacity up to a multiple of 16, and to 16 at least: 17 entries give (17 +
        // 15) / 16 * 16 = 32, and an empty store gives 16.
        const int nCapacity = std::max(kUniqueFileSaveMarkStep,
                                       (nCount + kUniqueFileSaveMarkStep - 1) / kUniqueFileSaveMarkStep * kUniqueFileSaveMarkStep);
        m_pSaveMarks = new BYTE[static_cast<size_t>(nCapacity)];
        m_nSaveMarkCapacity = nCapacity;
    }
    std::memset(m_pSaveMarks, 0, static_cast<size_t>(m_nSaveMarkCapacity));
    m_nSaveMarkCount = nCount;
}

// With the pointer back at null, HasSaveMarks is false and IsMarked accepts every entry again. A
// second call does no harm.
void CUniqueFileArray::DropSaveMarks()
{
    delete[] m_pSaveMarks;
    m_pSaveMarks = nullptr;
    m_nSaveMarkCapacity = 0;
    m_nSaveMarkCount = 0;
}

int CUniqueFileArray::MarkForSave(const int* pnIndex)
{
    if (m_pSaveMarks == nullptr || pnIndex == nullptr)
        return -1;
    // The marks were sized for the count PrepareSaveMarks saw. A different count is reported, and
    // indexes beyond the old count then get no mark.
    if (m_nSaveMarkCount != GetSize())
        AfxMessageBox(u"Error in CUniqueFileArray::BeforeSaveIndex");
    const int nIndex = *pnIndex;
    if (nIndex < 0 || nIndex >= m_nSaveMarkCount)
        return nIndex;
    m_pSaveMarks[nIndex] = 1;
    const SUniqueFileInfo* pEntry = GetAt(nIndex);
    if (pEntry == nullptr)
        return nIndex;
    if (pEntry->nOwner < 0)
        return -1;
    // The root's bytes must be saved too, or the marked entry would refer to content that is not
    // in the file.
    const int nRoot = FindRoot(nIndex);
    if (nRoot >= 0 && nRoot < m_nSaveMarkCount)
        m_pSaveMarks[nRoot] = 1;
    return nRoot;
}

BOOL CUniqueFileArray::IsMarked(INT_PTR nIndex) const
{
    // Without prepared marks nothing is filtered out. With them, a slot added after the
    // preparation counts as unmarked.
    if (m_pSaveMarks == nullptr)
        return TRUE;
    return nIndex < m_nSaveMarkCount && m_pSaveMarks[nIndex] != 0;
}
