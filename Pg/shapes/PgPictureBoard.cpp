/*
 * Wraps an image file in a board of its own: the board is made first, then the picture inside it,
 * and the picture's placed size then sets the board's frame. On a failure after the board exists,
 * both objects are destroyed and null is returned, so the caller gets a finished board or nothing.
 */
#include "Pg/shapes/PgPictureBoard.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgPictureIF.h"
#include "framework/DocumentSite.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"

CPgCollect* MakePgPictureBoard(CDocumentSite* pDoc, CDocObject* pParent, int nPage, LPCWSTR pszPath, POINT ptTopLeft)
{
    if (pDoc == nullptr || pszPath == nullptr)
        return nullptr;
    // The picture's file goes into this document's store.
    CCurrentDocumentScope current(pDoc);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(pDoc, &create));
    if (pBoard == nullptr)
        return nullptr;
    // The parent must be set before the picture is made, since the picture finds the page's usable
    // width by climbing from this board through its parents.
    pBoard->SetParent(pParent);
    pBoard->SetPageIndex(nPage);
    pBoard->SetShown(FALSE);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPictureIF::kTypeId);
    params.pExtra = const_cast<WCHAR*>(pszPath);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, pDoc, pBoard);
    auto* pPicture = pHandle != nullptr ? dynamic_cast<CPgPictureIF*>(pHandle->GetImpl()) : nullptr;
    int w = 0, h = 0;
    if (pPicture == nullptr || !pPicture->GetPlacedSize(&w, &h) || w <= 0 || h <= 0) {
        DestroyDrawableObject(pHandle);
        DestroyDrawableObject(pBoard);
        return nullptr;
    }
    pBoard->SetRect(RECT{ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + w, ptTopLeft.y + h});
    pBoard->UpdateMapping();
    (void)pPicture->OnCreateEnd(ptTopLeft.x, ptTopLeft.y, 0);
    pBoard->AppendElement(pHandle);
    pBoard->UpdateBounds();
    return pBoard;
}
