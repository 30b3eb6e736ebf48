// The coordinate system's sheet "坐标轴属性" as the board opens it with nothing selected: the
// coordinate page writes what was typed on OK even before any preview paint (the rotation in
// whole degrees, lengths in 1/100 mm, grid modes), leaves untouched values as they were stored
// and puts everything back on Cancel; the axis label page packs its three bytes.

#include <gtest/gtest.h>

#include "Pg/curves/AgCoordinateAttiDlg.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgSheetFixture.h"

namespace agcoordpagetest {

using namespace pgtest;
using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

constexpr int kCoordPage = 0;
constexpr int kLabelPage = 9;

class AgCoordinateSheet : public PgSheetFixture<PgPoint> {
protected:
    static HWND Page(int nIndex)
    {
        CPropertyPage* pPage = Sheet()->GetPageEntry(nIndex).pPage;
        Sheet()->GetTree().SelectItem(FindItem(pPage));
        return pPage->m_hWnd;
    }
    static HTREEITEM FindItem(CPropertyPage* pPage)
    {
        CTreeCtrl& tree = Sheet()->GetTree();
        for (HTREEITEM h = tree.GetRootItem(); h != nullptr;) {
            if (reinterpret_cast<CPropertyPage*>(tree.GetItemData(h)) == pPage)
                return h;
            HTREEITEM hNext = tree.GetChildItem(h);
            if (hNext == nullptr)
                hNext = tree.GetNextSiblingItem(h);
            if (hNext == nullptr && tree.GetParentItem(h) != nullptr)
                hNext = tree.GetNextSiblingItem(tree.GetParentItem(h));
            h = hNext;
        }
        return nullptr;
    }
    static void Click(HWND hPage, UINT nID)
    {
        ::CheckDlgButton(hPage, static_cast<int>(nID), ::IsDlgButtonChecked(hPage, static_cast<int>(nID)) ? 0 : 1);
        Notify(hPage, nID, BN_CLICKED);
    }
    static inline CPgCollect* s_pBoard = nullptr;
    static inline CString s_strText;
    static inline int s_nSeen = 0;
};

TEST_F(AgCoordinateSheet, WhatIsTypedReachesTheCoordinateSystemOnOkEvenBeforeAnyPaint)
{
    s_pBoard = m_pBoard;
    Host().QueueStep([] {
        HWND hPage = Page(kCoordPage);
        Type(hPage, IDC_COORD_ROTATION, u"30.7");
        Type(hPage, IDC_COORD_X_INTERVAL, u"-5");
        s_strText = ItemText(hPage, IDC_COORD_X_INTERVAL);
        Click(hPage, IDC_COORD_X_MINOR_GRID);
        s_nSeen = s_pBoard->GetRotationAngle();
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->EditProperties());
    EXPECT_TRUE(s_strText == CString(u"5.0 毫米")) << "a negative interval turns positive in its edit";
    EXPECT_EQ(s_nSeen, 0) << "nothing was painted before OK";
    EXPECT_EQ(m_pBoard->GetRotationAngle(), 33000) << "30.7 degrees reach it as -30 whole degrees";
    EXPECT_EQ(m_pBoard->Settings().nXUnitLength, 500);
    EXPECT_EQ(m_pBoard->Settings().byVerticalGrid, 2) << "the minor grid alone";
    EXPECT_EQ(m_pBoard->Settings().byHorizontalGrid, 0);

    // The minor grid shows the major grid box checked as well.
    Host().QueueStep([] {
        HWND hPage = Page(kCoordPage);
        s_nSeen = static_cast<int>(::IsDlgButtonChecked(hPage, IDC_COORD_X_MAJOR_GRID) * 10 +
                                   ::IsDlgButtonChecked(hPage, IDC_COORD_X_MINOR_GRID));
        s_strText = ItemText(hPage, IDC_COORD_ROTATION);
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->EditProperties());
    EXPECT_EQ(s_nSeen, 11);
    EXPECT_TRUE(s_strText == CString(u"30.0 度"));
}

// Stored values that the page shows rounded (a rotation with a fraction of a degree, lengths in
// hundredths, an increment of many digits) come back unchanged from an untouched OK.
TEST_F(AgCoordinateSheet, AnUntouchedOkLeavesEveryStoredValueAsItWas)
{
    PgCoordSettings& s = m_pBoard->Settings();
    m_pBoard->SetRotationAngle(33050);
    s.nXUnitLength = 1234;
    s.nTickLength = 99;
    s.nOriginOffsetX = -777;
    s.dXScale = 0.123456789012345678;
    s.byXAxisShown = 2;
    const PgCoordSettings before = s;
    Host().QueueStep([] {
        (void)Page(kCoordPage);
        (void)Page(kLabelPage);
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->EditProperties());
    EXPECT_EQ(m_pBoard->GetRotationAngle(), 33050);
    EXPECT_EQ(s.nXUnitLength, before.nXUnitLength);
    EXPECT_EQ(s.nTickLength, before.nTickLength);
    EXPECT_EQ(s.nOriginOffsetX, before.nOriginOffsetX);
    EXPECT_EQ(s.dXScale, before.dXScale);
    EXPECT_EQ(s.byXAxisShown, 2);
    EXPECT_EQ(s.byXLabelFlags, before.byXLabelFlags);
    EXPECT_EQ(s.byLabelFormat, before.byLabelFormat);
}

TEST_F(AgCoordinateSheet, CancelPutsBackTheRotationAndTheOffsetsThePageHadWritten)
{
    m_pBoard->SetRotationAngle(1500);
    const LONG nOffset = m_pBoard->Settings().nOriginOffsetY;
    s_pBoard = m_pBoard;
    Host().QueueStep([] {
        HWND hPage = Page(kCoordPage);
        Type(hPage, IDC_COORD_ROTATION, u"45");
        Type(hPage, IDC_COORD_Y_OFFSET, u"12");
        (void)Page(kLabelPage);  // leaving the page writes its values
        s_nSeen = s_pBoard->GetRotationAngle();
        EndSheet(IDCANCEL);
    });
    EXPECT_FALSE(m_pBoard->EditProperties());
    EXPECT_EQ(s_nSeen, 31500) << "the page wrote -45 degrees when it was left";
    EXPECT_EQ(m_pBoard->GetRotationAngle(), 1500);
    EXPECT_EQ(m_pBoard->Settings().nOriginOffsetY, nOffset);
}

// A minor count outside 0..1000 shows the platform's prompt on OK and the sheet stays open.
TEST_F(AgCoordinateSheet, AMinorCountAboveAThousandKeepsTheSheetOpen)
{
    const LONG nCount = m_pBoard->Settings().nXSubdivisions;
    Host().QueueStep([] {
        HWND hPage = Page(kCoordPage);
        Type(hPage, IDC_COORD_X_MINOR_COUNT, u"1001");
        EndSheet(IDOK);
        s_nSeen = Sheet() != nullptr ? 1 : 0;
        Type(hPage, IDC_COORD_X_MINOR_COUNT, u"7");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->EditProperties());
    EXPECT_EQ(s_nSeen, 1);
    EXPECT_NE(nCount, 7);
    EXPECT_EQ(m_pBoard->Settings().nXSubdivisions, 7);
    bool bPrompted = false;
    for (const auto& box : Host().GetMessageBoxes())
        bPrompted = bPrompted || box.strText == CString(u"请输入一个在 0 和 1000 之间的整数。");
    EXPECT_TRUE(bPrompted);
}

TEST_F(AgCoordinateSheet, TheLabelPagePacksTheFontSizeIntoBothBytesAndKeepsTheOtherBits)
{
    PgCoordSettings& s = m_pBoard->Settings();
    s.byXLabelFlags = 0x06;   // bits 1 and 2 are not the page's
    s.byYLabelFlags = 0x09;   // no Y labels, actual values
    s.byLabelFormat = 0x23;   // 2 decimals, bits 0 and 1 not the page's
    Host().QueueStep([] {
        HWND hPage = Page(kLabelPage);
        s_nSeen = pagetest::IsEnabled(hPage, IDC_AXIS_DECIMALS) ? 1 : 0;
        Type(hPage, IDC_AXIS_FONT_SIZE, u"200");
        Click(hPage, IDC_AXIS_X_ABOVE);
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->EditProperties());
    EXPECT_EQ(s_nSeen, 1) << "X labels are drawn";
    EXPECT_EQ(s.byXLabelFlags, 0x86) << "200 & 15 = 8 in the upper bits; counted X labels";
    EXPECT_EQ(s.byYLabelFlags, 0xC9) << "200 >> 4 = 12 in the upper bits";
    EXPECT_EQ(s.byLabelFormat, 0x27) << "X above; the low bits kept";
    EXPECT_EQ(m_pBoard->GetLabelFontSize(), 200);

    // With both label boxes cleared the decimals and the size are disabled.
    Host().QueueStep([] {
        HWND hPage = Page(kLabelPage);
        Click(hPage, IDC_AXIS_DRAW_X);
        s_nSeen = (pagetest::IsEnabled(hPage, IDC_AXIS_DECIMALS) ? 1 : 0) + (pagetest::IsEnabled(hPage, IDC_AXIS_FONT_SIZE) ? 2 : 0) +
                  (pagetest::IsEnabled(hPage, IDC_AXIS_X_ABOVE) ? 4 : 0);
        EndSheet(IDCANCEL);
    });
    EXPECT_FALSE(m_pBoard->EditProperties());
    EXPECT_EQ(s_nSeen, 0);
    EXPECT_EQ(s.byXLabelFlags, 0x86) << "Cancel stores nothing";
}

} // namespace agcoordpagetest
