// Designs given to pages: transitions, backgrounds and colour schemes with undo, page copies
// between documents, and design templates read from files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "graphics/FillEffect.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/host/HeadlessHost.h"
#include "plugins/layouts/LayoutDef.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/XTextRectObj.h"

namespace design_template_test {
namespace {

using page_ops_test::PageOpsFixture;

// The two schemes agree in slot 2 and in the zero slots and differ in slots 0, 1 and 3, so the
// tests read only those three slots to tell which scheme a page, a fill or a text has taken.
constexpr SXCOLORSCHEME kOldScheme = {{0xFFFFFF, 0x000000, 0x808080, 0x0000FF, 0, 0, 0, 0}};
constexpr SXCOLORSCHEME kNewScheme = {{0xEEEEEE, 0x00AA00, 0x808080, 0xAA0000, 0, 0, 0, 0}};

// The tests build masters and slides in the fixture's document, build a second document as the
// template or copy source, and check the result through page records, message boxes and the undo
// journal. Masters come in pairs on adjacent pages: pair p has its slide master at page 2p and its
// title master at 2p + 1.
class DesignTemplateTest : public PageOpsFixture {
protected:
    // A failed creation or cast is recorded and the null is returned to the caller. EXPECT is used
    // since the fatal ASSERT macros work only in functions returning void. An empty string leaves
    // the new frame's text as its creation made it.
    CXTextRectObj* AddText(CRichTextObj* pContainer, int nPage, int nKind, const std::u16string& strText)
    {
        const LayoutPlaceholder definition{nKind, 1000, 1000, 5000, 3000};
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pContainer->CreatePlaceholderObject(&definition, nPage));
        EXPECT_NE(pFrame, nullptr);
        if (pFrame != nullptr && !strText.empty())
            pFrame->GetInnerText()->ReplaceChars(0, 0, strText.data(), static_cast<int>(strText.size()));
        return pFrame;
    }
    // A character's colour takes two steps: the colour list gives the value stored for the
    // position, and the text's own document data turns that value into a COLORREF. Values from the
    // lists of two documents are therefore comparable only after the second step.
    static COLORREF ColorAt(CXTextRectObj* pFrame, int nPos)
    {
        CTextEditObj* pText = pFrame->GetInnerText();
        return pText->GetDocData()->GetColor(pText->GetColorList().GetValueAt(nPos));
    }
    // A template of one unnamed pair: a slide master and a title master.
    std::unique_ptr<CDocData> NewOnePairTemplate()
    {
        std::unique_ptr<CDocData> pDesign = NewDocData();
        CRichTextObj* pDesignMasters = Container(*pDesign, kContainerSlideMasters);
        // The argument is the index of the page to insert after, so -1 puts the first page in
        // front and 0 puts the second behind it.
        pDesignMasters->InsertEmptyPage(-1);
        pDesignMasters->InsertEmptyPage(0);
        for (int i = 0; i < 2; ++i) {
            SXMASTERDESIGN design;
            design.Reset();
            design.nMasterType = i == 0 ? kMasterTypeSlide : kMasterTypeTitle;
            pDesignMasters->GetPage(i)->SetDesignRecord(&design);
        }
        return pDesign;
    }
    // The path comes back even when the file could not be opened; the failure is only recorded,
    // and the caller's load would then meet a missing file.
    CString WriteFile(const char* pszName, const std::vector<BYTE>& arrBytes)
    {
        const CString strPath = m_scratch.Wide(pszName);
        std::FILE* pFile = std::fopen(lumora::NativePath(strPath).c_str(), "wb");
        EXPECT_NE(pFile, nullptr);
        if (pFile != nullptr) {
            std::fwrite(arrBytes.data(), 1, arrBytes.size(), pFile);
            std::fclose(pFile);
        }
        return strPath;
    }
};

TEST_F(DesignTemplateTest, TransitionEffectsAloneKeepEachPagesTimingAndOneUndoRestoresThem)
{
    MakeSlides(3);
    for (int i = 0; i < 3; ++i) {
        SlideTransitionRecord& transition = Slides()->GetPage(i)->GetTransition();
        // Each slide gets its own values: effects 1, 2, 3, durations 50, 51, 52 and advance times
        // 0, 10, 20. A value taken from the wrong slide would show.
        transition.wEffect = static_cast<std::uint16_t>(i + 1);
        transition.wDuration = static_cast<std::uint16_t>(50 + i);
        transition.dwAdvanceTime = static_cast<std::uint32_t>(10 * i);
    }
    SlideTransitionRecord wanted;
    wanted.wEffect = 40;
    wanted.wDuration = 300;
    wanted.dwAdvanceTime = 99;
    CIntArray pages;
    SetValues(&pages, {0, 2});
    const int nBefore = UndoableEntries();
    // The request only points at the record and the page list, so both must outlive each call made
    // with it. It is used again below with the flag changed.
    SLIDETRANSITIONSET request{&wanted, &pages, /*bEffectOnly=*/TRUE};
    Slides()->SetSlideTransition(&request);
    // Two slides changed but one entry was added, which is why the single Undo below has to bring
    // back both.
    EXPECT_EQ(UndoableEntries(), nBefore + 1);
    for (int i : {0, 2}) {
        const SlideTransitionRecord& transition = Slides()->GetPage(i)->GetTransition();
        // Traced for slide 2: the effect goes from 3 to 40 while the duration stays 52 and the
        // advance time stays 20, although the request carries 300 and 99.
        EXPECT_EQ(transition.wEffect, 40);
        EXPECT_EQ(transition.wDuration, 50 + i);
        EXPECT_EQ(transition.dwAdvanceTime, static_cast<std::uint32_t>(10 * i));
    }
    EXPECT_EQ(Slides()->GetPage(1)->GetTransition().wEffect, 2);

    m_pJournal->Undo();
    EXPECT_EQ(Slides()->GetPage(0)->GetTransition().wEffect, 1);
    EXPECT_EQ(Slides()->GetPage(2)->GetTransition().wEffect, 3);

    // Without the flag the same request carries the timing too: the advance time of slide 2 goes
    // from 20 to 99.
    request.bEffectOnly = FALSE;
    Slides()->SetSlideTransition(&request);
    EXPECT_EQ(Slides()->GetPage(2)->GetTransition().dwAdvanceTime, 99u);
}

TEST_F(DesignTemplateTest, BackgroundsGoToTheListedSlidesOrForAllSlidesToTheirMasters)
{
    // Two pairs make master pages 0 to 3. The slides follow masters 1, 2 and 2, which leaves 0 and
    // 3 without a slide.
    MakeMasters(2);
    MakeSlides(3);
    Slides()->GetPage(0)->SetMasterIndex(1);
    Slides()->GetPage(1)->SetMasterIndex(2);
    Slides()->GetPage(2)->SetMasterIndex(2);
    SFillEffect fill;
    fill.crColor1 = RGB(200, 10, 10);
    CIntArray pages;
    SetValues(&pages, {1});
    PAGEBACKGROUNDSET listed{&fill, kApplyToListedPages, &pages};
    Slides()->SetBackground(&listed);
    ASSERT_NE(Slides()->GetPage(1)->GetBackgroundFill(), nullptr);
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill()->crColor1, fill.crColor1);
    EXPECT_EQ(Slides()->GetPage(0)->GetBackgroundFill(), nullptr);

    SFillEffect blue;
    blue.crColor1 = RGB(0, 0, 200);
    // This mode needs no page list. The fill goes to the masters the slides follow, and the slides
    // lose their own fills, since a fill of their own would still cover the master's.
    PAGEBACKGROUNDSET all{&blue, kApplyToAllPages, nullptr};
    Slides()->SetBackground(&all);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Slides()->GetPage(i)->GetBackgroundFill(), nullptr) << "slide " << i;
    for (int nMaster : {1, 2}) {
        ASSERT_NE(Masters()->GetPage(nMaster)->GetBackgroundFill(), nullptr);
        EXPECT_EQ(Masters()->GetPage(nMaster)->GetBackgroundFill()->crColor1, blue.crColor1);
    }
    // Master 0 forms a pair with master 1, yet no slide follows it, so it gets no fill: the choice
    // is made for each master page and not for the pair.
    EXPECT_EQ(Masters()->GetPage(0)->GetBackgroundFill(), nullptr);

    // One undo reverses the whole second request: the masters lose the blue fill and slide 1 gets
    // its earlier fill back. The next undo takes that one away, and the two redos repeat both
    // requests in their first order.
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->GetPage(2)->GetBackgroundFill(), nullptr);
    ASSERT_NE(Slides()->GetPage(1)->GetBackgroundFill(), nullptr);
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill()->crColor1, fill.crColor1);
    m_pJournal->Undo();
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill(), nullptr);
    m_pJournal->Redo();
    m_pJournal->Redo();
    EXPECT_EQ(Masters()->GetPage(1)->GetBackgroundFill()->crColor1, blue.crColor1);
}

TEST_F(DesignTemplateTest, ASchemeOnOneSlideReplacesOnlyTheColoursTakenFromTheOldScheme)
{
    MakeSlides(2);
    for (int i = 0; i < 2; ++i)
        Slides()->GetPage(i)->SetColorScheme(kOldScheme);
    CXTextRectObj* pTitle = AddText(Slides(), 0, 1, u"标题");
    pTitle->GetInnerText()->SetWholeTextColor(kOldScheme.colors[3]);
    CXTextRectObj* pBody = AddText(Slides(), 0, 3, u"红字");
    // RGB(255, 0, 0) is the number 0x0000FF, the same as slot 3 of the old scheme, so the title
    // and the body start with equal colours. Only the title, of kind 1, changes with slot 3; the
    // body, of kind 3, keeps the value. The placeholder kind therefore matters as well as the
    // colour.
    pBody->GetInnerText()->SetWholeTextColor(RGB(255, 0, 0));

    Slides()->ApplyColorSchemeToPage(&kNewScheme, 0);
    EXPECT_EQ(ColorAt(pTitle, 0), kNewScheme.colors[3]);
    EXPECT_EQ(ColorAt(pBody, 0), RGB(255, 0, 0)) << "coloured otherwise: kept";
    EXPECT_EQ(Slides()->GetPage(0)->GetColorScheme().colors[3], kNewScheme.colors[3]);
    // Slide 1 held the same old scheme, so this shows that the page index limits the change and
    // not the scheme's value.
    EXPECT_EQ(Slides()->GetPage(1)->GetColorScheme().colors[3], kOldScheme.colors[3]);
    m_pJournal->Undo();
    EXPECT_EQ(Slides()->GetPage(0)->GetColorScheme().colors[3], kOldScheme.colors[3]);
}

// Within one title, the characters in the old scheme's colour take the new one and a word
// the teacher coloured keeps its colour.
TEST_F(DesignTemplateTest, ASchemeKeepsTheOwnColourOfPartOfAText)
{
    constexpr COLORREF kGreen = RGB(0, 128, 0);
    // Green must differ from slot 3 of both schemes, or the last check could not tell a kept
    // colour from a replaced one.
    ASSERT_NE(kGreen, kOldScheme.colors[3]);
    ASSERT_NE(kGreen, kNewScheme.colors[3]);
    MakeSlides(1);
    Slides()->GetPage(0)->SetColorScheme(kOldScheme);
    CXTextRectObj* pTitle = AddText(Slides(), 0, 1, u"标题红");
    CTextEditObj* pText = pTitle->GetInnerText();
    pText->SetWholeTextColor(kOldScheme.colors[3]);
    // The last character is coloured while the title is edited.
    pText->GetTextState()->m_bActive = 1;
    // Caret positions lie between characters: from 2 to 3 selects just the third character, at
    // index 2.
    pText->MoveCaretTo(2, FALSE, 0);
    pText->ExtendSelectionTo(3, FALSE, 0);
    pText->SendObjectMessage(kMsgColorRequest, kGreen, 0);
    // Editing ends before the scheme is applied, so the scheme meets a finished text with two
    // colours in it.
    pText->GetTextState()->m_bActive = 0;
    ASSERT_EQ(ColorAt(pTitle, 0), kOldScheme.colors[3]);
    ASSERT_EQ(ColorAt(pTitle, 2), kGreen);

    Slides()->ApplyColorSchemeToPage(&kNewScheme, 0);
    EXPECT_EQ(ColorAt(pTitle, 0), kNewScheme.colors[3]);
    EXPECT_EQ(ColorAt(pTitle, 1), kNewScheme.colors[3]);
    EXPECT_EQ(ColorAt(pTitle, 2), kGreen) << "its own colour: kept";
}

TEST_F(DesignTemplateTest, ASchemeOnAllSlidesRecoloursTheirMastersAndTheirOwnFills)
{
    // The slides follow masters 1 and 0, the two pages of the first pair. Pages 2 and 3 have no
    // slide and must keep their scheme.
    MakeMasters(2);
    MakeSlides(2);
    Slides()->GetPage(0)->SetMasterIndex(1);
    Slides()->GetPage(1)->SetMasterIndex(0);
    SFillEffect fill;
    fill.crColor1 = RGB(1, 2, 3);
    Slides()->GetPage(1)->SetBackgroundFill(&fill);
    // The test gives this title no colour, so the later check shows what a title takes from a
    // scheme without being coloured first.
    CXTextRectObj* pMasterTitle = AddText(Masters(), 0, 1, u"母版标题");

    Slides()->ApplyColorScheme(&kNewScheme, kApplyToAllPages, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Masters()->GetPage(i)->GetColorScheme().colors[1], kNewScheme.colors[1]);
        EXPECT_EQ(Slides()->GetPage(i)->GetColorScheme().colors[1], kNewScheme.colors[1]);
    }
    EXPECT_EQ(Masters()->GetPage(2)->GetColorScheme().colors[1], 0u) << "unused pair";
    // The fill had RGB(1, 2, 3), a colour this test put in no scheme, and it is replaced by slot 0
    // all the same. Texts differ here, as a colour of their own is kept.
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill()->crColor1, kNewScheme.colors[0]);
    EXPECT_EQ(ColorAt(pMasterTitle, 0), kNewScheme.colors[3]);
    // The schemes of the masters and the slide's own fill return with one undo, so they were
    // recorded as one step.
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->GetPage(0)->GetColorScheme().colors[1], 0u);
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill()->crColor1, fill.crColor1);
}

TEST_F(DesignTemplateTest, ASchemeOnAMasterRecoloursExactlyTheSlidesThatFollowedIt)
{
    MakeMasters(1);
    MakeSlides(2);
    Masters()->GetPage(0)->SetColorScheme(kOldScheme);
    for (int i = 0; i < 2; ++i) {
        Slides()->GetPage(i)->SetMasterIndex(0);
        // Both slides point at master 0, but only slide 0 has the master's scheme. Whether a slide
        // follows the master's colours is thus decided by comparing schemes; the master index
        // alone would recolour both.
        Slides()->GetPage(i)->SetColorScheme(i == 0 ? kOldScheme : kNewScheme);
    }
    const SXCOLORSCHEME third = {{0x111111, 0x222222, 0, 0x333333, 0, 0, 0, 0}};
    CIntArray pages;
    SetValues(&pages, {0});
    Masters()->ApplyColorScheme(&third, kApplyToListedPages, &pages);
    EXPECT_EQ(Masters()->GetPage(0)->GetColorScheme().colors[0], third.colors[0]);
    EXPECT_EQ(Slides()->GetPage(0)->GetColorScheme().colors[0], third.colors[0]);
    EXPECT_EQ(Slides()->GetPage(1)->GetColorScheme().colors[0], kNewScheme.colors[0]);
}

// The copy must carry the page's objects, scheme and transition while the save flags of both
// documents stay as they were.
TEST_F(DesignTemplateTest, APageCopiedFromAnotherDocumentKeepsEachDocumentsFontSwitches)
{
    MakeMasters(1);
    std::unique_ptr<CDocData> pOther = NewDocData();
    auto* pOtherMasters = Container(*pOther, kContainerSlideMasters);
    pOtherMasters->InsertEmptyPage(-1);
    pOtherMasters->GetPage(0)->SetColorScheme(kNewScheme);
    SlideTransitionRecord transition;
    transition.wEffect = 21;
    pOtherMasters->GetPage(0)->GetTransition() = transition;
    CXTextRectObj* pSource = AddText(pOtherMasters, 0, 1, u"海洋");
    ASSERT_NE(pSource, nullptr);
    // The flags are set apart on purpose: the source has the index flag at 0 while this document
    // must still answer 1 afterwards. A flag leaking in either direction changes one of the four
    // checks.
    m_pDoc->SetSaveFlag(kSaveFlagMarkUsed, 0);
    pOther->SetSaveFlag(kSaveFlagIndex, 0);
    pOther->SetSaveFlag(kSaveFlagInline, 1);

    // CopyPageContent wants an empty destination page, so whatever the master holds goes first.
    Masters()->ClearPageObjects(0);
    PAGECONTENTCOPY copy;
    // The two indexes belong to different containers: the destination to the one called, the
    // source to pSourceContainer. The request holds plain pointers, so the other document must
    // live until the copies are done.
    copy.nDestination = 0;
    copy.nSource = 0;
    copy.pSourceData = pOther.get();
    copy.pSourceContainer = pOtherMasters;
    EXPECT_EQ(Masters()->CopyPageContent(&copy), 1);

    ASSERT_EQ(Masters()->GetPage(0)->GetObjectCount(), 1);
    auto* pCopy = dynamic_cast<CXTextRectObj*>(Masters()->GetObjectAt(0, 0));
    ASSERT_NE(pCopy, nullptr);
    // Two characters and the terminator fill the buffer exactly.
    WCHAR szText[3] = {};
    pCopy->CopyText(szText, 3);
    EXPECT_EQ(std::u16string(szText), u"海洋") << "before the master's sample";
    EXPECT_EQ(pCopy->GetPlaceholderKind(), 1);
    // The copy must get an id of its own, or two objects would answer to one id.
    EXPECT_NE(pCopy->GetObjectId(), pSource->GetObjectId());
    EXPECT_EQ(Masters()->GetPage(0)->GetColorScheme().colors[3], kNewScheme.colors[3]);
    EXPECT_EQ(Masters()->GetPage(0)->GetTransition().wEffect, 21);
    EXPECT_EQ(m_pDoc->GetSaveFlag(kSaveFlagMarkUsed), 0);
    EXPECT_EQ(m_pDoc->GetSaveFlag(kSaveFlagIndex), 1);
    EXPECT_EQ(pOther->GetSaveFlag(kSaveFlagIndex), 0);
    EXPECT_EQ(pOther->GetSaveFlag(kSaveFlagInline), 1);

    // The destination must be empty: the copy is refused.
    EXPECT_EQ(Masters()->CopyPageContent(&copy), 1);
    // Both calls return 1, so the return value cannot tell a refused copy from a finished one; the
    // object count still at 1 does.
    EXPECT_EQ(Masters()->GetPage(0)->GetObjectCount(), 1);
}

TEST_F(DesignTemplateTest, AMissingTemplateIsNamedAndChangesNothing)
{
    MakeMasters(1);
    MakeSlides(1);
    const CString strPath = m_scratch.Wide("nowhere.lmt");
    CIntArray pages;
    SetValues(&pages, {0});
    Slides()->ApplyDesignTemplate(strPath, kDesignAddToSelectedSlides, &pages);
    ASSERT_EQ(BoxTexts().size(), 1u);
    CString strExpected;
    // The message carries the full path just as it was passed in.
    strExpected.Format(u"File %s does not exist!", strPath.GetString());
    EXPECT_EQ(BoxTexts()[0], strExpected);
    EXPECT_EQ(Masters()->GetPageCount(), 2);
    EXPECT_EQ(UndoableEntries(), 0);
}

TEST_F(DesignTemplateTest, ATemplateWithADamagedHeaderLeavesTheDocumentAsItWas)
{
    MakeMasters(1);
    MakeSlides(2);
    std::unique_ptr<CDocData> pDesign = NewDocData();
    Container(*pDesign, kContainerSlideMasters)->InsertEmptyPage(-1);
    Container(*pDesign, kContainerSlideMasters)->InsertEmptyPage(0);
    std::vector<BYTE> arrTemplate = SavedImage(*pDesign);
    // The image must reach past byte 700 before that byte is touched. One bit is flipped there,
    // which the load reports as a damaged header.
    ASSERT_GT(arrTemplate.size(), 2048u);
    arrTemplate[700] ^= 0x10;
    const CString strPath = WriteFile("Damaged.lmt", arrTemplate);
    // The pointer is kept to show that the document still holds its own data object after the
    // failed load, and not the template's.
    CDocData* pOwnData = m_qlDoc.GetDocData();
    const std::vector<BYTE> arrBefore = SavedImage(*m_pDoc);
    // Boxes shown while the documents were prepared are dropped, so the count below belongs to the
    // load alone.
    CHeadlessHost::Get().ClearMessageBoxes();

    CIntArray pages;
    SetValues(&pages, {0, 1});
    BOOL bThrown = FALSE;
    try {
        Slides()->ApplyDesignTemplate(strPath, kDesignAddToAllSlides, &pages);
    } catch (CUserException* e) {
        // The exception is thrown by pointer in the MFC manner, so the catcher has to free it with
        // Delete.
        e->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], CString(u"文件头被破坏，打开文件可能出错！"));
    EXPECT_EQ(m_qlDoc.GetDocData(), pOwnData);
    EXPECT_EQ(m_pDoc->GetSaveFlag(kSaveFlagMarkUsed), 0);
    EXPECT_EQ(m_pDoc->GetSaveFlag(kSaveFlagIndex), 1);
    // Comparing the whole saved image also finds changes that the single checks above would miss.
    EXPECT_EQ(SavedImage(*m_pDoc), arrBefore);
    EXPECT_EQ(UndoableEntries(), 0);
}

// A template far longer than its header says (3 GB, sparse) is refused from its header alone.
TEST_F(DesignTemplateTest, ATemplateLongerThanItsHeaderSaysIsRefusedBeforeItsBodyIsRead)
{
    MakeMasters(1);
    MakeSlides(1);
    std::unique_ptr<CDocData> pDesign = NewDocData();
    Container(*pDesign, kContainerSlideMasters)->InsertEmptyPage(-1);
    Container(*pDesign, kContainerSlideMasters)->InsertEmptyPage(0);
    const CString strPath = WriteFile("Long.lmt", SavedImage(*pDesign));
    // Growing a file with truncate leaves a hole, so 3 GB take almost no disk space. The LL suffix
    // keeps 3 << 30 from overflowing a 32-bit int.
    ASSERT_EQ(::truncate(Utf16ToUtf8(strPath).c_str(), 3LL << 30), 0);
    CHeadlessHost::Get().ClearMessageBoxes();
    CIntArray pages;
    SetValues(&pages, {0});
    BOOL bThrown = FALSE;
    const auto start = std::chrono::steady_clock::now();
    try {
        Slides()->ApplyDesignTemplate(strPath, kDesignAddToAllSlides, &pages);
    } catch (CUserException* e) {
        e->Delete();
        bThrown = TRUE;
    }
    // The time limit is the evidence that the body was not read; the steady clock is not moved by
    // changes of the system time.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_TRUE(bThrown);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], CString(u"文件被破坏或者文件格式不对，打开文件可能出错！"));
    EXPECT_EQ(Masters()->GetPageCount(), 2);
}

TEST_F(DesignTemplateTest, ATemplatesFirstPairIsAddedAndTheListedSlidesTakeIt)
{
    MakeMasters(1);
    MakeSlides(3);
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(i == 0 ? 1 : 0);
    std::unique_ptr<CDocData> pDesign = NewDocData();
    CRichTextObj* pDesignMasters = Container(*pDesign, kContainerSlideMasters);
    pDesignMasters->InsertEmptyPage(-1);
    pDesignMasters->InsertEmptyPage(0);
    for (int i = 0; i < 2; ++i) {
        SXMASTERDESIGN design;
        design.Reset();
        design.nMasterType = i == 0 ? kMasterTypeSlide : kMasterTypeTitle;
        // The whole name is zeroed first, so the single letter written next is followed by a
        // terminator.
        std::fill(std::begin(design.szName), std::end(design.szName), u'\0');
        design.szName[0] = u'W';
        pDesignMasters->GetPage(i)->SetDesignRecord(&design);
        pDesignMasters->GetPage(i)->SetColorScheme(kNewScheme);
    }
    const CString strPath = WriteFile("Wave.lmt", SavedImage(*pDesign));
    CHeadlessHost::Get().ClearMessageBoxes();

    CIntArray pages;
    SetValues(&pages, {0, 2});
    Slides()->ApplyDesignTemplate(strPath, kDesignAddToSelectedSlides, &pages);
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_EQ(Masters()->GetPageCount(), 4);
    EXPECT_EQ(CString(Masters()->GetPage(2)->GetDesignRecord()->szName), CString(u"W"));
    // The new pair stands at pages 2 and 3. Slide 0 followed a title master and takes page 3,
    // slide 2 followed a slide master and takes page 2, and slide 1 was not listed and stays on 0.
    EXPECT_EQ(Slides()->GetPage(0)->GetMasterIndex(), 3) << "the first slide takes the title master";
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 0);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 2);
    EXPECT_EQ(Slides()->GetPage(2)->GetColorScheme().colors[3], kNewScheme.colors[3]);

    // The same design again: asked, and No replaces it (it is protected: asked again, Yes).
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    Slides()->ApplyDesignTemplate(strPath, kDesignAddToSelectedSlides, &pages);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], CString(u"待应用的模版与已有母版对重名, 添加为新母版对吗? 否则将替换重名母版对."));
    EXPECT_EQ(BoxTexts()[1], CString(u"重名母版为受保护母版, 确认替换?"));
    // The pair of the same name was replaced in place, so the count stays at 4 instead of growing
    // to 6.
    EXPECT_EQ(Masters()->GetPageCount(), 4);

    // The first undo reverses the replacement and the second the addition, which returns slide 2
    // to master 0.
    m_pJournal->Undo();
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->GetPageCount(), 2);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 0);
}

TEST_F(DesignTemplateTest, ReplacingAllPairsLeavesTheTemplatesPairForEverySlide)
{
    MakeMasters(2);
    MakeSlides(3);
    // This gives masters 1, 0 and 2: a title master, the first pair's slide master and the second
    // pair's slide master.
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(i == 0 ? 1 : 2 * (i - 1));
    std::unique_ptr<CDocData> pDesign = NewOnePairTemplate();
    CRichTextObj* pDesignMasters = Container(*pDesign, kContainerSlideMasters);
    // Only the template's title master gets an object, so the object counts below show which
    // template page landed where.
    AddText(pDesignMasters, 1, 1, u"题");
    const CString strPath = WriteFile("All.lmt", SavedImage(*pDesign));

    Masters()->ApplyDesignTemplate(strPath, kDesignReplaceAllPairs, nullptr);
    ASSERT_EQ(Masters()->GetPageCount(), 2);
    EXPECT_EQ(Masters()->GetPage(0)->GetObjectCount(), 0);
    ASSERT_EQ(Masters()->GetPage(1)->GetObjectCount(), 1);
    // Each slide keeps its role in the single pair that is left: the title master 1 stays 1, and
    // slide master 2 becomes 0.
    EXPECT_EQ(Slides()->GetPage(0)->GetMasterIndex(), 1);
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 0);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 0);
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->GetPageCount(), 4);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 2);
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 32, 33}));
}

TEST_F(DesignTemplateTest, EveryPairOfATemplateJoinsTheMastersUnderItsOwnName)
{
    MakeMasters(1);
    std::unique_ptr<CDocData> pDesign = NewDocData();
    CRichTextObj* pDesignMasters = Container(*pDesign, kContainerSlideMasters);
    for (int i = 0; i < 6; ++i) {
        // Inserting after page i - 1 appends, so the six pages stand in order as three pairs with
        // alternating types.
        pDesignMasters->InsertEmptyPage(i - 1);
        SXMASTERDESIGN design;
        design.Reset();
        design.nMasterType = i % 2 == 0 ? kMasterTypeSlide : kMasterTypeTitle;
        std::fill(std::begin(design.szName), std::end(design.szName), u'\0');
        design.szName[0] = u'D';
        // All three pairs carry the name D0, so the masters can end up with different names only
        // if the names are changed as the pairs join.
        design.szName[1] = u'0';
        pDesignMasters->GetPage(i)->SetDesignRecord(&design);
    }
    const CString strPath = WriteFile("Three.lmt", SavedImage(*pDesign));

    Masters()->ApplyDesignTemplate(strPath, kDesignAddAllPairs, nullptr);
    ASSERT_EQ(Masters()->GetPageCount(), 8);
    std::vector<CString> arrNames;
    // The slide masters stand at the even pages 0, 2, 4 and 6. The pair that was there before is
    // compared as well.
    for (int p = 0; p < 4; ++p)
        arrNames.push_back(CString(Masters()->GetPage(2 * p)->GetDesignRecord()->szName));
    for (size_t i = 0; i < arrNames.size(); ++i) {
        for (size_t j = i + 1; j < arrNames.size(); ++j)
            EXPECT_NE(arrNames[i], arrNames[j]) << i << " " << j;
    }
    // Slides' modes do nothing on the masters.
    Masters()->ApplyDesignTemplate(strPath, kDesignAddToAllSlides, nullptr);
    EXPECT_EQ(Masters()->GetPageCount(), 8);
    // One undo goes from 8 pages to 2: the three pairs are a single entry, and the ignored call
    // just before it left none of its own.
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->GetPageCount(), 2);
}

// Hears what a container tells its view of the page list.
class CListeningView : public CPageContainerView {
public:
    void DeselectAll() override {}
    void SelectOnly(CDrawableObj*) override {}
    void Select(CDrawableObj*) override {}
    void ReturnToSelectionTool() override {}
    void ScrollToPage(int) override {}
    void InvalidateView() override {}
    void NotifyBriefPane(int) override {}
    void StopMotions() override {}
    POINT GetPageOrigin() override { return POINT{0, 0}; }
    POINT ClientToPage(POINT pt) override { return pt; }
    BOOL IsShowRunning() override { return FALSE; }
    RECT GetVisiblePageRect() override { return RECT{0, 0, 10240, 7680}; }
    void ScrollToPoint(POINT) override {}
    // Calls are kept in order, so comparing the vector checks the number of calls and the page of
    // each at once.
    void OnPageListChanged(int nPage) override { m_arrTold.push_back(nPage); }
    std::vector<int> m_arrTold;
};

TEST_F(DesignTemplateTest, EveryModeTellsTheEditingViewThatThePageListChanged)
{
    MakeMasters(2);
    MakeSlides(3);
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(i == 0 ? 1 : 2);
    const CString strPath = WriteFile("Modes.lmt", SavedImage(*NewOnePairTemplate()));

    const struct {
        bool bMasters;
        int nMode;
        std::vector<int> arrPages;
    } cases[] = {
        {false, kDesignReplaceUsedPairs, {1}},  {false, kDesignAddToSelectedSlides, {2}},
        {false, kDesignAddToAllSlides, {0, 1, 2}}, {true, kDesignReplaceListedPairs, {2}},
        {true, kDesignAddAllPairs, {}},         {true, kDesignReplaceAllPairs, {}},
    };
    // The cases run one after another on the same document, so each starts with the masters and
    // slides the case before it left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        CRichTextObj* pContainer = c.bMasters ? Masters() : Slides();
        CListeningView view;
        pContainer->SetView(&view);
        CIntArray pages;
        SetValues(&pages, c.arrPages);
        CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);  // a same-named pair is added beside
        // The notes pages are made current first, so the check of the kind at the end proves that
        // the call itself switched to the container it worked on.
        m_pDoc->SetCurrentKind(kPageKindNotesPages);
        pContainer->ApplyDesignTemplate(strPath, c.nMode, &pages);
        // The view is a local of the loop body, so the container must let go of it before it is
        // destroyed.
        pContainer->SetView(nullptr);
        // The view hears once: of the last new master when pairs were added, else of the
        // container's current page.
        const int nShown = c.nMode == kDesignAddAllPairs ? pContainer->GetPageCount() - 1 : pContainer->GetCurPageIndex();
        EXPECT_EQ(view.m_arrTold, std::vector<int>{nShown});
        EXPECT_EQ(m_pDoc->GetCurrentKind(), c.bMasters ? kPageKindSlideMasters : kPageKindSlides);
    }
}

} // namespace
} // namespace design_template_test
