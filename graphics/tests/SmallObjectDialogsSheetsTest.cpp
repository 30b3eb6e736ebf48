/*
 * Tests two separate dialogs: the sheet that asks for a 3-D function and the page that edits a
 * U-tube. For the sheet, a page factory supplies fake pages whose ready flags and check result
 * each test sets, to see when OK may close it and which function it returns. The U-tube tests put
 * the page into a plain host over a parameter block and check live edits, the limits applied when
 * a field is left, and Cancel.
 */
#include <cstring>
#include <memory>

#include "graphics/Fun3DSheetDlg.h"
#include "graphics/PageUtubeDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace small_object_sheets_test {

using pagetest::Host;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

// ---- The 3-D function sheet

struct SFakeFunction {
    // Tells which page a copied function came from; -1 means that nothing has been copied yet.
    int nPage = -1;
};

// A function page with settable ready flags and check result.
class CFakeFunctionPage : public CPropertyPage, public IFun3DFunctionPage, public IFun3DFunctionSource<SFakeFunction> {
public:
    explicit CFakeFunctionPage(int nPage) : CPropertyPage(&Template()) { m_function.nPage = nPage; }

    static const CDialogTemplate& Template()
    {
        // Static, so that the template outlives the pages, which are given its address.
        static const CDialogTemplate t(u"函数", 160, 80, WS_CHILD | DS_SETFONT);
        return t;
    }

    CPropertyPage* GetPropertyPage() override { return this; }
    void SetCoordinateSystem(CCoordinate3D* pCoordinates) override { m_pCoordinates = pCoordinates; }
    int GetReadyFlagCount() const override { return m_function.nPage == kFun3DParametricPage ? 4 : 2; }
    // Flag n is bit n: a value of 0x1 has flag 0 set and flag 1 missing, and 0xF sets all four.
    BOOL IsReadyFlagSet(int nFlag) const override { return (m_nReadyFlags >> nFlag) & 1; }
    BOOL CheckFunction() override
    {
        // Counting the calls separates a sheet held back by its flags, with 0 calls, from one held
        // back by a refused check.
        ++m_nChecks;
        return m_bAccepted;
    }
    const SFakeFunction& GetFunction() const override { return m_function; }

    SFakeFunction m_function;
    CCoordinate3D* m_pCoordinates = nullptr;
    int m_nReadyFlags = 0xF;
    BOOL m_bAccepted = TRUE;
    int m_nChecks = 0;
};

// Borrowed pointers to the pages of the sheet made last; they are valid only as long as that sheet
// keeps its pages.
CFakeFunctionPage* g_arrFakePages[kFun3DPageCount] = {};

std::unique_ptr<IFun3DFunctionPage> MakeFakePage(int nPage)
{
    auto pPage = std::make_unique<CFakeFunctionPage>(nPage);
    // Noted before ownership passes to the caller, because the test has no other way to reach the
    // fake.
    g_arrFakePages[nPage] = pPage.get();
    return pPage;
}

class Fun3DSheetDlgTest : public pagetest::PageTest {
protected:
    void SetUp() override
    {
        pagetest::PageTest::SetUp();
        // Has to be in place before a sheet is constructed, since the sheet's constructor already
        // makes the pages.
        SetFun3DPageFactory(MakeFakePage);
    }
    void TearDown() override
    {
        SetFun3DPageFactory(nullptr);
        pagetest::PageTest::TearDown();
    }
};

TEST_F(Fun3DSheetDlgTest, OkClosesOnlyWhenTheActiveFunctionIsReadyAndCopiesIt)
{
    CFun3DSheetDlg sheet(u"函数", nullptr, 1);
    ASSERT_EQ(sheet.GetPageCount(), kFun3DPageCount);
    // Only the pointer's value matters here: the fake page stores it and the test compares it.
    auto* pCoordinates = reinterpret_cast<CCoordinate3D*>(&sheet);
    sheet.SetCoordinateSystem(pCoordinates);
    EXPECT_EQ(g_arrFakePages[3]->m_pCoordinates, pCoordinates);
    // Page 1 needs two flags and gets only flag 0, so the first click on OK must be refused.
    g_arrFakePages[1]->m_nReadyFlags = 0x1;
    Host().QueueStep([&] {
        Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
        Host().QueueStep([&] {
            // One flag missing: the sheet stays, and the check is not asked.
            EXPECT_TRUE(::IsWindowVisible(sheet.m_hWnd));
            EXPECT_EQ(g_arrFakePages[1]->m_nChecks, 0);
            g_arrFakePages[1]->m_nReadyFlags = 0x3;
            g_arrFakePages[1]->m_bAccepted = FALSE;
            // Both flags are set now, but the check refuses. Each click is followed by a queued
            // step that looks at its outcome before the next attempt, and the third click finally
            // closes the sheet.
            Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
            Host().QueueStep([&] {
                EXPECT_EQ(g_arrFakePages[1]->m_nChecks, 1);
                g_arrFakePages[1]->m_bAccepted = TRUE;
                Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
            });
        });
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    SFakeFunction result;
    sheet.GetResult(result);
    EXPECT_EQ(result.nPage, 1);
}

TEST_F(Fun3DSheetDlgTest, TheParametricPageNeedsItsFourFlagsButNoCheck)
{
    CFun3DSheetDlg sheet(u"函数", nullptr, kFun3DParametricPage);
    // Would keep the sheet open if the check were asked, so closing with OK shows that this page
    // is judged by its flags alone.
    g_arrFakePages[3]->m_bAccepted = FALSE;
    Host().QueueStep([&] { Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK)); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetResultPage(), kFun3DParametricPage);
    EXPECT_EQ(g_arrFakePages[3]->m_nChecks, 0);
}

// ---- The U-tube page

class PageUtubeDlgTest : public pagetest::PageTest {};

TEST_F(PageUtubeDlgTest, ValuesAreTakenWhileTypingAndCheckedWhenTheFieldIsLeft)
{
    UTUBEPARAM param;
    param.segments[0][0] = 0.129;
    param.segments[0][1] = 0.5;
    param.surfaceType = kMeniscusConcave;
    SFillStyle fills[kUtubeSegments];
    CPageUtubeDlg page;
    // Comes before creation, because the controls show the attached values as soon as the page is
    // made.
    page.Attach(&param, fills);
    CreatePage(page, IDD_PAGE_UTUBE);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_UTUBE_CONCAVE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_UTUBE_CONVEX), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_COUNT), CString(u"2 段"));
    // Cut to two decimals, not rounded; showing a value does not change it.
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_START_FIRST), CString(u"0.12"));
    EXPECT_DOUBLE_EQ(param.segments[0][0], 0.129);
    EXPECT_TRUE(IsEnabled(hPage, IDC_UTUBE_FILL_FIRST + 1));
    // The default count is 2, so rows 0 and 1 can be edited and row 2 is disabled.
    EXPECT_FALSE(IsEnabled(hPage, IDC_UTUBE_START_FIRST + 2));

    Type(hPage, IDC_UTUBE_START_FIRST, u"1.5");
    // While typing, even 1.5 is stored as it stands; only leaving the field limits it to 1.0 and
    // rewrites the text with two decimals.
    EXPECT_DOUBLE_EQ(param.segments[0][0], 1.5);
    Notify(hPage, IDC_UTUBE_START_FIRST, EN_KILLFOCUS);
    EXPECT_DOUBLE_EQ(param.segments[0][0], 1.0);
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_START_FIRST), CString(u"1.00"));
    ::SendDlgItemMessageW(hPage, IDC_UTUBE_FLAT, BM_CLICK, 0, 0);
    EXPECT_EQ(param.surfaceType, kMeniscusFlat);
}

TEST_F(PageUtubeDlgTest, TheCountIsHeldWithinFourAndEnablesItsRows)
{
    struct Case {
        const char16_t* pszCount;
        int nStored;
        const char16_t* pszShown;
    };
    static const Case kCases[] = {{u"0", 0, u"0 段"}, {u"3", 3, u"3 段"}, {u"7", 4, u"4 段"}, {u"300", 4, u"4 段"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(CString(c.pszCount));
        UTUBEPARAM param;
        SFillStyle fills[kUtubeSegments];
        // Destroyed at the end of each pass, before the next CreatePage replaces the host window
        // that it is a child of.
        CPageUtubeDlg page;
        page.Attach(&param, fills);
        CreatePage(page, IDD_PAGE_UTUBE);
        Type(page.m_hWnd, IDC_UTUBE_COUNT, c.pszCount);
        // Held at once: the tube never draws more than four while the field is typed in.
        EXPECT_EQ(param.segmentCount, c.nStored);
        Notify(page.m_hWnd, IDC_UTUBE_COUNT, EN_KILLFOCUS);
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_UTUBE_COUNT), CString(c.pszShown));
        // A stored count of 3 enables rows 0 to 2 and leaves row 3 disabled.
        for (int i = 0; i < kUtubeSegments; ++i)
            EXPECT_EQ(IsEnabled(page.m_hWnd, IDC_UTUBE_END_FIRST + i) != FALSE, i < c.nStored);
    }
}

TEST_F(PageUtubeDlgTest, CancelRestoresTheBlockAndTheFillsOfTheRestoredCount)
{
    UTUBEPARAM param;
    SFillStyle fills[kUtubeSegments];
    // Each fill gets a different red, 0, 10, 20 and 30, so a restored fill can be told from its
    // neighbours.
    for (int i = 0; i < kUtubeSegments; ++i)
        fills[i] = SFillStyle{kFillSolid, RGB(10 * i, 0, 0), 0, -1};
    const UTUBEPARAM before = param;
    CPageUtubeDlg page;
    page.Attach(&param, fills);
    CreatePage(page, IDD_PAGE_UTUBE);
    // Raises the count from 2 to 3, so that Cancel has to bring back the count before it decides
    // which fills to restore.
    Type(page.m_hWnd, IDC_UTUBE_COUNT, u"3");
    Notify(page.m_hWnd, IDC_UTUBE_COUNT, EN_KILLFOCUS);
    ASSERT_EQ(param.segmentCount, 3);
    Type(page.m_hWnd, IDC_UTUBE_END_FIRST, u"0.75");
    for (SFillStyle& fill : fills)
        fill.crColor = RGB(0, 200, 0);
    // Called directly, because the page sits in a plain dialog and there is no sheet to pass on a
    // Cancel.
    page.OnCancel();
    EXPECT_EQ(std::memcmp(&param, &before, sizeof(UTUBEPARAM)), 0);
    EXPECT_EQ(fills[0].crColor, RGB(0, 0, 0));
    EXPECT_EQ(fills[1].crColor, RGB(10, 0, 0));
    // The third fill is not drawn at the restored count and keeps its edit.
    EXPECT_EQ(fills[2].crColor, RGB(0, 200, 0));
}

} // namespace small_object_sheets_test
