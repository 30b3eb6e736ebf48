// The main window draws the thumbnails the slide pane grids ask for, through the layout
// library's exports, once the active editing view has answered the request; the grids then
// show the very pixels the exports draw.

#include "app/MainFrame.h"

#include <string>
#include <sys/stat.h>

#include "app/DLLManager.h"
#include "app/tests/QLAppFixture.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanMorvathCtrl.h"
#include "slides/TaskpanSlideDesignCtrl.h"
#include "slides/TemplatePreview.h"
#include "slides/TaskpanSlideSchemesCtrl.h"

namespace main_frame_slide_action_test {

// The editing view's answer: 1 for the thumbnail codes, as the real view gives, unless a test
// makes it refuse.
class CThumbnailView : public CStandInView {
    DECLARE_DYNCREATE(CThumbnailView)
public:
    static inline LRESULT s_lAnswer = 1;
    LRESULT OnSlideAction(WPARAM wParam, LPARAM) { return wParam > 25 ? s_lAnswer : 0; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CThumbnailView, CStandInView)
BEGIN_MESSAGE_MAP(CThumbnailView, CStandInView)
    ON_MESSAGE(WM_SLIDE_ACTION, OnSlideAction)
END_MESSAGE_MAP()

class CThumbnailWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return GetStandInShellWindows().GetChildFrameClass(); }
    CRuntimeClass* GetViewClass() override { return RUNTIME_CLASS(CThumbnailView); }
    CMDIFrameWndEx* CreateMainFrame() override { return GetStandInShellWindows().CreateMainFrame(); }
    void StartAutoSaveTimer(CMDIFrameWndEx& frame, int nIntervalMs) override
    {
        GetStandInShellWindows().StartAutoSaveTimer(frame, nIntervalMs);
    }
    BOOL IsTeachingMode(CMDIFrameWndEx& frame) override { return GetStandInShellWindows().IsTeachingMode(frame); }
};

using DrawLayoutFn = int (*)(HDC, const RECT*, int);
using DrawSchemeFn = int (*)(HDC, const RECT*, const COLORREF*);

// What an export draws into a white bitmap of the rectangle's size, compared pixel by pixel
// with the grid's window; the count of pixels that differ.
template <class TDraw>
int CountDifferences(HWND hGrid, const CRect& rc, TDraw fnDraw)
{
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr))
        return -1;
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const CRect rcLocal(0, 0, rc.Width(), rc.Height());
    dc.FillSolidRect(&rcLocal, RGB(255, 255, 255));
    fnDraw(dc.GetSafeHdc(), &rcLocal);
    int nDifferent = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            nDifferent += dc.GetPixel(x, y) != LumoraGetWindowPixel(hGrid, rc.left + x, rc.top + y) ? 1 : 0;
    dc.SelectObject(pOld);
    return nDifferent;
}

class MainFrameSlideActionTest : public qlapp_start_test::QLAppStart {
protected:
    void SetUp() override
    {
        QLAppStart::SetUp();
        CThumbnailView::s_lAnswer = 1;
        EndApp();
        const char* arrArgv[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, arrArgv);
        m_pApp = std::make_unique<CQLApp>(&m_windows);
        ASSERT_TRUE(m_pApp->InitInstance());
        POSITION pos = m_pApp->GetFirstDocTemplatePosition();
        ASSERT_NE(m_pApp->GetNextDocTemplate(pos)->OpenDocumentFile(nullptr), nullptr);
        m_pHost = new CFrameWnd;
        ASSERT_TRUE(m_pHost->Create(nullptr, u"grids", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
        GetSlidePanData()->ClearSchemes();
        SXCOLORSCHEME scheme;
        const COLORREF kColors[] = {RGB(250, 240, 200), RGB(20, 20, 120), RGB(90, 90, 90), RGB(200, 30, 30),
                                    RGB(30, 160, 60), RGB(240, 160, 0), RGB(0, 120, 220), RGB(140, 0, 160)};
        std::copy(std::begin(kColors), std::end(kColors), scheme.colors);
        const int nItem = GetSlidePanData()->AddScheme(u"配色方案0", scheme);
        m_nSchemeValue = GetSlidePanData()->SCHEMES[nItem].value;
    }
    void TearDown() override
    {
        if (m_pHost != nullptr && ::IsWindow(m_pHost->m_hWnd))
            m_pHost->DestroyWindow();
        GetSlidePanData()->ClearSchemes();
        QLAppStart::TearDown();
    }
    void Place(CTaskpanThumbnailGrid& grid, int cx, int cy)
    {
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx + ::GetSystemMetrics(SM_CXVSCROLL), cy), m_pHost, 1));
        grid.RecalcItemLayout();
        grid.Invalidate();
        LumoraUpdateAllWindows();
    }
    static CRect Inner(const CTaskpanThumbnailGrid& grid, int nItem)
    {
        CRect rc = grid.GetItemRects()[nItem];
        rc.DeflateRect(2, 2);
        return rc;
    }
    template <class TFunction>
    static TFunction Export(LPCSTR pszName)
    {
        return reinterpret_cast<TFunction>(GetDLLManager()->GetFunction(u"Morvath", pszName));
    }

    CThumbnailWindows m_windows;
    CFrameWnd* m_pHost = nullptr;
    int m_nSchemeValue = 0;
};

TEST_F(MainFrameSlideActionTest, TheSchemeAndLayoutGridsShowWhatTheLayoutLibraryDraws)
{
    const auto pfnScheme = Export<DrawSchemeFn>("DrawColorScheme");
    const auto pfnLayout = Export<DrawLayoutFn>("DrawMorvathPreviewByIndex");
    ASSERT_NE(pfnScheme, nullptr);
    ASSERT_NE(pfnLayout, nullptr);
    const int nFailures = GetDLLManager()->GetFailureCount();

    CTaskpanSlideSchemesCtrl schemes;
    Place(schemes, 200, 100);
    const std::string strPng = m_strRoot + "/schemes.png";
    ASSERT_TRUE(LumoraSaveWindowPng(schemes.m_hWnd, strPng.c_str()));
    struct stat info{};
    EXPECT_EQ(::stat(strPng.c_str(), &info), 0);
    const COLORREF* pColors = GetSlidePanData()->GetSchemeColors(m_nSchemeValue);
    const CRect rcScheme = Inner(schemes, 0);
    EXPECT_EQ(LumoraGetWindowPixel(schemes.m_hWnd, rcScheme.left + 2, rcScheme.top + 2), pColors[0])
        << "the scheme's background fills its thumbnail";
    EXPECT_EQ(CountDifferences(schemes.m_hWnd, rcScheme, [&](HDC hDC, const RECT* prc) { pfnScheme(hDC, prc, pColors); }), 0);

    // The layouts the start-up listed: the first one that is not a heading.
    const TaskPaneItemArray& layouts = GetSlidePanData()->LAYOUT;
    int nItem = 0;
    while (nItem < layouts.GetSize() && layouts[nItem].isGroupHeader != 0)
        ++nItem;
    ASSERT_LT(nItem, layouts.GetSize()) << "the start-up lists the library's layouts";
    CTaskpanMorvathCtrl grid;
    Place(grid, 200, 300);
    const int nId = layouts[nItem].value;
    EXPECT_EQ(CountDifferences(grid.m_hWnd, Inner(grid, nItem), [&](HDC hDC, const RECT* prc) { pfnLayout(hDC, prc, nId); }), 0);
    EXPECT_EQ(GetDLLManager()->GetFailureCount(), nFailures);
}

TEST_F(MainFrameSlideActionTest, TheDesignGridShowsTheTemplatesPreviewPicture)
{
    const std::string strTemplate = DocPath("设计.lmt");
    WriteDocument(strTemplate, u"作者");
    CSlidePanData& data = *GetSlidePanData();
    data.TEMPLATE.RemoveAll();
    const CString strPath = Utf8ToUtf16(strTemplate);
    data.AddTemplate(u"设计", strPath);
    CTaskpanSlideDesignCtrl grid;
    Place(grid, 200, 100);
    const CRect rcInner = Inner(grid, 0);
    EXPECT_EQ(CountDifferences(grid.m_hWnd, rcInner,
                               [&](HDC hDC, const RECT* prc) { DrawTemplatePreview(CDC::FromHandle(hDC), *prc, strPath); }),
              0);
    // The preview is a picture, not the item's empty frame.
    EXPECT_NE(LumoraGetWindowPixel(grid.m_hWnd, rcInner.CenterPoint().x, rcInner.CenterPoint().y),
              LumoraGetWindowPixel(grid.m_hWnd, 1, rcInner.bottom + 10));
    data.TEMPLATE.RemoveAll();
}

TEST_F(MainFrameSlideActionTest, TheEditSchemeCommandOpensNothingWithoutAnEditingView)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    const HWND hActive = ::GetActiveWindow();
    pFrame->SendMessage(WM_COMMAND, kIdEditColorScheme, 0);
    EXPECT_EQ(::GetActiveWindow(), hActive) << "the stand-in view is no editing view: no sheet ran";
}

TEST_F(MainFrameSlideActionTest, AViewThatRefusesTheRequestLeavesTheThumbnailUndrawn)
{
    CThumbnailView::s_lAnswer = 0;
    CTaskpanSlideSchemesCtrl schemes;
    Place(schemes, 200, 100);
    const CRect rcScheme = Inner(schemes, 0);
    const COLORREF* pColors = GetSlidePanData()->GetSchemeColors(m_nSchemeValue);
    EXPECT_NE(LumoraGetWindowPixel(schemes.m_hWnd, rcScheme.left + 2, rcScheme.top + 2), pColors[0]);
    EXPECT_EQ(LumoraGetWindowPixel(schemes.m_hWnd, rcScheme.left, rcScheme.top + 2), RGB(0, 0, 0)) << "the item's frame";
}

} // namespace main_frame_slide_action_test
