/*
 * Makes elements and lists them on a board. The overload taking a class and an option packs them
 * into a creation record and passes it to the other, which does the work; a point is made the same
 * way and then moved to its place.
 */
#include "samples/SampleBoardElements.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIF.h"
#include "app/QLDoc.h"
#include "platform/base/Array.h"

CPgBase* AddSampleElement(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents,
                          LONG nOption)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nOption;
    return AddSampleElement(doc, pBoard, params, parents);
}

CPgBase* AddSampleElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params, std::initializer_list<CPgBase*> parents)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    // No parents are given as null, not as an empty array; any pointer already in the record is
    // replaced.
    params.pParents = parents.size() != 0 ? &arrParents : nullptr;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* AddSamplePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgPointIF::kTypeId), {});
    // The handle and its implementation are separate objects, and the position is set on the
    // latter.
    if (auto* pPoint = dynamic_cast<CPgPointIF*>(PgImplOf(pHandle)))
        pPoint->SetPos(pt.x, pt.y);
    return pHandle;
}
