#pragma once
// An editing view over a slide with one shape and its motion path item, the custom animation
// page shown by a fake task pane, and a main window that records the view requests the path
// editor sends (and takes the drawn path as the item creation does).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "animation/AnimationPath.h"
#include "animation/AnimationPathManager.h"
#include "animation/SXBuild.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "view/QLViewSites.h"
#include "slides/tests/FakeTaskPane.h"
#include "view/tests/QLViewFixture.h"

namespace path_manager_test {

// The pane with the custom animation page shown and auto-preview off.
class CFakeTaskPane : public slide_pane_test::CFakeTaskPane {
public:
    CFakeTaskPane()
    {
        m_bLayoutPage = FALSE;
        m_bAutoPreview = FALSE;
        m_bAnimationPage = TRUE;
    }
};

// The view's overlay pass sees the custom animation page shown.
class CShownAnimationPage : public CAnimationPaneState {
public:
    BOOL IsCustomAnimationPageShown() override { return TRUE; }
};

// The main window: WM_SLIDE_ACTION requests in order; request 11 or 12 takes the new path.
class CRequestRecorder : public CWnd {
public:
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg != WM_SLIDE_ACTION)
            return CWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
        arrCodes.push_back(static_cast<int>(wParam));
        if (wParam == 11)
            dwEffect = static_cast<DWORD>(lParam);
        if (wParam == 12) {
            const auto* pRecord = reinterpret_cast<const SLIDEACTIONCHANGEEFFECT*>(lParam);
            dwEffect = static_cast<DWORD>(pRecord->nEffect);
            arrChanged.assign(pRecord->pIndexes->GetData(), pRecord->pIndexes->GetData() + pRecord->pIndexes->GetSize());
        }
        if ((wParam == 11 || wParam == 12) && pEditor != nullptr)
            pTaken.reset(pEditor->TakeNewPath());
        *pResult = 1;
        return TRUE;
    }
    CAnimationPathManager* pEditor = nullptr;
    std::vector<int> arrCodes;
    DWORD dwEffect = 0;
    std::vector<int> arrChanged;
    std::unique_ptr<CAnimationPath> pTaken;
};

// A shape the paths belong to.
class CPlainShape : public CDrawableObj {};

class PathManagerTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        GetSlidePanData()->SetTaskPane(&m_pane);
        SetAnimationPaneState(&m_paneState);
        ASSERT_TRUE(m_main.Create(nullptr, u"main", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 903));
        m_app.m_pMainWnd = &m_main;
        m_main.pEditor = Editor();
        ASSERT_EQ(m_pView->GetPageContainer(), Slides());
        if (Slides()->GetPageCount() == 0)
            Slides()->InsertEmptyPage(-1);
        Slides()->SetCurPageIndex(0);
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        GetSlidePanData()->SetTaskPane(nullptr);
        SetAnimationPaneState(nullptr);
        QLViewTest::TearDown();
    }

    CAnimationPathManager* Editor() const { return m_pView->GetAnimationPathManager(); }
    CPageInfo* Slide() const { return Slides()->GetPage(0); }

    // A shape on slide 0 with a motion path item through the view points; the item's index.
    int AddPathItem(const std::vector<POINT>& points, BOOL bClosed = FALSE, DWORD dwFlags = kStraightCorner)
    {
        auto* pShape = new CPlainShape;
        pShape->SetDocument(m_pDoc);
        pShape->SetObjectIdDirect(++m_nNextId);
        pShape->SetPageIndex(0);
        pShape->SetBounds(1000, 1000, 2000, 2000);
        EXPECT_TRUE(Slides()->InsertObject(pShape));
        auto* pBuild = new SXBuild;
        pBuild->nObjectId = m_nNextId;
        pBuild->effect.dwEffect = kCustomPathEffect;
        pBuild->effect.pPath = std::make_unique<CAnimationPath>();
        CAnimationPath& path = *pBuild->effect.pPath;
        const int n = static_cast<int>(points.size());
        path.SetVertexCount(n);
        for (int i = 0; i < n; ++i) {
            path.GetFlags()[i] = dwFlags;
            path.GetViewInControls()[i] = path.GetViewAnchors()[i] = path.GetViewOutControls()[i] = points[i];
        }
        if (bClosed)
            path.GetFlags()[0] |= kPathClosed;
        for (int i = 0; i < n; ++i)
            path.AdjustControls(i, AdjustMode::RecomputeAuto);
        path.MarkViewEdited();
        path.Recompute();
        // The path already sits where its object is: drawing does not move it.
        path.SetReferencePoint(POINT{1500, 1500});
        const int nIndex = Slide()->AddAnimationItem(pBuild);
        Editor()->ReloadPaths();
        return nIndex;
    }
    CAnimationPath* PathOf(int nItem) const { return Slide()->GetAnimationItem(nItem)->effect.pPath.get(); }

    static POINT Logical(POINT ptView)
    {
        ViewDPtoLPPoints(&ptView, 1, 0);
        return ptView;
    }
    void Press(POINT pt, UINT nFlags = MK_LBUTTON) { Editor()->OnLButtonDown(nFlags, pt.x, pt.y); }
    void Move(POINT pt, UINT nFlags = MK_LBUTTON) { Editor()->OnMouseMove(nFlags, pt.x, pt.y); }
    void Release(POINT pt, UINT nFlags = 0) { Editor()->OnLButtonUp(nFlags, pt.x, pt.y); }
    void Click(POINT pt, UINT nFlags = 0)
    {
        Press(pt, nFlags | MK_LBUTTON);
        Release(pt, nFlags);
    }
    static bool Near(POINT a, POINT b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

    static constexpr DWORD kStraightCorner = kVertexCorner | kVertexInStraight | kVertexOutStraight;
    // A large open path: its frame handles lie far enough apart for the 51-pixel catch.
    const std::vector<POINT> m_arrBigPath{{100, 100}, {500, 100}, {500, 400}};

    CWinApp m_app{u"Lumora"};
    CFakeTaskPane m_pane;
    CShownAnimationPage m_paneState;
    CRequestRecorder m_main;
    LONG m_nNextId = 500;
};

} // namespace path_manager_test
