// Writes the seed corpus of the pinyin dictionary reader: small dictionary files in the form
// the program writes, one with several readings of a character and one with an over-long
// reading, into the folder given.

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "text/PinYinFileFormat.h"

namespace {

using Entries = std::vector<std::pair<char16_t, std::u16string>>;

std::string Image(const Entries& entries)
{
    std::string image;
    const std::uint32_t nCount = static_cast<std::uint32_t>(entries.size());
    for (int i = 0; i < pinyin_file::kCountBytes; ++i)
        image.push_back(static_cast<char>((nCount >> (8 * i)) & 0xFF));
    auto word = [&](std::uint16_t n) {
        image.push_back(static_cast<char>(n & 0xFF));
        image.push_back(static_cast<char>(n >> 8));
    };
    for (std::uint32_t i = 0; i < nCount; ++i) {
        word(pinyin_file::Scramble(entries[i].first, i));
        image.push_back(static_cast<char>(entries[i].second.size()));
        for (char16_t unit : entries[i].second)
            word(pinyin_file::Scramble(unit, i));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string strFolder = argv[1];
    const std::vector<std::pair<const char*, Entries>> seeds = {
        {"empty.dic", {}},
        {"three.dic", {{u'一', u"yī"}, {u'行', u"xíng"}, {u'行', u"h\u01CEng"}}},
        {"long.dic", {{u'中', u"zhōngzhōngzhōng"}, {u'马', u"m\u01CE"}}},
    };
    for (const auto& [pszName, entries] : seeds) {
        const std::string image = Image(entries);
        std::ofstream out(strFolder + "/" + pszName, std::ios::binary);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], pszName);
            return 1;
        }
    }
    return 0;
}
