// Writes the seed corpus of the favourites' ".url" line reader. Usage: MakeFavouriteUrlSeeds
// <output folder>.

#include <string>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"

namespace favourite_url_seeds {

// A literal passed here ends at its first zero byte, so UTF-16 text can't come through it.
std::vector<uint8_t> Bytes(const std::string& str) { return std::vector<uint8_t>(str.begin(), str.end()); }

} // namespace favourite_url_seeds

int main(int argc, char** argv)
{
    using favourite_url_seeds::Bytes;
    PrepareFuzzEnvironment();
    std::vector<std::vector<uint8_t>> arrSeeds;
    // The value itself contains a second "URL=".
    arrSeeds.push_back(Bytes("[InternetShortcut]\r\nURL=https://a.example/URL=b\r\nIconIndex=0\r\n"));
    arrSeeds.push_back(Bytes("\xEF\xBB\xBFurl=x\nURL=http://\xE8\xAF\xBE\n"));
    // 0xBF can't start a UTF-8 character, and no line end follows.
    arrSeeds.push_back(Bytes("URL=http://\xBF\xCE"));
    const std::u16string strWide = u"\xFEFF[InternetShortcut]\r\nURL=http://w\r\n";
    const auto* pWide = reinterpret_cast<const uint8_t*>(strWide.data());
    // Dropping one byte leaves 69 of 70, so the last UTF-16 unit is cut in half.
    arrSeeds.emplace_back(pWide, pWide + strWide.size() * 2 - 1);
    return WriteSeedFolder(argc, argv, "MakeFavouriteUrlSeeds", arrSeeds);
}
