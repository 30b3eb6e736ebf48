// The chemical structure exports as a host engine calls them: an element page alone over its
// record, and the structure's tree sheet, driven inside their modal loops.

#include <gtest/gtest.h>

#include <cstring>

#include "app/ColourPicker.h"
#include "dialoglib/ChemStructRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/PropertyPageIds.h"
#include "platform/gdi/FontTypes.h"

namespace chem_struct_exports_test {

using namespace attrib_sheet_script;

// Runs the chemical structure exports over records on the test's stack: queued steps type into or
// click the open dialog's controls, and the records are checked once the call returns. Lengths are
// held in hundredths of a millimetre, and the element records carry a dwChanged mask that OK
// rewrites to report the edits. Four exports show one page for one record, while the collection
// export builds a tree sheet from whichever pointers are set. There, Cancel puts back what the
// pages changed.
constexpr int kLineWidthEdit = 44050;
constexpr int kPointXEdit = 44051;
constexpr int kPointYEdit = 44052;
constexpr int kColourButton = 44100;
constexpr int kRoundedBox = 44150;
// Ids are shared between pages: 44250 is also the ellipse page's mark list in a test below, so an
// id says which control only together with the open page.
constexpr int kBondTypeCombo = 44250;

class ChemStructExportsTest : public OrvaneHeadlessTest {
protected:
    template <typename Record>
    int Call(const char* pszExport, Record* pRecord) const
    {
        auto pfn = Export<int (*)(Record*)>(pszExport);
        // EXPECT rather than ASSERT, because a fatal check cannot be used in a function that
        // returns a value; -1 then stands for a missing export, apart from 0 for Cancel and 1 for
        // OK.
        EXPECT_NE(pfn, nullptr) << pszExport;
        return pfn != nullptr ? pfn(pRecord) : -1;
    }
    static void Type(int nID, LPCWSTR pszText) { TypeAndLeave(nID, pszText); }
    static CString Shown(int nID) { return ControlText(FindControl(::GetActiveWindow(), nID)); }
    static BONDATTRIBDATA Bond(DWORD dwFlags)
    {
        // 0xABCD goes into wUnused, so the tests can see that the field passes through untouched.
        return {0x0000FF, 20, 60, 30, 40, 0, 0, 0xABCD, 0, 3, 2, dwFlags};
    }
};

TEST_F(ChemStructExportsTest, ACancelledBondKeepsItsFlagsAndEveryByte)
{
    // Opens with stale flags set; after Cancel they must still be there, with the width typed as
    // 1.5 discarded.
    BONDATTRIBDATA bond = Bond(0x3FF);
    const BONDATTRIBDATA before = bond;
    WCHAR szCaption[32] = {};
    Host().QueueStep([&] {
        ::GetWindowTextW(::GetActiveWindow(), szCaption, 32);
        Type(kLineWidthEdit, u"1.5");
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetChemBondProperty", &bond), 0);
    EXPECT_EQ(CString(szCaption), CString(u"化学键属性"));
    EXPECT_EQ(std::memcmp(&bond, &before, sizeof bond), 0);
}

TEST_F(ChemStructExportsTest, ABondsTypedWidthIsKeptWithin100MillimetresAndTheChangesAreFlagged)
{
    BONDATTRIBDATA bond = Bond(0x3FF);
    CString strShown;
    Host().QueueStep([&] {
        // 250 is cut to the limit of 100 as the field is left, so the field shows 100.00 and the
        // record gets 10000.
        Type(kLineWidthEdit, u"250");
        strShown = Shown(kLineWidthEdit);
        auto* pColour = dynamic_cast<CColourPicker*>(CWnd::FromHandle(FindControl(::GetActiveWindow(), kColourButton)));
        ASSERT_NE(pColour, nullptr);
        pColour->SetSelectedColour(0x00FF00);
        HWND hRounded = FindControl(::GetActiveWindow(), kRoundedBox);
        ::SendMessageW(hRounded, BM_CLICK, 0, 0);
        // The type is compared when the page closes.
        ::SendMessageW(FindControl(::GetActiveWindow(), kBondTypeCombo), CB_SETCURSEL, 2, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetChemBondProperty", &bond), 1);
    EXPECT_EQ(strShown, CString(u"100.00 毫米"));
    EXPECT_EQ(bond.nLineWidth, 10000);
    EXPECT_EQ(bond.crColor, 0x00FF00u);
    EXPECT_EQ(bond.bRounded, 1);
    EXPECT_EQ(bond.nBondType, 2);
    // Compared whole, not by mask: the 0x3FF passed in must be gone, leaving the four edits.
    EXPECT_EQ(bond.dwChanged, kBondChangedColor | kBondChangedLineWidth | kBondChangedType | kBondChangedRounded);
    EXPECT_EQ(bond.wUnused, 0xABCD);
    EXPECT_EQ(bond.nWideWidth, 60);

    // Reuses the record just written. Colour, type and rounding now match what the page opened
    // with, so the width alone is flagged; -300 stops at the lower limit, -10000.
    Host().QueueStep([&] { Type(kLineWidthEdit, u"-300"); });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetChemBondProperty", &bond), 1);
    EXPECT_EQ(bond.nLineWidth, -10000);
    EXPECT_EQ(bond.dwChanged, kBondChangedLineWidth);
}

TEST_F(ChemStructExportsTest, APointsTypedYIsReadInThousandthsAndFlagsThePosition)
{
    CDPOINTATTRIBDATA point{120, 340, 50, 0x7};
    CString strX;
    Host().QueueStep([&] {
        strX = Shown(kPointXEdit);
        // 1.5 millimetres becomes 150, just as the x of 120 shows as 1.20.
        Type(kPointYEdit, u"1.5");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetChemPointProperty", &point), 1);
    EXPECT_EQ(strX, CString(u"  1.20 毫米"));
    EXPECT_EQ(point.x, 120);
    EXPECT_EQ(point.y, 150);
    EXPECT_EQ(point.nRadius, 50);
    // The radius, where the focus started, was left too.
    EXPECT_EQ(point.dwChanged & kPointChangedPosition, kPointChangedPosition);
}

TEST_F(ChemStructExportsTest, TheLabelAndEllipsePagesOpenOnTheirRecordsAndStoreTheirChoices)
{
    // Arrangement 12 and alignment 7 are the values for which the two automatic buttons open
    // checked; clicking 44208 stores 6 and leaves the alignment at 7.
    CDTEXTATTRIBDATA text{0x111111, 0x222222, 12, 7, 0x5555, 0};
    BOOL bAutomatic = FALSE, bAlignAutomatic = FALSE;
    Host().QueueStep([&] {
        bAutomatic = ::SendMessageW(FindControl(::GetActiveWindow(), 44200), BM_GETCHECK, 0, 0) == BST_CHECKED;
        bAlignAutomatic = ::SendMessageW(FindControl(::GetActiveWindow(), 44210), BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessageW(FindControl(::GetActiveWindow(), 44208), BM_CLICK, 0, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetChemTextProperty", &text), 1);
    EXPECT_TRUE(bAutomatic);
    EXPECT_TRUE(bAlignAutomatic);
    EXPECT_EQ(text.nArrangement, 6);
    EXPECT_EQ(text.nAlignment, 7);
    EXPECT_EQ(text.wUnused, 0x5555);
    EXPECT_EQ(text.dwChanged, 0x4u);

    CDELLIPSEATTRIBDATA ellipse{0, 0, 1000, 500, 0, 1, 0};
    CString strMark;
    Host().QueueStep([&] {
        HWND hCombo = FindControl(::GetActiveWindow(), 44250);
        const LRESULT n = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
        WCHAR sz[16] = {};
        ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        strMark = sz;
        // Typing 30 stores 3000, and 0x2 is then the only flag, so opening on the mark did not
        // count as a change.
        Type(44054, u"30");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetChemEllipseProperty", &ellipse), 1);
    EXPECT_EQ(strMark, CString(u"加号"));
    EXPECT_EQ(ellipse.nAngle, 3000);
    EXPECT_EQ(ellipse.nRight, 1000);
    EXPECT_EQ(ellipse.dwChanged, 0x2u);
}

TEST_F(ChemStructExportsTest, AStructureWithOnlyPointLineAndFillShowsThreePagesAndCancelGivesTheLineBack)
{
    CDPOINTATTRIBDATA point{100, 200, 30, 0};
    LineAttr line{};
    line.crColor = 0x123456;
    SFillStyle fill{};
    // Pointers left null add no page: three are set here, and the tree shows five texts because
    // the line and fill pages each sit under a group heading.
    CDCOLLECTATTRIBDATA data{};
    data.pPoint = &point;
    data.pPointLine = &line;
    data.pPointFill = &fill;
    data.dwEngineContext = 0x77;
    const LineAttr before = line;
    int nPages = 0;
    std::vector<CString> arrTexts;
    LineAttr during{};
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        nPages = pSheet->GetPageCount();
        arrTexts = TreeTexts(pSheet->GetTree());
        // FindControl skips hidden windows, so the page must be chosen before its control is
        // looked up.
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"基点外部线型"));
        HWND hWidth = FindControl(pSheet->m_hWnd, 1298);
        ASSERT_NE(hWidth, nullptr);
        ::SendMessageW(hWidth, CB_SETCURSEL, 3, 0);
        ::SendMessageW(::GetParent(hWidth), WM_COMMAND, MAKEWPARAM(1298, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hWidth));
        // Copies the line while the sheet is open, to show that the page edits the caller's record
        // at once and Cancel undoes it.
        during = line;
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"基点属性"));
        Type(kPointXEdit, u"3");
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetCDCollectProperty", &data), 0);
    EXPECT_EQ(nPages, 3);
    const std::vector<CString> arrExpected = {u"基点属性", u"线型", u"基点外部线型", u"填充", u"基点内部填充"};
    EXPECT_EQ(arrTexts, arrExpected);
    EXPECT_NE(std::memcmp(&during, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(std::memcmp(&line, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(point.x, 100);
}

TEST_F(ChemStructExportsTest, AStructureConfirmedWritesItsElementRecordsFontAndSwitch)
{
    BONDATTRIBDATA bond = Bond(0x3FF);
    // Starts with flag 0x4 although nothing is edited: OK must bring it down to 0.
    CDELLIPSEATTRIBDATA ellipse{0, 0, 1000, 500, 0, 0, 0x4};
    LOGFONTW font{};
    font.lfHeight = 120;
    int crLabel = 0x0000FF, n3D = 0;
    CDCOLLECTATTRIBDATA data{};
    data.pBond = &bond;
    data.pEllipse = &ellipse;
    // The font and its colour share one page, so five pointers give four.
    data.pLabelFont = &font;
    data.pLabelColor = &crLabel;
    data.p3DDisplay = &n3D;
    std::vector<CString> arrTexts;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"化学键属性"));
        // 0.355 is stored as 35: the third decimal is dropped, not rounded up.
        Type(kLineWidthEdit, u"0.355");
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"自定义部件"));
        ::SendMessageW(FindControl(pSheet->m_hWnd, IDC_COMMON_CHECK_FIRST), BM_CLICK, 0, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetCDCollectProperty", &data), 1);
    const std::vector<CString> arrExpected = {u"化学键属性", u"椭圆属性", u"标注字体", u"自定义部件"};
    EXPECT_EQ(arrTexts, arrExpected);
    EXPECT_EQ(bond.nLineWidth, 35);
    EXPECT_EQ(bond.dwChanged, kBondChangedLineWidth);
    EXPECT_EQ(ellipse.dwChanged, 0u);
    EXPECT_EQ(n3D, 1);
}

} // namespace chem_struct_exports_test
