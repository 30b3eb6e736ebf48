#pragma once
// The angle figure: a triangle whose vertex 1 is the apex and whose two sides meeting there are
// the drawn arms; the third side (edge 1) is neither drawn nor hit. Its sheet edits the two arm
// lengths and the angle. The board gives each new angle figure an angle arc. Type id 10413.

#include "Pg/shapes/PgTriangleIF.h"

class CPgAngleIF : public CPgTriangleIF {
    DECLARE_DYNCREATE(CPgAngleIF)
    DECLARE_OBJECT_TYPEID(10413)

public:
    // The triangle's three vertices; the third side drawn with no line.
    void InitFromParams(const PgCreateParams* pParams) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    void GetDisplayName(CString& strOut) const override;
    // The apex at the start's x and the drag's y, arm 2 to the drag's point, arm 1 along the
    // start's line at 3/5 of the width.
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    // The line, fill, arms-and-angle and (for a figure that turns) rotation pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    // An arm moves the figure's part as a polygon does, a vertex moves by the step, and with
    // Alt held an arm's end slides along its arm.
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

    // Applies the sheet's values: arm lengths in 1/100 mm and the angle in 1/100 degree.
    void ApplyArmsAndAngle(int nArm1, int nArm2, int nAngle);
    // The arm lengths in 1/100 mm and the angle at the apex in 1/100 degree.
    void GetArmsAndAngle(int* pArm1, int* pArm2, int* pAngle) const;

private:
    POINT m_ptApexAtStart = {0, 0};
    POINT m_ptVertexAtStart = {0, 0};
};
