/*
 * Reads symbol, number and multi-level bullets from three INI files in the BulletLib folder and
 * serves them by kind, level and index. Each section is turned into a BULLETNUMBER by
 * ReadLibraryBullet, and a list that comes out empty gets one built-in entry, so after a load
 * index 0 exists for each kind. One shared library is built on the first call of GetBulletLibrary.
 * A static initialiser also registers its first multi-level list as the source of default levels,
 * without loading anything at that point.
 */
#include "textdialogs/BulletLibrary.h"

#include <algorithm>
#include <cstring>

#include "mathkit/ProgramFolders.h"
#include "platform/base/IniFile.h"
#include "platform/base/String.h"

namespace bullet_library {

constexpr LPCWSTR kFolderName = u"BulletLib";
constexpr LPCWSTR kSymbolFile = u"Symbol.ini";
constexpr LPCWSTR kNumberFile = u"Number.ini";
constexpr LPCWSTR kMultiLevelFile = u"MulLevel.ini";
constexpr LPCWSTR kMainSection = u"Main";
constexpr LPCWSTR kCountKey = u"BulletCount";
constexpr LPCWSTR kDefaultFace = u"Times New Roman";
constexpr LPCWSTR kDefaultSymbolFace = u"Wingdings";
constexpr LPCWSTR kDefaultFormat = u"%1";
constexpr int kFaceUnits = 32;
constexpr int kFormatUnits = 300;
constexpr int kDefaultSymbol = 32;
constexpr LONG kDefaultStart = 1;
constexpr LONG kDefaultColor = 1;

// The built-in entries.
constexpr WORD kBuiltInSymbol = 0x6C;
constexpr LONG kBuiltInSymbolIndent = 1026;
constexpr LONG kBuiltInNumberIndent = 684;
// In a LOGFONTW a negative height asks for a character height, not a cell height.
constexpr LONG kBuiltInFontHeight = -171;   // 12 points
// This text is already in the form EncodeBulletNumberText produces from "%1.": the character with
// code 1 stands for the first level's counter.
constexpr LPCWSTR kBuiltInNumberText = u"\x0001.";

void CopyFace(WCHAR (&szFace)[kFaceUnits], const CString& strFace)
{
    // Clearing the buffer and copying at most 31 units keeps the name terminated, however long the
    // source is.
    std::memset(szFace, 0, sizeof(szFace));
    const int n = std::min(strFace.GetLength(), kFaceUnits - 1);
    std::memcpy(szFace, strFace.GetString(), static_cast<size_t>(n) * sizeof(WCHAR));
}

// A profile value as the fixed buffer of nUnits would hold it.
CString BoundedString(const CIniFile& ini, LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, int nUnits)
{
    return ini.GetString(pszSection, pszKey, pszDefault).Left(nUnits - 1);
}

// Missing numeric keys read as 0. The byte fields keep only the low eight bits, so 256 would
// become 0.
void ReadFont(const CIniFile& ini, LPCWSTR pszSection, LOGFONTW& font)
{
    auto byteOf = [&](LPCWSTR pszKey) { return static_cast<BYTE>(ini.GetInt(pszSection, pszKey, 0)); };
    font.lfHeight = ini.GetInt(pszSection, u"FontHeight", 0);
    font.lfWidth = ini.GetInt(pszSection, u"FontWidth", 0);
    font.lfEscapement = ini.GetInt(pszSection, u"FontEscapement", 0);
    font.lfOrientation = ini.GetInt(pszSection, u"FontOrientation", 0);
    font.lfWeight = ini.GetInt(pszSection, u"FontWeight", 0);
    font.lfItalic = byteOf(u"FontItalic");
    font.lfUnderline = byteOf(u"FontUnderline");
    font.lfStrikeOut = byteOf(u"FontStrikeOut");
    font.lfCharSet = byteOf(u"FontCharSet");
    font.lfOutPrecision = byteOf(u"FontOutPrecision");
    font.lfClipPrecision = byteOf(u"FontClipPrecision");
    font.lfQuality = byteOf(u"FontQuality");
    font.lfPitchAndFamily = byteOf(u"FontPitchAndFamily");
    CopyFace(font.lfFaceName, BoundedString(ini, pszSection, u"FontFaceName", kDefaultFace, kFaceUnits));
}

// The kind in the format's flags picks the keys to read, so the flags must be set before this
// call. Other kinds read nothing more.
void ReadContent(const CIniFile& ini, LPCWSTR pszSection, BULLETFORMAT& format)
{
    switch (format.GetKind()) {
    case kBulletKindNumber: {
        const CString strFormat = BoundedString(ini, pszSection, u"FormatText", kDefaultFormat, kFormatUnits);
        // The length limit applies to the text as written in the file; encoding can only shorten
        // it, since two characters become one.
        format.SetNumberText(EncodeBulletNumberText(strFormat));
        break;
    }
    case kBulletKindSymbol:
        format.SetSymbolChar(static_cast<WORD>(ini.GetInt(pszSection, u"Symbol", kDefaultSymbol)));
        format.SetSymbolCharset(static_cast<WORD>(ini.GetInt(pszSection, u"SymbolCharset", 0)));
        format.SetSymbolFace(BoundedString(ini, pszSection, u"SymbolFaceName", kDefaultSymbolFace, kFaceUnits));
        break;
    case kBulletKindPicture:
        format.SetPicturePath(BoundedString(ini, pszSection, u"SymbolPicture", u"", kFaceUnits));
        break;
    default:
        break;
    }
}

// The stated count of entries, bounded by the sections the file holds: each entry has a
// section of its own, so a count past them is damage and would only repeat the defaults.
int EntryCount(const CIniFile& ini)
{
    // A missing key or a negative count gives 0 entries, which leads to the built-in entry later
    // on.
    return std::clamp(ini.GetInt(kMainSection, kCountKey, 0), 0, ini.GetSectionCount());
}

// A separator is added only where the folder lacks one, so "C:\App" and "C:\App\" both lead to
// "C:\App\BulletLib\Symbol.ini". The empty check comes first because the last character is indexed
// after it; an empty folder gives a relative path.
CString FilePath(const CString& strFolder, LPCWSTR pszFile)
{
    CString strPath = strFolder;
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != u'/' && strPath[strPath.GetLength() - 1] != u'\\')
        strPath += u'\\';
    return strPath + kFolderName + u'\\' + pszFile;
}

// A file that fails to load gives an empty list, which AddBuiltInEntries then fills.
std::vector<BULLETNUMBER> ReadSingleLevelFile(const CString& strPath)
{
    CIniFile ini;
    std::vector<BULLETNUMBER> arrBullets;
    if (!ini.Load(strPath))
        return arrBullets;
    const int nCount = EntryCount(ini);
    CString strSection;
    // Sections count from 1 and list positions from 0, so Bullet1 lands at index 0. A gap in the
    // numbering is not skipped: the entry is filled from defaults and later indexes stay in step.
    for (int i = 1; i <= nCount; ++i) {
        strSection.Format(u"Bullet%d", i);
        arrBullets.push_back(ReadLibraryBullet(ini, strSection));
    }
    return arrBullets;
}

std::vector<BULLETMULLEVEL> ReadMultiLevelFile(const CString& strPath)
{
    CIniFile ini;
    std::vector<BULLETMULLEVEL> arrLists;
    if (!ini.Load(strPath))
        return arrLists;
    const int nCount = EntryCount(ini);
    CString strSection;
    for (int i = 1; i <= nCount; ++i) {
        BULLETMULLEVEL list;
        for (int nLevel = 0; nLevel < kBulletLevels; ++nLevel) {
            // Both numbers count from 1: "Bullet2-3" is level index 2 of list index 1.
            strSection.Format(u"Bullet%d-%d", i, nLevel + 1);
            list.arrLevels[nLevel] = ReadLibraryBullet(ini, strSection);
        }
        arrLists.push_back(list);
    }
    return arrLists;
}

BULLETNUMBER BuiltInSymbol()
{
    BULLETNUMBER bullet;
    // Font fields not set below, such as weight and italic, stay zero.
    std::memset(&bullet.logFont, 0, sizeof(bullet.logFont));
    bullet.format.SetKind(kBulletKindSymbol);
    bullet.format.SetSymbolChar(kBuiltInSymbol);
    bullet.format.SetSymbolCharset(SYMBOL_CHARSET);
    bullet.format.SetSymbolFace(kDefaultSymbolFace);
    bullet.format.nTextIndent = kBuiltInSymbolIndent;
    bullet.format.nStartNumber = 1;
    bullet.logFont.lfHeight = kBuiltInFontHeight;
    bullet.logFont.lfCharSet = SYMBOL_CHARSET;
    CopyFace(bullet.logFont.lfFaceName, kDefaultSymbolFace);
    return bullet;
}

BULLETNUMBER BuiltInNumber()
{
    BULLETNUMBER bullet;
    std::memset(&bullet.logFont, 0, sizeof(bullet.logFont));
    bullet.format.SetKind(kBulletKindNumber);
    bullet.format.SetNumberText(kBuiltInNumberText);
    bullet.format.nTextIndent = kBuiltInNumberIndent;
    bullet.format.nStartNumber = 1;
    bullet.logFont.lfHeight = kBuiltInFontHeight;
    CopyFace(bullet.logFont.lfFaceName, kDefaultFace);
    return bullet;
}

// Copies the levels of the library's first multi-level list. On FALSE the levels before the
// missing one have already been overwritten, so the caller must not use the array.
BOOL LibraryMultiLevelSource(BULLETNUMBER (&arrLevels)[kBulletLevels])
{
    const CBulletLibrary& library = GetBulletLibrary();
    for (int i = 0; i < kBulletLevels; ++i) {
        const BULLETNUMBER* pLevel = library.GetBullet(kBulletLibMultiLevel, static_cast<BYTE>(i), 0);
        if (pLevel == nullptr)
            return FALSE;
        arrLevels[i] = *pLevel;
    }
    return TRUE;
}

// The library is the source of the default nine-level bullet from the start; it loads on the
// first request, not here.
[[maybe_unused]] const MultiLevelBulletSource g_pfnInstalled = SetMultiLevelBulletSource(LibraryMultiLevelSource);

} // namespace bullet_library

// Turns each "%1" to "%9" into the single character with code 1 to 9: "%1.%2" becomes code 1, a
// dot, code 2. Only one digit is taken, so "%10" gives code 1 followed by "0", and "%0" stays as
// it is.
CString EncodeBulletNumberText(const CString& strFormat)
{
    CString str = strFormat;
    for (WCHAR nLevel = 1; nLevel <= 9; ++nLevel) {
        const WCHAR szPlaceholder[] = {u'%', static_cast<WCHAR>(u'0' + nLevel), 0};
        const WCHAR szCode[] = {nLevel, 0};
        str.Replace(szPlaceholder, szCode);
    }
    return str;
}

// Builds one entry from a section, with a default for each missing key. The flags come first
// because ReadContent chooses its keys by the kind stored in them.
BULLETNUMBER ReadLibraryBullet(const CIniFile& ini, LPCWSTR pszSection)
{
    BULLETNUMBER bullet;
    std::memset(&bullet.logFont, 0, sizeof(bullet.logFont));
    BULLETFORMAT& format = bullet.format;
    const DWORD dwAlign = static_cast<DWORD>(ini.GetInt(pszSection, u"Align", 0));
    const DWORD dwKind = static_cast<DWORD>(ini.GetInt(pszSection, u"NumStyle", 0));
    const DWORD dwStyle = static_cast<DWORD>(ini.GetInt(pszSection, u"NumType", 0));
    // Each value is masked to its own field, so an oversized number in the file cannot disturb the
    // other two.
    format.dwFlags = (dwAlign & kBulletAlignMask) | ((dwKind << kBulletKindShift) & kBulletKindMask) |
                     ((dwStyle << kBulletStyleShift) & kBulletStyleMask);
    format.nTextIndent = ini.GetInt(pszSection, u"TextIndent", 0);
    format.nFirstIndent = ini.GetInt(pszSection, u"FirstIndent", 0);
    format.nStartNumber = ini.GetInt(pszSection, u"StartNum", bullet_library::kDefaultStart);
    format.nColorSetting = ini.GetInt(pszSection, u"TextColor", bullet_library::kDefaultColor);
    bullet_library::ReadFont(ini, pszSection, bullet.logFont);
    bullet_library::ReadContent(ini, pszSection, format);
    // The default passed to ReadFont covers a missing key; this catches a name that still ended up
    // empty.
    if (bullet.logFont.lfFaceName[0] == 0)
        bullet_library::CopyFace(bullet.logFont.lfFaceName, bullet_library::kDefaultFace);
    return bullet;
}

// With bLoad FALSE the lists stay empty, without even the built-in entries, and GetBullet returns
// null until LoadFrom is called.
CBulletLibrary::CBulletLibrary(BOOL bLoad)
{
    if (bLoad)
        LoadFrom(GetProgramFolder());
}

// Replaces all three lists, so pointers obtained from GetBullet before the call are no longer
// valid.
void CBulletLibrary::LoadFrom(LPCWSTR pszFolder)
{
    const CString strFolder(pszFolder);
    m_arrSymbols = bullet_library::ReadSingleLevelFile(bullet_library::FilePath(strFolder, bullet_library::kSymbolFile));
    m_arrNumbers = bullet_library::ReadSingleLevelFile(bullet_library::FilePath(strFolder, bullet_library::kNumberFile));
    m_arrMultiLevels =
        bullet_library::ReadMultiLevelFile(bullet_library::FilePath(strFolder, bullet_library::kMultiLevelFile));
    AddBuiltInEntries();
}

// Each list is checked on its own: if just Number.ini is missing, the loaded symbols and
// multi-level lists stay and one built-in number is added.
void CBulletLibrary::AddBuiltInEntries()
{
    if (m_arrSymbols.empty())
        m_arrSymbols.push_back(bullet_library::BuiltInSymbol());
    if (m_arrNumbers.empty())
        m_arrNumbers.push_back(bullet_library::BuiltInNumber());
    if (m_arrMultiLevels.empty()) {
        BULLETMULLEVEL list;
        // This can run while the shared library is still being constructed, so the call must not
        // lead back to GetBulletLibrary, whose static object is not finished yet.
        GetBuiltinMultiLevelBullet(list.arrLevels);
        m_arrMultiLevels.push_back(list);
    }
}

// The level matters only for multi-level lists. An unknown kind or an index or level out of range
// gives null. The pointer refers into the library's own lists, so the caller must not free it.
const BULLETNUMBER* CBulletLibrary::GetBullet(BYTE byKind, BYTE byLevel, WORD nIndex) const
{
    switch (byKind) {
    case kBulletLibSymbol:
        return nIndex < m_arrSymbols.size() ? &m_arrSymbols[nIndex] : nullptr;
    case kBulletLibNumber:
        return nIndex < m_arrNumbers.size() ? &m_arrNumbers[nIndex] : nullptr;
    case kBulletLibMultiLevel:
        if (byLevel >= kBulletLevels || nIndex >= m_arrMultiLevels.size())
            return nullptr;
        return &m_arrMultiLevels[nIndex].arrLevels[byLevel];
    default:
        return nullptr;
    }
}

CBulletLibrary& GetBulletLibrary()
{
    // Constructed once, on the first call, which is when the files are read from the program
    // folder.
    static CBulletLibrary s_library(/*bLoad=*/TRUE);
    return s_library;
}

// Takes the levels straight from the library, not through the installed source. It returns 0
// without touching pBullet when a level is missing, else the result of MakeMultiLevelBulletInfo.
int MakeDefaultMulLevelBulletInfo(CBulletInfo* pBullet)
{
    BULLETNUMBER arrLevels[kBulletLevels];
    if (!bullet_library::LibraryMultiLevelSource(arrLevels))
        return 0;
    return MakeMultiLevelBulletInfo(pBullet, arrLevels);
}
