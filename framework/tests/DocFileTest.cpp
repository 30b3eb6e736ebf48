/*
 * Checks saving and opening of whole document files: the header checks and their messages, packed
 * forms, embedded files, damaged bodies, and what a save leaves in its folder. Most tests save
 * m_pDoc to a byte image, change some bytes and open the result as a new document. They then
 * compare the return value and the message boxes with what is expected. A header edit normally
 * goes through WithHeader, which renews the checksums, so that the check under test is the one
 * that answers; tests that want stale checksums change the bytes directly.
 */
#include "framework/DocFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/DocPayload.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "framework/UniqueFileArray.h"
#include "framework/tests/DocFileFixture.h"
#include "mathkit/Base64.h"
#include "platform/base/Resource.h"
#include "text/BulletInfo.h"

namespace docfiletest {

// The tests compare whole box texts with these three, so a change of wording in the program has to
// be made here too.
const CString kDamaged(u"文件被破坏或者文件格式不对，打开文件可能出错！");
const CString kHeaderDamaged(u"文件头被破坏，打开文件可能出错！");
const CString kNewer(u"打开的是高版本的文件，打开文件可能出错。");

DOCFILEHEADER HeaderOf(const std::vector<BYTE>& image)
{
    // Copied rather than cast, since a byte buffer promises no alignment for the struct. The image
    // must hold at least a whole header.
    DOCFILEHEADER header;
    std::memcpy(&header, image.data(), sizeof(header));
    return header;
}

void PutHeader(std::vector<BYTE>& image, const DOCFILEHEADER& header)
{
    std::memcpy(image.data(), &header, sizeof(header));
}

// The header changed by edit, with checksums made right again for nLength.
std::vector<BYTE> WithHeader(std::vector<BYTE> image, void (*edit)(DOCFILEHEADER&), UINT nLength)
{
    // The image came in by value, so the caller's copy stays good for the next case. nLength may
    // differ from the real size, which is how a wrong length is made with valid checksums.
    DOCFILEHEADER header = HeaderOf(image);
    edit(header);
    header.UpdateChecksums(nLength);
    PutHeader(image, header);
    return image;
}

class DocFileTest : public CDocFileFixture {};

TEST_F(DocFileTest, NewDocumentRoundTripsWithEqualHeaderFields)
{
    // Copied before the save, so a change that saving makes to the document's own header cannot
    // hide a difference.
    const DOCFILEHEADER fresh = m_pDoc->GetHeader();
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const DOCFILEHEADER saved = HeaderOf(image);
    EXPECT_EQ(saved.dwFileLength, image.size());
    EXPECT_EQ(saved.Check(static_cast<UINT>(image.size())), 0u);

    std::unique_ptr<CDocData> pRead;
    ASSERT_TRUE(Open(image, &pRead));
    EXPECT_TRUE(BoxTexts().empty());
    DOCFILEHEADER a = fresh, b = pRead->GetHeader();
    // These fields depend on the saved image, so they are cleared on both sides. The memcmp then
    // covers the rest of the header, fill bytes included.
    for (DOCFILEHEADER* p : {&a, &b}) {
        p->dwFileLength = 0;
        p->dwChecksumA = p->dwChecksumB = 0;
        p->nPreviewOffset = 0;
    }
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    EXPECT_EQ(pRead->GetCreationTime(), m_pDoc->GetCreationTime());
    EXPECT_EQ(CString(pRead->GetSummary().szAuthor), CString(m_pDoc->GetSummary().szAuthor));

    // Field 52 points at the preview block's opening string.
    const size_t nAt = static_cast<size_t>(saved.nPreviewOffset);
    const std::u16string strTag = u"Lumora Preview jpg";
    ASSERT_LT(nAt + 4 + strTag.size() * 2, image.size());
    DWORD dwLength = 0;
    std::memcpy(&dwLength, &image[nAt], 4);
    // The word holds the count of UTF-16 units with the top bit set: 18 characters give
    // 0x80000012, and 36 bytes of text follow.
    EXPECT_EQ(dwLength, 0x80000000u | strTag.size());
    EXPECT_EQ(std::memcmp(&image[nAt + 4], strTag.data(), strTag.size() * 2), 0);
    // A JPEG follows its length word.
    EXPECT_EQ(image[nAt + 4 + strTag.size() * 2 + 4], 0xFF);
    EXPECT_EQ(image[nAt + 4 + strTag.size() * 2 + 5], 0xD8);
}

TEST_F(DocFileTest, HeaderVerdictsFollowTheChecks)
{
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const UINT n = static_cast<UINT>(image.size());
    struct VerdictCase {
        const char* pszName;
        std::vector<BYTE> image;
        const CString* pMessage;   // null: opens without a message
    };
    std::vector<BYTE> changedFill = image;
    // Changed without new checksums, so the header checksums have to notice a single flipped bit,
    // both here and at byte 2047.
    changedFill[100] ^= 0x01;
    std::vector<BYTE> changedLast = image;
    changedLast[2047] ^= 0x80;
    std::vector<BYTE> reserved = image;
    // The checksums are stale here too, yet the case expects the general damage text: the reserved
    // word is judged ahead of the checksums.
    reserved[6] = 1;
    std::vector<BYTE> newerBadSum = image;
    const DWORD dwNewer = 0x08070103;
    // Puts the newer version in place but leaves the checksums stale. The header-damaged text must
    // win, because a version from a header that fails its checksums means nothing.
    std::memcpy(&newerBadSum[12], &dwNewer, 4);
    // The first two rows pin the edge of the length tolerance: a stated length 16 bytes off still
    // opens, 17 is refused. The last row is too short to hold a header at all. Where WithHeader is
    // used, the checksums fit the edited header, so they cannot be the cause of the verdict.
    const VerdictCase kCases[] = {
        {"length off by 16", WithHeader(image, [](DOCFILEHEADER&) {}, n + 16), nullptr},
        {"length off by 17", WithHeader(image, [](DOCFILEHEADER&) {}, n + 17), &kDamaged},
        {"fill byte 100", changedFill, &kHeaderDamaged},
        {"fill byte 2047", changedLast, &kHeaderDamaged},
        {"reserved word", reserved, &kDamaged},
        {"bad magic", WithHeader(image, [](DOCFILEHEADER& h) { h.dwMagic = 0xA902279E; }, n), &kDamaged},
        {"newer reader", WithHeader(image, [](DOCFILEHEADER& h) { h.dwMinReaderVersion = 0x08070103; }, n), &kNewer},
        {"older writer", WithHeader(image, [](DOCFILEHEADER& h) { h.dwWriterVersion = 0x08070101; }, n), &kNewer},
        {"newer reader, bad checksums", newerBadSum, &kHeaderDamaged},
        {"blank options", WithHeader(image, [](DOCFILEHEADER& h) { std::memset(h.abOptions, 0xFF, 4); }, n), nullptr},
        {"63 bytes", std::vector<BYTE>(image.begin(), image.begin() + 63), &kDamaged},
    };
    for (const VerdictCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CDocData> pRead;
        const BOOL bOpened = Open(c.image, &pRead);
        const std::vector<CString> texts = BoxTexts();
        if (c.pMessage == nullptr) {
            EXPECT_TRUE(bOpened);
            EXPECT_TRUE(texts.empty());
            continue;
        }
        EXPECT_FALSE(bOpened);
        // Exactly one box, so a refusal is neither silent nor reported a second time by an outer
        // caller.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], *c.pMessage);
    }
}

TEST_F(DocFileTest, BlankOptionBytesAreResetOnLoad)
{
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    std::unique_ptr<CDocData> pRead;
    // The checksums are renewed after the option bytes are blanked, so the header passes its
    // checks and loading gets as far as replacing the four 0xFF bytes with the defaults.
    ASSERT_TRUE(Open(WithHeader(image, [](DOCFILEHEADER& h) { std::memset(h.abOptions, 0xFF, 4); },
                                static_cast<UINT>(image.size())),
                     &pRead));
    EXPECT_EQ(std::memcmp(pRead->GetHeader().abOptions, kDocOptionBytes, 4), 0);
}

TEST_F(DocFileTest, PackedFormsOpenToTheSameDocument)
{
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const std::string strGz = m_scratch.Native("image.gz");
    ASSERT_TRUE(GzipWriteBuffer(strGz.c_str(), image.data(), static_cast<UINT>(image.size())));
    std::ifstream in(strGz, std::ios::binary);
    // The packed form is these six bytes followed by a complete gzip stream of the image.
    std::vector<BYTE> packed = {'Z', 'I', 'P', 'V', 'M', 'Q'};
    packed.insert(packed.end(), std::istreambuf_iterator<char>(in), {});
    std::string strText(static_cast<size_t>(Base64EncodedSize(static_cast<int>(packed.size()))) + 1, '\0');
    // The buffer has one byte to spare and is then cut to the count Base64Encode returns, so no
    // trailing zero gets into the text form.
    strText.resize(static_cast<size_t>(Base64Encode(packed.data(), static_cast<int>(packed.size()), strText.data(),
                                                    static_cast<int>(strText.size()))));
    // The second form is the Base64 text of the first, so opening it has to undo Base64, then the
    // prefix, then gzip.
    for (const std::vector<BYTE>& form : {packed, std::vector<BYTE>(strText.begin(), strText.end())}) {
        std::unique_ptr<CDocData> pRead;
        ASSERT_TRUE(Open(form, &pRead));
        // Compares the header as loaded, checksums and length included, with the one in the plain
        // image.
        EXPECT_EQ(std::memcmp(&pRead->GetHeader(), image.data(), sizeof(DOCFILEHEADER)), 0);
    }
    // Half the data keeps the prefix, so the file is still taken as packed and fails while
    // unpacking. That failure has its own text instead of the general damage message.
    std::vector<BYTE> cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    EXPECT_FALSE(Open(cut));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], CString(u"decompress error!"));
}

TEST_F(DocFileTest, SharedEmbeddedContentIsSavedOnceAndReloadsAsTwoEntries)
{
    const std::string strContent(5000, 'm');
    std::ofstream(m_scratch.Native("a.mp3"), std::ios::binary) << strContent;
    std::ofstream(m_scratch.Native("b.mp3"), std::ios::binary) << strContent;
    int nA = -1, nB = -1;
    // The index is passed by address and starts at -1 for a file that has no entry yet; the call
    // stores the new entry's index in it.
    m_pDoc->GetUniqueFiles()->AddFile(&nA, m_scratch.Wide("a.mp3"), 1, TRUE);
    m_pDoc->GetUniqueFiles()->AddFile(&nB, m_scratch.Wide("b.mp3"), 1, TRUE);
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const std::string strImage(image.begin(), image.end());
    EXPECT_NE(strImage.find(strContent), std::string::npos);
    // The second search starts one byte after the first hit, so finding nothing proves the content
    // is in the image once.
    EXPECT_EQ(strImage.find(strContent, strImage.find(strContent) + 1), std::string::npos);

    std::unique_ptr<CDocData> pRead;
    ASSERT_TRUE(Open(image, &pRead));
    CUniqueFileArray* pFiles = pRead->GetUniqueFiles();
    ASSERT_EQ(pFiles->GetSize(), 2);
    // Entry indexes survive the save, so nA and nB from the first document are valid here. The
    // second entry names the first as owner of the shared copy but keeps its own file name.
    EXPECT_EQ(pFiles->GetEntry(&nB)->nOwner, nA);
    EXPECT_EQ(CString(pFiles->GetEntry(&nB)->szName), CString(u"b.mp3"));
}

// The picture bullet's file goes into the store when saved; on opening, the reference finds
// the store's copy once the store is read, and saving that again gives the same bytes.
TEST_F(DocFileTest, PictureBulletsKeepTheirPictureThroughSaveAndReopen)
{
    const std::string strPicture = "picture bytes " + std::string(3000, 'p');
    std::ofstream(m_scratch.Native("dot.png"), std::ios::binary) << strPicture;
    CBulletInfo bullet;
    BULLETFORMAT* pFormat = bullet.GetFormat(0);
    pFormat->SetKind(kBulletKindPicture);
    ASSERT_TRUE(pFormat->SetPicturePath(m_scratch.Wide("dot.png")));
    // The table was empty, so the bullet gets index 0, the index used to fetch it after reopening.
    ASSERT_EQ(m_pDoc->GetBulletTable().FindOrAdd(bullet, /*bAdd=*/TRUE), 0);
    // The bullet refers to the picture, so it has to be stored in both modes, not just when every
    // file is saved.
    for (EmbeddedFileSave mode : {EmbeddedFileSave::Referenced, EmbeddedFileSave::Every}) {
        SCOPED_TRACE(mode == EmbeddedFileSave::Every ? "every file" : "referenced files");
        const std::vector<BYTE> image = SavedImage(*m_pDoc, mode);
        // Looked at before Open, which clears the list and would lose a message from the save.
        EXPECT_TRUE(BoxTexts().empty());
        std::unique_ptr<CDocData> pRead;
        ASSERT_TRUE(Open(image, &pRead));
        const CBulletInfo* pReadBullet = pRead->GetBulletTable().GetAt(0);
        ASSERT_NE(pReadBullet, nullptr);
        const CString strPath = pReadBullet->GetFormat(0)->GetPicturePath();
        ASSERT_FALSE(strPath.IsEmpty());
        std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
        // The content is compared rather than the path, because the reopened bullet may point at a
        // different file from dot.png.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), strPicture);
        // A byte-for-byte match means that reopening changes nothing that gets saved, the order of
        // the stored files included.
        EXPECT_EQ(SavedImage(*pRead, mode), image);
        EXPECT_TRUE(BoxTexts().empty());
    }
}

// An entry used only through a second name that shares the first one's copy: the copy's
// owner is written with it, so the document opens again with the content stored once.
TEST_F(DocFileTest, AnOwnerIsWrittenWhenOnlyAnEntrySharingItsCopyIsUsed)
{
    const std::string strContent(4000, 's');
    std::ofstream(m_scratch.Native("first.wav"), std::ios::binary) << strContent;
    std::ofstream(m_scratch.Native("second.wav"), std::ios::binary) << strContent;
    CUniqueFileArray* pFiles = m_pDoc->GetUniqueFiles();
    int nFirst = -1, nSecond = -1;
    pFiles->AddFile(&nFirst, m_scratch.Wide("first.wav"), 0, TRUE);
    pFiles->AddFile(&nSecond, m_scratch.Wide("second.wav"), 0, TRUE);
    // Both names were added with 0, and now the second alone is added again with 1. That leaves
    // the first without a use of its own, although it owns the copy.
    pFiles->AddFile(&nSecond, m_scratch.Wide("second.wav"), 1, TRUE);
    ASSERT_EQ(pFiles->GetEntry(&nSecond)->nOwner, nFirst);
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    // One hit for the content shows that the owner was written along with its sharer, and a second
    // hit would mean that each had stored its own copy.
    const std::string strImage(image.begin(), image.end());
    ASSERT_NE(strImage.find(strContent), std::string::npos);
    EXPECT_EQ(strImage.find(strContent, strImage.find(strContent) + 1), std::string::npos);

    std::unique_ptr<CDocData> pRead;
    ASSERT_TRUE(Open(image, &pRead));
    EXPECT_TRUE(BoxTexts().empty());
    for (const int* pnIndex : {&nFirst, &nSecond}) {
        const SUniqueFileInfo* pEntry = pRead->GetUniqueFiles()->GetEntry(pnIndex);
        ASSERT_NE(pEntry, nullptr);
        // Both entries must lead to a readable file with the full content, the one that owns the
        // copy and the one that shares it.
        std::ifstream in(lumora::NativePath(pEntry->szCopyPath), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), strContent);
    }
}

// A document file that counts the bytes read from it.
class CCountingFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    UINT Read(void* pBuffer, UINT nCount) override
    {
        const UINT nRead = CMemFile::Read(pBuffer, nCount);
        // Adds what was really delivered, not what was asked for, so a request that runs past the
        // end does not inflate the total.
        m_nRead += nRead;
        return nRead;
    }
    ULONGLONG m_nRead = 0;
};

// A header whose length is not the file's calls the file damaged from the header alone; within
// the slack the file is read whole and opens.
TEST_F(DocFileTest, AHeaderWhoseLengthIsNotTheFilesIsRefusedBeforeTheBodyIsRead)
{
    std::vector<BYTE> image = SavedImage(*m_pDoc);
    const size_t nSaved = image.size();
    // Appends 1 MiB of zeros while the header still states the old length, which is far outside
    // the tolerance. The header itself stays valid, so the length is the sole reason to refuse.
    image.resize(nSaved + (1u << 20));
    CCountingFile longer(image.data(), static_cast<UINT>(image.size()));
    std::unique_ptr<CDocData> pData = NewDocData();
    CHeadlessHost::Get().ClearMessageBoxes();
    EXPECT_FALSE(OpenDocumentFromFile(*pData, longer));
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kDamaged});
    // The count equals the header size exactly, so not one byte of the body was asked for.
    EXPECT_EQ(longer.m_nRead, kDocHeaderSize);

    // Uses the same buffer but shows the file just the saved bytes plus the largest accepted
    // surplus, so the header needs no edit.
    CCountingFile slack(image.data(), static_cast<UINT>(nSaved + kDocLengthTolerance));
    // A new document is used because the refused open above already worked on the old one.
    pData = NewDocData();
    CHeadlessHost::Get().ClearMessageBoxes();
    EXPECT_TRUE(OpenDocumentFromFile(*pData, slack));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(slack.m_nRead, nSaved + kDocLengthTolerance);
}

// A save killed before its rename leaves its hidden file behind; the next save or open in
// that folder removes it once its writer is gone, and leaves the files of running writers.
TEST_F(DocFileTest, SavesAndOpensRemoveTheSaveFilesOfWritersThatAreGone)
{
    // Makes a process id that belongs to nobody: the child ends at once and waitpid reaps it.
    // Without the wait it would stay a zombie, whose id still counts as existing. _exit keeps the
    // child from running the test program's exit handlers and flushing its copied buffers.
    const pid_t nGone = fork();
    if (nGone == 0)
        _exit(0);
    ASSERT_GT(nGone, 0);
    ASSERT_EQ(waitpid(nGone, nullptr, 0), nGone);
    const std::string strGone = ".lumora-save-" + std::to_string(nGone) + "-";
    // The parent of the test process is still running, which gives an id of a live writer other
    // than this process.
    const std::string strRunning = ".lumora-save-" + std::to_string(getppid()) + "-aaaaaa";
    // The third name has the prefix but no process id, so the clean-up must not take it for a save
    // file.
    for (const std::string& strName : {strGone + "aaaaaa", strRunning, std::string(".lumora-save-notes")})
        std::ofstream(m_scratch.Native(strName), std::ios::binary) << "left over";
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const auto Exists = [&](const std::string& strName) { return std::filesystem::exists(m_scratch.Native(strName)); };
    EXPECT_FALSE(Exists(strGone + "aaaaaa"));
    EXPECT_TRUE(Exists(strRunning));
    EXPECT_TRUE(Exists(".lumora-save-notes"));
    size_t nFiles = 0;
    // rfind with position 0 can match only at the start of the name, so this counts the names that
    // begin with the prefix. The running writer's file and the notes file should be the two left.
    for (const auto& entry : std::filesystem::directory_iterator(m_scratch.Native()))
        nFiles += entry.path().filename().string().rfind(".lumora-save-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nFiles, 2u);  // the save's own file was renamed over the target

    std::ofstream(m_scratch.Native(strGone + "bbbbbb"), std::ios::binary) << "left over";
    std::unique_ptr<CDocData> pRead = NewDocData();
    // Opens by path, because the clean-up works on the document's folder, and the fixture's Open
    // has only bytes to offer.
    EXPECT_TRUE(OpenDocumentFile(*pRead, m_scratch.Wide("saved.lmd")));
    EXPECT_FALSE(Exists(strGone + "bbbbbb"));
}

TEST_F(DocFileTest, FailedSaveKeepsThePreviousFile)
{
    const CString strTarget = m_scratch.Wide("keep.lmd");
    std::ofstream(m_scratch.Native("keep.lmd"), std::ios::binary) << "previous";
    std::ofstream(m_scratch.Native("pic.png"), std::ios::binary) << "png";
    int nIndex = -1;
    m_pDoc->GetUniqueFiles()->AddFile(&nIndex, m_scratch.Wide("pic.png"), 1, TRUE);
    // Removes the stored copy, not pic.png, so the save fails when it needs the embedded content.
    // The target must then still hold its old bytes.
    std::filesystem::remove(lumora::NativePath(m_pDoc->GetUniqueFiles()->GetEntry(&nIndex)->szCopyPath));
    EXPECT_FALSE(SaveDocumentFile(*m_pDoc, strTarget, EmbeddedFileSave::Every));
    std::ifstream in(m_scratch.Native("keep.lmd"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_scratch.Native()))
        nFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nFiles, 2u);   // keep.lmd and pic.png: no half-written image is left
}

TEST_F(DocFileTest, DamagedBodiesGiveTheDamageMessage)
{
    std::ofstream(m_scratch.Native("pic.png"), std::ios::binary) << std::string(3000, 'p');
    int nIndex = -1;
    m_pDoc->GetUniqueFiles()->AddFile(&nIndex, m_scratch.Wide("pic.png"), 1, TRUE);
    const std::vector<BYTE> image = SavedImage(*m_pDoc);
    const UINT n = static_cast<UINT>(image.size());
    // The first table's length word lies behind the header, the summary, the count and the key.
    const size_t nTableLengthAt = kDocHeaderSize + kDocSummarySize + 4 + 2;
    std::vector<BYTE> tableTooLong = image;
    // Still positive as an int but close to its limit: adding an offset of 16 or more would
    // overflow, so a sum cannot be relied on to notice it. The header's checksums do not cover the
    // body, so the header stays valid and the table reader has to refuse this length.
    const int nHuge = 0x7FFFFFF0;
    std::memcpy(&tableTooLong[nTableLengthAt], &nHuge, 4);
    // The two shortened images get headers that state their new lengths, so they pass the header
    // checks and fail only while the body is read.
    const std::vector<BYTE> kCases[] = {
        WithHeader(std::vector<BYTE>(image.begin(), image.begin() + n - 2000), [](DOCFILEHEADER&) {}, n - 2000),
        WithHeader(std::vector<BYTE>(image.begin(), image.begin() + 3000), [](DOCFILEHEADER&) {}, 3000),
        tableTooLong,
    };
    for (const std::vector<BYTE>& damaged : kCases) {
        SCOPED_TRACE(damaged.size());
        EXPECT_FALSE(Open(damaged));
        // One box per damaged image, even though the failure comes from deep inside the body.
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], kDamaged);
    }
}

TEST_F(DocFileTest, KeptMalformedFilesAreRefused)
{
    // The folder is set by the build. A further .lmd file placed there is tested without a change
    // here, and must be refused with exactly one message, whatever its text.
    const std::filesystem::path folder(LUMORA_TEST_DATA_DIR);
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lmd")
            continue;
        ++nFiles;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<BYTE> data(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(Open(data));
        EXPECT_EQ(BoxTexts().size(), 1u);
    }
    // Without this, a folder holding no .lmd files would let the test pass with nothing checked.
    EXPECT_GT(nFiles, 0u);
}

TEST_F(DocFileTest, ProbeAcceptsOnlyAWholeGoodHeader)
{
    std::vector<BYTE> image = SavedImage(*m_pDoc);
    // The file works directly on the image's buffer, so the edits below show through it. The
    // vector must not be resized while the file is in use.
    CMemFile file(image.data(), static_cast<UINT>(image.size()));
    CEasyFile stream(&file);
    int nFlags = -1;
    // A good header gives 4 and no flags. The stream is probed three times without being rewound
    // here, so ProbeFile has to find the header by itself each time.
    EXPECT_EQ(m_pDoc->ProbeFile(&stream, &nFlags), 4);
    EXPECT_EQ(nFlags, 0);
    image[3000] ^= 1;   // the body does not count
    EXPECT_EQ(m_pDoc->ProbeFile(&stream, &nFlags), 4);
    // A changed byte within the header makes the probe fail. Just the one flag is tested, since
    // the same change may set others as well.
    image[5] = 9;
    EXPECT_EQ(m_pDoc->ProbeFile(&stream, &nFlags), -1);
    EXPECT_NE(nFlags & kDocCheckMagic, 0);
}

} // namespace docfiletest
