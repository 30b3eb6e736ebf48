// The animation-button sheet: its kinds and titles, what OK and Cancel copy back, the object
// switch and the action pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ColorPopupPalettes.h"
#include "app/ColourPicker.h"
#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/tests/AniBtnSheetFixture.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet_test {


// What the host saw of the sheet: messages to its window and calls of its callbacks.
struct HostLog {
    std::vector<std::pair<WPARAM, LPARAM>> arrSelectMessages;
    std::vector<void*> arrChosen;
    std::vector<ANIBTNSHEETPARAM*> arrRecords;
    std::vector<std::u16string> arrLabelsSeen;  // the caller's label when the host is asked
};
// Global because the window procedure and the callbacks are plain functions without access to the
// test. It outlives a test, so a test that checks it must reset it first.
HostLog g_log;

// Logs the select message and answers it with 0; everything else takes the default handling.
LRESULT HostWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_ANIBTN_SELECT) {
        g_log.arrSelectMessages.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

// Only the addresses of these integers matter: they stand for the host's objects, and their values
// are not read.
int g_nParentA = 0, g_nParentB = 0, g_nChild = 0, g_nVector = 0;

// The second parent has a null label on purpose; the list shows it as an empty entry instead of
// dropping it.
void EnumParents(void*, PFNADDOBJECT pfnAdd, void* pUser, void*)
{
    pfnAdd(&g_nParentA, u"父甲", pUser);
    pfnAdd(&g_nParentB, nullptr, pUser);
}

void EnumChildren(void*, PFNADDOBJECT pfnAdd, void* pUser, void*) { pfnAdd(&g_nChild, u"子甲", pUser); }

// The last argument is 1 for a vector; plain variables are passed with 0.
void EnumVectors(void*, PFNADDVARIABLE pfnAdd, void* pUser, void*) { pfnAdd(&g_nVector, u"矢量u", pUser, 1); }


// The host's answer to a picked object: a vector move labelled "新" with its own enumerators.
void SelectObject(void* pObject, ANIBTNSHEETPARAM* pRecord, PFNENUMOBJECTS* ppfnParents, PFNENUMOBJECTS* ppfnChildren,
                  PFNENUMVARIABLES* ppfnVariables, void**, void**, void**, const WCHAR** ppszIgnored, CWnd**, void* ppfnSelect)
{
    // The log is written before the memset below, which wipes the label the test wants to see.
    g_log.arrChosen.push_back(pObject);
    g_log.arrRecords.push_back(pRecord);
    g_log.arrLabelsSeen.push_back(pRecord->szLabel);
    EXPECT_NE(*ppszIgnored, nullptr);
    // The last parameter is an untyped pointer to the select callback itself, so a host could
    // replace it in the same way as the enumerators.
    EXPECT_EQ(*static_cast<PFNSELECTOBJECT*>(ppfnSelect), &SelectObject);
    // The whole record is zeroed, so the kind and the label are all that the sheet can show of the
    // new object. The parent enumerator becomes null, which has to leave the parent list empty.
    std::memset(pRecord, 0, sizeof(*pRecord));
    pRecord->nKind = 12;
    CopyText(pRecord->szLabel, u"新");
    *ppfnParents = nullptr;
    *ppfnChildren = EnumChildren;
    *ppfnVariables = EnumVectors;
}


// Runs the sheet once for each kind and compares its pages and title. The title is not simply the
// last page's caption: kind 4 has the page 系列按钮 under the title 系列. Kind 16 is the one case
// without the object page, and the unknown kinds 18 and -1 fall back to the object page with an
// empty title.
TEST_F(AniBtnSheetTest, TheKindChoosesThePagesAndTheTitle)
{
    const struct {
        int nKind;
        std::vector<CString> arrPages;
        const char16_t* pszTitle;
    } kCases[] = {
        {0, {u"对象"}, u"对象"},
        {3, {u"对象", u"移动"}, u"移动"},
        {4, {u"对象", u"系列按钮"}, u"系列"},
        {5, {u"对象", u"值", u"参数"}, u"参数"},
        {6, {u"对象", u"动画", u"参数"}, u"运动参数"},
        {12, {u"对象", u"矢量平移"}, u"矢量平移"},
        {15, {u"对象", u"旋转"}, u"缩放"},
        {16, {u"函数变量"}, u"函数变量"},
        {17, {u"对象", u"函数变量"}, u"函数变量"},
        {18, {u"对象"}, u""},
        {-1, {u"对象"}, u""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nKind);
        m_pRecord->nKind = c.nKind;
        std::vector<CString> arrPages;
        // Starts as "?" so that an empty title counts as really read and not as a step that did
        // not run.
        CString strTitle = u"?";
        // The captures by reference stay valid because the step runs inside Show, while these
        // locals are still alive.
        Host().QueueStep([&] {
            arrPages = PageCaptions();
            strTitle = SheetTitle();
            Press(PSBTN_CANCEL);
        });
        EXPECT_EQ(Show(), 0);
        EXPECT_EQ(arrPages, c.arrPages);
        EXPECT_EQ(strTitle, CString(c.pszTitle));
    }
}

// The offset of the first byte where two records differ, -1 when none does.
int FirstDifference(const ANIBTNSHEETPARAM& a, const ANIBTNSHEETPARAM& b)
{
    // Compares raw bytes, padding included, so that a field nobody thought of is covered too. The
    // returned offset tells which field of the struct differs.
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(ANIBTNSHEETPARAM); ++i)
        if (pa[i] != pb[i])
            return static_cast<int>(i);
    return -1;
}

// Four runs share one record, and each starts from what the run before left in it. The order
// matters: the speed change must come before the label change, as the later runs expect nChanged
// to be 1.
TEST_F(AniBtnSheetTest, OkCopiesTheRecordBackAndSaysWhetherTheLabelChanged)
{
    // Every byte set, so that a field a page should carry through shows if it is lost.
    std::memset(m_pRecord.get(), 0x5A, sizeof(ANIBTNSHEETPARAM));
    // The fields set from here on are those that need a meaningful value; the rest keep the fill
    // pattern and must come back untouched.
    m_pRecord->nKind = 3;
    m_pRecord->nSpeed = 1;
    CopyText(m_pRecord->szLabel, u"标签");
    CopyText(m_pRecord->szRefLabel, u"标签");
    CopyText(m_pRecord->szDescription, u"一个按钮");
    // The fill leaves the face name without a terminator, so the last unit is set to 0 to make it
    // a valid string.
    m_pRecord->font.lfFaceName[LF_FACESIZE - 1] = 0;
    // The reference font and label equal the current ones, so that a run without edits has no
    // difference to report.
    m_pRecord->refFont = m_pRecord->font;
    auto pExpected = std::make_unique<ANIBTNSHEETPARAM>(*m_pRecord);
    // The one field expected to differ: it goes in as 0x5A5A5A5A and has to come back as 0.
    pExpected->nChanged = 0;
    // Clicks the real OK button with the mouse, while the later runs use PressButton.
    Host().QueueStep([&] { Host().QueueClickCenter(::GetDlgItem(Sheet()->GetSafeHwnd(), IDOK)); });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(FirstDifference(*m_pRecord, *pExpected), -1);

    // A speed is no label change; a label text is.
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        ::SendMessageW(Item(1301), CB_SETCURSEL, 3, 0);
        // CB_SETCURSEL sends no notification of its own, so the test sends the loss of focus that
        // makes the page take the new speed. Entry 3 of the list is stored as speed 3.
        Notify(1301, CBN_KILLFOCUS);
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->nSpeed, 3);
    EXPECT_EQ(m_pRecord->nChanged, 0);
    // Show opens on page 0 again, where 1201 is the label; no page switch is needed.
    Host().QueueStep([&] {
        Enter(1201, u"新标签");
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(std::u16string(m_pRecord->szLabel), u"新标签");
    EXPECT_EQ(m_pRecord->nChanged, 1);

    // Cancel after editing copies nothing back.
    *pExpected = *m_pRecord;
    Host().QueueStep([&] {
        Enter(1201, u"又一个");
        Press(PSBTN_CANCEL);
    });
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(FirstDifference(*m_pRecord, *pExpected), -1);
}

// Follows one pick from the child list: the sheet sends its place to the host window, calls the
// select callback, and rebuilds its pages from the record the callback refilled. The first step
// makes the pick and leaves the sheet open; the second looks at the rebuilt sheet and cancels it.
TEST_F(AniBtnSheetTest, PickingAChildSendsTheSheetsPlaceAndShowsTheObjectTheHostRefilled)
{
    g_log = HostLog();
    MakeHostWindow(HostWindowProc);
    m_pRecord->nKind = 3;
    CopyText(m_pRecord->szLabel, u"旧");
    std::vector<CString> arrParents, arrChildren, arrPagesAfter;
    RECT rcSheet{};
    CString strTitleAfter, strLabelAfter;
    Host().QueueStep([&] {
        arrParents = ComboEntries(1301);
        arrChildren = ComboEntries(1302);
        ::GetWindowRect(Sheet()->GetSafeHwnd(), &rcSheet);
        Enter(1201, u"页上改过");  // an edit of the working copy only
        ::SendMessageW(Item(1302), CB_SETCURSEL, 0, 0);
        // This notification starts the switch; setting the selection alone does nothing.
        Notify(1302, CBN_SELCHANGE);
    });
    // A separate step, so that it runs after the switch. The two lists are read again here, and
    // the final checks see these later values: the child enumerator still gives one entry, the
    // null parent enumerator none.
    Host().QueueStep([&] {
        arrPagesAfter = PageCaptions();
        strTitleAfter = SheetTitle();
        strLabelAfter = Text(1201);
        arrChildren = ComboEntries(1302);
        arrParents = ComboEntries(1301);
        Press(PSBTN_CANCEL);
    });
    std::vector<CString> arrFirstParents;
    Host().QueueStep([] {});
    EXPECT_EQ(Show(SelectObject, EnumParents, EnumChildren), 0);
    ASSERT_EQ(g_log.arrSelectMessages.size(), 1u);
    EXPECT_EQ(g_log.arrSelectMessages[0].first, reinterpret_cast<WPARAM>(&g_nChild));
    // The low word carries the left edge and the high word the top edge, in screen coordinates, as
    // read by the first step before the pick.
    EXPECT_EQ(g_log.arrSelectMessages[0].second, static_cast<LPARAM>(MAKELPARAM(rcSheet.left, rcSheet.top)));
    ASSERT_EQ(g_log.arrChosen.size(), 1u);
    EXPECT_EQ(g_log.arrChosen[0], &g_nChild);
    // The callback receives the caller's own record, not the sheet's working copy. So it sees the
    // old label, not the text typed on the page, and what it writes survives Cancel.
    EXPECT_EQ(g_log.arrRecords[0], m_pRecord.get());
    EXPECT_EQ(g_log.arrLabelsSeen[0], u"旧");
    EXPECT_EQ(arrPagesAfter, (std::vector<CString>{u"对象", u"矢量平移"}));
    EXPECT_EQ(strTitleAfter, CString(u"矢量平移"));
    EXPECT_EQ(strLabelAfter, CString(u"新"));
    EXPECT_EQ(arrChildren, (std::vector<CString>{u"子甲"}));
    EXPECT_TRUE(arrParents.empty());
    // Cancel leaves the record as the host refilled it.
    EXPECT_EQ(m_pRecord->nKind, 12);
    EXPECT_EQ(std::u16string(m_pRecord->szLabel), u"新");
}

// The parent list is still filled from its enumerator, but it is disabled because a pick would
// have nobody to tell. The child list has no enumerator at all and is disabled as well.
TEST_F(AniBtnSheetTest, WithoutASelectCallbackTheObjectListsAreDisabled)
{
    std::vector<CString> arrParents;
    BOOL bParents = TRUE, bChildren = TRUE;
    Host().QueueStep([&] {
        arrParents = ComboEntries(1301);
        bParents = ::IsWindowEnabled(Item(1301));
        bChildren = ::IsWindowEnabled(Item(1302));
        ::SendMessageW(Item(1301), CB_SETCURSEL, 1, 0);
        Notify(1301, CBN_SELCHANGE);  // nothing to call: the sheet stays as it is
        Press(PSBTN_CANCEL);
    });
    EXPECT_EQ(Show(nullptr, EnumParents), 0);
    EXPECT_EQ(arrParents, (std::vector<CString>{u"父甲", u""}));
    EXPECT_FALSE(bParents);
    EXPECT_FALSE(bChildren);
}

// Wording 2 selects the names 渐增, 渐减 and 双向 for the directions. A speed of -1 means that
// dCustomSpeed applies, and 2.5 shows as 2.500. Direction 2 disables check box 1101, and direction
// 0 enables it again.
TEST_F(AniBtnSheetTest, TheAnimatePageWordsItsDirectionsAndShowsACustomSpeed)
{
    m_pRecord->nKind = 2;
    m_pRecord->nWording = 2;
    m_pRecord->nDirection = 2;
    m_pRecord->nSpeed = -1;
    m_pRecord->dCustomSpeed = 2.5;
    std::vector<CString> arrDirections;
    CString strSpeed;
    BOOL bOnceBoth = TRUE, bOnceForward = FALSE;
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        arrDirections = ComboEntries(1301);
        strSpeed = Text(1302);
        bOnceBoth = ::IsWindowEnabled(Item(1101));
        ::SendMessageW(Item(1301), CB_SETCURSEL, 0, 0);
        // Sends both notifications a user would cause, first choosing an entry and then leaving
        // the list, before the check box is read.
        Notify(1301, CBN_SELCHANGE);
        Notify(1301, CBN_KILLFOCUS);
        bOnceForward = ::IsWindowEnabled(Item(1101));
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(arrDirections, (std::vector<CString>{u"渐增", u"渐减", u"双向"}));
    EXPECT_EQ(strSpeed, CString(u"2.500"));
    EXPECT_FALSE(bOnceBoth);
    EXPECT_TRUE(bOnceForward);
    EXPECT_EQ(m_pRecord->nDirection, 0);
}

// Negative speeds are raised to 0 in both directions: the stored -4.0 already shows as 0.000 when
// the page opens, and a typed -2 is rewritten to 0.000 when the field loses focus. The speed index
// stays -1, the mark of a custom speed.
TEST_F(AniBtnSheetTest, ATypedSpeedIsACustomSpeedThatIsNeverNegative)
{
    m_pRecord->nKind = 3;
    m_pRecord->nSpeed = -1;
    m_pRecord->dCustomSpeed = -4.0;
    CString strShown, strAfter;
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        strShown = Text(1301);
        SetText(1301, u"-2");
        Notify(1301, CBN_KILLFOCUS);
        strAfter = Text(1301);
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strShown, CString(u"0.000"));
    EXPECT_EQ(strAfter, CString(u"0.000"));
    EXPECT_EQ(m_pRecord->nSpeed, -1);
    EXPECT_EQ(m_pRecord->dCustomSpeed, 0.0);
}

// The page shows seconds with one decimal and stores milliseconds. 1.2345 s is 1234.5 ms and is
// cut to 1234, shown as 1.2. Negative numbers and text that is no number give 0, and 1e300 is held
// at the largest int, 2147483647, which shows as 2147483.6.
TEST_F(AniBtnSheetTest, TheSeriesPageStoresSecondsAsWholeMilliseconds)
{
    m_pRecord->nKind = 4;
    // One by one makes the pause field count, so 1201 is enabled while the elapsed time 1202 and
    // button 1605 are disabled. The elapsed time still shows its stored 1200 ms as 1.2.
    m_pRecord->nSeriesOneByOne = 1;
    m_pRecord->nElapsed = 1200;
    const struct {
        const char16_t* pszTyped;
        int nStored;
        const char16_t* pszShown;
    } kCases[] = {{u"2.5", 2500, u"2.5"}, {u"1.2345", 1234, u"1.2"}, {u"-1", 0, u"0.0"}, {u"abc", 0, u"0.0"},
                  {u"1e300", 2147483647, u"2147483.6"}};
    for (const auto& c : kCases) {
        // Widening the iterator range into a std::string narrows each unit to a char, which is
        // enough for these ASCII inputs.
        SCOPED_TRACE(std::string(c.pszTyped, c.pszTyped + std::char_traits<char16_t>::length(c.pszTyped)));
        CString strShown, strElapsed;
        BOOL bPause = FALSE, bElapsed = TRUE, bStop = TRUE;
        Host().QueueStep([&] {
            Sheet()->SetActivePage(1);
            strElapsed = Text(1202);
            bPause = ::IsWindowEnabled(Item(1201));
            bElapsed = ::IsWindowEnabled(Item(1202));
            bStop = ::IsWindowEnabled(Item(1605));
            Enter(1201, c.pszTyped);
            // Read after the entry is complete, so this is the page's own rewritten form and not
            // the typed text.
            strShown = Text(1201);
            Press(PSBTN_OK);
        });
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ(m_pRecord->nPause, c.nStored);
        EXPECT_EQ(strShown, CString(c.pszShown));
        EXPECT_EQ(strElapsed, CString(u"1.2"));
        EXPECT_TRUE(bPause);
        EXPECT_FALSE(bElapsed);
        EXPECT_FALSE(bStop);
    }
}

// The answer changes face, weight, italic and colour, but its charset=0 must not replace the
// stored 134, and both angles of 900 have to survive, since the dialog does not offer them.
TEST_F(AniBtnSheetTest, TheFontDialogTakesTheFaceAndStylesAndKeepsTheAnglesAndCharacterSet)
{
    m_pRecord->nKind = 0;
    m_pRecord->font.lfHeight = -12;
    m_pRecord->font.lfEscapement = 900;
    m_pRecord->font.lfOrientation = 900;
    m_pRecord->font.lfCharSet = 134;
    CopyText(m_pRecord->font.lfFaceName, u"宋体");
    m_pRecord->crText = 0x123456;
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {u"face=Arial", u"weight=700", u"italic=1", u"charset=0"};
    answer.dwValue = 0x0000FF;
    Host().QueueCommonDialogAnswer(CommonDialogAnswer{});  // Cancel first: nothing changes
    // Answers are used in the order they were queued, one for each click on 1002: the first click
    // is cancelled, the second accepted.
    Host().QueueCommonDialogAnswer(answer);
    Host().QueueStep([&] {
        Notify(1002, BN_CLICKED);
        Notify(1002, BN_CLICKED);
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    const LOGFONTW& lf = m_pRecord->font;
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Arial");
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    EXPECT_EQ(lf.lfCharSet, 134);
    EXPECT_EQ(m_pRecord->crText, 0x0000FFu);
    EXPECT_EQ(m_pRecord->nChanged, 1);
    ASSERT_EQ(Host().GetCommonDialogs().size(), 2u);
    // The second dialog still opens with the original face, which shows that the cancelled one
    // left the font alone.
    EXPECT_EQ(Host().GetCommonDialogs()[1].strInitial, CString(u"宋体"));
}

TEST_F(AniBtnSheetTest, TheColourButtonOffersAutomaticAsWhiteAndAnotherColour)
{
    m_pRecord->crObject = 0x336699;
    CString strDefault, strCustom;
    COLORREF crShown = 0, crChosen = 0;
    Host().QueueStep([&] {
        // FromHandlePermanent gives the object that is attached to the window, so the cast
        // succeeds only if the page really made its button a CColourPicker.
        auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(Item(1001)));
        ASSERT_NE(pPicker, nullptr);
        strDefault = pPicker->GetDefaultText();
        strCustom = pPicker->GetCustomText();
        crShown = pPicker->GetSelectedColour();
        // What the button tells its page once the popup closed on a choice.
        pPicker->SetSelectedColour(0x00FF00);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
        crChosen = pPicker->GetSelectedColour();
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strDefault, CString(u"自动"));
    EXPECT_EQ(strCustom, CString(u"其他颜色(&O)..."));
    EXPECT_EQ(crShown, 0x336699u);
    EXPECT_EQ(crChosen, 0x00FF00u);
    EXPECT_EQ(m_pRecord->crObject, 0x00FF00u);
    EXPECT_EQ(m_pRecord->nChanged, 1);
}

// kColourDefault marks the automatic choice and is no colour to store; the page has to turn it
// into 0xFFFFFF. The record starts with colour 0, so white can only come from that conversion.
TEST_F(AniBtnSheetTest, TheAutomaticColourIsWhite)
{
    Host().QueueStep([&] {
        auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(Item(1001)));
        ASSERT_NE(pPicker, nullptr);
        pPicker->SetSelectedColour(kColourDefault);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->crObject, 0xFFFFFFu);
}

// Makes a block with one variable. Copying at most kFuncVarTextLength - 1 units into the zeroed
// block keeps the formula terminated, as copy itself writes no terminator.
FUNCVARPARAM Formula(const char16_t* pszFormula, double dX)
{
    FUNCVARPARAM block{};
    std::u16string(pszFormula).copy(block.szFormula, kFuncVarTextLength - 1);
    block.nCount = 1;
    block.nPrecision = 100;
    block.arrValues[0] = dX;
    return block;
}

// Checks three outcomes for the sheet with only the function page and for the one with the object
// page before it. Without an evaluator or with a formula that fails, Show returns 0 and not a byte
// of the record changes, nChanged included.
TEST_F(AniBtnSheetTest, AFunctionVariableIsCopiedBackOnlyWhenItEvaluates)
{
    for (int nKind : {16, 17}) {
        SCOPED_TRACE(nKind);
        m_pRecord->nKind = nKind;
        m_pRecord->function = Formula(u"sqrt(x)", 2.25);
        CopyText(m_pRecord->szLabel, u"f");
        const auto pBefore = std::make_unique<ANIBTNSHEETPARAM>(*m_pRecord);
        // No evaluator: OK ends the sheet, yet the record stays as it was.
        m_pfnSetEEFunc(nullptr);
        Host().QueueStep([&] { Press(PSBTN_OK); });
        EXPECT_EQ(Show(), 0);
        EXPECT_EQ(std::memcmp(m_pRecord.get(), pBefore.get(), sizeof(ANIBTNSHEETPARAM)), 0);
        // A formula that fails keeps the record too.
        m_pfnSetEEFunc(EvaluateFunctionVariable);
        m_pRecord->function = Formula(u"sqrt(", 2.25);
        const auto pFailing = std::make_unique<ANIBTNSHEETPARAM>(*m_pRecord);
        Host().QueueStep([&] { Press(PSBTN_OK); });
        EXPECT_EQ(Show(), 0);
        EXPECT_EQ(std::memcmp(m_pRecord.get(), pFailing.get(), sizeof(ANIBTNSHEETPARAM)), 0);
        // One that evaluates comes back with its result.
        m_pRecord->function = Formula(u"sqrt(x)", 2.25);
        Host().QueueStep([&] { Press(PSBTN_OK); });
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ(m_pRecord->function.nOk, 1);
        // sqrt(2.25) is 1.5, and precision 100 means two decimals, hence 1.50. The variable list
        // has a space after each name, even after a single one.
        EXPECT_EQ(std::u16string(m_pRecord->function.szText), u"1.50");
        EXPECT_EQ(std::u16string(m_pRecord->function.szVariables), u"x ");
        // Drops the message boxes collected so far, so the next kind starts with none.
        Host().ClearMessageBoxes();
    }
}

// Checks only that both pictures could be written; how they look is left to the person. The select
// callback is passed because without it the object lists would be drawn disabled.
TEST_F(AniBtnSheetTest, TheAnimateSheetIsSavedForAPersonToLookAt)
{
    MakeHostWindow(HostWindowProc);
    m_pRecord->nKind = 2;
    CopyText(m_pRecord->szLabel, u"播放按钮");
    CopyText(m_pRecord->szDescription, u"按钮: 播放点P的动画");
    CopyText(m_pRecord->szAnimation, u"点P沿圆周运动");
    m_pRecord->nSpeed = 1;
    m_pRecord->crObject = 0x00FF00;
    // Without the environment variable the pictures go to /tmp, where each run overwrites the
    // previous ones.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strRoot = pszRoot != nullptr ? pszRoot : "/tmp";
    BOOL bObject = FALSE, bAnimate = FALSE;
    Host().QueueStep([&] {
        bObject = Host().SaveWindowPng(Sheet()->GetSafeHwnd(), (strRoot + "/varnet-anibtn-object.png").c_str());
        Sheet()->SetActivePage(1);
        bAnimate = Host().SaveWindowPng(Sheet()->GetSafeHwnd(), (strRoot + "/varnet-anibtn-animate.png").c_str());
        Press(PSBTN_CANCEL);
    });
    EXPECT_EQ(Show(SelectObject, EnumParents, EnumChildren), 0);
    EXPECT_TRUE(bObject);
    EXPECT_TRUE(bAnimate);
}

} // namespace ani_btn_sheet_test
