#pragma once
// An apparatus of the sample deck made from its creation record and drawn out on its board as
// the mouse would draw it: pressed at one point and released at another.

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "app/QLDoc.h"

// Null when the element could not be made. A class stored by a class id other than its type
// id names it.
template <class T>
T* DrawSampleApparatusOfClass(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, POINT ptFrom, POINT ptTo,
                              LONG nVariant = kPgNoOption)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nVariant;
    params.ptClick = ptFrom;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pImpl = dynamic_cast<T*>(PgImplOf(pHandle));
    if (pImpl == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return pImpl;
}

template <class T>
T* DrawSampleApparatus(CQLDoc& doc, CPgCollect* pBoard, POINT ptFrom, POINT ptTo, LONG nVariant = kPgNoOption)
{
    return DrawSampleApparatusOfClass<T>(doc, pBoard, static_cast<WORD>(T::kTypeId), ptFrom, ptTo, nVariant);
}
