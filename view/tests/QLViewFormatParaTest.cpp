// The editing view's paragraph commands: outline levels on the page container's text, the
// list toggles on a real text box, alignment and indents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLViewFormat.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_format_para_test {

using qlview_format_test::CFormatProbe;
using qlview_format_test::CParagraphContainer;
using qlview_format_test::FormatCommandTest;

// Checks the paragraph commands by sending them through the view and reading the result back from
// their target. With nothing selected the target is the page container, which SetUp replaces by
// one holding a single paragraph and a record of the masks it was sent; with an object selected
// the target is that object, either a real text box or a probe that only keeps messages. Update
// gives the enabled and checked state a button would show, Command runs the change. The bullets
// dialog is replaced by a scripted one that must be installed before its command and removed
// afterwards.
constexpr UINT kCmdOutlineUp = 35442;
constexpr UINT kCmdOutlineBody = 35443;
constexpr UINT kCmdOutlineDown = 35444;
constexpr UINT kCmdOutlineLast = 35445;
constexpr UINT kCmdNumberedList = 35638;
constexpr UINT kCmdBulletedList = 35639;
constexpr UINT kCmdIndentDecrease = 35641;
constexpr UINT kCmdNumberingRestart = 35643;
constexpr UINT kCmdNumberingContinue = 35644;

class ParagraphCommandTest : public FormatCommandTest {
protected:
    void SetUp() override
    {
        FormatCommandTest::SetUp();
        m_pSlidesShown = m_pView->GetPageContainer();
        // From here on, a command sent without a selection lands in m_container.
        m_pView->SetPageContainer(&m_container);
    }
    void TearDown() override
    {
        // The container is a member of the test, so the view gets its own one back before the base
        // class takes the rest down.
        m_pView->SetPageContainer(m_pSlidesShown);
        FormatCommandTest::TearDown();
    }

    // The kind of the bullet the text box's first paragraph has; -1 without one.
    int BulletKindOf(CTextRectObj* pBox)
    {
        // Asks the box by message, as the commands do, so the answer comes from the text itself
        // and not from anything the test remembers.
        CParaInfo para;
        pBox->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0);
        if (para.m_nBulletIndex < 0)
            return -1;
        const CBulletInfo* pBullet = m_pDoc->GetDocData()->GetBulletInfo(para.m_nBulletIndex);
        // The kind is read from the first level only. A reference to a bullet the document does
        // not hold gives -2, so that it can't pass for "no list" (-1).
        return pBullet != nullptr ? pBullet->GetFormat(0)->GetKind() : -2;
    }

    CParagraphContainer m_container;
    CRichTextObj* m_pSlidesShown = nullptr;
};

TEST_F(ParagraphCommandTest, OutlineLevelsStopAtBodyTextAndAtTheLastLevel)
{
    struct LevelCase {
        int nLevel;
        int nUpEnabled;     // 35442 and 35443
        int nDownEnabled;   // 35444 and 35445
    };
    // Level 0 is body text, so there is nothing above it; level 9 is the last, so there is nothing
    // below it. Level 4 stands for the levels between, where both directions are open.
    static const LevelCase kCases[] = {{0, 0, 1}, {4, 1, 1}, {9, 1, 0}};
    for (const LevelCase& test : kCases) {
        SCOPED_TRACE(test.nLevel);
        m_container.para.SetOutlineLevel(test.nLevel);
        EXPECT_EQ(Update(kCmdOutlineUp).nEnabled, test.nUpEnabled);
        EXPECT_EQ(Update(kCmdOutlineBody).nEnabled, test.nUpEnabled);
        EXPECT_EQ(Update(kCmdOutlineDown).nEnabled, test.nDownEnabled);
        EXPECT_EQ(Update(kCmdOutlineLast).nEnabled, test.nDownEnabled);
    }
}

TEST_F(ParagraphCommandTest, OutlineCommandsSetTheLevelWithTheOutlineMaskOnly)
{
    // The level goes 3, 4, 3, 9, 0: one step down, one step up, then the two jumps to the ends of
    // the range.
    m_container.para.SetOutlineLevel(3);
    ASSERT_TRUE(Command(kCmdOutlineDown));
    EXPECT_EQ(m_container.para.GetOutlineLevel(), 4);
    ASSERT_TRUE(Command(kCmdOutlineUp));
    EXPECT_EQ(m_container.para.GetOutlineLevel(), 3);
    ASSERT_TRUE(Command(kCmdOutlineLast));
    EXPECT_EQ(m_container.para.GetOutlineLevel(), 9);
    ASSERT_TRUE(Command(kCmdOutlineBody));
    EXPECT_EQ(m_container.para.GetOutlineLevel(), 0);
    // One message for each of the four commands, and none carries a bit besides the outline one,
    // so the paragraph's other attributes are left alone.
    EXPECT_EQ(m_container.arrMasks, std::vector<DWORD>(4, kParaMaskOutline));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ParagraphCommandTest, TheNumberedListTogglesOffAgainAndReplacesBullets)
{
    CTextRectObj* pBox = AddTextBox(u"item");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    EXPECT_EQ(Update(kCmdNumberedList).nChecked, 0);
    ASSERT_TRUE(Command(kCmdNumberedList));
    EXPECT_EQ(BulletKindOf(pBox), kBulletKindNumber);
    EXPECT_EQ(Update(kCmdNumberedList).nChecked, 1);
    // The two list buttons exclude each other: a numbered paragraph must not show the bullets
    // button pressed.
    EXPECT_EQ(Update(kCmdBulletedList).nChecked, 0);
    ASSERT_TRUE(Command(kCmdNumberedList));
    EXPECT_EQ(BulletKindOf(pBox), -1) << "toggled twice: no list";

    ASSERT_TRUE(Command(kCmdBulletedList));
    EXPECT_EQ(BulletKindOf(pBox), kBulletKindSymbol);
    EXPECT_EQ(Update(kCmdBulletedList).nChecked, 1);
    // The paragraph has bullets now, so this click must replace them; it may not count as the
    // second click that removes a list.
    ASSERT_TRUE(Command(kCmdNumberedList));
    EXPECT_EQ(BulletKindOf(pBox), kBulletKindNumber) << "the bullets give way to the default numbering";
    EXPECT_TRUE(m_pDoc->IsModified());
}

// The bullets button works on a centred paragraph while nothing is being painted, as commands
// run: the paragraph takes the bullet, the button shows pressed, and a second click takes both away.
TEST_F(ParagraphCommandTest, TheBulletsButtonGivesACentredParagraphItsBulletOutsidePainting)
{
    CTextRectObj* pBox = AddTextBox(u"centred");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    // The box is open for editing with the caret inside its paragraph, so the commands act on the
    // paragraph at the caret.
    ActivateObject(pBox, m_pView, TRUE);
    pBox->SetEditing(TRUE);
    pBox->GetInnerText()->MoveCaretTo(2, FALSE, 0);
    // The alignment is set before the bullet, since the case is a paragraph already centred when
    // the button is clicked.
    pBox->SendObjectMessage(kMsgAlignmentRequest, 1, 0);
    // SetUp leaves the tables set, which would hide a command that relies on them. Clearing them
    // gives the state in which no painting has set them.
    SetActiveDocTextTables(nullptr);
    ASSERT_TRUE(Command(kCmdBulletedList));
    EXPECT_EQ(GetActiveDocTextTables(), nullptr) << "the command leaves the tables as it found them";
    EXPECT_EQ(BulletKindOf(pBox), kBulletKindSymbol) << "the paragraph took the bullet";
    EXPECT_EQ(Update(kCmdBulletedList).nChecked, 1);
    ASSERT_TRUE(Command(kCmdBulletedList));
    EXPECT_EQ(BulletKindOf(pBox), -1);
    EXPECT_EQ(Update(kCmdBulletedList).nChecked, 0);
    // Back to the state SetUp made.
    SetActiveDocTextTables(m_pDoc->GetDocData());
}

// A bullets-and-numbering dialog that answers on the page and with the choice it is given,
// and keeps what it was opened with.
class CScriptedBulletsDialog : public CFormatDialogs {
public:
    // The record carries both the opening state and the answer. What the test wants to see of the
    // opening state is copied first, then the answer is written over the record.
    BOOL RunBulletsDialog(CQLView*, BULLETDIALOGRECORD* pRecord) override
    {
        bOpenedMultiLevel = pRecord->bMultiLevel;
        nOpenedKind = pRecord->nSingleKind;
        strOpenedFace = pRecord->list.arrLevels[0].lfFont.lfFaceName;
        pRecord->nActivePage = nPage;
        // The single bullet and the multi-level list are both filled in, whatever the page, so the
        // result shows which part the command takes for the active page.
        pRecord->level.bOn = bOn;
        // The symbol is there even when bOn is 0, so a command that looked at the symbol alone
        // would wrongly apply a bullet.
        pRecord->level.wSymbol = 0x6C;
        CopyListText(pRecord->level.szPicture, kListPathUnits, strPicture.c_str());
        pRecord->list.bOn = bOn;
        for (LISTLEVEL& level : pRecord->list.arrLevels)
            level.nKind = kListKindNumber;
        // The dialog ends as with OK; "nothing chosen" is expressed by bOn, not by a cancel.
        return TRUE;
    }
    int nPage = 0;
    int bOn = 1;
    std::u16string strPicture;
    BOOL bOpenedMultiLevel = FALSE;
    int nOpenedKind = -1;
    std::u16string strOpenedFace;
};

TEST_F(ParagraphCommandTest, TheBulletsDialogsPageAndChoiceGiveTheParagraphsList)
{
    CTextRectObj* pBox = AddTextBox(u"point");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    CScriptedBulletsDialog dialog;
    SetFormatDialogs(&dialog);
    struct DialogCase {
        const char* pszName;
        int nPage;
        int bOn;
        const char16_t* pszPicture;
        BOOL bOpensMultiLevel;  // the paragraph's list before
        int nOpensKind;
        int nKind;              // of the first level afterwards; -1 no list
        BOOL bMultiLevel;
    };
    // The rows run in order on the same box, so each row opens with the list the row before it
    // left. The opened kind is 1 with no list (first row) and after a numbering, and 0 after a
    // symbol or a picture; the last row opens multi-level because the nine-level list came before.
    // Moving or adding a row changes the opening columns of the row after it.
    static const DialogCase kCases[] = {
        {"a symbol", 0, 1, u"", FALSE, 1, kBulletKindSymbol, FALSE},
        {"a picture on the number page", 1, 1, u"dot.bmp", FALSE, 0, kBulletKindPicture, FALSE},
        {"a picture kept with no symbol chosen", 0, 0, u"dot.bmp", FALSE, 0, kBulletKindPicture, FALSE},
        {"a numbering", 1, 1, u"", FALSE, 0, kBulletKindNumber, FALSE},
        {"a nine-level list", 2, 1, u"", FALSE, 1, kBulletKindNumber, TRUE},
        {"nothing chosen", 1, 0, u"", TRUE, 1, -1, FALSE},
    };
    for (const DialogCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        dialog.nPage = test.nPage;
        dialog.bOn = test.bOn;
        dialog.strPicture = test.pszPicture;
        // Cleared in each row, so that the check at the end speaks for this row's choice and not
        // for an earlier one.
        m_pDoc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(Command(35640));
        EXPECT_EQ(dialog.bOpenedMultiLevel, test.bOpensMultiLevel);
        // The single kind is compared only where the dialog did not open for a multi-level list.
        if (!test.bOpensMultiLevel)
            EXPECT_EQ(dialog.nOpenedKind, test.nOpensKind);
        // The first level's face stays the same in all rows, also when the paragraph had a symbol
        // or a picture before.
        EXPECT_EQ(dialog.strOpenedFace, u"宋体");
        EXPECT_EQ(BulletKindOf(pBox), test.nKind);
        CParaInfo para;
        pBox->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0);
        const CBulletInfo* pBullet = para.m_nBulletIndex >= 0 ? m_pDoc->GetDocData()->GetBulletInfo(para.m_nBulletIndex) : nullptr;
        // With no bullet the left side is false, so rows that end without a list expect FALSE
        // here.
        EXPECT_EQ(pBullet != nullptr && pBullet->IsMultiLevel(), test.bMultiLevel);
        if (test.nKind < 0) {
            // Taking the list away must drop the bullet's font reference too, not only the bullet.
            EXPECT_EQ(para.m_nBulletFontIndex, -1);
            EXPECT_EQ(para.GetHangingIndent(), para.GetFirstIndent()) << "the text returns to the first line's indent";
        }
        EXPECT_TRUE(m_pDoc->IsModified());
    }
    // The dialog lives on this test's stack, so the view's commands must stop using it before it
    // goes.
    SetFormatDialogs(nullptr);
}

TEST_F(ParagraphCommandTest, TheBulletsDialogsListStylePageAppliesNothing)
{
    CTextRectObj* pBox = AddTextBox(u"point");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    CScriptedBulletsDialog dialog;
    // The other pages, 0 to 2, apply something. Here the dialog still answers OK with bOn set, so
    // only the page number can be why nothing happens.
    dialog.nPage = 3;
    SetFormatDialogs(&dialog);
    // Making the text box may already have marked the document, so the flag is cleared before the
    // command.
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(Command(35640));
    EXPECT_EQ(BulletKindOf(pBox), -1);
    EXPECT_FALSE(m_pDoc->IsModified());
    SetFormatDialogs(nullptr);
}

TEST_F(ParagraphCommandTest, ListUpdatesAreDisabledForObjectsWithoutParagraphs)
{
    // A probe that takes no text format and does not answer the paragraph request, standing for an
    // object without paragraphs.
    CFormatProbe picture(10100);
    Select(&picture);
    for (UINT nID : {kCmdNumberedList, kCmdBulletedList, 35640u, kCmdIndentDecrease}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(Update(nID).nEnabled, 0);
    }
    m_pView->GetSelectTool()->DeselectAll();
    EXPECT_EQ(Update(kCmdNumberedList).nEnabled, 1) << "the page container takes paragraphs";
}

TEST_F(ParagraphCommandTest, RestartAndContinueNeedAListAndTheOtherState)
{
    EXPECT_EQ(Update(kCmdNumberingRestart).nEnabled, 0) << "no bullet reference";
    EXPECT_EQ(Update(kCmdNumberingContinue).nEnabled, 0);
    // An index of 0 or more counts as a list here; no bullet needs to exist in the document for
    // it.
    m_container.para.m_nBulletIndex = 0;
    EXPECT_EQ(Update(kCmdNumberingRestart).nEnabled, 1);
    // A list that does not restart already continues, so only the restart is offered.
    EXPECT_EQ(Update(kCmdNumberingContinue).nEnabled, 0);
    ASSERT_TRUE(Command(kCmdNumberingRestart));
    EXPECT_TRUE(m_container.para.IsRestart());
    // The restart is sent with its own bit alone, so the list the paragraph belongs to is not
    // touched.
    EXPECT_EQ(m_container.arrMasks, std::vector<DWORD>({kParaMaskRestart}));
    EXPECT_EQ(Update(kCmdNumberingRestart).nEnabled, 0);
    EXPECT_EQ(Update(kCmdNumberingContinue).nEnabled, 1);
    ASSERT_TRUE(Command(kCmdNumberingContinue));
    EXPECT_FALSE(m_container.para.IsRestart());
}

TEST_F(ParagraphCommandTest, AlignmentReachesOnlyOneTextFormattableObjectOrThePageContainer)
{
    // Both probes accept text formats, so nothing but their number can stop the command.
    CFormatProbe boxA(kTypeIdTextFrame, /*bAcceptsTextFormat=*/TRUE);
    CFormatProbe boxB(kTypeIdTextFrame, /*bAcceptsTextFormat=*/TRUE);
    Select(&boxA);
    Select(&boxB);
    ASSERT_TRUE(Command(33430));
    EXPECT_TRUE(boxA.arrSent.empty());
    EXPECT_TRUE(boxB.arrSent.empty());
    EXPECT_FALSE(m_pDoc->IsModified()) << "two objects: nothing happens";
    m_pView->GetSelectTool()->DeselectAll();
    Select(&boxA);
    // The same command with one of the same probes now gets through, which shows that the count
    // made the difference above.
    ASSERT_TRUE(Command(33430));
    ASSERT_EQ(boxA.arrSent.size(), 1u);
    EXPECT_EQ(boxA.arrSent[0].nMessage, kMsgAlignmentRequest);
    // Command 33430 stands for alignment value 2, passed in wParam.
    EXPECT_EQ(boxA.arrSent[0].wParam, 2u);
}

TEST_F(ParagraphCommandTest, AlignmentIsCheckedFromTheTargetsAnswer)
{
    CTextRectObj* pBox = AddTextBox(u"centred");
    ASSERT_NE(pBox, nullptr);
    // A real text box is needed: a probe keeps the request but could not answer with the alignment
    // it now has.
    Select(pBox);
    ASSERT_TRUE(Command(33429));
    EXPECT_EQ(Update(33429).nChecked, 1);
    EXPECT_EQ(Update(33428).nChecked, 0);
}

TEST_F(ParagraphCommandTest, TheParagraphDialogAndObjectLayoutUpdatesFollowTheSelection)
{
    struct SelectionCase {
        const char* pszName;
        WORD arrTypes[2];
        int nParagraphDialog;   // 32802
        int nObjectLayout;      // 32792
    };
    // A type of 0 leaves that place in the selection empty. The formula gives the same pair as no
    // selection at all, and two text boxes turn off what one box allows.
    static const SelectionCase kCases[] = {
        {"nothing", {0, 0}, 1, 0},
        {"a formula", {31101, 0}, 1, 0},
        {"a text box", {kTypeIdTextFrame, 0}, 1, 1},
        {"a picture", {10100, 0}, 0, 1},
        {"two text boxes", {kTypeIdTextFrame, kTypeIdTextFrame}, 0, 0},
    };
    for (const SelectionCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        // The probes are made anew for each row; one of type 0 exists but is never selected.
        CFormatProbe first(test.arrTypes[0]);
        CFormatProbe second(test.arrTypes[1]);
        if (test.arrTypes[0] != 0)
            Select(&first);
        if (test.arrTypes[1] != 0)
            Select(&second);
        EXPECT_EQ(Update(32802).nEnabled, test.nParagraphDialog);
        EXPECT_EQ(Update(32792).nEnabled, test.nObjectLayout);
        // The selection is emptied while the probes still exist, so the next row starts from none.
        m_pView->GetSelectTool()->DeselectAll();
    }
}

TEST_F(ParagraphCommandTest, IndentingAnEditedTextBoxChangesItsParagraph)
{
    CTextRectObj* pBox = AddTextBox(u"indented");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    ActivateObject(pBox, m_pView, TRUE);
    CParaInfo before;
    pBox->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&before), 0);
    // The paragraph is read before and after the command through the same message, while the box
    // stays active.
    ASSERT_TRUE(Command(35642));
    CParaInfo after;
    pBox->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&after), 0);
    ActivateObject(pBox, m_pView, FALSE);
    // Any one of the three values may carry the indent, so the test asks only that at least one of
    // them changed.
    EXPECT_TRUE(after.GetFirstIndent() != before.GetFirstIndent() || after.GetListLevel() != before.GetListLevel() ||
                after.GetHangingIndent() != before.GetHangingIndent());
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ParagraphCommandTest, DecreasingTheIndentNeedsASelection)
{
    // The command still counts as handled without a selection; what it must not do is mark the
    // document.
    ASSERT_TRUE(Command(kCmdIndentDecrease));
    EXPECT_FALSE(m_pDoc->IsModified());
}

} // namespace qlview_format_para_test
