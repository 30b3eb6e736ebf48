/*
 * Sets up and clears away everything a page view test runs on. SetUp puts the process-wide state
 * at known values, then MakeView makes the document, has a frame create the view through its
 * runtime class and settles the layout. Tests drive the view with messages and read back the
 * scroll bars, the container's page and what the overrides recorded. The bar and client helpers go
 * through m_pView, so MakeView must come first; Slides and ContainerPage need only MakeDocument.
 */
#pragma once
// A page view in a headless frame over a new document of a few slides, with a view class that
// records what the editing view would be told.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/PageSetupInfo.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

// A window standing for the page list: it records the page messages and update requests it gets.
class CRecordingWnd : public CWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg == kMsgPageListRefreshPage || nMsg == kMsgPageListSelectPage)
            m_arrMessages.push_back({nMsg, static_cast<int>(lParam)});
        return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI)
            m_arrUpdates.push_back(nID);
        // FALSE reports the request as not handled, so the sender can go on to other targets after
        // it is noted here.
        return FALSE;
    }
    struct Message {
        UINT nMsg;
        int nPage;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> m_arrMessages;
    std::vector<UINT> m_arrUpdates;
};

class CTestPageView : public CPageView {
    DECLARE_DYNCREATE(CTestPageView)
public:
    ~CTestPageView() override
    {
        // The active view is a global that outlives this object; it is cleared so it cannot
        // dangle, but only if another view has not taken its place.
        if (GetActivePageView() == this)
            SetActivePageView(nullptr);
    }
    void OnViewportChanged() override { ++m_nViewportChanges; }
    void DrawPage(CDC* pDC, const RECT* pPageRect, int nPageIndex) override
    {
        m_pLastDrawDC = pDC;
        m_nLastDrawnPage = nPageIndex;
        if (m_bHatchPage) {
            CBrush brush;
            brush.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
            pDC->FillRect(pPageRect, &brush);
        }
    }
    void PrintPage(CDC* pDC, CPrintInfo* pInfo, CUnitMapper* pMapper) override
    {
        // Read during the call because OnPrint has cleared these globals again by the time a test
        // can look.
        m_pPrintInfoWhilePrinting = GetPrintInfo();
        m_pPrintDCWhilePrinting = GetPrintDC();
        m_bPreviewWhilePrinting = IsPrintPreview();
    }
    CWnd* GetPageListWnd() override { return m_pPageList; }
    CWnd* GetPageListPane() override { return m_pPageList; }
    BOOL IsMotionRunning() override { return m_bMotionRunning; }
    void SetZoom(int nZoom) override
    {
        m_arrZooms.push_back(nZoom);
        CPageView::SetZoom(nZoom);
    }

    int m_nViewportChanges = 0;
    CRecordingWnd* m_pPageList = nullptr;
    BOOL m_bMotionRunning = FALSE;
    // Fills the page with a hatch, whose pattern shows how the brush origin was set.
    BOOL m_bHatchPage = FALSE;
    CDC* m_pLastDrawDC = nullptr;
    int m_nLastDrawnPage = -1;
    CPrintInfo* m_pPrintInfoWhilePrinting = nullptr;
    CDC* m_pPrintDCWhilePrinting = nullptr;
    BOOL m_bPreviewWhilePrinting = FALSE;
    std::vector<int> m_arrZooms;
};

class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        LumoraResetInputState();
        RegisterObjectTypes();
        SetPageOuterMargin(kDefaultPageOuterMargin, kDefaultPageOuterMargin);
    }
    void TearDown() override
    {
        // The handle is tested first because a frame deletes itself with its window, so m_pFrame
        // may dangle. The document goes only after the frame, whose view still refers to it.
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        m_pDoc.reset();
        SetPageOuterMargin(kDefaultPageOuterMargin, kDefaultPageOuterMargin);
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    // A new document with nSlides empty slides.
    void MakeDocument(int nSlides)
    {
        m_pDoc = std::make_unique<CQLDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        CRichTextObj* pSlides = Slides();
        ASSERT_NE(pSlides, nullptr);
        // The index passed is that of the last page: growing from 1 page to 3 passes 0, then 1. A
        // document that already has enough pages is left alone.
        while (pSlides->GetPageCount() < nSlides)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        // Tests that watch for page list refreshes need to start from an unmodified document.
        m_pDoc->SetModifiedFlag(FALSE);
    }
    // A frame of the given outer size whose only view is a page view at nZoom.
    void MakeView(int nSlides, int cx, int cy, int nZoom = kDefaultZoom)
    {
        MakeDocument(nSlides);
        m_pFrame = new CFrameWnd;
        CCreateContext context{RUNTIME_CLASS(CTestPageView), m_pDoc.get()};
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"page view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, cy),
                                     nullptr, nullptr, 0, &context));
        m_hFrame = m_pFrame->m_hWnd;
        m_pView = dynamic_cast<CTestPageView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        // This passes through the override, so m_arrZooms holds nZoom already; tests that compare
        // the list clear it first.
        m_pView->SetZoom(nZoom);
        // A bar that appears narrows the client; the second layout sees the final client.
        m_pView->UpdateScrollLayout();
        m_pView->UpdateScrollLayout();
        CHeadlessHost::Get().PumpMessages();
    }

    CRichTextObj* Slides() const
    {
        CDocPageContainer* pContainer = m_pDoc->GetPageContainer(1);
        return pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
    }
    int ContainerPage() const { return Slides()->GetCurPageIndex(); }
    SCROLLINFO Bar(int nBar) const
    {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        m_pView->GetScrollInfo(nBar, &si, SIF_ALL);
        return si;
    }
    int VertPos() const { return Bar(SB_VERT).nPos; }
    // The position half of wParam is 0, so this suits line, page and end codes but not thumb
    // codes.
    void VScroll(UINT nCode) { m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0); }
    CRect Client() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc;
    }
    // The span of positions each page owns on the vertical bar.
    int Span() const
    {
        const RECT& rc = m_pView->GetCanvasRect();
        // A 750 pixel canvas in a 450 pixel client gives 300, so page 1 owns positions 300 to 599.
        // A canvas that fits would give 0 or less; the floor of 1 keeps one position per page.
        return std::max(1, static_cast<int>(rc.bottom - rc.top) - Client().Height());
    }

    std::unique_ptr<CQLDoc> m_pDoc;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CTestPageView* m_pView = nullptr;
};
