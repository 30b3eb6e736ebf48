// Feeds any host level and list to the bullets sheet the way the paragraph bullet export does:
// the host's number formats (code units 1..9 for the levels' numbers, any other units too) go
// into the sheet and come back. Untouched they must come back unit for unit; the sheet's own
// form must hold no code unit it converts; a format the user changed comes back converted.
//
// An input is ten texts (the single level's format, then the list's nine), each a count byte
// (taken modulo 24) and that many UTF-16 units little-endian; a text cut short ends the input.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "dialoglib/BulletExportRecords.h"
#include "fuzz/FuzzSetup.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_format_fuzz {

constexpr int kMostUnits = 24;

struct CReader {
    const uint8_t* pData;
    size_t nSize;
    size_t nAt = 0;
    CString NextText()
    {
        CString str;
        if (nAt >= nSize)
            return str;
        const int nUnits = pData[nAt++] % kMostUnits;
        for (int i = 0; i < nUnits && nAt + 1 < nSize; ++i, nAt += 2)
            str += CString(static_cast<WCHAR>(pData[nAt] | (pData[nAt + 1] << 8)), 1);
        return str;
    }
};

bool HoldsCodes(const CString& str, int nLast)
{
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] >= 1 && str[i] <= nLast)
            return true;
    return false;
}

// Made once: the sheet's pages read the profile when they are made.
CBulletsAndNumSheet& Sheet()
{
    static CBulletsAndNumSheet* pSheet = new CBulletsAndNumSheet(nullptr, 0);
    return *pSheet;
}

void CheckLevel(CBulletsAndNumSheet& sheet, const LISTLEVEL& host)
{
    for (int nPage : {kBulletSheetSymbol, kBulletSheetNumber}) {
        LISTLEVEL& inSheet = nPage == kBulletSheetSymbol ? sheet.GetSymbolLevel() : sheet.GetNumberLevel();
        if (HoldsCodes(inSheet.strFormat, 1))
            __builtin_trap();
        sheet.SetActivePageIndex(nPage);
        LISTLEVEL back;
        sheet.GetSingleLevel(&back);
        KeepHostLevelFormat(host, back);
        if (!(back.strFormat == host.strFormat))
            __builtin_trap();
    }
    // A format the user changed comes back in the host's form.
    LISTLEVEL& edited = sheet.GetNumberLevel();
    edited.strFormat = ListCodesToFormat(host.strFormat, 1) + u"%1)";
    const CString strExpected = ListFormatToCodes(edited.strFormat, 1);
    sheet.SetActivePageIndex(kBulletSheetNumber);
    LISTLEVEL back;
    sheet.GetSingleLevel(&back);
    KeepHostLevelFormat(host, back);
    if (!(back.strFormat == strExpected))
        __builtin_trap();
}

void CheckList(CBulletsAndNumSheet& sheet, const LISTSTYLE& host)
{
    for (const LISTLEVEL& level : sheet.GetMultiLevelList().arrLevels)
        if (HoldsCodes(level.strFormat, kListLevelCount))
            __builtin_trap();
    sheet.SetActivePageIndex(kBulletSheetMultiLevel);
    LISTSTYLE back;
    sheet.GetListStyle(&back);
    KeepHostListFormats(host, back);
    for (int i = 0; i < kListLevelCount; ++i)
        if (!(back.arrLevels[i].strFormat == host.arrLevels[i].strFormat))
            __builtin_trap();
}

} // namespace bullet_format_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using namespace bullet_format_fuzz;
    const CFuzzInputScope inputScope;
    CReader reader{pData, nSize};
    LISTLEVEL level;
    level.strFormat = reader.NextText();
    LISTSTYLE list;
    for (LISTLEVEL& listLevel : list.arrLevels)
        listLevel.strFormat = reader.NextText();
    CBulletsAndNumSheet& sheet = Sheet();
    sheet.SetListStyle(kBulletSheetMultiLevel, &list);
    sheet.SetSingleLevel(kBulletSheetNumber, &level);
    sheet.SetSingleLevel(kBulletSheetSymbol, &level);
    CheckLevel(sheet, level);
    CheckList(sheet, list);
    return 0;
}
