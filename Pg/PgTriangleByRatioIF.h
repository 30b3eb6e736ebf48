#pragma once
// The congruent or similar copy of a triangle: the similar polygon's behaviour on a triangle of
// its own, placed to the lower right of its source at ratio 1 or 0.6, following changes of the
// source's shape at its ratio but not its moves. Type id 10407.

#include "Pg/PgTriangleIF.h"
#include "Pg/PgRatioCopy.h"

class CPgTriangleByRatioIF : public CPgTriangleIFBase {
    DECLARE_DYNCREATE(CPgTriangleByRatioIF)
    DECLARE_OBJECT_TYPEID(10407)

public:
    // Records: the base's, then copy kind, source id and ratio.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    // After the base part: the whole copy record for undo kind 10 and redo kind 9, the ratio
    // alone for kind 11, nothing for the other kinds.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Parent 0 the source; option 1 a congruent copy, else a similar one at 0.6.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override { return m_copy.Resolve(*this, GetBoard()); }
    void GetDisplayName(CString& strOut) const override;

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void EndScale() override;
    void EndMove(PgDragRecord* pRecord) override;
    // The new ratio is the own width over the source's; a source without width keeps it.
    void EndReshape(PgDragRecord* pRecord) override;
    // A vertex hit selects (-1); edge and frame hits stay.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    double GetRatio() const { return m_copy.GetRatio(); }
    CPgBase* GetSource() const { return m_copy.GetSource(); }

private:
    CPgRatioCopy m_copy;
};
