/*
 * Checks crash-tolerant saving against real files in a scratch folder. A CAtomicFile writes to a
 * temporary file beside the target on Open and Write, and Commit puts it in place; dropping the
 * object first leaves the target alone. Files with several hard links are instead rewritten in
 * place, with a pending copy and a marker that let a later open finish an interrupted save.
 * Interrupted writers are simulated by temporary files whose names carry the id of a reaped child
 * process. Modes, owners, symbolic links and error codes are checked along the way.
 */
#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "platform/base/PrivateFile.h"
#include "platform/base/SaveTempFiles.h"
#include "platform/base/tests/ScratchFolder.h"

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string AtomicTestRead(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Hidden entries count too, so leftover temporary files show up in the total. A folder that cannot
// be opened gives 0.
int AtomicTestEntries(const std::string& strFolder)
{
    int nCount = 0;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        // Each condition yields 0 or 1, which is added directly; "." and ".." add nothing.
        while (dirent* pEntry = ::readdir(pDir))
            nCount += std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0;
        ::closedir(pDir);
    }
    return nCount;
}

}  // namespace

TEST(AtomicFile, ThePreviousFileStaysWholeUntilTheNewOneIsCommitted)
{
    CScratchFolder scratch;
    const std::string strFolder = scratch.Native() + "/atomic";
    ::mkdir(strFolder.c_str(), 0700);
    const std::string strTarget = strFolder + "/doc.bin";
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "old", 3));
    {
        // The block's end destroys the object without a Commit, which is the case under test.
        lumora::CAtomicFile file(strTarget);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new contents", 12));
        EXPECT_EQ(AtomicTestRead(strTarget), "old");
        // The two entries are the target and the uncommitted temporary file.
        EXPECT_EQ(AtomicTestEntries(strFolder), 2);
        // Dropped without a commit: the old file stays and the new one is gone.
    }
    EXPECT_EQ(AtomicTestRead(strTarget), "old");
    EXPECT_EQ(AtomicTestEntries(strFolder), 1);
    lumora::CAtomicFile file(strTarget);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new contents", 12));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(AtomicTestRead(strTarget), "new contents");
    EXPECT_EQ(AtomicTestEntries(strFolder), 1);
}

TEST(AtomicFile, AFolderThatIsMissingFailsCleanly)
{
    CScratchFolder scratch;
    // Write and Commit after a failed Open must report failure themselves, so a caller that
    // ignores Open's result still learns that nothing was saved.
    lumora::CAtomicFile file(scratch.Native() + "/no/such/folder/doc.bin");
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
}

namespace {

// A process id that no process has any more: a child that has been reaped.
pid_t GoneProcess()
{
    // The child leaves through _exit so that it does not run the test program's exit handlers. The
    // parent must wait for it, because an unreaped child keeps its process id and would still look
    // alive.
    const pid_t nChild = ::fork();
    if (nChild == 0)
        ::_exit(0);
    ::waitpid(nChild, nullptr, 0);
    return nChild;
}

// The mask keeps the permission and set-id bits and drops the file type. A failed stat leaves the
// zeroed structure, so the result is 0.
mode_t ModeOf(const std::string& strPath)
{
    struct stat st {};
    ::stat(strPath.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwnerAndANewOneHasThePlainMode)
{
    CScratchFolder scratch;
    const std::string strTarget = scratch.Native() + "/private.lmd";
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "old", 3));
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
    // mask of 022, for example, a new file is expected to have mode 0644.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    EXPECT_EQ(ModeOf(strTarget), 0666 & ~nMask);
    // 0600 is narrower than the usual result for a new file, so a save that forgot to carry the
    // mode over would show.
    ASSERT_EQ(::chmod(strTarget.c_str(), 0600), 0);
    // Giving a file to another owner normally needs root, so the ownership part runs only then.
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        ASSERT_EQ(::chown(strTarget.c_str(), 4321, 4322), 0);
    }
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "new", 3));
    EXPECT_EQ(AtomicTestRead(strTarget), "new");
    EXPECT_EQ(ModeOf(strTarget), 0600u);
    if (bRoot) {
        struct stat st {};
        ASSERT_EQ(::stat(strTarget.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
}

TEST(AtomicFile, ASaveThroughASymbolicLinkReplacesTheFileItNamesBesideThatFile)
{
    CScratchFolder scratch;
    const std::string strReal = scratch.Native() + "/real";
    const std::string strLinks = scratch.Native() + "/links";
    ::mkdir(strReal.c_str(), 0700);
    ::mkdir(strLinks.c_str(), 0700);
    ASSERT_TRUE(lumora::WriteFileAtomically(strReal + "/deck.lmd", "old", 3));
    // A relative link target is resolved from the link's own folder. The second link points at the
    // first, so the save has to follow deck.lmd to first and on to ../real/deck.lmd.
    ASSERT_EQ(::symlink("../real/deck.lmd", (strLinks + "/first").c_str()), 0);
    ASSERT_EQ(::symlink((strLinks + "/first").c_str(), (strLinks + "/deck.lmd").c_str()), 0);
    lumora::CAtomicFile file(strLinks + "/deck.lmd");
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(AtomicTestEntries(strReal), 2) << "the new file is made beside the linked file";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(AtomicTestRead(strReal + "/deck.lmd"), "new");
    struct stat st {};
    // lstat describes the link itself, where stat would follow it and report the regular file.
    ASSERT_EQ(::lstat((strLinks + "/deck.lmd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(AtomicTestEntries(strReal), 1);
    // Just the two links are here, so no temporary file was left beside them.
    EXPECT_EQ(AtomicTestEntries(strLinks), 2);

    // A private file replaces a link in its place and never writes through it.
    ASSERT_TRUE(lumora::WritePrivateFileAtomically(strLinks + "/first", "mine", 4));
    // The linked file keeps its text, which shows that "mine" went into a new regular file at the
    // link's place.
    EXPECT_EQ(AtomicTestRead(strReal + "/deck.lmd"), "new");
    ASSERT_EQ(::lstat((strLinks + "/first").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, TheNextSaveInAFolderRemovesTheFilesOfWritersThatDied)
{
    CScratchFolder scratch;
    const std::string strFolder = scratch.Native();
    // The number in the name is the writer's process id. The reaped child stands for a dead writer
    // and the test's parent process for a running one.
    const std::string strDead = strFolder + "/.lumora-save-" + std::to_string(GoneProcess()) + "-abcdef";
    const std::string strLive = strFolder + "/.lumora-save-" + std::to_string(::getppid()) + "-abcdef";
    for (const std::string& strPath : {strDead, strLive})
        std::ofstream(strPath) << "half";
    EXPECT_TRUE(lumora::IsSaveTempName(".lumora-save-12-abcdef"));
    EXPECT_FALSE(lumora::IsSaveTempName("deck.lmd.~abcdef"));
    lumora::CAtomicFile file(strFolder + "/deck.lmd", lumora::AtomicFileKind::Private);
    // The sweep belongs to Open: the checks that follow run before anything is written or
    // committed.
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(::access(strDead.c_str(), F_OK), -1) << "a dead writer's file goes";
    EXPECT_EQ(::access(strLive.c_str(), F_OK), 0) << "a running writer's file stays";
    // The private file is private from its creation, before anything is written.
    int nTemps = 0;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            // The running writer's file is skipped, so what remains is the temporary file that
            // Open has just made.
            if (lumora::IsSaveTempName(strName) && strFolder + "/" + strName != strLive) {
                ++nTemps;
                EXPECT_EQ(ModeOf(strFolder + "/" + strName), 0600u);
            }
        }
        ::closedir(pDir);
    }
    EXPECT_EQ(nTemps, 1);
    file.Discard();
}

TEST(AtomicFile, AFailureReportsTheSystemsCause)
{
    CScratchFolder scratch;
    int nError = 0;
    EXPECT_FALSE(lumora::WriteFileAtomically(scratch.Native() + "/missing/doc.bin", "x", 1, &nError));
    // The folder does not exist, so the system reports ENOENT.
    EXPECT_EQ(nError, ENOENT);
    // A regular file used as a folder in the path gives ENOTDIR instead.
    std::ofstream(scratch.Native() + "/plain") << "x";
    EXPECT_FALSE(lumora::WriteFileAtomically(scratch.Native() + "/plain/doc.bin", "x", 1, &nError));
    EXPECT_EQ(nError, ENOTDIR);
}

TEST(AtomicFile, AFileWithHardLinksIsRewrittenInPlaceSoThatEveryNameSeesTheNewVersion)
{
    CScratchFolder scratch;
    const std::string strFolder = scratch.Native() + "/linked";
    ::mkdir(strFolder.c_str(), 0700);
    const std::string strTarget = strFolder + "/deck.lmd";
    const std::string strOther = strFolder + "/other-name.lmd";
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "old version", 11));
    // Replacing the target by a rename would leave this second name on the old contents.
    ASSERT_EQ(::link(strTarget.c_str(), strOther.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(strTarget.c_str(), &before), 0);
    // The new text is shorter than the old on purpose: without truncation the file would read "new
    // version".
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "new", 3));
    struct stat after {};
    ASSERT_EQ(::stat(strTarget.c_str(), &after), 0);
    // An unchanged inode number and a link count of 2 prove the rewrite happened in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(AtomicTestRead(strOther), "new");
    EXPECT_EQ(AtomicTestEntries(strFolder), 2) << "no pending file is left";

    // A writer that died while it copied the new version in: the next save there finishes it.
    const std::string strPending = strFolder + "/.lumora-link-" + std::to_string(GoneProcess()) + "-" +
                                   std::to_string(static_cast<unsigned long long>(after.st_ino)) + "-abcdef";
    // The pending name carries the dead writer's id and then the target's inode number, which ties
    // it to the file it was meant for.
    std::ofstream(strPending) << "finished by the next";
    // Opening for both input and output avoids truncation, so this imitates a copy that stopped
    // part-way.
    std::ofstream(strTarget, std::ios::in | std::ios::out) << "hal";
    // The pending file is copied in and then deleted, yet the call returns 0.
    EXPECT_EQ(lumora::RemoveAbandonedSaveFiles(strFolder), 0);
    EXPECT_EQ(AtomicTestRead(strOther), "finished by the next");
    EXPECT_EQ(::access(strPending.c_str(), F_OK), -1);
}

// A writer that died while it copied the new version into a hard-linked file, opened next
// through its name in another folder: the marker leads that open to the pending version.
TEST(AtomicFile, ASaveKilledInPlaceIsFinishedFromAnyOfTheFilesNames)
{
    CScratchFolder scratch;
    // The two names live in different folders, so looking beside the opened name would not find
    // the pending file.
    const std::string strSaved = scratch.Native() + "/saved";
    const std::string strOther = scratch.Native() + "/other";
    ::mkdir(strSaved.c_str(), 0700);
    ::mkdir(strOther.c_str(), 0700);
    const std::string strTarget = strSaved + "/deck.lmd";
    const std::string strLink = strOther + "/same-deck.lmd";
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "old version", 11));
    ASSERT_EQ(::link(strTarget.c_str(), strLink.c_str()), 0);
    // A whole save in place leaves no marker behind.
    ASSERT_TRUE(lumora::WriteFileAtomically(strTarget, "second version", 14));
    struct stat st {};
    ASSERT_EQ(::stat(strTarget.c_str(), &st), 0);
    // The marker is found by device and inode number, which all hard links of a file share.
    const std::string strMarker = lumora::PendingSaveMarker(st.st_dev, st.st_ino);
    ASSERT_FALSE(strMarker.empty());
    EXPECT_EQ(::access(strMarker.c_str(), F_OK), -1);

    const std::string strPending = strSaved + "/.lumora-link-" + std::to_string(GoneProcess()) + "-" +
                                   std::to_string(static_cast<unsigned long long>(st.st_ino)) + "-abcdef";
    std::ofstream(strPending) << "the whole new version";
    std::ofstream(strTarget, std::ios::in | std::ios::out) << "the whol";  // torn part-way
    ASSERT_TRUE(lumora::MarkPendingSave(st.st_dev, st.st_ino, strPending));
    // A pending file whose writer still runs is left to it.
    const std::string strOwn = strSaved + "/.lumora-link-" + std::to_string(::getpid()) + "-" +
                               std::to_string(static_cast<unsigned long long>(st.st_ino)) + "-ghijkl";
    // This process is still running, so its pending file must be neither copied nor taken over.
    std::ofstream(strOwn) << "being written";
    ASSERT_TRUE(lumora::MarkPendingSave(st.st_dev, st.st_ino, strOwn));
    EXPECT_EQ(lumora::FinishPendingSaveOf(strLink), 0);
    // Eight bytes were written over the 14 of "second version", leaving "the wholersion"; the
    // comparison therefore covers the torn part alone.
    EXPECT_EQ(AtomicTestRead(strLink).substr(0, 8), "the whol");
    ::unlink(strOwn.c_str());

    // Pointing the marker back at the dead writer's file makes the same call finish one save, and
    // both names then show it.
    ASSERT_TRUE(lumora::MarkPendingSave(st.st_dev, st.st_ino, strPending));
    EXPECT_EQ(lumora::FinishPendingSaveOf(strLink), 1);
    EXPECT_EQ(AtomicTestRead(strLink), "the whole new version");
    EXPECT_EQ(AtomicTestRead(strTarget), "the whole new version");
    EXPECT_EQ(::access(strPending.c_str(), F_OK), -1);
    EXPECT_EQ(::access(strMarker.c_str(), F_OK), -1);

    // A marker that names the pending file of another file is dropped and copies nothing.
    const std::string strStranger = strSaved + "/.lumora-link-" + std::to_string(GoneProcess()) + "-1-abcdef";
    // The name has 1 where this file's inode number would stand, so the marker and the pending
    // file disagree.
    std::ofstream(strStranger) << "someone else's";
    ASSERT_TRUE(lumora::MarkPendingSave(st.st_dev, st.st_ino, strStranger));
    EXPECT_EQ(lumora::FinishPendingSaveOf(strLink), 0);
    EXPECT_EQ(AtomicTestRead(strLink), "the whole new version");
    EXPECT_EQ(::access(strMarker.c_str(), F_OK), -1);
}
