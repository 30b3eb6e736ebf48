// Writes the seed corpus of the hyperlink dialog's e-mail history reader. Usage:
// MakeOrvaneEmailHistorySeeds <output folder>.

#include <vector>

#include "dialoglib/HyperLinkEmailHistory.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    std::vector<std::vector<uint8_t>> arrSeeds;
    arrSeeds.push_back(SerializeEmailHistory({u"mailto:li@x.cn?subject=周报 1", u"mailto:a@b.c?subject="}));
    arrSeeds.push_back(SerializeEmailHistory({CString(u'a', 300), CString(u'b', 70000)}));
    std::vector<uint8_t> arrPadded = SerializeEmailHistory({u"mailto:x?subject=", u"mailto:y?subject=", u"mailto:z?subject="});
    arrPadded.resize(5000, 0);
    arrSeeds.push_back(arrPadded);
    // Two 8-bit links in code page 936, and a count far beyond the data.
    arrSeeds.push_back({2, 0, 0, 0, 3, 'm', 0xD6, 0xDC, 0});
    arrSeeds.push_back({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    return WriteSeedFolder(argc, argv, "MakeOrvaneEmailHistorySeeds", arrSeeds);
}
