#pragma once
// The document's embedded-file store: one entry per file the document carries, each with its
// fingerprint, its name and the temporary copy that backs it while the document is open.
// Equal contents share one copy: an entry added under another name points at the entry that
// holds the content (its owner), and only the owner's bytes are saved. Objects refer to files
// by entry index, so slots keep their positions (a slot may be empty).

#include <vector>

#include "framework/FileFingerprint.h"
#include "framework/UniqueFileReferences.h"
#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

class CArchive;

constexpr int kUniqueFilePathUnits = 260;
constexpr int kUniqueFileNoOwner = -1;
// Stored owner indexes beyond this are taken for damage when writing.
constexpr int kUniqueFileMaxOwner = 10000000;
constexpr UINT kUniqueFileCopyChunk = 20480;
constexpr INT_PTR kUniqueFileGrowBy = 64;
constexpr int kUniqueFileSaveMarkStep = 16;
// A stored name's extension goes into a temporary path only when made of letters and digits,
// and at most this long.
constexpr int kUniqueFileMaxExtension = 16;

struct SUniqueFileInfo {
    BYTE fingerprint[kFingerprintSize];
    // kUniqueFileNoOwner when this entry holds the content; else an earlier entry's index.
    int nOwner;
    WCHAR szCopyPath[kUniqueFilePathUnits];
    WCHAR szName[kUniqueFilePathUnits];
    // 0 registered only, 1 used.
    int nUsed;
};
static_assert(sizeof(SUniqueFileInfo) == 1080, "the entry record is 1080 bytes");

class CUniqueFileArray : public CTypedPtrArray<CPtrArray, SUniqueFileInfo*> {
public:
    CUniqueFileArray();
    // Deletes the entries; their temporary copies stay on disk for the clipboard purge.
    ~CUniqueFileArray() override;
    CUniqueFileArray(const CUniqueFileArray&) = delete;
    CUniqueFileArray& operator=(const CUniqueFileArray&) = delete;

    // The content comes from pszSource when given, else from pszPath; the name is the last
    // component of pszPath. *pnIndex is -1 when the file cannot be read, when bCreate is not
    // set and no equal entry exists, or when the temporary copy cannot be made.
    int AddFile(int* pnIndex, LPCWSTR pszPath, int nFlags, BOOL bCreate, LPCWSTR pszSource = nullptr);
    // Brings an entry of another document's store into this one.
    int ImportEntry(int* pnIndex, const SUniqueFileInfo* pEntry);
    SUniqueFileInfo* GetEntry(const int* pnIndex) const;
    void MarkUsed(const int* pnIndex);

    // The references' holder is asked to add its files first.
    void PrepareSaveMarks();
    void SetReferences(CUniqueFileReferences* pReferences) { m_pReferences = pReferences; }
    // Marks the entry (and its owner's root) to be saved; returns the root's index for an entry
    // with an owner, -1 for one without, and the index itself for an empty slot.
    int MarkForSave(const int* pnIndex);
    void DropSaveMarks();
    BOOL HasSaveMarks() const { return m_pSaveMarks != nullptr; }

    // Throws CFileException when a copy cannot be read whole: a document is never written with
    // bytes missing.
    void Write(CArchive& ar);
    // Replaces the entries. On any error the copies made so far are deleted, the store is left
    // empty and the exception passes on.
    void Read(CArchive& ar);

    // Deletes every entry (the copies stay on disk).
    void RemoveAllEntries();

private:
    int FindRoot(int nIndex) const;
    void PlaceEntry(SUniqueFileInfo* pEntry, int nAfter, int* pnIndex);
    BOOL IsMarked(INT_PTR nIndex) const;
    void WriteContent(CArchive& ar, const SUniqueFileInfo& entry);
    // Per slot: whether the entry holds the copy of another used entry that is written.
    std::vector<bool> EntriesHoldingUsedContent() const;
    SUniqueFileInfo* ReadEntry(CArchive& ar, INT_PTR nSlot);
    void ReadContent(CArchive& ar, SUniqueFileInfo& entry);

    BYTE* m_pSaveMarks = nullptr;   // owned: one byte per entry while prepared
    int m_nSaveMarkCapacity = 0;
    int m_nSaveMarkCount = 0;
    CUniqueFileReferences* m_pReferences = nullptr;
};

// The last component of a path: after the last "\", else after the last "/".
CString UniqueFileNameOfPath(LPCWSTR pszPath);
// The extension of a name as it may appear in a temporary path: its ASCII letters and digits
// when nothing else is in it and it is at most kUniqueFileMaxExtension long; empty otherwise.
CString CleanFileExtension(LPCWSTR pszName);
