#pragma once
// An axis of the board's coordinate system as an element: an invisible free line whose ends
// sit, at every recompute and draw, where the axis through the origin leaves the coordinate
// rectangle. The board draws the axis itself; the element gives the axis a place among the
// elements, is hit and selected along its length, and shows its ends as small red circles
// while the selection tool edits. Type id 10217.

#include "Pg/board/PgLineIF.h"

constexpr WORD kPgAxisX = 0;
constexpr WORD kPgAxisY = 1;

class CPgCoordAxisIF : public CPgLineIF {
    DECLARE_DYNCREATE(CPgCoordAxisIF)
    DECLARE_OBJECT_TYPEID(10217)

public:
    // The axis selector is the first word of the record's class data (0 the x axis).
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG /*nId*/) const override { return FALSE; }
    void Recompute() override;
    void RecomputeBoundRect() override;
    void GetDisplayName(CString& strOut) const override;
    virtual WORD GetAxisSelector() const { return m_wAxisSelector; }

    // Moving, scaling and dragging change nothing lasting: the ends go back on the axis.
    void MoveBy(int dx, int dy) override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { RecomputeBoundRect(); }
    void BeginScale() override {}
    void EndScale() override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    // A plain hit (-1) within 34 units of the axis segment, else 0.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // The red end circles only while the selection tool edits a shown coordinate system,
    // never on a printer; the element follows the coordinate system at every draw.
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* /*pDC*/) override {}
    void DrawHandles(CDC* /*pDC*/) override {}

    // Stream and copy: the free line's record, then the selector; journals: the selector first.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void PlaceEnds();

    WORD m_wAxisSelector = kPgAxisX;
};
