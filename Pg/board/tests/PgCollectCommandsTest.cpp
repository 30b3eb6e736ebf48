// The board's commands and services: showing the axes, the analytic sheet of one element, the
// snap menu's commands, the animation settings with a new label, the text-format messages
// relayed to the edited label, and the queries on buttons, colour controls, stroke animations
// and pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Pg/AniBtnParam.h"
#include "Pg/PgBoardServices.h"
#include "Pg/PgBoardSites.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/CmdObject.h"
#include "framework/UndoRedo.h"
#include "framework/tests/ViewWindowLink.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

namespace pgcollectcommandstest {

using namespace pgtest;

// An element whose animation sheet answers as a test sets it, filling the label part.
class CSheetPoint : public CTestPoint {
    // The runtime class and the type id let the board create this element by number, as the
    // animation test does with 10190.
    DECLARE_DYNCREATE(CSheetPoint)
    DECLARE_OBJECT_TYPEID(10190)

public:
    // The record is filled whatever the answer is. A test can thus tell that the board goes by the
    // returned value and not by the filled fields.
    int ShowAnimationSheet(void* pRecord, BOOL /*bNoDialog*/) override
    {
        auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
        // Three characters are copied: the two of the name and the terminating zero, which the
        // reader of szName needs.
        std::copy(std::begin(s_szName), std::end(s_szName), pParam->szName);
        // The height is given in points. The label's font is later expected to have the height of
        // 120 tenths of a point.
        pParam->lfEdited.lfHeight = 12;
        pParam->crTextEdited = 0x0000FF;
        pParam->dwFillEdited = 5;
        return s_nAnswer;
    }
    // Static because the board creates the element itself, and a test can set the answer without
    // holding the object. The value outlives a test, so a test that changes it must set it back to
    // 0.
    static inline int s_nAnswer = 0;
    static constexpr WCHAR s_szName[3] = u"k1";
};
IMPLEMENT_DYNCREATE(CSheetPoint, CTestPoint)

// A motion button moving one element toward a target.
class CTestMotionButton : public CPgInterface, public CPgMotionButtonSite {
    DECLARE_DYNCREATE(CTestMotionButton)
    DECLARE_OBJECT_TYPEID(kPgClassMotionButton)

public:
    // Both getters hand out what the test stored, and null until then. The button does not own
    // these elements.
    CPgBase* GetMovedElement() const override { return m_pMoved; }
    CPgBase* GetMotionTarget() const override { return m_pTarget; }
    CPgBase* m_pMoved = nullptr;
    CPgBase* m_pTarget = nullptr;
};
IMPLEMENT_DYNCREATE(CTestMotionButton, CPgInterface)

class CTestColorControl : public CPgInterface, public CPgColorControlSite {
    DECLARE_DYNCREATE(CTestColorControl)
    DECLARE_OBJECT_TYPEID(kPgClassColorControl)

public:
    CPgBase* GetColoredElement() const override { return m_pColored; }
    // Several controls may name the same element. The query test uses this to see which one is
    // found.
    CPgBase* m_pColored = nullptr;
};
IMPLEMENT_DYNCREATE(CTestColorControl, CPgInterface)

class CTestStrokeScript : public CPgInterface {
    // This class adds nothing but its type id, so the board has to recognise stroke animations by
    // that id alone.
    DECLARE_DYNCREATE(CTestStrokeScript)
    DECLARE_OBJECT_TYPEID(kPgClassStrokeScript)

public:
};
IMPLEMENT_DYNCREATE(CTestStrokeScript, CPgInterface)

class CTestPicture : public CPgInterface, public CPgPictureSite {
    DECLARE_DYNCREATE(CTestPicture)
    DECLARE_OBJECT_TYPEID(kPgClassPicture)

public:
    CString GetPictureFilePath() const override { return m_strPath; }
    // The path is plain text for the query to judge. The test's paths need no files behind them.
    CString m_strPath;
};
IMPLEMENT_DYNCREATE(CTestPicture, CPgInterface)

// The view's tools as the snap commands drive them: every call is noted, and a construction
// makes a point on the creation board as the view's command would.
class CRecordingToolSite : public CPgToolCommandSite {
public:
    // The board held here decides where MakePoint puts its point, so it must be set before a
    // construction runs.
    CPgCollect* GetCreationBoard() override { return m_pBoard; }
    void SetCreationBoard(CPgCollect* pBoard) override { m_pBoard = pBoard; }
    void ArmCreationTool(WORD wClass) override { m_wArmed = wClass; }
    void SetCreationToolState(int nState) override { m_nState = nState; }
    void ReleaseMouseCapture() override { ++m_nReleases; }
    // The list is copied, so a test can still look at the operands after the command has returned.
    void SetOperands(const std::vector<CPgBase*>& arrOperands) override { m_arrOperands = arrOperands; }
    // This way in takes a position in device pixels and no variant, so m_nVariant keeps its
    // earlier value.
    void ArmConstructionAt(UINT nCommand, POINT ptDevice) override
    {
        m_nCommand = nCommand;
        m_ptDevice = ptDevice;
        MakePoint();
    }
    // This one takes a variant and no position. Both ways end in MakePoint, so either leaves a new
    // element at the end of the board's list.
    void RunConstruction(UINT nCommand, int nVariant) override
    {
        m_nCommand = nCommand;
        m_nVariant = nVariant;
        MakePoint();
    }
    // The point is appended last, which is what lets the tests compare the command's answer with
    // the last object of the board.
    void MakePoint()
    {
        CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, m_pBoard->GetDocument(), m_pBoard);
        m_pBoard->AppendElement(pPoint);
    }

    CPgCollect* m_pBoard = nullptr;
    WORD m_wArmed = 0;
    int m_nState = 0;
    int m_nReleases = 0;
    std::vector<CPgBase*> m_arrOperands;
    // Zero means that no construction has run yet. The midpoint test relies on this when an
    // existing point is reused.
    UINT m_nCommand = 0;
    // Starts at -1 because 0 and 1 are both real variants, so an untouched field cannot pass for
    // one.
    int m_nVariant = -1;
    POINT m_ptDevice = {0, 0};
};

// Stands in for the property sheets. It notes which element was shown and as which family, and
// returns the answer a test has chosen, so no dialog opens.
class CRecordingSheetSite : public CPgAnalyticSheetSite {
public:
    int ShowPointSheet(CPgInterface* pPoint) override { return Answer(pPoint, kPgFamilyPoint); }
    int ShowLineSheet(CPgInterface* pLine) override { return Answer(pLine, kPgFamilyLine); }
    // Both sheets meet here, and the family number is what tells afterwards which of them was
    // asked for.
    int Answer(CPgInterface* pElement, int nFamily)
    {
        m_pShown = pElement;
        m_nFamily = nFamily;
        return m_nAnswer;
    }
    CPgInterface* m_pShown = nullptr;
    int m_nFamily = 0;
    // The test uses 1 for an OK. At the default of 0 the sheet counts as not confirmed.
    int m_nAnswer = 0;
};

// Shared setup for the command tests: the board from the base fixture, the classes the tests
// create, and recording sites in place of the view's tools and the property sheets. Commands go
// from the board to the sites, and the tests read back what the sites noted.
class PgCollectCommands : public PgPoint {
protected:
    PgCollectCommands()
    {
        // Elements are created by type id through the registry, so the classes must be entered
        // before a test builds anything.
        RegisterImplClasses(m_registry,
                            {RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgLineIF), RUNTIME_CLASS(CPgDepend2PtLineIF),
                             RUNTIME_CLASS(CPgPtOnLineIF), RUNTIME_CLASS(CPgPtLineCenterIF), RUNTIME_CLASS(CPgCoordAxisIF),
                             RUNTIME_CLASS(CPgMarkIF), RUNTIME_CLASS(CSheetPoint), RUNTIME_CLASS(CTestMotionButton),
                             RUNTIME_CLASS(CTestColorControl), RUNTIME_CLASS(CTestStrokeScript),
                             RUNTIME_CLASS(CTestPicture)});
        // The tool site gets its board before it is installed, so it is complete when the first
        // command reaches it.
        m_toolSite.m_pBoard = m_pBoard;
        SetPgToolCommandSite(&m_toolSite);
        SetPgAnalyticSheetSite(&m_sheetSite);
    }
    // The sites are members and die with the fixture, so the global pointers to them are cleared
    // first.
    ~PgCollectCommands() override
    {
        SetPgToolCommandSite(nullptr);
        SetPgAnalyticSheetSite(nullptr);
    }
    // The journal finds a board only on a page: this one stands on the first slide.
    CUndoRedo* PutOnSlide() { return PutBoardOnFirstSlide(); }
    template <typename T>
    T* AddElement(CPgBase** ppHandle = nullptr)
    {
        // This first object exists just to be asked for its type id and is deleted again. The
        // element that goes on the board is a separate one, made through CreatePgObject like those
        // of the program.
        auto* pImpl = new T;
        CPgBase* pHandle = CreatePgObject(static_cast<WORD>(pImpl->GetTypeId()), 0, &m_doc.Doc(), m_pBoard);
        delete pImpl;
        m_pBoard->AppendElement(pHandle);
        if (ppHandle != nullptr)
            *ppHandle = pHandle;
        // The result is the implementation, whose test fields can be set directly. The board
        // handle is passed back through ppHandle when the caller asks for it.
        return ImplOf<T>(pHandle);
    }
    CPgBase* Segment(CPgBase* pA, CPgBase* pB) { return Build(CPgDepend2PtLineIF::kTypeId, {pA, pB}); }
    // The position is a fraction, with the numerator carried in nThird: 1 and 2 give the middle,
    // 25001 and 50000 give 0.50002. The parents may be two points or one line.
    CPgBase* Midpoint(std::initializer_list<CPgBase*> parents, DWORD nNumerator, DWORD nDenominator)
    {
        PgCreateParams params;
        params.nThird = static_cast<LONG>(nNumerator);
        params.nDenominator = nDenominator;
        return Build(CPgPtLineCenterIF::kTypeId, parents, params);
    }
    // Passing null just clears the selection.
    void SelectOnly(CPgBase* pHandle)
    {
        m_pBoard->ClearSelection();
        if (pHandle != nullptr)
            m_pBoard->AddToSelection(pHandle);
    }
    // 0xFFFF for an element that is no axis.
    static WORD AxisOf(CPgBase* pHandle)
    {
        const auto* pAxis = ImplOf<CPgCoordAxisIF>(pHandle);
        // The cast gives null for an element of another class, so a test may ask about any element
        // without checking its class first.
        return pAxis != nullptr ? pAxis->GetAxisSelector() : 0xFFFF;
    }

    CRecordingToolSite m_toolSite;
    CRecordingSheetSite m_sheetSite;
};

TEST_F(PgCollectCommands, ShowingTheAxesMakesTheMissingOnesAtTheFrontInOneUndoStep)
{
    ASSERT_NE(PutOnSlide(), nullptr);
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    // The board is hidden first, so that the command has both a flag to change and axes to make,
    // and the undo has to take back both.
    m_pBoard->SetShown(FALSE);
    // The journal starts after the point: its steps are the axes' only.
    m_doc.Doc().ResetUndoJournal();
    CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc());
    m_pBoard->ShowAxes(TRUE);
    EXPECT_TRUE(m_pBoard->IsShown());
    // This is a reference to the board's own list, so the size checks after the later calls see
    // the current state.
    const std::vector<CPgBase*>& objects = m_pBoard->GetObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(AxisOf(objects[0]), kPgAxisX) << "the horizontal axis first";
    EXPECT_EQ(AxisOf(objects[1]), kPgAxisY);
    EXPECT_EQ(objects[2], pPoint);
    // The new axes must be in the drawing order as well as in the object list, otherwise they
    // would exist without being drawn.
    EXPECT_EQ(m_pBoard->GetDrawOrder().size(), 3u);
    EXPECT_EQ(m_pBoard->GetRect().right, m_pBoard->GetBoundsRect().right) << "the frame takes the board's bounds";

    // Both axes there: nothing more is made, and hiding makes nothing either.
    m_pBoard->ShowAxes(TRUE);
    EXPECT_EQ(objects.size(), 3u);
    m_pBoard->ShowAxes(FALSE);
    EXPECT_FALSE(m_pBoard->IsShown());
    EXPECT_EQ(objects.size(), 3u);

    // Three ShowAxes calls made three steps, the second of them without any visible change.
    // Undoing the hiding shows the board, undoing the second call leaves it shown, and undoing the
    // first hides it and removes both axes.
    pJournal->Undo();
    EXPECT_TRUE(m_pBoard->IsShown());
    pJournal->Undo();
    EXPECT_TRUE(m_pBoard->IsShown());
    pJournal->Undo();
    EXPECT_FALSE(m_pBoard->IsShown()) << "one undo takes the first command back whole";
    ASSERT_EQ(m_pBoard->GetObjects().size(), 1u);
    EXPECT_EQ(m_pBoard->GetObjects()[0], pPoint);
    pJournal->Redo();
    EXPECT_TRUE(m_pBoard->IsShown());
    ASSERT_EQ(m_pBoard->GetObjects().size(), 3u);
    // After the redo the axes are counted by class, not by position, and pointers from before the
    // undo are not used.
    int nAxes = 0;
    for (CPgBase* pElement : m_pBoard->GetObjects())
        nAxes += pElement->GetClassTypeId() == CPgCoordAxisIF::kTypeId ? 1 : 0;
    EXPECT_EQ(nAxes, 2);
}

TEST_F(PgCollectCommands, ABoardWithOneAxisGainsOnlyTheOther)
{
    PgCreateParams vertical;
    // The axis is named in both nOption and the first byte of the class data, and the two are kept
    // the same here.
    vertical.nOption = kPgAxisY;
    vertical.classData1[0] = kPgAxisY;
    ASSERT_NE(Build(CPgCoordAxisIF::kTypeId, {}, vertical), nullptr);
    m_pBoard->ShowAxes(TRUE);
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    // The missing horizontal axis goes in front of the existing vertical one, which gives the same
    // order as when both are made together.
    EXPECT_EQ(AxisOf(m_pBoard->GetObjects()[0]), kPgAxisX);
    EXPECT_EQ(AxisOf(m_pBoard->GetObjects()[1]), kPgAxisY);
}

TEST_F(PgCollectCommands, TheAnalyticSheetOpensForOneElementOnAShownCoordinateSystem)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{3000, 1000});
    CPgBase* pAB = Segment(pA, pB);
    CPgBase* pButton = nullptr;
    (void)AddElement<CTestMotionButton>(&pButton);
    // One suitable element is selected while the coordinate system is hidden, so the refusal can
    // only be due to the hiding.
    SelectOnly(pA);
    m_pBoard->SetShown(FALSE);
    EXPECT_FALSE(m_pBoard->CanEditAnalyticProperties()) << "no coordinate system shown";
    m_pBoard->SetShown(TRUE);
    struct Case {
        std::vector<CPgBase*> selection;
        BOOL bCan;
    };
    // A single point or line qualifies. A button, two elements at once and an empty selection do
    // not.
    const Case cases[] = {{{pA}, TRUE}, {{pAB}, TRUE}, {{pButton}, FALSE}, {{pA, pB}, FALSE}, {{}, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.size());
        m_pBoard->ClearSelection();
        for (CPgBase* p : c.selection)
            m_pBoard->AddToSelection(p);
        EXPECT_EQ(m_pBoard->CanEditAnalyticProperties(), c.bCan);
    }

    SelectOnly(pAB);
    m_sheetSite.m_nAnswer = 1;
    m_pBoard->EditAnalyticProperties();
    // The sheet receives the element's implementation and not its board handle.
    EXPECT_EQ(m_sheetSite.m_pShown, pAB->GetImpl());
    EXPECT_EQ(m_sheetSite.m_nFamily, kPgFamilyLine);
    EXPECT_TRUE(pJournal->CanUndo()) << "an OK is one undo step";

    // Two selected: nothing opens.
    m_sheetSite.m_pShown = nullptr;
    m_pBoard->AddToSelection(pA);
    m_pBoard->EditAnalyticProperties();
    EXPECT_EQ(m_sheetSite.m_pShown, nullptr);
}

TEST_F(PgCollectCommands, TheMidpointCommandReusesAMidpointTheLineHas)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{4000, 0});
    CPgBase* pAB = Segment(pA, pB);
    // The parents are given as B, A although the segment was built from A, B, so the search has to
    // accept the end points in either order.
    CPgBase* pByPoints = Midpoint({pB, pA}, 1, 2);
    ASSERT_NE(pByPoints, nullptr);
    const size_t nCount = m_pBoard->GetObjects().size();
    EXPECT_EQ(OnPgToolCommand(nullptr, pAB, nullptr, POINT{2000, 0}, kPgSnapMidpoint, 0), pByPoints)
        << "the midpoint of its end points in either order";
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount);
    // Still zero: the existing point was returned without running a construction.
    EXPECT_EQ(m_toolSite.m_nCommand, 0u);

    CPgBase* pOther = AddPoint(POINT{0, 3000});
    CPgBase* pAO = Segment(pA, pOther);
    // This midpoint has the line itself as its one parent instead of the two end points. The
    // command must recognise this form too.
    CPgBase* pOnLine = Midpoint({pAO}, 1, 2);
    EXPECT_EQ(OnPgToolCommand(nullptr, pAO, nullptr, POINT{0, 1500}, kPgSnapMidpoint, 0), pOnLine);

    // 0.50002 is no midpoint: the construction runs and its point is the answer.
    CPgBase* pBO = Segment(pB, pOther);
    (void)Midpoint({pBO}, 25001, 50000);
    // Counted after the near-midpoint is added, so the one extra object later is the
    // construction's own point.
    const size_t nBefore = m_pBoard->GetObjects().size();
    CPgBase* pMade = OnPgToolCommand(nullptr, pBO, nullptr, POINT{2000, 1500}, kPgSnapMidpoint, 0);
    EXPECT_EQ(m_toolSite.m_nCommand, kPgConstructMidpoint);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    EXPECT_EQ(pMade, m_pBoard->GetObjects().back());
    EXPECT_TRUE(m_pBoard->IsInSelection(pMade));
    // The line is the one operand, because the command was given no second element.
    ASSERT_EQ(m_toolSite.m_arrOperands.size(), 1u);
    EXPECT_EQ(m_toolSite.m_arrOperands[0], pBO);
}

TEST_F(PgCollectCommands, SnapCommandsRunTheirConstructionsWithTheirVariants)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{4000, 0});
    CPgBase* pC = AddPoint(POINT{0, 3000});
    CPgBase* pAB = Segment(pA, pB);
    CPgBase* pAC = Segment(pA, pC);
    struct Case {
        UINT nSnap;
        UINT nConstruction;
        int nVariant;
        size_t nOperands;
    };
    // The variant is not the same for all pairs: for a segment and a circle the first crossing is
    // 0 and the second 1, while for two circles it is 1 and then 0. Division takes just the first
    // element, although two are passed.
    const Case cases[] = {{kPgSnapDivision, kPgConstructDivision, 0, 1},
                          {kPgSnapSegmentsCross, kPgConstructLinesCross, 0, 2},
                          {kPgSnapSegmentCircleFirst, kPgConstructLineCircleCross, 0, 2},
                          {kPgSnapSegmentCircleSecond, kPgConstructLineCircleCross, 1, 2},
                          {kPgSnapCirclesFirst, kPgConstructCirclesCross, 1, 2},
                          {kPgSnapCirclesSecond, kPgConstructCirclesCross, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSnap);
        // The same two segments are passed even for the circle commands. The recording site notes
        // operands without computing a crossing, so their shapes do not matter here.
        CPgBase* pMade = OnPgToolCommand(nullptr, pAB, pAC, POINT{100, 100}, c.nSnap, 0);
        EXPECT_EQ(m_toolSite.m_nCommand, c.nConstruction);
        EXPECT_EQ(m_toolSite.m_nVariant, c.nVariant);
        ASSERT_EQ(m_toolSite.m_arrOperands.size(), c.nOperands);
        EXPECT_EQ(m_toolSite.m_arrOperands[0], pAB);
        EXPECT_EQ(pMade, m_pBoard->GetObjects().back());
    }

    // Snapping onto a segment arms its construction at the point in device pixels.
    m_mapper.SetResolution(254, 254);
    (void)OnPgToolCommand(nullptr, pAB, nullptr, POINT{2540, 0}, kPgSnapToSegment, 0);
    EXPECT_EQ(m_toolSite.m_nCommand, kPgConstructPointOnLine);
    // The command gets document units and the site gets pixels. The expected value goes through
    // the same conversion, under the resolution set just above.
    EXPECT_EQ(m_toolSite.m_ptDevice.x, PgDocLengthToDevice(2540, kAxisX));
    (void)OnPgToolCommand(nullptr, pAB, nullptr, POINT{0, 0}, kPgSnapToEllipse, 0);
    // Snapping to an ellipse shares the construction used for points on a circle.
    EXPECT_EQ(m_toolSite.m_nCommand, kPgConstructPointOnCircle);

    // Snapping to a point keeps the default; an unknown command and a missing element make
    // nothing.
    EXPECT_EQ(OnPgToolCommand(pB, pAB, nullptr, POINT{0, 0}, kPgSnapToPoint, 0), pB);
    // A count of 1 also shows that none of the constructions run before this released the mouse.
    EXPECT_EQ(m_toolSite.m_nReleases, 1);
    EXPECT_EQ(m_toolSite.m_nState, 4);
    const size_t nCount = m_pBoard->GetObjects().size();
    // A default point is passed here as well, yet the answer is null: the default counts for the
    // snap to a point, not for a command that is not known.
    EXPECT_EQ(OnPgToolCommand(pB, pAB, nullptr, POINT{0, 0}, 37999, 0), nullptr);
    EXPECT_EQ(OnPgToolCommand(nullptr, nullptr, nullptr, POINT{0, 0}, kPgSnapDivision, 0), nullptr);
    // Both calls answer null, but the list still grows by one, the point that MakePoint appends
    // when a construction runs.
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount + 1) << "only the construction's own point";
}

TEST_F(PgCollectCommands, TheFreePointCommandDrawsAPointOnTheCreationBoard)
{
    (void)AddPoint(POINT{100, 100});
    CPgBase* pMade = OnPgToolCommand(nullptr, nullptr, nullptr, POINT{3000, 2000}, kPgSnapFreePoint, 0);
    // The tool is armed through the site, which merely notes it. The point itself must come from
    // the command, because this path does not reach MakePoint.
    EXPECT_EQ(m_toolSite.m_wArmed, 10101);
    EXPECT_EQ(m_toolSite.m_nState, 4);
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    ASSERT_EQ(pMade, m_pBoard->GetObjects().back());
    // The position is the one passed in, in document units, with no conversion to pixels.
    EXPECT_EQ(PosOf(pMade).x, 3000);
    EXPECT_EQ(PosOf(pMade).y, 2000);
}

TEST_F(PgCollectCommands, TheAnimationSettingsGiveANewLabelTheSheetsNameAndFont)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pPoint = CreatePgObject(10190, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pPoint, nullptr);
    m_pBoard->AppendElement(pPoint);
    const size_t nCount = m_pBoard->GetObjects().size();
    SelectOnly(pPoint);
    CSheetPoint::s_nAnswer = 0;
    // The sheet has filled in a name and font here too, but an answer of 0 must leave the board
    // without a label.
    EXPECT_EQ(m_pBoard->EditAnimationSettings(), 0);
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount);

    CSheetPoint::s_nAnswer = 2;
    // The sheet's answer of 2 asks for the label. The board's own result is then 1, not the
    // sheet's number.
    EXPECT_EQ(m_pBoard->EditAnimationSettings(), 1);
    auto* pMark = dynamic_cast<CPgMarkIF*>(m_pBoard->FindMarkOf(pPoint));
    ASSERT_NE(pMark, nullptr);
    EXPECT_EQ(CString(pMark->GetLabel().szText), CString(u"k1"));
    // The sheet's 12 points become 120 tenths of a point and are then converted to document units.
    EXPECT_EQ(pMark->GetLabel().font.lfHeight, DecipointsToUnits(120));
    EXPECT_EQ(pMark->GetLineStyle()->crColor, 0x0000FFu);
    // The sheet's fill value of 5 is kept in the fill style's nReserved field.
    EXPECT_EQ(pMark->GetFillStyle()->nReserved, 5);

    // Two elements selected: nothing.
    m_pBoard->AddToSelection(m_pBoard->GetObjects().back());
    // The label joins the selected point, which makes two. With two selected the settings refuse
    // and add no undo step, so the single undo below takes back the earlier command.
    ASSERT_EQ(m_pBoard->GetSelection().size(), 2u);
    EXPECT_EQ(m_pBoard->EditAnimationSettings(), 0);
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->FindMarkOf(pPoint), nullptr) << "one undo takes the settings and the label back";
    // The answer is static and would otherwise carry over into tests that run later in the same
    // process.
    CSheetPoint::s_nAnswer = 0;
}

TEST_F(PgCollectCommands, TextFormatMessagesReachTheEditedLabelThroughTheBoard)
{
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    // CreateRichTextMarkFor returns a label that is not yet in the board's list, so it is appended
    // here before it can be selected.
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    // Nothing is selected yet, so the request has no label to go to and the answer is 0.
    EXPECT_EQ(m_pBoard->SendObjectMessage(kMsgAlignmentRequest, 1, 0), 0) << "no edited label";

    SelectOnly(pMarkHandle);
    struct Case {
        UINT nMessage;
        LONG nAnswer;
    };
    // The answers are not simply success flags: the colour request and the text state return 0
    // even with a label selected.
    const Case cases[] = {{kMsgAlignmentRequest, 1}, {kMsgColorRequest, 0}, {kMsgSpreadRequest, 1},
                          {kMsgGetTextState, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMessage);
        EXPECT_EQ(m_pBoard->SendObjectMessage(c.nMessage, 0, 0), c.nAnswer);
    }
    // The board is sent 7 and 7, the text object 0 and 0, and the answers must still agree.
    EXPECT_EQ(m_pBoard->SendObjectMessage(kMsgGetAlignment, 7, 7),
              pMark->GetTextObject()->SendObjectMessage(kMsgGetAlignment, 0, 0))
        << "the text object's own answer";

    // The array works both ways: the id sought goes in the first slot, and the object found comes
    // back in the second.
    LONG_PTR request[2] = {pMark->GetTextObject()->GetObjectId(), 0};
    // The selection is cleared to show that the search by id does not need a selected label,
    // unlike the format messages.
    m_pBoard->ClearSelection();
    EXPECT_EQ(m_pBoard->SendObjectMessage(kMsgFindObjectById, 0, reinterpret_cast<LPARAM>(request)), 1);
    EXPECT_EQ(request[1], reinterpret_cast<LONG_PTR>(pMark->GetTextObject()));

    // Deactivated, the board lets go of its selection.
    SelectOnly(pPoint);
    // The last argument tells activation from deactivation: 1 keeps the selection, 0 drops it and
    // returns the mouse state to 0.
    EXPECT_EQ(m_pBoard->SendObjectMessage(kObjMsgActivate, 0, 1), 0);
    EXPECT_EQ(m_pBoard->GetSelection().size(), 1u);
    (void)m_pBoard->SendObjectMessage(kObjMsgActivate, 0, 0);
    EXPECT_TRUE(m_pBoard->GetSelection().empty());
    EXPECT_EQ(m_pBoard->GetMouseState(), 0);
}

TEST_F(PgCollectCommands, QueriesFindButtonsColourControlsStrokeAnimationsAndGifPictures)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 0});
    CTestMotionButton* pButton = AddElement<CTestMotionButton>();
    pButton->m_pMoved = pA;
    pButton->m_pTarget = pB;
    EXPECT_TRUE(m_pBoard->HasMotionButtonFor(pA, pB));
    // Moved element and target are not interchangeable, so the reversed pair must not match.
    EXPECT_FALSE(m_pBoard->HasMotionButtonFor(pB, pA));

    EXPECT_FALSE(m_pBoard->HasColorControlFor(pA));
    CTestColorControl* pFirst = AddElement<CTestColorControl>();
    CTestColorControl* pSecond = AddElement<CTestColorControl>();
    // Both controls name the same point, so that the search has a choice to make.
    pFirst->m_pColored = pA;
    pSecond->m_pColored = pA;
    EXPECT_EQ(m_pBoard->FindColorControlFor(pA), pFirst) << "the first in object-list order";
    EXPECT_TRUE(m_pBoard->HasColorControlFor(pA));
    EXPECT_FALSE(m_pBoard->HasColorControlFor(pB));

    EXPECT_FALSE(m_pBoard->HasStrokeScript());
    EXPECT_FALSE(IsBoardWithStrokeScript(m_pBoard));
    CPgBase* pScriptHandle = nullptr;
    CTestStrokeScript* pScript = AddElement<CTestStrokeScript>(&pScriptHandle);
    EXPECT_TRUE(IsBoardWithStrokeScript(m_pBoard));
    EXPECT_FALSE(IsBoardWithStrokeScript(pA)) << "an object that is no board";
    SelectOnly(pScriptHandle);
    EXPECT_TRUE(IsStrokeScriptSelected(m_pBoard));
    {
        // A double click on the selected stroke animation asks the view for its command.
        CWnd view;
        // The view's command arrives as a window message, so a real window is needed to receive
        // it. It is never shown.
        ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        CViewWindowLink link;
        link.m_hWnd = view.GetSafeHwnd();
        SetObjectViewLink(&link);
        EXPECT_TRUE(m_pBoard->OnLButtonDblClk(0, 0, 0));
        // The link is a local object, so it is uninstalled before the block ends.
        SetObjectViewLink(nullptr);
        MSG msg{};
        // Finding the message in the queue shows that it was posted and not sent directly. Reading
        // it with PM_REMOVE also takes it out, so it is not left for later.
        ASSERT_TRUE(::PeekMessage(&msg, view.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
        // The whole wParam is compared, so its high word must be zero as well as the command
        // number right.
        EXPECT_EQ(msg.wParam, 35261u);
        view.DestroyWindow();
    }
    // A second selected element is enough to make the answer FALSE, although the stroke animation
    // is still selected.
    m_pBoard->AddToSelection(pA);
    EXPECT_FALSE(IsStrokeScriptSelected(m_pBoard));
    std::vector<CPgInterface*> scripts;
    m_pBoard->CollectStrokeScripts(&scripts);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0], pScript);

    // The extension decides, in either case: a.GIF and c.gif count, b.png does not, and neither
    // does a file named gif with no extension. That leaves the first and the fourth, in list
    // order.
    const WCHAR* paths[] = {u"/tmp/a.GIF", u"/tmp/b.png", u"/tmp/gif", u"/tmp/c.gif"};
    std::vector<CTestPicture*> pictures;
    for (const WCHAR* pszPath : paths) {
        pictures.push_back(AddElement<CTestPicture>());
        pictures.back()->m_strPath = pszPath;
    }
    std::vector<CPgInterface*> gifs;
    m_pBoard->CollectGifPictures(&gifs);
    ASSERT_EQ(gifs.size(), 2u);
    EXPECT_EQ(gifs[0], pictures[0]);
    EXPECT_EQ(gifs[1], pictures[3]);
}

TEST_F(PgCollectCommands, MergedBoardsLeaveThePageAndOneBoardWritesOnlyItsOwnPart)
{
    // Merging takes boards off their page, so the first board has to stand on one.
    ASSERT_NE(PutOnSlide(), nullptr);
    for (int i = 0; i < 3; ++i)
        (void)AddPoint(POINT{1000 + 100 * i, 1000});
    CPgCollect* pSecond = m_doc.NewBoard(RECT{0, 0, 5000, 5000});
    AddObjectToContainer(m_pSlides, pSecond);
    // The second board goes on the same page as the first, where its removal can be seen.
    pSecond->SetPageIndex(0);
    for (int i = 0; i < 2; ++i) {
        CPgBase* pHandle = CreatePgObject(CPgPointIF::kTypeId, 0, &m_doc.Doc(), pSecond);
        pSecond->AppendElement(pHandle);
    }
    // The lambda reads the page's list anew on each call, so the same check works before and after
    // the merge.
    auto onPage = [&](const CDrawableObj* pObject) {
        const auto& objects = m_pSlides->GetPage(0)->GetObjects();
        return std::find(objects.begin(), objects.end(), pObject) != objects.end();
    };
    ASSERT_TRUE(onPage(pSecond));
    CMemFile file;
    CEasyFile stream(&file);
    (void)MergeBoardsIntoFirst({m_pBoard, pSecond}, &stream);
    // The first board's three points and the second's two make five.
    EXPECT_EQ(m_pBoard->GetObjects().size(), 5u);
    EXPECT_FALSE(onPage(pSecond)) << "the second board left its page";
    EXPECT_TRUE(onPage(m_pBoard));

    CMemFile single;
    CEasyFile singleStream(&single);
    (void)MergeBoardsIntoFirst({m_pBoard}, &singleStream);
    // The merge leaves the position behind what it wrote, so the file is rewound before reading.
    single.SeekToBegin();
    // For a single board the data starts with the number 1, followed by that board's object id.
    EXPECT_EQ(singleStream.ReadLong(), 1);
    EXPECT_EQ(singleStream.ReadLong(), m_pBoard->GetObjectId());
    // Merging the board alone must not add its own elements to it a second time.
    EXPECT_EQ(m_pBoard->GetObjects().size(), 5u);
}

} // namespace pgcollectcommandstest
