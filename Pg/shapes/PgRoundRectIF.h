#pragma once
// The rounded rectangle: a rectangle whose corners are quarter arcs (cubic Bezier pieces), each
// with its own radius along each of its two sides as a percentage of half that side. Eight
// handles drag the radii. Type id 10412.

#include "Pg/shapes/PgRectangleIF.h"

constexpr int kPgRoundRectRatios = 8;
constexpr int kPgRoundRectCornerPoints = 16;
// Hit codes of the radius handles: ratio i answers 32 + i.
constexpr int kPgRoundRectRadiusHandleFirst = 32;

class CPgRoundRectIF : public CPgRectangleIF {
    DECLARE_DYNCREATE(CPgRoundRectIF)
    DECLARE_OBJECT_TYPEID(10412)

public:
    // Four vertices and every ratio 50.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL CanCopyAsFree() const override { return FALSE; }
    RECT* GetShapeRect(RECT* pOut) const override;
    void GetDisplayName(CString& strOut) const override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BYTE GetRatio(int i) const { return m_arrRatios[i]; }
    void SetRatio(int i, BYTE byRatio) { m_arrRatios[i] = byRatio; }
    // The 16 outline points (arc start, two control points, arc end per corner) from the
    // ratios (null: the own) into the output (null: the own corner points), built on the
    // unrotated box and turned back by the rotation unless bUnrotated.
    void ComputeCornerPoints(const BYTE* pRatios, POINT* pOut, BOOL bUnrotated);
    const POINT* GetCornerPoints() const { return m_arrCorners; }

    // ---- Records: the rectangle's, then the 8 ratios, in every form and for every kind.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    BOOL SwapsSizeCaptions() const override { return TRUE; }

private:
    // The 16 points in device pixels of the board's view, turned by the rotation.
    void DeviceCornerPoints(POINT* pOut);
    void TraceOutline(CDC* pDC, const POINT* pPoints);
    void WriteRatios(CEasyFile* pFile) const;
    void ReadRatios(CEasyFile* pFile);

    BYTE m_arrRatios[kPgRoundRectRatios] = {50, 50, 50, 50, 50, 50, 50, 50};
    POINT m_arrCorners[kPgRoundRectCornerPoints] = {};
};
