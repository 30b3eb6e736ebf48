#pragma once
// The arrow on a point: an arrow head whose tip sits on a point of the board and follows it,
// turned by a knob that stands behind the tip. Only the head is drawn; the shaft from the knob
// to the tip shows while the arrow is selected and in its drag outline. Type id 10700.

#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
#include "graphics/QLArrow.h"

class CPgArrowIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgArrowIF)
    DECLARE_OBJECT_TYPEID(10700)

public:
    // Records after the base record: the point's id and the 84-byte head, in every form.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Parent 0 the point the arrow stands on.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The tip back on the point.
    void Recompute() override;
    BOOL ResolveParents() override;
    // The head's outline, not the knob.
    RECT* ComputeExtent(RECT* pOut) override;
    BOOL IsPlaneFigure() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    // The arrow cannot leave its point.
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    // The knob dragged: the head turns so that the knob lies towards the pointer.
    void ReshapeStep(PgDragRecord* pRecord) override;

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    POINT GetTip() const { return m_head.ptTip; }
    void SetTip(POINT pt);
    POINT GetKnob() const { return m_ptKnob; }
    QLArrow& Head() { return m_head; }

private:
    void PlaceKnob();
    void WriteArrowRecord(CEasyFile* pFile) const;
    void ReadArrowRecord(CEasyFile* pFile);

    PgParentLink m_target;
    QLArrow m_head;
    // Document units; placed again from the tip and the rotation, never stored.
    POINT m_ptKnob = {0, 0};
};
