/*
 * Fills the built-in attribute records first, then lets the element's document overwrite them.
 */
#include "physics/ApparatusDefaults.h"

#include "Pg/board/PgInterface.h"
#include "framework/DocumentSite.h"

ApparatusDefaults GetApparatusDefaults(const CPgInterface* pElement)
{
    ApparatusDefaults defaults;
    defaults.backgroundFill = SFillStyle{kFillNone, 0, 0, -1};
    defaults.liquidFill = defaults.backgroundFill;
    // A null element or a document without the site gives null here, which keeps the built-in
    // records.
    auto* pSite = pElement != nullptr ? dynamic_cast<CApparatusDefaultsSite*>(pElement->GetDocument()) : nullptr;
    if (pSite != nullptr)
        pSite->GetApparatusDefaults(&defaults);
    return defaults;
}
