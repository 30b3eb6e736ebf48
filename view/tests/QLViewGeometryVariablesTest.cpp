// The variable, vector and motion commands of the editing view on a real board, asking through
// a dialog library of the test's own that answers OK (or Cancel) and writes down what it was
// asked: the defaults in the document's units, the element each command makes, one undo step
// for the whole command, and a command that ends untouched when its dialog cannot be asked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleRotateBySelPtIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/board/PgLineShiftByVectorIF.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/shapes/PgVectorIF.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/QLViewGeometryVariables.h"
#include "view/VariableDialogExports.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_geometry_variables_test {

using qlview_edit_commands_test::EditCommandsTest;

// The test's dialog library: each dialog answers the queued answer and keeps what it got.
struct FakeLibrary {
    // Not 0 is OK, 0 is Cancel.
    int nAnswer = 1;
    // Lets a test tell a dialog that was cancelled (1) from one that was never opened (0).
    int nAsks = 0;
    // What the last value dialog was opened with. AskSamples puts its starting count in the dValue
    // of this record too.
    PGVARPARAM asked;
    CONSTVARPARAM constant;
    PARAMCOLOR colour = {};
    // The vector the two vector dialogs hand out on OK. It stays null until a test sets it, and a
    // null answer is what Cancel gives too.
    void* pVector = nullptr;
    // Name of one export that Resolve shall not find; null when all are there.
    const char* pszMissing = nullptr;
};
// Global because the dialogs are plain functions that get nothing from the test; SetUp sets it
// back so that no test sees another's answers.
FakeLibrary g_library;

// Keeps a copy of the record and leaves the original alone, so after OK the command goes on with
// the very defaults it offered.
int AskValue(void*, PGVARPARAM* pValue)
{
    ++g_library.nAsks;
    g_library.asked = *pValue;
    return g_library.nAnswer;
}
// Only the length is kept; the second record passes through unread and unchanged.
int AskVectorParams(void*, PGVARPARAM* pLength, PGVARPARAM*)
{
    return AskValue(nullptr, pLength);
}
// Changes neither argument, so the variable made afterwards carries the settings the dialog was
// opened with.
int AskConstant(double*, CONSTVARPARAM* pSettings)
{
    ++g_library.nAsks;
    g_library.constant = *pSettings;
    return g_library.nAnswer;
}
void* AskVector(void*, void*)
{
    ++g_library.nAsks;
    return g_library.nAnswer != 0 ? g_library.pVector : nullptr;
}
// Counts and keeps the ratio through AskValue, so one opening is one ask here as well.
void* AskScaledVector(void* pBoard, PGVARPARAM* pRatio, void*)
{
    (void)AskValue(pBoard, pRatio);
    return g_library.nAnswer != 0 ? g_library.pVector : nullptr;
}
// The starting count is kept before it is overwritten with 5, so a test can check both what was
// offered and what the track took over.
int AskSamples(int* pnCount)
{
    ++g_library.nAsks;
    g_library.asked.dValue = *pnCount;
    *pnCount = 5;
    return g_library.nAnswer;
}
// Keeps the settings it was opened with, then writes its own values even when the answer is
// Cancel; the test of the repeated colour control relies on that.
int AskColour(PARAMCOLOR* pSettings, void*)
{
    ++g_library.nAsks;
    g_library.colour = *pSettings;
    pSettings->nGrey = 1;
    pSettings->dFrom = -2.0;
    pSettings->nCycle = 0;
    return g_library.nAnswer;
}

void* Resolve(const char* pszExport)
{
    // Checked ahead of the table, so a name that is in the table can still be made to look absent.
    if (g_library.pszMissing != nullptr && std::strcmp(pszExport, g_library.pszMissing) == 0)
        return nullptr;
    const struct {
        const char* pszName;
        void* pfn;
    } kExports[] = {{"KRVDLGGetConstVarValue", reinterpret_cast<void*>(&AskConstant)},
                    {"KRVDLGGetVarPtOnLineRatio", reinterpret_cast<void*>(&AskValue)},
                    {"KRVDLGGetVarAngle", reinterpret_cast<void*>(&AskValue)},
                    {"KRVDLGGetResizeRatio", reinterpret_cast<void*>(&AskValue)},
                    {"KRVDLGGetDefVectorParam", reinterpret_cast<void*>(&AskVectorParams)},
                    {"KRVDLGGetVector", reinterpret_cast<void*>(&AskVector)},
                    {"KRVDLGGetVarVector", reinterpret_cast<void*>(&AskScaledVector)},
                    {"KRVDLGGetTrackSampleNum", reinterpret_cast<void*>(&AskSamples)},
                    {"DLGShowParameterColorDlg", reinterpret_cast<void*>(&AskColour)}};
    for (const auto& entry : kExports) {
        if (std::strcmp(entry.pszName, pszExport) == 0)
            return entry.pfn;
    }
    // A name outside the table is also not found.
    return nullptr;
}

// Gives the same units for any document. A test sets the units member directly, also between two
// commands.
class CUnits : public CPgDocUnitSite {
public:
    PgDocUnits GetUnits(const CDocumentSite*) override { return units; }
    PgDocUnits units;
};

class GeometryVariablesTest : public EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        // Reset before a test can set its answers.
        g_library = FakeLibrary();
        SetVariableDialogResolver(&Resolve);
        SetPgDocUnitSite(&m_units);
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgPointIFBase), RUNTIME_CLASS(CPgPointIF), RUNTIME_CLASS(CPgLineIFBase),
              RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgLineIF), RUNTIME_CLASS(CPgLineShiftByVectorIF), RUNTIME_CLASS(CPgCircleIFBase), RUNTIME_CLASS(CPgCircleIF),
              RUNTIME_CLASS(CPgPtOnCircleIF), RUNTIME_CLASS(CPgPtOnCircleDependVarIF), RUNTIME_CLASS(CPgVarMeasureIF), RUNTIME_CLASS(CPgPtPolygonFillIF),
              RUNTIME_CLASS(CPgVarConstIF), RUNTIME_CLASS(CPgVectorBy2PtIF), RUNTIME_CLASS(CPgVectorByRAIF),
              RUNTIME_CLASS(CPgPointRotateBySelPtIF), RUNTIME_CLASS(CPgCircleRotateBySelPtIF),
              RUNTIME_CLASS(CPgPointShiftByVectorIF), RUNTIME_CLASS(CPgMotionButtonIF),
              RUNTIME_CLASS(CPgHideShowButtonIF), RUNTIME_CLASS(CPgMotionButtonSeriesIF), RUNTIME_CLASS(CPgTrackIF)}) {
            // The type ID can only be asked of an object, so one is made of each class just to
            // read it and then deleted. An element that a test or a command creates by type ID
            // needs its class listed here.
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_types.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        // The shared board starts empty and is made after the classes are registered.
        m_pBoard = AddBoard({});
    }
    void TearDown() override
    {
        // The unit site is a member of this test, so the global pointer to it is cleared before it
        // goes.
        SetPgDocUnitSite(nullptr);
        SetVariableDialogResolver(nullptr);
        EditCommandsTest::TearDown();
    }

    // Passes null through, so that a failed creation shows in the caller's own check and not as a
    // crash here.
    CPgBase* Add(CPgBase* pHandle)
    {
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    CPgBase* AddPoint(POINT pt, CPgCollect* pBoard = nullptr)
    {
        pBoard = pBoard != nullptr ? pBoard : m_pBoard;
        PgCreateParams params;
        params.wImplClass = CPgPointIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, pBoard);
        // The position belongs to the implementation behind the handle, so it is set there, before
        // the point joins the board.
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(PgImplOf(pHandle)))
            pPoint->SetPos(pt.x, pt.y);
        if (pHandle != nullptr)
            pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // The order of the parents is kept and has a meaning: for a vector they are its start and its
    // end, for a polygon its corners in turn.
    CPgBase* Build(WORD wClass, std::initializer_list<CPgBase*> parents)
    {
        CPtrArray arrParents;
        for (CPgBase* pParent : parents)
            arrParents.Add(pParent);
        PgCreateParams params;
        params.wImplClass = wClass;
        params.pParents = &arrParents;
        return Add(CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard));
    }
    CPgBase* AddCircle(int x, int y, int r)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pCircle = Add(CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard));
        // A circle is given by its bounding square: centre (3000, 3000) and radius 1000 become
        // 2000 to 4000 in both directions.
        if (pCircle != nullptr)
            PgImplOf(pCircle)->SetShapeRect(x - r, y - r, x + r, y + r);
        return pCircle;
    }
    // The board selected on the page with these elements picked in it, in this order.
    void Pick(std::initializer_list<CPgBase*> arrElements)
    {
        Select(m_pBoard);
        // Clears what was picked before, so that only the given elements count. An empty list
        // leaves the board selected with nothing picked in it.
        m_pBoard->ClearSelection();
        // The order matters to some commands: the rotation takes its centre from the last one, the
        // move button its goal from the second.
        for (CPgBase* pElement : arrElements)
            (void)m_pBoard->AddToSelection(pElement);
    }
    // The newest element of the kind (the marks of the points an element is built on may
    // come after it).
    template <typename T>
    T* Last() const
    {
        const std::vector<CPgBase*>& arrObjects = m_pBoard->GetObjects();
        // Goes from the end to the front and skips other kinds. The cast also accepts classes
        // derived from T.
        for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
            if (auto* pImpl = dynamic_cast<T*>(PgImplOf(*it)))
                return pImpl;
        }
        return nullptr;
    }
    size_t Count() const { return m_pBoard->GetObjects().size(); }

    // The objects on the first slide.
    int PageObjects() const
    {
        CPtrArray arrObjects;
        return Slides()->GetPageObjects(0, &arrObjects);
    }

    CTypeRegistryScope m_types;
    CUnits m_units;
    CPgCollect* m_pBoard = nullptr;
};

TEST_F(GeometryVariablesTest, TheDialogsStartFromTheDefaultsInTheDocumentsUnits)
{
    CPgBase* pCircle = AddCircle(3000, 3000, 1000);
    ASSERT_NE(pCircle, nullptr);
    // Angle unit 1 counts in turns of pi: 30 degrees are 1/6.
    m_units.units.byAngle = 0x21;
    // The circle is the path the new point will lie on.
    Pick({pCircle});
    EXPECT_EQ(Update(kCmdAnglePointOnCircle).nEnabled, 1);
    const size_t nBefore = Count();
    EXPECT_TRUE(Command(kCmdAnglePointOnCircle));
    EXPECT_NEAR(g_library.asked.dValue, 1.0 / 6.0, 1e-12);
    // The angle dialog gets unit 1 although byAngle is 0x21, while the length dialog below gets
    // its 0x22 whole.
    EXPECT_EQ(g_library.asked.byUnit, 1);
    EXPECT_EQ(g_library.asked.pVariable, nullptr);
    ASSERT_EQ(Count(), nBefore + 1);
    auto* pPoint = Last<CPgPtOnCircleDependVarIF>();
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->GetAngleUnit(), 1);
    EXPECT_EQ(pPoint->GetPath(), pCircle);
    // A finished command leaves the selection tool current and the journal unlocked, so the undo
    // that follows finds a single complete step.
    EXPECT_TRUE(IsSelectionToolCurrent());
    EXPECT_EQ(m_pJournal->GetLock(), 0);
    m_pJournal->Undo();
    EXPECT_EQ(Count(), nBefore) << "one undo takes the point away";

    // Length unit 2 counts in inches: 10 mm are 0.3937.
    m_units.units.byLength = 0x22;
    // The vector by length stands on no other element, so nothing is picked.
    Pick({});
    EXPECT_TRUE(Command(kCmdVectorByLength));
    EXPECT_NEAR(g_library.asked.dValue, 10.0 / 25.4, 1e-12);
    EXPECT_EQ(g_library.asked.byUnit, 0x22);
    auto* pVector = Last<CPgVectorByRAIF>();
    ASSERT_NE(pVector, nullptr);
    // The way back from the dialog: 0.3937 inches * 25.4 is 10 mm again.
    EXPECT_NEAR(pVector->GetLength(), 10.0, 1e-6) << "the vector keeps its length in millimetres";
}

TEST_F(GeometryVariablesTest, TheIndependentVariablesRangeFollowsTheBoardsAxes)
{
    m_units.units.byNumber = 0x30;
    for (const bool bAxes : {false, true}) {
        SCOPED_TRACE(bAxes);
        // The list decides whether the board counts as having axes; emptied first so that each
        // round stands alone.
        m_site.arrWithAxes.clear();
        if (bAxes)
            m_site.arrWithAxes.push_back(m_pBoard);
        Pick({});
        EXPECT_TRUE(Command(kCmdIndependentVariable));
        // Compared exactly, since both sides are plain constants that no unit conversion touches.
        EXPECT_EQ(g_library.constant.dMinimum, bAxes ? -3.14 : -100.0);
        EXPECT_EQ(g_library.constant.dMaximum, bAxes ? 3.14 : 100.0);
        EXPECT_EQ(g_library.constant.dPeriod, 1.0);
        EXPECT_EQ(g_library.constant.nContinuous, 1);
        EXPECT_EQ(g_library.constant.nPrecision, 1000);
        auto* pConstant = Last<CPgVarConstIF>();
        ASSERT_NE(pConstant, nullptr);
        // The dialog changed nothing, so the range that was offered must turn up in the element.
        EXPECT_EQ(pConstant->Params().dMinimum, bAxes ? -3.14 : -100.0);
    }
}

TEST_F(GeometryVariablesTest, ACancelledOrUnboundDialogLeavesTheDocumentAndTheJournalAsTheyWere)
{
    CPgBase* pCircle = AddCircle(3000, 3000, 1000);
    ASSERT_NE(pCircle, nullptr);
    // Taken after the circle was added, so the circle itself does not count as a change.
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    const size_t nBefore = Count();
    struct Case {
        const char* pszMissing;
        int nAnswer;
        int nAsks;
    };
    // First a dialog that opens and is cancelled; then one whose export is not found, which may
    // not open although its answer would have been OK.
    for (const Case& c : {Case{nullptr, 0, 1}, Case{"KRVDLGGetVarAngle", 1, 0}}) {
        SCOPED_TRACE(c.nAnswer);
        g_library = FakeLibrary();
        g_library.pszMissing = c.pszMissing;
        g_library.nAnswer = c.nAnswer;
        SetVariableDialogResolver(&Resolve);
        Pick({pCircle});
        EXPECT_TRUE(Command(kCmdAnglePointOnCircle));
        EXPECT_EQ(g_library.nAsks, c.nAsks);
        EXPECT_EQ(Count(), nBefore);
        // No step may stay behind, not even an empty one, and neither a lock nor an open group,
        // which would reach into the next command.
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
        EXPECT_EQ(m_pJournal->GetLock(), 0);
        EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
        EXPECT_TRUE(IsSelectionToolCurrent());
        EXPECT_FALSE(m_pDoc->IsModified());
    }
}

TEST_F(GeometryVariablesTest, RotatingSeveralElementsAboutAPointAsksOnceAndUndoesInOneStep)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({2000, 1000});
    CPgBase* pCircle = AddCircle(3000, 3000, 500);
    CPgBase* pCentre = AddPoint({0, 0});
    // The centre comes last; the three before it are to be turned.
    Pick({pA, pB, pCircle, pCentre});
    EXPECT_EQ(Update(kCmdRotateAboutPoint).nEnabled, 1);
    const size_t nBefore = Count();
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    EXPECT_TRUE(Command(kCmdRotateAboutPoint));
    EXPECT_EQ(g_library.nAsks, 1);
    // Three copies and no more: the centre is not turned about itself.
    ASSERT_EQ(Count(), nBefore + 3);
    const std::vector<CPgBase*>& arrObjects = m_pBoard->GetObjects();
    // The copies come in the order of the picks, and each has the kind that belongs to its source:
    // two points, then a circle.
    EXPECT_NE(dynamic_cast<CPgPointRotateBySelPtIF*>(PgImplOf(arrObjects[nBefore])), nullptr);
    EXPECT_NE(dynamic_cast<CPgPointRotateBySelPtIF*>(PgImplOf(arrObjects[nBefore + 1])), nullptr);
    EXPECT_NE(dynamic_cast<CPgCircleRotateBySelPtIF*>(PgImplOf(arrObjects[nBefore + 2])), nullptr);
    // A point at (1000, 1000) turned by 30 degrees about the origin.
    const POINT pt = dynamic_cast<CPgPointIFBase*>(PgImplOf(arrObjects[nBefore]))->Pos();
    // Before the turn the angle is -45 degrees, as y is negated. A turn by 30 either way gives -15
    // or -75, so the absolute value is 15 or 75, in both cases 30 away from 45; the check leaves
    // the direction open.
    const double dAngle = std::atan2(-static_cast<double>(pt.y), static_cast<double>(pt.x)) * 180.0 / M_PI;
    EXPECT_NEAR(std::abs(std::abs(dAngle) - 45.0), 30.0, 1.0);
    m_pJournal->Undo();
    EXPECT_EQ(Count(), nBefore) << "one undo takes all three copies away";
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
}

TEST_F(GeometryVariablesTest, ACommandThatDoesNotTakeTheSelectionEndsWithoutItsDialog)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({2000, 1000});
    CPgBase* pC = AddPoint({3000, 1000});
    CPgBase* pVector = Build(CPgVectorBy2PtIF::kTypeId, {pA, pB});
    ASSERT_NE(pVector, nullptr);
    // A vector is ready, so the commands below could go through if they asked; that none is asked
    // shows that the selection was turned down first.
    g_library.pVector = pVector;
    const size_t nBefore = Count();
    // 35689 does not scale points; 35683 takes two points or one line.
    for (const auto& [nCommand, arrPicked] :
         {std::pair{kCmdScaleAndShift, std::vector<CPgBase*>{pC, pA}}, std::pair{kCmdRatioPointOnLine, std::vector<CPgBase*>{pA, pB, pC}}}) {
        SCOPED_TRACE(nCommand);
        // Done by hand because Pick takes only a braced list, not a vector.
        Select(m_pBoard);
        m_pBoard->ClearSelection();
        for (CPgBase* p : arrPicked)
            (void)m_pBoard->AddToSelection(p);
        // Set back for each command, so the zero below speaks for this one alone.
        g_library.nAsks = 0;
        EXPECT_TRUE(Command(nCommand));
        EXPECT_EQ(g_library.nAsks, 0);
        EXPECT_EQ(Count(), nBefore);
        EXPECT_TRUE(IsSelectionToolCurrent());
    }
    // Shifting a point by the chosen vector.
    Pick({pC});
    EXPECT_EQ(Update(kCmdShiftByVector).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdShiftByVector));
    ASSERT_EQ(Count(), nBefore + 1);
    auto* pShifted = Last<CPgPointShiftByVectorIF>();
    ASSERT_NE(pShifted, nullptr);
    // The vector runs from x = 1000 to x = 2000, so it shifts by 1000: 3000 becomes 4000.
    EXPECT_EQ(pShifted->Pos().x, 4000);
    // And a line.
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {pA, pC});
    Pick({pLine});
    ASSERT_EQ(Update(kCmdShiftByVector).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdShiftByVector));
    auto* pShiftedLine = Last<CPgLineShiftByVectorIF>();
    ASSERT_NE(pShiftedLine, nullptr);
    // Both ends move by the same 1000: 1000 to 2000 and 3000 to 4000.
    EXPECT_EQ(pShiftedLine->Point1().x, 2000);
    EXPECT_EQ(pShiftedLine->Point2().x, 4000);
}

TEST_F(GeometryVariablesTest, MeasuresTakeTheirKindAndAreEnabledByTheSelection)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({4000, 1000});
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {pA, pB});
    ASSERT_NE(pLine, nullptr);
    struct Case {
        UINT nCommand;
        std::vector<CPgBase*> arrPicked;
        int nEnabled;
        int nKind;
    };
    // Rows with 0 for enabled stop after the update, so their kind is never compared. Command
    // 35669 takes two points as well as a line with a point, and gives kind 2 for both.
    const Case kCases[] = {{35668, {pLine}, 1, 1},  {35668, {pA}, 0, 0},     {35669, {pA, pB}, 1, 2},
                           {35669, {pLine, pA}, 1, 2}, {35675, {pLine}, 0, 0}, {35677, {pA}, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        Select(m_pBoard);
        m_pBoard->ClearSelection();
        for (CPgBase* p : c.arrPicked)
            (void)m_pBoard->AddToSelection(p);
        EXPECT_EQ(Update(c.nCommand).nEnabled, c.nEnabled);
        if (c.nEnabled == 0)
            continue;
        const size_t nBefore = Count();
        EXPECT_TRUE(Command(c.nCommand));
        auto* pMeasure = Last<CPgVarMeasureIF>();
        ASSERT_NE(pMeasure, nullptr);
        // Asks only for growth, because more than the measure may be added.
        EXPECT_GT(Count(), nBefore);
        EXPECT_EQ(pMeasure->GetMeasureKind(), c.nKind);
        EXPECT_TRUE(m_pDoc->IsModified());
    }
    // The commands beyond the table are never enabled.
    Pick({pLine});
    // The line is picked, which is enough for command 35668 above, so the selection as such is not
    // what keeps 35700 off.
    EXPECT_EQ(Update(35700).nEnabled, 0);
}

// A fill through three points is measured by its corners; one through four has no area of its
// own to offer.
TEST_F(GeometryVariablesTest, TheAreaMeasureTakesAFillThroughThreePoints)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({4000, 1000});
    CPgBase* pC = AddPoint({1000, 5000});
    CPgBase* pD = AddPoint({4000, 5000});
    CPgBase* pTriangle = Build(CPgPtPolygonFillIF::kTypeId, {pA, pB, pC});
    // The corners run round the edge (A, B, D, C), so the sides do not cross.
    CPgBase* pSquare = Build(CPgPtPolygonFillIF::kTypeId, {pA, pB, pD, pC});
    ASSERT_NE(pTriangle, nullptr);
    ASSERT_NE(pSquare, nullptr);
    Pick({pSquare});
    EXPECT_EQ(Update(35673).nEnabled, 0);
    // The triangle's legs are 3000 and 4000 long, so its area can't be 0 by accident.
    Pick({pTriangle});
    ASSERT_EQ(Update(35673).nEnabled, 1);
    ASSERT_TRUE(Command(35673));
    auto* pMeasure = Last<CPgVarMeasureIF>();
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_EQ(pMeasure->GetMeasureKind(), 5);
    // The same command on the three corners themselves, without the fill.
    Pick({pA, pB, pC});
    ASSERT_TRUE(Command(35673));
    auto* pByPoints = Last<CPgVarMeasureIF>();
    // A second measure must have been made, otherwise the comparison below would set the first one
    // against itself.
    ASSERT_NE(pByPoints, pMeasure);
    EXPECT_GT(pMeasure->GetValue(), 0.0);
    // Comparing the two measures with each other keeps the test free of the scale and unit of the
    // value.
    EXPECT_DOUBLE_EQ(pMeasure->GetValue(), pByPoints->GetValue());
}

TEST_F(GeometryVariablesTest, RepeatedColourControlsKeepTheSettingsButStartWithRepeatModeTwo)
{
    // The first use starts from a range of 0..1; the dialog's answer is kept for the next one.
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        // Even a cancelled dialog's settings are kept: the second run opens with the grey flag and
        // the -2 that the first one wrote.
        g_library.nAnswer = 0;
        Pick({});
        EXPECT_TRUE(Command(kCmdColorControl));
        // The exception to that: the dialog writes 0 here each time, yet the next run must open
        // with 2 again.
        EXPECT_EQ(g_library.colour.nCycle, 2);
        if (nRun == 0) {
            EXPECT_EQ(g_library.colour.dTo, 1.0);
        } else {
            EXPECT_EQ(g_library.colour.nGrey, 1);
            EXPECT_EQ(g_library.colour.dFrom, -2.0);
        }
    }
}

TEST_F(GeometryVariablesTest, TheButtonAndTrackCommandsFillTheirCreationRecords)
{
    CPgBase* pCircle = AddCircle(3000, 3000, 1000);
    PgCreateParams onCircle;
    onCircle.wImplClass = CPgPtOnCircleIF::kTypeId;
    CPtrArray parents;
    parents.Add(pCircle);
    onCircle.pParents = &parents;
    // The rightmost spot of the circle, 3000 + 1000, so the point lies on its path from the start.
    onCircle.ptClick = {4000, 3000};
    CPgBase* pMoving = Add(CreatePgObjectFromParams(&onCircle, 0, m_pDoc, m_pBoard));
    ASSERT_NE(pMoving, nullptr);
    CPgBase* pCentre = AddPoint({3000, 3000});
    // The segment hangs on the moving point, which the track at the end needs.
    CPgBase* pSegment = Build(CPgDepend2PtLineIF::kTypeId, {pCentre, pMoving});
    ASSERT_NE(pSegment, nullptr);
    CPgBase* pGoal = AddPoint({6000, 6000});

    Pick({pMoving});
    EXPECT_EQ(Update(kCmdMotionButton).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdMotionButton));
    auto* pButton = Last<CPgMotionButtonIF>();
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetMovedElement(), pMoving);
    // This button has no goal, unlike the one for two points below: its point already has a circle
    // to run on.
    EXPECT_EQ(pButton->GetMotionTarget(), nullptr);
    // Kept now, because the next command makes another motion button and Last would then find that
    // one.
    CPgBase* pMotionButton = pButton->GetHandle();
    Pick({pMoving});
    EXPECT_EQ(Update(kCmdMotionButton).nEnabled, 0) << "the point has its button";

    Pick({pCentre, pGoal});
    EXPECT_EQ(Update(kCmdMoveButton).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdMoveButton));
    ASSERT_NE(Last<CPgMotionButtonIF>(), nullptr);
    // The first pick is the element moved, the second the place it goes to.
    EXPECT_EQ(Last<CPgMotionButtonIF>()->GetMovedElement(), pCentre);
    EXPECT_EQ(Last<CPgMotionButtonIF>()->GetMotionTarget(), pGoal);

    Pick({pSegment});
    EXPECT_EQ(Update(kCmdHideShowButton).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdHideShowButton));
    ASSERT_NE(Last<CPgHideShowButtonIF>(), nullptr);
    CPgBase* pShowButton = Last<CPgHideShowButtonIF>()->GetHandle();

    // A series is built from the buttons' handles, here one of each kind made above.
    Pick({pMotionButton, pShowButton});
    EXPECT_EQ(Update(kCmdButtonSeries).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdButtonSeries));
    ASSERT_NE(Last<CPgMotionButtonSeriesIF>(), nullptr);

    Pick({pMoving, pSegment});
    EXPECT_EQ(Update(kCmdTrack).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdTrack));
    EXPECT_EQ(g_library.asked.dValue, 30.0) << "the sample count starts at 30";
    auto* pTrack = Last<CPgTrackIF>();
    ASSERT_NE(pTrack, nullptr);
    // The offered 30 was replaced by the 5 that AskSamples wrote, so the track takes the dialog's
    // answer and not the default.
    EXPECT_EQ(pTrack->GetSampleCount(), 5);
}

TEST_F(GeometryVariablesTest, CreatingTheSelectionsAnimationNeedsADrivableElementOnASlide)
{
    CPgBase* pPoint = AddPoint({1000, 1000});
    CPgBase* pSegment = Build(CPgDepend2PtLineIF::kTypeId, {pPoint, AddPoint({2000, 1000})});
    // The picked elements come from m_boards here, not from the board's own selection as in Pick.
    // The refresh is there because the board may already be selected when the list changes.
    auto selectElements = [&](std::initializer_list<CPgBase*> arrElements) {
        m_boards.arrSelected.clear();
        for (CPgBase* pElement : arrElements)
            m_boards.arrSelected.push_back({m_pBoard, pElement});
        Select(m_pBoard);
        m_pView->GetSelectTool()->RefreshSelection(FALSE);
    };
    selectElements({pSegment});
    EXPECT_EQ(Update(ID_CREATE_OBJECT_ANIMATION).nEnabled, 0) << "a segment moves with its points only";
    // One drivable element among the picked ones is enough.
    selectElements({pSegment, pPoint});
    EXPECT_EQ(Update(ID_CREATE_OBJECT_ANIMATION).nEnabled, 1);
    CPtrArray arrCopied;
    // An entry left in on purpose: had the copy only appended, the size would be 3.
    arrCopied.Add(pPoint);
    m_pView->GetSelectTool()->CopySelectedElements(&arrCopied);
    ASSERT_EQ(arrCopied.GetSize(), 2) << "the array is emptied first";
    // The order of the selection is kept, and the entries are handles seen as drawable objects.
    EXPECT_EQ(arrCopied.GetAt(0), static_cast<CDrawableObj*>(pSegment));
    EXPECT_EQ(arrCopied.GetAt(1), static_cast<CDrawableObj*>(pPoint));
    m_pDoc->SetCurrentKind(2);
    EXPECT_EQ(Update(ID_CREATE_OBJECT_ANIMATION).nEnabled, 0) << "notes have no motions";
    // Kind 1, the slides, is put back after the check on the notes.
    m_pDoc->SetCurrentKind(1);
    m_boards.arrSelected.clear();
}

TEST_F(GeometryVariablesTest, AVectorBetweenPointsOfTwoBoardsMergesThemAndOneUndoSeparatesThemAgain)
{
    CPgBase* pTail = AddPoint({1000, 1000});
    CPgCollect* pOther = AddBoard({});
    ASSERT_NE(pOther, nullptr);
    CPgBase* pHead = AddPoint({2000, 1500}, pOther);
    ASSERT_NE(pHead, nullptr);
    // Both boards are counted here, so the merge shows as one object less and the undo as the same
    // number again.
    const int nObjects = PageObjects();
    Pick({pTail});
    // The second board is prepared by hand, since Pick works on the first board only.
    pOther->ClearSelection();
    (void)pOther->AddToSelection(pHead);
    (void)m_pView->GetSelectTool()->Select(pOther);
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelection().size(), 2u);
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    m_pView->OnVariableCommand(kCmdVectorBy2Pt);
    EXPECT_EQ(PageObjects(), nObjects - 1) << "the second board joined the first";
    // Last looks in the first board, so finding the vector there shows which of the two boards
    // took the other in.
    auto* pVector = Last<CPgVectorBy2PtIF>();
    ASSERT_NE(pVector, nullptr);
    EXPECT_EQ(pVector->GetStartPoint(), pTail);
    // The head is still the same handle after the merge; it changed boards and was not copied.
    EXPECT_EQ(pVector->GetEndPoint(), pHead);
    // The selection is emptied before the undo brings the second board back and takes the vector
    // away.
    m_pView->GetSelectTool()->DeselectAll();
    m_pJournal->Undo();
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex) << "merge and vector are one step";
    EXPECT_EQ(PageObjects(), nObjects) << "undo gives the second board back";
    EXPECT_EQ(Last<CPgVectorBy2PtIF>(), nullptr);
}

} // namespace qlview_geometry_variables_test
