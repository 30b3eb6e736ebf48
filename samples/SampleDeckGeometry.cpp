#include "samples/SampleDeckGeometry.h"

#include "Pg/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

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
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
