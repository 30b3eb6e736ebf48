#pragma once
// The slots of a copy of a polygon at a ratio over its polygon base (the similar polygon over
// the free polygon base, the triangle copy over the triangle base): records, following the
// source, moves and resizing that synchronise, vertex hits that only select. The concrete
// classes add their type and name; the members are defined in PgRatioCopyShapeImpl.h.

#include "Pg/shapes/PgRatioCopy.h"

template <class TBase>
class CPgRatioCopyShape : public TBase {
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
    BOOL ResolveParents() override { return m_copy.Resolve(*this, this->GetBoard()); }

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
