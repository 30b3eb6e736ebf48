#pragma once
// A point attached to another element at a place relative to the target's hit rectangle: it
// keeps that place when the target moves, is resized or reshaped, and takes a new one when it
// is dragged itself. Drawn only as a hidden-point marker. Type id 11000.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"

// The bytes after the point record: target id, ratio x, ratio y.
constexpr UINT kPgConnectPointRecordSize = 20;

class CPgConnectPtOnPgIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgConnectPtOnPgIF)
    DECLARE_OBJECT_TYPEID(11000)

public:
    // Parent 0 is the target; the click point the place.
    void InitFromParams(const PgCreateParams* pParams) override;
    void UpdateRatio() override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;
    double GetRatioX() const { return m_dRatioX; }
    double GetRatioY() const { return m_dRatioY; }

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void BeginScale() override { m_ptAnchor = m_pt; }
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;

    // Records: the point's, then target id and both ratios (in the journal for an undone
    // delete, a change and a redone insert).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // The target's hit rectangle; FALSE while the target is missing.
    BOOL GetTargetRect(RECT* pRect) const;
    void WriteConnection(CEasyFile* pFile) const;
    void ReadConnection(CEasyFile* pFile);

    double m_dRatioX = 0.0;
    double m_dRatioY = 0.0;
    PgParentLink m_target;
};
