// The analytic menu's sine command in the editing view as a person uses it: the command opens
// the trigonometric sheet over the selected board, and OK builds the sine there at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/AgCurveSheets.h"
#include "Pg/curves/AgExpressionPage.h"
#include "framework/UndoRedo.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "platform/ui/WindowRender.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace analytic_curve_command_test {

// Sent straight to the view as the WM_COMMAND id, so the test runs the command's handler without
// opening a menu.
constexpr UINT kSineCommand = 32822;

class AnalyticCurveCommand : public e2e::RenderAppTest {
protected:
    // Runs even when a test stopped at a failed assertion. The headless host is one shared object
    // that outlives the fixture, so it is reset here, before the base class tears down the
    // application.
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
    // Counts only sines that have the amplitude 3.5 the test types into the sheet and at least one
    // built path. A curve whose record was stored without geometry does not count.
    int CountSines() const
    {
        int n = 0;
        for (CPgBase* pElement : m_pBoard->GetObjects()) {
            // The cast gives null for every other kind of element, and the null check comes first
            // in the chain so that Block() is not reached for those.
            auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(pElement->GetImpl());
            n += pCurve != nullptr && pCurve->Block().nTrigKind == kTrigSine && pCurve->Block().dAmplitude == 3.5 &&
                         pCurve->GetPathCount() > 0
                     ? 1
                     : 0;
        }
        return n;
    }

    // The sample opened on the function graphs slide in a shown editing view; its board found.
    void OpenFunctionGraphs();

    // All three are null until OpenFunctionGraphs has run, and the fixture does not delete them
    // itself.
    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
    CPgCollect* m_pBoard = nullptr;
};

// Call it inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT in here leaves only this helper, and the
// test would otherwise go on with null pointers.
void AnalyticCurveCommand::OpenFunctionGraphs()
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kFunctionGraphsSlide));
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
    // The loop does not stop at the first match, so with several boards on the slide the last one
    // is used.
    for (CDrawableObj* pObject : pSlides->GetPage(kFunctionGraphsSlide)->GetObjects())
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            m_pBoard = pBoard;
    ASSERT_NE(m_pBoard, nullptr);
}

TEST_F(AnalyticCurveCommand, TheSineCommandsOkPutsTheSineOnTheBoardAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenFunctionGraphs());
    const size_t nBefore = m_pBoard->GetObjects().size();
    // The board selected by a click on its x axis, clear of the curves: the coordinate commands
    // need it.
    constexpr int kUnit = 403;
    const RECT rcFrame = m_pBoard->GetRect();
    const POINT o = {(rcFrame.left + rcFrame.right) / 2, (rcFrame.top + rcFrame.bottom) / 2};
    // With a unit of 403 the click lands 2015 to the left of the frame's centre, at the centre's
    // height.
    e2e::ClickInView(*m_pView, POINT{o.x - 5 * kUnit, o.y});
    ASSERT_EQ(m_pView->GetSelectTool()->GetPrimary(), m_pBoard);

    static int s_nPages = 0;
    // Queued before the command is sent, because the command returns only after its sheet has
    // closed; the step has to operate the sheet from within that call.
    CHeadlessHost::Get().QueueStep([] {
        // When the active window is no property sheet the step does nothing, s_nPages stays 0 and
        // the page count check below fails.
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pSheet == nullptr)
            return;
        // Read before IDOK is sent, while the sheet still exists.
        s_nPages = pSheet->GetPageCount();
        ::SetDlgItemTextW(pSheet->GetActivePage()->m_hWnd, 1060, u"3.5");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    // Taken before the command, so that the index after a single Ctrl+Z can be compared with it.
    const int nUndoIndex = GetUndoRedo(m_pDoc)->GetUndoIndex();
    m_pView->SendMessage(WM_COMMAND, kSineCommand, 0);
    EXPECT_EQ(s_nPages, 8);
    EXPECT_FALSE(m_pView->IsCreating(CPgAgTrigonometricIF::kTypeId)) << "no click is waited for";
    // The size shows that exactly one element was added; CountSines then shows that it is the sine
    // with the typed amplitude.
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    EXPECT_EQ(CountSines(), 1);
    // The view is to be drawn again with the sine in it.
    RECT rcUpdate = {};
    // Asks for the pending update region without erasing the background, and before anything here
    // makes the windows paint, which would empty that region.
    EXPECT_TRUE(::GetUpdateRect(m_pView->GetSafeHwnd(), &rcUpdate, /*bErase=*/FALSE));
    // One step takes it away again.
    e2e::PressKey('Z', VK_CONTROL);
    // Being back at the old index after one undo shows that the command left a single undo step,
    // not several.
    EXPECT_EQ(GetUndoRedo(m_pDoc)->GetUndoIndex(), nUndoIndex);
    EXPECT_EQ(CountSines(), 0);
}

// Every analytic page of a sheet over the sample's function graphs, creation and edit forms,
// rendered headless to PNG for a person to look at (into $LUMORA_PAGE_SHOTS when it is set).
// A page whose preview may draw shows the board in its frame; a creation page of a formula
// not yet tested keeps the frame white.
class AnalyticCurvePages : public AnalyticCurveCommand {
protected:
    std::string ShotPath(const std::string& strName) const
    {
        // A variable that is unset or empty falls back to the test's output folder. The name
        // "trig-create-0" becomes "trig-create-0.png" in the folder chosen.
        const char* pszFolder = std::getenv("LUMORA_PAGE_SHOTS");
        return (pszFolder != nullptr && *pszFolder != 0 ? std::string(pszFolder) : OutFolder()) + "/" + strName + ".png";
    }
    // The pixels inside the active page's preview frame that are not white.
    static int InkInFrame()
    {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        auto* pPage = pSheet != nullptr ? dynamic_cast<CAgCurvePage*>(pSheet->GetActivePage()) : nullptr;
        // -1 keeps "no analytic page is active" apart from 0, a frame that is entirely white.
        if (pPage == nullptr)
            return -1;
        // Painting has to be finished before pixels are read, since the page may just have been
        // switched or given a new preview.
        LumoraUpdateAllWindows();
        const CRect rc = pPage->GetPreviewRect();
        int nInk = 0;
        // Two pixels are left out on each side so that the frame's own border is not counted: a
        // frame 100 wide is read over 96 columns.
        for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
            for (int x = rc.left + 2; x < rc.right - 2; ++x)
                nInk += LumoraGetWindowPixel(pPage->m_hWnd, x, y) != RGB(255, 255, 255) ? 1 : 0;
        return nInk;
    }
    // Saves each page of the sheet the call opens, noting its ink, then cancels the sheet.
    void ShootSheet(const std::string& strName, int nPages, const std::function<int()>& fnOpen,
                    const std::function<void()>& fnOnPage = nullptr)
    {
        static std::vector<int> s_arrInk;
        static std::vector<std::string> s_arrPaths;
        static std::function<void()> s_fnOnPage;
        // The statics keep their contents from the previous call, so both lists are emptied before
        // this sheet's entries go in.
        s_arrInk.clear();
        s_arrPaths.clear();
        for (int i = 0; i < nPages; ++i)
            s_arrPaths.push_back(ShotPath(strName + "-" + std::to_string(i)));
        // Assigned on every call, also when empty, so that the hook of an earlier sheet does not
        // run on this one.
        s_fnOnPage = fnOnPage;
        // The step runs while fnOpen below is showing the sheet. If it finds no sheet it records
        // nothing, and m_arrInk ends up empty.
        CHeadlessHost::Get().QueueStep([nPages] {
            auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (pSheet == nullptr)
                return;
            for (int i = 0; i < nPages; ++i) {
                // The order matters: the page is made active, the hook may then fill it in, and
                // only after that are its ink and picture taken.
                pSheet->SetActivePage(i);
                if (s_fnOnPage)
                    s_fnOnPage();
                s_arrInk.push_back(InkInFrame());
                // An EXPECT, so that a failed save does not leave the step early; the IDCANCEL
                // after the loop must still be sent to close the sheet.
                EXPECT_TRUE(LumoraSaveWindowPng(pSheet->m_hWnd, s_arrPaths[static_cast<size_t>(i)].c_str()));
            }
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        // Returns once the step has cancelled the sheet; 0 is the result expected of a cancelled
        // one.
        EXPECT_EQ(fnOpen(), 0);
        m_arrInk = s_arrInk;
    }
    // Takes the first match in the board's element order and gives null when there is none, which
    // the callers assert against.
    template <class T>
    T* FirstCurve() const
    {
        for (CPgBase* pElement : m_pBoard->GetObjects())
            if (auto* p = dynamic_cast<T*>(pElement->GetImpl()))
                return p;
        return nullptr;
    }

    // One entry for each page of the latest ShootSheet call, indexed by page; the next call
    // replaces it.
    std::vector<int> m_arrInk;
};

TEST_F(AnalyticCurvePages, EveryCoefficientPageDrawsTheBoardInItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(OpenFunctionGraphs());
    CPgCollect* pBoard = m_pBoard;
    ShootSheet("trig-create", 8, [&] {
        AgTrigonometricParam record;
        return ShowTrigCurveCreateSheet(pBoard, &record);
    });
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(m_arrInk.size(), 8u);
    for (int n : m_arrInk)
        EXPECT_GT(n, 500);
    ShootSheet("powerlog-create", 2, [&] {
        AGPL_PARAM record;
        return ShowPowerLogCreateSheet(pBoard, &record);
    });
    ASSERT_EQ(m_arrInk.size(), 2u);
    EXPECT_GT(m_arrInk[0], 500);
    EXPECT_GT(m_arrInk[1], 500);
    // The edit sheets need an existing curve, so the sample's own are used.
    auto* pSine = FirstCurve<CPgAgTrigonometricIF>();
    ASSERT_NE(pSine, nullptr);
    ShootSheet("trig-edit", 1, [&] { return ShowTrigCurveEditSheet(pBoard, pSine); });
    EXPECT_GT(m_arrInk.at(0), 500);
    auto* pLog = FirstCurve<CPgAgPowerLogIF>();
    ASSERT_NE(pLog, nullptr);
    ShootSheet("powerlog-edit", 1, [&] { return ShowPowerLogEditSheet(pBoard, pLog); });
    EXPECT_GT(m_arrInk.at(0), 500);
}

TEST_F(AnalyticCurvePages, EveryExpressionPageShowsItsCurveOnceItsFormulaPassed)
{
    ASSERT_NO_FATAL_FAILURE(OpenFunctionGraphs());
    CPgCollect* pBoard = m_pBoard;
    ShootSheet("general-create-untested", 2, [&] {
        AgGeneralParam record;
        CString str;
        return ShowGeneralCurveCreateSheet(pBoard, &record, &str);
    });
    // Exact zeros also show that both pages were found, since a missing page would give -1.
    EXPECT_EQ(m_arrInk, (std::vector<int>{0, 0})) << "no curve before a test";
    // Each page previews a formula of its own.
    static const char16_t* const kGeneral[] = {u"sin(2*x)", u"y*y/3-2"};
    static const char16_t* const kPolar[] = {u"2*cos(2*t)", u"r/2"};
    static const char16_t* const kParam[] = {u"3*cos(2*t)"};
    // The hook captures nothing and reads its formulas through these statics, so each sheet's list
    // is chosen by changing this pointer.
    static const char16_t* const* s_pFormulas = kGeneral;
    static int s_nPage = 0;
    // The initialiser above runs only once in the process, so a repeated run of the test needs
    // this reset.
    s_nPage = 0;
    auto preview = [] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        HWND hPage = pSheet->GetActivePage()->m_hWnd;
        ::SetDlgItemTextW(hPage, IDC_AG_FORMULA, s_pFormulas[s_nPage++]);
        ::SetDlgItemTextW(hPage, IDC_AG_FORMULA_Y, u"sin(3*t)*3");
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_AG_PREVIEW, BN_CLICKED), 0);
    };
    ShootSheet("general-create", 2, [&] {
        AgGeneralParam record;
        CString str;
        return ShowGeneralCurveCreateSheet(pBoard, &record, &str);
    }, preview);
    ASSERT_EQ(m_arrInk.size(), 2u);
    EXPECT_GT(m_arrInk[0], 500);
    EXPECT_GT(m_arrInk[1], 500);
    // The two previews above left the index at 2, past the end of the two polar formulas. Reset it
    // before each sheet, and give each list as many formulas as the sheet has pages.
    s_nPage = 0;
    s_pFormulas = kPolar;
    ShootSheet("polar-create", 2, [&] {
        AgPolarParam record;
        CString str;
        return ShowPolarCurveCreateSheet(pBoard, &record, &str);
    }, preview);
    EXPECT_GT(m_arrInk.at(0), 500);
    EXPECT_GT(m_arrInk.at(1), 500);
    s_nPage = 0;
    s_pFormulas = kParam;
    ShootSheet("param-create", 1, [&] {
        AgParamEquationParam record;
        CString strX, strY;
        return ShowParamCurveCreateSheet(pBoard, &record, &strX, &strY);
    }, preview);
    EXPECT_GT(m_arrInk.at(0), 500);
    auto* pGeneral = FirstCurve<CPgAgGeneralIF>();
    auto* pPolar = FirstCurve<CPgAgPolarIF>();
    auto* pParam = FirstCurve<CPgAgParamEquationIF>();
    ASSERT_TRUE(pGeneral != nullptr && pPolar != nullptr && pParam != nullptr);
    // The edit sheets get no preview hook: a stored curve's page is expected to draw without its
    // formula being tested first.
    ShootSheet("general-edit", 1, [&] { return ShowGeneralCurveEditSheet(pBoard, pGeneral); });
    EXPECT_GT(m_arrInk.at(0), 500);
    ShootSheet("polar-edit", 1, [&] { return ShowPolarCurveEditSheet(pBoard, pPolar); });
    EXPECT_GT(m_arrInk.at(0), 500);
    ShootSheet("param-edit", 1, [&] { return ShowParamCurveEditSheet(pBoard, pParam); });
    EXPECT_GT(m_arrInk.at(0), 500);
}

} // namespace analytic_curve_command_test
