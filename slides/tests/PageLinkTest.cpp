// Following the hyperlinks of whole objects during the show.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "slides/PageLinks.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"

using page_ops_test::PageOpsFixture;

namespace {

// A running show that records where it is sent and what it asks.
class CFakeLinkShow : public CPageLinkShowSite {
public:
    int GetOrderCount() override { return m_nCount; }
    int GetPosition() override { return m_nPosition; }
    // The move is taken as well as recorded, so a later question about the position sees the new
    // value.
    void MoveToPosition(int nPosition) override
    {
        m_arrMoves.push_back(nPosition);
        m_nPosition = nPosition;
    }
    void JumpToSlide(int nSlide) override { m_arrJumps.push_back(nSlide); }
    BOOL ConfirmOpenDocument(const CString& strPath) override
    {
        m_arrAsked.push_back(strPath);
        return m_bConfirm;
    }

    int m_nCount = 3;
    int m_nPosition = 0;
    // Refusal is the default, so a test that wants a document opened has to set this.
    BOOL m_bConfirm = FALSE;
    std::vector<int> m_arrMoves;
    std::vector<int> m_arrJumps;
    std::vector<CString> m_arrAsked;
};

// Puts a fake show behind the link code. Its three positions match the three slides made in SetUp.
class PageLinkTest : public PageOpsFixture {
protected:
    void SetUp() override
    {
        PageOpsFixture::SetUp();
        SetPageLinkShowSite(&m_show);
        CHeadlessHost::Get().ClearDesktopOpens();
        MakeSlides(3);
    }
    void TearDown() override
    {
        // The site is a plain pointer to a member of this fixture, so it has to be cleared before
        // the fixture is gone.
        SetPageLinkShowSite(nullptr);
        PageOpsFixture::TearDown();
    }
    // Gives the object on slide 0 the link and clicks it.
    BOOL Follow(const std::u16string& strCode)
    {
        CPageInfo* pPage = Slides()->GetPage(0);
        pPage->SetObjectHyperlinkText(Slides()->GetObjectAt(0, 0)->GetObjectId(), strCode.c_str());
        POINT pt = {500, 500};
        // The object spans 100 to 1100 by 100 to 800, so the point lies on it. The answer tells
        // whether there was a link to follow, not whether the show moved.
        return Slides()->FollowHyperlink(0, &pt);
    }
    std::u16string WriteFile(const char* pszName, int nMode)
    {
        const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / pszName;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the mode is set.
        std::ofstream(path) << "x";
        ::chmod(path.c_str(), static_cast<mode_t>(nMode));
        const std::string str = path.string();
        // Each byte becomes one UTF-16 unit, which holds as long as the path is ASCII.
        return std::u16string(str.begin(), str.end());
    }

    static std::u16string ObjectIdLink(LONG nNumber)
    {
        const std::string strNumber = std::to_string(nNumber);
        return u"HYPERLINK \\l \"OBJID" + std::u16string(strNumber.begin(), strNumber.end()) + u"\"";
    }

    CFakeLinkShow m_show;
};

TEST_F(PageLinkTest, PlacesMoveThroughTheShowOrder)
{
    struct PlaceCase {
        const char16_t* pszCode;
        int nPosition;
        std::vector<int> arrMoves;
    };
    // With three slides, position 3 lies one past the last. NEXTPAGE goes there from 2 and then
    // stays. A target equal to the current position records no move, and an unknown place name
    // still counts as a followed link.
    const PlaceCase kCases[] = {
        {u"HYPERLINK \\l \"FIRSTPAGE\"", 0, {}},
        {u"HYPERLINK \\l \"NEXTPAGE\"", 2, {3}},
        {u"HYPERLINK \\l \"PREVPAGE\"", 2, {1}},
        {u"HYPERLINK \\l \"PREVPAGE\"", 0, {}},
        {u"HYPERLINK \\l \"NEXTPAGE\"", 3, {}},
        {u"HYPERLINK \\l \"LASTPAGE\"", 0, {2}},
        {u"HYPERLINK \\l \"SOMEWHERE\"", 1, {}},
    };
    for (const PlaceCase& c : kCases) {
        SCOPED_TRACE(CString(c.pszCode).GetLength());
        m_show.m_arrMoves.clear();
        m_show.m_nPosition = c.nPosition;
        EXPECT_TRUE(Follow(c.pszCode));
        EXPECT_EQ(m_show.m_arrMoves, c.arrMoves);
    }
    EXPECT_TRUE(m_show.m_arrJumps.empty());
}

TEST_F(PageLinkTest, AnObjectIdJumpsToItsSlideAndElseToThePageWithThatId)
{
    const LONG nObjectOnSlide2 = Slides()->GetObjectAt(2, 0)->GetObjectId();
    const LONG nPageId = Slides()->GetPage(1)->GetPageId();
    // Objects are looked up before pages, so the second link reaches slide 1 only if no object has
    // this id.
    ASSERT_EQ(Slides()->FindObjectById(nPageId), nullptr);
    EXPECT_TRUE(Follow(ObjectIdLink(nObjectOnSlide2)));
    EXPECT_TRUE(Follow(ObjectIdLink(nPageId)));
    // An id that nothing carries still answers TRUE but adds no jump.
    EXPECT_TRUE(Follow(u"HYPERLINK \\l \"OBJID99999\""));
    EXPECT_EQ(m_show.m_arrJumps, (std::vector<int>{2, 1}));
}

TEST_F(PageLinkTest, CodesWithoutATargetAreNoLinks)
{
    EXPECT_FALSE(Follow(u"ANIMATION 3"));
    EXPECT_FALSE(Follow(u"HYPERLINK \\l \"\""));
    EXPECT_FALSE(Follow(u"HYPERLINK"));
    POINT ptOff = {5000, 5000};
    EXPECT_FALSE(Slides()->FollowHyperlink(0, &ptOff));
    POINT ptOn = {500, 500};
    EXPECT_FALSE(Slides()->FollowHyperlink(7, &ptOn));
    // The object still carries the bare HYPERLINK code from the last Follow. The hit test accepts
    // it although following it failed, so a hit does not promise a target. Slide 1 was never given
    // a link.
    EXPECT_TRUE(Slides()->HitTestHyperlink(0, &ptOn));
    EXPECT_FALSE(Slides()->HitTestHyperlink(0, &ptOff));
    EXPECT_FALSE(Slides()->HitTestHyperlink(1, &ptOn));
    EXPECT_TRUE(m_show.m_arrMoves.empty());
    EXPECT_TRUE(m_show.m_arrJumps.empty());
}

TEST_F(PageLinkTest, AWebLinkReachesTheOpenerAsOneArgumentAndAProgramStartsNothing)
{
    EXPECT_TRUE(Follow(u"HYPERLINK \"https://example.org/a b;ls\""));
    auto opens = CHeadlessHost::Get().GetDesktopOpens();
    ASSERT_EQ(opens.size(), 1u);
    // The space and the semicolon stay inside the one address argument. A command put together as
    // shell text would be split at both.
    EXPECT_EQ(opens[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b;ls"}));

    CHeadlessHost::Get().ClearDesktopOpens();
    // The first file is a program by its execute bit, the second by its .sh name alone. Both
    // links, and the script address, count as followed, yet nothing opens and no question is
    // asked.
    const std::u16string strProgram = WriteFile("page-link-tool", 0755);
    const std::u16string strScript = WriteFile("page-link-setup.sh", 0644);
    EXPECT_TRUE(Follow(u"HYPERLINK \"" + strProgram + u"\""));
    EXPECT_TRUE(Follow(u"HYPERLINK \"" + strScript + u"\""));
    EXPECT_TRUE(Follow(u"HYPERLINK \"javascript:alert(1)\""));
    EXPECT_TRUE(CHeadlessHost::Get().GetDesktopOpens().empty());
    EXPECT_TRUE(m_show.m_arrAsked.empty());
}

TEST_F(PageLinkTest, ALocalDocumentOpensOnlyAfterTheUserAgrees)
{
    const std::u16string strDocument = WriteFile("page-link-notes.txt", 0644);
    // The show refuses here, so the question is asked and nothing opens, but the link still counts
    // as followed.
    EXPECT_TRUE(Follow(u"HYPERLINK \"" + strDocument + u"\""));
    EXPECT_TRUE(CHeadlessHost::Get().GetDesktopOpens().empty());
    m_show.m_bConfirm = TRUE;
    EXPECT_TRUE(Follow(u"HYPERLINK \"" + strDocument + u"\""));
    // Two questions for one open: the answer is asked for on each click and not remembered.
    ASSERT_EQ(m_show.m_arrAsked.size(), 2u);
    ASSERT_EQ(CHeadlessHost::Get().GetDesktopOpens().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetDesktopOpens()[0].size(), 2u);
}

TEST(PageLinkShowSite, TheQuestionIsAMessageBoxAndNoAnswersNo)
{
    CHeadlessHost::Get().ClearMessageBoxes();
    CPageLinkShowRecord record;
    // The headless host answers a message box from this queue, so the answer has to be there
    // before the call.
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(record.ConfirmOpenDocument(u"/tmp/a.txt"));
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(record.ConfirmOpenDocument(u"/tmp/a.txt"));
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 2u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText, CString(u"要打开文档“/tmp/a.txt”吗？"));
}

} // namespace
