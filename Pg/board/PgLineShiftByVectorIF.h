#pragma once
// A line translated by a vector: its owned, locked end points are the source line's moved by
// the vector's displacement, placed again at every recompute. Type id 10297.

#include "Pg/board/PgShiftByVectorIF.h"
#include "Pg/board/PgTransformedLine.h"

class CPgLineShiftByVectorIF : public CPgTransformedLine, public CPgShiftByVectorIF {
    DECLARE_DYNCREATE(CPgLineShiftByVectorIF)
    DECLARE_OBJECT_TYPEID(10297)

public:
    // Parent 0 the source line, parent 1 the vector.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // Kind 12: the vector.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteShiftRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadShiftRecord(pFile); }
};
