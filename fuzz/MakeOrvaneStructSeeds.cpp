// Writes the seeds of the structure exports' fuzz target into the folder given: typed values
// inside and outside the bond's width limit, polyline texts against rooms of none, two and
// many points, full-length mark texts and long surface formulas.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/OrvaneSeedWriter.h"

using namespace orvane_seeds;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeOrvaneStructSeeds <folder>\n");
        return 2;
    }
    const std::string strFolder = argv[1];
    int n = 0;
    for (const char16_t* pszValue : {u"250", u"-300", u"1.5", u" 0.355 毫米", u"1e308", u"abc", u"-0.0005"}) {
        std::vector<char> arr;
        AppendText(arr, pszValue);
        Write(strFolder, "value-" + std::to_string(n++), 0, arr);
    }
    const struct {
        int nCapacity;
        const char16_t* pszText;
    } kPolylines[] = {{2, u"1, 2\r\n3, 4\r\n5, 6\r\n"}, {0, u"1, 2\r\n"}, {8192, u"1.5,\t-2e3\n7 8\n9"}, {-1, u""}};
    n = 0;
    for (const auto& polyline : kPolylines) {
        std::vector<char> arr;
        Append(arr, polyline.nCapacity);
        AppendText(arr, polyline.pszText);
        Write(strFolder, "polyline-" + std::to_string(n++), 1, arr);
    }
    std::vector<char> arrMark;
    Append(arrMark, static_cast<unsigned char>(0x41));
    AppendText(arrMark, std::u16string(160, u'甲'));
    AppendText(arrMark, std::u16string(32, u'2'));
    AppendText(arrMark, std::u16string(32, u'3'));
    Write(strFolder, "mark-0", 2, arrMark);
    std::vector<char> arrSurface;
    Append(arrSurface, static_cast<unsigned char>(0x20));
    AppendText(arrSurface, std::u16string(5000, u'x'));
    AppendText(arrSurface, u"sin(x)*cos(z)");
    Write(strFolder, "surface-0", 3, arrSurface);
    return 0;
}
