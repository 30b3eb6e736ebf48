/*
 * Drives the view's text insertion through commands, window messages and typed keys, and checks
 * what reaches the text, the undo journal and the window's update region. Most tests open a text
 * box with the caret at a given index, act on the view, then read back characters, faces or the
 * modified flag. Where no text is being edited, probe objects or a substitute page container show
 * which target the symbol was sent to. Tests that swap the page container, the active page view or
 * the dialog hook put the earlier one back at their end, because the view or later tests would go
 * on using it.
 */
#include "view/QLViewTextInsert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/UiLanguage.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"
#include "textdialogs/InsertNumberDlg.h"
#include "textdialogs/InsertSymbolDlg.h"
#include "view/QLView.h"
#include "view/tests/QLViewTextInsertFixture.h"

namespace qlview_text_insert_test {

// The cases take both ends of the id range, 41000 and 41640, and samples between them. Characters
// need not be unique: 41458 and 41614 both give 0x2204, so a character cannot be mapped back to a
// single command.
TEST(MathSymbolTable, CommandsGiveTheirCharactersInTheMathFace)
{
    static const struct {
        UINT nID;
        LONG nChar;
    } kCases[] = {{41000, 0x00B1}, {41001, 0x221E}, {41014, 0x2265}, {41050, 0x03B5}, {41116, 0x03A1},
                  {41117, 0x03A3}, {41356, 0x27FA}, {41458, 0x2204}, {41614, 0x2204}, {41618, 0x2222},
                  {41640, 0x224C}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        SYMBOLRECORD record;
        ASSERT_TRUE(GetMathSymbolRecord(test.nID, &record));
        EXPECT_EQ(record.nChar, test.nChar);
        EXPECT_EQ(std::u16string(record.szFace), u"TVL Math");
        EXPECT_EQ(record.nCharset, 0);
    }
    SYMBOLRECORD record;
    // One id below the first command and one above the last must be refused; an off-by-one in the
    // range check would show here.
    EXPECT_FALSE(GetMathSymbolRecord(40999, &record));
    EXPECT_FALSE(GetMathSymbolRecord(41641, &record));
}

TEST_F(TextInsertTest, AMathSymbolGoesIntoTheEditedTextAtTheCaretInTheUisMathFace)
{
    static const struct {
        LANGID wLanguage;
        const char16_t* pszFace;
    } kCases[] = {{kProgramLanguageId, u"TVL Math CN"}, {kDefaultLanguageId, u"TVL Math"}};
    // The default language comes second, so it is the one left loaded when the loop ends.
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.wLanguage);
        // Loaded before the command runs, because the expected face depends on the UI language:
        // the same command 41001 gives TVL Math CN in one round and TVL Math in the other.
        LoadUiLanguageLibraries(test.wLanguage);
        CTextEditObj* pText = EditTextBox(u"ab", 1);
        ASSERT_NE(pText, nullptr);
        // Cleared after the box is set up, so the modified flag checked below can only come from
        // the symbol command.
        m_pDoc->SetModifiedFlag(FALSE);
        EXPECT_TRUE(Command(41001));
        EXPECT_EQ(Chars(pText), u"a\u221Eb");
        EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), test.pszFace);
        EXPECT_TRUE(m_pDoc->IsModified());
        // Each round opens a box of its own, so the current one is closed and deselected first.
        // The m_pOpen pointer is cleared with it, so that nothing treats the closed box as still
        // being edited.
        ActivateObject(m_pOpen, m_pView, FALSE);
        m_pOpen = nullptr;
        m_pView->GetSelectTool()->DeselectAll();
    }
}

TEST_F(TextInsertTest, SymbolTargetsFollowTheSelection)
{
    // A picture takes no text formats: nothing is inserted, yet the document is modified.
    CFormatProbe picture(kTypePicture);
    Select(&picture);
    EXPECT_TRUE(Command(41001));
    EXPECT_TRUE(picture.arrSent.empty());
    EXPECT_TRUE(m_pDoc->IsModified());

    // Two objects that take text formats: no target either.
    CFormatProbe first(kTypeIdTextFrame, TRUE);
    CFormatProbe second(kTypeIdTextFrame, TRUE);
    // Selecting adds to what is already selected, so the picture has to be dropped first;
    // otherwise three objects would be selected instead of the two this case is about.
    m_pView->GetSelectTool()->DeselectAll();
    Select(&first);
    Select(&second);
    EXPECT_TRUE(Command(41002));
    EXPECT_TRUE(first.arrSent.empty() && second.arrSent.empty());

    // Nothing selected in drawing mode: no target and no change.
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->GetSelectTool()->SetDrawingMode(TRUE);
    // The earlier commands have left the document modified, so the flag is reset here for the
    // check below to prove that nothing changed.
    m_pDoc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(Command(41001));
    EXPECT_FALSE(m_pDoc->IsModified());
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
}

TEST_F(TextInsertTest, WithNothingSelectedTheSymbolGoesToThePageContainer)
{
    // Records the character of each symbol message and then passes the message on, so the base
    // class still handles it as it would in a normal page container.
    class CSymbolContainer : public CRichTextObj {
    public:
        LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
        {
            if (nMessage == kMsgInsertSymbol)
                arrChars.push_back(reinterpret_cast<const SYMBOLRECORD*>(lParam)->nChar);
            return CRichTextObj::OnObjectMessage(nMessage, wParam, lParam);
        }
        std::vector<LONG> arrChars;
    } container;
    // Kept so that the real container can be put back at the end; the substitute lives on this
    // function's stack.
    CRichTextObj* pShown = m_pView->GetPageContainer();
    m_pView->SetPageContainer(&container);
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
    EXPECT_TRUE(Command(41069));
    EXPECT_EQ(container.arrChars, std::vector<LONG>{0x220E});
    EXPECT_TRUE(m_pDoc->IsModified());
    // The view must not keep a pointer to the substitute, which is destroyed when this scope ends.
    m_pView->SetPageContainer(pShown);
}

TEST_F(TextInsertTest, TheSymbolMessageInsertsItsRecordAndAnswersZero)
{
    CTextEditObj* pText = EditTextBox(u"x", 1);
    ASSERT_NE(pText, nullptr);
    SYMBOLRECORD record;
    record.nChar = 0x2211;
    std::char_traits<WCHAR>::copy(record.szFace, u"TVL Math", 8);
    EXPECT_EQ(m_pView->SendMessage(kMsgInsertSymbolRecord, 0, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(Chars(pText), u"x\u2211");
    EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), u"TVL Math");
    // A null record is answered with the same zero and must leave the text as it was, so the
    // return value alone does not tell whether a symbol was inserted.
    EXPECT_EQ(m_pView->SendMessage(kMsgInsertSymbolRecord, 0, 0), 0);
    EXPECT_EQ(Chars(pText), u"x\u2211");
}

// The symbol dialog's 插入 sends the grid's selected code with the grid's face to the active
// page view, which types it at the caret in that face.
TEST_F(TextInsertTest, TheSymbolGridsInsertGivesTheViewItsCodeAndFace)
{
    CTextEditObj* pText = EditTextBox(u"x", 1);
    ASSERT_NE(pText, nullptr);
    CPageView* pWasActive = GetActivePageView();
    // The dialog sends its symbol to the active page view, so the view under test has to become
    // that view before the button is clicked.
    SetActivePageView(m_pView);
    ShowInsertSymbolDialog();
    // The call above returns while the dialog is still open, so the dialog can be picked up here
    // as the active window and worked on directly.
    auto* pDialog = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(pDialog, nullptr);
    CInsertSymbolListCtrl& grid = pDialog->GetGrid();
    // The dialog's first face, then another one set on the grid.
    std::u16string strExpected = u"x";
    for (const UINT nCode : {0x41u, 0x42u}) {
        // The first round keeps the face the dialog opened with; only the second round, for 0x42,
        // changes it. Both rounds type into the same text, which grows from x to xA and then xAB.
        if (nCode != 0x41u)
            ASSERT_TRUE(grid.SetSymbolFont(u"Times New Roman"));
        const std::u16string strFace(grid.GetFaceName().GetString(), static_cast<size_t>(grid.GetFaceName().GetLength()));
        SCOPED_TRACE(Utf16ToUtf8(strFace.c_str()));
        ASSERT_EQ(strFace, nCode == 0x41u ? u"宋体" : u"Times New Roman");
        const auto& arrCodes = grid.GetVisibleCodes();
        const auto it = std::find(arrCodes.begin(), arrCodes.end(), nCode);
        ASSERT_NE(it, arrCodes.end());
        // The visible codes start at the top row, so a position among them must be shifted by the
        // rows scrolled past. With top row 2, 20 columns and position 5, the cell to select is 2 *
        // 20 + 5 = 45.
        grid.SelectCode(grid.GetTopRow() * grid.GetColumns() + static_cast<int>(it - arrCodes.begin()));
        ASSERT_EQ(grid.GetSelectedCode(), nCode);
        ::SendMessageW(pDialog->GetDlgItem(IDC_SYMBOL_INSERT)->GetSafeHwnd(), BM_CLICK, 0, 0);
        strExpected += static_cast<char16_t>(nCode);
        EXPECT_EQ(Chars(pText), strExpected);
        // The character just inserted is the last one, so its index is the expected length minus
        // one: 1 after the first round and 2 after the second.
        EXPECT_EQ(std::u16string(pText->GetFontAt(static_cast<int>(strExpected.size()) - 1)->GetFaceName()), strFace);
    }
    pDialog->DestroyWindow();
    SetActivePageView(pWasActive);
}

TEST_F(TextInsertTest, SelectAllSpansTheWholeEditedText)
{
    // The text has a paragraph break and the caret stands inside the first paragraph, so a
    // selection that covered only the caret's paragraph would fail.
    CTextEditObj* pText = EditTextBox(u"one\rtwo", 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(Command(kCmdSelectAll));
    // Starts at -1 so that the 0 expected below proves the call wrote the value.
    int nStart = -1;
    int nLength = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nLength));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nLength, pText->GetLength());
}

// Typing, selecting and typing over the selection: undo gives back the replaced text, then
// the text before the first typing, whether the selection came from Select All or elsewhere.
TEST_F(TextInsertTest, TypingOverANewSelectionIsAStepOfItsOwnThatUndoRestores)
{
    static const BOOL kBySelectAll[] = {TRUE, FALSE};
    for (const BOOL bSelectAll : kBySelectAll) {
        SCOPED_TRACE(bSelectAll);
        CTextEditObj* pText = EditTextBox(u"ab", 2);
        ASSERT_NE(pText, nullptr);
        // Emptied after the box is filled, so the only steps to undo are the ones typed below. The
        // fixture's journal pointer is fetched again because the reset may have replaced the
        // journal.
        m_pDoc->ResetUndoJournal();
        m_pJournal = m_pDoc->GetUndoJournal();
        m_pView->SendMessage(WM_CHAR, 'c', MAKELPARAM(1, 0));
        m_pView->SendMessage(WM_CHAR, 'd', MAKELPARAM(1, 0));
        ASSERT_EQ(Chars(pText), u"abcd");
        if (bSelectAll) {
            EXPECT_TRUE(Command(kCmdSelectAll));
        } else {
            // From caret 1 extended to 3, the selection is bc in abcd, so typing z leaves azd;
            // after Select All the same key leaves only z.
            pText->MoveCaretTo(1, FALSE, 0);
            pText->ExtendSelectionTo(3, FALSE, 0);
        }
        m_pView->SendMessage(WM_CHAR, 'z', MAKELPARAM(1, 0));
        ASSERT_EQ(Chars(pText), bSelectAll ? u"z" : u"azd");
        // This undo must bring back the replaced characters together with removing the z;
        // splitting the deletion and the insertion into two steps would leave abcd incomplete
        // here.
        m_pView->OnEditUndo();
        EXPECT_EQ(Chars(pText), u"abcd");
        // The keys c and d were typed in a row and form one step, so a single undo goes from abcd
        // to ab without stopping at abc.
        m_pView->OnEditUndo();
        EXPECT_EQ(Chars(pText), u"ab");
        ActivateObject(m_pBox, m_pView, FALSE);
        m_pOpen = nullptr;
        m_pView->GetSelectTool()->DeselectAll();
    }
}

TEST_F(TextInsertTest, FitToTextSizesTheBoxToItsTextAndIsEnabledForOneTextBox)
{
    // Nothing is selected yet, so there is no box to fit.
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 0);
    CTextRectObj* pBox = AddTextBox(u"fit");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 1);
    RECT rcBefore{};
    pBox->GetBounds(&rcBefore);
    EXPECT_TRUE(Command(kCmdFitTextBox));
    RECT rcAfter{};
    pBox->GetBounds(&rcAfter);
    // Margins 0 and 1 add to the width, 2 and 3 to the height. A content width of 300 with margins
    // of 50 and 50, for instance, must give a box 400 wide.
    const LONG* pMargins = pBox->GetMargins();
    CTextEditObj* pText = pBox->GetInnerText();
    EXPECT_EQ(rcAfter.left, rcBefore.left);
    EXPECT_EQ(rcAfter.right - rcAfter.left, pText->GetContentWidth() + pMargins[0] + pMargins[1]);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, pText->GetContentHeight() + pMargins[2] + pMargins[3]);
    // Shows that the command really shrank the box; if the box had fitted its text from the start,
    // the size checks above would pass without any change.
    EXPECT_LT(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left);
    EXPECT_TRUE(Command(57643));
    RECT rcUndone{};
    pBox->GetBounds(&rcUndone);
    EXPECT_EQ(rcUndone.right, rcBefore.right) << "the fit is undone";
    EXPECT_EQ(rcUndone.bottom, rcBefore.bottom);

    CFormatProbe picture(kTypePicture);
    Select(&picture);
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 0);
}

TEST_F(TextInsertTest, ANumberFromTheDialogIsTypedAtTheCaret)
{
    CTextEditObj* pText = EditTextBox(u"ab", 2);
    ASSERT_NE(pText, nullptr);
    // The fixture's dialog hook answers in place of a real dialog: this string is what the user
    // would have chosen, and bNumberOk tells whether the dialog was confirmed.
    m_dialogs.strNumber = u"一百";
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab一百");
    // A cancelled dialog must type nothing although it still supplies a number, and the command
    // counts as handled all the same.
    m_dialogs.bNumberOk = FALSE;
    m_dialogs.strNumber = u"7";
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab一百");
}

TEST_F(TextInsertTest, ThePlainNumberCommandTypesWhatTheInsertNumberDialogGives)
{
    CTextEditObj* pText = EditTextBox(u"ab", 2);
    ASSERT_NE(pText, nullptr);
    // Without the fixture's hook the command opens the real dialog, which the queued steps below
    // then operate.
    SetTextInsertDialogs(nullptr);
    // An answer has to be queued before its command, because the command does not return until the
    // dialog closes. The step captures its arguments by value, since it runs after this call has
    // returned.
    const auto answer = [](const char16_t* pszValue, int nStyle, UINT nButton) {
        CHeadlessHost::Get().QueueStep([=] {
            HWND hDlg = ::GetActiveWindow();
            ::SetWindowTextW(::GetDlgItem(hDlg, static_cast<int>(IDC_INSERT_NUMBER_VALUE)), pszValue);
            ::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(IDC_INSERT_NUMBER_STYLES)), LB_SETCURSEL,
                           static_cast<WPARAM>(nStyle), 0);
            // Queued from inside the step, because the dialog's button exists only once the dialog
            // is open.
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hDlg, static_cast<int>(nButton)));
        });
    };
    // Style 7 counts in the sixty-term cycle of stems and branches, so 60 gives its last term, 癸亥.
    answer(u"60", 7, IDOK);
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab癸亥");
    answer(u"61", 7, IDOK);   // beyond the cycle: an empty text, nothing typed
    EXPECT_TRUE(Command(kCmdInsertNumber));
    // The value 3 would give a text if confirmed, so the unchanged characters show that Cancel was
    // respected.
    answer(u"3", 0, IDCANCEL);
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab癸亥");
    SetTextInsertDialogs(&m_dialogs);
}

} // namespace qlview_text_insert_test

namespace qlview_text_insert_test {

// A key typed into the edited text changes that text alone: the view draws its box again, not
// the page; a key that may move or leave the selection draws the whole page.
TEST_F(TextInsertTest, AKeyTypedIntoATextRepaintsItsBoxAndOtherKeysThePage)
{
    CTextEditObj* pText = EditTextBox(u"ab", 2);
    ASSERT_NE(pText, nullptr);
    const HWND hView = m_pView->m_hWnd;
    CRect rcClient;
    ::GetClientRect(hView, &rcClient);
    ::ValidateRect(hView, nullptr);
    ::SendMessage(hView, WM_KEYDOWN, 'X', 0);
    ::SendMessage(hView, WM_CHAR, 'x', 0);
    // Confirms the character was typed, so the update rectangle read next belongs to a real change
    // of the text.
    EXPECT_EQ(Chars(pText), u"abx");
    RECT rcUpdate{};
    ASSERT_TRUE(::GetUpdateRect(hView, &rcUpdate, FALSE));
    CRect rcTyped(rcUpdate);
    EXPECT_FALSE(rcTyped.IsRectEmpty());
    // Half the client area is a loose bound that separates repainting the box from repainting the
    // page without depending on exact pixel sizes. The products are taken in 64 bits so they
    // cannot overflow.
    EXPECT_LT(static_cast<long long>(rcTyped.Width()) * rcTyped.Height(),
              static_cast<long long>(rcClient.Width()) * rcClient.Height() / 2);

    ::ValidateRect(hView, nullptr);
    ::SendMessage(hView, WM_KEYDOWN, VK_LEFT, 0);
    ASSERT_TRUE(::GetUpdateRect(hView, &rcUpdate, FALSE));
    // The arrow key changes no character, yet the update rectangle must equal the whole client
    // area.
    EXPECT_EQ(CRect(rcUpdate), rcClient);
}

// Nothing on a slide follows a text frame yet, but a key that moves another object (as a
// connector glued to a growing frame would) repaints it where it stood and where it stands, and
// still not the whole view.
TEST_F(TextInsertTest, AKeyThatMovesAnotherObjectRepaintsItWhereItStoodAndWhereItStands)
{
    // Larger than the follower's height of 500, so its old and new places do not overlap: one step
    // takes it from 1000..1500 to 2500..3000, and each place can be tested by its own centre.
    constexpr int kStep = 1500;
    // A frame that moves its follower down at every change of its text.
    class CFollowedFrame : public CTextRectObj {
    public:
        void OnContentChanged(CDrawableObj* pChild) override
        {
            // The base class handles the change first, so the follower moves after the frame has
            // dealt with its own text.
            CTextRectObj::OnContentChanged(pChild);
            if (pFollower != nullptr) {
                const RECT rc = pFollower->GetBoundsRect();
                pFollower->SetBounds(rc.left, rc.top + kStep, rc.right, rc.bottom + kStep);
            }
        }
        CDrawableObj* pFollower = nullptr;
    };
    // Built by hand because the frame must be of the local class: it is given its creation data,
    // created, placed on page 0 and only then inserted into the slides.
    auto* pFrame = new CFollowedFrame;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = kTypeIdTextFrame;
    ASSERT_TRUE(pFrame->OnPreCreate(&create));
    ASSERT_EQ(pFrame->SendObjectMessage(kObjMsgCreate, 0, reinterpret_cast<LPARAM>(&create)), 0);
    pFrame->SetPageIndex(0);
    pFrame->SetBounds(1000, 1000, 4000, 1600);
    ASSERT_TRUE(Slides()->InsertObject(pFrame));
    auto* pFollower = new CFormatProbe(kTypePicture);
    pFollower->SetPageIndex(0);
    pFollower->SetBounds(6000, 1000, 7000, 1500);
    ASSERT_TRUE(Slides()->InsertObject(pFollower));
    Select(pFrame);
    ActivateObject(pFrame, m_pView, TRUE);
    m_pOpen = pFrame;
    // Attached only after the frame is open, so content changes during creation and activation
    // cannot move the follower before its starting place is recorded.
    pFrame->pFollower = pFollower;

    const RECT rcStood = pFollower->GetBoundsRect();
    const HWND hView = m_pView->m_hWnd;
    ::ValidateRect(hView, nullptr);
    ::SendMessage(hView, WM_KEYDOWN, 'X', 0);
    ::SendMessage(hView, WM_CHAR, 'x', 0);
    const RECT rcStands = pFollower->GetBoundsRect();
    // Without a real move both rectangles would be the same, and the check of two places would
    // prove nothing.
    ASSERT_NE(rcStands.top, rcStood.top);

    // GetUpdateRgn fills a region that must already exist. The region is used rather than the
    // update rectangle because a bounding rectangle would also cover the untouched gap tested
    // below.
    HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetUpdateRgn(hView, hUpdate, FALSE), NULLREGION);
    for (const RECT& rc : {rcStood, rcStands}) {
        // The centre of each place is tested; before the move that is (6500, 1250) in logical
        // units, converted below to the device units of the region.
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        m_pView->LogicalToDevicePoints(&pt, 1);
        EXPECT_TRUE(::PtInRegion(hUpdate, pt.x, pt.y)) << pt.x << ", " << pt.y;
    }
    // The space between the frame and its follower was not touched.
    POINT ptBetween = {5000, 1300};
    m_pView->LogicalToDevicePoints(&ptBetween, 1);
    EXPECT_FALSE(::PtInRegion(hUpdate, ptBetween.x, ptBetween.y));
    ::DeleteObject(hUpdate);
}

} // namespace qlview_text_insert_test
