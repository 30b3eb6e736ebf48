#pragma once
// What a rotated element keeps of its rotation: the centre point and the source, each as a
// stored object id and the handle it resolves to, the angle (a constant or a variable) and
// the angle's unit byte (low four bits: 0 degrees, 1 multiples of pi, 2 radians, 3 degrees).
// Its record is 21 bytes: centre id, source id, unit byte, angle value, angle variable id.

// FIXME: the board reaches the variables' value record; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarVal.h"
#include "platform/base/WinTypes.h"

struct ANIBTNPARAM;
class CDocumentSite;
class CEasyFile;
class CPgBase;
class CPgCollect;
struct PgCreateParams;

constexpr UINT kPgRotateRecordSize = 21;

// The angle in 1/100 degree turned the page's way (y points down): -angle, truncated and
// reduced into 0..35999; a value that is not a number gives 0.
int PgPageTurnAngle(double dRadians);

class CPgRotateBySelPtIF {
public:
    virtual ~CPgRotateBySelPtIF() = default;

    // The source (parent 0) and the centre (parent 1) from the record's transform parents
    // (else its parents), the angle from its variable value and the unit from its mode byte.
    void InitRotate(const PgCreateParams* pParams);
    CPgBase* GetRotateSource() const { return m_pSource; }
    CPgBase* GetRotateCentre() const { return m_pCentre; }
    CPgVarVal& Angle() { return m_angle; }
    BYTE GetAngleUnit() const { return m_byUnit; }
    void SetAngleUnit(BYTE byUnit) { m_byUnit = byUnit; }
    double GetAngleRadians() const;
    BOOL RotateDependsOn(LONG nId) const;
    // The parameter sheet's part: kind 14, the angle's value, its variable and its unit.
    void FillRotateSheet(ANIBTNPARAM* pRecord) const;
    // The angle the sheet set: its variable when one is given, else its value, and the unit.
    void ApplyRotateSheet(const ANIBTNPARAM* pRecord);
    // Both parents found on the board by their stored ids and the angle's variable again;
    // FALSE when one is missing.
    BOOL ResolveRotateParents(const CPgCollect* pBoard);
    void RefreshAngle() { (void)m_angle.Refresh(); }

    void WriteRotateRecord(CEasyFile* pFile) const;
    // Without the unit byte (an older document) the angle is in degrees.
    void ReadRotateRecord(CEasyFile* pFile, BOOL bWithUnit);
    // Whether a record read now carries the unit byte: a document stream does when its file
    // records the board class at version 0x322 or later (or records no versions: a new one),
    // a copy record when its format version is above 0x321 (the document's own copies are).
    static BOOL StreamHasUnitByte(const CDocumentSite* pDoc);
    static BOOL CopyHasUnitByte();

private:
    LONG m_nCentreId = -1;
    CPgBase* m_pCentre = nullptr;   // link: an element of the same board
    LONG m_nSourceId = -1;
    CPgBase* m_pSource = nullptr;   // link: an element of the same board
    CPgVarVal m_angle;
    BYTE m_byUnit = 0;
};
