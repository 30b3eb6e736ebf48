// The motion console: its up-down speed steps, its target texts and its buttons from the
// selection and the running motions, and the names of the target menu.

#include "app/DlgMotionControl.h"

#include <memory>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/board/PgCollect.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/QLAppFixture.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace motion_console_test {

// Stands in for the view and reports whatever elements the test puts in its list. The pointers are
// borrowed, so the elements have to live as long as they are listed and used.
class CSelectionSite : public CPgMotionSite {
public:
    BOOL HasActiveView() override { return TRUE; }
    void GetSelectedElements(std::vector<CPgBase*>* pElements) override { *pElements = m_arrSelected; }
    std::vector<CPgBase*> m_arrSelected;
};

// Builds an element without a document: the handle gets an implementation, whose type decides the
// kind of element, and an id set by hand that the target texts then show.
template <class TImpl>
std::unique_ptr<CPgBase> Element(LONG nId)
{
    auto pHandle = std::make_unique<CPgBase>();
    pHandle->AttachImpl(std::make_unique<TImpl>());
    pHandle->SetObjectIdDirect(nId);
    return pHandle;
}

class DlgMotionControlTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        SetPgMotionSite(&m_site);
    }
    // The site is a global pointer to a member of this fixture, so it is cleared before the member
    // is gone.
    void TearDown() override
    {
        SetPgMotionSite(nullptr);
        apptest::AppTest::TearDown();
    }
    CSelectionSite m_site;
};

TEST_F(DlgMotionControlTest, UpDownStepsMultiplyAndCutTheSpeedWithinItsBounds)
{
    double dSpeed = 1.0;
    // A step up multiplies by 1.25. Four steps give 1.25, 1.5625, 1.953125 and 2.44140625, and the
    // expected 2.441406 shows that the result is kept to six decimals.
    for (int i = 0; i < 4; ++i)
        dSpeed = CDlgMotionControl::StepSpeed(dSpeed, 1);
    EXPECT_DOUBLE_EQ(dSpeed, 2.441406);
    EXPECT_DOUBLE_EQ(CDlgMotionControl::StepSpeed(1.0, -1), 0.8);
    // Any step that is not up counts as down, 0 included: 1.0 / 1.25 = 0.8.
    EXPECT_DOUBLE_EQ(CDlgMotionControl::StepSpeed(1.0, 0), 0.8);
    dSpeed = 1.0;
    // Sixty free steps would reach about 650000, so the exact 100000 is the upper bound. The 200
    // steps down would likewise fall far below 0.00001 without the lower one.
    for (int i = 0; i < 60; ++i)
        dSpeed = CDlgMotionControl::StepSpeed(dSpeed, 1);
    EXPECT_DOUBLE_EQ(dSpeed, 100000.0);
    for (int i = 0; i < 200; ++i)
        dSpeed = CDlgMotionControl::StepSpeed(dSpeed, -1);
    EXPECT_GE(dSpeed, 0.00001);
}

TEST_F(DlgMotionControlTest, TwoDrivableElementsOneListedAndPausedEnableStartAndStopOnly)
{
    CDlgMotionControl console(nullptr);
    ASSERT_TRUE(console.Create(kIddMotionControl, nullptr));
    auto pListed = Element<CPgPtOnCircleIF>(5);
    auto pIdle = Element<CPgPtOnCircleIF>(6);
    // Just the first element gets a motion, and that one is paused; the second is selected without
    // being in the list.
    console.GetList().AddMotionFor(pListed.get());
    console.GetList().FindMotionOf(pListed.get())->SetPaused(TRUE);
    m_site.m_arrSelected = {pListed.get(), pIdle.get()};
    // The console takes the selection from the site when it is refreshed, so each change of the
    // list needs this call before the controls are read.
    console.UpdateControls();
    const HWND hDlg = console.GetSafeHwnd();
    // With a mixed selection, start has the idle element to work on and stop has the listed one.
    // Reverse and pause stay off.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionStart)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionStop)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionReverse)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionPause)));
    EXPECT_EQ(console.PauseButton().m_nPushed, 0);
    WCHAR szText[64] = {};
    GetDlgItemTextW(hDlg, kIdcMotionTarget, szText, 64);
    // Several selected elements share one general text; a single one is named by its id, as the
    // second half of this test shows.
    EXPECT_EQ(CString(szText), CString(u"目标: 选中对象"));

    // Only the paused one selected: pause drawn pushed, start and reverse off.
    m_site.m_arrSelected = {pListed.get()};
    console.UpdateControls();
    EXPECT_EQ(console.PauseButton().m_nPushed, 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionStart)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kIdcMotionPause)));
    GetDlgItemTextW(hDlg, kIdcMotionTarget, szText, 64);
    EXPECT_EQ(CString(szText), CString(u"目标: 对象 5"));

    // The up-down control's step reaches the selected motions.
    NMUPDOWN notify{};
    // Fills in by hand what an up-down control sends for one step up, and calls the handler
    // directly.
    notify.hdr.hwndFrom = GetDlgItem(hDlg, kIdcMotionSpeedSpin);
    notify.hdr.idFrom = kIdcMotionSpeedSpin;
    notify.hdr.code = UDN_DELTAPOS;
    notify.iDelta = 1;
    // Starts at 1 so that the 0 checked below must have been written by the handler. For this
    // notification 0 lets the control's change go ahead.
    LRESULT nResult = 1;
    console.OnSpeedDeltaPos(&notify.hdr, &nResult);
    EXPECT_EQ(nResult, 0);
    // One step up from the starting speed of 1.0 gives 1.25, although the motion is paused.
    EXPECT_DOUBLE_EQ(console.GetList().FindMotionOf(pListed.get())->GetSpeed(), 1.25);
    // The motions are removed while their elements still exist, since those are destroyed when the
    // test returns.
    console.GetList().RemoveAll();
    console.DestroyWindow();
}

TEST_F(DlgMotionControlTest, TheTargetMenuNamesEachMotionByKindAndId)
{
    auto pOnPolygon = Element<CPgPtOnPolygonIF>(17);
    auto pOnCircle = Element<CPgPtOnCircleIF>(3);
    // The text is put together from the kind of implementation and the id, so a point on a polygon
    // with id 17 and one on a circle with id 3 read differently in both parts.
    EXPECT_EQ(CDlgMotionControl::DescribeMotionTarget(pOnPolygon.get()), CString(u"对象: 多边形上点 17"));
    EXPECT_EQ(CDlgMotionControl::DescribeMotionTarget(pOnCircle.get()), CString(u"对象: 圆上点 3"));
}

} // namespace motion_console_test

namespace motion_console_view_test {

// The program's own console over a real view: the selected elements are the select tool's,
// which it keeps only while nothing but boards is selected.
class MotionConsoleViewTest : public qlapp_start_test::QLAppStart {};

// Creates an object of the given type on the first page with fixed bounds, but does not insert it;
// that is left to the caller. Null means that it could not be created.
CDrawableObj* AddObject(CQLDoc* pDoc, WORD wTypeId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    CDrawableObj* pObject = CreateDrawableObject(pDoc, &create);
    if (pObject == nullptr)
        return nullptr;
    pObject->SetPageIndex(0);
    pObject->SetBounds(100, 100, 400, 300);
    return pObject;
}

TEST_F(MotionConsoleViewTest, TheTargetCountsTheSelectToolsElementsOnly)
{
    // Here the console belongs to the real main frame, so its targets come from the view's select
    // tool and not from a list filled by the test.
    CQLApp& app = StartApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    auto* pConsole = dynamic_cast<CDlgMotionControl*>(pFrame->GetMotionConsole());
    auto* pView = dynamic_cast<CQLView*>(pFrame->GetActiveChildView());
    ASSERT_NE(pConsole, nullptr);
    ASSERT_NE(pView, nullptr);
    CQLDoc* pDoc = pView->GetQLDocument();
    // The cast gives null both for a failed creation and for an object of another type, so the one
    // assertion below covers both.
    auto* pBoard = dynamic_cast<CPgCollect*>(AddObject(pDoc, kTypeIdGeometryBoard));
    CDrawableObj* pText = AddObject(pDoc, kTypeIdTextFrame);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_NE(pText, nullptr);
    ASSERT_TRUE(pView->GetPageContainer()->InsertObject(pBoard));
    ASSERT_TRUE(pView->GetPageContainer()->InsertObject(pText));
    auto* pPoint = new CPgBase;
    pPoint->AttachImpl(std::make_unique<CPgPtOnCircleIF>());
    pPoint->SetDocument(pDoc);
    // The id comes from the document, so the expected text is formatted from the point and not
    // from a fixed number.
    pPoint->SetObjectIdDirect(pDoc->NewObjectId());
    pBoard->AddElement(pPoint);

    CSelectTool* pTool = pView->GetSelectTool();
    pTool->DeselectAll();
    pTool->Select(pBoard);
    // The selection has two levels: the tool selects the board, and the board then selects the
    // point inside it. The point is what the console names as its target.
    ASSERT_EQ(pBoard->AddToSelection(pPoint), 1);
    // Refreshes the console before reading, because the text follows the selection only when the
    // controls are updated.
    auto targetText = [&] {
        pConsole->UpdateControls();
        WCHAR szText[64] = {};
        GetDlgItemTextW(pConsole->GetSafeHwnd(), kIdcMotionTarget, szText, 64);
        return CString(szText);
    };
    CString strOne;
    strOne.Format(u"目标: 对象 %d", static_cast<int>(pPoint->GetObjectId()));
    EXPECT_EQ(targetText(), strOne);
    // The command state must agree with the console's text: with one element as a target, start is
    // available.
    PgMotionCommandState state = GetMotionCommandState(1);
    EXPECT_EQ(state.nStart, 1);

    // A text frame beside the board: the select tool keeps no elements, so none is a target.
    pTool->Select(pText);
    // The board and its point were not deselected. Adding the text frame alone is enough to leave
    // no target, and with it start and speed are switched off.
    EXPECT_EQ(targetText(), CString(u"目标: 无"));
    state = GetMotionCommandState(1);
    EXPECT_EQ(state.nStart, 0);
    EXPECT_EQ(state.nSpeedEnabled, 0);
    pTool->DeselectAll();
}

} // namespace motion_console_view_test
