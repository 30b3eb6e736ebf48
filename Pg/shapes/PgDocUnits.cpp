/*
 * Answers which measuring units a document uses, through a site object that can be replaced.
 * Setting null brings the built-in site back.
 */
#include "Pg/shapes/PgDocUnits.h"

#include "framework/DocumentSite.h"

namespace pg_doc_units {

CPgDocUnitSite g_fixedSite;
CPgDocUnitSite* g_pSite = nullptr;

} // namespace pg_doc_units

CPgDocUnitSite* GetPgDocUnitSite()
{
    return pg_doc_units::g_pSite != nullptr ? pg_doc_units::g_pSite : &pg_doc_units::g_fixedSite;
}

void SetPgDocUnitSite(CPgDocUnitSite* pSite)
{
    pg_doc_units::g_pSite = pSite;
}

PgDocUnits CPgDocUnitSite::GetUnits(const CDocumentSite* pDoc)
{
    // A null document, or one that does not store units, fails this cast and gets the default
    // units.
    const auto* pStore = dynamic_cast<const CPgDocUnitStore*>(pDoc);
    if (pStore == nullptr)
        return PgDocUnits{};
    BYTE arrBytes[kPgMeasureUnitBytes] = {};
    pStore->GetMeasureUnitBytes(arrBytes);
    PgDocUnits units;
    // The byte order is fixed: number, angle, length, area.
    units.byNumber = arrBytes[0];
    units.byAngle = arrBytes[1];
    units.byLength = arrBytes[2];
    units.byArea = arrBytes[3];
    return units;
}
