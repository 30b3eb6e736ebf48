// The motion-button sheet as the host shows it for an element's property command: through the
// library's export, answered for the user by steps in the sheet's loop.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "app/ColourPicker.h"
#include "mathkit/FuncVarParam.h"
#include "dialoglib/tests/MadeInOrderVariables.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Resource.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet_test {

// Each test fills the shared record, queues what the user does with Then, and calls Show, which
// runs the export until the queued key closes the sheet. Queued steps run inside that call and
// reach the sheet through the active window, so Sheet, Page and Item belong in steps. Values read
// there go into the test's locals and are checked, together with the record, once Show has
// returned.
class AniBtnSheetTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        m_pfnSheet = Export<PgAniBtnSheetFn>("DLGShowAniBtnShowSheet");
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls a null
        // pointer.
        ASSERT_NE(m_pfnSheet, nullptr);
        m_pRecord = std::make_unique<ANIBTNPARAM>();
    }
    // The permanent map holds only windows that have a lasting CWnd object, and the cast gives
    // null for an active window that is no property sheet. Page uses the result directly, so call
    // it only while the sheet is the active window.
    static CPropertySheet* Sheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    static HWND Page() { return Sheet()->GetActivePage()->GetSafeHwnd(); }
    // Ids are resolved on the page active at that moment, and pages reuse them: 44050 is the label
    // for kind 9, the pause for kind 4 and the sample count for kind 8.
    static HWND Item(int nID) { return ::GetDlgItem(Page(), nID); }
    static CString Text(HWND h)
    {
        // Zeroed, so a window without text reads as an empty string; a longer text is cut at 299
        // characters.
        WCHAR sz[300] = {};
        ::GetWindowTextW(h, sz, 300);
        return sz;
    }
    // Types into a field and leaves it, as a click elsewhere would.
    static void TypeAndLeave(int nID, const char16_t* pszText, int nNext)
    {
        ::SetFocus(Item(nID));
        ::SetWindowTextW(Item(nID), pszText);
        ::SetFocus(Item(nNext));
    }
    // Sent, not posted: the click has been handled by the time this returns, and the step can go
    // straight on.
    static void Click(int nID) { ::SendMessageW(Item(nID), BM_CLICK, 0, 0); }
    static std::vector<CString> Entries(int nID)
    {
        std::vector<CString> arr;
        // CB_GETCOUNT answers -1 on error, which the signed loop below treats as an empty list.
        const LRESULT n = ::SendMessageW(Item(nID), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer length, so the lists read here must keep to entries of
            // at most 39 characters.
            WCHAR sz[40] = {};
            ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            arr.push_back(sz);
        }
        return arr;
    }
    // The third argument is the element being edited; null stands for a new one. A test that needs
    // an edited element calls m_pfnSheet itself.
    int Show() { return m_pfnSheet(m_pRecord.get(), nullptr, nullptr, 0, "gwxy", nullptr); }
    // Queue this before Show, once for each Show. Enter accepts the sheet and Escape cancels it. A
    // step may capture the test's locals by reference because it runs before Show returns.
    void Then(std::function<void()> fn, UINT nKey = VK_RETURN)
    {
        Host().QueueStep(std::move(fn));
        // Queued after the step, so that the step finds the sheet open and its edits are in place
        // when the key closes it.
        Host().QueueKey(nKey);
    }

    PgAniBtnSheetFn m_pfnSheet = nullptr;
    // Not reset between two calls of Show in one test: a test either assigns ANIBTNPARAM{} or
    // builds on what the last sheet left.
    std::unique_ptr<ANIBTNPARAM> m_pRecord;
};

// The caption follows the page that belongs to the kind, not the first page: kind 6 lists 对象 first
// yet is titled 自变量. With only the label page, the caption is empty.
TEST_F(AniBtnSheetTest, KindsChooseThePagesAndTheCaption)
{
    std::vector<CString> arrPages;
    // A text that differs from the expected ones, so a step that never ran is noticed. Before the
    // kind 9 sheet it holds 自变量, so the empty caption there must really have been read.
    CString strCaption = u"unset";
    auto read = [&] {
        // The same step serves three sheets, and the pages of the one before must not remain in
        // the list.
        arrPages.clear();
        for (int i = 0; i < Sheet()->GetPageCount(); ++i)
            arrPages.push_back(Sheet()->GetPage(i)->GetCaption());
        strCaption = Text(::GetActiveWindow());
    };
    m_pRecord->nKind = 6;
    m_pRecord->bGeometryCaller = 1;
    Then(read);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(arrPages, (std::vector<CString>{u"对象", u"动画", u"自变量"}));
    EXPECT_EQ(strCaption, CString(u"自变量"));

    // Kind 9: the label page alone, no caption; OK still gives the edited label back.
    *m_pRecord = ANIBTNPARAM{};
    m_pRecord->nKind = 9;
    m_pRecord->bGeometryCaller = 1;
    Then([&] {
        read();
        TypeAndLeave(44050, u"新标签", 44150);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(arrPages, (std::vector<CString>{u"对象"}));
    EXPECT_EQ(strCaption, CString(u""));
    EXPECT_EQ(CString(m_pRecord->szName), CString(u"新标签"));
    // The record was reset, so the label found was empty, and the typed one differs from it.
    EXPECT_EQ(m_pRecord->bCreateLabel, 1);

    // Without the flag a kind without pages of its own shows none.
    *m_pRecord = ANIBTNPARAM{};
    m_pRecord->nKind = 3;
    Then(read);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(arrPages, (std::vector<CString>{u"移动"}));
    EXPECT_EQ(strCaption, CString(u"移动"));
}

// The direction is stored as its list index, so choosing 双向, the third entry, gives a motion mode
// of 2. That choice also disables playing once, which the one-way direction before it allowed.
TEST_F(AniBtnSheetTest, MotionPageListsTheSetsDirectionsAndTakesATypedSpeed)
{
    m_pRecord->nKind = 2;
    m_pRecord->nSubKind = 1;
    m_pRecord->bRunOnce = 1;
    m_pRecord->nSpeedIndex = 1;
    std::vector<CString> arrDirections;
    CString strSpeed;
    // Each starts as the opposite of what is expected, so a step that did not run fails both
    // checks.
    BOOL bPlayOnceBefore = FALSE, bPlayOnceBothWays = TRUE;
    Then([&] {
        arrDirections = Entries(44250);
        bPlayOnceBefore = ::IsWindowEnabled(Item(44150));
        ::SendMessageW(Item(44250), CB_SETCURSEL, 2, 0);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(44250, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(44250)));
        // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, hence the WM_COMMAND sent above;
        // the page has handled it by now.
        bPlayOnceBothWays = ::IsWindowEnabled(Item(44150));
        ::SendMessageW(Item(44251), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // The list selection was cleared just before, so the text counts as a typed speed and not
        // as a chosen entry.
        TypeAndLeave(44251, u"-2.5", 44250);
        strSpeed = Text(Item(44251));
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(arrDirections, (std::vector<CString>{u"顺时针", u"逆时针", u"双向"}));
    EXPECT_TRUE(bPlayOnceBefore);
    EXPECT_FALSE(bPlayOnceBothWays);
    // A negative speed is raised to 0 and shown with three decimals as soon as the field is left.
    EXPECT_EQ(strSpeed, CString(u"0.000"));
    // -1 means that the speed comes from dSpeed and not from an entry; the record started with
    // entry 1.
    EXPECT_EQ(m_pRecord->nSpeedIndex, -1);
    EXPECT_EQ(m_pRecord->dSpeed, 0.0);
    EXPECT_EQ(m_pRecord->nMotionMode, 2);
}

TEST_F(AniBtnSheetTest, SeriesPauseIsStoredInMillisecondsWithinItsRange)
{
    m_pRecord->nKind = 4;
    m_pRecord->bSeriesInOrder = 1;
    struct Case {
        const char16_t* pszTyped;
        int nStored;
        const char16_t* pszShown;
    };
    // Seconds are typed and milliseconds stored: 1.25 becomes 1250. The field shows one decimal,
    // and 1.25, an exact tie in binary, appears as 1.2. The upper limit 268435455 is 2 to the 28th
    // less 1, or 268435.455 seconds, shown as 268435.5. Text that is no number counts as 0.
    const Case cases[] = {{u"1.25", 1250, u"1.2"}, {u"-1", 0, u"0.0"}, {u"1e12", 268435455, u"268435.5"}, {u"abc", 0, u"0.0"}};
    // The record is kept from case to case, so the zeros for -1 and abc must overwrite the 1250
    // and 268435455 left before them.
    for (const Case& c : cases) {
        CString strShown;
        BOOL bStopEnabled = TRUE;
        Then([&] {
            bStopEnabled = ::IsWindowEnabled(Item(44202));
            TypeAndLeave(44050, c.pszTyped, 44150);
            strShown = Text(Item(44050));
        });
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ(m_pRecord->nPause, c.nStored) << CString(c.pszTyped);
        EXPECT_EQ(strShown, CString(c.pszShown));
        EXPECT_FALSE(bStopEnabled) << "one after another has no stop condition";
    }
}

TEST_F(AniBtnSheetTest, TheLabelChangedWordSaysWhetherTheLabelWasEdited)
{
    m_pRecord->nKind = 0;
    m_pRecord->bGeometryCaller = 1;
    m_pRecord->dwFillFound = m_pRecord->dwFillEdited = 0xFFFFFF;
    // Four bytes are the letter and its terminator, two bytes each.
    std::memcpy(m_pRecord->szNameFound, u"A", 4);
    std::memcpy(m_pRecord->szName, u"A", 4);
    // Neither 0 nor 1, so the check shows that OK writes the word even when nothing was edited.
    m_pRecord->bCreateLabel = 7;
    Then([] {});
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->bCreateLabel, 0);

    // Only the background colour, as the colour button reports it.
    Then([] { ::SendMessageW(Page(), CPN_SELENDOK, 0x00FF00, 44100); });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->dwFillEdited, 0x00FF00u);
    // The label is still A on both sides; the fill alone, 0x00FF00 against the 0xFFFFFF found,
    // sets the word.
    EXPECT_EQ(m_pRecord->bCreateLabel, 1);
}

// Only the addresses count: they identify a vector or variable and are compared after OK. No
// CPgBase object lies behind them, so nothing may be read through the cast pointers.
int g_nVectorU = 0, g_nVectorV = 0, g_nRatioVariable = 0;

int EnumUAndV(void*, ENUMPGVECTORITEMFUNC pfnItem, void* pUser)
{
    const CString strFirst = u"u", strSecond = u"v";
    // Stops at the first item for which the callback answers 0, and then answers 0 itself.
    return pfnItem(&g_nVectorU, &strFirst, pUser) && pfnItem(&g_nVectorV, &strSecond, pUser);
}

int EnumTheRatio(void*, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    // The item and its name are locals, valid only during the callback.
    PGVARPARAM ratio;
    ratio.dValue = 2.0;
    ratio.pVariable = &g_nRatioVariable;
    const CString strName = u"k";
    return pfnItem(&ratio, &strName, pUser);
}

TEST_F(AniBtnSheetTest, ScaleAndMoveGivesTheChosenVectorAndKeepsTheRatiosVariable)
{
    auto pfnSetVectors = Export<SETENUMPGVECTORFUNC>("KRVDLGSetEnumPgVectorFunc");
    auto pfnSetVariables = Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc");
    ASSERT_EQ(pfnSetVectors(&EnumUAndV), 1);
    ASSERT_EQ(pfnSetVariables(&EnumTheRatio), 1);
    m_pRecord->nKind = 13;
    // The ratio starts as the value 2.0 bound to the variable k, with vector u chosen; the step
    // changes the vector alone.
    m_pRecord->dFirst = 2.0;
    m_pRecord->pFirst = reinterpret_cast<CPgBase*>(&g_nRatioVariable);
    m_pRecord->pSecond = reinterpret_cast<CPgBase*>(&g_nVectorU);
    Then([] {
        ::SendMessageW(Item(44250), CB_SETCURSEL, 1, 0);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(44250, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(44250)));
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->pSecond, reinterpret_cast<CPgBase*>(&g_nVectorV));
    EXPECT_EQ(m_pRecord->pFirst, reinterpret_cast<CPgBase*>(&g_nRatioVariable));
    EXPECT_EQ(m_pRecord->dFirst, 2.0);
}

// The entries of every variable list on the page.
std::vector<std::vector<CString>> VariableLists(HWND hPage)
{
    // One inner list for each window, so the test can check both how many lists a page has and
    // what each offers.
    std::vector<std::vector<CString>> arrLists;
    for (const HWND hList : made_in_order::VariableListWindows(hPage)) {
        std::vector<CString> arrEntries;
        const LRESULT n = ::SendMessageW(hList, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            WCHAR sz[40] = {};
            ::SendMessageW(hList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            arrEntries.push_back(sz);
        }
        arrLists.push_back(arrEntries);
    }
    return arrLists;
}

TEST_F(AniBtnSheetTest, VectorAndAngleListsOfferOnlyVariablesMadeBeforeTheElement)
{
    ASSERT_EQ(Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc")(&made_in_order::EnumMadeInOrder), 1);
    // The edited element may use b and a but not c; a new element is offered c as well.
    const std::vector<CString> kBefore = {u"b", u"a"}, kAll = {u"c", u"b", u"a"};
    struct Case {
        int nKind;
        void* pSelf;
        size_t nLists;
        const std::vector<CString>* pOffered;
    };
    // Length and direction of a vector; the angle of a rotation; a new element sees them all.
    const Case cases[] = {{10, made_in_order::g_pEdited, 2, &kBefore}, {14, made_in_order::g_pEdited, 1, &kBefore}, {10, nullptr, 2, &kAll},
                          {14, nullptr, 1, &kAll}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << (c.pSelf != nullptr ? ", edited" : ", new"));
        *m_pRecord = ANIBTNPARAM{};
        m_pRecord->nKind = c.nKind;
        std::vector<std::vector<CString>> arrLists;
        Then([&] { arrLists = VariableLists(Page()); });
        // Called directly because Show passes null for the element.
        EXPECT_EQ(m_pfnSheet(m_pRecord.get(), nullptr, static_cast<CPgBase*>(c.pSelf), 0, "gwxy", nullptr), 1);
        // Also catches a step that never ran, since an empty arrLists would pass the loop below
        // unchecked.
        ASSERT_EQ(arrLists.size(), c.nLists);
        for (const auto& arrEntries : arrLists)
            EXPECT_EQ(arrEntries, *c.pOffered);
    }
}

TEST_F(AniBtnSheetTest, TheConstantIsClampedAsTheConstantDialogClampsIt)
{
    m_pRecord->nKind = 5;
    m_pRecord->dConstant = 20.0;
    // Period, step, minimum, maximum, least step.
    const double arrSettings[] = {0.01, 0.0, 10.0, -10.0, 0.0};
    std::memcpy(m_pRecord->adConstant, arrSettings, sizeof(arrSettings));
    m_pRecord->nPrecision = 100;
    Then([] {});
    EXPECT_EQ(Show(), 1);
    // The limits were given in the wrong order, 10 and -10, and come back exchanged.
    EXPECT_EQ(m_pRecord->adConstant[2], -10.0);
    EXPECT_EQ(m_pRecord->adConstant[3], 10.0);
    // 1e-200 is far below the spacing of doubles near 10, so this expects exactly 10.0: the 20 is
    // cut to the maximum.
    EXPECT_EQ(m_pRecord->dConstant, 10.0 - 1e-200);
    EXPECT_DOUBLE_EQ(m_pRecord->adConstant[1], 0.01) << "a step of 0 becomes one hundredth";
    EXPECT_DOUBLE_EQ(m_pRecord->adConstant[4], 0.01);
    // The period is raised as well, from 0.01 to 0.02.
    EXPECT_EQ(m_pRecord->adConstant[0], 0.02);
}

// Accepts any formula with the same result, so the test depends on whether evaluation succeeds and
// not on the arithmetic.
void EvaluateOk(FUNCVARPARAM* pParam)
{
    pParam->nOk = 1;
    pParam->dResult = 42.0;
}

TEST_F(AniBtnSheetTest, AFunctionVariableIsAppliedOnlyWhenItsFormulaEvaluates)
{
    m_pRecord->nKind = 16;
    std::memcpy(m_pRecord->szFormula, u"x+y", 8);
    m_pRecord->nFunctionVariables = 2;
    m_pRecord->nFunctionPrecision = 100;
    m_pRecord->adFunctionConstants[1] = 2.5;
    CString strCaption;
    Then([&] { strCaption = Text(::GetActiveWindow()); });
    // No evaluator: nothing evaluates, and the answer is 0 whatever OK wrote back.
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(strCaption, CString(u"函数变量"));
    EXPECT_EQ(CString(m_pRecord->szFormula), CString(u"x+y"));

    auto pfnSetEvaluator = Export<SETEEFUNC>("SetEEFunc");
    pfnSetEvaluator(&EvaluateOk);
    // The record is kept, so the formula, the constant 2.5 and the count of 2 have now passed
    // through two sheets.
    m_pRecord->nKind = 17;
    Then([] {});
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(CString(m_pRecord->szFormula), CString(u"x+y"));
    // Each name is followed by a space, the last one too.
    EXPECT_EQ(CString(m_pRecord->szVariableNames), CString(u"x y "));
    EXPECT_EQ(m_pRecord->adFunctionConstants[1], 2.5);
    EXPECT_EQ(m_pRecord->nFunctionVariables, 2);
}

TEST_F(AniBtnSheetTest, CancelLeavesEveryByteOfTheRecord)
{
    m_pRecord->nKind = 8;
    m_pRecord->nTrackSamples = 36;
    m_pRecord->bTrackTracesPoint = 1;
    // Taken before the sheet opens; the step then edits a field and clicks a button, so Escape has
    // something to discard.
    const auto pBefore = std::make_unique<ANIBTNPARAM>(*m_pRecord);
    CString strCount;
    BOOL bPointsEnabled = FALSE;
    Then([&] {
        strCount = Text(Item(44050));
        bPointsEnabled = ::IsWindowEnabled(Item(44150));
        TypeAndLeave(44050, u"99", 44200);
        Click(44201);
    }, VK_ESCAPE);
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(strCount, CString(u"36"));
    EXPECT_TRUE(bPointsEnabled);
    EXPECT_EQ(std::memcmp(pBefore.get(), m_pRecord.get(), sizeof(ANIBTNPARAM)), 0);
    // Nothing is queued for this call, so a null record must be answered with 0 without waiting
    // for a user.
    EXPECT_EQ(m_pfnSheet(nullptr, nullptr, nullptr, 0, "gwxy", nullptr), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

} // namespace ani_btn_sheet_test
