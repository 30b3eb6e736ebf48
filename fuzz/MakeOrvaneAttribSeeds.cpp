// Writes the seeds of the attribute exports' fuzz target into the folder given: formulas good
// and bad over ranges in and out of order, triangles that exist and that do not, library paths
// with and without trailing separators, and axis-label bytes.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/OrvaneSeedWriter.h"

using namespace orvane_seeds;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeOrvaneAttribSeeds <folder>\n");
        return 2;
    }
    const std::string strFolder = argv[1];
    const struct {
        double dStart, dEnd;
        const char16_t* pszFormula;
    } kFormulas[] = {{-6, 6, u"sin (x) + x ^ 2"}, {6, -6, u"x * (2"}, {0, 1e308, u"1/x"}, {-1, 1, u"log(x)"},
                     {-6, 6, u"x\u0e01"}};
    int n = 0;
    for (const auto& formula : kFormulas) {
        std::vector<char> arr;
        Append(arr, formula.dStart);
        Append(arr, formula.dEnd);
        AppendText(arr, formula.pszFormula);
        Write(strFolder, "formula-" + std::to_string(n++), 0, arr);
    }
    const int kTriangles[][3] = {{300, 400, 500}, {100, 200, 500}, {300, 400, 9000}, {-300, 400, 17999}, {1, 1, 1}};
    n = 0;
    for (const auto& triangle : kTriangles) {
        std::vector<char> arr;
        for (int nValue : triangle)
            Append(arr, nValue);
        Write(strFolder, "triangle-" + std::to_string(n++), 1, arr);
    }
    const std::u16string kPaths[][2] = {{u"D:\\new", u"C:\\lib\\pictures"}, {u"C:\\lib\\pictures2", u"C:\\lib\\pictures\\"},
                                        {u"/tmp/x/", u"/srv/lib/pictures"}, {u"", u"\\"}};
    n = 0;
    for (const auto& paths : kPaths) {
        std::vector<char> arr;
        AppendText(arr, paths[0]);
        // The folder takes a quarter of the input; pad it to that.
        while (arr.size() * 4 < (arr.size() + paths[1].size() * 2) || arr.size() % 2 != 0)
            Append(arr, u' ');
        AppendText(arr, paths[1]);
        Write(strFolder, "paths-" + std::to_string(n++), 2, arr);
    }
    const unsigned char kLabels[][6] = {{0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, {0xA9, 0x36, 0x7C, 0x06, 0x06, 0x03}};
    n = 0;
    for (const auto& labels : kLabels)
        Write(strFolder, "labels-" + std::to_string(n++), 3, std::vector<char>(labels, labels + 6));
    return 0;
}
