#include "physics/ApparatusDefaults.h"

#include "Pg/PgInterface.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"

ApparatusDefaults GetApparatusDefaults(const CPgInterface* pElement)
{
    ApparatusDefaults defaults;
    defaults.background = SFillStyle{kFillNone, 0, 0, -1};
    defaults.liquid = defaults.background;
    auto* pDoc = pElement != nullptr ? dynamic_cast<CQLDoc*>(pElement->GetDocument()) : nullptr;
    if (pDoc == nullptr)
        return defaults;
    const DrawingDefaults& d = pDoc->GetDrawingDefaults();
    defaults.outline = d.cpgpOutLineStyle;
    defaults.polish = d.cpgpPolishLineStyle;
    defaults.background = d.cpgpBkGroundStyle;
    defaults.liquid = d.cpgpFillStyle;
    defaults.bHaveFill = d.bHaveCpGpFill;
    defaults.bDrawPolish = d.bDrawPolish;
    return defaults;
}
