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
    int nPage = -1;
};

// A function page with settable ready flags and check result.
class CFakeFunctionPage : public CPropertyPage, public IFun3DFunctionPage, public IFun3DFunctionSource<SFakeFunction> {
public:
    explicit CFakeFunctionPage(int nPage) : CPropertyPage(&Template()) { m_function.nPage = nPage; }

    static const CDialogTemplate& Template()
    {
        static const CDialogTemplate t(u"函数", 160, 80, WS_CHILD | DS_SETFONT);
        return t;
    }

    CPropertyPage* GetPropertyPage() override { return this; }
    void SetCoordinateSystem(CCoordinate3D* pCoordinates) override { m_pCoordinates = pCoordinates; }
    int GetReadyFlagCount() const override { return m_function.nPage == kFun3DParametricPage ? 4 : 2; }
    BOOL IsReadyFlagSet(int nFlag) const override { return (m_nReadyFlags >> nFlag) & 1; }
    BOOL CheckFunction() override
    {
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

CFakeFunctionPage* g_arrFakePages[kFun3DPageCount] = {};

std::unique_ptr<IFun3DFunctionPage> MakeFakePage(int nPage)
{
    auto pPage = std::make_unique<CFakeFunctionPage>(nPage);
    g_arrFakePages[nPage] = pPage.get();
    return pPage;
}

class Fun3DSheetDlgTest : public pagetest::PageTest {
protected:
    void SetUp() override
    {
        pagetest::PageTest::SetUp();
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
    auto* pCoordinates = reinterpret_cast<CCoordinate3D*>(&sheet);
    sheet.SetCoordinateSystem(pCoordinates);
    EXPECT_EQ(g_arrFakePages[3]->m_pCoordinates, pCoordinates);
    g_arrFakePages[1]->m_nReadyFlags = 0x1;
    Host().QueueStep([&] {
        Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
        Host().QueueStep([&] {
            // One flag missing: the sheet stays, and the check is not asked.
            EXPECT_TRUE(::IsWindowVisible(sheet.m_hWnd));
            EXPECT_EQ(g_arrFakePages[1]->m_nChecks, 0);
            g_arrFakePages[1]->m_nReadyFlags = 0x3;
            g_arrFakePages[1]->m_bAccepted = FALSE;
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
    SUtubeFillFields fields;
    fields.arrSegments[0][0] = 0.126;
    fields.arrSegments[0][1] = 0.5;
    fields.nFilledSegments = 2;
    fields.nMeniscus = kMeniscusConcave;
    SFillStyle fills[kUtubeSegments];
    CPageUtubeDlg page;
    page.Attach(&fields, fills);
    CreatePage(page, IDD_PAGE_UTUBE);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_UTUBE_CONCAVE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_COUNT), CString(u"2 段"));
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_START_FIRST), CString(u"0.12"));
    EXPECT_DOUBLE_EQ(fields.arrSegments[0][0], 0.126);  // showing a value does not round it
    EXPECT_TRUE(IsEnabled(hPage, IDC_UTUBE_FILL_FIRST + 1));
    EXPECT_FALSE(IsEnabled(hPage, IDC_UTUBE_START_FIRST + 2));

    Type(hPage, IDC_UTUBE_START_FIRST, u"1.5");
    EXPECT_DOUBLE_EQ(fields.arrSegments[0][0], 1.5);
    Notify(hPage, IDC_UTUBE_START_FIRST, EN_KILLFOCUS);
    EXPECT_DOUBLE_EQ(fields.arrSegments[0][0], 1.0);
    EXPECT_EQ(ItemText(hPage, IDC_UTUBE_START_FIRST), CString(u"1.00"));
}

TEST_F(PageUtubeDlgTest, TheCountEnablesItsRowsAndOnlyCountsAboveFourAreClamped)
{
    struct Case {
        const char16_t* pszCount;
        int nStored;
        int nEnabledRows;
    };
    static const Case kCases[] = {{u"0", 0, 0}, {u"-2", -2, 0}, {u"3", 3, 3}, {u"9", 4, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(CString(c.pszCount));
        SUtubeFillFields fields;
        SFillStyle fills[kUtubeSegments];
        CPageUtubeDlg page;
        page.Attach(&fields, fills);
        CreatePage(page, IDD_PAGE_UTUBE);
        Type(page.m_hWnd, IDC_UTUBE_COUNT, c.pszCount);
        Notify(page.m_hWnd, IDC_UTUBE_COUNT, EN_KILLFOCUS);
        EXPECT_EQ(fields.nFilledSegments, c.nStored);
        for (int i = 0; i < kUtubeSegments; ++i)
            EXPECT_EQ(IsEnabled(page.m_hWnd, IDC_UTUBE_END_FIRST + i) != FALSE, i < c.nEnabledRows);
    }
}

TEST_F(PageUtubeDlgTest, CancelPutsBackTheFieldsAndTheMeniscusRadiosSetTheKind)
{
    SUtubeFillFields fields;
    fields.nFilledSegments = 1;
    SFillStyle fills[kUtubeSegments];
    const SUtubeFillFields before = fields;
    CPageUtubeDlg page;
    page.Attach(&fields, fills);
    CreatePage(page, IDD_PAGE_UTUBE);
    ::SendDlgItemMessageW(page.m_hWnd, IDC_UTUBE_CONVEX, BM_CLICK, 0, 0);
    EXPECT_EQ(fields.nMeniscus, kMeniscusConvex);
    Type(page.m_hWnd, IDC_UTUBE_END_FIRST, u"0.75");
    page.OnCancel();
    EXPECT_EQ(std::memcmp(&fields, &before, sizeof(SUtubeFillFields)), 0);
}

} // namespace small_object_sheets_test
