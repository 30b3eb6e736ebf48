// Two slides of a lesson copied in the slide sorter and pasted after the third: the copies get
// page ids of their own and the third slide's master, each with its notes page; one undo takes
// both away; saved and opened again, the copies render as the slides they were copied from,
// their own slide numbers aside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/ClipboardFormats.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "view/QLViewSlideCommands.h"

namespace slide_copy_paste_test {

// Opens a four-slide deck in a frame window of its own, switches the view to the sorter, and
// copies and pastes by sending the view the same commands a menu would. Slides and notes pages
// live in two containers whose indexes run in parallel, so the checks read both after the paste
// and after the undo. The redo then restores the copies so that the saved file contains them.
// Rendering is done from the reopened file, with each copy compared to its original in the same
// document.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Goes through the container's drawable to reach the pages, and gives null when the document has
// no container of that kind or the drawable is of another type.
CRichTextObj* ContainerOf(CQLDoc& doc, int nKind)
{
    CDocPageContainer* pContainer = doc.GetPageContainer(nKind);
    return pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
}

// The slide number in the bottom right corner is the one thing a copy shows differently.
constexpr int kNumberCornerLeft = kWidth * 85 / 100;
// At 320 by 240 the corner starts at x = 272, y = 204, so 48 by 36 pixels are left out of the
// comparison.
constexpr int kNumberCornerTop = kHeight * 85 / 100;

// A failed draw gives an empty picture, which CountDifferences turns into -1 when it is the first
// of the pair.
CImageData RenderSlide(CQLDoc& doc, int nSlide)
{
    CImageData image;
    if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, nSlide}, kWidth, kHeight, image))
        return CImageData();
    return image;
}

// Pixels that differ outside the slide number's corner; -1 for pictures of other sizes.
int CountDifferences(const CImageData& a, const CImageData& b)
{
    // A result of -1 fails both the test for zero and the test for more than zero, so a missing
    // picture cannot pass as a match or as a difference.
    if (a.IsEmpty() || a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight)
        return -1;
    int nCount = 0;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
            if ((x < kNumberCornerLeft || y < kNumberCornerTop) && a.GetPixel(x, y) != b.GetPixel(x, y))
                ++nCount;
    return nCount;
}

class SlideCopyPaste : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        // Runs after a failed assertion too, so a sorter the test body left open is closed here,
        // before the base class takes the application down.
        CloseSorter();
        RemoveViewCommandFamilyHandlers();
        RenderAppTest::TearDown();
    }
    CQLView* OpenSorter(CQLDoc* pDoc)
    {
        CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
        // Kept in the member before creation is tried, so that CloseSorter can find the frame even
        // when a later step returns null.
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, u"sorter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 720, 280), nullptr,
                              nullptr, 0, &context))
            return nullptr;
        m_pFrame->InitialUpdateFrame(pDoc, TRUE);
        auto* pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        if (pView == nullptr)
            return nullptr;
        SetActivePageView(pView);
        // SendMessage returns after the command has been handled, so the caller can check the view
        // mode at once.
        pView->SendMessage(WM_COMMAND, kCmdSlideSorter, 0);
        pView->SetFocus();
        return pView;
    }
    void CloseSorter()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // Cleared so that the second call, from TearDown after the test has closed the sorter
        // itself, does nothing.
        m_pFrame = nullptr;
    }
    static void Select(CQLView* pView, std::initializer_list<int> pages)
    {
        CIntArray arrPages;
        for (int nPage : pages)
            arrPages.Add(nPage);
        // The last page listed is also passed on its own, so {1, 2} passes 2. The list must not be
        // empty, or the index would be -1.
        pView->GetPageBrowse().SetSelectionByIndex(&arrPages, arrPages[arrPages.GetSize() - 1]);
    }

    CFrameWnd* m_pFrame = nullptr;
};

TEST_F(SlideCopyPaste, CopiedSlidesPasteWithTheirNotesUndoAsOneStepAndRenderAsTheirOriginals)
{
    RegisterClipboardFormats();
    InstallViewCommandFamilyHandlers();
    const std::string strDeck = DocPath("Four.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 4));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CRichTextObj* pSlides = ContainerOf(*pDoc, kPageKindSlides);
    CRichTextObj* pNotes = ContainerOf(*pDoc, kPageKindNotesPages);
    ASSERT_NE(pSlides, nullptr);
    ASSERT_NE(pNotes, nullptr);
    ASSERT_EQ(pSlides->GetPageCount(), 4);
    CQLView* pView = OpenSorter(pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetViewMode(), kPageViewModeBrowse);
    // The ids are taken as plain numbers before the paste, for comparison with those of the
    // copies.
    const LONG arrOldIds[] = {pSlides->GetPage(1)->GetPageId(), pSlides->GetPage(2)->GetPageId()};

    // Indexes start at 0: pages 1 and 2 are copied, page 3 is selected for the paste, and the
    // copies land at 4 and 5.
    Select(pView, {1, 2});
    pView->SendMessage(WM_COMMAND, kCmdCopyPages, 0);
    Select(pView, {3});
    pView->SendMessage(WM_COMMAND, kCmdPastePages, 0);
    ASSERT_EQ(pSlides->GetPageCount(), 6);
    EXPECT_EQ(pNotes->GetPageCount(), 6);
    for (int nPage : {4, 5}) {
        SCOPED_TRACE(nPage);
        const LONG nId = pSlides->GetPage(nPage)->GetPageId();
        EXPECT_NE(nId, arrOldIds[0]);
        EXPECT_NE(nId, arrOldIds[1]);
        EXPECT_EQ(pSlides->GetPage(nPage)->GetMasterIndex(), pSlides->GetPage(3)->GetMasterIndex());
        // A copy sits three places after its original, 4 from 1 and 5 from 2, in the notes as in
        // the slides.
        EXPECT_EQ(pNotes->GetPage(nPage)->GetObjectCount(), pNotes->GetPage(nPage - 3)->GetObjectCount());
    }

    CUndoRedo* pJournal = pDoc->GetUndoJournal();
    ASSERT_TRUE(pJournal->CanUndo());
    pJournal->Undo();
    EXPECT_EQ(pSlides->GetPageCount(), 4) << "one undo takes both copies away";
    EXPECT_EQ(pNotes->GetPageCount(), 4);
    pJournal->Redo();
    ASSERT_EQ(pSlides->GetPageCount(), 6);

    const std::string strSaved = DocPath("Four-pasted.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    // The sorter's view shows this document, so its window goes before the document is closed.
    CloseSorter();
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    ASSERT_EQ(ContainerOf(*pReopened, kPageKindSlides)->GetPageCount(), 6);
    for (int nCopy : {4, 5}) {
        SCOPED_TRACE(nCopy);
        const CImageData original = RenderSlide(*pReopened, nCopy - 3);
        const CImageData copy = RenderSlide(*pReopened, nCopy);
        std::vector<BYTE> arrPng;
        ASSERT_TRUE(EncodeRenderPng(copy, arrPng));
        EXPECT_TRUE(e2e::WriteBytes(OutFolder() + "/SlideCopy-" + std::to_string(nCopy) + ".png", arrPng));
        EXPECT_EQ(CountDifferences(copy, original), 0);
        // Slide 0 was not copied, so it must differ; otherwise blank or identical pictures would
        // satisfy the check above.
        EXPECT_GT(CountDifferences(copy, RenderSlide(*pReopened, 0)), 0) << "the comparison sees the slides' own content";
    }
}

} // namespace slide_copy_paste_test
