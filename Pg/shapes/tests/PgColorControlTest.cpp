// The colour control: the ramp it takes from the dialog library, the colours it paints on its
// target, its record and its dialog.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/shapes/PgColorControlIF.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/QLFill.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/tests/PgTestElements.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "app/DLLManager.h"
#include "platform/base/Path.h"

namespace pgcolorcontroltest {

using namespace pgtest;

// Answers as a dialog closed with OK would: it changes the settings through the pointer and
// returns 1. The control must then keep the change.
int AnswerOkWithGrey(PARAMCOLOR* pSettings, void*)
{
    pSettings->nGrey = 1;
    return 1;
}
// Changes nGrey just as the OK answer does before returning 0. A control that let the dialog write
// straight into its own settings would therefore show the change after a cancel.
int AnswerCancel(PARAMCOLOR* pSettings, void*)
{
    pSettings->nGrey = 1;
    return 0;
}

// The base folder and the function pair outlive a single test, so the constructor saves the one
// and clears the other, and the destructor puts both back. The base folder is switched before the
// ramp is fetched, because the ramp comes out of the library found there.
class PgColorControl : public PgPolygon {
protected:
    PgColorControl()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarIF), CPgVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarConstIF), CPgVarConstIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgColorControlIF), CPgColorControlIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtPolygonFillIF), CPgPtPolygonFillIF::kTypeId);
        // The ramp is the dialog library's own, from the program folder.
        CDLLManager* pManager = GetDLLManager();
        m_strBase = pManager->GetBaseFolder();
        pManager->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
        // Both functions are cleared before the ramp is fetched, so that a replacement set
        // elsewhere cannot end up in m_pfnColor.
        SetPgColorControlFunctions(nullptr, nullptr);
        m_pfnColor = GetPgColorFromValue();
    }
    ~PgColorControl() override
    {
        // The dialog test leaves its own answer function installed, and without this it would
        // still be in place for the tests that follow.
        SetPgColorControlFunctions(nullptr, nullptr);
        GetDLLManager()->SetBaseFolder(m_strBase.GetString());
    }
    CPgBase* Constant(double dValue)
    {
        PgConstParams constParams;
        PgCreateParams params;
        params.dValue = dValue;
        params.pExtra = &constParams;
        return Build(CPgVarConstIF::kTypeId, {}, params);
    }
    // The two parents may come in either order, variable first or target first, and the tests use
    // both. The settings are passed by value, so pExtra points at a copy that lives until Build
    // returns.
    CPgBase* Control(CPgBase* pFirst, CPgBase* pSecond, PARAMCOLOR settings)
    {
        PgCreateParams params;
        params.pExtra = &settings;
        return Build(CPgColorControlIF::kTypeId, {pFirst, pSecond}, params);
    }
    // Calls the library function directly, with no element involved, which lets the table below
    // check the ramp alone.
    COLORREF Ramp(PARAMCOLOR settings, double dValue) const { return m_pfnColor(&settings, dValue); }

    CString m_strBase;
    PgColorFromValueFn m_pfnColor = nullptr;
};

TEST_F(PgColorControl, TheRampGivesTheStopsAndWrapsTheRange)
{
    ASSERT_NE(m_pfnColor, nullptr);
    // The four stops lie at thirds of the range: magenta, blue, green, red. A value of 0.25 is
    // three quarters of the way to blue, so red falls to 255 / 4 = 63.75 and is cut to 63. With
    // nCycle 0 values outside are held at the ends, with 1 they start over (1.25 acts as 0.25),
    // and with 2 they run back and forth. The bounds 1 to 0 give the same colour as 0 to 1.
    const struct {
        int nGrey, nCycle;
        double dFrom, dTo, dValue;
        COLORREF cr;
    } kCases[] = {
        {0, 0, 0, 1, 0, RGB(255, 0, 255)},          {0, 0, 0, 1, 1.0 / 3, RGB(0, 0, 255)},
        {0, 0, 0, 1, 2.0 / 3, RGB(0, 255, 0)},      {0, 0, 0, 1, 1, RGB(255, 0, 0)},
        {0, 0, 0, 1, 0.5, RGB(0, 127, 127)},        {0, 0, 0, 1, 0.25, RGB(63, 0, 255)},
        {0, 0, 0, 1, -5, RGB(255, 0, 255)},         {0, 0, 0, 1, 7, RGB(255, 0, 0)},
        {1, 0, 0, 1, -5, RGB(0, 0, 0)},             {1, 0, 0, 1, 7, RGB(255, 255, 255)},
        {1, 0, 0, 1, 0.25, RGB(63, 63, 63)},        {0, 1, 0, 1, 1.25, RGB(63, 0, 255)},
        {0, 2, 0, 1, 2.25, RGB(63, 0, 255)},        {0, 2, 1, 0, 2.25, RGB(63, 0, 255)},
        // A range no wider than 0.0001 gives the first colour at once, however far the value.
        {0, 2, 1, 1, 5, RGB(255, 0, 255)},          {1, 1, 1, 1.00005, 1e300, RGB(0, 0, 0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nGrey << " " << c.nCycle << " " << c.dFrom << ".." << c.dTo << " at " << c.dValue);
        // The columns are not in the order of the structure: nCycle goes in after the two bounds.
        EXPECT_EQ(Ramp(PARAMCOLOR{c.nGrey, 0, c.dFrom, c.dTo, c.nCycle, 0}, c.dValue), c.cr);
    }
    // Running back and forth, 1.25 is a quarter past the upper end and so turns back to 0.75,
    // where starting over would give 0.25.
    EXPECT_EQ(Ramp(PARAMCOLOR{0, 0, 0, 1, 2, 0}, 1.25), Ramp(PARAMCOLOR{0, 0, 0, 1, 0, 0}, 0.75));
}

TEST_F(PgColorControl, AVariablePaintsATrianglesLineFillAndEdgesAndTheRecordKeepsIt)
{
    CPgBase* pTriangle = DrawTriangle(POINT{0, 0}, POINT{900, 600});
    CPgBase* pValue = Constant(0.25);
    CPgBase* pControl = Control(pTriangle, pValue, PARAMCOLOR{0, 0, 0.0, 1.0, 0, 0});
    ASSERT_NE(pControl, nullptr);
    auto* pImpl = ImplOf<CPgColorControlIF>(pControl);
    EXPECT_EQ(pImpl->GetSource(), pValue);
    EXPECT_EQ(pImpl->GetTarget(), pTriangle);
    EXPECT_EQ(Shape(pTriangle)->GetLineStyle()->crColor, RGB(63, 0, 255));
    EXPECT_EQ(Shape(pTriangle)->GetFillStyle()->crColor, RGB(63, 0, 255));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Shape(pTriangle)->GetEdge(k)->GetImpl()->GetLineStyle()->crColor, RGB(63, 0, 255));
    EXPECT_TRUE(pImpl->DependsOn(pValue->GetObjectId()));
    EXPECT_TRUE(pImpl->DependsOn(Shape(pTriangle)->GetVertex(1)->GetObjectId())) << "through the target";
    // The point is a corner of the painted triangle, yet the control itself is not hit there.
    EXPECT_EQ(pImpl->HitTest(POINT{0, 0}, 0, 0), 0);

    // The element part, two ids and the 32 settings bytes; read back, the same control.
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    const ULONGLONG nLength = file.GetLength();
    CMemFile basePart;
    CEasyFile baseStream(&basePart);
    // The qualified call skips the override and writes the element part alone, so the difference
    // of the two lengths is what the control adds: 2 * 4 + 32 = 40 bytes.
    ASSERT_TRUE(pImpl->CPgInterface::SaveToStream(&baseStream));
    EXPECT_EQ(nLength - basePart.GetLength(), 40u);
    // Writing left the position at the end, and the same stream is now used for reading.
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgColorControlIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_pBoard->AppendElement(pCopy);
    ASSERT_TRUE(pCopy->GetImpl()->LoadFromStream(&stream));
    // The record holds ids, not pointers, so the target is compared only once the parents are
    // resolved.
    ASSERT_TRUE(pCopy->ResolveParents());
    EXPECT_EQ(ImplOf<CPgColorControlIF>(pCopy)->GetTarget(), pTriangle);
    EXPECT_EQ(ImplOf<CPgColorControlIF>(pCopy)->Settings().nCycle, 0);

    // A record cut inside its settings fails with the archive error.
    std::vector<BYTE> bytes(static_cast<size_t>(nLength) - 4);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CMemFile cut;
    cut.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.SeekToBegin();
    CEasyFile cutStream(&cut);
    EXPECT_TRUE(pgtest::ThrowsException([&] { (void)pCopy->GetImpl()->LoadFromStream(&cutStream); }));
}

TEST_F(PgColorControl, AVariablePaintsAPointFillAndItsBorder)
{
    CPgBase* pFill = Build(CPgPtPolygonFillIF::kTypeId,
                           {AddPoint(POINT{0, 0}), AddPoint(POINT{900, 0}), AddPoint(POINT{0, 900})});
    ASSERT_NE(pFill, nullptr);
    (void)Control(Constant(1.0 / 3), pFill, PARAMCOLOR{0, 0, 0.0, 1.0, 0, 0});
    // Fill and border have separate records in the painter, and the control has to colour both.
    // One third of the range is exactly the blue stop.
    CQLFill* pPainter = ImplOf<CPgFillIF>(pFill)->GetPainter();
    EXPECT_EQ(pPainter->GetFillRecord()->crColor, RGB(0, 0, 255));
    EXPECT_EQ(pPainter->GetBorderRecord()->crColor, RGB(0, 0, 255));
}

TEST_F(PgColorControl, TheDialogEditsTheSettingsOnlyOnOk)
{
    CPgBase* pTriangle = DrawTriangle(POINT{0, 0}, POINT{900, 600});
    CPgBase* pControl = Control(Constant(0.5), pTriangle, PARAMCOLOR{0, 0, 0.0, 1.0, 2, 0});
    auto* pImpl = ImplOf<CPgColorControlIF>(pControl);
    EXPECT_EQ(pImpl->GetTarget(), pTriangle) << "the variable may come first";
    // The real ramp goes in together with each answer, because the recompute at the end still
    // needs it for the grey value.
    SetPgColorControlFunctions(m_pfnColor, AnswerCancel);
    EXPECT_EQ(pImpl->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(pImpl->Settings().nGrey, 0);
    SetPgColorControlFunctions(m_pfnColor, AnswerOkWithGrey);
    EXPECT_EQ(pImpl->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(pImpl->Settings().nGrey, 1);
    EXPECT_EQ(Shape(pTriangle)->GetLineStyle()->crColor, RGB(0, 127, 127)) << "no recompute in the dialog";
    // The accepted settings reach the target only here: 0.5 stays half of the range, which is 127
    // in each channel once nGrey is set.
    pImpl->Recompute();
    EXPECT_EQ(Shape(pTriangle)->GetLineStyle()->crColor, RGB(127, 127, 127));
}

} // namespace pgcolorcontroltest
