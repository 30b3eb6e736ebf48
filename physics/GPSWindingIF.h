#pragma once
// An electromagnetic coil: a winding of a number of turns in a four-corner frame that turns
// with the element's rotation, in one of seven forms, with a terminal at each end for wires.
// Type id 13130; two child points, the terminals.

#include "physics/GPPhysicsIF.h"

#include "graphics/LineAttr.h"

enum WindingKind : WORD {
    kWindingLoops = 1,
    kWindingLoopsMirrored = 2,
    kWindingLoopsHalf = 3,
    kWindingLoopsMirroredHalf = 4,
    kWindingCoil = 9,
    kWindingCoilSwapped = 10,
    kWindingArches = 16,
};

constexpr int kWindingLeastTurns = 1;
constexpr int kWindingMostTurns = 1000;

class CGPSWindingIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPSWindingIF)
    DECLARE_OBJECT_TYPEID(13130)

public:
    static constexpr int kTerminalCount = 2;
    static constexpr int kHandleCount = 8;
    static constexpr UINT kLeadingBlockSize = 6;
    static constexpr UINT kTrailingBlockSize = 32;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { SaveFrame(); }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override { ResetRefPoint(); }
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveFrame(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveCorners(); }
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    // Terminal 0 and 1 at the middles of the ends (kind 16: the lower corners).
    void ComputeTerminals();
    void GetHandlePoints(POINT pts[kHandleCount]) const;
    const POINT* GetCorners() const { return m_ptCorners; }
    WORD GetKind() const { return m_wKind; }
    void SetKind(WORD wKind) { m_wKind = wKind; }
    int GetTurns() const { return m_nTurns; }
    void SetTurns(int nTurns);
    LineAttr* GetFrontStyle() { return &m_front; }
    LineAttr* GetBackStyle() { return &m_back; }
    static int ClampTurns(long long nTurns);

protected:
    POINT* GetCornersPtr() override { return m_ptCorners; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    UINT GetTrailingBlockSize() const override { return kTrailingBlockSize; }
    void WriteTrailingBlock(CEasyFile* pFile) const override { WriteCorners(pFile, m_ptCorners); }
    void ReadTrailingBlock(CEasyFile* pFile) override { ReadCorners(pFile, m_ptCorners); }
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void SaveFrame();
    // The rectangle along the axis from a to b, dUp on the side that is up when it runs from
    // left to right and dDown on the other; the rotation follows the axis.
    void BuildFrame(POINT a, POINT b, double dUp, double dDown);
    void DragCorner(int nCorner, POINT pt);
    void DragSide(int nSide, POINT pt);
    void DragEnd(int nHandle, POINT pt);
    void DrawWinding(CDC* pDC, BOOL bPlain);

    int m_nTurns = 8;
    WORD m_wKind = kWindingLoops;
    LineAttr m_front;
    LineAttr m_back;
    POINT m_ptCorners[4] = {};
    RECT m_rcSavedBounds = {0, 0, 0, 0};
    double m_dSavedAspect = 1.0;
};
