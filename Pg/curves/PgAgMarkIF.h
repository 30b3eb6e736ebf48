#pragma once
// A text label of the analytic board: one line with a superscript and a subscript in a font of
// its own, standing at a fixed offset from the axis origin, so that it travels with the axes.
// It has no parents and owns nothing. Type id 25030.

#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkLabel.h"

// The hit answer inside the label's rectangle.
constexpr int kPgHitAgMark = 0x4000;

class CPgAgMarkIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgAgMarkIF)
    DECLARE_OBJECT_TYPEID(25030)

public:
    CPgAgMarkIF() = default;
    ~CPgAgMarkIF() override = default;
    CPgAgMarkIF(const CPgAgMarkIF&) = delete;
    CPgAgMarkIF& operator=(const CPgAgMarkIF&) = delete;

    // The label record comes from the creation record's mark area; the label stands 50 units
    // right of and below the axis origin.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    // The label dialog on the record: 1 after OK, else 0 with the record untouched.
    int ShowProperties(int x, int y, UINT nFlags) override;

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* pDC) override;

    // Records: the base, the origin offset, then the label in its wide form (older 8-bit forms
    // are read and written back wide).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    const MarkLabelRecord& GetLabel() const { return m_label; }
    MarkLabelRecord& Label() { return m_label; }
    POINT GetOriginOffset() const { return m_ptOriginOffset; }

private:
    POINT AxisOrigin() const;
    void UpdateOriginOffset();
    void WriteFields(CEasyFile* pFile) const;
    void ReadFields(CEasyFile* pFile);

    MarkLabelRecord m_label;
    // The label's position minus the axis origin, in document units.
    POINT m_ptOriginOffset = {0, 0};
    POINT m_ptScaleStart = {0, 0};
};
