// Editing a circle: a radius point dragged along it turns the circle into a sector inside, an
// arc outside or a full circle where it meets the other; the circle turned about a point and
// mirrored into another circle.

#include "Pg/curves/PgCircleIFBase.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "mathkit/GeoMath.h"

// ---- Dragging a radius point, turning

CPgBase* CPgCircleIFBase::RadiusPartForHit(int nHitCode) const
{
    if (nHitCode == kPgCircleHitFirstRadius)
        return m_pFirstRadiusPoint;
    if (nHitCode == kPgCircleHitSecondRadius)
        return m_pSecondRadiusPoint;
    return nullptr;
}

void CPgCircleIFBase::BeginReshape(PgDragRecord* pRecord)
{
    if (CPgBase* pPart = RadiusPartForHit(pRecord->nHitCode); pPart != nullptr && pPart->GetImpl() != nullptr)
        pPart->GetImpl()->BeginReshape(pRecord);
}

void CPgCircleIFBase::ReshapeStep(PgDragRecord* pRecord)
{
    CPgBase* pPart = RadiusPartForHit(pRecord->nHitCode);
    if (pPart == nullptr || pPart->GetImpl() == nullptr)
        return;
    pPart->GetImpl()->ReshapeStep(pRecord);
    for (CPgBase* pSegment : {m_pFirstRadiusSegment, m_pSecondRadiusSegment}) {
        if (pSegment != nullptr && pSegment->GetImpl() != nullptr)
            pSegment->GetImpl()->Recompute();
    }
    POINT a, b;
    GetFirstRadiusPoint(&a);
    GetSecondRadiusPoint(&b);
    const int d = static_cast<int>(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
    if (d < HundredthsMmToDocUnits(100)) {
        m_nArcMode = kPgArcFull;
    } else {
        const POINT c = GetCentrePos();
        const POINT m = pRecord->ptCurrent;
        const int nMouse = static_cast<int>(std::hypot(static_cast<double>(m.x) - c.x, static_cast<double>(m.y) - c.y));
        m_nArcMode = std::abs(m_nRadius) * 1.1 < nMouse ? kPgArcOnly : kPgArcSector;
    }
    RecomputeBoundRect();
}

void CPgCircleIFBase::EndReshape(PgDragRecord* pRecord)
{
    if (CPgBase* pPart = RadiusPartForHit(pRecord->nHitCode); pPart != nullptr && pPart->GetImpl() != nullptr)
        pPart->GetImpl()->EndReshape(pRecord);
}

void CPgCircleIFBase::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_ptSavedCenter = GetCentrePos();
}

void CPgCircleIFBase::RotateStep(PgDragRecord* pRecord)
{
    constexpr int kFullTurn = 36000;
    const int nType = GetTypeId();
    if (nType == 10300 || nType == 10301) {
        if (CPgPointIFBase* pCentre = PointOf(m_pCentre)) {
            POINT pt;
            RotatePointInt(&pt, pRecord->ptCentre, m_ptSavedCenter, pRecord->dTotalAngle);
            pCentre->SetPos(pt.x, pt.y);
        }
    }
    int nStep = static_cast<int>(pRecord->dStepAngle * 18000.0 / std::numbers::pi) % kFullTurn;
    if (nStep < 0)
        nStep += kFullTurn;
    SetRotation(GetRotation() + nStep);
    for (CPgBase* pPart : {m_pFirstRadiusPoint, m_pSecondRadiusPoint}) {
        if (pPart != nullptr && pPart->GetImpl() != nullptr)
            pPart->GetImpl()->Recompute();
    }
    RecomputeBoundRect();
}

// ---- Mirroring

void CPgCircleIFBase::MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles)
{
    CPgCircleIFBase* pTo = PgCircleOf(pTarget);
    if (pTo == nullptr || pTo == this)
        return;
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->MirrorInto(nMode, pMirror, pTo->m_pCentre, bKeepStyles);
    // A reflection in a line reverses the turning sense: the image of the first radius point
    // ends the target's arc, so the target's arc stays the image of this one.
    const BOOL bSwap = nMode == 1;
    const std::pair<CPgBase*, CPgBase*> segments[2] = {
        {m_pFirstRadiusSegment, bSwap ? pTo->m_pSecondRadiusSegment : pTo->m_pFirstRadiusSegment},
        {m_pSecondRadiusSegment, bSwap ? pTo->m_pFirstRadiusSegment : pTo->m_pSecondRadiusSegment}};
    for (const auto& [pFrom, pInto] : segments) {
        if (auto* pSegment = pFrom != nullptr ? dynamic_cast<CPgLineIFBase*>(pFrom->GetImpl()) : nullptr)
            pSegment->MirrorInto(nMode, pMirror, pInto, bKeepStyles);
    }
    pTo->m_nRadius = m_nRadius;
    pTo->m_nArcMode = m_nArcMode;
    if (!bKeepStyles) {
        pTo->m_lineStyle = m_lineStyle;
        pTo->m_fillStyle = m_fillStyle;
    }
    // The target's radius points keep where they were mirrored to when the target recomputes.
    pTo->UpdateRadiusPointAngles();
    pTo->RecomputeBoundRect();
}
