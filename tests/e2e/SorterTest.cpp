// A three-slide lesson in the slide sorter: shown headless and compared with its stored
// picture, its last slide dragged before the first, the drag undone and done again, saved and
// opened again in the new order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowRender.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/PageView.h"
#include "view/QLView.h"

namespace sorter_test {

// Three thumbnails of the first sorter zoom in one row, with room for their numbers.
const CRect kFrameRect(0, 0, 720, 280);
// Anti-aliased text in the thumbnails may round a channel a level or two differently from the
// machine that wrote the reference.
constexpr int kSmoothingTolerance = 2;
constexpr int kInkDistance = 96;

std::string ReferencePath(const char* pszName)
{
    return std::string(LUMORA_E2E_DATA) + "/e2e/" + pszName;
}

int ChannelDistance(DWORD a, DWORD b)
{
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

// Pixels further off than the allowance.
int CountMismatches(const CImageData& a, const CImageData& b)
{
    if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight)
        return -1;
    int nCount = 0;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
            nCount += ChannelDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > kSmoothingTolerance ? 1 : 0;
    return nCount;
}

bool SamePicture(const CImageData& a, const CImageData& b)
{
    return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight && a.m_arrFrames[0].m_arrPixels == b.m_arrFrames[0].m_arrPixels;
}

CRichTextObj* SlidesOf(CQLDoc& doc)
{
    CDocPageContainer* pContainer = doc.GetPageContainer(kPageKindSlides);
    return pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
}

std::vector<LONG> PageIds(CRichTextObj& slides)
{
    std::vector<LONG> arr;
    for (int i = 0; i < slides.GetPageCount(); ++i)
        arr.push_back(slides.GetPage(i)->GetPageId());
    return arr;
}

// What the journal asks of the document and its view: the slides, the sorter's selection while
// it has the focus, and the sorter laid out again after a replay.
class CSorterUndoSite : public CUndoSite {
public:
    CSorterUndoSite(CQLDoc* pDoc, CQLView* pView) : m_pDoc(pDoc), m_pView(pView) {}
    CDocumentSite* GetDocument() override { return m_pDoc; }
    int GetCurrentKind() override { return m_pDoc->GetCurrentKind(); }
    void SetCurrentKind(int) override {}
    CUndoPageContainer* GetCurrentPageContainer() override { return m_pView->GetPageContainer(); }
    CDocObject* FindObjectById(LONG nId) override { return m_pDoc->FindObjectById(nId); }
    CUndoSelectionSite* GetSelectTool() override { return m_pView->GetSelectTool(); }
    void SetModifiedFlag() override { m_pDoc->SetModifiedFlag(TRUE); }
    int GetFocusOwner() override { return GetPageFocusKind(); }
    void GetFocusSelection(int /*nOwner*/, CIntArray* pItems, int* pCurrent) override
    {
        pItems->Copy(m_pView->GetPageBrowse().GetSelection());
        *pCurrent = m_pView->GetPageBrowse().GetCaretCode();
    }
    void SetFocusSelection(int /*nOwner*/, const CIntArray* pItems, int nCurrent) override
    {
        m_pView->GetPageBrowse().SetSelectionByCode(pItems, nCurrent);
    }
    void FinishReplay() override
    {
        m_pView->GetPageBrowse().Layout();
        m_pView->Invalidate(/*bErase=*/FALSE);
    }

private:
    CQLDoc* m_pDoc;
    CQLView* m_pView;
};

class Sorter : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        CloseSorter();
        RenderAppTest::TearDown();
    }

    // The document in a sorter of its own, in a frame of a fixed size, with the focus.
    // The sorter here is a second view of the document, in a frame of its own, while the
    // document's journal replays into its first view: the scenario gives the document a journal
    // over this view for as long as the sorter is open.
    CQLView* OpenSorter(CQLDoc* pDoc)
    {
        CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, u"sorter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect, nullptr, nullptr, 0, &context))
            return nullptr;
        m_pFrame->InitialUpdateFrame(pDoc, TRUE);
        auto* pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        if (pView == nullptr)
            return nullptr;
        m_pSite = std::make_unique<CSorterUndoSite>(pDoc, pView);
        m_pJournal = std::make_unique<CUndoRedo>(m_pSite.get(), pDoc);
        SetActivePageView(pView);
        SetFirstPageBrowse(TRUE);
        pView->SetBrowseMode(TRUE);
        pView->SetFocus();
        CHeadlessHost::Get().PumpMessages();
        return pView;
    }
    void CloseSorter()
    {
        m_pJournal.reset();
        m_pSite.reset();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
    // The view's client area as it shows now.
    CImageData Capture(CQLView* pView) const
    {
        pView->Invalidate(/*bErase=*/FALSE);
        LumoraRenderWindow(m_pFrame->m_hWnd);
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        CPoint ptOrigin(0, 0);
        pView->ClientToScreen(&ptOrigin);
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        CImageData image;
        if (!image.Create(rcClient.Width(), rcClient.Height()))
            return image;
        for (int y = 0; y < rcClient.Height(); ++y)
            for (int x = 0; x < rcClient.Width(); ++x) {
                const COLORREF cr = LumoraGetWindowPixel(m_pFrame->m_hWnd, ptOrigin.x - rcFrame.left + x, ptOrigin.y - rcFrame.top + y);
                image.m_arrFrames[0].m_arrPixels[static_cast<size_t>(y) * image.m_nWidth + x] =
                    0xFF000000u | (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
            }
        return image;
    }
    static POINT ItemCentre(CQLView* pView, int nItem)
    {
        CPageBrowse& grid = pView->GetPageBrowse();
        RECT rc = grid.GetItemRect(nItem);
        grid.GridToClientRects(&rc, 1);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    static void Mouse(CQLView* pView, UINT nMsg, POINT pt, UINT nFlags = 0)
    {
        pView->SendMessage(nMsg, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    static void Click(CQLView* pView, int nItem)
    {
        Mouse(pView, WM_LBUTTONDOWN, ItemCentre(pView, nItem), MK_LBUTTON);
        Mouse(pView, WM_LBUTTONUP, ItemCentre(pView, nItem));
    }
    // Ink of the page number below each thumbnail's right corner.
    static bool HasNumberInk(CQLView* pView, const CImageData& image, int nItem)
    {
        CPageBrowse& grid = pView->GetPageBrowse();
        RECT rc = grid.GetItemRect(nItem);
        grid.GridToClientRects(&rc, 1);
        for (int y = rc.bottom + 6; y < std::min<int>(rc.bottom + 36, image.m_nHeight); ++y)
            for (int x = std::max<int>(rc.right - 16, 0); x < std::min<int>(rc.right, image.m_nWidth); ++x)
                if (ChannelDistance(image.GetPixel(x, y), 0xFFFFFF) > kInkDistance)
                    return true;
        return false;
    }
    // Compares the picture with the stored one, or writes it there when asked to.
    void CheckReference(const CImageData& image, const char* pszName)
    {
        SCOPED_TRACE(pszName);
        std::vector<BYTE> arrPng;
        ASSERT_EQ(WritePng(image, arrPng), ImageError::None);
        ASSERT_TRUE(e2e::WriteBytes(OutFolder() + "/" + pszName, arrPng));
        if (std::getenv("LUMORA_UPDATE_E2E_REFERENCES") != nullptr) {
            ASSERT_TRUE(e2e::WriteBytes(ReferencePath(pszName), arrPng));
            m_bReferencesWritten = true;
            return;
        }
        const CImageData reference = e2e::ReadPicture(ReferencePath(pszName));
        ASSERT_FALSE(reference.IsEmpty()) << ReferencePath(pszName);
        EXPECT_EQ(CountMismatches(image, reference), 0);
    }

    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CSorterUndoSite> m_pSite;
    std::unique_ptr<CUndoRedo> m_pJournal;
    bool m_bReferencesWritten = false;
};

TEST_F(Sorter, ADraggedSlideKeepsItsPlaceThroughSaveAndOneUndoShowsTheFirstOrderAgain)
{
    const std::string strDeck = DocPath("Three.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 3));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CRichTextObj* pSlides = SlidesOf(*pDoc);
    ASSERT_NE(pSlides, nullptr);
    ASSERT_EQ(pSlides->GetPageCount(), 3);
    const std::vector<LONG> arrIds = PageIds(*pSlides);
    CQLView* pView = OpenSorter(pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetPageBrowse().GetColumns(), 3) << "the three thumbnails stand in one row";

    Click(pView, 2);
    const CImageData first = Capture(pView);
    for (int nItem = 0; nItem < 3; ++nItem)
        EXPECT_TRUE(HasNumberInk(pView, first, nItem)) << "page number " << nItem + 1;
    CheckReference(first, "Sorter-1.png");

    // Slide 3 dragged before slide 1.
    Mouse(pView, WM_LBUTTONDOWN, ItemCentre(pView, 2), MK_LBUTTON);
    Mouse(pView, WM_MOUSEMOVE, ItemCentre(pView, 1), MK_LBUTTON);
    Mouse(pView, WM_MOUSEMOVE, ItemCentre(pView, 0), MK_LBUTTON);
    Mouse(pView, WM_LBUTTONUP, ItemCentre(pView, 0));
    ASSERT_EQ(PageIds(*pSlides), (std::vector<LONG>{arrIds[2], arrIds[0], arrIds[1]}));
    const CImageData moved = Capture(pView);
    EXPECT_FALSE(SamePicture(moved, first));
    CheckReference(moved, "Sorter-2.png");

    ASSERT_TRUE(m_pJournal->CanUndo());
    m_pJournal->Undo();
    EXPECT_EQ(PageIds(*pSlides), arrIds);
    EXPECT_EQ(CountMismatches(Capture(pView), first), 0) << "one undo shows the first order again";

    m_pJournal->Redo();
    ASSERT_EQ(PageIds(*pSlides), (std::vector<LONG>{arrIds[2], arrIds[0], arrIds[1]}));
    const std::string strSaved = DocPath("Three-sorted.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    CloseSorter();
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    CRichTextObj* pReopenedSlides = SlidesOf(*pReopened);
    ASSERT_NE(pReopenedSlides, nullptr);
    EXPECT_EQ(PageIds(*pReopenedSlides), (std::vector<LONG>{arrIds[2], arrIds[0], arrIds[1]}));
    CQLView* pReopenedView = OpenSorter(pReopened);
    ASSERT_NE(pReopenedView, nullptr);
    Click(pReopenedView, 0);
    EXPECT_EQ(CountMismatches(Capture(pReopenedView), moved), 0) << "the reopened sorter shows the new order";
    if (m_bReferencesWritten)
        GTEST_SKIP() << "the references were written anew; look at them before keeping them";
}

} // namespace sorter_test
