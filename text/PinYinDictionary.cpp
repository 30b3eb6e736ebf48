#include "text/PinYinDictionary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mathkit/ProgramFolders.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "text/PinYinFileFormat.h"

namespace pinyin_dictionary {

constexpr LPCWSTR kFileName = u"CPingYin.dic";
constexpr LPCWSTR kTempFileName = u"CPingYin.tmp";
// Enough for the largest file the reader takes in: every entry with a 255-unit pinyin.
constexpr ULONGLONG kMaxImageBytes = pinyin_file::kCountBytes + pinyin_file::kMaxFileEntries * (3ull + 255 * 2);

// The third-tone letters with caron are shown with breve.
struct ToneLetter {
    WCHAR chCaron;
    WCHAR chBreve;
};
constexpr ToneLetter kToneLetters[] = {{0x01CE, 0x0103}, {0x01D0, 0x012D}, {0x01D2, 0x014F}, {0x01D4, 0x016D}};

WCHAR ShownToneLetter(WCHAR ch)
{
    for (const ToneLetter& letter : kToneLetters) {
        if (ch == letter.chCaron)
            return letter.chBreve;
    }
    return ch;
}

CString Joined(const CString& strFolder, LPCWSTR pszName)
{
    CString str = strFolder;
    if (!str.IsEmpty() && !lumora::IsPathSeparator(str[str.GetLength() - 1]))
        str += u'/';
    return str + pszName;
}

CString FolderOf(const CString& strPath)
{
    int n = strPath.GetLength();
    while (n > 0 && !lumora::IsPathSeparator(strPath[n - 1]))
        --n;
    return strPath.Left(n);
}

WORD ReadWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

void AppendWord(std::vector<BYTE>& image, WORD n)
{
    image.push_back(static_cast<BYTE>(n & 0xFF));
    image.push_back(static_cast<BYTE>(n >> 8));
}

int PinYinLength(const WCHAR* psz)
{
    int n = 0;
    while (n < kPinYinMaxLength && psz[n] != 0)
        ++n;
    return n;
}

std::vector<BYTE> FileImage(const PINYINNODE* pEntries, int nCount)
{
    std::vector<BYTE> image;
    image.reserve(pinyin_file::kCountBytes + static_cast<size_t>(nCount) * 23);
    for (int i = 0; i < pinyin_file::kCountBytes; ++i)
        image.push_back(static_cast<BYTE>((static_cast<DWORD>(nCount) >> (8 * i)) & 0xFF));
    for (int i = 0; i < nCount; ++i) {
        const PINYINNODE& node = pEntries[i];
        const int nLength = PinYinLength(node.szPinYin);
        AppendWord(image, pinyin_file::Scramble(node.wChar, static_cast<std::uint32_t>(i)));
        image.push_back(static_cast<BYTE>(nLength));
        for (int n = 0; n < nLength; ++n)
            AppendWord(image, pinyin_file::Scramble(node.szPinYin[n], static_cast<std::uint32_t>(i)));
    }
    return image;
}

BOOL WriteWholeFile(const CString& strPath, const std::vector<BYTE>& image)
{
    try {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
        file.Write(image.data(), static_cast<UINT>(image.size()));
        file.Flush();
        file.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace pinyin_dictionary

CPinYinDictionary::~CPinYinDictionary()
{
    Free();
}

void CPinYinDictionary::SetFolders(const CString& strInstalledFolder, const CString& strUserFolder)
{
    m_strInstalledFolder = strInstalledFolder;
    m_strUserFolder = strUserFolder;
    m_bFoldersSet = TRUE;
}

CString CPinYinDictionary::GetUserFilePath() const
{
    const CString strFolder = m_bFoldersSet ? m_strUserFolder : CString(GetCommonDataFolder());
    return pinyin_dictionary::Joined(strFolder, pinyin_dictionary::kFileName);
}

CString CPinYinDictionary::InstalledFilePath() const
{
    const CString strFolder = m_bFoldersSet ? m_strInstalledFolder : CString(GetProgramFolder());
    return pinyin_dictionary::Joined(strFolder, pinyin_dictionary::kFileName);
}

BOOL CPinYinDictionary::EnsureBlock()
{
    if (m_pEntries != nullptr)
        return TRUE;
    void* pBlock = VirtualAlloc(nullptr, kPinYinBlockBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    m_pEntries = static_cast<PINYINNODE*>(pBlock);
    m_nCount = 0;
    m_bChanged = FALSE;
    return m_pEntries != nullptr;
}

void CPinYinDictionary::EnsureLoaded()
{
    if (m_pEntries != nullptr)
        return;
    if (EnsureBlock())
        LoadUserFile();
}

void CPinYinDictionary::LoadUserFile()
{
    const CString strUser = GetUserFilePath();
    if (!PathFileExistsW(strUser)) {
        (void)EnsureDirectory(pinyin_dictionary::FolderOf(strUser));
        (void)CopyFileW(InstalledFilePath(), strUser, /*bFailIfExists=*/TRUE);
    }
    std::vector<BYTE> image;
    try {
        CFile file(strUser, CFile::modeRead | CFile::shareDenyNone);
        const ULONGLONG nLength = std::min(file.GetLength(), pinyin_dictionary::kMaxImageBytes);
        image.resize(static_cast<size_t>(nLength));
        if (file.Read(image.data(), static_cast<UINT>(image.size())) != image.size())
            image.clear();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return;
    }
    (void)ReadImage(image.data(), image.size());
}

BOOL CPinYinDictionary::ReadImage(const BYTE* pData, size_t nSize)
{
    m_nCount = 0;
    m_bChanged = FALSE;
    if (m_pEntries == nullptr || nSize < static_cast<size_t>(pinyin_file::kCountBytes))
        return FALSE;
    const int nCount = std::min<int>(pinyin_dictionary::ReadWord(pData), pinyin_file::kMaxFileEntries);
    size_t nPos = pinyin_file::kCountBytes;
    for (int i = 0; i < nCount; ++i) {
        if (nSize - nPos < 3)
            return FALSE;
        PINYINNODE& node = m_pEntries[i];
        std::memset(&node, 0, sizeof(node));
        node.wChar = pinyin_file::Scramble(pinyin_dictionary::ReadWord(pData + nPos), static_cast<std::uint32_t>(i));
        const size_t nLength = pData[nPos + 2];
        nPos += 3;
        if ((nSize - nPos) / 2 < nLength)
            return FALSE;
        for (size_t n = 0; n < nLength; ++n, nPos += 2) {
            if (n >= static_cast<size_t>(kPinYinMaxLength))
                continue;
            const WORD nUnit = pinyin_file::Scramble(pinyin_dictionary::ReadWord(pData + nPos), static_cast<std::uint32_t>(i));
            node.szPinYin[n] = pinyin_dictionary::ShownToneLetter(nUnit);
        }
    }
    // The lookups need the character order; a file out of order is put in order, the readings
    // of one character keeping theirs.
    std::stable_sort(m_pEntries, m_pEntries + nCount,
                     [](const PINYINNODE& a, const PINYINNODE& b) { return a.wChar < b.wChar; });
    m_nCount = nCount;
    return TRUE;
}

int CPinYinDictionary::Save()
{
    if (m_pEntries == nullptr)
        return 0;
    if (!m_bChanged)
        return 1;
    // The new file is complete on disk before one rename puts it in the old one's place, so
    // a failure at any step leaves the user's copy as it was.
    const CString strUser = GetUserFilePath();
    const CString strTemp = pinyin_dictionary::Joined(pinyin_dictionary::FolderOf(strUser), pinyin_dictionary::kTempFileName);
    if (!pinyin_dictionary::WriteWholeFile(strTemp, pinyin_dictionary::FileImage(m_pEntries, m_nCount))) {
        (void)DeleteFileW(strTemp);
        return 0;
    }
    if (!MoveFileExW(strTemp, strUser, MOVEFILE_REPLACE_EXISTING)) {
        (void)DeleteFileW(strTemp);
        AfxMessageBox(IDS_PINYIN_FILE_FAILED, MB_OK | MB_ICONERROR);
        return 0;
    }
    m_bChanged = FALSE;
    return 1;
}

void CPinYinDictionary::Free()
{
    if (m_pEntries != nullptr)
        VirtualFree(m_pEntries, 0, MEM_RELEASE);
    m_pEntries = nullptr;
    m_nCount = 0;
    m_bChanged = FALSE;
}

int CPinYinDictionary::UpperBound(WCHAR wChar) const
{
    const PINYINNODE* pBegin = m_pEntries;
    const PINYINNODE* pEnd = pBegin + m_nCount;
    const PINYINNODE* p = std::upper_bound(pBegin, pEnd, wChar,
                                           [](WCHAR ch, const PINYINNODE& node) { return ch < node.wChar; });
    return static_cast<int>(p - m_pEntries);
}

void CPinYinDictionary::PlaceEntry(int nIndex, WCHAR wChar, LPCWSTR pszPinYin)
{
    PINYINNODE& node = m_pEntries[nIndex];
    std::memset(&node, 0, sizeof(node));
    node.wChar = wChar;
    for (int n = 0; pszPinYin != nullptr && n < kPinYinMaxLength && pszPinYin[n] != 0; ++n)
        node.szPinYin[n] = pszPinYin[n];
}

int CPinYinDictionary::Insert(WCHAR wChar, LPCWSTR pszPinYin)
{
    if (m_pEntries == nullptr || m_nCount >= kPinYinMaxEntries)
        return -1;
    const int nIndex = UpperBound(wChar);
    std::memmove(m_pEntries + nIndex + 1, m_pEntries + nIndex,
                 static_cast<size_t>(m_nCount - nIndex) * sizeof(PINYINNODE));
    PlaceEntry(nIndex, wChar, pszPinYin);
    ++m_nCount;
    m_bChanged = TRUE;
    return nIndex;
}

int CPinYinDictionary::Modify(int nIndex, WCHAR wChar, LPCWSTR pszPinYin)
{
    if (m_pEntries == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return 0;
    m_bChanged = TRUE;
    if (m_pEntries[nIndex].wChar == wChar) {
        PlaceEntry(nIndex, wChar, pszPinYin);
        return 1;
    }
    // A new character goes after the readings it already has, so the order holds.
    Delete(nIndex);
    const int nNew = UpperBound(wChar);
    std::memmove(m_pEntries + nNew + 1, m_pEntries + nNew, static_cast<size_t>(m_nCount - nNew) * sizeof(PINYINNODE));
    PlaceEntry(nNew, wChar, pszPinYin);
    ++m_nCount;
    return 1;
}

void CPinYinDictionary::Delete(int nIndex)
{
    if (m_pEntries == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return;
    std::memmove(m_pEntries + nIndex, m_pEntries + nIndex + 1,
                 static_cast<size_t>(m_nCount - nIndex - 1) * sizeof(PINYINNODE));
    --m_nCount;
    m_bChanged = TRUE;
}

int CPinYinDictionary::Find(WCHAR wChar, int* pnCount) const
{
    if (pnCount != nullptr)
        *pnCount = 0;
    if (m_pEntries == nullptr)
        return -1;
    const PINYINNODE* pBegin = m_pEntries;
    const PINYINNODE* pEnd = pBegin + m_nCount;
    const PINYINNODE* pFirst = std::lower_bound(pBegin, pEnd, wChar,
                                                [](const PINYINNODE& node, WCHAR ch) { return node.wChar < ch; });
    if (pFirst == pEnd || pFirst->wChar != wChar)
        return -1;
    if (pnCount != nullptr)
        *pnCount = UpperBound(wChar) - static_cast<int>(pFirst - m_pEntries);
    return static_cast<int>(pFirst - m_pEntries);
}

int CPinYinDictionary::GetEntry(int nIndex, WCHAR* pwChar, WCHAR* pszPinYin, int nLength) const
{
    // An index outside the table copies nothing rather than reading past the entries.
    const bool bInside = m_pEntries != nullptr && nIndex >= 0 && nIndex < m_nCount;
    if (pszPinYin != nullptr && nLength > 0)
        pszPinYin[0] = 0;
    if (!bInside)
        return 0;
    const PINYINNODE& node = m_pEntries[nIndex];
    if (pwChar != nullptr)
        *pwChar = node.wChar;
    if (pszPinYin != nullptr && nLength > 0) {
        const int n = std::min(pinyin_dictionary::PinYinLength(node.szPinYin), nLength - 1);
        std::memcpy(pszPinYin, node.szPinYin, static_cast<size_t>(n) * sizeof(WCHAR));
        pszPinYin[n] = 0;
    }
    return 1;
}

namespace pinyin_dictionary {

// Writes the dictionary back at exit when it changed, then releases it.
class CExitSave {
public:
    explicit CExitSave(CPinYinDictionary& dictionary) : m_dictionary(dictionary) {}
    ~CExitSave()
    {
        (void)m_dictionary.Save();
        m_dictionary.Free();
    }
    CExitSave(const CExitSave&) = delete;
    CExitSave& operator=(const CExitSave&) = delete;

private:
    CPinYinDictionary& m_dictionary;
};

} // namespace pinyin_dictionary

CPinYinDictionary& GetPinYinDictionary()
{
    static CPinYinDictionary s_dictionary;
    // Made after the dictionary, so it is destroyed before it.
    static pinyin_dictionary::CExitSave s_exitSave(s_dictionary);
    return s_dictionary;
}

void LoadPinYinDictionary()
{
    GetPinYinDictionary().EnsureLoaded();
}

int SavePinYinDictionary()
{
    return GetPinYinDictionary().Save();
}

void FreePinYinDictionary()
{
    GetPinYinDictionary().Free();
}
