// A second deck opened beside the sample through the application's open road (as a link to a
// new document to edit now opens it) gets a window of its own whose page view shows that deck:
// its page, drawn in the window, is the new deck's page and not the sample's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/SplashWnd.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowRender.h"
#include "program/EditorApp.h"
#include "program/PageDrawing.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eSupport.h"
#include "view/QLView.h"

namespace second_deck_test {

constexpr LONG kMaxIdlePasses = 100;

class SecondDeck : public e2e::E2eTest {
protected:
    void SetUp() override
    {
        E2eTest::SetUp();
        m_strSample = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(m_strSample));
        const char* arrArguments[] = {"Lumora", m_strSample.c_str()};
        LumoraSetCommandLineArguments(2, arrArguments);
        m_pApp = std::make_unique<CEditorApp>();
        ASSERT_TRUE(m_pApp->InitInstance());
        if (CSplashWnd* pSplash = CSplashWnd::GetSplashWnd())
            pSplash->HideSplashScreen();
        RunLoopUntilIdle();
    }
    void TearDown() override
    {
        if (m_pApp) {
            m_pApp->CloseAllDocuments(TRUE);
            if (CWnd* pMain = m_pApp->m_pMainWnd; pMain != nullptr && ::IsWindow(pMain->m_hWnd))
                pMain->DestroyWindow();
            m_pApp->ExitInstance();
            m_pApp.reset();
        }
        LumoraResetMessageQueue();
        LumoraSetCommandLineArguments(0, nullptr);
        E2eTest::TearDown();
    }

    void RunLoopUntilIdle()
    {
        CHeadlessHost::Get().PumpMessages();
        for (LONG lCount = 0; lCount < kMaxIdlePasses && m_pApp->OnIdle(lCount); ++lCount) {
        }
        CHeadlessHost::Get().PumpMessages();
    }

    // An empty deck saved at the path, as a link to a new document makes it.
    static bool WriteEmptyDeck(const std::string& strPath)
    {
        CQLDoc doc;
        CCurrentDocumentScope scope(&doc);
        return doc.OnNewDocument() && doc.OnSaveDocument(Utf8ToUtf16(strPath));
    }

    // How many pixels of the view's page, as its window shows it, differ from the document's
    // first slide drawn on its own at the page's size; -1 when either cannot be drawn.
    int PixelsUnlike(CQLView& view, CQLDoc& doc)
    {
        CRect rcPage;
        view.GetPageRect(&rcPage, /*bDevice=*/TRUE);
        if (rcPage.Width() < 100)
            return -1;
        {
            CClientDC dcView(&view);
            view.OnPrepareDC(&dcView, nullptr);
            rcPage.OffsetRect(dcView.GetViewportOrg());
        }
        CClientDC screen(nullptr);
        CDC dcRender;
        CBitmap bitmap;
        if (!dcRender.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, rcPage.Width(), rcPage.Height()))
            return -1;
        CBitmap* pOld = dcRender.SelectObject(&bitmap);
        const BOOL bDrawn = DrawDocumentPage(doc, kPageKindSlides, 0, &dcRender, CRect(0, 0, rcPage.Width(), rcPage.Height()));
        CWnd* pMain = m_pApp->m_pMainWnd;
        CRect rcMain;
        pMain->GetWindowRect(&rcMain);
        int nDiffering = 0;
        for (int y = 0; bDrawn && y < rcPage.Height(); ++y)
            for (int x = 0; x < rcPage.Width(); ++x) {
                CPoint pt(rcPage.left + x, rcPage.top + y);
                view.ClientToScreen(&pt);
                const COLORREF crShown = LumoraGetWindowPixel(pMain->m_hWnd, pt.x - rcMain.left, pt.y - rcMain.top);
                nDiffering += (dcRender.GetPixel(x, y) & 0xFFFFFF) != (crShown & 0xFFFFFF) ? 1 : 0;
            }
        dcRender.SelectObject(pOld);
        return bDrawn ? nDiffering : -1;
    }

    std::string m_strSample;
    std::unique_ptr<CEditorApp> m_pApp;
};

TEST_F(SecondDeck, TheSecondDeckOpenedShowsItsOwnPageInItsView)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    auto* pSampleView = dynamic_cast<CQLView*>(pFrame->GetActiveChildView());
    ASSERT_NE(pSampleView, nullptr);
    CQLDoc* pSample = pSampleView->GetQLDocument();
    ASSERT_NE(pSample, nullptr);
    // The sample is on the screen, its page and its thumbnails drawn, before the second opens.
    LumoraRenderWindow(pFrame->m_hWnd);
    RunLoopUntilIdle();
    ASSERT_EQ(PixelsUnlike(*pSampleView, *pSample), 0);

    const std::string strNext = DocPath("Next.lmd");
    ASSERT_TRUE(WriteEmptyDeck(strNext));
    auto* pNext = dynamic_cast<CQLDoc*>(m_pApp->OpenDocumentFile(Utf8ToUtf16(strNext)));
    ASSERT_NE(pNext, nullptr);
    ASSERT_NE(pNext, pSample);
    RunLoopUntilIdle();

    auto* pView = dynamic_cast<CQLView*>(pFrame->GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetQLDocument(), pNext) << "the new deck's window is the active one";
    EXPECT_EQ(GetActivePageView(), pView) << "the active page view is the new deck's";
    EXPECT_EQ(pView->GetPageContainer(), pNext->GetCurrentPageContainer()) << "the view shows the new deck's pages";
    EXPECT_EQ(pSampleView->GetPageContainer(), pSample->GetCurrentPageContainer()) << "the sample's view keeps its own";

    pView->Invalidate(/*bErase=*/FALSE);
    LumoraRenderWindow(pFrame->m_hWnd);
    // The sample's window, now under the new one, repaints (as it does when it loses the
    // activation): what it paints stays under the window above it.
    pSampleView->Invalidate(/*bErase=*/FALSE);
    pSampleView->UpdateWindow();
    RunLoopUntilIdle();
    const int nUnlikeNext = PixelsUnlike(*pView, *pNext);
    const int nUnlikeSample = PixelsUnlike(*pView, *pSample);
    ASSERT_GE(nUnlikeNext, 0);
    EXPECT_EQ(nUnlikeNext, 0) << "the window shows the new deck's empty page";
    EXPECT_GT(nUnlikeSample, 100) << "not the sample's first slide";

    // Back to the sample's window, as the window menu goes there: it paints again over the
    // new deck's, with no further repaint of the whole frame.
    pFrame->MDIActivate(pSampleView->GetParentFrame());
    RunLoopUntilIdle();
    EXPECT_EQ(pFrame->GetActiveChildView(), pSampleView);
    EXPECT_EQ(PixelsUnlike(*pSampleView, *pSample), 0) << "the sample's window shows the sample again";
}

} // namespace second_deck_test
