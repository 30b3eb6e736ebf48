#pragma once
// The ellipse of a chemical structure (type id 27040): a free ellipse or circle with an
// outline, a fill and an optional inner mark (a cross or one bar), as the circle inside an
// aromatic ring or an orbital. It turns by any angle about its box centre and is linked to no
// other element.

#include "chemistry/structures/CDBase.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

// Inner marks.
enum EllipseMark : short {
    kEllipseMarkNone = 0,
    kEllipseMarkCross = 1,
    kEllipseMarkBar = 2,
};
// The smallest box a drawn ellipse gets (document units).
constexpr int kEllipseLeastSize = 300;
// The ellipse record after the element record.
constexpr UINT kEllipseRecordSize = 4 * 4 + 4 + 2 * sizeof(LineAttr) + sizeof(SFillStyle) + 2;

class CCDEllipseIF : public CCDBase {
    DECLARE_DYNCREATE(CCDEllipseIF)
    DECLARE_OBJECT_TYPEID(27040)

public:
    CCDEllipseIF();

    int GetClassTypeId() const override { return kTypeId; }
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    int BeginElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    void ComputeBounds(RECT* pRect) override;

    void ScaleStep(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { m_rcSaved = m_rc; }
    void EndScale() override { UpdateBounds(); }
    void MoveStep(const ChemDragRecord& drag) override;
    void EndMove(const ChemDragRecord& /*drag*/) override { UpdateBounds(); }
    void BeginRotate(const ChemDragRecord& drag) override;
    void RotateStep(const ChemDragRecord& drag) override;
    void EndRotate(const ChemDragRecord& /*drag*/) override { UpdateBounds(); }

    int HitTest(POINT pt, UINT nFlags, int nExtra) override;
    void DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTracking(CDC* pDC) override;

    const RECT& GetRect() const { return m_rc; }
    void SetRect(const RECT& rc);
    // Hundredths of a degree, as stored.
    int GetAngle() const { return m_nAngle; }
    void SetAngle(int nAngle);
    int GetMark() const { return m_nMark; }
    void SetMark(int nMark) { m_nMark = static_cast<short>(nMark); }
    LineAttr& Outline() { return m_outline; }
    LineAttr& MarkLine() { return m_markLine; }
    SFillStyle& Fill() { return m_fill; }
    // The four corners, the four edge midpoints and the centre twice, turned.
    const POINT* GetHandlePoints() const { return m_handles; }

private:
    POINT Centre() const;
    // The angle made one of 0..35999.
    int TurnAngle() const;
    void DrawInDevice(CDC* pDC, CUnitMapper* pMapper);
    void DrawMark(CDC* pDC, const RECT& rcDevice);

    RECT m_rc = {0, 0, 0, 0};
    int m_nAngle = 0;
    short m_nMark = kEllipseMarkNone;
    LineAttr m_outline;
    LineAttr m_markLine;
    SFillStyle m_fill;
    RECT m_rcSaved = {0, 0, 0, 0};
    int m_nSavedAngle = 0;
    POINT m_handles[10] = {};
};
