#pragma once
// A page group list in a headless main window over a new document of a few slides. The
// container's view stand-in tells the list of every new current page, as the editing view
// does, and the main window records the commands the list sends it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/BriefBar.h"
#include "view/PageGroupCtrl.h"

namespace page_group_test {

// The main window: keeps every command sent to it.
class CCommandFrame : public CFrameWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg == WM_COMMAND) {
            m_arrCommands.push_back(LOWORD(wParam));
            *pResult = 0;
            return TRUE;
        }
        return CFrameWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
    }
    std::vector<UINT> m_arrCommands;
};

// What the container tells the editing view; the brief pane hears of the new page.
class CListNotifyingView : public CPageContainerView {
public:
    void DeselectAll() override {}
    void SelectOnly(CDrawableObj*) override {}
    void Select(CDrawableObj*) override {}
    void ReturnToSelectionTool() override {}
    void ScrollToPage(int) override {}
    void InvalidateView() override {}
    void NotifyBriefPane(int nPage) override
    {
        if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
            m_pList->SendMessage(kMsgPageGroupSelectPage, 0, nPage);
    }
    void StopMotions() override {}
    POINT GetPageOrigin() override { return POINT{0, 0}; }
    POINT ClientToPage(POINT pt) override { return pt; }
    BOOL IsShowRunning() override { return FALSE; }
    RECT GetVisiblePageRect() override { return RECT{0, 0, 0, 0}; }
    void ScrollToPoint(POINT) override {}

    CWnd* m_pList = nullptr;
};

// The slide menus are shown by resource id; the group menu is tracked through the host.
class CRecordingMenus : public CContextMenuManager {
public:
    BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage, BOOL bRightAlign) override
    {
        m_arrShown.push_back(uiMenuResId);
        return CContextMenuManager::ShowPopupMenu(uiMenuResId, x, y, pWndOwner, bOwnMessage, bRightAlign);
    }
    std::vector<UINT> m_arrShown;
};

class PageGroupCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        LumoraResetInputState();
        RegisterObjectTypes();
        afxContextMenuManager = &m_menus;
    }
    void TearDown() override
    {
        afxContextMenuManager = nullptr;
        m_app.m_pMainWnd = nullptr;
        if (Slides() != nullptr)
            Slides()->SetView(nullptr);
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        m_pDoc.reset();
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    // A new document with nSlides empty slides; the pages whose index is in arrGroupStarts
    // start groups titled "组<index>".
    void MakeDocument(int nSlides, const std::vector<int>& arrGroupStarts = {})
    {
        m_list.SetContainer(nullptr);
        m_pDoc = std::make_unique<CQLDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        CRichTextObj* pSlides = Slides();
        ASSERT_NE(pSlides, nullptr);
        // Only the listed pages start groups, not the new document's first slide.
        pSlides->GetPage(0)->SetGroupStart(FALSE);
        while (pSlides->GetPageCount() < nSlides)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        // Two master pairs.
        CRichTextObj* pMasters = Container(kContainerSlideMasters);
        ASSERT_NE(pMasters, nullptr);
        while (pMasters->GetPageCount() < 4)
            pMasters->InsertEmptyPage(pMasters->GetPageCount() - 1);
        for (int nPage : arrGroupStarts)
            StartGroup(pSlides, nPage, GroupTitle(nPage));
    }
    static CString GroupTitle(int nPage)
    {
        CString str;
        str.Format(u"组%d", nPage);
        return str;
    }
    static void StartGroup(CRichTextObj* pContainer, int nPage, const CString& strTitle)
    {
        CPageInfo* pPage = pContainer->GetPage(nPage);
        ASSERT_NE(pPage, nullptr);
        pPage->SetGroupStart(TRUE);
        pPage->SetGroupName(strTitle);
    }
    // The list, cx by cy, in a main window, showing the container of the kind.
    void MakeList(int cx, int cy, int nKind = kContainerSlides)
    {
        m_pFrame = new CCommandFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"list", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx + 40, cy + 40)));
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        LPCWSTR pszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
        ASSERT_TRUE(m_list.Create(pszClass, u"", kPageGroupCtrlStyle, CRect(0, 0, cx, cy), m_pFrame, kIdPageGroupCtrl));
        m_view.m_pList = &m_list;
        Slides()->SetView(&m_view);
        m_list.SetContainer(Container(nKind));
        m_list.SendMessage(kMsgPageGroupRebuild, 0, -1);
        m_list.SetFocus();
        CHeadlessHost::Get().PumpMessages();
    }

    CRichTextObj* Container(int nKind) const
    {
        CDocPageContainer* pContainer = m_pDoc != nullptr ? m_pDoc->GetPageContainer(nKind) : nullptr;
        return pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
    }
    CRichTextObj* Slides() const { return Container(kContainerSlides); }
    const std::vector<CPageGroupCtrl::ITEM>& Items() const { return m_list.GetItems(); }
    int ItemOf(int nPage) const { return m_list.ItemOfPage(nPage); }
    POINT Centre(int nItem) const
    {
        const RECT& rc = Items()[static_cast<size_t>(nItem)].rect;
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    POINT PageCentre(int nPage) const { return Centre(ItemOf(nPage)); }
    void Mouse(UINT nMsg, POINT pt, UINT nFlags = 0) { m_list.SendMessage(nMsg, nFlags, MAKELPARAM(pt.x, pt.y)); }
    void Click(POINT pt, UINT nFlags = 0)
    {
        Mouse(WM_LBUTTONDOWN, pt, nFlags | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, pt, nFlags);
    }
    // Presses on the page, moves to the point in steps and releases there.
    void Drag(int nPage, POINT ptTo, UINT nFlags = 0)
    {
        const POINT ptFrom = PageCentre(nPage);
        Mouse(WM_LBUTTONDOWN, ptFrom, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, POINT{ptFrom.x, ptFrom.y + 8}, MK_LBUTTON | nFlags);
        Mouse(WM_MOUSEMOVE, ptTo, MK_LBUTTON | nFlags);
        Mouse(WM_LBUTTONUP, ptTo, nFlags);
    }
    void Key(UINT vk) { m_list.SendMessage(WM_KEYDOWN, vk, 0); }
    std::vector<int> Selection() const { return m_list.GetSelection(); }
    int CurrentPage() const { return Slides()->GetCurPageIndex(); }
    std::vector<LONG> PageIds() const
    {
        std::vector<LONG> arr;
        for (int i = 0; i < Slides()->GetPageCount(); ++i)
            arr.push_back(Slides()->GetPage(i)->GetPageId());
        return arr;
    }
    // The labels of the items in order: a header's title, a page's "group.number".
    std::vector<CString> Labels() const
    {
        std::vector<CString> arr;
        for (const CPageGroupCtrl::ITEM& item : Items()) {
            CString str;
            if (item.nPage < 0)
                str = CString(u"[") + item.szTitle + u"]";
            else
                str.Format(u"%d.%d", item.nGroup, item.nNumber);
            arr.push_back(str);
        }
        return arr;
    }

    CWinApp m_app{u"Lumora"};
    CRecordingMenus m_menus;
    CListNotifyingView m_view;
    std::unique_ptr<CQLDoc> m_pDoc;
    CCommandFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CPageGroupCtrl m_list;
};

} // namespace page_group_test
