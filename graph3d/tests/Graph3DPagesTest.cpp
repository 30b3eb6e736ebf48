// The pages of the 3-D graph's sheets: the function pages, the axis and label pages and the
// rotation and fill page, each acting on a coordinate system and its surface as the user would.

#include <cmath>
#include <memory>
#include <numbers>

#include "graph3d/Coordinate3D.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Page3DCoordDlg.h"
#include "graph3d/PageFun3DDlg.h"
#include "graph3d/PagePropGraphic3DDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/UiHost.h"

namespace graph3d_pages_test {

using pagetest::Host;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

Fun3DDef Wave()
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = u"sin(x)*cos(y)";
    def.dXMin = def.dYMin = -3;
    def.dXMax = def.dYMax = 3;
    return def;
}

// Supplies a coordinate system framed 4000 by 3000 that holds one surface, without any document,
// so a page's effects can be read straight from these two objects.
class Graph3DPagesTest : public pagetest::PageTest {
protected:
    void SetUp() override
    {
        pagetest::PageTest::SetUp();
        m_coordinate.SetFrameRect(RECT{0, 0, 4000, 3000});
        Graphic3DAttr attr;
        // A surface fresh from its constructor supplies the default attributes, so the pages start
        // from the values of a new graph.
        CGraphic3D fresh(nullptr);
        fresh.GetAttributes(&attr);
        m_pSurface = CreateSurface(nullptr, attr, Wave(), 0, 0, 4000, 3000, 2000, 1500);
        ASSERT_NE(m_pSurface, nullptr);
        m_coordinate.Add(m_pSurface);
    }
    // The pages take a field when it loses the focus, so typing alone would change nothing.
    void Leave(HWND hPage, UINT nID, LPCWSTR pszText)
    {
        Type(hPage, nID, pszText);
        Notify(hPage, nID, EN_KILLFOCUS);
    }

    CCoordinate3D m_coordinate{nullptr};
    CGraphic3D* m_pSurface = nullptr;   // owned by the coordinate system
};

TEST_F(Graph3DPagesTest, AnUnboundFunctionPageChecksItsFormulaAndPreviewsIt)
{
    CPageFunXY2ZDlg page;
    // No surface is bound, so the edits go to the page's own definition and its preview, and the
    // fixture's surface is not involved.
    page.SetCoordinateSystem(&m_coordinate);
    CreatePage(page, IDD_PAGE_FUN_XY2Z);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_FUN3D_FUNCTIONS, LB_GETCOUNT, 0, 0), 20);
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_FIRST_FIELD + 1), CString(u"-3.00"));
    Leave(hPage, IDC_FUN3D_FIRST_FIELD, u"x/(");
    // Flag 0 follows the formula field: it drops on the bad text and returns once the formula
    // parses.
    EXPECT_FALSE(page.IsReadyFlagSet(0));
    EXPECT_FALSE(ItemText(hPage, IDC_FUN3D_MESSAGE).IsEmpty());
    Leave(hPage, IDC_FUN3D_FIRST_FIELD, u"x*y");
    EXPECT_TRUE(page.IsReadyFlagSet(0));
    Leave(hPage, IDC_FUN3D_FIRST_FIELD + 2, u"1.5");
    // The field is written back with two decimals and a trailing blank, although the values filled
    // in at creation carry no blank.
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_FIRST_FIELD + 2), CString(u"1.50 "));
    ::SendDlgItemMessageW(hPage, IDC_FUN3D_PREVIEW_BUTTON, BM_CLICK, 0, 0);
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_MESSAGE), CString(u"OK"));
    ASSERT_NE(page.GetPreviewSurface(), nullptr);
    EXPECT_EQ(page.GetFunction().strZ, CString(u"x*y"));
    EXPECT_DOUBLE_EQ(page.GetFunction().dXMax, 1.5);
    EXPECT_EQ(page.GetFunction().nKind, kSurfaceZOfXY);
}

TEST_F(Graph3DPagesTest, TheParametricPageShowsTheFirstBadFormulaInItsOrderWithItsLetter)
{
    CPageFunUV2XYZDlg page;
    page.SetCoordinateSystem(&m_coordinate);
    CreatePage(page, IDD_PAGE_FUN_UV2XYZ);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_FUN3D_FUNCTIONS, LB_GETCOUNT, 0, 0), 20);
    Leave(hPage, IDC_FUN3D_FIRST_FIELD, u"u+");
    Leave(hPage, IDC_FUN3D_FIRST_FIELD + 2, u"v**");
    EXPECT_EQ(page.GetReadyFlagCount(), 4);
    // Two formulas are bad at this point, yet the message names one. It opens with the letter of
    // the formula and two blanks, here Z.
    EXPECT_FALSE(page.ApplyDefinition(0, 0, 4000, 3000, 2000, 1500));
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_MESSAGE_PARAMETRIC).Left(3), CString(u"Z  "));
}

TEST_F(Graph3DPagesTest, ABoundFunctionPageRebuildsItsSurfaceAndPutsItBackOnRestore)
{
    CPageFunXY2ZDlg page;
    // Binding comes before the page is created, so the fields open with the surface's own
    // definition.
    page.BindSurface(&m_coordinate, m_pSurface);
    CreatePage(page, IDD_PAGE_FUN_XY2Z);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_FIRST_FIELD), CString(u"sin(x)*cos(y)"));
    EXPECT_EQ(ItemText(hPage, IDC_FUN3D_FIRST_FIELD + 2), CString(u"3.00"));
    Leave(hPage, IDC_FUN3D_FIRST_FIELD, u"x+y");
    ASSERT_TRUE(page.ApplyDefinition(0, 0, 4000, 3000, 2000, 1500));
    EXPECT_EQ(m_pSurface->GetDefinition().strZ, CString(u"x+y"));
    // A formula that checks but fails over its range puts the surface back as it was.
    Leave(hPage, IDC_FUN3D_FIRST_FIELD, u"ln(x)");
    // The text parses, but ln has no value at x = -3, where the range begins. The surface goes
    // back to the last definition that worked, x+y, and the page is no longer ready.
    EXPECT_FALSE(page.ApplyDefinition(0, 0, 4000, 3000, 2000, 1500));
    EXPECT_EQ(m_pSurface->GetDefinition().strZ, CString(u"x+y"));
    EXPECT_FALSE(page.IsReady());
    // Goes back to the definition held at binding, and not merely to the last one applied.
    page.RestoreSurface();
    EXPECT_EQ(m_pSurface->GetDefinition().strZ, CString(u"sin(x)*cos(y)"));
}

TEST_F(Graph3DPagesTest, TheAxisPageStoresItsFieldsAndScalesAndRestoresEverything)
{
    CPage3DCoordAxisDlg page;
    page.BindCoordinate(&m_coordinate);
    CreatePage(page, IDD_PAGE_3D_COORD_AXIS);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_AXIS3D_INTERVAL), CString(u"10.00 毫米"));
    // Fields are in millimetres and the attributes in hundredths of one, so 3 is stored as 300.
    Leave(hPage, IDC_AXIS3D_TICK_HEIGHT, u"3");
    EXPECT_EQ(ItemText(hPage, IDC_AXIS3D_TICK_HEIGHT), CString(u" 3 "));
    Coord3DAttr attr;
    m_coordinate.GetAttributes(&attr);
    EXPECT_EQ(attr.nTickLength, 300);
    Leave(hPage, IDC_AXIS3D_INTERVAL, u"12.345");
    EXPECT_EQ(ItemText(hPage, IDC_AXIS3D_INTERVAL), CString(u"12.35 毫米"));
    m_coordinate.GetAttributes(&attr);
    // The text is rounded but the stored number drops its fraction: 12.345 * 100 is 1234.5, kept
    // as 1234 while the field shows 12.35.
    EXPECT_EQ(attr.tickSpacing[kAxis3DX], 1234);
    // An interval under a hundredth of a millimetre keeps a scale of 1; a negative minor count
    // is stored as 0; a zero increment as 1.
    Leave(hPage, IDC_AXIS3D_INTERVAL + 1, u"0.001");
    Leave(hPage, IDC_AXIS3D_MINOR_COUNT, u"-2");
    Leave(hPage, IDC_AXIS3D_INCREMENT + 2, u"0");
    m_coordinate.GetAttributes(&attr);
    // 0.001 mm is 0.1 of the stored unit and becomes 0. The surface's scale follows the interval
    // but may not reach 0, so it is checked separately below.
    EXPECT_EQ(attr.tickSpacing[kAxis3DY], 0);
    EXPECT_EQ(attr.minorCount[kAxis3DX], 0);
    EXPECT_EQ(attr.labelStep[kAxis3DZ], 1.0);
    EXPECT_EQ(ItemText(hPage, IDC_AXIS3D_INCREMENT + 2), CString(u" 1"));
    // The page also rescales the surfaces of the coordinate system, which is why the surface's own
    // attributes are read too.
    Graphic3DAttr surface;
    m_pSurface->GetAttributes(&surface);
    EXPECT_EQ(surface.nScaleY, 1);
    EXPECT_EQ(surface.nScaleZ, 1000);
    ::SendDlgItemMessageW(hPage, IDC_AXIS3D_SHOW_AXIS, BM_CLICK, 0, 0);
    EXPECT_EQ(m_coordinate.GetOption(kCoordOptionAxisLine), 0);
    // One call takes back the edits to the coordinate system and the rescaling of the surface; the
    // Y scale returns from 1 to 500.
    page.RestoreAttributes();
    m_coordinate.GetAttributes(&attr);
    EXPECT_EQ(attr.tickSpacing[kAxis3DX], 1000);
    EXPECT_EQ(attr.nTickLength, 200);
    EXPECT_EQ(m_coordinate.GetOption(kCoordOptionAxisLine), 1);
    m_pSurface->GetAttributes(&surface);
    EXPECT_EQ(surface.nScaleY, 500);
}

TEST_F(Graph3DPagesTest, TheLabelPageTogglesLabelsAndKeepsItsNumbersInRange)
{
    CPage3DCoordLabelDlg page;
    page.SetCoordinate(&m_coordinate);
    CreatePage(page, IDD_PAGE_3D_COORD_LABEL);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_LABEL3D_DRAW + 1), static_cast<UINT>(BST_CHECKED));
    ::SendDlgItemMessageW(hPage, IDC_LABEL3D_DRAW + 1, BM_CLICK, 0, 0);
    // The option is the reverse of the check box: clearing the box sets hidden to 1.
    EXPECT_EQ(m_coordinate.GetOption(kCoordOptionLabelsHidden + 1), 1);
    // Hiding the labels of one axis disables the choices belonging to it, while those of the first
    // axis stay usable.
    EXPECT_FALSE(IsEnabled(hPage, IDC_LABEL3D_BY_VALUE + 2));
    EXPECT_FALSE(IsEnabled(hPage, IDC_LABEL3D_BELOW + 3));
    EXPECT_TRUE(IsEnabled(hPage, IDC_LABEL3D_BY_VALUE));
    Leave(hPage, IDC_LABEL3D_FONT_SIZE, u"-4");
    Coord3DAttr attr;
    m_coordinate.GetAttributes(&attr);
    // The negative size is stored as 0, and the field is rewritten to match.
    EXPECT_EQ(attr.nLabelSize, 0);
    EXPECT_EQ(ItemText(hPage, IDC_LABEL3D_FONT_SIZE), CString(u"0 "));
    Leave(hPage, IDC_LABEL3D_DECIMALS, u"300");
    // The option keeps the low byte of the number, 300 - 256 = 44, while the field goes on showing
    // 300.
    EXPECT_EQ(m_coordinate.GetOption(kCoordOptionDecimals), 44);
    EXPECT_EQ(ItemText(hPage, IDC_LABEL3D_DECIMALS), CString(u"300 "));
    ::SendDlgItemMessageW(hPage, IDC_LABEL3D_BELOW + 1, BM_CLICK, 0, 0);
    EXPECT_EQ(m_coordinate.GetOption(kCoordOptionOtherSide), 0);
}

TEST_F(Graph3DPagesTest, TheRotationPageTurnsByTheDifferenceFillsAndRestores)
{
    CPagePropGraphic3DDlg page;
    m_coordinate.SetCurrent(0);
    EXPECT_EQ(page.BindSurface(m_pSurface, &m_coordinate), 0);
    CreatePage(page, IDD_PAGE_PROP_GRAPHIC3D);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_SURFACE3D_ROWS), CString(u"24 "));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_SURFACE3D_RAMP_FILL), static_cast<UINT>(BST_CHECKED));
    Leave(hPage, IDC_SURFACE3D_ROTATE_X + 1, u"45");
    // The field is in degrees and the angle in radians. Axes count from 1, so the second rotation
    // field turns axis 2.
    EXPECT_NEAR(m_pSurface->GetAngle(2), std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(ItemText(hPage, IDC_SURFACE3D_ROTATE_X + 1), CString(u"45.00 "));
    // Entering the same angle again turns by 45 - 45 = 0; adding the whole value would have given
    // 90 degrees.
    Leave(hPage, IDC_SURFACE3D_ROTATE_X + 1, u"45");
    EXPECT_NEAR(m_pSurface->GetAngle(2), std::numbers::pi / 4, 1e-12);
    ::SendDlgItemMessageW(hPage, IDC_SURFACE3D_SOLID_FILL, BM_CLICK, 0, 0);
    // The button for changing a fill is enabled only while that fill is the chosen one.
    EXPECT_TRUE(IsEnabled(hPage, IDC_SURFACE3D_SOLID_CHANGE));
    EXPECT_FALSE(IsEnabled(hPage, IDC_SURFACE3D_RAMP_CHANGE));
    CommonDialogAnswer red;
    red.nResult = IDOK;
    red.dwValue = 0x0000FF;
    // The answer must be waiting before the click, since the colour dialog opens and closes within
    // it.
    Host().QueueCommonDialogAnswer(red);
    ::SendDlgItemMessageW(hPage, IDC_SURFACE3D_SOLID_CHANGE, BM_CLICK, 0, 0);
    EXPECT_EQ(m_pSurface->GetFillMode(), kSurfaceFillSolid);
    EXPECT_EQ(m_pSurface->GetFillColor(), static_cast<COLORREF>(0x0000FF));
    // Below 5 or above the engine's 256 the grid keeps its size.
    for (LPCWSTR pszRows : {u"4", u"300"}) {
        Leave(hPage, IDC_SURFACE3D_ROWS, pszRows);
        // Both values are refused: the surface keeps its 24 rows, and the field is reset to that
        // number instead of the typed one.
        EXPECT_EQ(m_pSurface->GetRows(), 24);
        EXPECT_EQ(ItemText(hPage, IDC_SURFACE3D_ROWS), CString(u"24"));
    }
    Leave(hPage, IDC_SURFACE3D_ROWS, u"30");
    EXPECT_EQ(m_pSurface->GetRows(), 30);
    // The grid has to follow the attribute; a difference between the two counts would mean that
    // the points were not laid out anew.
    EXPECT_EQ(m_pSurface->GetGridRows(), 30);
    // Undoes the rows, the fill and the rotation together, back to their state at binding.
    page.RestoreSurface();
    EXPECT_EQ(m_pSurface->GetRows(), 24);
    EXPECT_EQ(m_pSurface->GetFillMode(), kSurfaceFillRamp);
    EXPECT_EQ(m_pSurface->GetFillColor(), static_cast<COLORREF>(0));
    EXPECT_NEAR(m_pSurface->GetAngle(2), 0, 1e-12);
}

} // namespace graph3d_pages_test
