// Paragraph, bullet and whole-text formatting requests.

#include "text/tests/TextObjFixture.h"

#include <vector>

#include "framework/DocData.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_obj_test {
namespace {

constexpr UINT kOutdent = 4;
constexpr int kStep = 720;

class TextFormatTest : public TextObjTest {
protected:
    void SetUp() override
    {
        // The current format is reached through the site and not through a text, so it is reset
        // here; otherwise a font or colour left by one test could show up in the next.
        TextObjTest::SetUp();
        *GetTextDocSite()->GetCurrentFormat(nullptr) = TEXTCURRENTFORMAT{};
    }
    CTextEditObj* NewEditedText(const std::u16string& str)
    {
        CTextEditObj* pText = m_pDoc->NewText();
        pText->SetParent(&m_frame);
        SetText(pText, str);
        return pText;
    }
    // Gives level i a text indent of 500 * (i + 1) and a first indent of 500 * i, so that a test
    // can tell a paragraph's level from its indents: level 0 has 500 and 0, level 1 has 1000 and
    // 500. Returns the index in the document's bullet table.
    int AddBullet(BOOL bMultiLevel)
    {
        CBulletInfo bullet;
        bullet.m_bMultiLevel = bMultiLevel ? 1 : 0;
        for (int i = 0; i < kBulletLevels; ++i) {
            bullet.m_arrFormats[i].nTextIndent = 500 * (i + 1);
            bullet.m_arrFormats[i].nFirstIndent = 500 * i;
            bullet.m_arrFonts[i] = 0;
        }
        return m_pDoc->GetDocData()->FindOrAddBulletInfo(bullet, TRUE);
    }
};

TEST_F(TextFormatTest, IndentLevelsOfParagraphsWithoutBullets)
{
    struct CASE {
        int nFirst, nLeft;
        UINT nFlags;
        int nFirstAfter, nLeftAfter;
    };
    // The tab stops lie kStep apart. For example, 1440 with the left indent at 0 goes to 2160 and
    // 720, while 360 is less than one step beyond it and goes to 720 alone.
    const CASE kCases[] = {
        {1440, 0, 0, 2160, 720},   // a step or more beyond: both to their next stops
        {1440, 0, kOutdent, 0, 0},
        {360, 0, 0, 720, 0},       // less than a step beyond: the first line alone
        {360, 0, kOutdent, 0, 0},
        {720, 720, 0, 1440, 720},  // equal: the first line indents alone, both outdent together
        {720, 720, kOutdent, 0, 0},
        {0, 720, 0, 720, 720},     // before the left indent: it joins it either way
        {0, 720, kOutdent, 720, 720},
    };
    for (const CASE& c : kCases) {
        CTextEditObj* pText = NewEditedText(u"para");
        CParaInfo* pPara = pText->GetParaOfPosition(0);
        *pPara->GetFirstIndentPtr() = c.nFirst;
        *pPara->GetHangingIndentPtr() = c.nLeft;
        pPara->SetTabInterval(kStep);
        pText->SendObjectMessage(kMsgIndentLevel, c.nFlags, 0);
        // The paragraph is looked up again after the message, so the checks don't depend on a
        // pointer taken before the change.
        pPara = pText->GetParaOfPosition(0);
        EXPECT_EQ(pPara->GetFirstIndent(), c.nFirstAfter) << c.nFirst << " " << c.nLeft << " " << c.nFlags;
        EXPECT_EQ(pPara->GetHangingIndent(), c.nLeftAfter) << c.nFirst << " " << c.nLeft << " " << c.nFlags;
    }
}

TEST_F(TextFormatTest, BulletLevelsMoveWithinTheListAndASingleLevelListIsDemoted)
{
    CTextEditObj* pText = NewEditedText(u"item");
    CParaInfo* pPara = pText->GetParaOfPosition(0);
    const int nMulti = AddBullet(TRUE);
    pPara->m_nBulletIndex = nMulti;
    // Level 0 becomes level 1, whose text indent is 500 * 2 = 1000.
    pText->SendObjectMessage(kMsgIndentLevel, 0, 0);
    EXPECT_EQ(pPara->GetListLevel(), 1);
    EXPECT_EQ(pPara->GetHangingIndent(), 1000);
    // The first outdent goes from level 1 to level 0; the second has no level left to go to and
    // must stay there.
    pText->SendObjectMessage(kMsgIndentLevel, kOutdent, 0);
    pText->SendObjectMessage(kMsgIndentLevel, kOutdent, 0);
    EXPECT_EQ(pPara->GetListLevel(), 0);

    // Outdenting a single-level bullet keeps its index. Indenting it needs a second level, so the
    // paragraph is given another entry of the table, a multi-level one, and moves to level 1 of
    // that.
    const int nSingle = AddBullet(FALSE);
    pPara->m_nBulletIndex = nSingle;
    pText->SendObjectMessage(kMsgIndentLevel, kOutdent, 0);
    EXPECT_EQ(pPara->m_nBulletIndex, nSingle);
    pText->SendObjectMessage(kMsgIndentLevel, 0, 0);
    ASSERT_NE(pPara->m_nBulletIndex, nSingle);
    const CBulletInfo* pDemoted = m_pDoc->GetDocData()->GetBulletInfo(pPara->m_nBulletIndex);
    ASSERT_NE(pDemoted, nullptr);
    EXPECT_TRUE(pDemoted->IsMultiLevel());
    // Level 0 of the new list still has the indent of the single-level bullet, 500 * (0 + 1).
    EXPECT_EQ(pDemoted->GetFormat(0)->nTextIndent, 500);
    EXPECT_EQ(pPara->GetListLevel(), 1);
    EXPECT_EQ(pPara->GetHangingIndent(), pDemoted->GetFormat(1)->nTextIndent);
}

// A bullet that a paragraph change gives, or that the paragraph left after a deletion across
// a paragraph mark keeps, is found in the text's own document, whatever tables are active: none,
// as where a command or a key runs outside painting, or another document's.
TEST_F(TextFormatTest, ABulletIsFoundInTheTextsOwnDocumentOutsidePainting)
{
    CTextTestDocument other;
    for (CDocTextTables* pActive : {static_cast<CDocTextTables*>(nullptr),
                                    static_cast<CDocTextTables*>(other.GetDocData())}) {
        SCOPED_TRACE(pActive == nullptr ? "no tables active" : "another document's tables active");
        const int nBullet = AddBullet(TRUE);
        // The index must mean nothing in the other document; if it did, a lookup in the wrong
        // tables could succeed and the checks below would prove little.
        ASSERT_EQ(other.GetDocData()->GetBulletInfo(nBullet), nullptr);
        CTextEditObj* pText = NewEditedText(u"a\rb");
        SetActiveDocTextTables(pActive);
        CParaInfo change;
        change.m_nBulletIndex = nBullet;
        change.SetListLevel(1);
        // The range is the one character at 0, so the second paragraph, at position 2, must keep
        // -1.
        pText->ApplyParagraphChange(0, 1, change, kParaMaskBulletAny);
        EXPECT_EQ(pText->GetParaOfPosition(0)->m_nBulletIndex, nBullet) << "the change gave the bullet";
        EXPECT_EQ(pText->GetParaOfPosition(0)->GetListLevel(), 1);
        EXPECT_EQ(pText->GetParaOfPosition(0)->GetHangingIndent(), 1000) << "and its level's indents";
        EXPECT_EQ(pText->GetParaOfPosition(2)->m_nBulletIndex, -1);

        // Position 1 is the mark between "a" and "b"; without it the two paragraphs are one.
        pText->DeleteText(1, 1);
        ASSERT_EQ(TextOf(pText), u"ab\r");
        EXPECT_EQ(pText->GetParaOfPosition(0)->m_nBulletIndex, nBullet) << "the joined paragraph kept the bullet";
        EXPECT_EQ(pText->GetParaOfPosition(0)->GetListLevel(), 1);
        EXPECT_EQ(GetActiveDocTextTables(), pActive) << "the active tables are left as they were";
        // The other document dies with this test, so its tables must not stay active after it.
        SetActiveDocTextTables(nullptr);
    }
}

TEST_F(TextFormatTest, SpreadingGivesEveryGapTheSameSpacing)
{
    CTextEditObj* pText = NewEditedText(u"abcd");
    std::vector<int> arrWidths(4);
    pText->GetCharWidths(0, 4, arrWidths.data());
    const int nSum = arrWidths[0] + arrWidths[1] + arrWidths[2] + arrWidths[3];
    // The slack of 301 is shared by the three gaps between four characters: (301 + 1) / 3 = 100 in
    // whole numbers. The last character has no gap after it and gets 0.
    const int nWidth = nSum + 301;
    ASSERT_EQ(pText->SendObjectMessage(kMsgSpreadRequest, static_cast<WPARAM>(nWidth), 0), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pText->GetSpacingList().GetValueAt(i), (301 + 1) / 3) << i;
    EXPECT_EQ(pText->GetSpacingList().GetValueAt(3), 0);
    // A single character has no gap to widen, so the request answers 0.
    CTextEditObj* pShort = NewEditedText(u"a");
    EXPECT_EQ(pShort->SendObjectMessage(kMsgSpreadRequest, 1000, 0), 0);
}

TEST_F(TextFormatTest, ColourOfAFrameNotBeingEditedGoesToTheWholeText)
{
    CTextEditObj* pText = NewEditedText(u"red text");
    CDocData* pData = m_pDoc->GetDocData();
    // There is a caret but no selection, and the frame is not being edited: the colour must reach
    // both the first character and the last, at 7.
    pText->MoveCaretTo(2, FALSE, 0);
    pText->SendObjectMessage(kMsgColorRequest, RGB(255, 0, 0), 0);
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(0)), RGB(255, 0, 0));
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(7)), RGB(255, 0, 0));

    // Once the frame is being edited, the same request stays within the selection [0, 3), so
    // position 4 keeps the red from before.
    pText->SendObjectMessage(kMsgTextActivate, 0, 1);
    pText->MoveCaretTo(0, TRUE, 0);
    pText->ExtendSelectionTo(3, FALSE, 0);
    pText->SendObjectMessage(kMsgColorRequest, RGB(0, 0, 255), 0);
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(0)), RGB(0, 0, 255));
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(4)), RGB(255, 0, 0));
}

TEST_F(TextFormatTest, AFontOnTheWholeTextLeavesTheCaretAtTheEnd)
{
    CTextEditObj* pText = NewEditedText(u"all\rof it");
    CFontInfo change;
    change.SetBold(TRUE);
    pText->ApplyFontToWholeText(change, kFontApplyBold);
    for (int i = 0; i < pText->GetLength(); ++i)
        EXPECT_TRUE(pText->GetFontAt(i)->IsBold()) << i;
    EXPECT_FALSE(pText->GetTextState()->HasSelection());
    // The length counts the final mark: nine characters and the mark make 10, and the caret stands
    // before the mark, at 9.
    EXPECT_EQ(pText->GetCaretPosition(), pText->GetLength() - 1);
    // The bold font must also be the current format, not just the format of the characters.
    EXPECT_TRUE(pText->GetFontInfo(GetTextDocSite()->GetCurrentFormat(nullptr)->arrFonts[kScriptLatin])->IsBold());
}

TEST_F(TextFormatTest, ParagraphsTakeTheModelOfTheirOutlineLevel)
{
    CTextEditObj* pSource = NewEditedText(u"zero\rone");
    *pSource->GetParaOfPosition(0)->GetAlignmentPtr() = 1;
    *pSource->GetParaOfPosition(5)->GetAlignmentPtr() = 2;
    pSource->GetParaOfPosition(5)->SetOutlineLevel(1);
    CTextEditObj* pText = NewEditedText(u"a\rb\rc");
    pText->GetParaOfPosition(2)->SetOutlineLevel(1);
    pText->GetParaOfPosition(4)->SetOutlineLevel(5);
    // The source offers alignment 1 for outline level 0 and alignment 2 for level 1. The last
    // paragraph has level 5, which the source lacks, and takes the alignment of the level 0
    // paragraph.
    pText->CopyParagraphsFrom(pSource);
    EXPECT_EQ(pText->GetParaOfPosition(0)->GetAlignment(), 1);
    EXPECT_EQ(pText->GetParaOfPosition(2)->GetAlignment(), 2);
    EXPECT_EQ(pText->GetParaOfPosition(4)->GetAlignment(), 1);
}

} // namespace
} // namespace text_obj_test
