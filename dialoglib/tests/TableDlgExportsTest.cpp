// The table dialogs for a host engine through the loaded library: the text-table conversions
// over a test engine that counts 6 columns and 2 rows, their Cancel, the engine-less case, the
// insert-cells choice and the border page's preset taken from the host's record.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/KrvTableBorderPage.h"
#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/TableTextDialogs.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/HostEngineTest.h"
#include "platform/ui/WinUser.h"
#include "table/TableCellDialogs.h"
#include "table/TableInsertTblDlg.h"

namespace table_dlg_exports_test {

using attrib_sheet_script::ControlText;
using attrib_sheet_script::FindControl;

using PFN_Txt2Tbl = int (*)(KRVDLG_TXT2TBL_PARAM*);
using PFN_Tbl2Txt = int (*)(UINT*);
using PFN_InstCell = int (*)(BYTE*);

// The text handle the tests put into their records. The counting function answers for this one and
// returns 0 for others, so a count also shows that the handle arrived unchanged.
constexpr DWORD kTestText = 0x1234;
// Counts the answered calls, which tells how often a dialog asked the engine to recount.
int g_nCounted = 0;

// The test engine's text: 6 columns and 2 rows whatever the separator.
int CountTestText(DWORD hText, void* pParam)
{
    auto* p = static_cast<KRVDLG_TXT2TBL_PARAM*>(pParam);
    if (hText != kTestText)
        return 0;
    p->nColumns = 6;
    p->nRows = 2;
    ++g_nCounted;
    return 1;
}

// The test host's object: only its text has borders, a top border 0.70 mm wide.
int g_nSetKind = -1;
TABLEBORDERRECORD g_setBorders;
// Returning 0 for the other kinds tells the sheet that the object has no such part, which is why
// its tree later lists the text alone.
int AnswerTextOnly(void* /*pHostObject*/, void* pRequest)
{
    auto* p = static_cast<KRVDLG_BORDERFILL_REQUEST*>(pRequest);
    if (p->nKind != kBorderFillText)
        return 0;
    // Every border is switched off first, so the top one set below is the only border that is on.
    for (TABLEBORDERENTRY& entry : p->pBorders->arrEntries)
        entry.nState = kBorderOff;
    p->pBorders->arrEntries[kBorderTop].nState = kBorderOn;
    p->pBorders->arrEntries[kBorderTop].line.nWidth = 70;
    return 1;
}
// Keeps a copy of the borders, not the pointer, so the tests can read them after the export has
// returned.
int TakeBorders(void* /*pHostObject*/, void* pRequest)
{
    auto* p = static_cast<KRVDLG_BORDERFILL_REQUEST*>(pRequest);
    g_nSetKind = p->nKind;
    g_setBorders = *p->pBorders;
    return 1;
}

class TableDlgExportsTest : public OrvaneHostEngineTest {
protected:
    void SetUp() override
    {
        OrvaneHostEngineTest::SetUp();
        KrvEngineInterface engine{};
        engine.pfnPreConvertText2Table = CountTestText;
        engine.pfnGetBorderFill = AnswerTextOnly;
        engine.pfnSetBorderFill = TakeBorders;
        // Three functions are enough for the dialogs tested here; the rest of the table stays
        // null.
        UseEngine(engine);
        // A global outlives the fixture, so the count has to start again for each test.
        g_nCounted = 0;
    }
    // CheckRadioButton moves the mark but sends no notification, so the click message follows by
    // hand. The id is captured by value because the step runs after this method has returned.
    void QueueClick(UINT nID)
    {
        Host().QueueStep([nID] {
            ::CheckRadioButton(::GetActiveWindow(), 44200, 44204, static_cast<int>(nID));
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                           reinterpret_cast<LPARAM>(FindControl(::GetActiveWindow(), static_cast<int>(nID))));
        });
    }
    // Columns and rows start at 0, so the 6 and 2 a dialog shows can only come from the engine.
    static KRVDLG_TXT2TBL_PARAM TestText(UINT nSeparator)
    {
        KRVDLG_TXT2TBL_PARAM param{};
        param.hText = kTestText;
        param.nSeparator = nSeparator;
        return param;
    }
};

TEST_F(TableDlgExportsTest, FourColumnsTypedOverTheEnginesSixByTwoMakeFourRows)
{
    auto pfn = Export<PFN_Txt2Tbl>("KRVDLGGetTableTxt2TblData");
    ASSERT_NE(pfn, nullptr);
    KRVDLG_TXT2TBL_PARAM param = TestText(kSeparatorComma);
    CString strColumns, strRows, strOther;
    UINT nCommaChecked = 0;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        strColumns = ControlText(FindControl(hDlg, IDC_TXT2TBL_COLUMNS));
        strOther = ControlText(FindControl(hDlg, IDC_TXT2TBL_OTHER_TEXT));
        // In this dialog the comma is the button right after the paragraph one.
        nCommaChecked = ::IsDlgButtonChecked(hDlg, IDC_TXT2TBL_PARAGRAPH + 1);
        HWND hColumns = FindControl(hDlg, IDC_TXT2TBL_COLUMNS);
        ::SetFocus(hColumns);
        ::SetWindowTextW(hColumns, u"4");
        // Read in the same step as the typing, so the rows must follow the edit at once: 6 columns
        // into 4 need 2 rows for each old one, and 2 rows become 4.
        strRows = ControlText(FindControl(hDlg, IDC_TXT2TBL_ROWS));
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&param), 1);
    EXPECT_EQ(strColumns, CString(u"6"));
    // The field beside the other choice shows a semicolon although the comma is chosen.
    EXPECT_EQ(strOther, CString(u";"));
    EXPECT_EQ(nCommaChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(strRows, CString(u"4"));
    EXPECT_EQ(param.nColumns, 4);
    EXPECT_EQ(param.nRows, 4);
    EXPECT_EQ(param.nSeparator, kSeparatorComma);
}

TEST_F(TableDlgExportsTest, TextToTableCancelledPutsBackTheSeparatorAndCountsItChanged)
{
    auto pfn = Export<PFN_Txt2Tbl>("KRVDLGGetTableTxt2TblData");
    // No button of its own stands for a hash, so the dialog opens with the other choice checked
    // and the hash in its field.
    KRVDLG_TXT2TBL_PARAM param = TestText(u'#');
    // 3 and 7 differ from the engine's 6 and 2, so the comparison at the end fails if Cancel
    // leaves the counted numbers in the record.
    param.nColumns = 3;
    param.nRows = 7;
    const KRVDLG_TXT2TBL_PARAM before = param;
    UINT nOtherChecked = 0;
    CString strOther;
    Host().QueueStep([&] {
        nOtherChecked = ::IsDlgButtonChecked(::GetActiveWindow(), IDC_TXT2TBL_OTHER);
        strOther = ControlText(FindControl(::GetActiveWindow(), IDC_TXT2TBL_OTHER_TEXT));
    });
    QueueClick(IDC_TXT2TBL_PARAGRAPH + 3);
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&param), 0);
    EXPECT_EQ(nOtherChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(strOther, CString(u"#"));
    // One count when the dialog opens and one when the clicked button changes the separator.
    EXPECT_EQ(g_nCounted, 2);
    EXPECT_EQ(std::memcmp(&param, &before, sizeof(param)), 0);
}

TEST_F(TableDlgExportsTest, TextToTableWithoutTheEnginesCountShowsNothing)
{
    // Replaces the engine set up by the fixture with one that cannot count; the dialog must then
    // not open at all.
    UseEngine(KrvEngineInterface{});
    KRVDLG_TXT2TBL_PARAM param = TestText(kSeparatorTab);
    ExpectShowsNothing([&] { return Export<PFN_Txt2Tbl>("KRVDLGGetTableTxt2TblData")(&param); });
}

TEST_F(TableDlgExportsTest, ASemicolonChecksOtherAndAHashTypedWithoutClickingKeepsIt)
{
    auto pfn = Export<PFN_Tbl2Txt>("KRVDLGGetTableTbl2TxtData");
    ASSERT_NE(pfn, nullptr);
    UINT nSeparator = u';';
    UINT nOtherChecked = 0;
    CString strOther;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        nOtherChecked = ::IsDlgButtonChecked(hDlg, IDC_TBL2TXT_OTHER);
        strOther = ControlText(FindControl(hDlg, IDC_TBL2TXT_OTHER_TEXT));
        ::SetWindowTextW(FindControl(hDlg, IDC_TBL2TXT_OTHER_TEXT), u"#");
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&nSeparator), 1);
    EXPECT_EQ(nOtherChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(strOther, CString(u";"));
    // The hash was typed without a click on a button, so the separator that comes back is still
    // the semicolon.
    EXPECT_EQ(nSeparator, static_cast<UINT>(u';'));

    // A click stores at once; a Cancel puts the separator back.
    UINT nDuring = 0;
    // Here the comma is two buttons after the paragraph one, not one as in the text-to-table
    // dialog.
    QueueClick(IDC_TBL2TXT_PARAGRAPH + 2);
    // Looks at the caller's variable while the dialog is still open, between the click and the
    // Cancel.
    Host().QueueStep([&] { nDuring = nSeparator; });
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&nSeparator), 0);
    EXPECT_EQ(nDuring, kSeparatorComma);
    EXPECT_EQ(nSeparator, static_cast<UINT>(u';'));
}

TEST_F(TableDlgExportsTest, InsertCellsOpensOnTheGivenChoiceOnly)
{
    auto pfn = Export<PFN_InstCell>("KRVDLGGetTableInstCellType");
    ASSERT_NE(pfn, nullptr);
    BYTE byChoice = 2;
    UINT arrChecked[4] = {};
    // Reads all four buttons before it moves the mark, so the array holds the state on opening.
    Host().QueueStep([&] {
        for (int i = 0; i < 4; ++i)
            arrChecked[i] = ::IsDlgButtonChecked(::GetActiveWindow(), 44200 + i);
        ::CheckRadioButton(::GetActiveWindow(), 44200, 44203, 44203);
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&byChoice), 1);
    // An unchecked button reads as 0, so a sum of 0 means that none of the three is checked.
    EXPECT_EQ(arrChecked[0] + arrChecked[1] + arrChecked[3], 0u);
    EXPECT_EQ(arrChecked[2], static_cast<UINT>(BST_CHECKED));
    // The choice is the button's distance from the first one: 44203 - 44200 = 3.
    EXPECT_EQ(byChoice, 3);
}

TEST_F(TableDlgExportsTest, TheBorderSheetShowsOnlyTheTextAndHandsItsEditedBordersBack)
{
    auto pfn = Export<int (*)(void*)>("KRVDLGGetBorderFillAttr");
    ASSERT_NE(pfn, nullptr);
    // No kind is negative, so -1 remaining here would show that the borders were not handed back.
    g_nSetKind = -1;
    std::vector<CString> arrTree;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = attrib_sheet_script::ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTree = attrib_sheet_script::TreeTexts(pSheet->GetTree());
        auto* pBorders = dynamic_cast<CTableAttribBorderPage*>(pSheet->GetPageEntry(0).pPage);
        ASSERT_NE(pBorders, nullptr);
        pBorders->ClickBorderButton(kBorderBottom);
    });
    QueueButton(IDOK);
    int nHostObject = 0;
    EXPECT_EQ(pfn(&nHostObject), 1);
    // One heading with its two pages: the kinds the engine refused have no entries.
    EXPECT_EQ(arrTree, (std::vector<CString>{u"文字边框底纹", u"边框", u"填充"}));
    EXPECT_EQ(g_nSetKind, kBorderFillText);
    EXPECT_EQ(g_setBorders.arrEntries[kBorderBottom].nState, kBorderOn);
    // The engine gave the width 70 to the top border only. The bottom one takes the same width
    // when its button is clicked, because the page draws with the line it took from the record.
    EXPECT_EQ(g_setBorders.arrEntries[kBorderBottom].line.nWidth, 70u);
    // A null object is turned down at once, so no button is queued for this call.
    EXPECT_EQ(pfn(nullptr), 0);
}

TEST_F(TableDlgExportsTest, TheTableSheetCopiesItsBordersAndSettingsBackOnlyAfterOk)
{
    auto pfn = Export<int (*)(KRVDS_TABLECOLLECT_ATTR*)>("KRVDLGGetTableCollectAttr");
    ASSERT_NE(pfn, nullptr);
    SFillStyle fills[2]{};
    TABLEBORDERRECORD borders[2];
    TABLENORMALRECORD normal{100, 100, 100, 100, 0, 0};
    // The second border record is the one for the cells: the test clicks on the cell border page
    // and finds the change in borders[1].
    KRVDS_TABLECOLLECT_ATTR attr{0, &fills[0], &fills[1], &borders[0], &borders[1], &normal};
    std::vector<CString> arrTree;
    // Shared by the Cancel and the OK run, so both make the same edit. A failed ASSERT leaves only
    // this lambda, so the button queued after it still closes the sheet.
    const auto clickTop = [&] {
        CAttribSheetDlg* pSheet = attrib_sheet_script::ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTree = attrib_sheet_script::TreeTexts(pSheet->GetTree());
        auto* pCellBorders = dynamic_cast<CTableAttribBorderPage*>(pSheet->GetPageEntry(0).pPage);
        ASSERT_NE(pCellBorders, nullptr);
        pCellBorders->ClickBorderButton(kBorderTop);
    };
    Host().QueueStep(clickTop);
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&attr), 0);
    // Mixed is the state the record had before the call; the click has stayed in the sheet's own
    // copy.
    EXPECT_EQ(borders[1].arrEntries[kBorderTop].nState, kBorderMixed);
    EXPECT_EQ(arrTree, (std::vector<CString>{u"单元格属性", u"单元格边框", u"填充", u"表格属性", u"常规", u"表格边框", u"填充"}));

    Host().QueueStep(clickTop);
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&attr), 1);
    EXPECT_NE(borders[1].arrEntries[kBorderTop].nState, kBorderMixed);
    // Nothing was edited on the general page, so OK brings the margin back as it was.
    EXPECT_EQ(normal.nLeftMargin, 100);
}

TEST_F(TableDlgExportsTest, InsertAndSplitTakeTheLibrarysTextsAndCopyTheirRecordsBackOnOk)
{
    auto pfnInsert = Export<int (*)(KRVDLG_CREATETABLESTRUCT*)>("KRVDLGGetTableInsertTblData");
    auto pfnSplit = Export<int (*)(SPLITECELLSTRUCT*)>("KRVDLGGetTableSplitCellStruct");
    ASSERT_NE(pfnInsert, nullptr);
    ASSERT_NE(pfnSplit, nullptr);
    // 0 columns open as the word for automatic. The values 11 and 12 fill the reserved fields, to
    // see that they survive the copy back.
    KRVDLG_CREATETABLESTRUCT create{0, 3, {11, 12}, 0};
    CString strColumns;
    Host().QueueStep([&] {
        strColumns = ControlText(FindControl(::GetActiveWindow(), kIdcTableColumns));
        ::SetWindowTextW(FindControl(::GetActiveWindow(), kIdcTableColumns), u"5");
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfnInsert(&create), 1);
    EXPECT_EQ(strColumns, CString(u"自动"));
    EXPECT_EQ(create.nColumns, 5);
    EXPECT_EQ(create.nRows, 3);
    EXPECT_EQ(create.nReserved[1], 12);

    SPLITECELLSTRUCT split{3, 1, 3, 1};
    // 3 rows can be split into 1 or 3, and 2 does not divide them, so the entry is refused with a
    // message naming the allowed numbers. One queued OK is still enough to close the dialog, and
    // the record keeps 3.
    Host().QueueStep([&] { ::SetWindowTextW(FindControl(::GetActiveWindow(), kIdcSplitRows), u"2"); });
    QueueButton(IDOK);
    EXPECT_EQ(pfnSplit(&split), 1);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"此处数值必须是：1 或者 3。"));
    EXPECT_EQ(split.nSplitRows, 3);
}

// The library's border page carries the current line's controls under its own ids, and they
// work there: choosing no line disables the width, compound and colour, and a border then
// takes the invisible line. The program's ids are not on the page.
TEST_F(TableDlgExportsTest, TheBorderPagesLineControlsAnswerUnderTheLibrarysIds)
{
    auto pfn = Export<int (*)(void*)>("KRVDLGGetBorderFillAttr");
    ASSERT_NE(pfn, nullptr);
    std::vector<UINT> arrMissing, arrProgramIds, arrEnabled;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = attrib_sheet_script::ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        auto* pBorders = dynamic_cast<CTableAttribBorderPage*>(pSheet->GetPageEntry(0).pPage);
        ASSERT_NE(pBorders, nullptr);
        // The controls are children of the page, and GetDlgItem looks at direct children only, so
        // the lookups need the page's window and not the sheet's.
        const HWND hPage = pBorders->m_hWnd;
        // Wrong ids are collected and checked after the call, so a failure does not cut the step
        // short before the borders are edited.
        for (UINT nID : {kKrvBorderLineIds.nColour, kKrvBorderLineIds.nKind, kKrvBorderLineIds.nWidth, kKrvBorderLineIds.nCompound})
            if (::GetDlgItem(hPage, static_cast<int>(nID)) == nullptr)
                arrMissing.push_back(nID);
        for (UINT nID : {kIdcBorderColour, kIdcBorderKind, kIdcBorderWidth, kIdcBorderCompound})
            if (::GetDlgItem(hPage, static_cast<int>(nID)) != nullptr)
                arrProgramIds.push_back(nID);
        // CB_SETCURSEL changes the selection without notifying the parent, so the selection
        // message is sent by hand to make the page react.
        const HWND hKind = ::GetDlgItem(hPage, static_cast<int>(kKrvBorderLineIds.nKind));
        ::SendMessageW(hKind, CB_SETCURSEL, kDashNone, 0);
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(kKrvBorderLineIds.nKind, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hKind));
        for (UINT nID : {kKrvBorderLineIds.nColour, kKrvBorderLineIds.nWidth, kKrvBorderLineIds.nCompound})
            if (::IsWindowEnabled(::GetDlgItem(hPage, static_cast<int>(nID))))
                arrEnabled.push_back(nID);
        // Comes after the choice of no line, since the button gives the border the line that is
        // current at that moment.
        pBorders->ClickBorderButton(kBorderBottom);
    });
    QueueButton(IDOK);
    int nHostObject = 0;
    EXPECT_EQ(pfn(&nHostObject), 1);
    EXPECT_TRUE(arrMissing.empty());
    EXPECT_TRUE(arrProgramIds.empty());
    EXPECT_TRUE(arrEnabled.empty());
    EXPECT_EQ(g_setBorders.arrEntries[kBorderBottom].line.byDashType, kDashNone);
}

TEST(KrvTableBorderPreset, TheRecordsBordersGiveNoneBoxAllOrCustom)
{
    // One record is changed step by step, and each expectation builds on the state the steps
    // before have left.
    TABLEBORDERRECORD record;
    for (TABLEBORDERENTRY& entry : record.arrEntries)
        entry.nState = kBorderOff;
    // An entry that is missing counts like one that is off, both here and for the box below.
    record.arrEntries[kBorderInnerHorizontal].nState = kBorderMissing;
    EXPECT_EQ(DerivedBorderPreset(record), kPresetNone);
    for (int nEntry : {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight})
        record.arrEntries[nEntry].nState = kBorderOn;
    EXPECT_EQ(DerivedBorderPreset(record), kPresetBox);
    for (int nEntry : {kBorderInnerHorizontal, kBorderInnerVertical})
        record.arrEntries[nEntry].nState = kBorderOn;
    EXPECT_EQ(DerivedBorderPreset(record), kPresetAll);
    // All borders are on, but the left line now differs from the others. One unequal line is
    // enough for custom.
    record.arrEntries[kBorderLeft].line.nWidth = 50;
    EXPECT_EQ(DerivedBorderPreset(record), kPresetCustom);
    // Makes the lines equal again, so the second custom result comes from the diagonal alone.
    record.arrEntries[kBorderLeft].line = record.arrEntries[kBorderTop].line;
    record.arrEntries[kBorderDiagonalUp].nState = kBorderMixed;
    EXPECT_EQ(DerivedBorderPreset(record), kPresetCustom);
}

TEST(Text2TableRecount, RowsGrowByTheCeilingOfOldOverNewColumnsAndSaturate)
{
    // Rows, old columns, new columns, expected rows. 6 columns into 4 need ceil(6/4) = 2 rows for
    // each old one, so 2 become 4; 7 into 1 turn 5 into 35; more columns, 6 into 12, leave the 2
    // as they are. A zero on either side also leaves the rows alone. 0x40000000 times 3 does not
    // fit a LONG and stops at the largest value, its negative at the smallest.
    static const struct {
        LONG nRows, nOld, nNew, nExpected;
    } kCases[] = {
        {2, 6, 4, 4}, {2, 6, 6, 2}, {2, 6, 12, 2}, {2, 0, 3, 2}, {5, 7, 1, 35},
        {0x40000000, 3, 1, 0x7FFFFFFF}, {-0x40000000, 3, 1, -0x7FFFFFFF - 1}, {3, 5, 0, 3},
    };
    for (const auto& c : kCases) {
        // All cases share one check, so the trace names the numbers of the case that failed.
        SCOPED_TRACE(testing::Message() << c.nRows << " " << c.nOld << " " << c.nNew);
        EXPECT_EQ(RecountText2TableRows(c.nRows, c.nOld, c.nNew), c.nExpected);
    }
}

} // namespace table_dlg_exports_test
