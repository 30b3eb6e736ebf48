#pragma once
// The arrowed Bezier segment: one cubic segment drawn by a single drag, with arrow heads at its
// start, its end and on the curve; the middle head can be dragged along the curve. Type id
// 10633.

#include "Pg/shapes/PgBezierIF.h"
#include "graphics/QLArrow.h"

// The middle head's hit code.
constexpr int kPgMiddleArrowHit = 0x40000;

class CPgBezier4PtsArrowIF : public CPgBezierIF {
    DECLARE_DYNCREATE(CPgBezier4PtsArrowIF)
    DECLARE_OBJECT_TYPEID(10633)

public:
    CPgBezier4PtsArrowIF();

    // The curve's records, then the three 84-byte heads and the u16 middle position.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    int GetFamilyId() const override { return 10631; }
    // Six points; no start head, an end head and a middle head.
    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;
    // One drag from the start to the end; a click gets a 20 mm curve.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // The line (with the end heads), middle head, middle place, rotation and length pages.
    int ShowProperties(int x, int y, UINT nFlags) override;

    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    QLArrow& StartArrow() { return m_arrStart; }
    QLArrow& EndArrow() { return m_arrEnd; }
    QLArrow& MiddleArrow() { return m_arrMiddle; }
    WORD GetMiddlePosition() const { return m_wMiddlePosition; }
    void SetMiddlePosition(WORD w) { m_wMiddlePosition = w; }
    // The middle head's tip and direction (1/100 degree) as drawn.
    POINT MiddleTip(int* pDirection) const;

private:
    // The heads placed and coloured as they are drawn.
    void PlaceHeads(QLArrow heads[3]) const;
    void DrawHeads(CDC* pDC, BOOL bOutline);
    void WriteArrows(CEasyFile* pFile) const;
    void ReadArrows(CEasyFile* pFile);

    QLArrow m_arrStart;
    QLArrow m_arrEnd;
    QLArrow m_arrMiddle;
    // Bits 0-9 the curve parameter in thousandths; bit 15 a reversed head.
    WORD m_wMiddlePosition = 500;
};
