// Builds the installed pinyin dictionary "CPingYin.dic" from the readings of the Unicode Han
// database (kMandarin, then kHanyuPinyin): every character of the basic ideograph and
// compatibility blocks gets its first reading; further readings of the common (GB2312)
// characters, the first readings of the rarer block and the remaining readings follow in that
// order of preference until the file holds kFileEntries, which leaves the users room to add.
//
//     make_pinyin_dictionary <Unihan_Readings.txt.bz2> <CPingYin.dic>

#include <bzlib.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/PinYinFileFormat.h"

namespace {

constexpr std::size_t kFileEntries = 28000;

// nOrder 0 is the preferred reading; TierOf ranks by it, and the final sort uses it to order the
// readings of one character.
struct Reading {
    char16_t ch;
    int nOrder;   // place among the character's readings
    std::u16string strPinYin;
};

// An unreadable, damaged or cut-off file yields an empty string, so a partial database is not
// mistaken for a whole one.
std::string ReadCompressed(const char* pszPath)
{
    FILE* pFile = std::fopen(pszPath, "rb");
    if (pFile == nullptr)
        return std::string();
    int nError = BZ_OK;
    BZFILE* pBz = BZ2_bzReadOpen(&nError, pFile, 0, 0, nullptr, 0);
    std::string strText;
    char buffer[1 << 16];
    while (nError == BZ_OK) {
        // The last bytes can come in the same call that reports BZ_STREAM_END, so they are
        // appended before the loop tests nError.
        const int n = BZ2_bzRead(&nError, pBz, buffer, sizeof(buffer));
        if (n > 0)
            strText.append(buffer, static_cast<std::size_t>(n));
    }
    // Taken before BZ2_bzReadClose overwrites nError.
    const bool bComplete = nError == BZ_STREAM_END;
    BZ2_bzReadClose(&nError, pBz);
    std::fclose(pFile);
    return bComplete ? strText : std::string();
}

// Decodes UTF-8 by its lead byte: 0xC4 0x81 gives (4 << 6) | 1 = 0x101. Code points above 0xFFFF
// are dropped, since one unit cannot hold them.
std::u16string Utf16(const std::string& str)
{
    std::u16string strOut;
    for (std::size_t i = 0; i < str.size();) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        char32_t cp = c;
        int nMore = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            nMore = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            nMore = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            nMore = 1;
        }
        // The size test keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k <= nMore && i + k < str.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(str[i + k]) & 0x3F);
        i += static_cast<std::size_t>(nMore) + 1;
        if (cp <= 0xFFFF)
            strOut.push_back(static_cast<char16_t>(cp));
    }
    return strOut;
}

bool IsGb2312(char16_t ch)
{
    // Opened once and kept for the whole run. If iconv has no such converter, every character
    // answers false and all further readings fall to the last tier.
    static iconv_t s_conv = iconv_open("GB2312", "UTF-16LE");
    if (s_conv == reinterpret_cast<iconv_t>(-1))
        return false;
    char in[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    char out[8];
    char* pIn = in;
    char* pOut = out;
    std::size_t nIn = 2;
    std::size_t nOut = sizeof(out);
    // Puts the shared converter back in its initial state, so nothing of the previous character
    // carries over.
    iconv(s_conv, nullptr, nullptr, nullptr, nullptr);
    return iconv(s_conv, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) && nIn == 0;
}

bool IsBasicBlock(char16_t ch)
{
    return (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF);
}

// Wider than IsBasicBlock: U+3400 is kept, but its first reading ranks in tier 2.
bool IsKeptBlock(char16_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF);
}

// A repeated reading keeps its first place, so the index in the vector is the reading's order. The
// length limit applies to UTF-16 units, after decoding.
void AddReading(std::vector<std::u16string>& arrReadings, const std::string& strUtf8)
{
    const std::u16string str = Utf16(strUtf8);
    if (str.empty() || str.size() > static_cast<std::size_t>(pinyin_file::kMaxPinYinUnits))
        return;
    if (std::find(arrReadings.begin(), arrReadings.end(), str) == arrReadings.end())
        arrReadings.push_back(str);
}

// Per character: the kMandarin readings first, then the kHanyuPinyin ones not yet listed.
std::map<char16_t, std::vector<std::u16string>> ParseReadings(const std::string& strText)
{
    // Collected apart so that the order of the input lines cannot put a kHanyuPinyin reading ahead
    // of a kMandarin one.
    std::map<char16_t, std::vector<std::string>> mandarin;
    std::map<char16_t, std::vector<std::string>> hanyu;
    std::istringstream in(strText);
    std::string strLine;
    while (std::getline(in, strLine)) {
        if (strLine.size() < 3 || strLine[0] != 'U' || strLine[1] != '+')
            continue;
        const std::size_t nTab1 = strLine.find('\t');
        // npos + 1 would wrap to 0 and search again from the start of the line, hence the test.
        const std::size_t nTab2 = nTab1 == std::string::npos ? nTab1 : strLine.find('\t', nTab1 + 1);
        if (nTab2 == std::string::npos)
            continue;
        const unsigned long cp = std::strtoul(strLine.substr(2, nTab1 - 2).c_str(), nullptr, 16);
        // The range is checked before the cast, which would turn U+24E00 into U+4E00.
        if (cp > 0xFFFF || !IsKeptBlock(static_cast<char16_t>(cp)))
            continue;
        const std::string strField = strLine.substr(nTab1 + 1, nTab2 - nTab1 - 1);
        std::istringstream values(strLine.substr(nTab2 + 1));
        std::string strValue;
        while (values >> strValue) {
            if (strField == "kMandarin") {
                mandarin[static_cast<char16_t>(cp)].push_back(strValue);
            } else if (strField == "kHanyuPinyin") {
                // "location,location:reading,reading"
                std::istringstream readings(strValue.substr(strValue.find(':') + 1));
                std::string strReading;
                // A value "1.1:a,b" yields a and b. Without a colon npos + 1 is 0, and the whole
                // value is split.
                while (std::getline(readings, strReading, ','))
                    hanyu[static_cast<char16_t>(cp)].push_back(strReading);
            }
        }
    }
    std::map<char16_t, std::vector<std::u16string>> readings;
    for (const auto& [ch, arr] : mandarin)
        for (const std::string& str : arr)
            AddReading(readings[ch], str);
    for (const auto& [ch, arr] : hanyu)
        for (const std::string& str : arr)
            AddReading(readings[ch], str);
    return readings;
}

// Lower tiers are kept first when the file is full.
int TierOf(char16_t ch, int nOrder)
{
    // A second reading of a GB2312 character (1) thus outranks the first reading of U+3400 (2).
    if (nOrder == 0)
        return IsBasicBlock(ch) ? 0 : 2;
    return IsGb2312(ch) ? 1 : 3;
}

std::vector<Reading> ChooseEntries(const std::map<char16_t, std::vector<std::u16string>>& readings)
{
    std::vector<std::pair<int, Reading>> arrRanked;
    for (const auto& [ch, arr] : readings)
        for (std::size_t i = 0; i < arr.size(); ++i)
            arrRanked.push_back({TierOf(ch, static_cast<int>(i)), Reading{ch, static_cast<int>(i), arr[i]}});
    // Stability keeps code point and reading order within a tier, so the cut below falls on the
    // highest characters of the last tier reached.
    std::stable_sort(arrRanked.begin(), arrRanked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (arrRanked.size() > kFileEntries)
        arrRanked.resize(kFileEntries);
    std::vector<Reading> arrEntries;
    for (const auto& ranked : arrRanked)
        arrEntries.push_back(ranked.second);
    // Brings the chosen entries back into character order. Character and order together are
    // unique, so a plain sort is enough.
    std::sort(arrEntries.begin(), arrEntries.end(), [](const Reading& a, const Reading& b) {
        return a.ch != b.ch ? a.ch < b.ch : a.nOrder < b.nOrder;
    });
    return arrEntries;
}

void PutWord(std::string& image, std::uint16_t n)
{
    image.push_back(static_cast<char>(n & 0xFF));
    image.push_back(static_cast<char>(n >> 8));
}

std::string FileImage(const std::vector<Reading>& arrEntries)
{
    std::string image;
    const std::uint32_t nCount = static_cast<std::uint32_t>(arrEntries.size());
    for (int i = 0; i < pinyin_file::kCountBytes; ++i)
        image.push_back(static_cast<char>((nCount >> (8 * i)) & 0xFF));
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const Reading& entry = arrEntries[i];
        // The entry's index goes into the scrambling, so the entries must already stand in their
        // final order.
        PutWord(image, pinyin_file::Scramble(entry.ch, i));
        // One byte, counted in units and not scrambled: a reading of three units makes an entry of
        // 2 + 1 + 6 = 9 bytes.
        image.push_back(static_cast<char>(entry.strPinYin.size()));
        for (char16_t unit : entry.strPinYin)
            PutWord(image, pinyin_file::Scramble(unit, i));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Unihan_Readings.txt.bz2> <CPingYin.dic>\n", argv[0]);
        return 2;
    }
    const std::string strText = ReadCompressed(argv[1]);
    const auto readings = ParseReadings(strText);
    // Also catches a database that could not be read, as ReadCompressed then returns an empty
    // text.
    if (readings.empty()) {
        std::fprintf(stderr, "%s: no readings in %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string image = FileImage(ChooseEntries(readings));
    // Written beside the target and renamed at the end, so a failed write leaves an existing
    // dictionary in place.
    const std::string strTemp = std::string(argv[2]) + ".new";
    {
        std::ofstream out(strTemp, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        // Flushed by hand because the destructor reports no error; the end of the block closes the
        // file before the rename.
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], strTemp.c_str());
            return 1;
        }
    }
    if (std::rename(strTemp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
