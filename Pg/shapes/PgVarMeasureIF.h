#pragma once
// A measure of a geometry board: a variable whose value is a length, distance, perimeter,
// angle, area, arc, radius, ratio, coordinate or slope of the elements it measures (up to four
// parents, in the order they were selected), recomputed whenever they change. Type 10802.

#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgVarIF.h"

// The measure kinds, as the commands 35668-35679 create them.
enum PgMeasureKind : WORD {
    kPgMeasureNone = 0,
    kPgMeasureLength = 1,
    kPgMeasureDistance = 2,
    kPgMeasurePerimeter = 3,
    kPgMeasureAngle = 4,
    kPgMeasureArea = 5,
    kPgMeasureArcAngle = 6,
    kPgMeasureArcLength = 7,
    kPgMeasureRadius = 8,
    kPgMeasureRatio = 9,
    kPgMeasureX = 10,
    kPgMeasureY = 11,
    kPgMeasureSlope = 12,
    kPgMeasureLastKnown = 13,
};
constexpr int kPgMeasureParents = 4;

class CPgVarMeasureIF : public CPgVarIF {
    DECLARE_DYNCREATE(CPgVarMeasureIF)
    DECLARE_OBJECT_TYPEID(10802)

public:
    int GetMeasureKind() const { return m_wMeasureKind; }
    CPgBase* GetParent(int i) const { return i >= 0 && i < kPgMeasureParents ? m_arrParents[i].pHandle : nullptr; }

    void GetName(CString& strOut) const override;
    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    void ConvertFromOldRecord() override;

private:
    void WriteMeasureRecord(CEasyFile* pFile) const;
    void ReadMeasureRecord(CEasyFile* pFile);
    // A stored kind above the known ones is a damaged record: it becomes 0, told once.
    void CheckMeasureKind();
    void DescribeMeasure(CString& strOut) const;

    // (PgVarMeasureCompute.cpp) The measurement of the kind; 0 when the parents do not fit.
    double Measure() const;
    double MeasureDistance() const;
    double MeasureAngle() const;
    double MeasureArea() const;
    BOOL TriangleFillCorners(const CPgBase* pElement, POINT* pCorners) const;
    double MeasureArcAngle() const;
    double MeasureArcLength() const;
    double MeasureRadius() const;
    double MeasureRatio() const;
    double MeasureCoordinate() const;
    double MeasureSlope() const;

    WORD m_wMeasureKind = kPgMeasureNone;
    PgParentLink m_arrParents[kPgMeasureParents];
};
