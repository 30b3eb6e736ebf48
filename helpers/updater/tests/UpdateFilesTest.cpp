// The update's file work on its own: gzip unpacking within its bound, digests, and putting
// files in place with the old ones back when any fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "helpers/updater/FileDigest.h"
#include "helpers/updater/GzipModule.h"
#include "helpers/updater/UpdateInstall.h"
#include "helpers/updater/tests/UpdateTestFiles.h"
#include "platform/base/tests/ScratchFolder.h"

namespace update_files_test {

using namespace fenwold;
namespace fs = std::filesystem;

using update_test_files::Contents;
using update_test_files::Write;

// Hex digits are ASCII, so widening char by char gives the same text in the char16_t form that an
// InstallItem takes its digest in.
std::u16string Digest16(const std::string& strBytes)
{
    const std::string strHex = Sha256BufferHex(strBytes.data(), strBytes.size());
    return std::u16string(strHex.begin(), strHex.end());
}

TEST(UpdateFiles, GzipRoundTripsWithinItsBoundAndRefusesWhatIsNotWhole)
{
    CScratchFolder folder;
    // At 300000 bytes the plain text is well past the bound of 1000 tried below, yet two of them,
    // 600000 bytes, must still fit the bound GzipUnpackFile uses when none is given.
    const std::string strPlain(300000, 'q');
    const std::string strPacked = folder.Native("p.gz"), strOut = folder.Native("p.out");
    ASSERT_TRUE(GzipPackBuffer(strPacked, strPlain.data(), strPlain.size()));
    ASSERT_TRUE(GzipUnpackFile(strPacked, strOut));
    EXPECT_EQ(Contents(strOut), strPlain);
    std::vector<unsigned char> arrWhole;
    ASSERT_TRUE(GzipUnpackToBuffer(strPacked, arrWhole));
    EXPECT_EQ(std::string(arrWhole.begin(), arrWhole.end()), strPlain);

    // Past the bound, cut short, or not gzip at all: false, and no output left behind.
    EXPECT_FALSE(GzipUnpackFile(strPacked, strOut, 1000));
    // The successful unpack above had already filled strOut, so a failed call has to remove a file
    // that was there before it, not just one it began itself.
    EXPECT_FALSE(fs::exists(strOut));
    const std::string strBytes = Contents(strPacked);
    // A gzip member ends in eight bytes, a CRC and the plain length. Cutting nine takes all of
    // that trailer and the last byte of the packed data.
    Write(folder.Native("cut.gz"), strBytes.substr(0, strBytes.size() - 9));
    EXPECT_FALSE(GzipUnpackFile(folder.Native("cut.gz"), strOut));
    // Bytes after a complete member must themselves start another member. Text there fails the
    // whole file, although everything before it unpacks.
    Write(folder.Native("junk.gz"), strBytes + "trailing");
    EXPECT_FALSE(GzipUnpackFile(folder.Native("junk.gz"), strOut));
    Write(folder.Native("empty.gz"), "");
    EXPECT_FALSE(GzipUnpackFile(folder.Native("empty.gz"), strOut));
    EXPECT_FALSE(GzipUnpackFile(folder.Native("missing.gz"), strOut));
    // Two members are one file.
    Write(folder.Native("two.gz"), strBytes + strBytes);
    ASSERT_TRUE(GzipUnpackFile(folder.Native("two.gz"), strOut));
    EXPECT_EQ(Contents(strOut).size(), 2 * strPlain.size());

    std::vector<unsigned char> arrBlock, arrBack;
    ASSERT_TRUE(PackBlock(strPlain.data(), strPlain.size(), arrBlock));
    ASSERT_TRUE(UnpackBlock(arrBlock.data(), arrBlock.size(), arrBack));
    EXPECT_EQ(std::string(arrBack.begin(), arrBack.end()), strPlain);
    // Flipping the lowest bit changes the stored length whatever its value was, while the packed
    // data stays intact. The refusal therefore has to come from comparing the two.
    arrBlock[0] ^= 1;  // a stored length that is not the data's
    EXPECT_FALSE(UnpackBlock(arrBlock.data(), arrBlock.size(), arrBack));
}

TEST(UpdateFiles, DigestsAreOfWholeRegularFilesAndCompareWithoutCase)
{
    CScratchFolder folder;
    Write(folder.Native("f"), "test");
    const std::string strHex = Sha256FileHex(folder.Native("f"));
    EXPECT_EQ(strHex, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    EXPECT_TRUE(DigestsEqual(strHex, u"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"));
    // Sha256FileHex answers with an empty string for a file it will not digest, as the checks
    // below show. If two empty strings compared equal, such a file would match an entry that has
    // no digest either.
    EXPECT_FALSE(DigestsEqual("", u""));
    Write(folder.Native("empty"), "");
    EXPECT_EQ(Sha256FileHex(folder.Native("empty")), "");
    fs::create_symlink(folder.Native("f"), folder.Native("link"));
    EXPECT_EQ(Sha256FileHex(folder.Native("link")), "") << "a link is not followed";
}

TEST(UpdateFiles, FilesAreReplacedWholeWithTheStagedTimesAndAFailureBringsTheOldOnesBack)
{
    CScratchFolder folder;
    const std::string strDest = folder.Native("dest");
    Write(strDest + "/a.dll", "old a");
    Write(strDest + "/lib/b.so", "old b");
    Write(folder.Native("stage/a.dll"), "new a");
    Write(folder.Native("stage/b.so"), "new b");
    // utimensat takes the access time first and the modification time second. A fixed moment in
    // 2001 cannot be mistaken for the time at which the test, or the install, wrote the file.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Native("stage/a.dll").c_str(), old, 0), 0);
    // The order matters: a.dll can be put in place and only lib/b.so fails, so there is a finished
    // replacement to undo.
    std::vector<InstallItem> arrItems = {
        {folder.Native("stage/a.dll"), strDest + "/a.dll", Digest16("new a")},
        {folder.Native("stage/b.so"), strDest + "/lib/b.so", Digest16("new b")},
    };

    // The second target's folder cannot take files: a read-only folder for a plain user; a
    // file in the folder's place stops the superuser too.
    if (::geteuid() != 0) {
        // Mode 0555 takes away the right to create or rename names inside lib. The files in it
        // keep their own modes, so it is the folder that stops the install.
        ASSERT_EQ(::chmod((strDest + "/lib").c_str(), 0555), 0);
    } else {
        fs::remove_all(strDest + "/lib");
        Write(strDest + "/lib", "a file");
    }
    const InstallResult failed = InstallFiles(arrItems, strDest + "/.fenwold-install");
    EXPECT_EQ(failed.error, InstallError::Write);
    EXPECT_EQ(Contents(strDest + "/a.dll"), "old a") << "the first file came back";
    ::chmod((strDest + "/lib").c_str(), 0755);
    // The journal passed to InstallFiles is named .fenwold-install, so this scan expects it to be
    // gone too, along with the copies and the old files' second names.
    for (const auto& entry : fs::recursive_directory_iterator(strDest))
        EXPECT_EQ(entry.path().filename().string().find(".fenwold-"), std::string::npos) << entry.path();

    // The superuser's branch destroyed lib, so the old folder and file are rebuilt to give the
    // second install the same starting point for either user.
    if (::geteuid() == 0) {
        fs::remove(strDest + "/lib");
        Write(strDest + "/lib/b.so", "old b");
    }
    // The staged files are not written again after the failure. This run can only succeed if the
    // failed one left them in their place and unchanged.
    const InstallResult done = InstallFiles(arrItems, strDest + "/.fenwold-install");
    ASSERT_TRUE(done.Ok());
    EXPECT_EQ(Contents(strDest + "/a.dll"), "new a");
    EXPECT_EQ(Contents(strDest + "/lib/b.so"), "new b");
    struct stat st {};
    ASSERT_EQ(::stat((strDest + "/a.dll").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000) << "the unpacked file's modification time";

    // A staged file changed after its check is not installed.
    Write(folder.Native("stage/a.dll"), "tampered");
    // arrItems still carries the digest of "new a", so InstallFiles has to digest the staged bytes
    // itself at install time to notice the change.
    EXPECT_EQ(InstallFiles(arrItems, strDest + "/.fenwold-install").error, InstallError::Verify);
    EXPECT_EQ(Contents(strDest + "/a.dll"), "new a");
}

// Uses lstat so that a link reports on itself and not on its target. The mask 07777 keeps the
// set-user-ID, set-group-ID and sticky bits besides the permissions. A path that cannot be read
// gives 0.
mode_t ModeOf(const std::string& strPath)
{
    struct stat st {};
    return ::lstat(strPath.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(UpdateFiles, AnInstalledFileIsNeverWritableByOthersAndALinkTargetIsRefused)
{
    CScratchFolder folder;
    const std::string strDest = folder.Native("dest") + "/";
    const std::string strJournal = strDest + kInstallJournal;
    // An old file's mode carries over without the special bits and without write permission for
    // group and others: 0666 becomes 0644, 04775 becomes 0755, and 0640 stays. With no old file
    // the contents decide: an ELF header or a leading #! gives 0755, anything else 0644.
    const struct {
        const char* pszName;
        mode_t nOldMode;  // 0: no file before
        // The ELF text below is split after \x7f because E is a hex digit too, and the escape
        // would otherwise swallow it.
        std::string strContents;
        mode_t nInstalled;
    } cases[] = {
        {"open.dat", 0666, "data", 0644},
        {"tool", 04775, "#!/bin/sh\n", 0755},
        {"kept.dat", 0640, "data", 0640},
        {"new.dat", 0, "data", 0644},
        {"new.so", 0, std::string("\x7f" "ELF\x02\x01", 6), 0755},
        {"new.sh", 0, "#!/bin/sh\n", 0755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Write(folder.Native("stage/") + c.pszName, c.strContents);
        if (c.nOldMode != 0) {
            Write(strDest + c.pszName, "old");
            // Set with chmod because the mode given when a file is created is cut by the umask,
            // which would strip bits such as the write permission in 0666 beforehand.
            ASSERT_EQ(::chmod((strDest + c.pszName).c_str(), c.nOldMode), 0);
        }
        ASSERT_TRUE(InstallFiles({{folder.Native("stage/") + c.pszName, strDest + c.pszName, Digest16(c.strContents)}}, strJournal).Ok());
        EXPECT_EQ(Contents(strDest + c.pszName), c.strContents);
        EXPECT_EQ(ModeOf(strDest + c.pszName), c.nInstalled);
    }

    // A link in a target's place is not written through, nor replaced by a file of its mode.
    Write(folder.Native("elsewhere/real.dll"), "real");
    ASSERT_EQ(::chmod(folder.Native("elsewhere/real.dll").c_str(), 0644), 0);
    fs::create_symlink(folder.Native("elsewhere/real.dll"), strDest + "a.dll");
    Write(folder.Native("stage/a.dll"), "new a");
    Write(strDest + "b.dll", "old b");
    Write(folder.Native("stage/b.dll"), "new b");
    // The good item stands first and the link second, so b.dll keeping its old contents shows that
    // one refused target leaves the whole set uninstalled.
    const InstallResult refused = InstallFiles({{folder.Native("stage/b.dll"), strDest + "b.dll", Digest16("new b")},
                                                {folder.Native("stage/a.dll"), strDest + "a.dll", Digest16("new a")}},
                                               strJournal);
    EXPECT_EQ(refused.error, InstallError::Refused);
    EXPECT_TRUE(fs::is_symlink(strDest + "a.dll"));
    EXPECT_EQ(Contents(folder.Native("elsewhere/real.dll")), "real");
    EXPECT_EQ(ModeOf(folder.Native("elsewhere/real.dll")), 0644u);
    EXPECT_EQ(Contents(strDest + "b.dll"), "old b");
}

// The program folder as a run killed on the way leaves it: targets already renamed, the copies
// not yet renamed, the old files' second names, perhaps the journal.
TEST(UpdateFiles, AHalfDoneInstallIsRolledBackFromItsJournalAndLeftoversWithoutOneGo)
{
    CScratchFolder folder;
    const std::string strDest = folder.Native("dest") + "/";
    Write(strDest + "a.dll", "new a");           // renamed into place
    Write(strDest + ".fenwold-old-aaaaaa", "old a");
    Write(strDest + "lib/b.so", "old b");        // not reached yet
    Write(strDest + "lib/.fenwold-new-bbbbbb", "new b");
    // The old name is a hard link, so both names are the same file. Renaming one onto the other
    // succeeds but does nothing on POSIX, so recovery has to remove the second name explicitly;
    // the scan below would find it.
    ASSERT_EQ(::link((strDest + "lib/b.so").c_str(), (strDest + "lib/.fenwold-old-bbbbbb").c_str()), 0);
    Write(strDest + "c.dat", "brand new c");     // renamed, no file before
    // The journal holds three fields for each target: its path, the new copy's name and the old
    // file's second name, the last empty if there was no file before. Each field ends in a NUL,
    // appended as a one-character string because the literal "\0" would append nothing.
    std::string strJournal;
    for (const std::string& strField : {strDest + "a.dll", strDest + ".fenwold-new-aaaaaa", strDest + ".fenwold-old-aaaaaa",
                                        strDest + "c.dat", strDest + ".fenwold-new-cccccc", std::string(),
                                        strDest + "lib/b.so", strDest + "lib/.fenwold-new-bbbbbb", strDest + "lib/.fenwold-old-bbbbbb"})
        strJournal += strField + std::string(1, '\0');
    Write(strDest + kInstallJournal, strJournal);

    EXPECT_TRUE(RecoverInstall(strDest));
    EXPECT_EQ(Contents(strDest + "a.dll"), "old a");
    EXPECT_EQ(Contents(strDest + "lib/b.so"), "old b");
    // With no old name in the journal, undoing c.dat means deleting it.
    EXPECT_FALSE(fs::exists(strDest + "c.dat"));
    for (const auto& entry : fs::recursive_directory_iterator(strDest))
        EXPECT_EQ(entry.path().filename().string().find(".fenwold-"), std::string::npos) << entry.path();

    // Without a journal the install had ended: the new files stand, leftovers go.
    Write(strDest + "a.dll", "new a");
    // The folder again looks half done, with a new a.dll beside its old file. Only the journal's
    // absence tells recovery to keep the new one, so the first recovery must have removed its
    // journal.
    Write(strDest + ".fenwold-old-dddddd", "old a");
    Write(strDest + "lib/.fenwold-new-eeeeee", "half a copy");
    EXPECT_TRUE(RecoverInstall(strDest));
    EXPECT_EQ(Contents(strDest + "a.dll"), "new a");
    EXPECT_FALSE(fs::exists(strDest + ".fenwold-old-dddddd"));
    EXPECT_FALSE(fs::exists(strDest + "lib/.fenwold-new-eeeeee"));

    // A journal that names files outside the folder is not acted on.
    Write(folder.Native("outside"), "outside");
    // The empty third field says that no file existed before, and rolling that back would delete
    // the target. Acting on this journal would therefore remove the outside file, which the last
    // check looks for.
    Write(strDest + kInstallJournal, folder.Native("outside") + std::string(1, '\0') + strDest + ".fenwold-new-ffffff" +
                                         std::string(1, '\0') + std::string(1, '\0'));
    EXPECT_FALSE(RecoverInstall(strDest));
    EXPECT_EQ(Contents(folder.Native("outside")), "outside");
}

TEST(UpdateFiles, FoldersBelowTheDestinationMayNotBeLinks)
{
    CScratchFolder folder;
    const std::string strDest = folder.Native("dest");
    fs::create_directories(strDest + "/real");
    fs::create_directories(folder.Native("outside"));
    fs::create_directory_symlink(folder.Native("outside"), strDest + "/out");
    EXPECT_TRUE(StaysBelow(strDest, ""));
    EXPECT_TRUE(StaysBelow(strDest, "real/"));
    // A folder that does not exist yet is accepted, since nothing on the way to it is a link.
    EXPECT_TRUE(StaysBelow(strDest, "real/new/"));
    EXPECT_FALSE(StaysBelow(strDest, "out/"));
    // The link need not be the last part: deeper does not exist, but the path to it already leads
    // through out.
    EXPECT_FALSE(StaysBelow(strDest, "out/deeper/"));
}

}  // namespace update_files_test
