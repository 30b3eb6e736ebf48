// User list styles in the profile section "List": one section per style and per level.

#include "platform/ui/WinApp.h"
#include "textdialogs/BulletListStylePage.h"

namespace bullet_list_style_profile {

constexpr LPCWSTR kSection = u"List";
constexpr LPCWSTR kCountEntry = u"theNumber";
// Longest texts kept, without the terminator: ReadText adds one, so a cut of 31 needs a buffer of
// 32 units.
constexpr int kFaceCut = 31;
constexpr int kTextCut = 259;
constexpr double kPositionScale = 100.0;

int ReadInt(CWinApp* pApp, const CString& strSection, LPCWSTR pszEntry, int nDefault)
{
    return static_cast<int>(pApp->GetProfileInt(strSection, pszEntry, nDefault));
}

void ReadText(CWinApp* pApp, const CString& strSection, LPCWSTR pszEntry, WCHAR* pszOut, int nCut)
{
    const CString str = pApp->GetProfileString(strSection, pszEntry, u"");
    CopyListText(pszOut, nCut + 1, str);
}

// The integers are chained: each one's default is the value read just before it.
int ReadLevel(CWinApp* pApp, const CString& strSection, LISTLEVEL& level, int nDefault)
{
    ReadText(pApp, strSection, u"lfFaceName", level.szSymbolFace, kFaceCut);
    ReadText(pApp, strSection, u"tzPicName", level.szPicture, kTextCut);
    // The order of these reads is part of the result. If nStyle is 2 and the other integers are
    // absent, symbol, charset, start number and kind become 2 as well, and the position becomes
    // 0.02.
    level.nStyle = ReadInt(pApp, strSection, u"nStyle", nDefault);
    level.wSymbol = static_cast<WORD>(ReadInt(pApp, strSection, u"wszSymbol", level.nStyle));
    level.nCharset = ReadInt(pApp, strSection, u"dwCharset", level.wSymbol);
    const int nPosition = ReadInt(pApp, strSection, u"fFirstIndent", level.nCharset);
    level.fNumberPosition = static_cast<float>(nPosition / 100.0);
    // The chain goes on with the stored integer, not with the position divided by 100.
    level.nStart = ReadInt(pApp, strSection, u"nStart", nPosition);
    level.nKind = ReadInt(pApp, strSection, u"nType", level.nStart);
    // The caller passes this value on as the first default of the next level.
    return level.nKind;
}

void WriteLevel(CWinApp* pApp, const CString& strSection, const LISTLEVEL& level)
{
    CString strFace(level.szSymbolFace), strPicture(level.szPicture);
    pApp->WriteProfileString(strSection, u"lfFaceName", strFace);
    pApp->WriteProfileString(strSection, u"tzPicName", strPicture);
    pApp->WriteProfileInt(strSection, u"nStyle", level.nStyle);
    pApp->WriteProfileInt(strSection, u"wszSymbol", level.wSymbol);
    pApp->WriteProfileInt(strSection, u"dwCharset", level.nCharset);
    // Positions are stored in hundredths because the profile takes integers: 0.75 is written as 75
    // and read back as 0.75.
    pApp->WriteProfileInt(strSection, u"fFirstIndent", static_cast<int>(static_cast<double>(level.fNumberPosition) * kPositionScale));
    pApp->WriteProfileInt(strSection, u"nStart", level.nStart);
    pApp->WriteProfileInt(strSection, u"nType", level.nKind);
}

} // namespace bullet_list_style_profile

// With a null pList the call just reports the count, which the page constructor asks for first.
// nIndex is not checked against that count. Without an application object the answer is 0.
int CBulletListStylePage::ReadListStyle(int nIndex, LISTSTYLE* pList)
{
    using namespace bullet_list_style_profile;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 0;
    const int nCount = static_cast<int>(pApp->GetProfileInt(kSection, kCountEntry, 0));
    if (pList == nullptr)
        return nCount;
    ReadText(pApp, StyleSection(nIndex), u"listName", pList->szName, kTextCut);
    // The chain of defaults starts from the style count and runs on through the nine levels.
    int nDefault = nCount;
    for (int i = 0; i < kListLevelCount; ++i)
        nDefault = ReadLevel(pApp, LevelSection(nIndex, i), pList->arrLevels[i], nDefault);
    return nCount;
}

void CBulletListStylePage::WriteListStyle(int nIndex, const LISTSTYLE* pList)
{
    using namespace bullet_list_style_profile;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pList == nullptr || nIndex < 0)
        return;
    const int nCount = static_cast<int>(pApp->GetProfileInt(kSection, kCountEntry, 0));
    // The count grows only when the index lies beyond it: with three styles stored, writing index
    // 1 leaves 3 and writing index 3 makes it 4.
    if (nIndex >= nCount)
        pApp->WriteProfileInt(kSection, kCountEntry, nIndex + 1);
    pApp->WriteProfileString(StyleSection(nIndex), u"listName", CString(pList->szName));
    for (int i = 0; i < kListLevelCount; ++i)
        WriteLevel(pApp, LevelSection(nIndex, i), pList->arrLevels[i]);
}

CString CBulletListStylePage::StyleSection(int nIndex)
{
    CString str;
    str.Format(u"List\\list%d", nIndex);
    return str;
}

// Both indices count from 0, so the ninth level of the first style is List\list0\level8.
CString CBulletListStylePage::LevelSection(int nIndex, int nLevel)
{
    CString str;
    str.Format(u"List\\list%d\\level%d", nIndex, nLevel);
    return str;
}
