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

// The eight measure-unit bytes of an open document, as the measure-unit dialog edits them:
// number, angle, length and area bytes, then four the dialog keeps. They live with the open
// document; no stored form holds them.
constexpr int kPgMeasureUnitBytes = 8;
class CPgDocUnitStore {
public:
    virtual ~CPgDocUnitStore() = default;
    virtual void GetMeasureUnitBytes(BYTE* pBytes) const = 0;
    virtual void SetMeasureUnitBytes(const BYTE* pBytes) = 0;
};

// By default a document that keeps unit bytes answers them, any other the fixed bytes above.
class CPgDocUnitSite {
public:
    virtual ~CPgDocUnitSite() = default;
    virtual PgDocUnits GetUnits(const CDocumentSite* pDoc);
};
CPgDocUnitSite* GetPgDocUnitSite();
void SetPgDocUnitSite(CPgDocUnitSite* pSite);
inline PgDocUnits GetPgDocUnits(const CDocumentSite* pDoc) { return GetPgDocUnitSite()->GetUnits(pDoc); }
