/*
 * Turns a byte string into profile values under a private key of HKEY_CURRENT_USER, and builds
 * byte strings in the same format as seeds. PrepareListStyleProfile has to succeed before the
 * first CListStyleInput, because it makes the volatile keys the values land in. The constructor
 * then maps each record to a section and entry through Place and writes it through the shared
 * CWinApp, and the destructor deletes what was noted in m_arrWritten. MakeListStyleSeeds goes the
 * other way: AppendInt and AppendText encode what the constructor decodes.
 */
#include "fuzz/ListStyleFuzzSupport.h"

#include <climits>
#include <cstring>
#include <string>

#include "platform/base/Registry.h"
#include "platform/base/String.h"
#include "platform/ui/WinApp.h"
#include "textdialogs/BulletListStylePage.h"

namespace {

constexpr const WCHAR* kRegistryKey = u"Tavrel\\LumoraListFuzz";
constexpr const WCHAR* kAppName = u"ListStyle";
// CWinApp keeps its profile under Software, the registry key and the application name, so this
// path must stay "Software\" plus kRegistryKey; otherwise the volatile sections and the written
// values would lie in different places.
constexpr const WCHAR* kAppKeyPath = u"Software\\Tavrel\\LumoraListFuzz";
const char16_t* const kRootEntries[] = {u"theNumber"};
const char16_t* const kStyleEntries[] = {u"listName"};
// Place picks by position and the seeds pass literal positions (2 is nStyle, 5 is fFirstIndent),
// so reordering or resizing this list changes what existing inputs mean.
const char16_t* const kLevelEntries[] = {u"lfFaceName", u"tzPicName", u"nStyle", u"wszSymbol",
                                         u"dwCharset",  u"fFirstIndent", u"nStart", u"nType"};
constexpr int kLevels = 9;

CString StyleSection(int nStyle)
{
    return CBulletListStylePage::StyleSection(nStyle);
}

CString LevelSection(int nStyle, int nLevel)
{
    return CBulletListStylePage::LevelSection(nStyle, nLevel);
}

bool MakeVolatile(const CString& strSection)
{
    const CString strPath = CString(kAppKeyPath) + u"\\" + kAppName + u"\\" + strSection;
    HKEY hKey = nullptr;
    // The volatile option counts only when the call creates the key; a key that already exists is
    // merely opened and stays as it was.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, strPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                       nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// The section and entry a record names.
void Place(uint8_t byStyle, uint8_t byLevel, uint8_t byEntry, CString* pSection, CString* pEntry)
{
    // Tested before the modulo, since 0xFF % 10 would otherwise land in style 5.
    if (byStyle == kListStyleFuzzRoot) {
        *pSection = u"List";
        *pEntry = kRootEntries[0];
        return;
    }
    // For example, style byte 23, level byte 4 and entry byte 10 give style 3, level 4 and entry
    // 10 % 8 = 2, nStyle.
    const int nStyle = byStyle % kListStyleFuzzStyles;
    if (byLevel >= kLevels) {
        *pSection = StyleSection(nStyle);
        *pEntry = kStyleEntries[0];
        return;
    }
    *pSection = LevelSection(nStyle, byLevel);
    *pEntry = kLevelEntries[byEntry % (sizeof(kLevelEntries) / sizeof(kLevelEntries[0]))];
}

void AppendInt(std::vector<uint8_t>& arr, uint8_t byStyle, uint8_t byLevel, uint8_t byEntry, int32_t nValue)
{
    arr.insert(arr.end(), {0, byStyle, byLevel, byEntry});
    // Going through uint32_t makes the shifts well defined for negative values: -5 becomes FB FF
    // FF FF.
    for (int i = 0; i < 4; ++i)
        arr.push_back(static_cast<uint8_t>(static_cast<uint32_t>(nValue) >> (8 * i)));
}

// The count has two bytes, so the text may hold at most 65535 units; 1000 units are stored as E8
// 03.
void AppendText(std::vector<uint8_t>& arr, uint8_t byStyle, uint8_t byLevel, uint8_t byEntry, const std::u16string& str)
{
    arr.insert(arr.end(), {1, byStyle, byLevel, byEntry, static_cast<uint8_t>(str.size() & 0xFF),
                           static_cast<uint8_t>(str.size() >> 8)});
    for (char16_t ch : str) {
        arr.push_back(static_cast<uint8_t>(ch & 0xFF));
        arr.push_back(static_cast<uint8_t>(ch >> 8));
    }
}

} // namespace

CWinApp& ListStyleFuzzApp()
{
    // Never destroyed: the readers reach it through AfxGetApp for the whole run.
    static CWinApp* pApp = [] {
        auto* p = new CWinApp(kAppName);
        p->SetRegistryKey(kRegistryKey);
        return p;
    }();
    return *pApp;
}

bool PrepareListStyleProfile()
{
    ListStyleFuzzApp();
    // Under a volatile parent the sections save nothing.
    static const bool bMade = [] {
        // Keys left by an earlier run go first, as they would keep their values and their own
        // storage kind. The result is ignored because there may be nothing to delete.
        RegDeleteTree(HKEY_CURRENT_USER, kAppKeyPath);
        HKEY hKey = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, kAppKeyPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &hKey, nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        if (!MakeVolatile(u"List"))
            return false;
        // With "List" this makes 1 + 10 + 10 * 9 = 101 sections. The first failure ends the run of
        // calls, and the static keeps that result, so it is not tried again.
        for (int nStyle = 0; nStyle < kListStyleFuzzStyles; ++nStyle) {
            if (!MakeVolatile(StyleSection(nStyle)))
                return false;
            for (int nLevel = 0; nLevel < kLevels; ++nLevel)
                if (!MakeVolatile(LevelSection(nStyle, nLevel)))
                    return false;
        }
        return true;
    }();
    return bMade;
}

struct CListStyleInput::Written {
    CString strSection, strEntry;
};

CListStyleInput::CListStyleInput(const uint8_t* pData, size_t nSize)
{
    CWinApp& app = ListStyleFuzzApp();
    size_t nPos = 0;
    // nPos never passes nSize, so the unsigned difference cannot wrap. A return inside the loop
    // still completes the object, and the destructor deletes the values written up to then.
    while (nSize - nPos >= 4) {
        const uint8_t byKind = pData[nPos];
        CString strSection, strEntry;
        Place(pData[nPos + 1], pData[nPos + 2], pData[nPos + 3], &strSection, &strEntry);
        nPos += 4;
        if ((byKind & 1) == 0) {
            if (nSize - nPos < 4)
                return;
            uint32_t nValue = 0;
            for (int i = 0; i < 4; ++i)
                nValue |= static_cast<uint32_t>(pData[nPos + static_cast<size_t>(i)]) << (8 * i);
            nPos += 4;
            app.WriteProfileInt(strSection, strEntry, static_cast<int>(nValue));
            m_arrWritten.push_back({strSection, strEntry});
            continue;
        }
        if (nSize - nPos < 2)
            return;
        const size_t nUnits = pData[nPos] | (static_cast<size_t>(pData[nPos + 1]) << 8);
        nPos += 2;
        // Halving the bytes left, rather than doubling the count, rounds an odd byte away: 5 bytes
        // hold 2 units.
        if ((nSize - nPos) / 2 < nUnits)
            return;
        std::u16string str;
        for (size_t i = 0; i < nUnits; ++i, nPos += 2) {
            const char16_t ch = static_cast<char16_t>(pData[nPos] | (pData[nPos + 1] << 8));
            // A zero unit would end the text early when CString is built from c_str(), so it is
            // replaced and the length stays as given.
            str.push_back(ch == 0 ? u'?' : ch);
        }
        app.WriteProfileString(strSection, strEntry, CString(str.c_str()));
        m_arrWritten.push_back({strSection, strEntry});
    }
}

CListStyleInput::~CListStyleInput()
{
    // A value written twice is deleted at its first record; the second finds nothing.
    CWinApp& app = ListStyleFuzzApp();
    // A null text deletes the entry, whether it was written as an integer or as a text.
    for (const Written& written : m_arrWritten)
        app.WriteProfileString(written.strSection, written.strEntry, nullptr);
}

std::vector<std::vector<uint8_t>> MakeListStyleSeeds()
{
    std::vector<std::vector<uint8_t>> arrSeeds;
    // Two styles as the program writes them.
    std::vector<uint8_t> written;
    AppendInt(written, kListStyleFuzzRoot, 0, 0, 2);
    for (int nStyle = 0; nStyle < 2; ++nStyle) {
        AppendText(written, static_cast<uint8_t>(nStyle), kLevels, 0, u"章节样式");
        for (int nLevel = 0; nLevel < kLevels; ++nLevel) {
            const auto byStyle = static_cast<uint8_t>(nStyle);
            const auto byLevel = static_cast<uint8_t>(nLevel);
            AppendText(written, byStyle, byLevel, 0, u"Wingdings");
            AppendText(written, byStyle, byLevel, 1, u"");
            // The levels run from 0 to 8, so the modulo leaves them unchanged here.
            AppendInt(written, byStyle, byLevel, 2, nLevel % 11);
            AppendInt(written, byStyle, byLevel, 3, 0x6C);
            AppendInt(written, byStyle, byLevel, 4, 2);
            AppendInt(written, byStyle, byLevel, 5, 75 * nLevel);
            AppendInt(written, byStyle, byLevel, 6, 1);
            AppendInt(written, byStyle, byLevel, 7, 1);
        }
    }
    arrSeeds.push_back(written);
    // Texts longer than their fields and an absurd count.
    std::vector<uint8_t> longTexts;
    AppendInt(longTexts, kListStyleFuzzRoot, 0, 0, INT_MAX);
    AppendText(longTexts, 0, kLevels, 0, std::u16string(600, u'名'));
    AppendText(longTexts, 0, 0, 0, std::u16string(300, u'W'));
    AppendText(longTexts, 0, 0, 1, std::u16string(1000, u'/'));
    arrSeeds.push_back(longTexts);
    // Numbers at the ends of their range, and a chain from a negative count.
    std::vector<uint8_t> absurd;
    AppendInt(absurd, kListStyleFuzzRoot, 0, 0, -5);
    AppendInt(absurd, 0, 0, 2, INT_MIN);
    AppendInt(absurd, 0, 0, 3, 0x7FFFFFFF);
    AppendInt(absurd, 0, 0, 5, INT_MIN);
    // The last level of style 3, entry 6: an nStart of -1.
    AppendInt(absurd, 3, 8, 6, -1);
    arrSeeds.push_back(absurd);
    return arrSeeds;
}
