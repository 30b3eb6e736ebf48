// Vectors, variable points and function variables: offsets from points and from a length and
// a direction (with the units a coordinate system brings), polar points, formulas over the
// board's variables, and the evaluator the dialog library calls.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Pg/AniBtnParam.h"
#include "Pg/PgBoardServices.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarFuncIF.h"
#include "Pg/shapes/PgVarPointIF.h"
#include "Pg/shapes/PgVectorIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "mathkit/FuncVarParam.h"
#include "platform/base/MemFile.h"

namespace pgvectortest {

using namespace pgtest;

constexpr double kPi = 3.14159265358979323846;

// Fixture for vectors, variable points and function variables. Most helpers pass their arguments
// through general slots of PgCreateParams, and the pointers among them lead to parameters or
// caller's data that are certain to exist just during the Build call. A vector yields a shift in
// document units, a function variable a number and a variable point a position.
class PgVector : public PgPoint {
protected:
    PgVector()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVectorBy2PtIF), CPgVectorBy2PtIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVectorByRAIF), CPgVectorByRAIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarConstIF), CPgVarConstIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarFuncIF), CPgVarFuncIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarPointIF), CPgVarPointIF::kTypeId);
    }

    CPgBase* Constant(double dValue)
    {
        PgConstParams constParams;
        PgCreateParams params;
        params.dValue = dValue;
        params.pExtra = &constParams;
        return Build(CPgVarConstIF::kTypeId, {}, params);
    }
    // The two values travel by address in pExtra and pEndSnap and the two unit bytes in nOption
    // and nSecond. A unit byte holds the decimals in its high four bits and the unit index in its
    // low four: for a length 0x20 is centimetres and 0x21 millimetres, each with two decimals.
    CPgBase* ByLengthAndDirection(CPgVarVal length, CPgVarVal direction, BYTE byLengthUnit, BYTE byAngleUnit)
    {
        PgCreateParams params;
        params.pExtra = &length;
        params.pEndSnap = &direction;
        params.nOption = byLengthUnit;
        params.nSecond = byAngleUnit;
        return Build(CPgVectorByRAIF::kTypeId, {}, params);
    }
    // A variable point at its two values, with the angle unit and the polar flag as class word.
    CPgBase* VarPoint(CPgVarVal first, CPgVarVal second, BYTE byAngleUnit, LONG nClassWord = 0)
    {
        // A variable point uses other fields for its options than a vector does: the angle unit
        // goes in byMode and the polar flag in nClassWord. With the class word 0 the two values
        // are plain coordinates.
        PgCreateParams params;
        params.pExtra = &first;
        params.pEndSnap = &second;
        params.byMode = byAngleUnit;
        params.nClassWord = nClassWord;
        return Build(CPgVarPointIF::kTypeId, {}, params);
    }
    // The names are one string separated by spaces, in the order of the values. nSecond is a
    // precision multiplier, 100 for two decimals. The const_casts are needed because the slots are
    // not const.
    CPgBase* Function(const WCHAR* pszFormula, const WCHAR* pszNames, CPgVarArray& values)
    {
        PgCreateParams params;
        params.nOption = values.GetSize();
        params.nSecond = 100;
        params.pExtra = const_cast<WCHAR*>(pszFormula);
        params.pEndSnap = const_cast<WCHAR*>(pszNames);
        params.pThird = &values;
        return Build(CPgVarFuncIF::kTypeId, {}, params);
    }
    static std::array<int, 2> Delta(CPgBase* pVector)
    {
        std::array<int, 2> delta = {0, 0};
        ImplOf<CPgVectorIFBase>(pVector)->GetDelta(delta.data());
        return delta;
    }
};

// Collects the vectors handed to the library, with their names.
int CollectVector(void* hVector, const CString* pName, void* pUser)
{
    auto* pFound = static_cast<std::vector<std::pair<void*, CString>>*>(pUser);
    pFound->emplace_back(hVector, *pName);
    // Asks to go on until three vectors have been collected, which lets the test see both a full
    // run and one that is stopped early.
    return pFound->size() < 3 ? 1 : 0;
}

TEST_F(PgVector, AVectorFromTwoPointsShiftsByTheirDifference)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1500, 800});
    CPgBase* pVector = Build(CPgVectorBy2PtIF::kTypeId, {pA, pB});
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{500, -200}));
    CPgBase* pO = AddPoint({0, 0});
    // The shift is used the way a moving element would use it: added to a point at the origin, it
    // lands on B minus A.
    const auto delta = Delta(pVector);
    Point(pO)->OffsetPos(delta[0], delta[1]);
    EXPECT_EQ(PosOf(pO).x, 500);
    EXPECT_EQ(PosOf(pO).y, -200);
    // Reversing negates both parts of the shift; the parents stay in their order.
    ImplOf<CPgVectorIFBase>(pVector)->SetReversed(TRUE);
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{-500, 200}));
    EXPECT_TRUE(pVector->GetImpl()->DependsOn(pA->GetObjectId()));
    EXPECT_EQ(m_pBoard->CountVectors(), 1);

    // The library is offered every vector, the last made first, until its item answers 0.
    CPgBase* pSecond = Build(CPgVectorBy2PtIF::kTypeId, {pB, pA});
    std::vector<std::pair<void*, CString>> found;
    // The enumerator returns 1 when it has run through all vectors without being stopped. Two
    // vectors stay under the limit of three.
    EXPECT_EQ(EnumPgVectorCallback(static_cast<CDrawableObj*>(m_pBoard), &CollectVector, &found), 1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, pSecond);
    EXPECT_EQ(found[1].first, pVector);
    CString strName;
    pVector->GetImpl()->GetCaption(strName);
    EXPECT_EQ(found[1].second, strName);
    (void)Build(CPgVectorBy2PtIF::kTypeId, {pO, pA});
    found.clear();
    EXPECT_EQ(EnumPgVectorCallback(static_cast<CDrawableObj*>(m_pBoard), &CollectVector, &found), 0);
    EXPECT_EQ(found.size(), 3u);
    // Without a board the result is 0 as well, so a caller cannot tell this from an item that
    // stopped the run.
    EXPECT_EQ(EnumPgVectorCallback(nullptr, &CollectVector, &found), 0);
}

TEST_F(PgVector, ALengthAndADirectionPointUpwardsOnThePage)
{
    m_pBoard->SetShown(FALSE);
    CPgBase* pVector = ByLengthAndDirection(CPgVarVal(10.0), CPgVarVal(90.0), /*mm*/ 0x21, /*degree*/ 0x20);
    // 10 mm are 1000 hundredths. Going through the same conversion as the vector keeps the
    // expected number free of the scale of document units. A direction of 90 degrees points up,
    // which is negative y.
    const int n10mm = HundredthsMmToDocUnits(1000);
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{0, -n10mm}));
    ImplOf<CPgVectorIFBase>(pVector)->SetReversed(TRUE);
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{0, n10mm}));
    CString strName;
    ImplOf<CPgVectorIFBase>(pVector)->GetName(strName);
    // The name contains "length=" with the value in its own unit. The two decimals come from the
    // high four bits of 0x21.
    EXPECT_NE(strName.Find(u"长度=10.00mm"), -1);
}

TEST_F(PgVector, TheSheetShowsTheLengthAndDirectionAndAReversedVectorKeepsItsWayOnOk)
{
    m_pBoard->SetShown(FALSE);
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1500, 800});
    // A vector between two points has no values of its own to edit, so its record carries just the
    // name and kind 0.
    ANIBTNPARAM twoPoints;
    CPgBase* pFromAToB = Build(CPgVectorBy2PtIF::kTypeId, {pA, pB});
    EXPECT_EQ(pFromAToB->GetImpl()->ShowAnimationSheet(&twoPoints, TRUE), 0);
    CString strName;
    pFromAToB->GetImpl()->GetCaption(strName);
    EXPECT_EQ(twoPoints.nKind, 0);
    EXPECT_EQ(CString(twoPoints.szName), strName);
    EXPECT_EQ(CString(twoPoints.szNameFound), strName);
    EXPECT_EQ(twoPoints.bGeometryCaller, 1);

    // The order in which these three are made is what the test rests on: a variable may drive the
    // vector only if it comes before it on the board.
    CPgBase* pEarlier = Constant(0.0);
    CPgBase* pVector = ByLengthAndDirection(CPgVarVal(10.0), CPgVarVal(90.0), /*mm*/ 0x21, /*degree*/ 0x20);
    CPgBase* pLater = Constant(45.0);
    auto* pImpl = ImplOf<CPgVectorByRAIF>(pVector);
    pImpl->SetReversed(TRUE);
    const int n10mm = HundredthsMmToDocUnits(1000);
    ASSERT_EQ(Delta(pVector), (std::array<int, 2>{0, n10mm}));
    ANIBTNPARAM record;
    EXPECT_EQ(pImpl->ShowAnimationSheet(&record, TRUE), 0);
    EXPECT_EQ(record.nKind, 10);
    EXPECT_DOUBLE_EQ(record.dFirst, 10.0);
    // The sheet has no field for the reversal, so it is folded into the direction: 90 degrees
    // reversed is shown as -90.
    EXPECT_DOUBLE_EQ(record.dSecond, -90.0) << "the way the reversed vector points";
    EXPECT_EQ(record.pFirst, nullptr);
    EXPECT_EQ(record.pSecond, nullptr);
    EXPECT_EQ(record.nFirstUnit, 0x21);
    EXPECT_EQ(record.nSecondUnit, 0x20);
    // Taking the record back must not reverse the vector a second time. If the reversal stayed set
    // while the direction became -90, the vector would point up again.
    EXPECT_EQ(pImpl->ApplySheetSettings(&record), 1);
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{0, n10mm})) << "confirmed unchanged";

    // 2 cm along a variable made before the vector; one made after it is not taken.
    record.dFirst = 2.0;
    record.nFirstUnit = 0x20;
    record.pSecond = pEarlier;
    (void)pImpl->ApplySheetSettings(&record);
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{HundredthsMmToDocUnits(2000), 0}));
    EXPECT_TRUE(pImpl->DependsOn(pEarlier->GetObjectId()));
    // The later variable holds 45, but it is refused and the 180 beside it is used, so the shift
    // points to negative x.
    record.pSecond = pLater;
    record.dSecond = 180.0;
    (void)pImpl->ApplySheetSettings(&record);
    EXPECT_FALSE(pImpl->DependsOn(pLater->GetObjectId()));
    EXPECT_EQ(Delta(pVector), (std::array<int, 2>{-HundredthsMmToDocUnits(2000), 0})) << "pointing at 180 degrees";
}

TEST_F(PgVector, AConstantLengthTakesAxisUnitsWithTheCoordinateSystemAndBack)
{
    m_pBoard->SetShown(FALSE);
    CPgBase* pVector = ByLengthAndDirection(CPgVarVal(2.0), CPgVarVal(0.0), /*cm*/ 0x20, 0x20);
    auto* pImpl = ImplOf<CPgVectorByRAIF>(pVector);
    // A length typed in centimetres has no meaning on the axes, so the next recompute converts it:
    // the same 20 mm are expressed in axis units and the unit becomes none.
    m_pBoard->SetShown(TRUE);
    pImpl->Recompute();
    EXPECT_EQ(pImpl->GetLengthUnit() & kPgUnitMask, kPgNoUnit);
    m_pBoard->UpdateMapping();
    EXPECT_NEAR(pImpl->Length().GetValue(), m_pBoard->DocLengthToAxis(HundredthsMmToDocUnits(2000)), 1e-9);
    m_pBoard->SetShown(FALSE);
    // Hiding the axes brings back the centimetres, but the length passes through whole document
    // units and whole millimetres on the way: 19.99 is cut to 19 mm, which is 1.9 cm and not 2.0.
    pImpl->Recompute();
    EXPECT_EQ(pImpl->GetLengthUnit() & kPgUnitMask, 0);
    // Whole millimetres (truncated), shown in the restored unit: 19.99 mm come back as 1.9 cm.
    EXPECT_DOUBLE_EQ(pImpl->Length().GetValue(), 1.9);
}

TEST_F(PgVector, APolarPointSitsAtItsRadiusAndAngle)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    // Radius 3, angle 1 in multiples of pi.
    CPgBase* pPoint = VarPoint(CPgVarVal(3.0), CPgVarVal(1.0), 0x21, kPgVarPointPolar);
    double xy[2];
    ImplOf<CPgVarPointIF>(pPoint)->GetTargetAxisPos(xy);
    EXPECT_NEAR(xy[0], -3.0, 1e-12);
    EXPECT_NEAR(xy[1], 0.0, 1e-12);
    const POINT g = m_pBoard->GetOriginPos();
    // Three axis units cover 1209 document units on this fixture's mapping, about 403 for each. A
    // change of the fixture's scale changes this number.
    EXPECT_EQ(PosOf(pPoint).x, g.x - 1209);
    EXPECT_EQ(PosOf(pPoint).y, g.y);
    // A drag moves it only until the next recompute.
    Point(pPoint)->OffsetPos(300, 0);
    pPoint->GetImpl()->Recompute();
    EXPECT_EQ(PosOf(pPoint).x, g.x - 1209);
}

TEST_F(PgVector, AFunctionVariableEvaluatesItsFormulaOverTheBoardsValues)
{
    CPgBase* pThree = Constant(3.0);
    CPgVarArray values;
    values.Values().emplace_back();
    values.Values().back().Set(pThree, 0.0);
    // The formula is given with a capital X and the name with a small x. Formulas are lowered when
    // they are stored, so the two match and GetFormula returns the lower form.
    CPgBase* pFunction = Function(u"X*2", u"x", values);
    auto* pImpl = ImplOf<CPgVarFuncIF>(pFunction);
    EXPECT_DOUBLE_EQ(pImpl->GetValue(), 6.0);
    EXPECT_EQ(pImpl->GetFormula(), CString(u"x*2"));
    // The function does not watch its variable. It takes the new value when the board recomputes:
    // 4 * 2 = 8.
    PgVarOf(pThree)->SetValue(4.0);
    m_pBoard->RecomputeAll();
    EXPECT_DOUBLE_EQ(pImpl->GetValue(), 8.0);
    EXPECT_TRUE(pImpl->DependsOn(pThree->GetObjectId()));

    // An error result is held within 1e100; text the 8-bit copy cannot hold does not compile.
    pImpl->SetFormula(u"1/0");
    pImpl->Recompute();
    EXPECT_LE(std::fabs(pImpl->GetValue()), kPgFunctionClamp);
    pImpl->SetFormula(u"x+角");
    EXPECT_FALSE(pImpl->CompileFunction());
    // A failed compile leaves no compiled image behind, so an older formula cannot go on being
    // evaluated under the new text.
    EXPECT_FALSE(pImpl->HasImage());
    CString strLong;
    // This builds 1201 characters of a valid sum, so the length alone is what makes the compile
    // fail.
    for (int i = 0; i < 600; ++i)
        strLong += u"x+";
    strLong += u"x";
    pImpl->SetFormula(strLong);
    EXPECT_FALSE(pImpl->CompileFunction());
}

TEST_F(PgVector, FunctionVariablesThatReadEachOtherInACircleStillRecompute)
{
    CPgBase* pThree = Constant(3.0);
    CPgVarArray values;
    values.Values().emplace_back();
    values.Values().back().Set(pThree, 0.0);
    CPgBase* pFirst = Function(u"x+1", u"x", values);
    values.Values().back().Set(pFirst, 0.0);
    CPgBase* pSecond = Function(u"x*2", u"x", values);
    // The first is 3 + 1 = 4, so the second is 4 * 2 = 8.
    EXPECT_DOUBLE_EQ(PgVarOf(pSecond)->GetValue(), 8.0);
    // As a damaged record can leave it: the first now reads the second.
    ImplOf<CPgVarFuncIF>(pFirst)->Values().Values().back().Set(pSecond, 0.0);
    // The main point is that this call returns. The numbers depend on how often the circle is
    // passed, so they are merely required to be finite.
    m_pBoard->RecomputeAll();
    EXPECT_TRUE(std::isfinite(PgVarOf(pFirst)->GetValue()));
    EXPECT_TRUE(std::isfinite(PgVarOf(pSecond)->GetValue()));
}

TEST_F(PgVector, TheEvaluatorReadsABoundVariableFromItsElement)
{
    // The evaluator belongs to the mathematics library and reaches elements of the board through
    // this binding, so it has to be made before the call.
    BindFunctionVariableValues();
    CPgBase* pFour = Constant(4.0);
    // The braces set the whole record to zero. This ends the copied formula, whose loop writes no
    // final 0, and leaves the first variable without an element, so that its plain value counts.
    FUNCVARPARAM param{};
    const char16_t* pszFormula = u"X * Y + 1";
    for (int i = 0; pszFormula[i] != 0; ++i)
        param.szFormula[i] = pszFormula[i];
    param.nCount = 2;
    param.nPrecision = 100;
    param.arrValues[0] = 2.0;
    // A decoy: with it the result would be 2 * 99 + 1 = 199. The expected 2 * 4 + 1 = 9 proves
    // that the element's value was read.
    param.arrValues[1] = 99.0;
    // The slot is typed as a variable but carries the element's handle. The cast changes no
    // address, so this pointer must not be used here as a CPgVarIF.
    param.arrVarObjects[1] = reinterpret_cast<CPgVarIF*>(pFour);
    EvaluateFunctionVariable(&param);
    EXPECT_EQ(param.nOk, 1);
    EXPECT_EQ(CString(param.szText), CString(u"9.00"));
    // The evaluator writes the formula back in the form it works with, in small letters and
    // without spaces.
    EXPECT_EQ(CString(param.szFormula), CString(u"x*y+1"));
}

// The sheet's record carries a function variable's formula, names and values, and a variable
// point's two values and mode; what comes back is taken, a handle that is no variable of the
// board only as its constant.
TEST_F(PgVector, TheAnimationSheetRecordCarriesFormulasAndPointValues)
{
    CPgBase* pThree = Constant(3.0);
    CPgVarArray values;
    values.Values().emplace_back();
    values.Values().back().Set(pThree, 0.0);
    values.Values().emplace_back();
    // The second value has no variable, so its constant 5.0 is what counts. In the record this
    // shows as a null handle with the constant beside it.
    values.Values().back().Set(nullptr, 5.0);
    CPgBase* pFunction = Function(u"x+y", u"x y", values);
    auto* pImpl = ImplOf<CPgVarFuncIF>(pFunction);
    ANIBTNPARAM record;
    EXPECT_EQ(pImpl->ShowAnimationSheet(&record, TRUE), 0);
    EXPECT_EQ(record.nKind, 17);
    EXPECT_EQ(CString(record.szFormula), CString(u"x+y"));
    EXPECT_EQ(CString(record.szVariableNames), CString(u"x y"));
    EXPECT_EQ(record.nFunctionVariables, 2);
    EXPECT_EQ(record.apFunctionVariables[0], pThree);
    EXPECT_EQ(record.apFunctionVariables[1], nullptr);
    EXPECT_DOUBLE_EQ(record.adFunctionConstants[1], 5.0);
    EXPECT_EQ(record.nFunctionPrecision, 100);
    EXPECT_EQ(record.pFirst, pFunction);

    const std::u16string strFormula = u"X*Y*Z";
    std::copy(strFormula.begin(), strFormula.end(), record.szFormula);
    // std::copy writes no final 0, so the end of the new formula is set by hand.
    record.szFormula[strFormula.size()] = 0;
    const std::u16string strNames = u"x y z";
    std::copy(strNames.begin(), strNames.end(), record.szVariableNames);
    record.nFunctionVariables = 3;
    record.adFunctionConstants[1] = 2.0;
    record.adFunctionConstants[2] = 7.0;
    // Not an element of the board: the constant beside it stands.
    record.apFunctionVariables[2] = reinterpret_cast<CPgBase*>(&record);
    record.nFunctionPrecision = 1000;
    EXPECT_EQ(pImpl->ApplySheetSettings(&record), 1);
    EXPECT_EQ(pImpl->GetFormula(), CString(u"x*y*z"));
    // x is 3 from its variable, y is the constant 2 and z the constant 7, which makes 42.
    EXPECT_DOUBLE_EQ(pImpl->GetValue(), 3.0 * 2.0 * 7.0);
    EXPECT_EQ(pImpl->GetPrecisionIndex(), 3);
    EXPECT_TRUE(pImpl->DependsOn(pThree->GetObjectId()));
    // Itself, or a variable that comes after it on the board: no loop, the constant stands.
    CPgBase* pLater = Constant(4.0);
    // Both handles are elements of the board, so the refusal rests on their place in it and not on
    // the lookup. The constants 1, 2 and 7 give 14.
    record.apFunctionVariables[0] = pFunction;
    record.apFunctionVariables[1] = pLater;
    record.apFunctionVariables[2] = nullptr;
    record.adFunctionConstants[0] = 1.0;
    EXPECT_EQ(pImpl->ApplySheetSettings(&record), 1);
    EXPECT_DOUBLE_EQ(pImpl->GetValue(), 1.0 * 2.0 * 7.0);
    EXPECT_FALSE(pImpl->DependsOn(pLater->GetObjectId()));
    EXPECT_FALSE(pImpl->DependsOn(pFunction->GetObjectId()));
    // The count comes from outside, so it is limited before it is used to index the record's
    // arrays.
    record.nFunctionVariables = 99;
    (void)pImpl->ApplySheetSettings(&record);
    EXPECT_EQ(pImpl->Values().GetSize(), 26) << "at most 26 variables";

    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    CPgBase* pPoint = VarPoint(CPgVarVal(1.0), CPgVarVal(2.0), 0x20);
    auto* pVarPoint = ImplOf<CPgVarPointIF>(pPoint);
    ANIBTNPARAM point;
    (void)pVarPoint->ShowAnimationSheet(&point, TRUE);
    EXPECT_EQ(point.nKind, 11);
    EXPECT_EQ(point.nVarPointMode, 0);
    EXPECT_DOUBLE_EQ(point.dFirst, 1.0);
    EXPECT_DOUBLE_EQ(point.dSecond, 2.0);
    EXPECT_EQ(point.nSecondUnit, 0x20);
    // Changing the mode to 1 makes the same two values a radius and an angle. The variable takes
    // the place of the first, while the second is a plain 0.
    point.nVarPointMode = 1;
    point.pFirst = pThree;
    point.dSecond = 0.0;
    EXPECT_EQ(pVarPoint->ApplySheetSettings(&point), 1);
    pVarPoint->Recompute();
    EXPECT_TRUE(pVarPoint->IsPolar());
    double xy[2];
    pVarPoint->GetTargetAxisPos(xy);
    EXPECT_NEAR(xy[0], 3.0, 1e-12) << "radius 3 from the constant, angle 0";
    EXPECT_NEAR(xy[1], 0.0, 1e-12);
}

TEST_F(PgVector, RecordsReloadAsTheyWereWritten)
{
    CPgBase* pA = AddPoint({1000, 1000});
    CPgBase* pB = AddPoint({1500, 800});
    CPgVarArray values;
    // One value without a variable is enough here, so this function depends on no other element.
    values.Values().emplace_back(2.0);
    // One element of each of the four classes, vectors in both forms, so a new element class with
    // its own record can simply be added to this list.
    const std::initializer_list<CPgBase*> handles = {
        Build(CPgVectorBy2PtIF::kTypeId, {pA, pB}),
        ByLengthAndDirection(CPgVarVal(10.0), CPgVarVal(45.0), 0x21, 0x20),
        Function(u"x*x", u"x", values),
        VarPoint(CPgVarVal(1.0), CPgVarVal(0.5), 0),
    };
    for (CPgBase* pHandle : handles) {
        SCOPED_TRACE(pHandle->GetClassTypeId());
        CMemFile file;
        CEasyFile stream(&file);
        ASSERT_TRUE(pHandle->SaveToStream(&stream));
        const ULONGLONG nLength = file.GetLength();
        file.SeekToBegin();
        CPgBase* pCopy = CreatePgObject(pHandle->GetClassTypeId(), 0, &m_doc.Doc(), m_pBoard);
        m_pBoard->AppendElement(pCopy);
        ASSERT_TRUE(pCopy->LoadFromStream(&stream));
        // Loading must use up exactly what saving wrote. In a file the next record follows
        // directly, so reading a byte too few or too many would spoil everything after it.
        EXPECT_EQ(file.GetPosition(), nLength);
        EXPECT_TRUE(pCopy->ResolveParents());
        CMemFile again;
        CEasyFile againStream(&again);
        ASSERT_TRUE(pCopy->SaveToStream(&againStream));
        // Saving the copy compares lengths and not contents, so a value that changes while its
        // size stays the same would not be noticed by this test.
        EXPECT_EQ(again.GetLength(), nLength);
    }
}

} // namespace pgvectortest
