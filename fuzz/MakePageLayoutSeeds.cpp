// Writes the seeds of the page layout fuzz target into the folder given: pairs of records
// before and after one edit of each kind the page setup and columns dialogs make, from A4
// with one, three equal and two unequal columns, and records far outside every range.

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialoglib/PageLayout.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePageLayoutSeeds <page layout folder>\n");
        return 2;
    }
    PAGE_LAYOUT a4{};
    a4.width = 210000;
    a4.height = 297000;
    a4.marginLeft = a4.marginRight = 31800;
    a4.marginTop = a4.marginBottom = 25400;
    a4.columnCount = 1;
    a4.columnWidth[0] = 146400;
    PAGE_LAYOUT three = a4;
    three.columnCount = 3;
    three.equalColumns = 1;
    NormalizePageLayout(&three);
    PAGE_LAYOUT two = a4;
    two.columnCount = 2;
    two.columnWidth[0] = 94500;
    two.columnSpacing[0] = 15000;
    two.columnWidth[1] = 36900;
    PAGE_LAYOUT wild{};
    wild.width = INT_MAX;
    wild.height = INT_MIN;
    wild.marginLeft = INT_MAX;
    wild.marginRight = INT_MAX;
    wild.gutter = INT_MAX;
    wild.columnCount = 45;
    for (int i = 0; i < kPageLayoutMaxColumns; ++i)
        wild.columnWidth[i] = wild.columnSpacing[i] = i % 2 ? INT_MAX : INT_MIN;

    const std::vector<std::function<void(PAGE_LAYOUT&)>> edits = {
        [](PAGE_LAYOUT& p) { p.orientation ^= 1; },
        // Wraps on the record at the int range's end rather than overflowing.
        [](PAGE_LAYOUT& p) { p.width = static_cast<int>(static_cast<unsigned>(p.width) + 30000u); },
        [](PAGE_LAYOUT& p) { p.width = 60000; },
        [](PAGE_LAYOUT& p) { p.height = 60000; },
        [](PAGE_LAYOUT& p) { p.marginLeft = 190000; },
        [](PAGE_LAYOUT& p) { p.marginRight = 60000; },
        [](PAGE_LAYOUT& p) { p.marginTop = 280000; },
        [](PAGE_LAYOUT& p) { p.marginBottom = 280000; },
        [](PAGE_LAYOUT& p) { p.gutterPos = kGutterTop; },
        [](PAGE_LAYOUT& p) { p.gutterPos = kGutterRight; },
        [](PAGE_LAYOUT& p) { p.gutter = 20000; },
    };
    int n = 0;
    for (const PAGE_LAYOUT* pStart : {&a4, &three, &two, &wild}) {
        for (const auto& edit : edits) {
            PAGE_LAYOUT after = *pStart;
            edit(after);
            const int arrEdit[2] = {n % 3, 20000 + 1000 * n};
            std::ofstream out(std::string(argv[1]) + "/layout-" + std::to_string(n++), std::ios::binary);
            out.write(reinterpret_cast<const char*>(pStart), sizeof(PAGE_LAYOUT));
            out.write(reinterpret_cast<const char*>(&after), sizeof(after));
            out.write(reinterpret_cast<const char*>(arrEdit), sizeof(arrEdit));
        }
    }
    return 0;
}
