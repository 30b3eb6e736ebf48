/*
 * Checks buffered painting by reading pixels back from a window, and the case without a window,
 * where the buffer class hands out the original context. The test window paints two colours in
 * OnPaint and notes whether a buffer was used.
 */
#include "platform/ui/MemDC.h"

#include <gtest/gtest.h>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// Paints its left half red and its right half blue through the buffer.
class CBufferedWnd : public CWnd {
public:
    BOOL m_bWasBuffered = FALSE;
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Declared after dc, so it is destroyed first: the buffer reaches the paint context while
        // that still exists.
        CMemDC memory(dc, this);
        m_bWasBuffered = memory.IsMemDC();
        memory.GetDC().FillSolidRect(CRect(0, 0, rc.Width() / 2, rc.Height()), RGB(255, 0, 0));
        memory.GetDC().FillSolidRect(CRect(rc.Width() / 2, 0, rc.right, rc.Height()), RGB(0, 0, 255));
    }
    // Claims the erasing without doing any, so the pixels read come from OnPaint.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBufferedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class MemDCTest : public BarsTest {};

TEST_F(MemDCTest, ThePaintingReachesTheWindowThroughTheBuffer)
{
    CBufferedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TestWindowClass(), u"buffered", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    LumoraRenderWindow(wnd.m_hWnd);
    EXPECT_TRUE(wnd.m_bWasBuffered);
    CRect rc;
    wnd.GetClientRect(&rc);
    // The client area is 120 by 80 and splits at x = 60: (2, 2) is red and (118, 78) is blue.
    EXPECT_EQ(LumoraGetWindowPixel(wnd.m_hWnd, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(LumoraGetWindowPixel(wnd.m_hWnd, rc.right - 2, rc.bottom - 2), RGB(0, 0, 255));
    wnd.DestroyWindow();
}

TEST_F(MemDCTest, WithoutAWindowTheDrawingGoesStraightOntoTheContext)
{
    CBufferedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TestWindowClass(), u"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    CClientDC dc(&wnd);
    {
        // The inner block ends memory before dc, whose context it refers to.
        CMemDC memory(dc, nullptr);
        EXPECT_FALSE(memory.IsMemDC());
        EXPECT_EQ(&memory.GetDC(), static_cast<CDC*>(&dc));
    }
    wnd.DestroyWindow();
}

} // namespace
} // namespace barstest
