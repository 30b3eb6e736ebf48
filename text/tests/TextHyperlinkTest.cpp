// Hyperlinks followed during the show, and which targets may leave the program.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "text/HyperlinkTarget.h"
#include "text/TextShowSite.h"
#include "text/tests/TextObjFixture.h"

namespace text_hyperlink_test {
namespace {

using text_obj_test::TextObjTest;

// A running show that records what it is asked to open and where it is sent.
class CRecordingShow : public CTextShowSite {
public:
    BOOL IsShowRunning() override { return m_bRunning; }
    BOOL GoToSlideOfObject(LONG nObjectId) override
    {
        m_arrObjects.push_back(nObjectId);
        return TRUE;
    }
    void GoToPlace(ShowPlace place) override { m_arrPlaces.push_back(place); }
    BOOL OpenWithDesktop(const CString& strTarget) override
    {
        m_arrOpened.push_back(strTarget);
        return TRUE;
    }
    // The path is recorded before the answer is given, so a declined document still counts as
    // asked. Setting m_bConfirm plays the user's answer.
    BOOL ConfirmOpenDocument(const CString& strPath) override
    {
        m_arrAsked.push_back(strPath);
        return m_bConfirm;
    }

    BOOL m_bRunning = TRUE;
    BOOL m_bConfirm = TRUE;
    std::vector<CString> m_arrOpened;
    std::vector<CString> m_arrAsked;
    std::vector<LONG> m_arrObjects;
    std::vector<ShowPlace> m_arrPlaces;
};

// Puts a recording show in place of the running one and writes three small files for links to
// point at: a document, a program with execute bits and a script without them.
class TextHyperlinkTest : public TextObjTest {
protected:
    void SetUp() override
    {
        TextObjTest::SetUp();
        // The site keeps a pointer to a member of this fixture, so TearDown clears it before the
        // fixture goes away.
        SetTextShowSite(&m_show);
        m_folder = std::filesystem::path(::testing::TempDir()) / "text-hyperlinks";
        std::filesystem::create_directories(m_folder);
        m_strDocument = WriteFile("notes.txt", 0644);
        m_strProgram = WriteFile("tool", 0755);
        // The mode has no execute bit, so a refusal of this file has to come from something other
        // than its permissions.
        m_strScript = WriteFile("setup.sh", 0644);
    }
    void TearDown() override
    {
        SetTextShowSite(nullptr);
        TextObjTest::TearDown();
    }
    std::u16string WriteFile(const char* pszName, int nMode)
    {
        const std::filesystem::path path = m_folder / pszName;
        // The stream is a temporary that closes at the end of this statement, so the file exists
        // with its content before its mode is set.
        std::ofstream(path) << "x";
        ::chmod(path.c_str(), static_cast<mode_t>(nMode));
        const std::string str = path.string();
        // Widens byte by byte, which gives the right UTF-16 for paths in plain ASCII.
        return std::u16string(str.begin(), str.end());
    }
    // A text whose first word links with the code; follows the link at that word.
    BOOL FollowLink(const std::u16string& strCode)
    {
        CTextEditObj* pText = m_pDoc->NewText();
        SetText(pText, u"link here");
        pText->AddField(0, 4, strCode.c_str());
        // The point is near the top left corner of the text, where the first word, the range of
        // the field, is laid out.
        return pText->FollowHyperlinkAtPoint(POINT{5, 5});
    }

    CRecordingShow m_show;
    std::filesystem::path m_folder;
    std::u16string m_strDocument;
    std::u16string m_strProgram;
    std::u16string m_strScript;
};

TEST_F(TextHyperlinkTest, AWebTargetReachesTheOpenerAsOneArgument)
{
    EXPECT_TRUE(FollowLink(u"HYPERLINK \"https://example.org\""));
    ASSERT_EQ(m_show.m_arrOpened.size(), 1u);
    // The quotes of the field code are gone and the address is otherwise unchanged; a web target
    // is opened without asking.
    EXPECT_EQ(m_show.m_arrOpened[0], CString(u"https://example.org"));
    EXPECT_TRUE(m_show.m_arrAsked.empty());
}

TEST_F(TextHyperlinkTest, ProgramsNeverOpenAndDocumentsOnlyWhenConfirmed)
{
    // These three are turned down before the user is asked. The third names a file that was
    // written, but without its folder, and a bare name isn't enough.
    EXPECT_FALSE(FollowLink(u"HYPERLINK \"" + m_strProgram + u"\""));
    EXPECT_FALSE(FollowLink(u"HYPERLINK \"" + m_strScript + u"\""));
    EXPECT_FALSE(FollowLink(u"HYPERLINK \"notes.txt\""));
    EXPECT_TRUE(m_show.m_arrAsked.empty());
    EXPECT_TRUE(m_show.m_arrOpened.empty());

    m_show.m_bConfirm = FALSE;
    EXPECT_FALSE(FollowLink(u"HYPERLINK \"" + m_strDocument + u"\""));
    EXPECT_TRUE(m_show.m_arrOpened.empty());
    m_show.m_bConfirm = TRUE;
    EXPECT_TRUE(FollowLink(u"HYPERLINK \"" + m_strDocument + u"\""));
    // Two questions, the declined one and the accepted one, but only the accepted one led to an
    // open.
    EXPECT_EQ(m_show.m_arrAsked.size(), 2u);
    ASSERT_EQ(m_show.m_arrOpened.size(), 1u);
    EXPECT_EQ(m_show.m_arrOpened[0], CString(m_strDocument.c_str()));
}

TEST_F(TextHyperlinkTest, PlacesInTheShowAndNothingOutsideIt)
{
    // With \l the target is a place in the show: OBJID42 is sent on as object 42 and NEXTPAGE as
    // the next slide. OBJIDx has no number after its prefix, so it fails and must add nothing to
    // either list.
    EXPECT_TRUE(FollowLink(u"HYPERLINK \\l \"OBJID42\""));
    EXPECT_TRUE(FollowLink(u"HYPERLINK \\l \"NEXTPAGE\""));
    EXPECT_FALSE(FollowLink(u"HYPERLINK \\l \"OBJIDx\""));
    EXPECT_EQ(m_show.m_arrObjects, std::vector<LONG>{42});
    EXPECT_EQ(m_show.m_arrPlaces, std::vector<ShowPlace>{ShowPlace::NextSlide});
    // Without a running show even a web address, which opened in the test above, is not followed.
    m_show.m_bRunning = FALSE;
    EXPECT_FALSE(FollowLink(u"HYPERLINK \"https://example.org\""));
    EXPECT_TRUE(m_show.m_arrOpened.empty());
}

TEST(HyperlinkTargetTest, Kinds)
{
    struct CASE {
        const char16_t* pszTarget;
        HyperlinkTargetKind kind;
    };
    // The quoted case shows that the surrounding quotes and the capitals of the scheme don't
    // matter, and that a space in an address is allowed. A line break inside an otherwise good
    // address has it refused, and so does a path to a file that doesn't exist.
    const CASE kCases[] = {
        {u"", HyperlinkTargetKind::None},
        {u"\"HTTP://x.org/a b\"", HyperlinkTargetKind::Web},
        {u"mailto:a@b.org", HyperlinkTargetKind::Mail},
        {u"javascript:alert(1)", HyperlinkTargetKind::Refused},
        {u"smb://host/share", HyperlinkTargetKind::Refused},
        {u"https://x.org/\n--help", HyperlinkTargetKind::Refused},
        {u"/no/such/file.txt", HyperlinkTargetKind::Refused},
        {u"file:///bin/sh", HyperlinkTargetKind::Refused},
        {u"C:\\tools\\setup.EXE", HyperlinkTargetKind::Refused},
    };
    for (const CASE& c : kCases) {
        CString strResolved;
        EXPECT_EQ(ClassifyHyperlinkTarget(c.pszTarget, &strResolved), c.kind) << CString(c.pszTarget).GetLength();
    }
}

} // namespace
} // namespace text_hyperlink_test

namespace text_hyperlink_opener_test {

// A show that takes the opener every show has: the platform's desktop opener.
class CPlainShow : public CTextShowSite {
public:
    // OpenWithDesktop is not overridden, so the test runs the one from the base class.
    BOOL IsShowRunning() override { return TRUE; }
};

TEST(TextShowSite, TheDesktopOpenerGetsAnAddressAsOneArgumentAndNeverAProgram)
{
    // The host is shared by the whole process, so opens recorded earlier are dropped before
    // counting.
    CHeadlessHost::Get().ClearDesktopOpens();
    CPlainShow show;
    EXPECT_TRUE(show.OpenWithDesktop(u"https://example.org/a b?c=1;rm -rf"));
    const auto opens = CHeadlessHost::Get().GetDesktopOpens();
    ASSERT_EQ(opens.size(), 1u);
    // The last argument must be the entire address: neither the space nor the semicolon may split
    // it.
    EXPECT_EQ(opens[0].back(), "https://example.org/a b?c=1;rm -rf");

    const std::filesystem::path program = std::filesystem::path(::testing::TempDir()) / "opener-tool";
    std::ofstream(program) << "#!/bin/sh\n";
    // The owner's execute permission is what makes this file a program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_FALSE(show.OpenWithDesktop(Utf8ToUtf16(program.string())));
    // Still the one open from the web address: the refused program never got to the host.
    EXPECT_EQ(CHeadlessHost::Get().GetDesktopOpens().size(), 1u);
}

} // namespace text_hyperlink_opener_test
