/*
 * Supplies derived line kinds with their shared steps: creation state, a checked source lookup and
 * placing of the locked ends.
 */
#include "Pg/board/PgTransformedLine.h"

#include "Pg/board/PgBase.h"

int CPgTransformedLine::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestLine(pt) == kPgHitMiss ? SetHitCode(kPgHitMiss) : SetHitCode(-1);
}

void CPgTransformedLine::InitDependentLine(const PgCreateParams* pParams)
{
    CPgLineIF::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

// A line is refused as its own source, since it would then be placed from itself.
const CPgLineIFBase* CPgTransformedLine::SourceLine(const CPgBase* pSource) const
{
    const auto* pLine = pSource != nullptr ? dynamic_cast<const CPgLineIFBase*>(pSource->GetImpl()) : nullptr;
    return pLine != this ? pLine : nullptr;
}

// The bounds are recomputed last, from ends already in place.
void CPgTransformedLine::PlaceEnds(POINT ptStart, POINT ptEnd)
{
    LockEndPoints();
    SetEndPos(m_pStart, ptStart);
    SetEndPos(m_pEnd, ptEnd);
    RecomputeBoundRect();
}
