#pragma once
// The rheostat: a zigzag resistor along the bottom of a rectangular frame, a slider rail along
// its top and a stem with an arrow head that drops from the rail onto the resistor at a
// position the user drags. The rail's and the resistor's ends are child points that wires
// attach to. The frame turns with the rotation about its centre. Type id 13095.

#include "physics/GPCircuitSymbolIF.h"

#include "graphics/LineAttr.h"

// The frame points: corners P0..P3 (top left, top right, bottom right, bottom left), side
// middles P4..P7 (top, right, bottom, left), P8 the middle of the stem; the handles.
constexpr int kRheostatHandleCount = 9;
constexpr int kRheostatFramePoints = 8;
constexpr int kRheostatStemHandle = 8;
// The slider points: S0 top and S1 bottom of the stem, S2 and S3 the resistor's ends.
constexpr int kRheostatSliderPoints = 4;

class CGPSlidingRheostatIF : public CGPCircuitSymbolIF {
    DECLARE_DYNCREATE(CGPSlidingRheostatIF)
    DECLARE_OBJECT_TYPEID(13095)

public:
    static constexpr UINT kLeadingBlockSize = 20;
    static constexpr int kTerminalCount = 4;

    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { m_rcSavedScale = m_rcFrame; }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;

    // The frame and slider points of a frame and position, turned by the rotation.
    static void ComputePoints(const RECT& rcFrame, LONG nPosition, int nRotation, POINT pts[kRheostatHandleCount],
                              POINT slider[kRheostatSliderPoints]);
    // The points of the element, and its four terminals moved onto the rail's and resistor's ends.
    void ComputePoints();
    int FindHandleAt(POINT pt) const;

    RECT* GetFrame() { return &m_rcFrame; }
    LONG GetPosition() const { return m_nPosition; }
    void SetPosition(LONG nPosition) { m_nPosition = nPosition; }
    const POINT* GetHandlePoints() const { return m_pts; }
    const POINT* GetSliderPoints() const { return m_ptSlider; }
    LineAttr* GetOutline() { return &m_outline; }

protected:
    void DrawInView(CDC* pDC, BOOL bPlain) override;
    RECT* GetFramePtr() override { return &m_rcFrame; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void AfterChange();
    // The stem dragged to the point: the point turned back about the frame's centre, its share
    // of the rail x 100, unbounded; a rail of no length keeps the position.
    void DragStem(POINT pt);

    RECT m_rcFrame = {0, 0, 0, 0};
    LONG m_nPosition = 50;
    POINT m_pts[kRheostatHandleCount] = {};
    POINT m_ptSlider[kRheostatSliderPoints] = {};
    POINT m_ptSavedPoints[kRheostatFramePoints] = {};
    RECT m_rcSavedScale = {0, 0, 0, 0};
    RECT m_rcSavedRotate = {0, 0, 0, 0};
    LineAttr m_outline;
};
