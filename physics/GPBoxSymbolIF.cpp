/*
 * Handles the geometry that symbols built from an anchor and a size have in common. Edits change
 * only the block; ComputePoints, supplied by the derived class, then rebuilds the points, and the
 * bounds are taken last. ScaleByRects works from the values BeginScale saved, while MoveStep adds
 * to the live anchor.
 */
#include "physics/GPBoxSymbolIF.h"

#include <algorithm>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/ViewHitTest.h"

void CGPBoxSymbolIF::Recompute()
{
    UpdateConstrainedPoints();
    // The points must be rebuilt before the bounds, since ComputeExtent reads them and not the
    // block.
    ComputePoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

RECT* CGPBoxSymbolIF::ComputeExtent(RECT* pOut)
{
    POINT bounds[2];
    // The four corners are enough, as the side middles lie between them.
    GetPointsBounds(bounds, m_ptBox, kBoxCornerCount);
    *pOut = RECT{bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y};
    return pOut;
}

void CGPBoxSymbolIF::BeginScale()
{
    m_ptSavedAnchor = Anchor();
    m_nSavedSize = m_block.s;
}

void CGPBoxSymbolIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the symbol stays.
    if (nOldWidth == 0)
        return;
    // The width factor serves both axes, so the proportions hold. With f = 1.5, an anchor 100 from
    // the old left lands 150 from the new one, and a size of 101 is cut to 151.
    const double f = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    m_block.x0 = PgSaturate(rcNew.left + 0LL + RoundToInt((m_ptSavedAnchor.x - 0.0 - rcOld.left) * f));
    m_block.y0 = PgSaturate(rcNew.top + 0LL + RoundToInt((m_ptSavedAnchor.y - 0.0 - rcOld.top) * f));
    m_block.s = TruncToInt(f * m_nSavedSize);
    ComputePoints();
    RecomputeBoundRect();
}

void CGPBoxSymbolIF::MoveStep(PgDragRecord* pRecord)
{
    m_block.x0 = PgSaturate(m_block.x0 + 0LL + pRecord->szStep.cx);
    m_block.y0 = PgSaturate(m_block.y0 + 0LL + pRecord->szStep.cy);
    ComputePoints();
    RecomputeBoundRect();
}

SBoxSymbolBlock CGPBoxSymbolIF::DeviceBlock() const
{
    SBoxSymbolBlock device = m_block;
    POINT anchor = Anchor();
    PgDocToDevice(&anchor, 1, GetBoardViewContext());
    device.x0 = anchor.x;
    device.y0 = anchor.y;
    device.s = PgDocLengthToDevice(m_block.s, kAxisX);
    return device;
}

int CGPBoxSymbolIF::FindBoxPointAt(POINT pt, int nCount) const
{
    // Where points lie close together, the lowest index wins. The count must not exceed
    // kBoxPointCount.
    for (int i = 0; i < nCount; ++i) {
        if (IsNearPoint(pt, m_ptBox[i]))
            return i;
    }
    return -1;
}

void CGPBoxSymbolIF::AddRotationPage(CAttribSheetDlg* pSheet, CPageRotateDlg* pPage, int* pnAngle)
{
    pPage->Attach(pnAngle);
    pSheet->AddPage(pPage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsSymbolRotation, 0, 0u);
}

void CGPBoxSymbolIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    const BYTE head[4] = {m_block.byVariant, m_block.reserved[0], m_block.reserved[1], m_block.reserved[2]};
    pFile->Write(head, sizeof(head));
    pFile->WriteLong(m_block.x0);
    pFile->WriteLong(m_block.y0);
    pFile->WriteLong(m_block.s);
}

void CGPBoxSymbolIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Only the block is filled here; the box points stay stale until ComputePoints runs.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_block.byVariant = head[0];
    std::copy(head + 1, head + 4, m_block.reserved);
    m_block.x0 = pFile->ReadLong();
    m_block.y0 = pFile->ReadLong();
    m_block.s = pFile->ReadLong();
}
