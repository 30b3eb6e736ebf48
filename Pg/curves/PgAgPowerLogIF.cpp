// The exponential and logarithm curve: its block, the column sampling and the hit test.

#include "Pg/curves/PgAgPowerLogIF.h"

#include <cmath>

#include "Pg/board/PgCreateParams.h"
#include "framework/EasyFile.h"

// Evaluates an exponential or a logarithm with scale, base, inner and outer shifts and inner
// factor. The block is copied whole at creation or read field by field from a record; ComputePath
// then samples it over the x range and HitTest checks clicks, both through ValueAt.
IMPLEMENT_DYNCREATE(CPgAgPowerLogIF, CPgAgIFBase)

namespace pg_ag_power_log {

// Logarithm arguments below this are taken at it, so the curve ends near its asymptote.
constexpr double kLogFloor = 1e-100;

} // namespace pg_ag_power_log

void CPgAgPowerLogIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    if (const auto* pBlock = static_cast<const AGPL_PARAM*>(pParams->pExtra))
        m_block = *pBlock;
    Recompute();
}

double CPgAgPowerLogIF::ValueAt(double x) const
{
    const AGPL_PARAM& b = m_block;
    // With A = 1, base 2, factor 1 and no shifts, x = 3 gives 8 for the exponential, and x = 8
    // gives 3 for the logarithm.
    const double t = b.dInnerFactor * x + b.dInnerShift;
    if (b.nFunctionKind == 0)
        return b.dCoefficientA * std::pow(b.dBase, t) + b.dOuterShift;
    // Keeps zero and negative arguments from yielding infinity or NaN. At the floor the natural
    // logarithm is about -230, so with base 2 the curve bottoms out near -332.
    const double tFloored = t < pg_ag_power_log::kLogFloor ? pg_ag_power_log::kLogFloor : t;
    return b.dCoefficientA * std::log(tFloored) / std::log(b.dBase) + b.dOuterShift;
}

void CPgAgPowerLogIF::ComputePath()
{
    m_block.xRange.Normalise();
    SampleColumns(m_block.xRange.dStart, m_block.xRange.dEnd, 0, [this](double* pValues, int nCount) {
        for (int i = 0; i < nCount; ++i)
            pValues[i] = ValueAt(pValues[i]);
    });
}

int CPgAgPowerLogIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestEquation(pt, 0, [this](double x) { return ValueAt(x); });
}

void CPgAgPowerLogIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteLong(m_block.nFunctionKind);
    // The padding is stored and read back too, so the fields after it keep their offsets in the
    // record.
    pFile->Write(m_block.padding, sizeof(m_block.padding));
    // The inner shift precedes the inner factor by two places; ReadBlock lists the fields in the
    // same order.
    for (double d : {m_block.dCoefficientA, m_block.dBase, m_block.dInnerShift, m_block.dOuterShift,
                     m_block.dInnerFactor})
        PgAgWriteDouble(pFile, d);
    PgAgWriteRange(pFile, m_block.xRange);
}

void CPgAgPowerLogIF::ReadBlock(CEasyFile* pFile)
{
    m_block.nFunctionKind = pFile->ReadLong();
    PgAgReadBytes(pFile, m_block.padding, sizeof(m_block.padding));
    for (double* p : {&m_block.dCoefficientA, &m_block.dBase, &m_block.dInnerShift, &m_block.dOuterShift,
                      &m_block.dInnerFactor})
        *p = PgAgReadDouble(pFile);
    PgAgReadRange(pFile, &m_block.xRange);
}
