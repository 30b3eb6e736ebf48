// The general equation curve: its record, the compilation over x or y, sampling and hit test.

#include "Pg/curves/PgAgGeneralIF.h"

#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"

// Plots and hit-tests a typed equation by joining the compiled formula to the base class's column
// sampler. ComputePath orders the range, compiles the text and samples it; HitTest then reuses
// that compiled formula. Setting the text or reading a record compiles nothing, so ComputePath has
// to run before the new text takes effect.
IMPLEMENT_DYNCREATE(CPgAgGeneralIF, CPgAgIFBase)

void CPgAgGeneralIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    // Without an extra block the member defaults stay in force.
    if (const auto* pBlock = static_cast<const AgGeneralParam*>(pParams->pExtra)) {
        m_nOrientation = pBlock->nOrientation;
        m_range = pBlock->range;
        m_strFormula = pBlock->pszFormula != nullptr ? CString(pBlock->pszFormula) : CString();
    }
    Recompute();
}

int CPgAgGeneralIF::CompileEquation()
{
    return m_formula.Compile(m_strFormula, m_nOrientation == 1 ? "y" : "x");
}

void CPgAgGeneralIF::ComputePath()
{
    // The result code can be dropped: a formula that did not compile fills the samples with the
    // failed value.
    m_range.Normalise();
    (void)CompileEquation();
    SampleColumns(m_range.dStart, m_range.dEnd, m_nOrientation == 0 ? 0 : 1,
                  [this](double* pValues, int nCount) { m_formula.EvaluateInPlace(pValues, nCount); });
}

int CPgAgGeneralIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (!m_formula.IsCompiled())
        return 0;
    return HitTestEquation(pt, m_nOrientation == 0 ? 0 : 1, [this](double t) {
        m_dLastValue = m_formula.Evaluate(t);
        return m_dLastValue;
    });
}

void CPgAgGeneralIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nOrientation);
    PgAgWriteRange(pFile, m_range);
    pFile->WriteCString(m_strFormula);
}

void CPgAgGeneralIF::ReadBlock(CEasyFile* pFile)
{
    m_nOrientation = pFile->ReadLong();
    PgAgReadRange(pFile, &m_range);
    pFile->ReadCString(&m_strFormula);
    // The old image belongs to the previous text; clearing it makes HitTest miss until the next
    // compile.
    m_formula.Clear();
}
