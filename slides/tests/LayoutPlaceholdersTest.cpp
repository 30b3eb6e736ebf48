// Placeholders of masters and slides: standard places, empty ones deleted, layouts and masters
// applied with undo, new slides filled from their master.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AssertFailed.h"
#include "framework/PageSetupInfo.h"
#include "plugins/layouts/LayoutDef.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/XContentObj.h"
#include "text/XSlideImgObj.h"
#include "text/XTextEditObj.h"
#include "text/XTextRectObj.h"

namespace layout_test {
namespace {

using page_ops_test::PageOpsFixture;

// A picture-like object: it moves and resizes through its bottom-right handle.
class CMovableNumberObj : public page_ops_test::CUndoNumberObj {
public:
    // Shifts both corners alike and so keeps the size; TransformPoints changes the size and keeps
    // the top left corner.
    void OffsetBy(int dx, int dy) override
    {
        const RECT& rc = GetBoundsRect();
        SetBounds(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
    }
    // Only handle 0x900000 is served. Any other handle leaves the object as it is, so a resize
    // through a different one would show up in the rectangle checks.
    void TransformPoints(WPARAM wHandle, LPARAM dx, LPARAM dy) override
    {
        const RECT& rc = GetBoundsRect();
        if (wHandle == 0x900000)
            SetBounds(rc.left, rc.top, rc.right + static_cast<int>(dx), rc.bottom + static_cast<int>(dy));
    }
};

// Fixture for operations on whole pages. A test fills pages through the helpers, calls one
// container method, and compares kinds in page order and rectangles before the call, after it and
// after undo.
class LayoutPlaceholdersTest : public PageOpsFixture {
protected:
    void SetUp() override
    {
        PageOpsFixture::SetUp();
        // Layout rectangles are ten-thousandths of the page, so the expected coordinates hold for
        // this page size only. A layout's 500 becomes 512 across and 384 down, which fits a page
        // of 10240 by 7680. The notes containers are not set here.
        for (CRichTextObj* pContainer : {Slides(), Masters()}) {
            pContainer->GetPageSetup()->nWidth = kDefaultPageWidth;
            pContainer->GetPageSetup()->nHeight = kDefaultPageHeight;
        }
    }
    CRichTextObj* NotesMasters() { return Container(*m_pDoc, kContainerNotesMasters); }

    // Makes the placeholder through the container's own CreatePlaceholderObject, so it lands on
    // the page as a layout's would. Every one starts with the same rectangle; tests that need to
    // tell two apart move one afterwards.
    CXTextRectObj* AddText(CRichTextObj* pContainer, int nPage, int nKind, const std::u16string& strText)
    {
        const LayoutPlaceholder definition{nKind, 1000, 1000, 5000, 3000};
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pContainer->CreatePlaceholderObject(&definition, nPage));
        // A null result is reported and handed on, so callers that could get one must check it
        // themselves.
        EXPECT_NE(pFrame, nullptr);
        // Zero characters are replaced at position 0, which puts the text in front of the closing
        // mark. With an empty string nothing is inserted and the placeholder counts as empty.
        if (pFrame != nullptr && !strText.empty())
            pFrame->GetInnerText()->ReplaceChars(0, 0, strText.data(), static_cast<int>(strText.size()));
        return pFrame;
    }
    // Returns a copy, so a rectangle taken before an operation can still be compared after it.
    static RECT BoundsOf(CDrawableObj* pObject)
    {
        RECT rc = {0, 0, 0, 0};
        pObject->GetBounds(&rc);
        return rc;
    }
    // Lists the page in object order: the placeholder kind for a text frame, the negated type id
    // for anything else. The sign keeps a type id from being mistaken for a kind, and one
    // comparison covers content, count and order.
    static std::vector<int> KindsOn(CRichTextObj* pContainer, int nPage)
    {
        std::vector<int> arr;
        for (CDrawableObj* pObject : pContainer->GetPage(nPage)->GetObjects()) {
            auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
            arr.push_back(pFrame != nullptr ? pFrame->GetPlaceholderKind() : -static_cast<int>(pObject->GetTypeId()));
        }
        return arr;
    }
};

// RECT has no comparison operator; checking each side also names the one that is off.
void ExpectRect(const RECT& rc, const RECT& expected)
{
    EXPECT_EQ(rc.left, expected.left);
    EXPECT_EQ(rc.top, expected.top);
    EXPECT_EQ(rc.right, expected.right);
    EXPECT_EQ(rc.bottom, expected.bottom);
}

struct RestoreCase {
    int nKind;
    int nPage;
    RECT rcExpected;
};

TEST_F(LayoutPlaceholdersTest, MasterPlaceholdersComeBackAtTheirStandardPlaces)
{
    // One call gives two pages: page 0 is the slide master and page 1 the title master. That is
    // why kind 1 has two standard places below.
    MakeMasters(1);
    static const RestoreCase kCases[] = {
        {1, 1, {529, 2458, 9728, 3858}},  // the title master's title
        {1, 0, {529, 321, 9728, 1588}},
        {7, 1, {529, 6979, 2914, 7509}},
        {6, 0, {3501, 6979, 6737, 7509}},
        {8, 0, {7343, 6979, 9728, 7509}},
        {18, 1, {1551, 4369, 8706, 6336}},
    };
    for (const RestoreCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " page " << c.nPage);
        CDrawableObj* pObject = Masters()->RestoreMasterPlaceholder(c.nKind, c.nPage);
        ASSERT_NE(pObject, nullptr);
        ExpectRect(BoundsOf(pObject), c.rcExpected);
        // The same request again must be refused, as a master page holds a placeholder of a kind
        // once.
        EXPECT_EQ(Masters()->RestoreMasterPlaceholder(c.nKind, c.nPage), nullptr) << "already there";
    }
    EXPECT_EQ(Masters()->RestoreMasterPlaceholder(5, 0), nullptr) << "no header on a slide master";
    EXPECT_EQ(Masters()->RestoreMasterPlaceholder(9, 0), nullptr);
    MakeSlides(1);
    EXPECT_EQ(Slides()->RestoreMasterPlaceholder(1, 0), nullptr);
    // Each one is its own insertion step.
    EXPECT_EQ(UndoableEntries(), 6);
    m_pJournal->Undo();
    // The last entry was kind 18 on page 1, so undo removes just that. The object from MakeMasters
    // and kinds 1 and 7 remain, in the order they were added.
    EXPECT_EQ(KindsOn(Masters(), 1), (std::vector<int>{-page_ops_test::kUndoNumberTypeId, 1, 7}));
}

TEST_F(LayoutPlaceholdersTest, TheNotesMasterTakesItsBodyAndSlideImageOnItsFirstPageOnly)
{
    // The second page is needed to show that the notes body is refused there.
    NotesMasters()->InsertEmptyPage(-1);
    NotesMasters()->InsertEmptyPage(0);
    CDrawableObj* pImage = NotesMasters()->RestoreMasterPlaceholder(10, 0);
    ASSERT_NE(dynamic_cast<CXSlideImgObj*>(pImage), nullptr);
    const PAGESETUPINFO* pSetup = NotesMasters()->GetPageSetup();
    // Worked out from the notes master's own page setup, because SetUp gives a size only to slides
    // and masters. The division drops any fraction.
    EXPECT_EQ(BoundsOf(pImage).left, pSetup->nWidth * 2528 / 10000);
    EXPECT_NE(NotesMasters()->RestoreMasterPlaceholder(9, 0), nullptr);
    EXPECT_NE(NotesMasters()->RestoreMasterPlaceholder(5, 0), nullptr);
    // Two different refusals: page 1 takes no notes body at all, while page 0 already has its
    // slide image.
    EXPECT_EQ(NotesMasters()->RestoreMasterPlaceholder(9, 1), nullptr);
    EXPECT_EQ(NotesMasters()->RestoreMasterPlaceholder(10, 0), nullptr);
}

TEST_F(LayoutPlaceholdersTest, EmptyPlaceholdersGoAndTheOthersKeepTheirAnimations)
{
    MakeSlides(1);
    CDrawableObj* pNumber = Slides()->GetObjectAt(0, 0);
    CXTextRectObj* pEmpty = AddText(Slides(), 0, 1, u"");
    CXTextRectObj* pFull = AddText(Slides(), 0, 3, u"牛顿第一定律");
    // A second empty placeholder, this one without an animation, so the page holds four objects
    // but three animations.
    const LayoutPlaceholder content{kPlaceholderContent, 1000, 4000, 5000, 6000};
    ASSERT_NE(Slides()->CreatePlaceholderObject(&content, 0), nullptr);
    CPageInfo* pPage = Slides()->GetPage(0);
    for (CDrawableObj* pObject : {pNumber, static_cast<CDrawableObj*>(pEmpty), static_cast<CDrawableObj*>(pFull)}) {
        // The page takes a raw pointer, so the unique_ptr has to let go of the build first.
        PageBuild* pBuild = NewPageBuild().release();
        SetBuildObjectId(*pBuild, pObject->GetObjectId());
        pPage->AddAnimationItem(pBuild);
    }
    const int nBefore = UndoableEntries();

    Slides()->DeleteEmptyPlaceholders(0);
    // Both empty ones are gone, the title and the content placeholder. Only the title's animation
    // goes with them, and the other two keep their order.
    EXPECT_EQ(KindsOn(Slides(), 0), (std::vector<int>{-page_ops_test::kUndoNumberTypeId, 3}));
    ASSERT_EQ(pPage->GetAnimationItemCount(), 2);
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(0)), pNumber->GetObjectId());
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(1)), pFull->GetObjectId());
    EXPECT_GT(UndoableEntries(), nBefore);

    m_pJournal->Undo();
    EXPECT_EQ(pPage->GetObjectCount(), 4);
    // One undo must bring back the objects and the animation together.
    EXPECT_EQ(pPage->GetAnimationItemCount(), 3);

    // Nothing empty: nothing recorded.
    m_pJournal->Redo();
    const int nAfter = UndoableEntries();
    Slides()->DeleteEmptyPlaceholders(0);
    EXPECT_EQ(UndoableEntries(), nAfter);
}

TEST_F(LayoutPlaceholdersTest, ALayoutGivesTheFirstTextPlaceholdersTheFirstPlacesAndUndoPutsThemBack)
{
    // A bare page instead of MakeSlides, which would add an object of its own and upset the count
    // of three.
    Slides()->InsertEmptyPage(-1);
    auto* pPicture = new CMovableNumberObj;
    pPicture->SetDocument(&m_qlDoc);
    // The object is built by hand, so it needs an id of its own from the fixture's counter.
    pPicture->SetObjectIdDirect(m_nNextId++);
    pPicture->SetPageIndex(0);
    // To reach the content place, this rectangle has to move by 5020 and 1820 and grow by 3608 and
    // 4292, so both overrides of CMovableNumberObj are put to use.
    pPicture->SetBounds(100, 100, 1100, 800);
    ASSERT_TRUE(Slides()->InsertObject(pPicture));
    CXTextRectObj* pBody = AddText(Slides(), 0, 3, u"正文");
    CXTextRectObj* pTitle = AddText(Slides(), 0, 1, u"标题");
    // AddText gave both frames the same rectangle; a different one here lets the undo check notice
    // if the two are mixed up.
    pTitle->SetBounds(200, 200, 3000, 1000);
    const RECT rcBodyBefore = BoundsOf(pBody);
    const RECT rcTitleBefore = BoundsOf(pTitle);
    LayoutDef layout{};
    layout.count = 3;
    layout.placeholders[0] = {kPlaceholderTitle, 500, 500, 9500, 2000};
    layout.placeholders[1] = {kPlaceholderBody, 500, 2500, 9500, 9000};
    layout.placeholders[2] = {kPlaceholderContent, 5000, 2500, 9500, 9000};
    Slides()->ApplyLayout(&layout, 0);
    // Places go by page order, not by kind. The body was added first, so it becomes the title, and
    // the former title becomes the body.
    EXPECT_EQ(pBody->GetPlaceholderKind(), kPlaceholderTitle);
    ExpectRect(BoundsOf(pBody), RECT{512, 384, 9728, 1536});
    EXPECT_EQ(pTitle->GetPlaceholderKind(), kPlaceholderBody);
    ExpectRect(BoundsOf(pTitle), RECT{512, 1920, 9728, 6912});
    // The picture is no text box: it takes the content place; nothing new is made.
    ExpectRect(BoundsOf(pPicture), RECT{5120, 1920, 9728, 6912});
    EXPECT_EQ(Slides()->GetPage(0)->GetObjectCount(), 3);

    m_pJournal->Undo();
    // The old pointers are read again: undo changes the same objects back and does not replace
    // them.
    EXPECT_EQ(pBody->GetPlaceholderKind(), kPlaceholderBody);
    ExpectRect(BoundsOf(pBody), rcBodyBefore);
    ExpectRect(BoundsOf(pTitle), rcTitleBefore);
    ExpectRect(BoundsOf(pPicture), RECT{100, 100, 1100, 800});
}

TEST_F(LayoutPlaceholdersTest, ALayoutReplacesEmptyPlaceholdersByFreshOnes)
{
    MakeSlides(1);
    CXTextRectObj* pEmpty = AddText(Slides(), 0, 1, u"");
    // Read before the layout is applied, because the empty placeholder does not survive it.
    const LONG nOldId = pEmpty->GetObjectId();
    LayoutDef layout{};
    layout.count = 2;
    layout.placeholders[0] = {kPlaceholderTitle, 500, 500, 9500, 2000};
    layout.placeholders[1] = {kPlaceholderVerticalTitle, 500, 500, 9500, 2000};
    Slides()->ApplyLayout(&layout, 0);
    // The layout names a title and a vertical title, yet the page gets one: once the title is
    // there, the vertical title adds nothing.
    ASSERT_EQ(KindsOn(Slides(), 0), (std::vector<int>{-page_ops_test::kUndoNumberTypeId, 1}));
    auto* pFresh = dynamic_cast<CXTextRectObj*>(Slides()->GetObjectAt(0, 1));
    EXPECT_NE(pFresh->GetObjectId(), nOldId);
    EXPECT_TRUE(pFresh->GetXText()->IsEditable());
    ExpectRect(BoundsOf(pFresh), RECT{512, 384, 9728, 1536});
}

// What the editor last typed with (red, bold) stays out of the placeholders a layout adds: a
// title takes the master title's formats, a subtitle on a master without one the body's face and
// colour at the subtitle's own size, and both keep them through undo and redo.
TEST_F(LayoutPlaceholdersTest, PlaceholdersALayoutAddsTakeTheirMastersFormatsNotTheEditorsLast)
{
    Masters()->InitNewContent();
    MakeSlides(2);
    for (int nFont : {0, 1})
        m_qlDoc.GetDefaultFont(nFont)->SetBold(TRUE);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
    constexpr COLORREF kRed = 0x0000FF;
    m_qlDoc.SetFontColor(kRed);
    LayoutDef layout{};
    layout.count = 2;
    layout.placeholders[0] = {kPlaceholderTitle, 500, 500, 9500, 2000};
    layout.placeholders[1] = {kPlaceholderSubtitle, 1500, 5700, 8500, 8200};
    Slides()->ApplyLayout(&layout, 1);

    // Page 0 of the masters holds a title and then a body but no subtitle, so the body has to
    // serve as the subtitle's model.
    auto* pMasterTitle = dynamic_cast<CXTextRectObj*>(Masters()->GetObjectAt(0, 0));
    auto* pMasterBody = dynamic_cast<CXTextRectObj*>(Masters()->GetObjectAt(0, 1));
    ASSERT_NE(pMasterTitle, nullptr);
    ASSERT_NE(pMasterBody, nullptr);
    // The list gives a value that the document data turns into a colour, so real colours are
    // compared and not stored values.
    auto colourAtStart = [](CXTextRectObj* pFrame) {
        CTextEditObj* pText = pFrame->GetInnerText();
        return pText->GetDocData()->GetColor(pText->GetColorList().GetValueAt(0));
    };
    // The slide's objects are fetched on each call, since undo removes them and redo puts them
    // back. A failed ASSERT leaves only this lambda, and the test goes on after it.
    auto expectFromMaster = [&](const char* pszWhen) {
        ASSERT_EQ(KindsOn(Slides(), 1), (std::vector<int>{-page_ops_test::kUndoNumberTypeId, 1, 18})) << pszWhen;
        auto* pTitle = dynamic_cast<CXTextRectObj*>(Slides()->GetObjectAt(1, 1));
        auto* pSubtitle = dynamic_cast<CXTextRectObj*>(Slides()->GetObjectAt(1, 2));
        const CFontInfo* pTitleFont = pTitle->GetInnerText()->GetFontAt(0);
        const CFontInfo* pModelFont = pMasterTitle->GetInnerText()->GetFontAt(0);
        EXPECT_FALSE(pTitleFont->IsBold()) << pszWhen;
        EXPECT_EQ(pTitleFont->GetHeight(), pModelFont->GetHeight()) << pszWhen;
        EXPECT_EQ(std::u16string(pTitleFont->GetFaceName()), std::u16string(pModelFont->GetFaceName())) << pszWhen;
        EXPECT_EQ(colourAtStart(pTitle), colourAtStart(pMasterTitle)) << pszWhen;
        const CFontInfo* pSubtitleFont = pSubtitle->GetInnerText()->GetFontAt(0);
        EXPECT_FALSE(pSubtitleFont->IsBold()) << pszWhen;
        // 360 * 1024 / 720 = 512, so a height of -512 is expected.
        EXPECT_EQ(pSubtitleFont->GetHeight(), -MulDiv(360, 1024, 720)) << pszWhen << ": the subtitle's own size";
        EXPECT_EQ(colourAtStart(pSubtitle), colourAtStart(pMasterBody)) << pszWhen;
    };
    // If the master's title were red itself, the comparisons of colours would prove nothing.
    ASSERT_NE(colourAtStart(pMasterTitle), kRed);
    expectFromMaster("applied");
    m_pJournal->Undo();
    EXPECT_EQ(KindsOn(Slides(), 1), (std::vector<int>{-page_ops_test::kUndoNumberTypeId}));
    m_pJournal->Redo();
    expectFromMaster("redone");
}

TEST_F(LayoutPlaceholdersTest, AMasterGivesItsTransitionOnlyToSlidesWithoutOne)
{
    // Four pages, slide masters on 0 and 2 and title masters on 1 and 3; index 2 is the second
    // slide master.
    MakeMasters(2);
    MakeSlides(3);
    SlideTransitionRecord masterTransition;
    masterTransition.wEffect = 7;
    masterTransition.dwAdvanceTime = 30;
    Masters()->GetPage(2)->GetTransition() = masterTransition;
    Masters()->GetPage(2)->GetColorScheme();
    // A record with a single value of 100 in it still counts as no transition, so the master's may
    // replace it.
    Slides()->GetPage(1)->GetTransition() = SlideTransitionRecord{0, 0, 100, 0, 0, 0, 0};
    Slides()->GetPage(2)->GetTransition().wEffect = 3;

    CXTextRectObj* pMasterTitle = Masters()->GetPage(2) != nullptr ? AddText(Masters(), 2, 1, u"") : nullptr;
    ASSERT_NE(pMasterTitle, nullptr);
    // A place unlike AddText's, so that the slide's title can only get there by following the
    // master.
    pMasterTitle->SetBounds(700, 300, 9000, 1500);
    CXTextRectObj* pSlideTitle = AddText(Slides(), 1, 1, u"折射");
    for (int nSlide : {1, 2}) {
        // The master's index comes first, then the slide's.
        const MASTERTOSLIDE request{2, nSlide};
        Slides()->ApplyMasterToSlide(&request);
        EXPECT_EQ(Slides()->GetPage(nSlide)->GetMasterIndex(), 2);
    }
    ExpectRect(BoundsOf(pSlideTitle), RECT{700, 300, 9000, 1500});
    EXPECT_EQ(Slides()->GetPage(1)->GetTransition().wEffect, 7);
    EXPECT_EQ(Slides()->GetPage(1)->GetTransition().dwAdvanceTime, 30u);
    // Slide 2 keeps its own record as a whole: the advance time stays 0 and is not filled in from
    // the master's 30.
    EXPECT_EQ(Slides()->GetPage(2)->GetTransition().wEffect, 3);
    EXPECT_EQ(Slides()->GetPage(2)->GetTransition().dwAdvanceTime, 0u);

    m_pJournal->Undo();
    // Slide 2 was handled last, so one undo frees it from its master and leaves slide 1 alone.
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), -1);
    m_pJournal->Redo();

    // A title master does not fit slide 2, a slide master does not fit slide 0.
    for (const MASTERTOSLIDE& request : {MASTERTOSLIDE{3, 2}, MASTERTOSLIDE{2, 0}}) {
        // Read anew for each request, as the two slides need not have the same master.
        const LONG nBefore = Slides()->GetPage(request.nSlide)->GetMasterIndex();
        Slides()->ApplyMasterToSlide(&request);
        EXPECT_EQ(Slides()->GetPage(request.nSlide)->GetMasterIndex(), nBefore);
    }
}

TEST_F(LayoutPlaceholdersTest, ANewSlideTakesTheMastersPlaceholdersEmptiedWithTheirFormat)
{
    Masters()->InitNewContent();
    // The first two kinds are the text placeholders a slide copies; 7, 6 and 8 stay on the master.
    EXPECT_EQ(KindsOn(Masters(), 0), (std::vector<int>{1, 3, 7, 6, 8}));
    EXPECT_EQ(KindsOn(Masters(), 1), (std::vector<int>{1, 18, 7, 6, 8}));
    SlideTransitionRecord transition;
    transition.wEffect = 12;
    Masters()->GetPage(1)->GetTransition() = transition;

    // The first slide is modelled on the title master, page 1, which is why it gets kind 18 and
    // not a body.
    Slides()->InitNewContent();
    ASSERT_EQ(KindsOn(Slides(), 0), (std::vector<int>{1, 18}));
    for (int i = 0; i < 2; ++i) {
        auto* pCopy = dynamic_cast<CXTextRectObj*>(Slides()->GetObjectAt(0, i));
        // The same index works on both pages because the copied placeholders come first on the
        // master.
        auto* pModel = dynamic_cast<CXTextRectObj*>(Masters()->GetObjectAt(1, i));
        EXPECT_EQ(pCopy->GetInnerText()->GetLength(), 1) << "only the closing mark is left";
        EXPECT_TRUE(pCopy->GetXText()->IsEditable());
        EXPECT_EQ(pCopy->GetPageIndex(), 0);
        ExpectRect(BoundsOf(pCopy), BoundsOf(pModel));
        EXPECT_NE(pCopy->GetObjectId(), pModel->GetObjectId());
    }
    EXPECT_EQ(Slides()->GetPage(0)->GetTransition().wEffect, 12);
    // The page number comes through a flag of the container, not through an object on the slide.
    EXPECT_NE(Slides()->GetHeaderFooterFlags() & kPageNumberShown, 0);

    // A slide that already holds objects is a caller's mistake: it is refused.
    Slides()->InitSlideFromMaster(1, 0);
    EXPECT_EQ(Slides()->GetPage(0)->GetObjectCount(), 2);
}

TEST_F(LayoutPlaceholdersTest, ANotesPageTakesTheSlideImageAndAnEmptyNotesBodyOnly)
{
    NotesMasters()->InitNewContent();
    // Six objects on the master, of which the notes page below takes two.
    ASSERT_EQ(KindsOn(NotesMasters(), 0).size(), 6u);
    Notes()->InsertEmptyPage(-1);
    // 0 reports success; the call on the slides at the end is refused with 1.
    EXPECT_EQ(Notes()->InitNotesPage(0), 0);
    const std::vector<CDrawableObj*>& arrObjects = Notes()->GetPage(0)->GetObjects();
    ASSERT_EQ(arrObjects.size(), 2u);
    // The slide image comes before the body in page order.
    EXPECT_NE(dynamic_cast<CXSlideImgObj*>(arrObjects[0]), nullptr);
    auto* pBody = dynamic_cast<CXTextRectObj*>(arrObjects[1]);
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->GetPlaceholderKind(), 9);
    EXPECT_EQ(pBody->GetInnerText()->GetLength(), 1);
    EXPECT_EQ(Slides()->InitNotesPage(0), 1) << "only the notes pages take notes";
}

} // namespace
} // namespace layout_test
