// The colour scheme dialog on the current slide of an editing view: the standard page picks a
// scheme of the design, the custom page sets colours; applying sends the working copy to the
// main window, and Cancel sends nothing.

#include "graphics/SGDIColorPage.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/TypeRegistration.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRender.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"

namespace sgdi_color_page_test {

using pagetest::Host;
using Colors = std::array<COLORREF, kColorSchemeColors>;

// Adds i * 0x10 to the packed value, and red is the lowest byte of a COLORREF. From RGB(0, 100, 0)
// entry 3 becomes RGB(48, 100, 0). Neighbouring entries therefore differ, and a swapped or shifted
// entry shows up in a comparison.
Colors SchemeFrom(COLORREF clrBase)
{
    Colors colors{};
    for (int i = 0; i < kColorSchemeColors; ++i)
        colors[static_cast<size_t>(i)] = clrBase + static_cast<COLORREF>(i * 0x10);
    return colors;
}

// The byte count comes from the scheme's array, so Colors must be at least as long, or the copy
// would read past its end.
SXCOLORSCHEME ToScheme(const Colors& colors)
{
    SXCOLORSCHEME scheme;
    std::memcpy(scheme.colors, colors.data(), sizeof(scheme.colors));
    return scheme;
}

// The main window over an editing view: keeps the colours of every apply request and fills
// every sample it is asked for with the scheme's background colour.
class CEditingFrame : public CFrameWnd {
public:
    // Slide actions end here with result 0 and TRUE, even those with another wParam, so the base
    // class does not see them. Other messages take the normal frame route.
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (nMsg != WM_SLIDE_ACTION)
            return CFrameWnd::OnWndMsg(nMsg, wParam, lParam, pResult);
        *pResult = 0;
        if (wParam == static_cast<WPARAM>(taskpan_action::kApplyScheme)) {
            Colors colors{};
            // For an apply request lParam points straight at the colours. They are copied while
            // the message is handled, so later edits of the sender's working copy do not change
            // what was recorded.
            std::memcpy(colors.data(), reinterpret_cast<const COLORREF*>(lParam), sizeof(COLORREF) * colors.size());
            m_arrApplied.push_back(colors);
        } else if (wParam == static_cast<WPARAM>(taskpan_action::kDrawScheme)) {
            // For a draw request the colours are one step further away: lParam points at a record,
            // and the record's lData holds the pointer to them.
            const auto* pRecord = reinterpret_cast<const SLIDEACTIONRECORD*>(lParam);
            m_rcSample = *pRecord->pRect;
            pRecord->pDC->FillSolidRect(pRecord->pRect, reinterpret_cast<const COLORREF*>(pRecord->lData)[0]);
        }
        return TRUE;
    }
    // One entry per apply request in order of arrival; tests use the size to tell how often the
    // dialog applied.
    std::vector<Colors> m_arrApplied;
    CRect m_rcSample;
};

// Gives each test a ready document whose first slide has kSlideColors. A test that needs the
// dialog calls OpenEditingFrame first and then Run. The dialog's requests end up in the frame's
// record, not in the slide, so tests check both.
class SGDIColorPageTest : public pagetest::PageTest {
protected:
    // The pane data is reached through a global getter and outlives a test, so its schemes are
    // cleared here as well as in TearDown.
    void SetUp() override
    {
        PageTest::SetUp();
        RegisterObjectTypes();
        GetSlidePanData()->ClearSchemes();
        GetSlidePanData()->SetLargePreview(0);
        m_pDoc = new CQLDoc;
        // With auto-delete off the document survives the closing of its last view, and TearDown
        // remains the one that deletes it.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->SetReady(TRUE);
        ASSERT_NE(Slide(), nullptr);
        // Differs from both schemes that OpenEditingFrame lists, so the grid starts with no item
        // selected.
        Slide()->SetColorScheme(ToScheme(kSlideColors));
    }
    // The frame is destroyed while the document still exists, because its view is attached to that
    // document. The base class then destroys the remaining top-level windows.
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        GetSlidePanData()->ClearSchemes();
        PageTest::TearDown();
    }
    // The create context makes the frame build a CQLView on the document. Setting m_pMainWnd comes
    // last and makes this frame the main window that receives the dialog's requests.
    void OpenEditingFrame()
    {
        CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
        m_pFrame = new CEditingFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 520), nullptr,
                                     nullptr, 0, &context));
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        ASSERT_NE(dynamic_cast<CQLView*>(m_pFrame->GetActiveView()), nullptr);
        m_app.m_pMainWnd = m_pFrame;
        // The design's schemes as the pane data lists them (the view refreshed it on opening).
        GetSlidePanData()->ClearSchemes();
        // The order fixes the grid's item numbers: item 0 is the scheme built from red 200, item 1
        // the one from blue 200.
        for (const COLORREF clrBase : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
            const SXCOLORSCHEME scheme = ToScheme(SchemeFrom(clrBase));
            GetSlidePanData()->AddScheme(u"配色方案", scheme);
        }
    }
    // Gives the first slide, or null when the slide container is absent or its drawable is not a
    // CRichTextObj.
    CPageInfo* Slide() const
    {
        CDocPageContainer* pContainer = m_pDoc->GetPageContainer(kContainerSlides);
        auto* pSlides = pContainer != nullptr ? dynamic_cast<CRichTextObj*>(pContainer->GetContainerDrawable()) : nullptr;
        return pSlides != nullptr ? pSlides->GetPage(0) : nullptr;
    }
    // Null when the active window has no permanent window object or is not a property sheet.
    static CPropertySheet* ActiveSheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    // Runs the dialog; the step acts on the open sheet, then the button ends it.
    INT_PTR Run(const std::function<void(CPropertySheet&)>& fnStep, int nEndButton = IDOK)
    {
        // Must be queued before EditSlideColorScheme, which does not return until the sheet
        // closes. The click on the end button is queued only after the step has finished, so it
        // meets the sheet as the step left it.
        Host().QueueStep([fnStep, nEndButton] {
            CPropertySheet* pSheet = ActiveSheet();
            ASSERT_NE(pSheet, nullptr);
            fnStep(*pSheet);
            Host().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, nEndButton));
        });
        return EditSlideColorScheme();
    }
    // Plays hover, press and release at the item's centre, in the grid's own client coordinates.
    // The item number must be below the number of laid-out rectangles.
    static void ChooseStandardScheme(CPropertySheet& sheet, int nItem)
    {
        auto* pPage = dynamic_cast<CSGDIColorPage1*>(sheet.GetPage(0));
        ASSERT_NE(pPage, nullptr);
        CTaskpanSlideSchemesCtrl& grid = pPage->GetSchemeGrid();
        ASSERT_GT(grid.GetItemRects().GetSize(), nItem);
        const CPoint pt = grid.GetItemRects()[nItem].CenterPoint();
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // The custom page's window is made when it is first activated. A test that calls this
    // therefore gets one more apply request on OK than a test that stays on the standard page.
    static CSGDIColorPage2* ShowCustomPage(CPropertySheet& sheet)
    {
        EXPECT_TRUE(sheet.SetActivePage(1));
        return dynamic_cast<CSGDIColorPage2*>(sheet.GetPage(1));
    }
    // Sets the button's colour first and then reports it as a colour picker does. The lParam
    // carries the control ID, not a window handle: for i = 3 it is IDC_SCHEME_COLOR_FIRST + 3.
    static void ChooseCustomColor(CSGDIColorPage2& page, int i, COLORREF clr)
    {
        page.GetColorButton(i).SetSelectedColour(clr);
        page.SendMessage(CPN_SELENDOK, clr, static_cast<LPARAM>(IDC_SCHEME_COLOR_FIRST + i));
    }

    static inline const Colors kSlideColors = SchemeFrom(RGB(0, 100, 0));
    CWinApp m_app{u"Lumora"};
    // Owned by the fixture and deleted in TearDown.
    CQLDoc* m_pDoc = nullptr;
    // Stays null in a test that does not open the editing frame.
    CEditingFrame* m_pFrame = nullptr;
};

// No frame is opened, so the application has no main window. No step is queued either, since the
// call must return 0 without starting a modal loop.
TEST_F(SGDIColorPageTest, WithoutAnEditingViewNothingOpens)
{
    EXPECT_EQ(EditSlideColorScheme(), 0);
    EXPECT_FALSE(Host().HasQueuedDialogAnswer());
}

TEST_F(SGDIColorPageTest, AChosenStandardSchemeIsAppliedByThePageAndAgainAfterOk)
{
    OpenEditingFrame();
    const INT_PTR nResult = Run([](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.m_psh.dwFlags & PSH_HASHELP, 0u);
        EXPECT_EQ(CString(sheet.m_psh.strCaption), CString(u"编辑配色方案"));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW))) << "Apply is offered at once";
        auto* pPage = dynamic_cast<CSGDIColorPage1*>(sheet.GetPage(0));
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->GetSchemeGrid().m_bApplyOnClick, FALSE);
        EXPECT_EQ(pPage->GetSchemeGrid().m_nSelectedItem, -1) << "the slide's scheme is none of the design's";
        ChooseStandardScheme(sheet, 1);
        EXPECT_EQ(pPage->GetSchemeGrid().m_nSelectedItem, 1);
        // The button that nothing handles changes nothing.
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCHEME_BUTTON, BN_CLICKED), 0);
    });
    EXPECT_EQ(nResult, IDOK);
    // Once from the standard page (the custom page was never made), once after the sheet.
    const Colors kChosen = SchemeFrom(RGB(0, 0, 200));
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(m_pFrame->m_arrApplied.size(), 2u);
    EXPECT_EQ(m_pFrame->m_arrApplied[0], kChosen);
    EXPECT_EQ(m_pFrame->m_arrApplied[1], kChosen);
    EXPECT_EQ(0, std::memcmp(Slide()->GetColorScheme().colors, kSlideColors.data(), sizeof(kSlideColors)))
        << "the dialog itself leaves the slide to the request";
}

TEST_F(SGDIColorPageTest, TheCustomPageShowsTheSchemeAndAChosenColourChangesTheCopy)
{
    OpenEditingFrame();
    const COLORREF kTitle = RGB(1, 2, 3);
    const INT_PTR nResult = Run([&](CPropertySheet& sheet) {
        CSGDIColorPage2* pPage = ShowCustomPage(sheet);
        ASSERT_NE(pPage, nullptr);
        // The buttons must start with the slide's colours, entry by entry, before one of them is
        // changed.
        for (int i = 0; i < kColorSchemeColors; ++i)
            EXPECT_EQ(pPage->GetColorButton(i).GetSelectedColour(), kSlideColors[static_cast<size_t>(i)]) << i;
        ChooseCustomColor(*pPage, 3, kTitle);
        // The sample is the main window's drawing of the copy, inside the page's black frame.
        LumoraUpdateAllWindows();
        // Starts as the outer rectangle including the frame; the pixel on its left edge is black.
        // After deflating by one pixel it must equal the rectangle that the main window was asked
        // to fill.
        CRect rcInner = pPage->GetSampleRect();
        EXPECT_EQ(LumoraGetWindowPixel(pPage->m_hWnd, rcInner.left, rcInner.top + 5), RGB(0, 0, 0));
        rcInner.DeflateRect(1, 1);
        EXPECT_EQ(m_pFrame->m_rcSample, rcInner);
        // The test frame fills samples with entry 0, which the change to entry 3 leaves alone, so
        // the slide's first colour is expected.
        EXPECT_EQ(LumoraGetWindowPixel(pPage->m_hWnd, rcInner.left + 3, rcInner.top + 3), kSlideColors[0]);
    });
    EXPECT_EQ(nResult, IDOK);
    Colors expected = kSlideColors;
    expected[3] = kTitle;
    // Both pages were made: each applies, then the sheet's close applies once more.
    ASSERT_EQ(m_pFrame->m_arrApplied.size(), 3u);
    // Equal colours in all three requests show that both pages work on one copy: the standard
    // page's request also carries the colour set on the custom page.
    for (const Colors& applied : m_pFrame->m_arrApplied)
        EXPECT_EQ(applied, expected);
}

// Makes a change on each page before cancelling, so an empty record proves that neither a grid
// click nor a colour choice sends anything by itself.
TEST_F(SGDIColorPageTest, CancelSendsNothingAfterAChoiceAndAChangedColour)
{
    OpenEditingFrame();
    const INT_PTR nResult = Run(
        [](CPropertySheet& sheet) {
            ChooseStandardScheme(sheet, 0);
            if (CSGDIColorPage2* pPage = ShowCustomPage(sheet))
                ChooseCustomColor(*pPage, 0, RGB(9, 9, 9));
        },
        IDCANCEL);
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(m_pFrame->m_arrApplied.empty());
    EXPECT_EQ(0, std::memcmp(Slide()->GetColorScheme().colors, kSlideColors.data(), sizeof(kSlideColors)));
}

} // namespace sgdi_color_page_test
