#pragma once
// A scenario that runs the program as the headless renderer starts it: the application object
// started for rendering, and at the end its documents closed, its main window gone and the
// message queue and command line as they were.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WinApp.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/QLView.h"

namespace e2e {

class RenderAppTest : public E2eTest {
protected:
    void SetUp() override
    {
        E2eTest::SetUp();
        const char* arrArguments[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, arrArguments);
        m_pApp = std::make_unique<CRenderApp>(RenderOptions(), m_out, m_err);
        ASSERT_TRUE(m_pApp->StartForRender()) << m_err.str();
    }
    void TearDown() override
    {
        if (m_pApp) {
            m_pApp->CloseAllDocuments(TRUE);
            if (CWnd* pMain = m_pApp->m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
                pMain->DestroyWindow();
            m_pApp->ExitInstance();
            m_pApp.reset();
        }
        LumoraResetMessageQueue();
        LumoraSetCommandLineArguments(0, nullptr);
        E2eTest::TearDown();
    }

    // A copy of the saved sample under the name, opened as the render opens it; null when it
    // could not be written or opened.
    CQLDoc* OpenSampleCopy(const char* pszName)
    {
        const std::string strDeck = DocPath(pszName);
        return WriteSampleDeckCopy(strDeck) ? OpenRenderDocument(*m_pApp, strDeck) : nullptr;
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<CRenderApp> m_pApp;
};

// The document's editing view; null when it has none.
inline CQLView* EditingViewOf(CQLDoc& doc)
{
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CQLView*>(doc.GetNextView(pos)))
            return pView;
    return nullptr;
}

// Slide nPage of the document as the headless renderer draws it, in PNG bytes; empty when it
// could not be drawn or encoded.
inline std::vector<BYTE> RenderSlidePng(CQLDoc& doc, int nPage, int nWidth, int nHeight)
{
    CImageData image;
    std::vector<BYTE> bytes;
    if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, nPage}, nWidth, nHeight, image) ||
        !EncodeRenderPng(image, bytes))
        return {};
    return bytes;
}

// A saved document's bytes after its header, which carries the save's own time and checksums;
// empty when the file is no longer than a header.
inline std::vector<BYTE> SavedDocumentBody(const std::string& strPath)
{
    constexpr size_t kHeaderBytes = 2048;
    const std::vector<BYTE> bytes = ReadBytes(strPath);
    return bytes.size() > kHeaderBytes ? std::vector<BYTE>(bytes.begin() + kHeaderBytes, bytes.end()) : std::vector<BYTE>();
}

// A scenario with the document open in an editing view of its own frame, the active page view.
class ViewFrameTest : public RenderAppTest {
protected:
    void TearDown() override
    {
        CloseView();
        RenderAppTest::TearDown();
    }

    // The view's frame made for the document; null when it could not be made.
    CQLView* OpenView(CQLDoc* pDoc)
    {
        CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, u"view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 760), nullptr, nullptr, 0,
                              &context))
            return nullptr;
        m_pFrame->InitialUpdateFrame(pDoc, TRUE);
        auto* pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        if (pView != nullptr)
            SetActivePageView(pView);
        CHeadlessHost::Get().PumpMessages();
        return pView;
    }

    void CloseView()
    {
        SetActivePageView(nullptr);
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }

    CFrameWnd* m_pFrame = nullptr;   // link: destroys itself with its window
};

} // namespace e2e
