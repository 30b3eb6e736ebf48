#pragma once
// The similar polygon: a copy of a source polygon at a ratio (1 for a congruent copy, 0.6 for
// a similar one), placed to the lower right of the source. It is moved and resized freely and
// does not follow translations of its source; a change of the source's shape since the last
// synchronisation shows scaled by the ratio. Type id 10498.

#include <vector>

#include "Pg/PgParentLink.h"
#include "Pg/PgPolygonIFBase.h"

class CPgPolygonByRatioIF : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgPolygonByRatioIF)
    DECLARE_OBJECT_TYPEID(10498)

public:
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    // After the polygon part: mode, source id and ratio for undo kind 10 and redo kind 9, the
    // ratio alone for kind 11, nothing for the other kinds.
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Parent 0 the source; mode 1 a congruent copy (ratio 1), else a similar one (ratio 0.6).
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void EndScale() override;
    void EndMove(PgDragRecord* pRecord) override;
    // The new ratio is the own width over the source's; a source without width keeps it.
    void EndReshape(PgDragRecord* pRecord) override;
    // A vertex hit selects (-1); edge and frame hits stay.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    double GetRatio() const { return m_dRatio; }
    CPgBase* GetSource() const { return m_source.pHandle; }

protected:
    // Own reference := own positions; source reference := source last seen := the source's.
    void Synchronise();
    void WriteRatioRecord(CEasyFile* pFile) const;
    void ReadRatioRecord(CEasyFile* pFile);
    void AllocatePositions();
    // The ratio of the own box's width to the source's; the old ratio over a width of 0.
    void UpdateRatioFromWidths();

    WORD m_wMode = 0;
    PgParentLink m_source;
    double m_dRatio = 1.0;
    std::vector<POINT> m_arrSourceReference;
    std::vector<POINT> m_arrSourceLastSeen;
    std::vector<POINT> m_arrOwnReference;
};
