// The parametric curve: its record, both compilations, the adaptive sampling and the hit test
// against the stored vertices.

#include "Pg/curves/PgAgParamEquationIF.h"

#include "Pg/curves/PgAgAdaptiveSampler.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"

// Turns two formula texts over one parameter t into a path of vertices. ComputePath compiles both
// texts on each run and hands the sampler a function that evaluates them at the same t. Loading
// reads the texts and range in ReadBlock, then OnRecordRead compiles and recomputes. HitTest needs
// no formula, only the path vertices left by the last computation.
IMPLEMENT_DYNCREATE(CPgAgParamEquationIF, CPgAgIFBase)

namespace pg_ag_param {

// A click hits within this many squared pixel measures of a vertex (about 2.2 pixels).
constexpr double kHitMeasures = 5.0;

} // namespace pg_ag_param

void CPgAgParamEquationIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgAgIFBase::InitFromParams(pParams);
    if (const auto* pBlock = static_cast<const AgParamEquationParam*>(pParams->pExtra)) {
        m_strFormulaX = pBlock->pszFormulaX != nullptr ? CString(pBlock->pszFormulaX) : CString();
        m_strFormulaY = pBlock->pszFormulaY != nullptr ? CString(pBlock->pszFormulaY) : CString();
        m_range = pBlock->range;
    }
    Recompute();
}

// Replaces the texts only; the compiled formulas and the path stay as they were until ComputePath
// runs again.
void CPgAgParamEquationIF::SetFormulas(const CString& strX, const CString& strY)
{
    m_strFormulaX = strX;
    m_strFormulaY = strY;
}

int CPgAgParamEquationIF::CompileEquation()
{
    m_strFormulaX.MakeLower();
    m_strFormulaY.MakeLower();
    (void)m_formulaX.Compile(m_strFormulaX, "t");
    return m_formulaY.Compile(m_strFormulaY, "t");
}

void CPgAgParamEquationIF::ComputePath()
{
    m_range.Normalise();
    (void)CompileEquation();
    AdaptiveCurveSampler(this, m_range.dStart, m_range.dEnd, 1.0,
                         [this](double t) { return DPOINT{m_formulaX.Evaluate(t), m_formulaY.Evaluate(t)}; });
}

int CPgAgParamEquationIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    CPgCollect* pBoard = GetBoard();
    if (IsHidden() || IsHitDisabled() || pBoard == nullptr || GetPathCount() == 0)
        return 0;
    const int nContext = GetBoardViewContext();
    RECT rc;
    GetBoundRect(&rc);
    // The rectangle and the click are both taken to device pixels before they are compared, which
    // rejects distant clicks without walking the vertices.
    PgDocToDeviceRects(&rc, 1, nContext);
    PgDocToDevice(&pt, 1, nContext);
    if (pt.x < rc.left || pt.x > rc.right || pt.y < rc.top || pt.y > rc.bottom)
        return 0;
    const DPOINT a = pBoard->DeviceToAxis(pt);
    // Squared distances are compared, so no root is needed. If AdaptivePixelSquared gives 0.01 the
    // limit is 0.05: a vertex 0.2 away hits (0.04), one 0.3 away does not (0.09).
    const double dLimit = pg_ag_param::kHitMeasures * AdaptivePixelSquared(this);
    const DPOINT* pPoints = GetPathPoints();
    for (int i = 0; i < GetPathCount(); ++i) {
        const double dx = pPoints[i].x - a.x;
        const double dy = pPoints[i].y - a.y;
        if (dx * dx + dy * dy < dLimit)
            return -1;
    }
    return 0;
}

void CPgAgParamEquationIF::WriteBlock(CEasyFile* pFile) const
{
    pFile->WriteCString(m_strFormulaX);
    pFile->WriteCString(m_strFormulaY);
    PgAgWriteRange(pFile, m_range);
}

void CPgAgParamEquationIF::ReadBlock(CEasyFile* pFile)
{
    pFile->ReadCString(&m_strFormulaX);
    pFile->ReadCString(&m_strFormulaY);
    PgAgReadRange(pFile, &m_range);
    // Drops code compiled from the previous texts, so that it cannot be evaluated against the new
    // ones before OnRecordRead compiles again.
    m_formulaX.Clear();
    m_formulaY.Clear();
}

void CPgAgParamEquationIF::OnRecordRead()
{
    (void)CompileEquation();
    Recompute();
}
