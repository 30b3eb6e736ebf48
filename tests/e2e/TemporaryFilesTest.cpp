// The program's temporary files as a user meets them: the copies of a document's pictures that
// a run makes in the temporary folder go with the run, whatever the program was asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/TempFileList.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eSupport.h"

namespace temporary_files_test {

class TemporaryFiles : public e2e::E2eTest {
protected:
    std::string TempFolder() const { return m_strRoot + "/temp"; }
    // Everything below the temporary folder, folders included, as sorted paths under it.
    std::vector<std::string> LeftInTemp() const
    {
        std::vector<std::string> arrLeft;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(TempFolder(), error))
            arrLeft.push_back(std::filesystem::relative(entry.path(), TempFolder()).string());
        std::sort(arrLeft.begin(), arrLeft.end());
        return arrLeft;
    }
};

TEST_F(TemporaryFiles, RenderShowAndEditorLeaveNothingInTheTemporaryFolder)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    // The deck is written by this process, which ends its own copies as a run's exit does.
    DeleteClipboardTempFiles();
    struct Run {
        const char* pszWhat;
        std::vector<std::string> arrArguments;
    };
    const Run kRuns[] = {
        {"render", {"--render", "--size", "160x120", "--out", OutFolder() + "/render", strDeck}},
        {"show", {"--show", "--size", "160x120", "--slides", "1", "--out", OutFolder() + "/show", strDeck}},
        {"editor", {"--screenshot", OutFolder() + "/editor.png", strDeck}},
    };
    for (const Run& run : kRuns) {
        SCOPED_TRACE(run.pszWhat);
        const e2e::ChildResult result = e2e::RunProgram(run.arrArguments);
        ASSERT_EQ(result.nExitCode, 0) << result.strErr;
        EXPECT_EQ(LeftInTemp(), std::vector<std::string>()) << "the sample's pictures were copied there";
    }
}

} // namespace temporary_files_test
