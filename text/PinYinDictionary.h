#pragma once
// The pinyin dictionary: the readings of Chinese characters, one entry per reading, kept sorted
// by character in one block of 720000 bytes taken from the system on first use. It loads from
// the user's copy of "CPingYin.dic" in the common data folder (copied from the program folder
// when missing), and is written back at exit only when it was changed during the run.

#include <cstddef>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr int kPinYinUnits = 11;         // the pinyin field, its terminating zero included
constexpr int kPinYinMaxLength = 10;

// One reading of one character (24 bytes).
struct PINYINNODE {
    WCHAR wChar;
    WCHAR szPinYin[kPinYinUnits];
};
static_assert(sizeof(PINYINNODE) == 24);

constexpr SIZE_T kPinYinBlockBytes = 720000;
constexpr int kPinYinBlockEntries = static_cast<int>(kPinYinBlockBytes / sizeof(PINYINNODE));
// An insertion into a table of this many entries is refused.
constexpr int kPinYinMaxEntries = kPinYinBlockEntries - 1;
constexpr UINT IDS_PINYIN_FILE_FAILED = 3004;
constexpr UINT IDS_PINYIN_ADD_QUESTION = 3007;

// The units of a stored reading, at most kPinYinMaxLength.
int PinYinTextLength(const WCHAR* pszPinYin);

class CPinYinDictionary {
public:
    CPinYinDictionary() = default;
    ~CPinYinDictionary();
    CPinYinDictionary(const CPinYinDictionary&) = delete;
    CPinYinDictionary& operator=(const CPinYinDictionary&) = delete;

    // The folders of the installed and the user's copy; by default the program folder and the
    // common data folder. Both end in a separator or not, as given.
    void SetFolders(const CString& strInstalledFolder, const CString& strUserFolder);
    CString GetUserFilePath() const;

    // Takes the block and reads the user's file, once; a file that is missing, cannot be
    // read or is malformed leaves the dictionary empty.
    void EnsureLoaded();
    BOOL IsLoaded() const { return m_pEntries != nullptr; }
    // Reads a whole file image into the loaded, empty block; FALSE (and no entries) when it is
    // malformed.
    BOOL ReadImage(const BYTE* pData, size_t nSize);
    // 0 when there is no block or the file could not be written; 1 otherwise, also when
    // nothing had changed and nothing was written.
    [[nodiscard]] int Save();
    void Free();

    int GetCount() const { return m_nCount; }
    BOOL IsChanged() const { return m_bChanged; }
    int Insert(WCHAR wChar, LPCWSTR pszPinYin);
    int Modify(int nIndex, WCHAR wChar, LPCWSTR pszPinYin);
    void Delete(int nIndex);
    int Find(WCHAR wChar, int* pnCount) const;
    int GetEntry(int nIndex, WCHAR* pwChar, WCHAR* pszPinYin, int nLength) const;
    const PINYINNODE* GetEntries() const { return m_pEntries; }

private:
    BOOL EnsureBlock();
    void LoadUserFile();
    CString InstalledFilePath() const;
    // The index after the last entry whose character is not greater than wChar.
    int UpperBound(WCHAR wChar) const;
    void PlaceEntry(int nIndex, WCHAR wChar, LPCWSTR pszPinYin);

    PINYINNODE* m_pEntries = nullptr;   // owned: the block, released by Free
    int m_nCount = 0;
    BOOL m_bChanged = FALSE;
    BOOL m_bFoldersSet = FALSE;
    CString m_strInstalledFolder;
    CString m_strUserFolder;
};

// The dictionary of the program, saved and released at exit.
CPinYinDictionary& GetPinYinDictionary();

void LoadPinYinDictionary();
int SavePinYinDictionary();
void FreePinYinDictionary();
