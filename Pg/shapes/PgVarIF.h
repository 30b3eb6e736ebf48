#pragma once
// A variable of a geometry board: an element whose job is a number that other elements follow
// through CPgVarVal. It shows as a text face "name = value" and keeps the value in base units
// (radians, millimetres, square millimetres, or axis units on a board with a coordinate
// system) with the unit and precision it is shown in. Type and family id 10800; constants,
// measures and function variables derive from it.

#include "Pg/shapes/PgFaceText.h"

class CDocumentSite;
class CPgVarVal;
struct ANIBTNPARAM;

// Display flags: bits 0-3 the unit index, bits 4-6 the precision index, bit 7 an angle kept
// within 0..180 degrees.
constexpr BYTE kPgUnitMask = 0x0F;
constexpr BYTE kPgPrecisionMask = 0x70;
constexpr BYTE kPgHalfTurnFlag = 0x80;
constexpr BYTE kPgNoUnit = 0x0F;

enum PgVarKind : BYTE { kPgVarNumber = 0, kPgVarAngle = 1, kPgVarLength = 2, kPgVarArea = 3 };

// The class version of the variable records; older files store an int32 precision multiplier
// in place of the flags, kind and reserved word.
constexpr DWORD kPgVarClassVersion = 784;
// The variable record after the base record: value, flags, kind, reserved.
constexpr UINT kPgVarRecordSize = 12;
// Values beyond these show as sentinels.
constexpr double kPgFaceValueLimit = 1e200;

// Precision index 0..5 to its multiplier 1..100000; 6 and 7 count as 2.
int PgPrecisionMultiplier(int nIndex);
// A multiplier given from outside back to its index; anything unknown gives 2.
int PgPrecisionIndexOf(int nMultiplier);
// Base units per display unit of the kind, and the suffix shown after the value; 1 and no
// suffix for a combination the tables lack.
double PgUnitFactor(int nUnit, int nKind);
const WCHAR* PgUnitSuffix(int nUnit, int nKind);
// "1.0e200" and "-1.0e200" beyond the limits, else the value with the multiplier's decimals.
void FormatNumberByMultiplier(CString* pOut, int nMultiplier, double dValue);
// The value in the display unit of the flags, with the precision's decimals and the suffix.
void FormatValueByUnit(CString* pOut, double dValue, BYTE byFlags, int nKind);
// Whether the document was read from a file that stored the class at a version below the one
// given; FALSE for a document of no file or a class the file does not list.
BOOL PgFileStoresOlderClass(const CDocumentSite* pDoc, WORD wClass, DWORD dwVersion);
// An angle brought into 0..pi: 2 pi added while negative, then v := 2 pi - v above pi.
double PgFoldIntoHalfTurn(double dRadians);

class CPgVarIF : public CPgFaceIF {
    DECLARE_DYNCREATE(CPgVarIF)
    DECLARE_OBJECT_TYPEID(10800)

public:
    double GetValue() const { return m_dValue; }
    void SetValue(double dValue) { m_dValue = dValue; }
    BYTE GetDisplayFlags() const { return m_byFlags; }
    void SetDisplayFlags(BYTE byFlags) { m_byFlags = byFlags; }
    int GetKind() const { return m_byKind; }
    void SetKind(int nKind) { m_byKind = static_cast<BYTE>(nKind); }
    int GetUnitIndex() const { return m_byFlags & kPgUnitMask; }
    void SetUnitIndex(int nUnit);
    int GetPrecisionIndex() const { return (m_byFlags & kPgPrecisionMask) >> 4; }
    void SetPrecisionIndex(int nIndex);
    int GetPrecisionMultiplier() const { return PgPrecisionMultiplier(GetPrecisionIndex()); }

    // ---- The face.
    // "name = value"; on a board with a coordinate system a length or area shows as a plain
    // number, and becomes one for good at the next layout.
    void GetFaceText(CString& strOut) const override;
    FaceKind GetFaceKind() const override { return kFaceVariable; }
    virtual void GetName(CString& strOut) const;
    void GetValueText(CString& strOut) const;

    // ---- Kind and traits.
    int GetFamilyId() const override { return kPgFamilyVariable; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override { GetName(strOut); }

    // ---- Creation and recompute.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override { RecomputeBoundRect(); }
    void RecomputeBoundRect() override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;

    // ---- Hit test: a hidden face is not hit.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyles(const LineAttr* /*pLine*/, const SFillStyle* /*pFill*/) override {}
    void SetStyleItem(int /*nKind*/, const void* /*pValue*/) override {}

    // ---- The animation-button sheet (PgVarSheet.cpp): the label part and the name, with the
    // variable's own part at its offsets.
    int ShowAnimationSheet(void* pRecord, BOOL bNoDialog) override;
    int ApplySheetSettings(void* pRecord) override;

    // ---- Records: the base record, then value, flags, kind, reserved.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    virtual void FillSheetRecord(ANIBTNPARAM* pParam) const;
    virtual void TakeSheetRecord(const ANIBTNPARAM& param);
    // An angle takes the sheet's 0..180 flag, and with bFoldValue its value folded by it.
    void TakeHalfTurnFlag(const ANIBTNPARAM& param, BOOL bFoldValue);
    // What an older record's multiplier leaves of the kind and unit; constants and function
    // variables become plain numbers without a unit, measures follow their kind.
    virtual void ConvertFromOldRecord();
    void WriteVarRecord(CEasyFile* pFile) const;
    // bOld: the record of a file older than the class version; its precision multiplier is
    // read, and the caller converts the rest once it knows what it needs.
    void ReadVarRecord(CEasyFile* pFile, BOOL bOld);
    BOOL IsOldDocumentRecord() const;
    // The kind the face shows: a length or area is a plain number on a board with axes.
    int ShownKind() const;

    double m_dValue = 0.0;
    BYTE m_byFlags = 0x20 | kPgNoUnit;
    BYTE m_byKind = kPgVarNumber;
    WORD m_wReserved = 0;
};

// The variable behind a handle, or null when the element is no variable.
CPgVarIF* PgVarOf(const CPgBase* pHandle);
// TRUE when the value follows a variable of the kind; such a value is already in the kind's
// base unit (an angle in radians), so its owner takes it without its own unit factor.
BOOL PgFollowsVariableOfKind(const CPgVarVal& value, int nKind);
