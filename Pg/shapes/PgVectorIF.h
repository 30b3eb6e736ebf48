#pragma once
// Vectors of a geometry board: displacements that shifted points, lines, circles and polygons
// follow. A vector shows only as a text face with its name. CPgVectorIFBase (10820) is the
// base; CPgVectorBy2PtIF (10821) runs from one point to another; CPgVectorByRAIF (10822) is
// given by a length and a direction, each a constant or a variable of the board.

#include "Pg/shapes/PgFaceText.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgVarVal.h"

struct ANIBTNPARAM;

// Flag bit 0: the vector points the other way.
constexpr LONG kPgVectorReversed = 0x1;

class CPgVectorIFBase : public CPgFaceIF {
    DECLARE_DYNCREATE(CPgVectorIFBase)
    DECLARE_OBJECT_TYPEID(10820)

public:
    LONG GetVectorFlags() const { return m_nFlags; }
    BOOL IsReversed() const { return (m_nFlags & kPgVectorReversed) != 0; }
    void SetReversed(BOOL bOn) { m_nFlags = bOn ? (m_nFlags | kPgVectorReversed) : (m_nFlags & ~kPgVectorReversed); }

    // ---- The vector's face and measures.
    void GetFaceText(CString& strOut) const override { GetName(strOut); }
    FaceKind GetFaceKind() const override { return kFaceVector; }
    virtual void GetName(CString& strOut) const { strOut.Empty(); }
    // Radians.
    virtual double GetAngle() const { return 0.0; }
    // The offset (dx, dy) in document units.
    virtual void GetDelta(int* pDelta) const;

    int GetFamilyId() const override { return kPgFamilyVector; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override { GetName(strOut); }
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override { RecomputeBoundRect(); }

    // A hidden face is not hit.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // Vectors take no line or fill style.
    void SetStyles(const LineAttr* /*pLine*/, const SFillStyle* /*pFill*/) override {}
    void SetStyleItem(int /*nKind*/, const void* /*pValue*/) override {}

    // The label part and the name; a vector by length and direction adds its values.
    int ShowAnimationSheet(void* pRecord, BOOL bNoDialog) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // The vector's own part of the sheet's record; the record kind stays 0 here.
    virtual void FillSheetRecord(ANIBTNPARAM* /*pParam*/) const {}
    // The record after the base vector's flags in every form; bDocument for the document
    // stream, bOld for a record older than the class version.
    virtual void WriteVectorRecord(CEasyFile* /*pFile*/, BOOL /*bDocument*/) const {}
    virtual void ReadVectorRecord(CEasyFile* /*pFile*/, BOOL /*bDocument*/, BOOL /*bOld*/) {}
    BOOL IsOldDocumentRecord() const;
    CPgCollect* BoardWithAxes() const;

    LONG m_nFlags = 0;
};

class CPgVectorBy2PtIF : public CPgVectorIFBase {
    DECLARE_DYNCREATE(CPgVectorBy2PtIF)
    DECLARE_OBJECT_TYPEID(10821)

public:
    CPgBase* GetStartPoint() const { return m_start.pHandle; }
    CPgBase* GetEndPoint() const { return m_end.pHandle; }

    void GetName(CString& strOut) const override;
    double GetLength() const override;
    double GetAngle() const override;
    void GetDelta(int* pDelta) const override;
    void GetDisplayName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;

protected:
    void WriteVectorRecord(CEasyFile* pFile, BOOL bDocument) const override;
    void ReadVectorRecord(CEasyFile* pFile, BOOL bDocument, BOOL bOld) override;

private:
    BOOL GetEnds(POINT* pStart, POINT* pEnd) const;

    PgParentLink m_start;
    PgParentLink m_end;
};

class CPgVectorByRAIF : public CPgVectorIFBase {
    DECLARE_DYNCREATE(CPgVectorByRAIF)
    DECLARE_OBJECT_TYPEID(10822)

public:
    CPgVarVal& Length() { return m_length; }
    CPgVarVal& Direction() { return m_direction; }
    BYTE GetLengthUnit() const { return m_byLengthUnit; }
    BYTE GetDirectionUnit() const { return m_byDirectionUnit; }

    void GetName(CString& strOut) const override;
    // |length| in millimetres, or in axis units on a board with a coordinate system.
    double GetLength() const override;
    double GetAngle() const override;
    void GetDelta(int* pDelta) const override;
    void GetDisplayName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    // A constant length changes to axis units as the board gains a coordinate system, and back
    // to its saved unit as it loses it.
    void Recompute() override;
    // The length and the direction with their variables and units, then the label part.
    int ApplySheetSettings(void* pRecord) override;

protected:
    void FillSheetRecord(ANIBTNPARAM* pParam) const override;
    void WriteVectorRecord(CEasyFile* pFile, BOOL bDocument) const override;
    void ReadVectorRecord(CEasyFile* pFile, BOOL bDocument, BOOL bOld) override;

private:
    CPgVarVal m_length;
    CPgVarVal m_direction;
    // Bits 0-3 the unit (0 cm, 1 mm, 2 inch, 0xF axis units), bits 4-6 the precision.
    BYTE m_byLengthUnit = 0x21;
    // Bits 0-3 the angle unit, bits 4-6 the precision.
    BYTE m_byDirectionUnit = 0x20;
    // The length unit from before the board gained a coordinate system.
    BYTE m_bySavedLengthUnit = 0x21;
};
