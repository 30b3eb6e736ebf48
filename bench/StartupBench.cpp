// The program's start-up and exit: InitProgramGlobals with ExitProgramGlobals, the pair as a
// program start builds and tears down its globals (type registry, class list, font list, math
// fonts, message library, pools, clipboard formats, ...). No peer exists: the figure is the
// number of start-ups per second, and the time of one pair is held under its bound.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/BenchCompare.h"
#include "framework/TypeRegistration.h"
#include "program/ProgramGlobals.h"

namespace {

// One start-up with its exit must stay within this.
constexpr double kPairBoundMs = 100.0;

std::string MakeScratchRoot()
{
    std::string strRoot = "/tmp/lumora-startup-bench-XXXXXX";
    if (::mkdtemp(strRoot.data()) == nullptr)
        return {};
    for (const char* pszVariable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
        ::setenv(pszVariable, strRoot.c_str(), 1);
    return strRoot;
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("start-up");
    const std::string strRoot = MakeScratchRoot();
    if (strRoot.empty()) {
        report.Fail("the bench's folders could not be made");
        return report.ExitStatus();
    }
    bool bBuilt = true;
    auto pair = [&bBuilt] {
        if (!InitProgramGlobals() || !AreObjectTypesRegistered())
            bBuilt = false;
        ExitProgramGlobals();
    };
    const benchcompare::Work work{"InitProgramGlobals + ExitProgramGlobals", "none", 0};
    const double fPerSecond = report.Throughput(work, pair, 1.0, "start-ups/s");
    if (!bBuilt)
        report.Fail("a start-up did not build the program's globals");
    const double fPairMs = fPerSecond > 0 ? 1000.0 / fPerSecond : 0;
    report.Record({"one start-up with its exit", "none", kPairBoundMs}, fPairMs, "ms");
    if (fPairMs > kPairBoundMs)
        report.Fail("a start-up with its exit takes longer than its bound");
    std::error_code error;
    std::filesystem::remove_all(strRoot, error);
    return report.ExitStatus();
}
