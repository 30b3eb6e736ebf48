#pragma once
// The document's unit settings as the board's variables read them: the angle, length and area
// unit bytes (bits 0-3 the unit index, bits 4-6 the precision index, bit 7 angles within
// 0..180 degrees) and the number format byte (bits 4-6 the precision index).

#include "platform/base/WinTypes.h"

class CDocumentSite;

struct PgDocUnits {
    BYTE byAngle = 0x20;    // degree, 2 decimals
    BYTE byLength = 0x20;   // cm, 2 decimals
    BYTE byArea = 0x20;     // cm², 2 decimals
    BYTE byNumber = 0x20;   // 2 decimals
};

// FIXME: the document data gains its unit bytes with the measure-unit setting of the view's
// object commands; until then every document answers the fixed bytes above.
class CPgDocUnitSite {
public:
    virtual ~CPgDocUnitSite() = default;
    virtual PgDocUnits GetUnits(const CDocumentSite* /*pDoc*/) { return PgDocUnits{}; }
};
CPgDocUnitSite* GetPgDocUnitSite();
void SetPgDocUnitSite(CPgDocUnitSite* pSite);
inline PgDocUnits GetPgDocUnits(const CDocumentSite* pDoc) { return GetPgDocUnitSite()->GetUnits(pDoc); }
