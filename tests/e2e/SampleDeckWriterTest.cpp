// The sample deck's writer runs the program's own code, which loads libraries from the program
// folder as it runs. Started from a program folder that lacks the dialog library, which paints
// the triangles slide's colour control, it leaves no deck behind and fails, so that the build
// stops there rather than hand the tests a deck whose triangle lost its colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/e2e/E2eSupport.h"

namespace sample_deck_writer_test {

class SampleDeckWriterRun : public e2e::E2eTest {
protected:
    // A program folder of its own holding every entry of the writer's folder but the one named:
    // files by a hard link (a copy where none can be made), so that the writer finds this
    // folder as its own; folders by a symbolic link.
    std::filesystem::path ProgramFolderWithout(const char* pszLeftOut)
    {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(LUMORA_SAMPLE_WRITER).parent_path();
        const fs::path folder = fs::path(m_strRoot) / "program";
        fs::create_directory(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            const fs::path name = entry.path().filename();
            if (name == pszLeftOut)
                continue;
            std::error_code error;
            if (entry.is_directory()) {
                fs::create_directory_symlink(entry.path(), folder / name, error);
            } else {
                fs::create_hard_link(entry.path(), folder / name, error);
                if (error)
                    fs::copy_file(entry.path(), folder / name, error);
            }
            EXPECT_FALSE(error) << name << ": " << error.message();
        }
        return folder;
    }
};

TEST_F(SampleDeckWriterRun, WithoutTheDialogLibraryWritesNoDeckAndFails)
{
    const std::filesystem::path folder = ProgramFolderWithout("Orvane.dll");
    const std::filesystem::path writer = folder / std::filesystem::path(LUMORA_SAMPLE_WRITER).filename();
    const std::string strDeck = DocPath("Sample.lmd");
    const e2e::ChildResult result = e2e::RunProgramFile(writer.string(), {strDeck});
    EXPECT_EQ(result.nExitCode, 1) << result.strErr;
    EXPECT_NE(result.strErr.find("Can't load Orvane.dll"), std::string::npos) << "the load failed";
    EXPECT_NE(result.strErr.find("library loads failed"), std::string::npos) << "and the writer says why" << result.strErr;
    EXPECT_FALSE(e2e::FileExists(strDeck)) << "no deck is left behind";
}

} // namespace sample_deck_writer_test
