/*
 * Sets a program's arguments, parses them through the application object and checks the resulting
 * command, file name and splash flag, then the printer fields of a print-to call.
 */
#include "platform/ui/CommandLineInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinApp.h"

namespace {

struct CommandLineCase {
    std::vector<const char*> arrArgs;
    int nShellCommand;
    const char16_t* pszFile;
    BOOL bShowSplash;
};

// A leading slash marks either a switch or a path: /unknown is skipped and the file after it still
// opens, while /home/user/课件.lmd is itself the file. With no arguments at all the command is
// FileNew.
const CommandLineCase kCases[] = {
    {{}, CCommandLineInfo::FileNew, u"", TRUE},
    {{"课件.lmd"}, CCommandLineInfo::FileOpen, u"课件.lmd", TRUE},
    {{"/p", "a.lmd"}, CCommandLineInfo::FilePrint, u"a.lmd", TRUE},
    {{"-nosplash", "a.lmd"}, CCommandLineInfo::FileOpen, u"a.lmd", FALSE},
    {{"/Embedding"}, CCommandLineInfo::FileNothing, u"", FALSE},
    {{"/dde"}, CCommandLineInfo::FileDDE, u"", FALSE},
    {{"/unknown", "b.lmd"}, CCommandLineInfo::FileOpen, u"b.lmd", TRUE},
    {{"/home/user/课件.lmd"}, CCommandLineInfo::FileOpen, u"/home/user/课件.lmd", TRUE},
    {{"/p", "/tmp/a.lmd"}, CCommandLineInfo::FilePrint, u"/tmp/a.lmd", TRUE},
};

TEST(CommandLineInfo, ArgumentsBecomeTheShellCommandAndFile)
{
    for (const CommandLineCase& c : kCases) {
        SCOPED_TRACE(c.arrArgs.empty() ? "(none)" : c.arrArgs.front());
        // The first argument is the program's own name and must not be taken for a file.
        std::vector<const char*> argv{"Lumora"};
        argv.insert(argv.end(), c.arrArgs.begin(), c.arrArgs.end());
        LumoraSetCommandLineArguments(static_cast<int>(argv.size()), argv.data());
        CWinApp app(u"Lumora");
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
        EXPECT_EQ(info.m_strFileName, CString(c.pszFile));
        EXPECT_EQ(info.m_bShowSplash, c.bShowSplash);
    }
    // Print-to takes the printer, driver and port after the file.
    const char* argv[] = {"Lumora", "/pt", "a.lmd", "打印机", "驱动", "端口"};
    LumoraSetCommandLineArguments(6, argv);
    CWinApp app(u"Lumora");
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(info.m_strPrinterName, CString(u"打印机"));
    EXPECT_EQ(info.m_strDriverName, CString(u"驱动"));
    EXPECT_EQ(info.m_strPortName, CString(u"端口"));
    // The arguments are shared beyond this test, and argv is about to go out of scope.
    LumoraSetCommandLineArguments(0, nullptr);
}

} // namespace
