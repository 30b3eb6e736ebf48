#include "fuzz/TableFuzzSupport.h"

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "table/TableCollect.h"

CTableCollect* NewFuzzTable(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CTableCollect::kTypeId;
    auto* pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(&doc, &create));
    if (pTable != nullptr)
        pTable->CreateGrid(3000, kTableFuzzRows, kTableFuzzColumns);
    return pTable;
}
