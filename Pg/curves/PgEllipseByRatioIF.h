#pragma once
// The similar (mode 0) or congruent (mode 1) copy of a source ellipse: it follows the source's
// size times its ratio and the source's rotation, keeping its own place; a similar copy's ratio
// is what the user makes it by dragging a frame corner. Type id 10598.

#include "Pg/curves/PgEllipseIFBase.h"
#include "Pg/board/PgParentLink.h"

// Mode, source id and ratio.
constexpr UINT kPgEllipseRatioRecordSize = 2 + 4 + 8;
constexpr WORD kPgEllipseCongruent = 1;

class CPgEllipseByRatioIF : public CPgEllipseIFBase {
    DECLARE_DYNCREATE(CPgEllipseByRatioIF)
    DECLARE_OBJECT_TYPEID(10598)

public:
    // Parent 0 the source ellipse; the mode in the option word's low 16 bits.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    double GetRatio() const { return m_dRatio; }
    WORD GetMode() const { return m_wMode; }
    // Records the source's bounds and rotation and the own frame, as the next change compares.
    void SnapshotSource();

    void EndScale() override;
    void EndMove(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    CPgEllipseIFBase* Source() const { return PgEllipseOf(m_source.pHandle); }
    // The copy's frame from the source's bounds and frame and the ratio.
    RECT PlacedFrame(const CPgEllipseIFBase& source) const;
    void WriteRecord(CEasyFile* pFile) const;
    void ReadRecord(CEasyFile* pFile);
    // The ratio alone, the part a drag changes, in the journals.
    void WriteRatio(CEasyFile* pFile) const;
    void ReadRatio(CEasyFile* pFile);

    WORD m_wMode = 0;
    PgParentLink m_source;
    double m_dRatio = 1.0;
    // Run-time state, never stored.
    RECT m_rcSourceBounds = {0, 0, 0, 0};
    RECT m_rcOwnFrame = {0, 0, 0, 0};
    int m_nSourceRotation = 0;
};
