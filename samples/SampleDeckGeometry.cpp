#include "samples/SampleDeckGeometry.h"

#include <iterator>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgPointIF.h"
#include "Pg/PgPointMirrorIF.h"
#include "Pg/PgPointRotateBySelPtIF.h"
#include "Pg/PgVarVal.h"
#include "platform/base/Array.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

namespace {

CPgBase* AddFreePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr) {
        DestroyDrawableObject(pHandle);
        return nullptr;
    }
    pPoint->SetPos(pt.x, pt.y);
    pPoint->SetSelectState(0, FALSE);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// A point built on the source and the centre point: its reflection, or its turn by an angle.
BOOL AddTransformedPoint(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, CPgBase* pSource, CPgBase* pCentre,
                         CPgVarVal* pAngle = nullptr)
{
    CPtrArray parents;
    parents.Add(pSource);
    parents.Add(pCentre);
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = 0;
    params.pParents = &parents;
    params.pVarValue = pAngle;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return FALSE;
    pBoard->AppendElement(pHandle);
    return TRUE;
}

BOOL AddSamplePoints(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* arrPoints[std::size(kSamplePoints)] = {};
    for (size_t i = 0; i < std::size(kSamplePoints); ++i) {
        arrPoints[i] = AddFreePoint(doc, pBoard, kSamplePoints[i]);
        if (arrPoints[i] == nullptr)
            return FALSE;
    }
    CPgBase* pP = AddFreePoint(doc, pBoard, kSampleMirroredPoint);
    CPgVarVal angle(kSampleTurnDegrees);
    return pP != nullptr && AddTransformedPoint(doc, pBoard, CPgPointMirrorIF::kTypeId, pP, arrPoints[0]) &&
           AddTransformedPoint(doc, pBoard, CPgPointRotateBySelPtIF::kTypeId, pP, arrPoints[1], &angle);
}

} // namespace

BOOL AddGeometryBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(nPage);
    pBoard->SetRect(kSampleBoardFrame);
    PgCoordSettings& settings = pBoard->Settings();
    settings.byVerticalGrid = 1;
    settings.byHorizontalGrid = 1;
    settings.byXMinorTicks = 1;
    settings.byYMinorTicks = 1;
    pBoard->SetShown(TRUE);
    if (!AddSamplePoints(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
