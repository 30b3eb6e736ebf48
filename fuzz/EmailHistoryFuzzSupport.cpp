/*
 * Turns fuzz bytes into registry values under the e-mail history key, and builds seed inputs in
 * the same layout. WriteEmailHistoryInput recreates the key, then walks the records with Reader,
 * which checks and consumes in separate steps. The Append helpers are the writing side, so a
 * change to the record layout has to be made in both.
 */
#include "fuzz/EmailHistoryFuzzSupport.h"

#include <algorithm>
#include <string>

#include "platform/base/Registry.h"
#include "platform/base/System.h"
#include "textdialogs/HyperLinkHistory.h"

namespace email_history_fuzz {

struct Reader {
    const uint8_t* pData;
    size_t nSize;
    size_t nPos = 0;

    // Checks without advancing. Word does no check of its own, so a successful Take must cover its
    // two bytes first.
    bool Take(size_t nBytes) const { return nPos + nBytes <= nSize; }
    uint16_t Word()
    {
        const uint16_t n = static_cast<uint16_t>(pData[nPos] | (pData[nPos + 1] << 8));
        nPos += 2;
        return n;
    }
};

void AppendWord(std::vector<uint8_t>& arr, size_t n)
{
    // Keeps the low 16 bits, so a name or data block has to stay under 65536 for its count to be
    // right.
    arr.push_back(static_cast<uint8_t>(n & 0xFF));
    arr.push_back(static_cast<uint8_t>((n >> 8) & 0xFF));
}

void AppendRecord(std::vector<uint8_t>& arr, uint8_t nType, const std::u16string& strName, const std::vector<uint8_t>& arrData)
{
    arr.push_back(nType);
    AppendWord(arr, strName.size());
    for (char16_t ch : strName)
        AppendWord(arr, ch);
    AppendWord(arr, arrData.size());
    arr.insert(arr.end(), arrData.begin(), arrData.end());
}

std::vector<uint8_t> TextBytes(const std::u16string& str, bool bTerminated)
{
    std::vector<uint8_t> arr;
    for (char16_t ch : str)
        AppendWord(arr, ch);
    if (bTerminated)
        AppendWord(arr, 0);
    return arr;
}

} // namespace email_history_fuzz

size_t WriteEmailHistoryInput(const uint8_t* pData, size_t nSize)
{
    using namespace email_history_fuzz;
    // The old key goes first, so that values from the previous input do not mix with this one's.
    RegDeleteTree(HKEY_CURRENT_USER, kEmailHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailHistoryKey);
    // An empty history made the way the dialog makes it: a volatile key, so a run saves nothing.
    WriteLinkHistory(kEmailHistoryKey, {});
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kEmailHistoryKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return 0;
    size_t nLongest = 0;
    Reader reader{pData, nSize};
    // Three bytes are the type and the name's count; one or two bytes left at the end are ignored.
    while (reader.Take(3)) {
        const uint8_t nType = pData[reader.nPos++];
        const size_t nNameUnits = reader.Word();
        // The extra 2 covers the data count after the name, so the reads below need no further
        // check. A name of 6 units needs 14 bytes here.
        if (!reader.Take(nNameUnits * 2 + 2))
            break;
        std::u16string strName;
        for (size_t i = 0; i < nNameUnits; ++i)
            strName += static_cast<char16_t>(reader.Word());
        const size_t nBytes = reader.Word();
        if (!reader.Take(nBytes))
            break;
        // The bytes go in as they are, so text may have an odd length or lack a terminator. A
        // repeated name replaces the earlier value, while nLongest still counts the replaced one.
        RegSetValueEx(hKey, strName.c_str(), 0, (nType & 1) != 0 ? REG_BINARY : REG_SZ, pData + reader.nPos,
                      static_cast<DWORD>(nBytes));
        reader.nPos += nBytes;
        nLongest = std::max(nLongest, nBytes);
    }
    RegCloseKey(hKey);
    return nLongest;
}

std::vector<std::vector<uint8_t>> MakeEmailHistorySeeds()
{
    using namespace email_history_fuzz;
    std::vector<std::vector<uint8_t>> arrSeeds;
    std::vector<uint8_t> arrWritten;
    AppendRecord(arrWritten, 0, u"Email0", TextBytes(u"mailto:a@b.c", false));
    AppendRecord(arrWritten, 0, u"Email1", TextBytes(u"mailto:老师@学校.cn?subject=作业", false));
    arrSeeds.push_back(arrWritten);
    std::vector<uint8_t> arrOdd;
    std::vector<uint8_t> arrOddBytes = TextBytes(u"mailto:x", false);
    // Eight units make 16 bytes, and this one makes 17, so the last unit is half there.
    arrOddBytes.push_back(0x41);
    AppendRecord(arrOdd, 1, u"Odd", arrOddBytes);
    AppendRecord(arrOdd, 0, u"Terminated", TextBytes(u"mailto:t", true));
    AppendRecord(arrOdd, 0, u"Empty", {});
    arrSeeds.push_back(arrOdd);
    std::vector<uint8_t> arrLongName;
    // The lengths 300 and 259 lie on either side of a 260-unit name buffer, which 259 units and a
    // terminator just fill.
    AppendRecord(arrLongName, 0, std::u16string(300, u'n'), TextBytes(u"mailto:hidden", false));
    AppendRecord(arrLongName, 0, std::u16string(259, u'm'), TextBytes(u"mailto:fits", false));
    // 2000 units make a value of 4000 bytes.
    AppendRecord(arrLongName, 0, u"Email9", TextBytes(std::u16string(2000, u'z'), false));
    arrSeeds.push_back(arrLongName);
    return arrSeeds;
}
