// Writes the seed corpora of the recovery list and hand-over fuzz targets: a few valid inputs
// of each. Usage: MakeStartupSeeds <recovery list folder> <hand-over folder>.

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/RecoveryList.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/ui/HandOverMessage.h"

namespace {

bool WriteSeed(const std::string& strPath, const std::vector<unsigned char>& arrBytes)
{
    return WriteFuzzFile(strPath, arrBytes.data(), arrBytes.size());
}

} // namespace

// Both folders are filled in one run, and a failed seed does not stop the later ones; bOk gathers
// the results, so one failure anywhere makes the exit code 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeStartupSeeds <recovery list folder> <hand-over folder>\n");
        return 2;
    }
    const std::string strLists = argv[1];
    const std::string strHandOvers = argv[2];
    // The last field takes both 1 and 0 across these records.
    const std::vector<std::vector<RECOVERYRECORD>> arrLists = {
        {},
        {{u"/home/a/Deck.lmd", u"/home/a/~qx1A2B.lmd", 1}},
        {{u"/home/a/One.lmd", u"/home/a/~qx0001.lmd", 1}, {u"/home/a/Two.lmd", u"/home/a/~qx0002.lmd", 0}},
    };
    // This file has zero bytes and bypasses the formatter, whereas list-0 holds what
    // FormatRecoveryList makes of no records.
    bool bOk = WriteSeed(strLists + "/empty", {});
    // bOk stands last because && would otherwise skip the write after an earlier failure.
    for (size_t i = 0; i < arrLists.size(); ++i)
        bOk = WriteSeed(strLists + "/list-" + std::to_string(i), FormatRecoveryList(arrLists[i])) && bOk;

    const lumora::HandOverRequest kRequests[] = {
        {lumora::HandOverKind::New, u""},
        {lumora::HandOverKind::Open, u"/home/a/第一课.lmd"},
        {lumora::HandOverKind::Open, CString(u'a', 259)},
    };
    for (size_t i = 0; i < std::size(kRequests); ++i) {
        std::vector<unsigned char> arrBytes;
        // Formatting comes first since it fills arrBytes; a request it refuses gets no file, yet
        // the loop goes on.
        bOk = lumora::FormatHandOverMessage(kRequests[i], arrBytes) &&
              WriteSeed(strHandOvers + "/request-" + std::to_string(i), arrBytes) && bOk;
    }
    if (!bOk)
        std::fprintf(stderr, "MakeStartupSeeds: cannot write the seeds\n");
    return bOk ? 0 : 1;
}
