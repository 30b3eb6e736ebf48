// The dictionary's files: the user's copy read on first use, written back through a
// temporary file.

#include "text/PinYinDictionary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mathkit/ProgramFolders.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "text/PinYinFileFormat.h"

namespace pinyin_dictionary {

constexpr LPCWSTR kFileName = u"CPingYin.dic";
// Save puts this beside the user's file, so the final rename stays within one folder.
constexpr LPCWSTR kTempFileName = u"CPingYin.tmp";
// Enough for the largest file the reader takes in: every entry with a 255-unit pinyin.
constexpr ULONGLONG kMaxImageBytes = pinyin_file::kCountBytes + pinyin_file::kMaxFileEntries * (3ull + 255 * 2);

// The third-tone letters with caron are shown with breve.
struct ToneLetter {
    WCHAR chCaron;
    WCHAR chBreve;
};
constexpr ToneLetter kToneLetters[] = {{0x01CE, 0x0103}, {0x01D0, 0x012D}, {0x01D2, 0x014F}, {0x01D4, 0x016D}};

// Applied while reading: 0x01CE enters the table as 0x0103, and Save later writes that letter, so
// a saved file holds the breve form.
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

// The separator stays on the result: a/b/CPingYin.dic gives a/b/, to which Joined adds none. A
// path without a separator gives an empty folder.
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

// Each entry is scrambled by its present index, so an insertion or deletion changes the bytes of
// the entries after it and the image is built whole. At index 0 the key is 0x6B2D, so 0x4E00
// becomes 0x252D and is stored as 2D 25.
std::vector<BYTE> FileImage(const PINYINNODE* pEntries, int nCount)
{
    std::vector<BYTE> image;
    // 23 is the largest entry: 2 bytes of character, 1 of length and 10 units of 2.
    image.reserve(pinyin_file::kCountBytes + static_cast<size_t>(nCount) * 23);
    for (int i = 0; i < pinyin_file::kCountBytes; ++i)
        image.push_back(static_cast<BYTE>((static_cast<DWORD>(nCount) >> (8 * i)) & 0xFF));
    for (int i = 0; i < nCount; ++i) {
        const PINYINNODE& node = pEntries[i];
        const int nLength = PinYinTextLength(node.szPinYin);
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
        // Closed inside the try, so an exception from closing also ends in FALSE rather than
        // leaving the function.
        file.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace pinyin_dictionary

CString CPinYinDictionary::GetUserFilePath() const
{
    // The flag decides, not the text, so a folder set as empty is used and gives the bare file
    // name.
    const CString strFolder = m_bFoldersSet ? m_strUserFolder : CString(GetCommonDataFolder());
    return pinyin_dictionary::Joined(strFolder, pinyin_dictionary::kFileName);
}

CString CPinYinDictionary::InstalledFilePath() const
{
    const CString strFolder = m_bFoldersSet ? m_strInstalledFolder : CString(GetProgramFolder());
    return pinyin_dictionary::Joined(strFolder, pinyin_dictionary::kFileName);
}

void CPinYinDictionary::LoadUserFile()
{
    const CString strUser = GetUserFilePath();
    // The results of these two calls are ignored because opening the file below decides. The copy
    // refuses to overwrite, so a file that appeared meanwhile is kept.
    if (!PathFileExistsW(strUser)) {
        (void)EnsureDirectory(pinyin_dictionary::FolderOf(strUser));
        (void)CopyFileW(InstalledFilePath(), strUser, /*bFailIfExists=*/TRUE);
    }
    std::vector<BYTE> image;
    try {
        CFile file(strUser, CFile::modeRead | CFile::shareDenyNone);
        const ULONGLONG nLength = std::min(file.GetLength(), pinyin_dictionary::kMaxImageBytes);
        image.resize(static_cast<size_t>(nLength));
        // A short read must not be parsed as a whole file; the emptied image fails the size test
        // in ReadImage and leaves no entries.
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
    // The count stays zero until the last step, so an early return leaves no entries even when
    // slots were already filled.
    m_nCount = 0;
    m_bChanged = FALSE;
    if (m_pEntries == nullptr || nSize < static_cast<size_t>(pinyin_file::kCountBytes))
        return FALSE;
    const int nCount = std::min<int>(pinyin_dictionary::ReadWord(pData), pinyin_file::kMaxFileEntries);
    size_t nPos = pinyin_file::kCountBytes;
    for (int i = 0; i < nCount; ++i) {
        // nPos never passes nSize, so this unsigned subtraction cannot wrap.
        if (nSize - nPos < 3)
            return FALSE;
        PINYINNODE& node = m_pEntries[i];
        std::memset(&node, 0, sizeof(node));
        // The key comes from the position in the file, so each entry is unscrambled before the
        // sort moves it.
        node.wChar = pinyin_file::Scramble(pinyin_dictionary::ReadWord(pData + nPos), static_cast<std::uint32_t>(i));
        const size_t nLength = pData[nPos + 2];
        nPos += 3;
        // Compared in whole units: with 13 bytes left, 6 units fit and a length of 7 is refused.
        if ((nSize - nPos) / 2 < nLength)
            return FALSE;
        // Units past the tenth are skipped but still counted in nPos: a length of 12 stores ten
        // units and advances 24 bytes to the next entry.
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
    // Cleared only after the rename, so a failed save keeps its changes marked for the next
    // attempt.
    m_bChanged = FALSE;
    return 1;
}

