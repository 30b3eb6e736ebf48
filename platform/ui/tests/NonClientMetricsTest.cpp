/*
 * Checks that SystemParametersInfoW fills the non-client metrics with the same scroll bar width
 * and dialog font that the other system calls report, and refuses a missing record or one of the
 * wrong size.
 */
#include "platform/ui/NonClientMetrics.h"

#include <gtest/gtest.h>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"

namespace {

TEST(NonClientMetrics, TheRecordCarriesTheBarSizesAndTheDialogFontAndIsCheckedForSize)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 100;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    // The call checks this field, so it must be set before the record can be filled.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    LOGFONTW lf{};
    ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf), 0);
    EXPECT_EQ(CString(metrics.lfMessageFont.lfFaceName), CString(lf.lfFaceName));
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, lf.lfHeight);
}

} // namespace
