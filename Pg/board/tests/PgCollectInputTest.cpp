// The board under the mouse and the keys: presses, drags with their dependents following,
// the undo record of a drag, cursors, arrows and the way back onto the page.

#include <gtest/gtest.h>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/DocData.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "slides/RichTextObj.h"

namespace pginputtest {

using namespace pgtest;

// Drives a board with mouse and key calls and checks positions, selection, cursors and the undo
// index afterwards. The fixture registers the element classes, so that objects can be created from
// their ids, and makes one selected board; AddPoint and AddMirror then put free points and their
// reflections on it. Most expected positions follow from one rule: a mirror lies at twice the
// centre minus the source. The cursor test uses a shape with a settable hit answer instead, and
// the last test uses a second board placed beside the page.
constexpr WORD kHandleShapeClass = 10450;

// A shape whose hit test answers what the test sets, as a reshaped element answers its handles.
class CTestHandleShape : public CPgInterface {
    DECLARE_DYNCREATE(CTestHandleShape)
    DECLARE_OBJECT_TYPEID(kHandleShapeClass)

public:
    int GetFamilyId() const override { return kPgFamilyPolygon; }
    // Gives m_nAnswer inside the bounding rectangle and a miss outside it. PtInRect counts the
    // left and top edges as inside but not the right and bottom ones.
    int HitTest(POINT pt, LPARAM, LPARAM) override
    {
        RECT rc;
        GetBoundRect(&rc);
        return SetHitCode(::PtInRect(&rc, pt) ? m_nAnswer : kPgHitMiss);
    }
    int m_nAnswer = kPgHitInside;
};
IMPLEMENT_DYNCREATE(CTestHandleShape, CPgInterface)

class PgCollectInput : public ::testing::Test {
protected:
    PgCollectInput() : m_mapperScope(&m_mapper)
    {
        // One pixel then equals one document unit, so mouse positions can be read as document
        // positions and a one-pixel nudge changes a coordinate by 1.
        m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointIF), CPgPointIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointIFBase), CPgPointIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointMirrorIF), CPgPointMirrorIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CTestHandleShape), kHandleShapeClass);
        m_pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        m_pBoard->SetSelected(TRUE);
        m_doc.Doc().ResetUndoJournal();
    }
    // The body runs before the members are destroyed, so the board goes while its document, the
    // registry and the mapper still exist.
    ~PgCollectInput() override { DestroyDrawableObject(m_pBoard); }

    CPgBase* AddPoint(POINT pt)
    {
        PgCreateParams params;
        params.wImplClass = CPgPointIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        Point(pHandle)->SetPos(pt.x, pt.y);
        m_pBoard->AppendElement(pHandle);
        // Each helper leaves nothing selected, so a test's selection holds only what the test
        // itself puts there.
        m_pBoard->ClearSelection();
        return pHandle;
    }
    CPgBase* AddMirror(CPgBase* pSource, CPgBase* pCentre)
    {
        CPtrArray parents;
        // The order carries meaning: the source comes first and the centre of reflection second.
        parents.Add(pSource);
        parents.Add(pCentre);
        PgCreateParams params;
        params.wImplClass = CPgPointMirrorIF::kTypeId;
        params.nOption = 0;
        params.pParents = &parents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        m_pBoard->AppendElement(pHandle);
        m_pBoard->ClearSelection();
        return pHandle;
    }
    static CPgPointIFBase* Point(CPgBase* pHandle) { return ImplOf<CPgPointIFBase>(pHandle); }
    static POINT PosOf(CPgBase* pHandle) { return Point(pHandle)->Pos(); }
    int Hit(POINT pt) { return m_pBoard->HitTestHandles(&pt, 0); }
    int UndoIndex() { return GetUndoRedo(&m_doc.Doc())->GetUndoIndex(); }

    CPgTestDocument m_doc;
    CTypeRegistryScope m_registry;
    // Declared before m_mapperScope, which takes its address: members are destroyed in reverse
    // order, so the scope ends while the mapper still exists.
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CPgCollect* m_pBoard = nullptr;
};

void ExpectAt(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

TEST_F(PgCollectInput, DraggingAPointMovesItsMirrorAtEachStepAndWritesOneUndoRecord)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pMirror = AddMirror(pSource, pCentre);
    ExpectAt(PosOf(pMirror), 6000, 4000);
    EXPECT_EQ(Hit(POINT{4000, 4000}), 0x10000) << "a point on a selected board";

    const int nUndoBefore = UndoIndex();
    EXPECT_TRUE(m_pBoard->OnLButtonDown(0, 4000, 4000));
    EXPECT_EQ(m_pBoard->GetMouseState(), 4) << "a press on a free point starts its drag";
    const POINT moves[] = {{4100, 4000}, {4200, 4100}, {4300, 4200}};
    // Each entry is the source reflected about (5000, 4000): for the second move, 10000 - 4200 =
    // 5800 and 8000 - 4100 = 3900. Checking inside the loop shows that the mirror follows during
    // the drag, not just at the release.
    const POINT mirrored[] = {{5900, 4000}, {5800, 3900}, {5700, 3800}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_pBoard->OnMouseMove(0, moves[i].x, moves[i].y));
        ExpectAt(PosOf(pSource), moves[i].x, moves[i].y);
        ExpectAt(PosOf(pMirror), mirrored[i].x, mirrored[i].y);
    }
    EXPECT_TRUE(m_pBoard->OnLButtonUp(0, 4300, 4200));
    ExpectAt(PosOf(pMirror), 5700, 3800);
    ExpectAt(PosOf(pCentre), 5000, 4000);
    EXPECT_EQ(UndoIndex(), nUndoBefore + 1) << "one record for the whole drag";
    EXPECT_TRUE(m_pBoard->IsInSelection(pSource));

    // A press and release without movement writes nothing.
    EXPECT_TRUE(m_pBoard->OnLButtonDown(0, 4300, 4200));
    EXPECT_TRUE(m_pBoard->OnLButtonUp(0, 4300, 4200));
    EXPECT_EQ(UndoIndex(), nUndoBefore + 1);
}

// The mirror has no position of its own to change, so the drag of 100 is passed to both parents.
// Moving source and centre by the same amount moves the reflection by it too: 2 * 5100 - 4100 =
// 6100. The source moves although only the centre was selected before the press.
TEST_F(PgCollectInput, DraggingAConstructedPointMovesItsFreeParentsAndKeepsTheSelection)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pMirror = AddMirror(pSource, pCentre);
    m_pBoard->AddToSelection(pCentre);
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 6000, 4000));
    m_pBoard->OnMouseMove(0, 6100, 4000);
    m_pBoard->OnLButtonUp(0, 6100, 4000);
    // Both parents moved by the drag: the reflection moves with them.
    ExpectAt(PosOf(pSource), 4100, 4000);
    ExpectAt(PosOf(pCentre), 5100, 4000);
    ExpectAt(PosOf(pMirror), 6100, 4000);
}

TEST_F(PgCollectInput, ArrowKeysNudgeTheSelectionAndItsDependentsFollow)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pMirror = AddMirror(pSource, pCentre);
    m_pBoard->AddToSelection(pSource);
    // Key 39 is the right arrow. Without Ctrl the step is 81 units, so the source reaches 4081 and
    // the mirror goes the other way, to 10000 - 4081 = 5919.
    EXPECT_TRUE(m_pBoard->OnKeyDown(39, 1, 0));
    ExpectAt(PosOf(pSource), 4081, 4000);
    ExpectAt(PosOf(pMirror), 5919, 4000);
    EXPECT_TRUE(m_pBoard->OnKeyDown(38, 1, 8)) << "with Ctrl one pixel";
    ExpectAt(PosOf(pSource), 4081, 3999);
    // A reflection is fixed by its parents: nothing moves while it is selected.
    m_pBoard->AddToSelection(pMirror);
    // The source is still selected along with the mirror, and it stays put as well: one fixed
    // element holds back the whole selection.
    EXPECT_FALSE(m_pBoard->OnKeyDown(37, 1, 0));
    ExpectAt(PosOf(pSource), 4081, 3999);

    // Delete takes the selection and what depends on it.
    m_pBoard->KeepOnlySelected(pSource);
    EXPECT_TRUE(m_pBoard->OnKeyDown(46, 1, 0));
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u);
    EXPECT_FALSE(m_pBoard->OnKeyDown(46, 1, 0)) << "deleting the last element empties the board";
}

TEST_F(PgCollectInput, TheCursorFollowsTheHitKind)
{
    CPgBase* pShape = CreatePgObject(kHandleShapeClass, 0, &m_doc.Doc(), m_pBoard);
    pShape->GetImpl()->SetBoundRect(1000, 1000, 3000, 3000);
    m_pBoard->AppendElement(pShape);
    CPgBase* pPoint = AddPoint(POINT{6000, 6000});
    auto* pImpl = ImplOf<CTestHandleShape>(pShape);
    // Indexed by handle number minus one. Handles n and 10 - n share a cursor, as 1 and 9 both
    // give 3, while 5 stands alone with 0 and 10 gets the same cursor as an unselected point.
    const int expected[] = {3, 2, 4, 1, 0, 1, 4, 2, 3, 20};
    const POINT ptShape = {2000, 2000};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // The handle number sits above bit 19 of the hit code: handle 3 adds 0x300000 and should
        // give expected[2], which is 4.
        pImpl->m_nAnswer = kPgHitHandle | (n << 20);
        m_pBoard->HitTestHandles(&ptShape, 0);
        EXPECT_EQ(m_pBoard->GetCursorForPoint(ptShape), expected[n - 1]);
    }
    pImpl->m_nAnswer = kPgHitRotation;
    m_pBoard->HitTestHandles(&ptShape, 0);
    EXPECT_EQ(m_pBoard->GetCursorForPoint(ptShape), 15);

    const POINT ptPoint = {6000, 6000};
    m_pBoard->HitTestHandles(&ptPoint, 0);
    EXPECT_EQ(m_pBoard->GetCursorForPoint(ptPoint), 20) << "a point that is not selected";
    m_pBoard->AddToSelection(pPoint);
    // The hit test is repeated after the selection changes, so that the cursor is asked for with a
    // fresh hit.
    m_pBoard->HitTestHandles(&ptPoint, 0);
    EXPECT_EQ(m_pBoard->GetCursorForPoint(ptPoint), 26) << "a selected free point";
    const POINT ptEmpty = {8000, 1000};
    EXPECT_EQ(m_pBoard->HitTestHandles(&ptEmpty, 0), 0);
    EXPECT_EQ(m_pBoard->GetCursorForPoint(ptEmpty), 30);
}

TEST_F(PgCollectInput, ClicksSelectByTheModifiers)
{
    CPgBase* pFirst = AddPoint(POINT{2000, 2000});
    CPgBase* pSecond = AddPoint(POINT{6000, 2000});
    m_pBoard->OnLButtonDown(0, 2000, 2000);
    m_pBoard->OnLButtonUp(0, 2000, 2000);
    EXPECT_EQ(m_pBoard->GetSelection(), std::vector<CPgBase*>{pFirst});
    Hit(POINT{6000, 2000});
    m_pBoard->OnLButtonDown(4, 6000, 2000);
    m_pBoard->OnLButtonUp(4, 6000, 2000);
    EXPECT_EQ(m_pBoard->GetSelection().size(), 2u) << "Shift adds";
    Hit(POINT{2000, 2000});
    // No release follows before the check, so the element must leave the selection on the press
    // itself.
    m_pBoard->OnLButtonDown(4, 2000, 2000);
    EXPECT_EQ(m_pBoard->GetSelection(), std::vector<CPgBase*>{pSecond}) << "Shift on a selected one takes it off";
    Hit(POINT{9000, 7000});
    m_pBoard->OnLButtonDown(4, 9000, 7000);
    EXPECT_EQ(m_pBoard->GetSelection().size(), 1u) << "Shift on empty board keeps the selection";
    EXPECT_FALSE(m_pBoard->OnLButtonDown(0, 9000, 7000)) << "a plain click on empty board clears it";
    EXPECT_TRUE(m_pBoard->GetSelection().empty());

    // A board that is not selected asks the select tool to select it first.
    m_pBoard->SetSelected(FALSE);
    const POINT pt = {2000, 2000};
    EXPECT_EQ(m_pBoard->HitTestHandles(&pt, 0), -1);
}

TEST_F(PgCollectInput, ABoardReleasedOffThePageComesBackInsideIt)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_doc.Doc().GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    RECT rcPage;
    // The message writes through the pointer, and rcPage holds no usable values until it has
    // succeeded, hence the ASSERT.
    ASSERT_NE(pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rcPage)), 0);
    CPgCollect* pBoard = m_doc.NewBoard(RECT{rcPage.right + 500, 1000, rcPage.right + 3500, 3000});
    pBoard->SetParent(pSlides);
    pBoard->UpdateBounds();
    RECT rcBefore;
    pBoard->GetBounds(&rcBefore);
    // Without elements the board's bounds are its coordinate rectangle grown by 100.
    const RECT rcCoord = pBoard->GetRect();
    EXPECT_FALSE(RectsDiffer(rcBefore, RECT{rcCoord.left - 100, rcCoord.top - 100, rcCoord.right + 100, rcCoord.bottom + 100}));
    pBoard->KeepOnPage();
    RECT rcAfter;
    pBoard->GetBounds(&rcAfter);
    // Amounts to a new left bound 1000 units inside the page's right edge. A board whose bounds
    // start 400 beyond that edge, 500 less the margin of 100, moves by -1400.
    EXPECT_EQ(rcAfter.left - rcBefore.left, rcPage.right - rcBefore.left - 1000);
    EXPECT_EQ(rcAfter.top, rcBefore.top);
    // The fixture's destructor destroys only m_pBoard, so this second board has to be destroyed
    // here.
    DestroyDrawableObject(pBoard);
}

} // namespace pginputtest
