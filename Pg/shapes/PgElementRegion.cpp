/*
 * Answers two questions about a board element found by its id: where a point stands, and which
 * area an element covers. A null board, an unknown id or an element of the wrong sort ends in
 * FALSE before the output is written.
 */
#include "Pg/shapes/PgElementRegion.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

BOOL PgGetElementPosition(const CPgCollect* pBoard, LONG nId, POINT* pOut)
{
    CPgBase* pHandle = pBoard != nullptr ? FindPgObjectById(pBoard, nId) : nullptr;
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIFBase*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr)
        return FALSE;
    *pOut = pPoint->Pos();
    return TRUE;
}

BOOL PgGetElementRegion(const CPgCollect* pBoard, LONG nId, CRgn* pOut)
{
    CPgBase* pHandle = pBoard != nullptr ? FindPgObjectById(pBoard, nId) : nullptr;
    CPgInterface* pImpl = pHandle != nullptr ? pHandle->GetImpl() : nullptr;
    if (pImpl == nullptr)
        return FALSE;
    // A fill answers with its own region and needs no path.
    if (auto* pFill = dynamic_cast<CPgFillIF*>(pImpl))
        return pFill->GetCurrentRegion(pOut);
    // Recording a path needs a DC; without a tracking DC this memory DC serves, living until the
    // region is made.
    CDC scratch;
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr) {
        if (!scratch.CreateCompatibleDC(nullptr))
            return FALSE;
        pDC = &scratch;
    }
    if (!pDC->BeginPath())
        return FALSE;
    pImpl->DrawPathOutline(pDC);
    (void)pDC->EndPath();
    if (HRGN(*pOut) != nullptr)
        pOut->DeleteObject();
    return PathToRegionAtOrigin(pDC, pOut);
}
