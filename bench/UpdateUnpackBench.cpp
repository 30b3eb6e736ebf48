// The update program's unpacking of a download: streamed from the packed file to the output in
// blocks and digested from disk, against the whole file unpacked in memory and digested there.
// Both give the same digest; the streamed form holds one block instead of the whole file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "helpers/updater/FileDigest.h"
#include "helpers/updater/GzipModule.h"

namespace {

constexpr size_t kPlainBytes = 64u << 20;

// Text-like data that packs about as well as program files do.
std::vector<unsigned char> PlainData()
{
    std::vector<unsigned char> arrData(kPlainBytes);
    unsigned nState = 12345;
    for (size_t i = 0; i < arrData.size(); ++i) {
        nState = nState * 1103515245u + 12345u;
        arrData[i] = static_cast<unsigned char>("abcdefghij klmnop\n"[(nState >> 16) % 18]);
    }
    return arrData;
}

}  // namespace

int main()
{
    const char* pszRoot = std::getenv("TMPDIR");
    std::string strFolder = std::string(pszRoot != nullptr && *pszRoot ? pszRoot : "/tmp") + "/unpack-bench-XXXXXX";
    if (::mkdtemp(strFolder.data()) == nullptr)
        return 1;
    const std::string strPacked = strFolder + "/file.gz", strOutput = strFolder + "/file";
    const std::vector<unsigned char> arrPlain = PlainData();
    if (!fenwold::GzipPackBuffer(strPacked, arrPlain.data(), arrPlain.size()))
        return 1;

    std::string strStreamed, strWhole;
    benchcompare::CBenchReport report("update unpack");
    benchcompare::Work work;
    work.strWork = "unpack and digest 64 MiB, streamed";
    work.strReference = "whole in memory";
    work.nRounds = 5;
    report.Compare(
        work,
        [&] { strStreamed = fenwold::GzipUnpackFile(strPacked, strOutput) ? fenwold::Sha256FileHex(strOutput) : ""; },
        [&] {
            std::vector<unsigned char> arrOut;
            strWhole = fenwold::GzipUnpackToBuffer(strPacked, arrOut) ? fenwold::Sha256BufferHex(arrOut.data(), arrOut.size()) : "";
        },
        [&] { return !strStreamed.empty() && strStreamed == strWhole; });
    ::unlink(strPacked.c_str());
    ::unlink(strOutput.c_str());
    ::rmdir(strFolder.c_str());
    return report.ExitStatus();
}
