// The parabola: its block, the column sampling and the hit test.

#include "Pg/curves/PgAgParabolaIF.h"

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"

// Draws and hits a parabola given by its vertex, focal parameter and orientation. Creation or
// loading fills m_block, ComputePath samples it over the range, and HitTest compares a click with
// the same equation. Both go through ValueAt, so the drawn and the clickable curve stay in step.
IMPLEMENT_DYNCREATE(CPgAgParabolaIF, CPgAgIFBase)

void CPgAgParabolaIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    // Without an extra block the defaults stay: vertex at the origin, focal parameter 1,
    // orientation 0.
    if (const auto* pEquation = static_cast<const PgEquationRecord*>(pParams->pExtra)) {
        m_block.nOrientation = pEquation->nKind;
        m_block.dFocalParam = pEquation->first;
        m_block.dVertexX = pEquation->third;
        m_block.dVertexY = pEquation->fourth;
        m_block.range.nFlag = pEquation->nRangeAxis;
        m_block.range.dStart = pEquation->dRangeStart;
        m_block.range.dEnd = pEquation->dRangeEnd;
    }
    Recompute();
}

double CPgAgParabolaIF::ValueAt(double t) const
{
    // With vertex (1, 2) and focal parameter 0.5, t = 3 gives 4 * 0.5 / 0.5 + 2 = 6.
    if (m_block.nOrientation == 0)
        return (t - m_block.dVertexX) * (t - m_block.dVertexX) * 0.5 / m_block.dFocalParam + m_block.dVertexY;
    return (t - m_block.dVertexY) * (t - m_block.dVertexY) * 0.5 / m_block.dFocalParam + m_block.dVertexX;
}

void CPgAgParabolaIF::ComputePath()
{
    m_block.range.Normalise();
    // The callback receives values of the variable and overwrites them in place with the dependent
    // ones; the axis argument is 0 when x is the variable, 1 when y is.
    SampleColumns(m_block.range.dStart, m_block.range.dEnd, m_block.nOrientation == 0 ? 0 : 1,
                  [this](double* pValues, int nCount) {
                      for (int i = 0; i < nCount; ++i)
                          pValues[i] = ValueAt(pValues[i]);
                  });
}

int CPgAgParabolaIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestEquation(pt, m_block.nOrientation == 0 ? 0 : 1, [this](double t) { return ValueAt(t); });
}

void CPgAgParabolaIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteLong(m_block.nOrientation);
    pFile->Write(m_block.reserved, sizeof(m_block.reserved));
    // The vertex comes before the focal parameter, unlike in the creation record; ReadBlock relies
    // on this order.
    for (double d : {m_block.dVertexX, m_block.dVertexY, m_block.dFocalParam})
        PgAgWriteDouble(pFile, d);
    PgAgWriteRange(pFile, m_block.range);
}

void CPgAgParabolaIF::ReadBlock(CEasyFile* pFile)
{
    m_block.nOrientation = pFile->ReadLong();
    PgAgReadBytes(pFile, m_block.reserved, sizeof(m_block.reserved));
    for (double* p : {&m_block.dVertexX, &m_block.dVertexY, &m_block.dFocalParam})
        *p = PgAgReadDouble(pFile);
    PgAgReadRange(pFile, &m_block.range);
}
