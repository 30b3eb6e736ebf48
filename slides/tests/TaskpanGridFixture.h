#pragma once
// The slide pane grids in a headless main window that records the slide actions it is sent
// and fills each thumbnail it is asked for with a colour of the request's code. The task pane
// data's lists are emptied before and after each test.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanThumbnailGrid.h"

namespace taskpan_grid_test {

constexpr UINT kIdGrid = 4711;

inline COLORREF ThumbnailColor(int nCode)
{
    switch (nCode) {
    case taskpan_action::kDrawLayout: return RGB(200, 0, 0);
    case taskpan_action::kDrawTemplate: return RGB(0, 200, 0);
    default: return RGB(0, 0, 200);
    }
}

struct SlideRequest {
    int nCode = 0;
    LPARAM lParam = 0;
};

struct ThumbnailRequest {
    int nCode = 0;
    LPARAM lData = 0;
    CRect rc;
};

// The main window: the requests of codes 0-25 are kept; a thumbnail request fills its
// rectangle one pixel in, so that the item's black frame still shows around it.
class CSlideActionFrame : public CFrameWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg != WM_SLIDE_ACTION)
            return CFrameWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
        const int nCode = static_cast<int>(wParam);
        *pResult = 0;
        if (nCode < taskpan_action::kDrawLayout) {
            m_arrRequests.push_back({nCode, lParam});
            return TRUE;
        }
        const auto* pRecord = reinterpret_cast<const SLIDEACTIONRECORD*>(lParam);
        m_arrThumbnails.push_back({nCode, pRecord->lData, CRect(*pRecord->pRect)});
        CRect rc(*pRecord->pRect);
        rc.DeflateRect(1, 1);
        pRecord->pDC->FillSolidRect(&rc, ThumbnailColor(nCode));
        return TRUE;
    }
    std::vector<SlideRequest> m_arrRequests;
    std::vector<ThumbnailRequest> m_arrThumbnails;
};

// Keeps the entries of every menu it tracks: their ids (0 for separators) and checked state.
class CRecordingMenus : public CContextMenuManager {
public:
    struct Entry {
        UINT nID;
        BOOL bChecked;
    };
    UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) override
    {
        std::vector<Entry> arr;
        for (int i = 0; i < ::GetMenuItemCount(hmenuPopup); ++i) {
            const UINT nID = ::GetMenuItemID(hmenuPopup, i);
            arr.push_back({nID, (::GetMenuState(hmenuPopup, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) ? TRUE : FALSE});
        }
        m_arrShown.push_back(arr);
        return CContextMenuManager::TrackPopupMenu(hmenuPopup, x, y, pWndOwner, bRightAlign);
    }
    std::vector<std::vector<Entry>> m_arrShown;
};

class TaskpanGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        LumoraResetInputState();
        ClearPanData();
        afxContextMenuManager = &m_menus;
        m_pFrame = new CSlideActionFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 600)));
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
        afxContextMenuManager = nullptr;
        m_app.m_pMainWnd = nullptr;
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ClearPanData();
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    static void ClearPanData()
    {
        CSlidePanData* pData = GetSlidePanData();
        pData->LAYOUT.RemoveAll();
        pData->TEMPLATE.RemoveAll();
        pData->ClearSchemes();
        pData->SetLargePreview(0);
    }
    static void AddLayoutHeader(LPCWSTR pszName) { GetSlidePanData()->AddLayout({1, pszName, 0}); }
    static void AddLayouts(int nCount, int nFirstId)
    {
        for (int i = 0; i < nCount; ++i) {
            CString strName;
            strName.Format(u"版式%d", nFirstId + i);
            GetSlidePanData()->AddLayout({0, strName, nFirstId + i});
        }
    }
    // A scheme whose colours are clrBase, clrBase + 1, ...; its item's value.
    static int AddScheme(COLORREF clrBase)
    {
        SXCOLORSCHEME scheme;
        for (int i = 0; i < kColorSchemeColors; ++i)
            scheme.colors[i] = clrBase + static_cast<COLORREF>(i);
        const int nItem = GetSlidePanData()->AddScheme(u"配色方案", scheme);
        return GetSlidePanData()->SCHEMES[nItem].value;
    }

    // Makes the grid a child of the main window with a client of cx x cy pixels.
    void Place(CTaskpanThumbnailGrid& grid, int cx, int cy)
    {
        const int nBar = ::GetSystemMetrics(SM_CXVSCROLL);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx + nBar, cy), m_pFrame, kIdGrid));
        CRect rcClient;
        grid.GetClientRect(&rcClient);
        ASSERT_EQ(rcClient.Size(), CSize(cx, cy));
        grid.RecalcItemLayout();
    }
    static CPoint Centre(const CTaskpanThumbnailGrid& grid, int nItem) { return grid.GetItemRects()[nItem].CenterPoint(); }
    static CPoint OnButton(const CTaskpanThumbnailGrid& grid, int nItem) { return grid.GetButtonRect(nItem).CenterPoint(); }
    static void Mouse(CWnd& wnd, UINT nMsg, CPoint pt, UINT nFlags = 0)
    {
        wnd.SendMessage(nMsg, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    static void Click(CWnd& wnd, CPoint pt)
    {
        Mouse(wnd, WM_MOUSEMOVE, pt);
        Mouse(wnd, WM_LBUTTONDOWN, pt, MK_LBUTTON);
        Mouse(wnd, WM_LBUTTONUP, pt);
    }
    static void RightClick(CWnd& wnd, CPoint pt)
    {
        Mouse(wnd, WM_MOUSEMOVE, pt);
        Mouse(wnd, WM_RBUTTONDOWN, pt, MK_RBUTTON);
        Mouse(wnd, WM_RBUTTONUP, pt);
    }
    std::vector<SlideRequest>& Requests() { return m_pFrame->m_arrRequests; }
    std::vector<ThumbnailRequest>& Thumbnails() { return m_pFrame->m_arrThumbnails; }
    static size_t MenuCount() { return CHeadlessHost::Get().GetPopupMenus().size(); }

    CWinApp m_app{u"Lumora"};
    CRecordingMenus m_menus;
    CSlideActionFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace taskpan_grid_test
