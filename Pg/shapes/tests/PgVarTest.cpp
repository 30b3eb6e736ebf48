// Variables, constants and measures: their value texts and faces, the twelve measure kinds
// following the construction, the key step, their records (old forms and damaged kinds among
// them), and the board's enumerators and merging.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <initializer_list>

#include "Pg/AniBtnParam.h"
#include "Pg/PgBoardServices.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPtOnLineDependVarIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"

namespace pgvartest {

using namespace pgtest;

constexpr double kPi = 3.14159265358979323846;

// Fixture for variables, constants and measures, built on the point fixture. PgCreateParams is one
// struct shared by the element classes, so its general fields change meaning with the class:
// nOption is the kind for a measure, while a constant takes its value from dValue and its settings
// through pExtra. The helpers hide that. Handles are CPgBase pointers; Var reaches the variable
// behind one.
class PgVar : public PgPoint {
protected:
    PgVar()
    {
        // The type ids registered here are the ones the helpers later hand to Build and
        // CreatePgObject. A test that needs a further class, such as the polygon fill, registers
        // it itself before its first Build.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend2PtLineIF), CPgDepend2PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnLineIF), CPgPtOnLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnLineDependVarIF), CPgPtOnLineDependVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarIF), CPgVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarConstIF), CPgVarConstIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarMeasureIF), CPgVarMeasureIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgMarkIF), CPgMarkIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointRotateBySelPtIF), CPgPointRotateBySelPtIF::kTypeId);
        // The headless host is shared by the whole test process, so boxes left by an earlier test
        // would otherwise be counted here.
        CHeadlessHost::Get().ClearMessageBoxes();
    }

    CPgBase* Segment(CPgBase* pA, CPgBase* pB) { return Build(CPgDepend2PtLineIF::kTypeId, {pA, pB}); }
    // The order of the parents matters. For an angle the middle point is the vertex, and for a
    // ratio the first segment is divided by the second.
    CPgBase* Measure(WORD wKind, std::initializer_list<CPgBase*> parents)
    {
        PgCreateParams params;
        params.nOption = wKind;
        return Build(CPgVarMeasureIF::kTypeId, parents, params);
    }
    // pExtra points at the by-value parameter, which lives just until this function returns, so it
    // must not be read through that pointer after Build.
    CPgBase* Constant(double dValue, PgConstParams constParams = {})
    {
        PgCreateParams params;
        params.dValue = dValue;
        params.pExtra = &constParams;
        return Build(CPgVarConstIF::kTypeId, {}, params);
    }
    static CPgVarIF* Var(CPgBase* pHandle) { return PgVarOf(pHandle); }
    // The angle CBA, 270 degrees the other way round, kept within half a turn: 90 degrees.
    CPgBase* FoldedRightAngle()
    {
        CPgBase* pA = AddPoint({1000, 1000});
        CPgBase* pB = AddPoint({1000, 5000});
        CPgBase* pC = AddPoint({4000, 5000});
        CPgBase* pAngle = Measure(kPgMeasureAngle, {pC, pB, pA});
        // OR-ing the flag in keeps the unit and precision bits that share this byte. Assigning the
        // flag alone would lose the two decimals and the degree unit which the face test expects.
        Var(pAngle)->SetDisplayFlags(static_cast<BYTE>(Var(pAngle)->GetDisplayFlags() | kPgHalfTurnFlag));
        Var(pAngle)->Recompute();
        return pAngle;
    }
    static CString Face(CPgBase* pHandle)
    {
        CString str;
        Var(pHandle)->GetFaceText(str);
        return str;
    }
    static CString ValueText(CPgBase* pHandle)
    {
        CString str;
        Var(pHandle)->GetValueText(str);
        return str;
    }
    // Faces and names begin with text that holds an object id, so tests compare the tail. The
    // length is checked first, so a text shorter than the ending gives FALSE.
    static BOOL EndsWith(const CString& str, const CString& strEnd)
    {
        return str.GetLength() >= strEnd.GetLength() && str.Right(strEnd.GetLength()) == strEnd;
    }
    // Saves the element to memory and returns the raw bytes, which tests compare, patch at known
    // offsets or feed to Reload.
    static std::vector<BYTE> RecordOf(CPgBase* pHandle)
    {
        CMemFile file;
        CEasyFile stream(&file);
        // EXPECT is used because googletest's ASSERT macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(pHandle->SaveToStream(&stream));
        const auto nLength = static_cast<size_t>(file.GetLength());
        std::vector<BYTE> bytes(nLength);
        // Saving leaves the file position at the end, so reading without this rewind would find
        // nothing.
        file.SeekToBegin();
        if (nLength > 0)
            file.Read(bytes.data(), static_cast<UINT>(nLength));
        return bytes;
    }
    // A new handle of the class read from the bytes; the board holds it.
    CPgBase* Reload(WORD wClass, const std::vector<BYTE>& bytes)
    {
        // The bytes go through a fresh memory file, rewound so that loading starts at the record's
        // first byte.
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        CPgBase* pHandle = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        // The handle joins the board before it loads, and its parents are resolved after that,
        // because the record names them by id. The points a reloaded measure refers to must
        // therefore still be on this board.
        m_pBoard->AppendElement(pHandle);
        EXPECT_TRUE(pHandle->LoadFromStream(&stream));
        (void)pHandle->ResolveParents();
        return pHandle;
    }
    // The document as if opened from a file whose class 10800 has this version.
    void SetStoredVariableVersion(DWORD dwVersion)
    {
        CMemFile file;
        CEasyFile stream(&file);
        // A version table with one entry: the count 1, the 16-bit type, then two DWORDs that here
        // both hold the version. Records loaded from now on are read by this version, so a test
        // sets it just before reloading old bytes.
        stream.WriteLong(1);
        const WORD wType = 10800;
        stream.Write(&wType, sizeof(wType));
        stream.Write(&dwVersion, sizeof(dwVersion));
        stream.Write(&dwVersion, sizeof(dwVersion));
        file.SeekToBegin();
        m_doc.Doc().GetDocData()->ReadClassVersions(&stream);
    }
};

// Checks the formatter directly, without a board. A new unit, kind or precision rule can be
// covered by adding a row to the table.
TEST(PgVarFormat, ValuesShowWithTheirPrecisionUnitAndSentinels)
{
    struct Case {
        double dValue;
        BYTE byFlags;
        int nKind;
        const char16_t* pszText;
    };
    // The high four bits of the flags are the number of decimals and the low four the unit index.
    // Lengths come in millimetres, areas in square millimetres and angles in radians: 35.40 with
    // 0x20 has two decimals and unit 0, centimetres, so it is divided by 10 and shows as 3.54cm.
    // With 0x11 it has one decimal and unit 1, so it stays 35.4mm.
    static const Case kCases[] = {
        {35.40, 0x20, kPgVarLength, u"3.54cm"},       // cm, two decimals
        {35.40, 0x11, kPgVarLength, u"35.4mm"},       // mm, one decimal
        {kPi / 2, 0x00, kPgVarAngle, u"90°"},         // degrees, no decimals
        {kPi, 0x21, kPgVarAngle, u"1.00π"},           // multiples of pi
        {250.0, 0x20, kPgVarArea, u"2.50cm²"},
        {0.5, 0x4F, kPgVarNumber, u"0.5000"},         // no unit
        {1e300, 0x4F, kPgVarNumber, u"1.0e200"},
        {-1e300, 0x21, kPgVarLength, u"-1.0e200"},     // no suffix after a sentinel
        {2.0, 0x60, kPgVarNumber, u"2.00"},           // precision index 6 counts as 2
    };
    for (const Case& c : kCases) {
        // The cast makes the flags print as a number; a BYTE would be streamed as a character.
        SCOPED_TRACE(testing::Message() << c.dValue << " flags " << int(c.byFlags));
        CString str;
        FormatValueByUnit(&str, c.dValue, c.byFlags, c.nKind);
        EXPECT_EQ(str, CString(c.pszText));
    }
    // The multiplier is a power of ten and the index its exponent, so 100000 gives 5. A number
    // that is no such power, like 7, falls back to index 2.
    EXPECT_EQ(PgPrecisionIndexOf(100000), 5);
    EXPECT_EQ(PgPrecisionIndexOf(7), 2);
    CString str;
    // A multiplier of 1000 means three decimals, and 2/3 is rounded to 0.667 rather than cut to
    // 0.666.
    FormatNumberByMultiplier(&str, 1000, 2.0 / 3.0);
    EXPECT_EQ(str, CString(u"0.667"));
}

TEST_F(PgVar, TheAreaOfAPointFillOfThreeCornersIsHeronsOnTheCornersAndFollowsThem)
{
    // With the axes hidden, lengths and areas are physical sizes in millimetres. With them shown
    // the expected values below would not hold.
    m_pBoard->SetShown(FALSE);
    // The fixture's constructor does not register the fill class, so this has to come before the
    // Build that uses it.
    m_registry.RegisterObject(RUNTIME_CLASS(CPgPtPolygonFillIF), CPgPtPolygonFillIF::kTypeId);
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    CPgBase* pC = AddPoint({4000, 5000});
    const SFillStyle fill(kFillSolid, RGB(200, 40, 40), 0, -1);
    SFillBorder border;
    // For a fill the general slots carry the style in pExtra and the border in pEndSnap. Both are
    // locals that outlive the Build call; the const_cast is needed because the slot is not const.
    PgCreateParams params;
    params.nOption = 1;
    params.pExtra = const_cast<SFillStyle*>(&fill);
    params.pEndSnap = &border;
    CPgBase* pFill = Build(CPgPtPolygonFillIF::kTypeId, {pA, pB, pC}, params);
    ASSERT_NE(pFill, nullptr);
    CPgBase* pArea = Measure(kPgMeasureArea, {pFill});
    // LengthToHiMetric gives hundredths of a millimetre, hence the division by 100 for each leg.
    // The right angle is at B, so half the product of the legs is the area.
    const double dLegs = LengthToHiMetric(4000) / 100.0 * (LengthToHiMetric(3000) / 100.0);
    // The area is worked out from side lengths that are already rounded to hundredths of a
    // millimetre, so it can differ slightly from half the product of the legs.
    EXPECT_NEAR(Var(pArea)->GetValue(), dLegs / 2, 0.05);
    // Exact equality is fair here: the fill and the three points lead to the same corners and so
    // to the same calculation.
    EXPECT_DOUBLE_EQ(Var(pArea)->GetValue(), Var(Measure(kPgMeasureArea, {pA, pB, pC}))->GetValue());
    // C moves right, so the leg BC grows from 3000 to 6000 units and the area doubles. Just the
    // measure is recomputed, not the whole board, which shows that this alone is enough to pick up
    // the moved corner.
    Point(pC)->SetPos(7000, 5000);
    pArea->GetImpl()->Recompute();
    EXPECT_NEAR(Var(pArea)->GetValue(), LengthToHiMetric(4000) / 100.0 * (LengthToHiMetric(6000) / 100.0) / 2, 0.05);
}

TEST_F(PgVar, MeasuresFollowTheConstructionWithoutAxes)
{
    m_pBoard->SetShown(FALSE);
    // A right angle at B with legs of 3000 and 4000 units.
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    CPgBase* pC = AddPoint({4000, 5000});
    CPgBase* pAB = Segment(pA, pB);
    CPgBase* pBC = Segment(pB, pC);
    const double dAB = LengthToHiMetric(4000) / 100.0;
    const double dBC = LengthToHiMetric(3000) / 100.0;

    EXPECT_DOUBLE_EQ(Var(Measure(kPgMeasureLength, {pAB}))->GetValue(), dAB);
    // Legs of 3000 and 4000 give a hypotenuse of 5000. The distance is measured in document units
    // and then converted, so the comparison can be exact.
    EXPECT_DOUBLE_EQ(Var(Measure(kPgMeasureDistance, {pA, pC}))->GetValue(), LengthToHiMetric(5000) / 100.0);
    // A point and a line, in either order: the foot of the perpendicular.
    EXPECT_DOUBLE_EQ(Var(Measure(kPgMeasureDistance, {pBC, pA}))->GetValue(), dAB);
    CPgBase* pAngle = Measure(kPgMeasureAngle, {pA, pB, pC});
    // From B->A turned to B->C, with document y growing downwards.
    EXPECT_NEAR(Var(pAngle)->GetValue(), 3 * kPi / 2, 1e-9);
    EXPECT_NEAR(Var(Measure(kPgMeasureArea, {pA, pB, pC}))->GetValue(), dAB * dBC / 2, 0.05);
    // The first segment is the numerator: BC over AB, nominally 3000 / 4000.
    CPgBase* pRatio = Measure(kPgMeasureRatio, {pBC, pAB});
    EXPECT_DOUBLE_EQ(Var(pRatio)->GetValue(), dBC / dAB);
    // A new ratio shows four decimals and no unit; the lengths are whole hundredths of a mm.
    EXPECT_EQ(ValueText(pRatio), CString(u"0.7499"));
    // A segment from A to A has length zero. The ratio then takes the overflow value 1e300, which
    // is finite and which the formatter shows as 1.0e200, instead of dividing by zero.
    EXPECT_EQ(Var(Measure(kPgMeasureRatio, {pBC, Segment(pA, pA)}))->GetValue(), 1e300);

    // Moving A changes every measure that depends on it once the board recomputes.
    Point(pA)->SetPos(1000, 3000);
    // Setting a point's position does not by itself refresh what is built on it. After the
    // recompute AB runs from y 3000 to 5000, so the divisor is 2000 units.
    m_pBoard->RecomputeAll();
    EXPECT_DOUBLE_EQ(Var(pRatio)->GetValue(), dBC / (LengthToHiMetric(2000) / 100.0));
    // A is no direct parent of the ratio; it is reached through the segment AB, so DependsOn has
    // to follow parents of parents. An element does not count as depending on itself.
    EXPECT_TRUE(Var(pRatio)->DependsOn(pA->GetObjectId()));
    EXPECT_FALSE(Var(pRatio)->DependsOn(pRatio->GetObjectId()));
}

TEST_F(PgVar, AnAngleKeptWithinHalfATurnAndTheFaceOfAnOverflowingRatio)
{
    CPgBase* pAngle = FoldedRightAngle();
    EXPECT_NEAR(Var(pAngle)->GetValue(), kPi / 2, 1e-9);
    EXPECT_TRUE(EndsWith(Face(pAngle), u" = 90.00°"));

    // The value and the kind are forced by hand and no recompute follows, since that would measure
    // the angle again and replace 1e300. Asking for the face must likewise leave the stored value
    // alone.
    Var(pAngle)->SetValue(1e300);
    Var(pAngle)->SetKind(kPgVarNumber);
    CString strName;
    Var(pAngle)->GetName(strName);
    // The half-turn flag and the degree unit are still in the display byte, yet an overflowing
    // value shows without a suffix.
    EXPECT_EQ(Face(pAngle), strName + u" = 1.0e200");
}

TEST_F(PgVar, OnABoardWithAxesALengthIsAPlainNumberForGood)
{
    m_pBoard->SetShown(TRUE);
    // Showing the axes is not enough: the mapping has to be updated before DocToAxis gives the
    // positions the expected values rest on.
    m_pBoard->UpdateMapping();
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({4000, 5000});
    // With axes the length is the distance between the mapped end points in axis units. It has no
    // physical unit, so its kind becomes a plain number.
    CPgBase* pLength = Measure(kPgMeasureLength, {Segment(pA, pB)});
    EXPECT_EQ(Var(pLength)->GetKind(), kPgVarNumber);
    const DPOINT a = m_pBoard->DocToAxis(POINT{1000, 1000});
    const DPOINT b = m_pBoard->DocToAxis(POINT{4000, 5000});
    EXPECT_NEAR(Var(pLength)->GetValue(), PointDistance(a, b), 1e-9);
    CPgBase* pX = Measure(kPgMeasureX, {pB});
    EXPECT_NEAR(Var(pX)->GetValue(), b.x, 1e-9);
    // Hiding the axes and asking for the face would be the moment for the kind to turn back into a
    // length. It must stay a number.
    m_pBoard->SetShown(FALSE);
    (void)Face(pLength);
    EXPECT_EQ(Var(pLength)->GetKind(), kPgVarNumber);
}

TEST_F(PgVar, NamesTellTheMeasureAndTheLabelReplacesThem)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    CPgBase* pAB = Segment(pA, pB);
    CPgBase* pLength = Measure(kPgMeasureLength, {pAB});
    CString strName;
    Var(pLength)->GetName(strName);
    CString strCaption;
    pAB->GetImpl()->GetCaption(strCaption);
    CString strExpected;
    // The text reads "measure N: length of" the segment's caption. Format takes variable
    // arguments, so the id and the string are cast to exactly the types that %d and %s expect.
    strExpected.Format(u"度量%d: %s的长度", static_cast<int>(pLength->GetObjectId()), static_cast<const WCHAR*>(strCaption));
    EXPECT_EQ(strName, strExpected);

    CPgBase* pConstant = Constant(1.5);
    Var(pConstant)->GetName(strName);
    strExpected.Format(u"自变量%d", static_cast<int>(pConstant->GetObjectId()));
    EXPECT_EQ(strName, strExpected);
    // The label lives on a separate mark element, which the board finds or makes for the variable.
    // Once it has a name, the face shows that in place of the longer generated name.
    auto* pMark = static_cast<CPgMarkIF*>(m_pBoard->EnsureMarkFor(pConstant));
    ASSERT_NE(pMark, nullptr);
    CPgCollect::SetMarkName(u"k", &pMark->Label());
    EXPECT_EQ(Face(pConstant), CString(u"k = 1.50"));
}

TEST_F(PgVar, ATurnFollowingAnAngleMeasureTakesItsRadiansWhateverItsUnit)
{
    CPgBase* pAngle = FoldedRightAngle();
    ASSERT_NEAR(Var(pAngle)->GetValue(), kPi / 2, 1e-9);
    CPgBase* pSource = AddPoint({6000, 4000});
    CPgBase* pCentre = AddPoint({5000, 4000});
    CPgVarVal angle;
    // A CPgVarVal holds a variable and a constant to use when there is none. Here the variable
    // counts and the 0.0 does not.
    angle.Set(pAngle, 0.0);
    PgCreateParams params;
    params.pVarValue = &angle;
    params.byMode = 0;
    CPgBase* pTurned = Build(CPgPointRotateBySelPtIF::kTypeId, {pSource, pCentre}, params);
    ASSERT_NE(pTurned, nullptr);
    // Degrees as its unit, yet the measure's right angle turns it a quarter.
    EXPECT_EQ(Point(pTurned)->Pos().x, 5000);
    EXPECT_EQ(Point(pTurned)->Pos().y, 3000);
    // A constant of kind 0 is taken in the unit: 30 degrees.
    CPgBase* pThirty = Constant(30.0);
    // The variable is exchanged inside the finished element, which sees it at its next recompute.
    // The new position is 5000 + 1000 * cos 30 = 5866 and 4000 - 1000 * sin 30 = 3500.
    ImplOf<CPgPointRotateBySelPtIF>(pTurned)->Angle().Set(pThirty, 0.0);
    Point(pTurned)->Recompute();
    EXPECT_EQ(Point(pTurned)->Pos().x, 5866);
    EXPECT_EQ(Point(pTurned)->Pos().y, 3500);
}

TEST_F(PgVar, TheKeyStepMovesAConstantBeyondItsRangeAndItsFollowers)
{
    PgConstParams params;
    params.dKeyStep = 0.25;
    // The maximum is set below the value the key steps will reach, so the test can tell whether
    // stepping respects it.
    params.dMaximum = 0.5;
    CPgBase* pK = Constant(0.25, params);
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({5000, 1000});
    CPgVarVal ratio;
    ratio.Set(pK, 0.0);
    PgCreateParams byRatio;
    byRatio.nOption = 1;
    byRatio.pVarValue = &ratio;
    CPgBase* pOn = Build(CPgPtOnLineDependVarIF::kTypeId, {pA, pB}, byRatio);
    ASSERT_NE(pOn, nullptr);
    // The point lies at the ratio along the line from A to B: 1000 + 0.25 * 4000 = 2000.
    EXPECT_EQ(PosOf(pOn).x, 2000);
    auto* pConstant = dynamic_cast<CPgVarConstIF*>(Var(pK));
    // Three steps of 0.25 lead from 0.25 to 1.0, past the maximum of 0.5, without being held back.
    // The follower moves to the end point at 5000 once the board recomputes.
    pConstant->StepByKey(3.0);
    m_pBoard->RecomputeAll();
    EXPECT_DOUBLE_EQ(pConstant->GetValue(), 1.0);
    EXPECT_EQ(PosOf(pOn).x, 5000);
    // Two steps back give 1.0 - 0.5 = 0.5, half way along, so x is 1000 + 2000 = 3000.
    pConstant->StepByKey(-2.0);
    m_pBoard->RecomputeAll();
    EXPECT_EQ(PosOf(pOn).x, 3000);
}

TEST_F(PgVar, RecordsReloadAsTheyWereWritten)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    PgConstParams params;
    params.dKeyStep = 0.5;
    params.nPrecision = 1000;
    CPgBase* pConstant = Constant(2.5, params);
    CPgBase* pMeasure = Measure(kPgMeasureDistance, {pA, pB});
    for (CPgBase* pHandle : {pConstant, pMeasure}) {
        const std::vector<BYTE> bytes = RecordOf(pHandle);
        CPgBase* pCopy = Reload(static_cast<WORD>(pHandle->GetClassTypeId()), bytes);
        // Comparing the bytes also covers stored fields that no getter reveals. A field that is
        // written but not read back would show up here unless it held its default.
        EXPECT_EQ(RecordOf(pCopy), bytes);
        EXPECT_DOUBLE_EQ(Var(pCopy)->GetValue(), Var(pHandle)->GetValue());
    }
    // Value, flags, kind, reserved; the constant's 48 bytes; the measure's kind and four ids.
    EXPECT_EQ(RecordOf(pConstant).size(), 4 + kPgBaseRecordSize + kPgVarRecordSize + 48);
    // This measure has two parents, yet room for four 4-byte ids is written, so the record's
    // length does not depend on the number of parents.
    EXPECT_EQ(RecordOf(pMeasure).size(), 4 + kPgBaseRecordSize + kPgVarRecordSize + 2 + 16);
}

TEST_F(PgVar, OldRecordsCarryAMultiplierInPlaceOfTheFlags)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    CPgBase* pC = AddPoint({4000, 5000});
    CPgBase* pConstant = Constant(2.0);
    CPgBase* pAngle = Measure(kPgMeasureAngle, {pA, pB, pC});
    // The old form: the same bytes with an int32 multiplier of 1000 and a value in degrees.
    auto oldForm = [](std::vector<BYTE> bytes, double dValue) {
        // The value follows the 4 leading bytes and the base record. The multiplier is laid over
        // the four bytes after it, where the new form starts with its flags. memcpy is used
        // because these offsets need not be aligned.
        const size_t nAt = 4 + kPgBaseRecordSize;
        std::memcpy(&bytes[nAt], &dValue, sizeof(dValue));
        const LONG nMultiplier = 1000;
        std::memcpy(&bytes[nAt + 8], &nMultiplier, sizeof(nMultiplier));
        return bytes;
    };
    // Both records are taken while the current version is in force. The lambda works on its own
    // copy of the bytes.
    const std::vector<BYTE> constantBytes = oldForm(RecordOf(pConstant), 2.0);
    const std::vector<BYTE> angleBytes = oldForm(RecordOf(pAngle), 90.0);
    SetStoredVariableVersion(783);
    // The old form has no unit or kind, so these come from the class: a constant gets no unit and
    // the kind of a plain number. The multiplier 1000 becomes precision index 3.
    CPgVarIF* pOldConstant = Var(Reload(CPgVarConstIF::kTypeId, constantBytes));
    EXPECT_EQ(pOldConstant->GetUnitIndex(), kPgNoUnit);
    EXPECT_EQ(pOldConstant->GetKind(), kPgVarNumber);
    EXPECT_EQ(pOldConstant->GetPrecisionIndex(), 3);
    // For a measure the kind follows from what it measures. The stored 90 is turned from degrees
    // into radians on loading. These points really measure 270 degrees, so pi/2 also shows that
    // the value is the one from the record and not a new measurement.
    CPgVarIF* pOldAngle = Var(Reload(CPgVarMeasureIF::kTypeId, angleBytes));
    EXPECT_EQ(pOldAngle->GetKind(), kPgVarAngle);
    EXPECT_EQ(pOldAngle->GetUnitIndex(), 0);
    EXPECT_NEAR(pOldAngle->GetValue(), kPi / 2, 1e-12);
}

TEST_F(PgVar, AnUnknownMeasureKindLoadsAsNoneAndIsToldOnce)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pMeasure = Measure(kPgMeasureX, {pA});
    std::vector<BYTE> bytes = RecordOf(pMeasure);
    // 14 lies outside the known measure kinds. The kind is the first field after the variable's
    // own record, which gives the offset in the next line.
    const WORD wDamaged = 14;
    std::memcpy(&bytes[4 + kPgBaseRecordSize + kPgVarRecordSize], &wDamaged, sizeof(wDamaged));
    CHeadlessHost::Get().ClearMessageBoxes();
    // Two damaged elements and five recomputes give the message many chances to repeat, both per
    // element and per pass.
    CPgBase* pFirst = Reload(CPgVarMeasureIF::kTypeId, bytes);
    CPgBase* pSecond = Reload(CPgVarMeasureIF::kTypeId, bytes);
    for (int i = 0; i < 5; ++i)
        m_pBoard->RecomputeAll();
    for (CPgBase* pHandle : {pFirst, pSecond}) {
        EXPECT_EQ(static_cast<CPgVarMeasureIF*>(Var(pHandle))->GetMeasureKind(), kPgMeasureNone);
        EXPECT_EQ(Var(pHandle)->GetValue(), 0.0);
    }
    // At most one box in the process, however often the board recomputes.
    EXPECT_LE(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    // A record cut short is the reader's error.
    bytes.resize(bytes.size() - 3);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    // This handle never joins the board, so no one else frees it. It survives the failed load and
    // is destroyed by hand below.
    CPgBase* pCut = CreatePgObject(CPgVarMeasureIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    EXPECT_TRUE(ThrowsException([&] { (void)pCut->LoadFromStream(&stream); }));
    DestroyDrawableObject(pCut);
}

// ---- The board's enumerators and merging

int CollectVariable(const PGVARPARAM* pInfo, const CString* /*pName*/, void* pUser)
{
    // The enumerator receives the same pointer and reads its PGVARENUMUSER from the start of it.
    // That part must therefore stay first in the pair, with the test's own list behind it.
    auto* pRecord = static_cast<std::pair<PGVARENUMUSER, std::vector<void*>>*>(pUser);
    pRecord->second.push_back(pInfo->pVariable);
    // A result of 1 asks for the next variable.
    return 1;
}

TEST_F(PgVar, VariablesAreOfferedLastFirstAndOnlyToElementsMadeAfterThem)
{
    CPgBase* pV1 = Constant(1.0);
    CPgBase* pV2 = Constant(2.0);
    CPgBase* pV3 = Constant(3.0);
    std::pair<PGVARENUMUSER, std::vector<void*>> record;
    EXPECT_EQ(EnumPgVarCallback(static_cast<CDrawableObj*>(m_pBoard), &CollectVariable, &record), 1);
    EXPECT_EQ(record.second, (std::vector<void*>{pV3, pV2, pV1}));
    record.second.clear();
    // With a current element set, that element and those after it are left out. A variable can
    // thus be offered just those made earlier, which keeps references from forming a circle.
    record.first.pCurrent = pV3;
    (void)EnumPgVarCallback(static_cast<CDrawableObj*>(m_pBoard), &CollectVariable, &record);
    EXPECT_EQ(record.second, (std::vector<void*>{pV2, pV1}));
    EXPECT_EQ(m_pBoard->CountVectors(), 0);
    std::map<int, int> counts;
    // The return value is the total number of elements, while the map receives the count for each
    // type id.
    EXPECT_EQ(m_pBoard->CountElementsByType(&counts), 3);
    EXPECT_EQ(counts[CPgVarConstIF::kTypeId], 3);
}

TEST_F(PgVar, MergingBoardsWritesTheFirstAndEachBoardThatGoes)
{
    for (int i = 0; i < 3; ++i)
        AddPoint({1000 + 100 * i, 1000});
    CPgCollect* pSecond = m_doc.NewBoard(RECT{0, 0, 5000, 5000});
    // The fixture's own helper adds to the first board, so points for the second need this one.
    auto addTo = [&](CPgCollect* pBoard, POINT pt) {
        CPgBase* pHandle = CreatePgObject(CPgPointIF::kTypeId, 0, &m_doc.Doc(), pBoard);
        Point(pHandle)->SetPos(pt.x, pt.y);
        pBoard->AppendElement(pHandle);
        return pHandle;
    };
    CPgBase* pP = addTo(pSecond, POINT{100, 100});
    CPgBase* pQ = addTo(pSecond, POINT{200, 100});
    // The ids are noted before the merge, because the stream is expected to name the points by the
    // ids they had on the second board.
    const LONG nP = pP->GetObjectId();
    const LONG nQ = pQ->GetObjectId();
    CMemFile file;
    CEasyFile stream(&file);
    (void)MergeBoardsIntoFirst({m_pBoard, pSecond}, &stream);
    // Three points were on the first board and two move over from the second.
    EXPECT_EQ(m_pBoard->GetObjects().size(), 5u);
    file.SeekToBegin();
    EXPECT_EQ(stream.ReadLong(), 2);
    EXPECT_EQ(stream.ReadLong(), m_pBoard->GetObjectId());
    // The first board's part, then the second board's count and ids.
    const ULONGLONG nEnd = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nEnd));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nEnd));
    // The second board's part is its element count followed by the ids in board order.
    const LONG needle[3] = {2, nP, nQ};
    BOOL bFound = FALSE;
    // The length of the first board's part is not computed here, so the pattern is searched byte
    // by byte, starting after the two longs already checked. The bound keeps the 12-byte
    // comparison inside the buffer.
    for (size_t at = 8; at + sizeof(needle) <= bytes.size() && !bFound; ++at)
        bFound = std::memcmp(&bytes[at], needle, sizeof(needle)) == 0;
    EXPECT_TRUE(bFound);
    // The merge takes over the elements but leaves the emptied board itself to the caller.
    DestroyDrawableObject(pSecond);
}

// The animation sheet's record carries the variable's own part at its offsets: a constant's
// value, range, rate and key step, a measure's precision, unit and 0..180 flag; what the sheet
// returns there is taken back.
TEST_F(PgVar, TheAnimationSheetRecordCarriesTheVariablesPart)
{
    // The settings differ from one another, so two swapped places in the record would be noticed.
    PgConstParams params;
    params.dPeriod = 2.0;
    params.dChange = 0.5;
    params.dMinimum = -3.0;
    params.dMaximum = 3.0;
    params.dKeyStep = 0.25;
    params.nContinuous = 0;
    params.nPrecision = 1000;
    CPgBase* pK = Constant(0.75, params);
    ANIBTNPARAM record;
    EXPECT_EQ(Var(pK)->ShowAnimationSheet(&record, TRUE), 0);
    EXPECT_EQ(record.nKind, 5);
    EXPECT_DOUBLE_EQ(record.dConstant, 0.75);
    EXPECT_EQ(record.bContinuous, 0);
    // The order in the array is period, change, minimum, maximum, key step. The write to index 4
    // further down therefore changes the key step.
    const double expected[5] = {2.0, 0.5, -3.0, 3.0, 0.25};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(record.adConstant[i], expected[i]) << i;
    EXPECT_EQ(record.nPrecision, 1000);
    EXPECT_EQ(record.nUnitIndex, kPgNoUnit);
    EXPECT_EQ(record.bGeometryCaller, 1);
    CString strName;
    Var(pK)->GetName(strName);
    EXPECT_EQ(CString(record.szName), strName);
    EXPECT_EQ(CString(record.szNameFound), strName);

    record.dConstant = 1.5;
    record.adConstant[4] = 0.5;
    record.bContinuous = 1;
    record.nPrecision = 10;
    // The result 1 means the settings were taken. The precision goes to two places, the constant's
    // own parameters as 10 and the display byte as index 1, and both are checked.
    EXPECT_EQ(Var(pK)->ApplySheetSettings(&record), 1);
    auto* pConstant = dynamic_cast<CPgVarConstIF*>(Var(pK));
    EXPECT_DOUBLE_EQ(pConstant->GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(pConstant->Params().dKeyStep, 0.5);
    EXPECT_EQ(pConstant->Params().nContinuous, 1);
    EXPECT_EQ(pConstant->Params().nPrecision, 10);
    EXPECT_EQ(pConstant->GetPrecisionIndex(), 1);

    // A measured angle of 270 degrees: the flag set by the sheet folds it to 90.
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1000, 5000});
    CPgBase* pC = AddPoint({4000, 5000});
    CPgBase* pAngle = Measure(kPgMeasureAngle, {pC, pB, pA});
    ANIBTNPARAM angle;
    (void)Var(pAngle)->ShowAnimationSheet(&angle, TRUE);
    EXPECT_EQ(angle.nKind, 7);
    EXPECT_EQ(angle.nVariableKind, kPgVarAngle);
    EXPECT_EQ(angle.bAtMost180, 0);
    angle.bAtMost180 = 1;
    // Unit and precision are merged into the display byte together with the half-turn flag, 10000
    // becoming index 4. The unit affects just the text: the value stays in radians.
    angle.nUnitIndex = 2;
    angle.nPrecision = 10000;
    EXPECT_EQ(Var(pAngle)->ApplySheetSettings(&angle), 1);
    EXPECT_NEAR(Var(pAngle)->GetValue(), kPi / 2, 1e-9);
    EXPECT_EQ(Var(pAngle)->GetUnitIndex(), 2);
    EXPECT_EQ(Var(pAngle)->GetPrecisionIndex(), 4);
    EXPECT_NE(Var(pAngle)->GetDisplayFlags() & kPgHalfTurnFlag, 0);
}

} // namespace pgvartest
