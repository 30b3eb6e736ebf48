/*
 * Covers the point list page at three levels: its text parser and formatter alone, the page with
 * its edit field, and the two modal entry points EditPointList and ShowMultiLineProperties. Text
 * typed into the field becomes points when the field loses the focus, so the tests set the text
 * and then send EN_KILLFOCUS by hand. The modal tests queue a step before the call, since the call
 * does not return until the sheet closes. The polyline sheet works on a fake target that records
 * what is handed back.
 */
#include "graphics/DPointListDlg.h"

#include <vector>

#include "graphics/LineAttr.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace dpoint_list_dlg_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

struct ParseCase {
    const char16_t* pszText;
    std::vector<DPOINT> arrPoints;
};

TEST(DPointListDlgParse, ALineGivesAPointOnlyWhenItEndsInItsSecondNumber)
{
    // A run of separators counts as one, and letters separate too: 1e5 is the point (1, 5), not
    // 100000. Text before the first number or after the second, even a single blank, drops the
    // line. A number ends at its second dot, so 1..2,3 gives 1 and 3.
    const ParseCase kCases[] = {
        {u"3.5,\t-1", {{3.5, -1}}},
        {u"1,2,3", {}},
        {u"1,2", {{1, 2}}},
        {u"1, 2", {{1, 2}}},
        {u"1\t2", {{1, 2}}},
        {u"1,2 ", {}},
        {u"1,2;", {}},
        {u" 1,2", {}},
        {u"1e5", {{1, 5}}},
        {u"1..2,3", {{1, 3}}},
        {u"1,2\r\n\r\n3,4", {{1, 2}, {3, 4}}},
        {u"", {}},
    };
    for (const ParseCase& c : kCases) {
        // The trace shows the text's length, which several cases share: 1,2 and 1e5 both have
        // three characters.
        SCOPED_TRACE(CString(c.pszText).GetLength());
        const std::vector<DPOINT> arr = CDPointListDlg::ParsePoints(c.pszText);
        // Must stop the test on a mismatch, as the loop below indexes both arrays by the same
        // count.
        ASSERT_EQ(arr.size(), c.arrPoints.size());
        for (size_t i = 0; i < arr.size(); ++i) {
            EXPECT_DOUBLE_EQ(arr[i].x, c.arrPoints[i].x);
            EXPECT_DOUBLE_EQ(arr[i].y, c.arrPoints[i].y);
        }
    }
}

TEST(DPointListDlgParse, ParsingStopsAtTheLimitOfPoints)
{
    CString strText;
    // Five lines more than the limit; the surplus is dropped and the points before it are kept.
    for (int i = 0; i < kMaxPointListPoints + 5; ++i)
        strText += u"1,2\n";
    EXPECT_EQ(CDPointListDlg::ParsePoints(strText).size(), static_cast<size_t>(kMaxPointListPoints));
}

TEST(DPointListDlgParse, PointsAreWrittenWithACommaASpaceAndATab)
{
    const DPOINT pt{3.5, -1};
    EXPECT_EQ(CDPointListDlg::FormatPoints(&pt, 1), CString(u"3.500000, \t-1.000000\r\n"));
}

class DPointListDlgTest : public pagetest::PageTest {};

TEST_F(DPointListDlgTest, ThePageShowsItsPointsAndKeepsThemWhenATextHasNone)
{
    const DPOINT arrPoints[] = {{0, 0}, {1.5, -2}};
    CDPointListDlg page;
    page.SetPoints(arrPoints, 2);
    CreatePage(page, IDD_POINT_LIST);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_POINT_LIST_EDIT),
              CString(u"0.000000, \t0.000000\r\n1.500000, \t-2.000000\r\n"));
    DPOINT* pResult = nullptr;
    int nCount = 0;
    ASSERT_TRUE(page.GetResult(&pResult, &nCount));
    ASSERT_EQ(nCount, 2);
    EXPECT_DOUBLE_EQ(pResult[1].y, -2.0);

    // A text without a single point leaves the previous two in place instead of emptying the list.
    Type(page.m_hWnd, IDC_POINT_LIST_EDIT, u"nothing here");
    Notify(page.m_hWnd, IDC_POINT_LIST_EDIT, EN_KILLFOCUS);
    // The result is fetched again after each edit, so no pointer from before the edit is used.
    ASSERT_TRUE(page.GetResult(&pResult, &nCount));
    EXPECT_EQ(nCount, 2);
    Type(page.m_hWnd, IDC_POINT_LIST_EDIT, u"7,8");
    Notify(page.m_hWnd, IDC_POINT_LIST_EDIT, EN_KILLFOCUS);
    ASSERT_TRUE(page.GetResult(&pResult, &nCount));
    ASSERT_EQ(nCount, 1);
    EXPECT_DOUBLE_EQ(pResult[0].x, 7.0);
}

TEST_F(DPointListDlgTest, EditPointListOnAnEmptyTextGivesNoPoints)
{
    // Sized for the largest list the parser can deliver, as the function gets no capacity with the
    // pointer.
    std::vector<DPOINT> arr(kMaxPointListPoints);
    int nCount = 5;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    EXPECT_EQ(EditPointList(arr.data(), &nCount), 0);
    // The count tells the two zero returns apart: OK without points sets it to -1, while Cancel,
    // tested last, leaves the 5 it came in with.
    EXPECT_EQ(nCount, -1);

    nCount = 5;
    Host().QueueStep([] {
        HWND hSheet = ::GetActiveWindow();
        HWND hEdit = ::GetWindow(hSheet, GW_CHILD);
        // The field belongs to the page, a child of the sheet, so the sheet's children are
        // searched for the one that holds it. The notification must go to that page for the new
        // text to be read.
        for (HWND h = hEdit; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (HWND hField = ::GetDlgItem(h, IDC_POINT_LIST_EDIT)) {
                ::SetWindowTextW(hField, u"1,2\n3,4");
                Notify(h, IDC_POINT_LIST_EDIT, EN_KILLFOCUS);
            }
        }
        Host().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
    EXPECT_EQ(EditPointList(arr.data(), &nCount), 1);
    ASSERT_EQ(nCount, 2);
    EXPECT_DOUBLE_EQ(arr[1].x, 3.0);

    nCount = 5;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); });
    EXPECT_EQ(EditPointList(arr.data(), &nCount), 0);
    EXPECT_EQ(nCount, 5);
}

// A polyline as the sheet sees it.
class CFakePolyline : public IMultiLinePropertyTarget {
public:
    int GetPointCount() const override { return static_cast<int>(m_arrPoints.size()); }
    const DPOINT* GetPoints() const override { return m_arrPoints.data(); }
    void SetPoints(const DPOINT* pPoints, int nCount) override
    {
        // A null pointer or a negative count changes nothing; a count of 0 with a valid pointer
        // empties the line.
        if (pPoints == nullptr || nCount < 0)
            return;
        m_arrPoints.assign(pPoints, pPoints + nCount);
    }
    LineAttr* GetLineStyle() override { return &m_line; }
    void SetSegmentLineStyle(int nSegment, const LineAttr& line) override
    {
        // The size follows the latest index, so calls for segments 0 and 1 leave two entries; a
        // lower index after a higher one would cut the record short.
        m_arrSegments.resize(static_cast<size_t>(nSegment) + 1);
        m_arrSegments[static_cast<size_t>(nSegment)] = line;
    }
    int GetFirstPointRadius() const override { return m_nRadius; }
    void SetPointRadius(int nRadius) override { m_nRadius = nRadius; }
    int GetRotation() const override { return m_nRotation; }
    void SetRotation(int nAngle) override { m_nRotation = nAngle; }

    std::vector<DPOINT> m_arrPoints{{0, 0}, {1, 1}, {2, 0}};
    std::vector<LineAttr> m_arrSegments;
    LineAttr m_line;
    int m_nRadius = 1024;  // one inch
    int m_nRotation = 4500;
};

TEST_F(DPointListDlgTest, ThePolylineSheetHandsTheLineStyleToEachSegmentAndTheRadiusToThePoints)
{
    CFakePolyline line;
    line.m_line.crColor = RGB(10, 20, 30);
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    EXPECT_EQ(ShowMultiLineProperties(&line, TRUE), 1);
    // Three points make two segments, and the last one has received the colour of the line as a
    // whole.
    ASSERT_EQ(line.m_arrSegments.size(), 2u);
    EXPECT_EQ(line.m_arrSegments[1].crColor, RGB(10, 20, 30));
    EXPECT_EQ(line.m_nRadius, 1024);  // 2540 hundredths of a millimetre and back
    EXPECT_EQ(line.m_arrPoints.size(), 3u);

    // Cancel runs on the target the first sheet has already changed, and the rotation still has
    // its starting value.
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); });
    EXPECT_EQ(ShowMultiLineProperties(&line, TRUE), 0);
    EXPECT_EQ(line.m_nRotation, 4500);
}

} // namespace dpoint_list_dlg_test
