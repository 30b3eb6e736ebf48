// The element base and its handle: flags, the base record, hit codes, programmatic moves,
// free copies and names.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/DocData.h"
#include "framework/UnitMapper.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/base/MemFile.h"

namespace pgelementtest {

using namespace pgtest;

// Records what the drag operations receive.
class CRecordingElement : public CPgInterface {
public:
    // Counts the call and still runs the base, so the element really moves and MoveBy can be
    // checked by its bounds.
    void BeginMove(PgDragRecord* pRecord) override
    {
        ++m_nMoveCalls;
        CPgInterface::BeginMove(pRecord);
    }
    // The two rotate overrides do not call the base: they only record, and the angles kept are
    // those of the latest step.
    void BeginRotate(PgDragRecord*) override { ++m_nRotateCalls; }
    void RotateStep(PgDragRecord* pRecord) override
    {
        m_dStep = pRecord->dStepAngle;
        m_dTotal = pRecord->dTotalAngle;
    }
    BOOL CanHighlight() const override { return m_bCanHighlight; }
    // Opens no window. The preset answer plays the user: 1 for a changed sheet, 0 for a cancelled
    // one.
    int ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/) override
    {
        ++m_nSheets;
        return m_nSheetAnswer;
    }
    int m_nSheets = 0;
    int m_nSheetAnswer = 1;
    int m_nMoveCalls = 0;
    int m_nRotateCalls = 0;
    double m_dStep = 0.0;
    double m_dTotal = 0.0;
    BOOL m_bCanHighlight = TRUE;
};

class PgElement : public ::testing::Test {
protected:
    PgElement() : m_mapperScope(&m_mapper)
    {
        // One device pixel per document unit.
        m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
        m_pBoard = m_doc.NewBoard(RECT{0, 0, 4000, 3000});
    }
    // The board goes first, while the document and the mapper it was used with still exist;
    // members are destroyed only after this body.
    ~PgElement() override { DestroyDrawableObject(m_pBoard); }

    // Builds an element by hand, without the class registry. The implementation is attached first
    // because GetImpl() is used below, and id and owner are set before the board receives the
    // element. Tests do not delete the result.
    CPgBase* AddRecording(RECT rc)
    {
        auto* pHandle = new CPgBase;
        pHandle->AttachImpl(std::make_unique<CRecordingElement>());
        pHandle->SetDocument(&m_doc.Doc());
        pHandle->SetObjectIdDirect(m_doc.Doc().NewObjectId());
        pHandle->SetOwner(m_pBoard);
        pHandle->GetImpl()->SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }

    CPgTestDocument m_doc;
    // Must stay declared above m_mapperScope, which takes its address: members are built in this
    // order and destroyed in reverse, so the scope never outlives the mapper.
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CPgCollect* m_pBoard = nullptr;
};

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

TEST_F(PgElement, TheBaseRecordIs88BytesAndReadsBackEveryField)
{
    CPgBase* pHandle = AddRecording(RECT{100, 200, 301, 400});
    CPgInterface* pImpl = pHandle->GetImpl();
    // Every field checked below gets a distinctive value, so one that is skipped or swapped on the
    // way shows up.
    pImpl->SetRotation(4500);
    pImpl->SetRefPoint(7, 9);
    pImpl->SetEditMode3(TRUE);
    pImpl->SetRotatable(TRUE);
    pImpl->GetLineStyle()->nWidth = 55;
    CMemFile file;
    CEasyFile stream(&file);
    // The qualified call bypasses virtual dispatch, so only the base record is written, whatever a
    // derived class might add.
    pImpl->CPgInterface::SaveToStream(&stream);
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize);

    CRecordingElement copy;
    // Writing left the position at the end of the file; reading through the same stream has to
    // start at the record again. The copy has no handle or board, and loading needs neither.
    file.SeekToBegin();
    copy.CPgInterface::LoadFromStream(&stream);
    EXPECT_EQ(copy.GetRotation(), 4500);
    EXPECT_EQ(copy.GetRefPointPtr()->x, 7);
    EXPECT_EQ(copy.GetRefPointPtr()->y, 9);
    EXPECT_TRUE(copy.IsEditMode3());
    EXPECT_TRUE(copy.IsRotatable());
    EXPECT_EQ(copy.GetLineStyle()->nWidth, 55);
    EXPECT_FALSE(RectsDiffer(copy.BoundRect(), pImpl->BoundRect()));
}

TEST_F(PgElement, SettingStylesWithoutAFillOrALineKeepsTheElementsOwn)
{
    CRecordingElement impl;
    SFillStyle fill;
    fill.nType = kFillSolid;
    fill.crColor = RGB(1, 2, 3);
    LineAttr line;
    line.nWidth = 77;
    impl.SetStyles(&line, &fill);
    LineAttr thinner;
    thinner.nWidth = 10;
    // A null argument means "leave as it is": the line width goes from 77 to 10 while the fill
    // keeps its colour, and two nulls change nothing.
    impl.SetStyles(&thinner, nullptr);
    EXPECT_EQ(impl.GetLineStyle()->nWidth, 10);
    EXPECT_EQ(impl.GetFillStyle()->crColor, RGB(1, 2, 3));
    impl.SetStyles(nullptr, nullptr);
    EXPECT_EQ(impl.GetLineStyle()->nWidth, 10);
    EXPECT_EQ(impl.GetFillStyle()->nType, kFillSolid);
}

TEST_F(PgElement, FlagSettersKeepTheirBitsApart)
{
    CRecordingElement impl;
    impl.SetEditMode1(TRUE);
    EXPECT_TRUE(impl.IsEditMode1());
    EXPECT_TRUE(impl.IsDraggableMode());
    // The edit modes exclude each other: switching mode 4 on switches mode 1 off, and with it the
    // draggable state.
    impl.SetEditMode4(TRUE);
    EXPECT_FALSE(impl.IsEditMode1());
    EXPECT_TRUE(impl.IsEditMode4());
    EXPECT_FALSE(impl.IsDraggableMode());
    impl.SetHidden(TRUE);
    impl.SetHitDisabled(TRUE);
    impl.SetUserFlag(TRUE);
    // The whole flag word is compared, so a stray bit fails too. 0x400 is what mode 4 contributes,
    // and it is gone again in the next comparison.
    EXPECT_EQ(impl.GetFlags(), 0x400u | kPgHidden | kPgHitDisabled | kPgUserFlag);
    impl.SetEditMode4(FALSE);
    impl.SetHidden(FALSE);
    EXPECT_EQ(impl.GetFlags(), kPgHitDisabled | kPgUserFlag);
    // State 2 activates both parts, 0 and 1; state 1 leaves part 0 out.
    impl.SetSelectState(2, TRUE);
    EXPECT_TRUE(impl.IsPartSelected(0));
    EXPECT_TRUE(impl.IsPartSelected(1));
    // Every call starts from no active set.
    impl.SetSelectState(1, TRUE);
    EXPECT_FALSE(impl.IsPartSelected(0));
    EXPECT_TRUE(impl.IsSelected());
    impl.SetSelectState(0, FALSE);
    EXPECT_FALSE(impl.IsSelected());
}

TEST_F(PgElement, HitCodesFollowSelectionAndTheActiveHandleSet)
{
    CPgBase* pHandle = AddRecording(RECT{1000, 1000, 2000, 2000});
    CPgInterface* pImpl = pHandle->GetImpl();
    // The hit rectangle is the bounds grown by 100: its top-left corner handle and its top edge
    // handle.
    const POINT ptCorner = {900, 900};
    const POINT ptEdge = {1500, 900};
    const POINT ptCentre = {1500, 1500};

    EXPECT_EQ(pImpl->HitTest(ptCorner, 0, 0), kPgHitMiss);
    // The handle asks for selection first, and stores that answer.
    pImpl->SetSelectState(0, TRUE);
    // An active handle set is not enough: the handle reports a miss until the element is also in
    // the board's selection.
    EXPECT_EQ(pHandle->HitTest(ptCorner), kPgHitMiss);
    m_pBoard->AddToSelection(pHandle);
    EXPECT_EQ(pHandle->HitTest(ptCorner), kPgHitHandle);
    // The stored code carries the handle's number from bit 20 upward: 1 for the top-left corner, 2
    // for the top edge. With set 0 active the edge handle answers as fixed; set 1 makes it a
    // working handle.
    EXPECT_EQ(pImpl->GetHitCode(), 1 << 20);
    EXPECT_EQ(pHandle->HitTest(ptEdge), kPgHitFixed);
    EXPECT_EQ(pHandle->HitTest(ptCentre), kPgHitMiss);
    pImpl->SetSelectState(1, TRUE);
    EXPECT_EQ(pHandle->HitTest(ptEdge), kPgHitHandle);
    EXPECT_EQ(pImpl->GetHitCode(), 2 << 20);

    // A child of an apparatus only its owner moves.
    pImpl->SetEditMode4(TRUE);
    EXPECT_EQ(pHandle->HitTest(ptCorner), kPgHitNeedsSelection);
    EXPECT_EQ(pImpl->GetHitCode(), kPgHitNeedsSelection);
    // Mode 4 is cleared first so that the miss below can come only from hiding.
    pImpl->SetEditMode4(FALSE);
    pImpl->SetHidden(TRUE);
    EXPECT_EQ(pHandle->HitTest(ptCorner), kPgHitMiss);
}

TEST_F(PgElement, AnUnselectedElementAsksForSelection)
{
    CTestPoint* pPoint = ImplOf<CTestPoint>(m_doc.AddPoint(m_pBoard, POINT{500, 500}));
    CPgBase* pHandle = pPoint->GetHandle();
    pPoint->SetSelectState(2, TRUE);
    // A point's own hit test answers on its frame whatever the board's selection.
    class CAlwaysHit : public CPgInterface {
    public:
        // Hits everywhere, so any difference between the two answers below comes from the handle's
        // selection check and not from geometry.
        int HitTest(POINT, LPARAM, LPARAM) override { return kPgHitInside; }
    };
    // The handle takes ownership of the new implementation, so from here on it is reached through
    // GetImpl() and pPoint is no longer used.
    pHandle->AttachImpl(std::make_unique<CAlwaysHit>());
    EXPECT_EQ(pHandle->HitTest(POINT{500, 500}), kPgHitNeedsSelection);
    EXPECT_EQ(pHandle->GetImpl()->GetHitCode(), kPgHitNeedsSelection);
    m_pBoard->AddToSelection(pHandle);
    EXPECT_EQ(pHandle->HitTest(POINT{500, 500}), kPgHitInside);
}

TEST_F(PgElement, ProgrammaticMovesAndTurnsGoThroughTheDragOperations)
{
    CPgBase* pHandle = AddRecording(RECT{0, 0, 101, 50});
    auto* pImpl = ImplOf<CRecordingElement>(pHandle);
    // A zero offset returns before any drag operation starts, hence the count of 0.
    pImpl->MoveBy(0, 0);
    EXPECT_EQ(pImpl->m_nMoveCalls, 0);
    pImpl->MoveBy(10, -5);
    EXPECT_EQ(pImpl->m_nMoveCalls, 1);
    EXPECT_EQ(pImpl->BoundRect().left, 10);
    EXPECT_EQ(pImpl->BoundRect().top, -5);

    // Angles are in hundredths of a degree and are brought into one positive turn: -90° becomes
    // 270°, or 1.5π. The turn is made in one step, so step and total agree.
    pImpl->RotateBy(-9000, 0, 0);
    EXPECT_EQ(pImpl->m_nRotateCalls, 1);
    EXPECT_DOUBLE_EQ(pImpl->m_dStep, 1.5 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(pImpl->m_dTotal, 1.5 * std::numbers::pi);

    // Odd width: integer division.
    pImpl->SetBoundRect(0, 0, 101, 51);
    pImpl->ResetRefPoint();
    EXPECT_EQ(pImpl->GetRefPointPtr()->x, 50);
    EXPECT_EQ(pImpl->GetRefPointPtr()->y, 25);
}

TEST_F(PgElement, HighlightingAnElementThatCannotBeHighlightedClearsIt)
{
    CPgBase* pHandle = AddRecording(RECT{0, 0, 10, 10});
    auto* pImpl = ImplOf<CRecordingElement>(pHandle);
    pImpl->SetHighlighted(TRUE);
    EXPECT_TRUE(pImpl->IsHighlighted());
    EXPECT_EQ(m_pBoard->GetHighlights().size(), 1u);
    pImpl->m_bCanHighlight = FALSE;
    // Asking for a highlight that is refused is not ignored: it removes the existing one, both on
    // the element and in the board's list.
    pImpl->SetHighlighted(TRUE);
    EXPECT_FALSE(pImpl->IsHighlighted());
    EXPECT_TRUE(m_pBoard->GetHighlights().empty());
}

// The view's drawing-properties command on a board being edited opens its selected element's
// sheet; a cancelled sheet reports no change.
TEST_F(PgElement, TheDrawingPropertiesCommandOpensTheSelectedElementsSheet)
{
    CPgBase* pHandle = AddRecording(RECT{0, 0, 10, 10});
    auto* pImpl = ImplOf<CRecordingElement>(pHandle);
    m_pBoard->AddToSelection(pHandle);
    EXPECT_TRUE(m_pBoard->EditDrawingProperties());
    EXPECT_EQ(pImpl->m_nSheets, 1);
    // The second sheet still opens, so the count rises to 2; only the reported result differs.
    pImpl->m_nSheetAnswer = 0;
    EXPECT_FALSE(m_pBoard->EditDrawingProperties());
    EXPECT_EQ(pImpl->m_nSheets, 2);
}

TEST_F(PgElement, AFreeCopyIsNumberedFromOneAndLeavesTheCounterAlone)
{
    CPgBase* pA = m_doc.AddPoint(m_pBoard, POINT{0, 0});
    CPgBase* pB = m_doc.AddPoint(m_pBoard, POINT{400, 200});
    CPgBase* pSegment = m_doc.AddConstruction(m_pBoard, kTestSegmentClass, {pA, pB});
    // The midpoint hangs on the segment, which hangs on A and B. Its free copy must drop that
    // chain and become a plain point.
    CPgBase* pMid = m_doc.AddConstruction(m_pBoard, kTestMidpointClass, {pSegment});
    pMid->GetImpl()->SetRotation(1200);
    pMid->GetImpl()->SetUserFlag(TRUE);
    pMid->GetImpl()->GetLineStyle()->nWidth = 33;
    CDocData* pData = m_doc.Doc().GetDocData();
    // Remembered before copying, to show that the copy's id of 1 was not drawn from the document's
    // counter.
    const LONG nNext = pData->GetNextObjectId();

    CPgBase* pCopy = pMid->CopyAsFree(FALSE);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetImpl()->GetTypeId(), kTestPointClass);
    EXPECT_EQ(pCopy->GetObjectId(), 1);
    EXPECT_EQ(pData->GetNextObjectId(), nNext);
    EXPECT_EQ(pCopy->GetImpl()->GetRotation(), 1200);
    EXPECT_TRUE(pCopy->GetImpl()->IsUserFlag());
    EXPECT_EQ(pCopy->GetImpl()->GetLineStyle()->nWidth, 33);
    // The copy was never appended to a board, so the test has to delete it.
    delete pCopy;

    // A kind with no free form gives nothing.
    class CNoFreeForm : public CPgInterface {};
    auto* pPlain = new CPgBase;
    pPlain->AttachImpl(std::make_unique<CNoFreeForm>());
    EXPECT_EQ(pPlain->CopyAsFree(FALSE), nullptr);
    delete pPlain;
}

TEST_F(PgElement, TheDescriptionNamesTheElement)
{
    CPgBase* pPoint = m_doc.AddPoint(m_pBoard, POINT{0, 0});
    CString strName;
    pPoint->GetDisplayName(strName);
    CString strDescription;
    pPoint->GetDescription(strDescription);
    // The description is a fixed prefix, "this object is", followed by the display name.
    EXPECT_EQ(strDescription, CString(u"此对象是") + strName);
}

TEST_F(PgElement, CreationOfAnUnknownClassGivesNothing)
{
    EXPECT_EQ(CreatePgObject(4242, 0, &m_doc.Doc(), m_pBoard), nullptr);
    CPgBase* pPoint = CreatePgObject(kTestPointClass, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->GetImpl()->GetHandle(), pPoint);
    // The board is found through the owner given at creation; the point was never appended, which
    // is also why the test deletes it.
    EXPECT_EQ(FindPgCollect(pPoint), m_pBoard);
    delete pPoint;
}

} // namespace pgelementtest
