// The plane-geometry attribute exports as a host engine calls them: the library loaded by
// name, the sheet driven inside its modal loop, the host's records checked after it closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/PgAttrRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/QLArrow.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowRender.h"

namespace pg_attrib_exports_test {

using namespace attrib_sheet_script;

// Records passed to the exports point at m_line and m_fill, so what a sheet changes can be read
// here while it is still open. Both are value-initialised for each test.
class PgAttribExportsTest : public OrvaneEngineTest {
protected:
    template <typename Record>
    int Call(const char* pszExport, Record* pRecord) const
    {
        // A missing export gives -1, which matches neither the 1 the tests expect after OK nor the
        // 0 after Cancel. EXPECT_NE is used because the ASSERT forms cannot stand in a function
        // that returns a value.
        auto pfn = Export<int (*)(Record*)>(pszExport);
        EXPECT_NE(pfn, nullptr) << pszExport;
        return pfn != nullptr ? pfn(pRecord) : -1;
    }
    LineAttr m_line{};
    SFillStyle m_fill{};
};

TEST_F(PgAttribExportsTest, ARectangleWithoutRotationShowsLineFillAndSizeAndCancelPutsTheLengthBack)
{
    // Lengths are in hundredths of a millimetre: 600 is shown as 6.00 and a typed 12.5 comes back
    // as 1250.
    int nWidth = 800, nLength = 600;
    // The null third pointer is the rotation the record goes without, and the sheet then has no
    // page for it.
    KRVDS_PG_RECTANGLE_ATTR rect{&m_line, &m_fill, nullptr, &nWidth, &nLength, 0x1234};
    std::vector<CString> arrTexts;
    int nPages = 0, nTyped = 0;
    CString strShown;
    // Steps are queued before the call, since the export returns only once its modal sheet has
    // closed. They run in the order queued: this one first, then Cancel.
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        nPages = pSheet->GetPageCount();
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"自定义大小"));
        HWND hLength = FindControl(pSheet->m_hWnd, 44050);
        strShown = ControlText(hLength);
        ::SetWindowTextW(hLength, u"12.5");
        // The host's own length is read while the sheet is open. It must already be 1250 here, or
        // the 600 found after Cancel would not prove that anything was put back.
        nTyped = nLength;
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetPgRectangleAttr", &rect), 0);
    EXPECT_EQ(nPages, 3);
    // Three pages give five tree entries, because 线型 and 填充 are each listed twice.
    const std::vector<CString> arrExpected = {u"线型", u"线型", u"填充", u"填充", u"自定义大小"};
    EXPECT_EQ(arrTexts, arrExpected);
    EXPECT_EQ(strShown, CString(u"6.00  毫米"));
    EXPECT_EQ(nTyped, 1250);
    EXPECT_EQ(nLength, 600);
    EXPECT_EQ(nWidth, 800);
}

TEST_F(PgAttribExportsTest, ALineEditedThenCancelledGivesBackItsBytesAndOkKeepsTheEdit)
{
    m_line.crColor = 0x123456;
    QLArrow start{}, end{};
    KRVDLG_PG_LINE_ATTR line{&m_line, &start, &end, 7};
    // A full copy is kept so that Cancel can be checked byte by byte and not just for the field
    // that was edited.
    const LineAttr before = m_line;
    // The same edit serves both runs, so the bytes seen during the first can be compared with what
    // OK leaves after the second.
    auto editWidth = [&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"线型"));
        // CB_SETCURSEL does not notify the parent, so the selection has to be followed by a
        // CBN_SELCHANGE sent by hand, or the page would not hear of the choice.
        HWND hWidth = FindControl(pSheet->m_hWnd, 1298);
        ASSERT_NE(hWidth, nullptr);
        ::SendMessageW(hWidth, CB_SETCURSEL, 3, 0);
        ::SendMessageW(::GetParent(hWidth), WM_COMMAND, MAKEWPARAM(1298, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hWidth));
    };
    LineAttr during{};
    Host().QueueStep([&] {
        editWidth();
        during = m_line;
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetPgLineAttr", &line), 0);
    // Shows that the edit did reach the host's record. Without this, the comparison after Cancel
    // would also pass if the edit had done nothing.
    EXPECT_NE(std::memcmp(&during, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(std::memcmp(&m_line, &before, sizeof(LineAttr)), 0);

    // The second run starts from the restored bytes, so the same choice followed by OK must end in
    // exactly the bytes noted during the first.
    Host().QueueStep(editWidth);
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgLineAttr", &line), 1);
    EXPECT_EQ(std::memcmp(&m_line, &during, sizeof(LineAttr)), 0);
}

class TriangleExportTest : public PgAttribExportsTest {
protected:
    // Ticks the custom box on the triangle page and types the three sides.
    void QueueSides(LPCWSTR pszA, LPCWSTR pszB, LPCWSTR pszC)
    {
        // The step runs after this method has returned, so it captures the three pointers by
        // value. The texts must outlive the call, as string literals do.
        Host().QueueStep([=] {
            CAttribSheetDlg* pSheet = ActiveSheet();
            ASSERT_NE(pSheet, nullptr);
            ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"自定义"));
            HWND hCustom = FindControl(pSheet->m_hWnd, 44150);
            ::SendMessageW(hCustom, BM_CLICK, 0, 0);
            const LPCWSTR arrSides[3] = {pszA, pszB, pszC};
            // The edits of the three sides have consecutive ids, 44050 to 44052, in the order A,
            // B, C.
            for (int n = 0; n < 3; ++n)
                ::SetWindowTextW(FindControl(pSheet->m_hWnd, 44050 + n), arrSides[n]);
        });
    }
    // An equilateral start: sides of 1.00 and angles of 60.00 degrees, both in hundredths, with
    // the custom flag clear. A changed side, angle or flag therefore comes from the sheet.
    KRVDS_PG_TRIANGLE_ATTR Record() { return {100, 100, 100, 6000, 6000, 6000, 0, &m_line, &m_fill, nullptr, 9}; }
};

TEST_F(TriangleExportTest, ThreeSidesGiveTheRightAngleAndTheCustomFlag)
{
    KRVDS_PG_TRIANGLE_ATTR triangle = Record();
    // 3² + 4² = 5², so the angle opposite side C is a right angle: 90 degrees, stored as 9000,
    // beside sides of 300 and 500.
    QueueSides(u"3", u"4", u"5");
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgTriangleAttr", &triangle), 1);
    EXPECT_EQ(triangle.nSideA, 300);
    EXPECT_EQ(triangle.nSideC, 500);
    EXPECT_EQ(triangle.nAngleC, 9000);
    EXPECT_EQ(triangle.nCustom, 1);
}

TEST_F(TriangleExportTest, SidesThatMakeNoTriangleKeepTheSheetOpenWithTheMessage)
{
    KRVDS_PG_TRIANGLE_ATTR triangle = Record();
    // 1 + 2 is less than 5, so no triangle has these sides and OK has to be refused.
    QueueSides(u"1", u"2", u"5");
    QueueButton(IDOK);
    bool bStillOpen = false;
    // Runs between OK and Cancel, so it sees whether the sheet outlived the refused OK. The Cancel
    // after it is what ends the modal loop.
    Host().QueueStep([&] { bStillOpen = ActiveSheet() != nullptr; });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetPgTriangleAttr", &triangle), 0);
    EXPECT_TRUE(bStillOpen);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"你根据已知条件不能构成一个三角形！"));
    EXPECT_EQ(triangle.nCustom, 0);
}

TEST_F(TriangleExportTest, TheEnginesSolverTakesThePlaceOfTheLibrarysOwn)
{
    KrvEngineInterface engine{};
    // A lambda without captures converts to the plain function pointer the table holds. It hands
    // back the sides as given and three made-up angles, so 3333 in nAngleC can only have come from
    // here.
    engine.pfnTriangleFromSSS = [](int a, int b, int c, int* pSix) {
        const int arr[6] = {a, b, c, 1111, 2222, 3333};
        std::copy(arr, arr + 6, pSix);
        return 1;
    };
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    KRVDS_PG_TRIANGLE_ATTR triangle = Record();
    // The library's own solver refuses these sides, so an OK that returns 1 shows that the
    // engine's solver was asked in its place.
    QueueSides(u"1", u"2", u"5");
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgTriangleAttr", &triangle), 1);
    EXPECT_EQ(triangle.nSideC, 500);
    EXPECT_EQ(triangle.nAngleC, 3333);
}

TEST_F(PgAttribExportsTest, TheRegionChoiceStoresThePlatformsCombinationCode)
{
    // Starts at 1, so that the 3 expected at the end must come from the click. The button with id
    // 44200 + 2 stores 3, not its offset 2.
    int nMode = 1;
    KRVDLG_PG_RGNCOMBINEFILL region{&m_fill, nullptr, &nMode, 0};
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"选择区域组合方式"));
        ::SendMessageW(FindControl(pSheet->m_hWnd, 44200 + 2), BM_CLICK, 0, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgRgnCombineFillAttr", &region), 1);
    EXPECT_EQ(nMode, 3);
}

TEST_F(PgAttribExportsTest, TheFourMarkExportsAreOneFunctionAndTheLengthPageFollowsTheFlags)
{
    const FARPROC pfnBody = GetProcAddress(m_hOrvane, "KRVDLGGetPgAngleFlagAttr");
    // Needed before the loop: if this name were missing too, null would equal null and the
    // comparisons would pass.
    ASSERT_NE(pfnBody, nullptr);
    for (const char* pszName : {"KRVDLGGetPgArcAttr", "KRVDLGGetPgHeightLineFootAttr", "KRVDLGGetPgTextRectAttr"})
        EXPECT_EQ(GetProcAddress(m_hOrvane, pszName), pfnBody) << pszName;

    // Bit 0 or bit 1 alone adds the length page to the four others, giving five. Bit 2 alone adds
    // nothing, so 4 gives the same count as 0.
    static const struct {
        int nFlags;
        int nPages;
    } kCases[] = {{0, 4}, {1, 5}, {2, 5}, {4, 4}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nFlags);
        QLArrow arrows[6]{};
        LineAttr second{};
        int nFlags = c.nFlags, nLength = 100;
        KRVDLG_PG_2SEGMENTLINE_ATTR segments{&m_line, &second, &arrows[0], &arrows[1], &arrows[2], &arrows[3],
                                             &arrows[4], &arrows[5], nullptr, &nLength, &nFlags, 0};
        int nPages = 0;
        // -1 marks a sheet that was not there, which no expected count can match.
        Host().QueueStep([&] { nPages = ActiveSheet() ? ActiveSheet()->GetPageCount() : -1; });
        QueueButton(IDCANCEL);
        EXPECT_EQ(Call("KRVDLGGetPg2SegmentLineAttr", &segments), 0);
        EXPECT_EQ(nPages, c.nPages);
    }
}

} // namespace pg_attrib_exports_test

namespace pg_attrib_exports_test {

TEST_F(PgAttribExportsTest, ACircleWithItsEquationPageListsItAsTheCircleAndTakesItsRadius)
{
    // The circle is a raw block with doubles at byte offsets 48, 56 and 72. memcpy moves them
    // because a BYTE array promises neither the alignment nor the type for reading them as double.
    BYTE circle[96] = {};
    const double h = 1.25, k = -2.5, r = 3.333;
    std::memcpy(circle + 48, &h, 8);
    std::memcpy(circle + 56, &k, 8);
    std::memcpy(circle + 72, &r, 8);
    int nRadius = 500, nRotation = 0;
    // The closing 1 asks for the equation page; the second half of the test clears it through
    // nShowEquation.
    KRVDS_PG_CIRCLE_ATTR attr{circle, &m_line, &m_fill, &nRotation, &nRadius, 0, 0, 1};
    std::vector<CString> arrTexts;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"圆"));
        ::SetWindowTextW(FindControl(pSheet->m_hWnd, IDC_AG_CONIC_A), u"4");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgCircleAttr", &attr), 1);
    const std::vector<CString> arrExpected = {u"圆", u"线型", u"线型", u"填充", u"填充", u"自定义大小"};
    EXPECT_EQ(arrTexts, arrExpected);
    // Only the radius was typed, so offset 72 must now hold 4.0 while offset 48 keeps its 1.25.
    double dR = 0, dH = 0;
    std::memcpy(&dR, circle + 72, 8);
    std::memcpy(&dH, circle + 48, 8);
    EXPECT_EQ(dR, 4.0);
    EXPECT_EQ(dH, 1.25);

    // Without the page, OK writes the record's own values back.
    attr.nShowEquation = 0;
    // Taken after the first OK, so the block compared holds the radius 4.0 and not the 3.333 it
    // began with.
    BYTE before[96];
    std::memcpy(before, circle, 96);
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgCircleAttr", &attr), 1);
    EXPECT_EQ(std::memcmp(before, circle, 96), 0);
}

} // namespace pg_attrib_exports_test

namespace pg_attrib_exports_test {

// The engine's callback is a plain function without a pointer to the test, so what it saw is left
// in these globals.
DWORD g_dwDrawnContext = 0;
int g_nDrawn = 0;
// Paints the sample's rectangle in one colour, so that the page's picture shows who drew it.
int DrawLineSample(DWORD dwContext, HDC hDC, const RECT* pSample, const void* pStyle, int)
{
    g_dwDrawnContext = dwContext;
    ++g_nDrawn;
    EXPECT_NE(pStyle, nullptr);
    CDC* pDC = CDC::FromHandle(hDC);
    pDC->FillSolidRect(pSample, RGB(0x12, 0x34, 0x56));
    return 1;
}

TEST_F(PgAttribExportsTest, TheLinePagesPreviewIsDrawnByTheEngineWithTheExportsContext)
{
    KrvEngineInterface engine{};
    engine.pfnDrawLineEx = DrawLineSample;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    // The globals outlive a test, so the count is cleared before the sheet can draw.
    g_nDrawn = 0;
    KRVDLG_PG_LINKLINE link{&m_line, 0xC0FFEE};
    // Black is not the colour the callback fills with, so a step that read no pixel fails the last
    // check.
    COLORREF crCentre = 0;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        HWND hPreview = FindControlAnyState(pSheet->m_hWnd, IDC_LINE_PREVIEW);
        ASSERT_NE(hPreview, nullptr);
        (void)LumoraRenderWindow(pSheet->m_hWnd);
        // The preview's rectangle comes in screen coordinates, while the pixel is read in the
        // sheet's client coordinates. The centre is therefore converted first, and only after the
        // sheet has been rendered.
        RECT rc{};
        ::GetWindowRect(hPreview, &rc);
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ScreenToClient(pSheet->m_hWnd, &pt);
        crCentre = LumoraGetWindowPixel(pSheet->m_hWnd, pt.x, pt.y);
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetPgLinkLineAttr", &link), 0);
    EXPECT_GT(g_nDrawn, 0);
    // The context given in the export's record must reach the callback unchanged.
    EXPECT_EQ(g_dwDrawnContext, 0xC0FFEEu);
    EXPECT_EQ(crCentre, RGB(0x12, 0x34, 0x56));
}

} // namespace pg_attrib_exports_test

namespace pg_attrib_exports_test {

TEST_F(PgAttribExportsTest, TheCoordinateSheetGroupsItsLinesAndWritesItsLabelBitsAndValues)
{
    KRVPG_COORD_BLOCK coord{};
    // This value and reserved[7] below are marks in parts of the block the sheet has no business
    // with; both must survive OK.
    coord.dwHostValue = 0x600D;
    coord.values.bXAxisShown = 1;
    coord.values.fXInterval = 10.0f;
    coord.values.fYInterval = 10.0f;
    coord.reserved[7] = 0xAB;
    LineAttr lines[kCoordLineCount]{};
    QLArrow xArrow{}, yArrow{};
    // Bit 0 of byX hides the X labels when set. 0x06 has it clear, so the labels start shown, and
    // the click on the X box must turn the low three bits into 0x07.
    BYTE byX = 0x06, byY = 0x06, byCommon = 0x03;
    // The line pointers start out null and are filled in by the loop below, which must run before
    // the export is called.
    KRVDS_PG_COORD_ATTR attr{&coord, {}, &xArrow, &yArrow, &byX, &byY, &byCommon, 0};
    for (int n = 0; n < kCoordLineCount; ++n)
        attr.arrLines[n] = &lines[n];
    std::vector<CString> arrTexts;
    CString strTitle;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        strTitle = ControlText(pSheet->m_hWnd);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"刻度标注"));
        ::SendMessageW(FindControl(pSheet->m_hWnd, IDC_AXIS_DRAW_X), BM_CLICK, 0, 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetPgCoordAttr", &attr), 1);
    EXPECT_EQ(strTitle, CString(u"坐标轴属性"));
    const std::vector<CString> arrExpected = {u"坐标轴属性", u"线型", u"横轴", u"纵轴", u"横轴刻度", u"纵轴刻度",
                                              u"大刻度竖直栅格", u"小刻度竖直栅格", u"大刻度水平栅格", u"小刻度水平栅格",
                                              u"刻度标注"};
    EXPECT_EQ(arrTexts, arrExpected);
    // The X labels were shown (bit 0 clear) and are hidden now; bits 1 and 2 stay.
    EXPECT_EQ(byX & 0x07, 0x07);
    // Clicking the X box must leave the two bits common to both axes as they were.
    EXPECT_EQ(byCommon & 0x03, 0x03);
    EXPECT_EQ(coord.dwHostValue, 0x600Du);
    EXPECT_EQ(coord.values.bXAxisShown, 1);
    EXPECT_EQ(coord.reserved[7], 0xAB);
}

} // namespace pg_attrib_exports_test
