/*
 * Checks the object that keeps screen metrics, version flags, fonts, brushes and colour pens: what
 * it holds once constructed, what UpdateSysColors refreshes and what Release clears. System
 * colours and metrics are shared beyond a single test, so the test that changes them puts them
 * back.
 */
#include "view/UiResources.h"

#include <gtest/gtest.h>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/SystemMetrics.h"

namespace ui_resources_test {

// Asks GDI for the pen's colour, so the tests compare the pen itself and not a stored value. If
// the query fails, the expectation is recorded and the zeroed structure yields 0.
COLORREF PenColor(HPEN hPen)
{
    LOGPEN lp{};
    EXPECT_EQ(::GetObjectW(hPen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
    return lp.lopnColor;
}

// Sets one system colour for the test and puts it back.
class CSysColorScope {
public:
    // The old colour is read in the initialiser list, before the body sets the new one.
    CSysColorScope(int nIndex, COLORREF color) : m_nIndex(nIndex), m_old(::GetSysColor(nIndex))
    {
        ::SetSysColors(1, &m_nIndex, &color);
    }
    ~CSysColorScope() { ::SetSysColors(1, &m_nIndex, &m_old); }

private:
    int m_nIndex;
    COLORREF m_old;
};

TEST(UiResources, ReadsTheScreenAndTheVersionOnce)
{
    UiResources res;
    EXPECT_EQ(res.m_cxBorder2, 2 * ::GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(res.m_cxFrame, ::GetSystemMetrics(SM_CYFRAME));
    EXPECT_EQ(res.m_cxScreen, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(res.m_cxPixelsPerInch, 0);
    // The major number sits in the high word and the minor in the low word: 6 * 65536 + 1 =
    // 393217.
    EXPECT_EQ(res.m_nWinVersion, (6 << 16) | 1);
    EXPECT_TRUE(res.m_bWinNT);
    EXPECT_TRUE(res.m_bWin4);
    EXPECT_FALSE(res.m_bNotWin4 || res.m_bWin95 || res.m_bWin32s || res.m_bWin2000 || res.m_bWinXP);
    for (HBRUSH hBrush : res.m_arrPatternBrushes)
        EXPECT_NE(hBrush, nullptr);
    EXPECT_NE(res.m_hcurArrow, nullptr);
    EXPECT_NE(res.m_hcurSizeNWSE, nullptr);

    LOGFONTW lf{};
    ASSERT_GT(::GetObjectW(res.m_arrNumberFonts[0], sizeof(lf), &lf), 0);
    // A negative height asks GDI for a character height, without internal leading, where a
    // positive one would mean the cell height.
    EXPECT_EQ(lf.lfHeight, -9);
    EXPECT_EQ(CString(lf.lfFaceName), CString(u"Times New Roman"));
    ASSERT_GT(::GetObjectW(res.m_hInterfaceFont, sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
}

TEST(UiResources, PensAndColoursFollowAColourChangeWhileMetricsStay)
{
    UiResources res;
    const int nScrollWidth = res.m_cxVScroll;
    // The system metric is raised by 7 after the object has read its own, so an update that read
    // metrics again would show up as a changed m_cxVScroll.
    const int nOldMetric = ::GetSystemMetrics(SM_CXVSCROLL);
    ::LumoraSetSystemMetric(SM_CXVSCROLL, nOldMetric + 7);
    {
        CSysColorScope face(COLOR_BTNFACE, RGB(200, 10, 20));
        CSysColorScope text(COLOR_WINDOWTEXT, RGB(1, 2, 3));
        res.UpdateSysColors();
        EXPECT_EQ(res.m_clrBtnFace, RGB(200, 10, 20));
        EXPECT_EQ(g_clrBtnFace, RGB(200, 10, 20));
        EXPECT_EQ(PenColor(res.m_hpenBtnFace), RGB(200, 10, 20));
        EXPECT_EQ(PenColor(res.m_hpenWindowText), RGB(1, 2, 3));
        EXPECT_EQ(PenColor(res.m_hpenDotted), RGB(1, 2, 3));
        EXPECT_EQ(res.m_cxVScroll, nScrollWidth);
    }
    ::LumoraSetSystemMetric(SM_CXVSCROLL, nOldMetric);
    // The scopes above have put the system colours back, but the global still holds the test
    // colour until this second update.
    res.UpdateSysColors();
    EXPECT_EQ(g_clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
}

// The handles are expected to read null and not just be deleted, so a stale one cannot be picked
// up later.
TEST(UiResources, ReleaseLeavesNothingOwnedBehind)
{
    UiResources res;
    res.Release();
    EXPECT_EQ(res.m_hpenBtnShadow, nullptr);
    EXPECT_EQ(res.m_hbrFace, nullptr);
    EXPECT_EQ(res.m_hInterfaceFont, nullptr);
    // The stock font is the system's and stays usable.
    EXPECT_EQ(res.m_hFixedFont, static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT)));
    res.Release();   // a second release is harmless
}

} // namespace ui_resources_test
