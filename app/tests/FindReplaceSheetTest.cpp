// The find and replace sheet: its pages build requests from their controls, keep histories,
// enable their buttons by the find text and hide on Escape; the replace page says when the
// document has been searched.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/FindReplaceSheet.h"
#include "framework/DrawingContext.h"
#include "platform/base/Resource.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/PageView.h"

namespace find_replace_sheet_test {

// A page view whose search writes down each request and answers from a queue (1 when empty).
class CRecordingPageView : public CPageView {
public:
    // The active page view is a shared pointer that would dangle after this object is gone. It is
    // cleared only if it still points here, so another view set meanwhile stays active.
    ~CRecordingPageView() override
    {
        if (GetActivePageView() == this)
            SetActivePageView(nullptr);
    }
    // Stores a copy of the request, so tests can compare earlier requests after later clicks. The
    // default answer 1 counts as found, which keeps the replace page from reporting the end after
    // a single step.
    int FindReplace(FINDREPLACEREQUEST* pRequest) override
    {
        arrRequests.push_back(*pRequest);
        if (queAnswers.empty())
            return 1;
        const int nAnswer = queAnswers.front();
        queAnswers.pop_front();
        return nAnswer;
    }
    std::vector<FINDREPLACEREQUEST> arrRequests;
    std::deque<int> queAnswers;
};

const CString kSearchFinished(u"Lumora 已经搜索完文档。");

class FindReplaceSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        SetActivePageView(&m_view);
        ASSERT_TRUE(m_sheet.Create(nullptr));
        // A property page gets its window when it is first activated. Visiting both pages lets the
        // tests reach the controls of either one, and the find page ends up in front.
        m_sheet.SetActivePage(kFindReplaceReplacePage);
        m_sheet.SetActivePage(kFindReplaceSearchPage);
    }
    void TearDown() override
    {
        // The sheet has no window if Create failed. Otherwise the pages that have windows are
        // destroyed before the sheet that holds them.
        if (m_sheet.GetSafeHwnd() != nullptr) {
            for (int i = 0; i < m_sheet.GetPageCount(); ++i)
                if (m_sheet.GetPage(i)->GetSafeHwnd() != nullptr)
                    m_sheet.GetPage(i)->DestroyWindow();
            m_sheet.DestroyWindow();
        }
        // Withdraws the view while the member still exists, so the shared pointer does not outlive
        // it.
        SetActivePageView(nullptr);
        CHeadlessHost::Get().Reset();
    }

    // The characters must go to the edit window inside the combo box, which is its first child.
    static HWND EditOf(CComboBox& combo) { return ::GetWindow(combo.GetSafeHwnd(), GW_CHILD); }
    static void Type(CComboBox& combo, const std::u16string& str)
    {
        // Sending WM_CHAR one character at a time makes the edit treat the text as typed, with its
        // length limit and its change notices, and needs neither focus nor a message loop.
        for (char16_t ch : str)
            ::SendMessageW(EditOf(combo), WM_CHAR, ch, 1);
    }
    static void Backspace(CComboBox& combo) { ::SendMessageW(EditOf(combo), WM_CHAR, VK_BACK, 1); }
    // BM_SETCHECK sends no BN_CLICKED, so the page has to read the box itself when it builds a
    // request.
    static void Check(CWnd& page, UINT nID)
    {
        ::SendMessageW(page.GetDlgItem(static_cast<int>(nID))->GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    }
    static void Click(CWnd& page, UINT nID)
    {
        CWnd* pButton = page.GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(pButton, nullptr);
        // The command below is sent straight to the page and would arrive even for a disabled
        // button, so the state is checked first as a real click would need it.
        ASSERT_TRUE(pButton->IsWindowEnabled()) << nID;
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
    }
    static BOOL IsEnabled(CWnd& page, UINT nID) { return page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    static std::u16string TextOf(const WCHAR* psz) { return std::u16string(psz); }
    // Lists the entries from index 0, so the top of the drop-down list comes first.
    static std::vector<std::u16string> History(CComboBox& combo)
    {
        std::vector<std::u16string> arr;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString str;
            combo.GetLBText(i, str);
            arr.emplace_back(str.GetString());
        }
        return arr;
    }
    // Boxes pile up during a test, so this is a running total. Boxes with another text do not
    // count.
    size_t SearchFinishedBoxes() const
    {
        size_t n = 0;
        for (const auto& box : CHeadlessHost::Get().GetMessageBoxes())
            n += box.strText == kSearchFinished ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the view declared first outlives the sheet.
    CRecordingPageView m_view;
    CFindReplaceSheet m_sheet{kIdsFindReplaceCaption, nullptr, kFindReplaceSearchPage};
};

TEST_F(FindReplaceSheetTest, TheSheetHasItsCaptionAndTwoPages)
{
    CString strCaption;
    m_sheet.GetWindowText(strCaption);
    EXPECT_EQ(strCaption, CString(u"查找和替换"));
    ASSERT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(m_sheet.GetPage(0)->GetCaption(), CString(u"查找"));
    EXPECT_EQ(m_sheet.GetPage(1)->GetCaption(), CString(u"替换"));
    EXPECT_FALSE(IsEnabled(m_sheet.GetSearchPage(), kIdcIncludeFormulas));
}

TEST_F(FindReplaceSheetTest, TypingEnablesTheButtonsAndDeletingTheLastCharacterDisablesThem)
{
    CReplacePage& page = m_sheet.GetReplacePage();
    const UINT kButtons[] = {kIdcFindNext, kIdcFindPrevious, kIdcReplace, kIdcReplaceAll};
    for (UINT nID : kButtons)
        EXPECT_FALSE(IsEnabled(page, nID)) << nID;
    Type(page.GetFindCombo(), u"a");
    for (UINT nID : kButtons)
        EXPECT_TRUE(IsEnabled(page, nID)) << nID;
    Backspace(page.GetFindCombo());
    for (UINT nID : kButtons)
        EXPECT_FALSE(IsEnabled(page, nID)) << nID;

    // Choosing a history entry is not typing: the buttons stay as they are.
    page.GetFindCombo().AddString(u"old");
    // SetCurSel raises no CBN_SELCHANGE, so the notice is sent by hand. The typed text was deleted
    // just before, hence the buttons are off and must stay off.
    page.GetFindCombo().SetCurSel(0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kIdcFindText, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetFindCombo().GetSafeHwnd()));
    EXPECT_FALSE(IsEnabled(page, kIdcFindNext));
}

TEST_F(FindReplaceSheetTest, EachButtonSendsItsFlagsWithTheOptionsAndTexts)
{
    CSearchPage& search = m_sheet.GetSearchPage();
    Type(search.GetFindCombo(), u"ab");
    Check(search, kIdcMatchCase);
    Click(search, kIdcFindNext);
    Click(search, kIdcFindPrevious);

    m_sheet.SetActivePage(kFindReplaceReplacePage);
    // The replace page has a find box and options of its own, so the text is typed again and other
    // boxes are checked.
    CReplacePage& replace = m_sheet.GetReplacePage();
    Type(replace.GetFindCombo(), u"ab");
    Type(replace.GetReplaceCombo(), u"xy");
    Check(replace, kIdcDistinguishWidth);
    Check(replace, kIdcWholeWord);
    Click(replace, kIdcReplace);
    Click(replace, kIdcReplaceAll);

    ASSERT_EQ(m_view.arrRequests.size(), 4u);
    // The first two differ only in 0x100000, which the next button sets and the previous button
    // does not. The last two differ only in 0x1000000, which replace all adds. The bit 0x10000 is
    // in the first pair alone, where match case was checked, so options do not carry over between
    // the pages.
    const int kExpected[] = {0x110001, 0x10001, 0x100006, 0x1100006};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const FINDREPLACEREQUEST& request = m_view.arrRequests[i];
        EXPECT_EQ(request.nFlags, kExpected[i]);
        EXPECT_EQ(TextOf(request.szFind), u"ab");
        // The find page has no replacement text and must send an empty one.
        EXPECT_EQ(TextOf(request.szReplace), i < 2 ? u"" : u"xy");
        // The recording view does not touch the state, so the pages themselves must send it with
        // no match and a count of zero.
        EXPECT_EQ(request.state.posMatch.bValid, 0);
        EXPECT_EQ(request.state.nFound, 0);
    }
}

TEST_F(FindReplaceSheetTest, TheReplacePageSaysTheSearchEndedAndAlwaysAfterReplaceAll)
{
    m_sheet.SetActivePage(kFindReplaceReplacePage);
    CReplacePage& replace = m_sheet.GetReplacePage();
    Type(replace.GetFindCombo(), u"ab");
    // Found, not found, replaced, nothing left, replace all with and without matches.
    m_view.queAnswers = {1, 0, 1, 0, 3, 0};
    // The six clicks use up the six answers in order. For single steps a box follows the answer 0
    // alone, so the total goes 0, 1, 1, 2; replace all adds one for 3 as well as for 0, which
    // makes 3 and then 4.
    Click(replace, kIdcFindNext);
    EXPECT_EQ(SearchFinishedBoxes(), 0u);
    Click(replace, kIdcFindPrevious);
    EXPECT_EQ(SearchFinishedBoxes(), 1u);
    Click(replace, kIdcReplace);
    EXPECT_EQ(SearchFinishedBoxes(), 1u);
    Click(replace, kIdcReplace);
    EXPECT_EQ(SearchFinishedBoxes(), 2u);
    Click(replace, kIdcReplaceAll);
    EXPECT_EQ(SearchFinishedBoxes(), 3u);
    Click(replace, kIdcReplaceAll);
    EXPECT_EQ(SearchFinishedBoxes(), 4u);

    // The find page shows nothing, whatever the search answers.
    m_sheet.SetActivePage(kFindReplaceSearchPage);
    Type(m_sheet.GetSearchPage().GetFindCombo(), u"ab");
    // The earlier answers are used up, so this 0 goes to the next click. On the replace page it
    // would have raised the total to 5.
    m_view.queAnswers = {0};
    Click(m_sheet.GetSearchPage(), kIdcFindNext);
    EXPECT_EQ(SearchFinishedBoxes(), 4u);
}

TEST_F(FindReplaceSheetTest, WithoutAPageViewTheHistoriesGrowButNothingIsSearchedOrShown)
{
    // The sheet may be open with no page view active. The buttons still work on the page's own
    // controls, so the texts enter the histories although no search takes place.
    SetActivePageView(nullptr);
    m_sheet.SetActivePage(kFindReplaceReplacePage);
    CReplacePage& replace = m_sheet.GetReplacePage();
    Type(replace.GetFindCombo(), u"ab");
    Type(replace.GetReplaceCombo(), u"cd");
    Click(replace, kIdcReplaceAll);
    EXPECT_TRUE(m_view.arrRequests.empty());
    EXPECT_EQ(SearchFinishedBoxes(), 0u);
    EXPECT_EQ(History(replace.GetFindCombo()), (std::vector<std::u16string>{u"ab"}));
    EXPECT_EQ(History(replace.GetReplaceCombo()), (std::vector<std::u16string>{u"cd"}));
}

TEST_F(FindReplaceSheetTest, AHistoryKeepsOneEntryPerTextWhateverItsCaseAndPutsNewTextsOnTop)
{
    CSearchPage& search = m_sheet.GetSearchPage();
    CComboBox& combo = search.GetFindCombo();
    Type(combo, u"Abc");
    Click(search, kIdcFindNext);
    // The buttons were enabled by the typing above and stay so when the text is replaced directly;
    // Click would fail on a disabled one.
    combo.SetWindowText(u"abc");
    Click(search, kIdcFindNext);
    // The entry keeps the spelling it was first given: abc matches Abc and neither replaces it nor
    // adds a second line.
    EXPECT_EQ(History(combo), (std::vector<std::u16string>{u"Abc"}));
    EXPECT_EQ(TextOf(m_view.arrRequests.back().szFind), u"abc") << "the request takes the text as typed";
    combo.SetWindowText(u"new");
    Click(search, kIdcFindNext);
    EXPECT_EQ(History(combo), (std::vector<std::u16string>{u"new", u"Abc"}));
}

TEST_F(FindReplaceSheetTest, EscapeAndCancelHideTheSheetAndKeepItsTexts)
{
    CSearchPage& search = m_sheet.GetSearchPage();
    Type(search.GetFindCombo(), u"keep");
    Check(search, kIdcMatchCase);
    // The key as the message loop hands it on: to the windows from the focus upwards.
    MSG msg{};
    msg.hwnd = EditOf(search.GetFindCombo());
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    msg.lParam = 1;
    // TRUE means the key was used up here, so a message loop would not dispatch it to the edit any
    // more.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    ASSERT_TRUE(::IsWindow(m_sheet.GetSafeHwnd())) << "hidden, not destroyed";
    EXPECT_FALSE(m_sheet.IsWindowVisible());

    // The same windows are shown again, so the text, the check mark and the enabled button must
    // have survived the hiding.
    m_sheet.ShowWindow(SW_SHOW);
    CString strText;
    search.GetFindCombo().GetWindowText(strText);
    EXPECT_EQ(strText, CString(u"keep"));
    EXPECT_EQ(search.IsDlgButtonChecked(kIdcMatchCase), BST_CHECKED);
    EXPECT_TRUE(IsEnabled(search, kIdcFindNext));

    Click(search, kIdcFindCancel);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    // The sheet has to be visible again, or the check after WM_CLOSE would pass without proving
    // anything.
    m_sheet.ShowWindow(SW_SHOW);
    m_sheet.SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(m_sheet.GetSafeHwnd()));
}

TEST_F(FindReplaceSheetTest, TextsAreLimitedToWhatTheRecordHolds)
{
    CComboBox& combo = m_sheet.GetSearchPage().GetFindCombo();
    // The ten characters beyond the limit must be dropped by the edit box as they are typed, not
    // when the request is built.
    Type(combo, std::u16string(kFindTextMaxChars + 10, u'x'));
    CString strText;
    combo.GetWindowText(strText);
    EXPECT_EQ(strText.GetLength(), kFindTextMaxChars);
    Click(m_sheet.GetSearchPage(), kIdcFindNext);
    ASSERT_EQ(m_view.arrRequests.size(), 1u);
    // The length is measured up to the terminating null, so the record must hold the full number
    // of characters and the null after them.
    EXPECT_EQ(std::u16string(m_view.arrRequests[0].szFind).size(), static_cast<size_t>(kFindTextMaxChars));
}

TEST_F(FindReplaceSheetTest, EnterPressesTheFocusedButtonElseFindNextWhileItIsEnabled)
{
    CSearchPage& search = m_sheet.GetSearchPage();
    MSG msg{};
    msg.hwnd = EditOf(search.GetFindCombo());
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    msg.lParam = 1;
    // With no find text the default button is disabled. Enter is still used up, but it must send
    // no request.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_TRUE(m_view.arrRequests.empty());
    Type(search.GetFindCombo(), u"ab");
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    ASSERT_EQ(m_view.arrRequests.size(), 1u);
    // No option is checked, so the request carries just the find and forward flags, the same as a
    // press of the next button.
    EXPECT_EQ(m_view.arrRequests[0].nFlags, kFindFind | kFindForward);
    EXPECT_TRUE(m_sheet.IsWindowVisible());

    // On a focused button Enter presses that button.
    HWND hCancel = search.GetDlgItem(static_cast<int>(kIdcFindCancel))->GetSafeHwnd();
    ::SetFocus(hCancel);
    // The message names its target window itself, so moving the focus is not enough and the handle
    // must change too. The next button is still enabled by the text, yet the request count stays
    // at 1 because the focused button wins.
    msg.hwnd = hCancel;
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(m_view.arrRequests.size(), 1u);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
}

} // namespace find_replace_sheet_test
