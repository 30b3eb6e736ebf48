#include "samples/SampleDeckGeometry.h"

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgPointIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

namespace {

BOOL AddFreePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr) {
        DestroyDrawableObject(pHandle);
        return FALSE;
    }
    pPoint->SetPos(pt.x, pt.y);
    pPoint->SetSelectState(0, FALSE);
    pBoard->AppendElement(pHandle);
    return TRUE;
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
    for (POINT pt : kSamplePoints) {
        if (!AddFreePoint(doc, pBoard, pt)) {
            DestroyDrawableObject(pBoard);
            return FALSE;
        }
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
