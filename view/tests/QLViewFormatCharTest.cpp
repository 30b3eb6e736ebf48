// The editing view's character format commands: what reaches the selected objects or the page
// container, how the typing fonts follow, the updates, the character scale, the font dialog's
// record and the format painter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/ui/WinMessages.h"
#include "text/TextState.h"
#include "view/QLViewCommandMap.h"
#include "view/QLViewFormat.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_format_char_test {

using qlview_format_test::CFormatProbe;
using qlview_format_test::FormatCommandTest;

constexpr UINT kCmdBold = 33424;
constexpr UINT kCmdFontColor = 33438;
constexpr UINT kCmdFontDialog = 33434;
constexpr UINT kCmdOverMark = 35449;
constexpr UINT kCmdScaleButton = 33618;
constexpr UINT kCmdScale150 = 42031;
constexpr UINT kCmdScale100 = 42032;
constexpr UINT kCmdFormatPainter = 35494;
constexpr WORD kTypePicture = 10100;

TEST_F(FormatCommandTest, BoldGoesToEverySelectedTextBoxWithOneRecordAndTheTypingFontsFollow)
{
    CFormatProbe boxA(kTypeIdTextFrame);
    CFormatProbe boxB(kTypeIdSlideTextFrame);
    Select(&boxA);
    Select(&boxB);
    // Bold toggles from the state of the typing font, so that state has to be read before the
    // command to know what to expect.
    const BOOL bWasBold = m_pDoc->GetCurrentTextFont()->IsBold();
    ASSERT_TRUE(Command(kCmdBold));
    ASSERT_EQ(boxA.arrSent.size(), 1u);
    ASSERT_EQ(boxB.arrSent.size(), 1u);
    for (const CFormatProbe* pBox : {&boxA, &boxB}) {
        EXPECT_EQ(pBox->arrSent[0].nMessage, kMsgFontRequest);
        EXPECT_EQ(pBox->arrSent[0].lParam, static_cast<LPARAM>(kFontApplyBold));
        EXPECT_EQ(pBox->arrSent[0].font.IsBold(), !bWasBold);
    }
    // wParam carries the address of the font record. Equal values mean that both boxes were sent
    // the same record and not a copy each.
    EXPECT_EQ(boxA.arrSent[0].wParam, boxB.arrSent[0].wParam) << "one record for every target";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_pDoc->GetDefaultFont(i)->IsBold(), !bWasBold) << "default font " << i;
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(FormatCommandTest, WithNothingSelectedAndNoPageContainerOnlyTheTypingFontsChange)
{
    // The container is taken away because it would otherwise receive the formats when nothing is
    // selected. The checks up to the last line are EXPECTs, which do not leave the test early, so
    // the container is put back even when one of them fails.
    CRichTextObj* pContainer = m_pView->GetPageContainer();
    m_pView->SetPageContainer(nullptr);
    const int nItalic = m_pDoc->GetCurrentTextFont()->GetItalic();
    const int nUnderline = m_pDoc->GetCurrentTextFont()->GetUnderline();
    EXPECT_TRUE(Command(33425));
    EXPECT_TRUE(Command(33426));
    // Any value other than 0 counts as on: 0 becomes 1, everything else becomes 0.
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetItalic(), nItalic == 0 ? 1 : 0);
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetUnderline(), nUnderline == 0 ? 1 : 0);
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pView->SetPageContainer(pContainer);
}

TEST_F(FormatCommandTest, CharacterUpdatesAreEnabledOnlyWhenEverySelectedObjectTakesCharacterFormats)
{
    struct UpdateCase {
        const char* pszName;
        // A type of 0 means that the slot is empty: its probe is built but not selected.
        WORD arrTypes[2];
        int nBold;       // 33424 and 33438
        int nDialog;     // 33434
        int nOverMark;   // 35449
    };
    // The font dialog differs from the other commands in one row: two text boxes can take bold
    // together, but the dialog needs a single target or none. One picture in the selection is
    // enough to disable all of them.
    static const UpdateCase kCases[] = {
        {"nothing", {0, 0}, 1, 1, 1},
        {"two text boxes", {kTypeIdTextFrame, kTypeIdNoteText}, 1, 0, 1},
        {"a text box and a picture", {kTypeIdTextFrame, kTypePicture}, 0, 0, 0},
        {"a formula", {31101, 0}, 1, 1, 1},
        {"a picture", {kTypePicture, 0}, 0, 0, 0},
    };
    for (const UpdateCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        m_pView->GetSelectTool()->DeselectAll();
        CFormatProbe first(test.arrTypes[0]);
        CFormatProbe second(test.arrTypes[1]);
        if (test.arrTypes[0] != 0)
            Select(&first);
        if (test.arrTypes[1] != 0)
            Select(&second);
        EXPECT_EQ(Update(kCmdBold).nEnabled, test.nBold);
        EXPECT_EQ(Update(kCmdFontColor).nEnabled, test.nBold);
        EXPECT_EQ(Update(kCmdFontDialog).nEnabled, test.nDialog);
        EXPECT_EQ(Update(kCmdOverMark).nEnabled, test.nOverMark);
        // The probes live for one round of the loop only, so they have to leave the selection
        // before they are destroyed.
        m_pView->GetSelectTool()->DeselectAll();
    }
    // An object that accepts text formats takes character formats but no upper decoration.
    CFormatProbe accepting(kTypePicture, /*bAcceptsTextFormat=*/TRUE);
    Select(&accepting);
    EXPECT_EQ(Update(kCmdBold).nEnabled, 1);
    EXPECT_EQ(Update(kCmdOverMark).nEnabled, 0);
}

TEST_F(FormatCommandTest, BoldIsCheckedByTheTypingFont)
{
    // Sets the typing font directly, so the toggle below starts from a known state whatever a new
    // document begins with.
    m_pDoc->GetCurrentTextFont()->SetBold(FALSE);
    EXPECT_EQ(Update(kCmdBold).nChecked, 0);
    ASSERT_TRUE(Command(kCmdBold));
    EXPECT_EQ(Update(kCmdBold).nChecked, 1);
}

TEST_F(FormatCommandTest, TheScalePresetsWidenByTheHeightAndTheButtonRepeatsTheLastOne)
{
    // The lambda is called on the spot and only builds the font: height -400 and width 0, which
    // stands for the natural width.
    m_pDoc->ApplyFontToAllDefaults([] {
        CFontInfo font;
        font.SetSize(-400, 0);
        return font;
    }());
    CFormatProbe box(kTypeIdTextFrame);
    Select(&box);
    ASSERT_TRUE(Command(kCmdScale150));
    // Natural width counts as half the height, so 150 % of a 400 high font is 400 * 15000 / 20000
    // = 300. The height keeps its sign and value.
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetWidth(), 300);
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetHeight(), -400);
    ASSERT_EQ(box.arrSent.size(), 1u);
    EXPECT_EQ(box.arrSent[0].lParam, static_cast<LPARAM>(kFontApplyScale));
    EXPECT_EQ(Update(kCmdScale150).nChecked, 1);
    EXPECT_EQ(Update(kCmdScale100).nChecked, 0);

    ASSERT_TRUE(Command(kCmdScale100));
    // The 100 % preset stores 0 instead of the computed 200, which returns the font to its natural
    // width.
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetWidth(), 0);
    EXPECT_EQ(Update(kCmdScale100).nChecked, 1);
    EXPECT_EQ(Update(kCmdScaleButton).nEnabled, 1);
    // Without a width the button runs the last preset, 150 %; with one it resets the width.
    ASSERT_TRUE(Command(kCmdScaleButton));
    // The 100 % command ran after the 150 % one and yet is not what the button repeats, otherwise
    // the width would still be 0 here.
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetWidth(), 300);
    ASSERT_TRUE(Command(kCmdScaleButton));
    EXPECT_EQ(m_pDoc->GetCurrentTextFont()->GetWidth(), 0);
    // Four commands, four messages: 150 %, 100 % and the two presses of the button, which reach
    // the box just as the presets do.
    EXPECT_EQ(box.arrSent.size(), 4u);
}

TEST_F(FormatCommandTest, TheFontColourGoesToTheTargetsAndBecomesTheDocumentColour)
{
    class CGallery : public CViewCommandServices {
    public:
        // Answers TRUE for every command but gives red only to the font colour command. A handler
        // that asked with another id would get black and fail the checks below.
        BOOL GetGalleryColour(UINT nID, COLORREF* pColour) override
        {
            *pColour = nID == kCmdFontColor ? RGB(200, 0, 0) : 0;
            return TRUE;
        }
    } gallery;
    SetViewCommandServices(&gallery);
    CFormatProbe box(kTypeIdTextFrame);
    Select(&box);
    const DWORD dwStyleBefore = m_pDoc->GetDefaultFont(0)->GetStyle();
    ASSERT_TRUE(Command(kCmdFontColor));
    // The gallery is a local object, so it is unregistered right after the command that needed it.
    SetViewCommandServices(nullptr);
    ASSERT_EQ(box.arrSent.size(), 1u);
    EXPECT_EQ(box.arrSent[0].nMessage, kMsgColorRequest);
    // Here wParam is the colour value itself, unlike the font request, where it is the address of
    // a record.
    EXPECT_EQ(box.arrSent[0].wParam, static_cast<WPARAM>(RGB(200, 0, 0)));
    EXPECT_EQ(m_pDoc->GetFontColor(), RGB(200, 0, 0));
    EXPECT_EQ(m_pDoc->GetDefaultFont(0)->GetStyle(), dwStyleBefore) << "the font records are not touched";
    EXPECT_TRUE(m_pDoc->IsModified());
}

// A font dialog that checks the record it is given and answers with its own values.
class CScriptedFontDialog : public CFormatDialogs {
public:
    BOOL RunFontDialog(CQLView*, FONTDIALOGRECORD* pRecord, int nPage) override
    {
        // Copied before anything is written, so that given holds what the view put into the
        // record.
        given = *pRecord;
        nOpenedPage = nPage;
        // A cancelled dialog leaves the record as it was and returns FALSE, so the view has no
        // answer to apply.
        if (!bOk)
            return FALSE;
        pRecord->fontAsian.nDecipoints = 240;
        // 700 is the bold weight of a LOGFONT. It is set for the East-Asian font only; the Western
        // one gets just the size.
        pRecord->fontAsian.logFont.lfWeight = 700;
        pRecord->fontWestern.nDecipoints = 240;
        // The scale is in hundredths of a percent, so 15000 is 150 %. The spacing below is in
        // hundredths of a millimetre, so 200 is 2 mm.
        pRecord->nScale = 15000;
        pRecord->nSpacing = 200;
        // The mask names which fields of the answer count. The colour has no bit among them and is
        // announced by its own flag, bColorChanged.
        pRecord->dwChangeMask = kFontApplyHeight | kFontApplyBold | kFontApplyScale | kFontApplySpacing;
        pRecord->color = RGB(0, 0, 255);
        pRecord->bColorChanged = TRUE;
        return TRUE;
    }
    FONTDIALOGRECORD given;
    int nOpenedPage = -1;
    BOOL bOk = TRUE;
};

TEST_F(FormatCommandTest, TheFontDialogRecordCarriesTheTypingFontsAndItsAnswerGoesBackAsAFontPair)
{
    CFontInfo font;
    // Height 400 and width 300 give the dialog a scale to show: 300 * 20000 / 400 = 15000. The
    // record carries the size without the minus sign of the font height.
    font.SetSize(-400, 300);
    font.SetBold(FALSE);
    m_pDoc->ApplyFontToAllDefaults(font);
    CScriptedFontDialog dialog;
    SetFormatDialogs(&dialog);
    CFormatProbe box(kTypeIdTextFrame);
    Select(&box);
    ASSERT_TRUE(Command(kCmdFontDialog));
    SetFormatDialogs(nullptr);

    EXPECT_EQ(dialog.nOpenedPage, 0);
    EXPECT_EQ(dialog.given.fontAsian.nDecipoints, UnitsToDecipoints(400));
    EXPECT_EQ(dialog.given.nScale, 15000) << "300 wide on 400 high";
    // Size, weight, scale and spacing arrive together in one message, with the dialog's mask as
    // lParam, instead of one request per property.
    ASSERT_EQ(box.arrSent.size(), 1u);
    EXPECT_EQ(box.arrSent[0].nMessage, kMsgFontDialog);
    EXPECT_EQ(box.arrSent[0].lParam,
              static_cast<LPARAM>(kFontApplyHeight | kFontApplyBold | kFontApplyScale | kFontApplySpacing));
    const CFontInfo* pTyping = m_pDoc->GetCurrentTextFont();
    // The typing font gets the new size with the minus sign put back.
    EXPECT_EQ(pTyping->GetHeight(), -DecipointsToUnits(240));
    // The width follows from the new height, not from the 400 the font had before, so size and
    // scale have to be applied together.
    EXPECT_EQ(pTyping->GetWidth(), std::abs(pTyping->GetHeight()) * 15000 / 20000);
    EXPECT_TRUE(pTyping->IsBold());
    EXPECT_EQ(pTyping->GetSpacing(), 81) << "2 mm";
    EXPECT_EQ(m_pDoc->GetFontColor(), RGB(0, 0, 255));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(FormatCommandTest, ACancelledFontDialogChangesNothingAndTheOtherScaleOpensItsSecondPage)
{
    CScriptedFontDialog dialog;
    dialog.bOk = FALSE;
    SetFormatDialogs(&dialog);
    CFormatProbe box(kTypeIdTextFrame);
    Select(&box);
    ASSERT_TRUE(Command(42038));
    SetFormatDialogs(nullptr);
    // This command uses the same dialog as the font command but opens it on page 1 instead of page
    // 0.
    EXPECT_EQ(dialog.nOpenedPage, 1);
    EXPECT_TRUE(box.arrSent.empty());
    EXPECT_FALSE(m_pDoc->IsModified());
    // The command is remembered as the last scale command even though its dialog was cancelled, so
    // it is recorded apart from any change to the fonts.
    EXPECT_EQ(GetLastCharacterScaleCommand(), 42038u);
}

TEST_F(FormatCommandTest, TheFormatPainterArmsOnlyOverOneTextBox)
{
    CFormatProbe picture(kTypePicture);
    Select(&picture);
    // The command counts as handled over a picture too, so only bArmed shows that nothing was
    // picked up.
    ASSERT_TRUE(Command(kCmdFormatPainter));
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 0);
    m_pView->GetSelectTool()->DeselectAll();

    // The carriage return splits the text into two paragraphs, which the last part of the test
    // needs.
    CTextRectObj* pBox = AddTextBox(u"one\rtwo");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    ASSERT_TRUE(Command(kCmdFormatPainter));
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 1);
    EXPECT_EQ(m_pView->GetFormatPainter().bParagraph, 0) << "no selection in the text";
    EXPECT_EQ(Update(kCmdFormatPainter).nChecked, 1);

    // A selection that runs past the end of its first paragraph takes the paragraph along.
    ActivateObject(pBox, m_pView, TRUE);
    // The selection covers "one", the paragraph mark and "two". It therefore runs past the end of
    // the first paragraph, and bParagraph becomes 1, where it was 0 without a text selection.
    pBox->GetInnerText()->SelectAll();
    ASSERT_TRUE(Command(kCmdFormatPainter));
    ActivateObject(pBox, m_pView, FALSE);
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 1);
    EXPECT_EQ(m_pView->GetFormatPainter().bParagraph, 1);
}

TEST_F(FormatCommandTest, ShadingReachesTheCellsOfOneSelectedTableOnly)
{
    class CShadingTables : public CFormatDialogs {
    public:
        BOOL ShadeTableCells(CDrawableObj* pTable, COLORREF color) override
        {
            // Notes table and colour instead of shading anything. The TRUE it returns stands for a
            // successful change, after which the document is expected to be modified.
            arrShaded.push_back({pTable, color});
            return TRUE;
        }
        std::vector<std::pair<CDrawableObj*, COLORREF>> arrShaded;
    } tables;
    SetFormatDialogs(&tables);
    CFormatProbe table(kTypeIdTable);
    CFormatProbe box(kTypeIdTextFrame);
    Select(&table);
    Select(&box);
    // The table is in the selection, but so is a text box, and the command does not pick the table
    // out of the two.
    ASSERT_TRUE(Command(35511));
    EXPECT_TRUE(tables.arrShaded.empty()) << "two objects";
    m_pView->GetSelectTool()->DeselectAll();
    Select(&table);
    ASSERT_TRUE(Command(35511));
    SetFormatDialogs(nullptr);
    ASSERT_EQ(tables.arrShaded.size(), 1u);
    // The table is passed on as the selected object itself, so its address can be compared
    // directly.
    EXPECT_EQ(tables.arrShaded[0].first, &table);
    EXPECT_EQ(tables.arrShaded[0].second, 0u) << "no gallery colour counts as black";
    EXPECT_TRUE(m_pDoc->IsModified());
}

// A text box selected as a whole takes bold, italic and scale on all of its text, as one undo
// step; the same request again changes nothing, writes nothing and leaves the document as it
// was.
TEST_F(FormatCommandTest, AWholeSelectedTextBoxTakesTheFormatOnAllItsTextInOneStep)
{
    struct CommandCase {
        UINT nID;
        // Tells whether a font has the format under test. The lambdas below capture nothing, so
        // they convert to this plain function pointer.
        BOOL (*pHas)(const CFontInfo&);
    };
    static const CommandCase kCases[] = {
        {kCmdBold, [](const CFontInfo& f) { return f.IsBold(); }},
        {33425, [](const CFontInfo& f) { return f.GetItalic() != 0 ? TRUE : FALSE; }},
        {kCmdScale150, [](const CFontInfo& f) { return f.GetWidth() != 0 ? TRUE : FALSE; }},
    };
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.nID);
        CTextRectObj* pBox = AddTextBox(u"one\rtwo");
        ASSERT_NE(pBox, nullptr);
        CTextEditObj* pText = pBox->GetInnerText();
        Select(pBox);
        // Not being edited, the box counts as selected as a whole. The caret is put inside the
        // first word on purpose: its place must not limit the format to a part of the text.
        pBox->SetEditing(FALSE);
        pText->MoveCaretTo(1, FALSE, 0);
        // Drops what adding the box may have recorded, so the steps counted below belong to the
        // command. The journal pointer is fetched again after the reset, and the modified flag is
        // cleared for the same reason.
        m_pDoc->ResetUndoJournal();
        m_pJournal = m_pDoc->GetUndoJournal();
        m_pDoc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(Command(c.nID));
        // Goes through every character, so the second paragraph has to take the format as well as
        // the one with the caret.
        for (int i = 0; i < pText->GetLength(); ++i)
            EXPECT_TRUE(c.pHas(*pText->GetFontAt(i))) << "character " << i;
        EXPECT_TRUE(m_pDoc->IsModified());
        const int nUndoIndex = m_pJournal->GetUndoIndex();
        // An index of 0 or more means that the journal, which was just reset, now holds a step.
        EXPECT_GE(nUndoIndex, 0);

        // Asked again for what every character already has: nothing changes.
        if (c.nID == kCmdBold) {
            // The request goes straight to the box, because the bold command would toggle and
            // switch bold off again. Here the font asks for the state the text already has; the
            // answer 0 and the unchanged undo index show that nothing was written.
            CFontInfo same;
            same.SetBold(TRUE);
            EXPECT_EQ(pBox->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&same), kFontApplyBold), 0);
            EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
        }

        // The undo command, sent once: it has to clear the format from all characters, in both
        // paragraphs, so the change was one step.
        ASSERT_TRUE(Command(57643));
        for (int i = 0; i < pText->GetLength(); ++i)
            EXPECT_FALSE(c.pHas(*pText->GetFontAt(i))) << "character " << i << " after undo";
        // The next round adds its own box, and without this the old one would stay selected and be
        // formatted too.
        m_pView->GetSelectTool()->DeselectAll();
    }
}

// Through the view, a request that changes no character leaves the document unmodified.
TEST_F(FormatCommandTest, ABoldThatChangesNoCharacterLeavesTheDocumentUnmodified)
{
    CTextRectObj* pBox = AddTextBox(u"word");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    ActivateObject(pBox, m_pView, TRUE);
    pBox->SetEditing(TRUE);
    // A bare caret in the middle of the word, with the box in editing, selects no character. The
    // bold request therefore finds nothing to change in the text.
    pBox->GetInnerText()->MoveCaretTo(2, FALSE, 0);
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    ASSERT_TRUE(Command(kCmdBold));
    EXPECT_FALSE(pBox->GetInnerText()->GetFontAt(0)->IsBold());
    EXPECT_FALSE(m_pDoc->IsModified());
    // The undo index is compared with its value from before the command, since adding the box may
    // already have recorded steps.
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
    ActivateObject(pBox, m_pView, FALSE);
}

// A new text box takes the document's default fonts and its font colour, whatever they are.
TEST_F(FormatCommandTest, ANewTextBoxTakesTheDocumentsDefaultFontsAndColour)
{
    // Two different heights, so that a box built with a fixed size could match one of them at
    // most.
    static const int kHeights[] = {-256, -700};
    for (const int nHeight : kHeights) {
        SCOPED_TRACE(nHeight);
        // Set before the box is added, because a new box takes its fonts and colour from the
        // document when it is made.
        m_pDoc->SetDefaultFontSize(nHeight);
        m_pDoc->SetFontColor(RGB(0, 0, 200));
        CTextRectObj* pBox = AddTextBox(u"");
        ASSERT_NE(pBox, nullptr);
        CTextEditObj* pText = pBox->GetInnerText();
        // Even an empty text has an entry at position 0 of its font and colour lists, and this
        // entry is what later typing starts from.
        const CFontInfo* pLatin = pText->GetFontInfo(pText->GetLatinFontList()->GetValueAt(0));
        const CFontInfo* pAsian = pText->GetFontInfo(pText->GetAsianFontList()->GetValueAt(0));
        ASSERT_NE(pLatin, nullptr);
        ASSERT_NE(pAsian, nullptr);
        EXPECT_EQ(pLatin->GetHeight(), nHeight);
        // Wrapped in strings so that the characters are compared and not the pointers. Default
        // font 0 is the model for the Latin list, default font 1 for the Asian one.
        EXPECT_EQ(std::u16string(pLatin->GetFaceName()), std::u16string(m_pDoc->GetDefaultFont(0)->GetFaceName()));
        EXPECT_EQ(pAsian->GetHeight(), nHeight);
        EXPECT_EQ(std::u16string(pAsian->GetFaceName()), std::u16string(m_pDoc->GetDefaultFont(1)->GetFaceName()));
        // The colour list holds an id, not the colour, so it is resolved through the document data
        // first.
        EXPECT_EQ(m_pDoc->GetDocData()->GetColor(pText->GetColorList().GetValueAt(0)), RGB(0, 0, 200));
    }
}

TEST_F(FormatCommandTest, WithoutAFaceOrSizeChosenTheBoxesChangeNothing)
{
    CFormatProbe box(kTypeIdTextFrame);
    Select(&box);
    // CBN_CLOSEUP only says that the drop-down list was closed. With nothing chosen in it the
    // command is still handled, but no request goes to the box and the document stays unmodified.
    EXPECT_TRUE(Command(33422, CBN_CLOSEUP));
    EXPECT_TRUE(Command(33441, CBN_CLOSEUP));
    EXPECT_TRUE(box.arrSent.empty());
    EXPECT_FALSE(m_pDoc->IsModified());
}

} // namespace qlview_format_char_test
