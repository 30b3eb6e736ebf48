#pragma once
// The base of every point element: its position and radius, the position protocol that lines,
// circles and constructions call on their parent points, the point's disc or hidden-point
// marker, its hit test, its 32 bytes after the base record in every form, and the mirrored
// placing of another point. Family and type id 10100.

#include "Pg/board/PgBase.h"
#include "Pg/board/PgInterface.h"

class CPgBase;

constexpr int kPgPointFamily = 10100;
// The bytes a point adds to the base record: x, y, radius, style value, 16 reserved.
constexpr UINT kPgPointRecordSize = 32;

// The transient marker of a point being dragged or placed, XORed on the view's tracking
// context: mode 0 a cyan X 2 pixels wide, any other mode a yellow circle of radius 2 (mode 1)
// or X. Drawing the same marker twice erases it.
void DrawPointMarker(POINT ptDoc, int nContext, int nMode);

class CPgPointIFBase : public CPgInterface {
    DECLARE_DYNCREATE(CPgPointIFBase)
    DECLARE_OBJECT_TYPEID(10100)

public:
    // ---- The position protocol.
    virtual POINT* GetPos(POINT* pOut) const;
    POINT Pos() const { return m_pt; }
    virtual void SetPos(int x, int y);
    virtual int GetRadius() const { return m_nRadius; }
    virtual void SetRadius(int nRadius);
    virtual void SetPosFrom(POINT pt) { SetPos(pt.x, pt.y); }
    virtual void OffsetPos(int dx, int dy);
    virtual void TranslatePos(int dx, int dy) { OffsetPos(dx, dy); }
    virtual void UpdateRatio() {}
    virtual void UpdateAngle() {}
    // Axis units of the board's coordinate system; the free point moves there, the base not.
    virtual void SetAxisPos(const double* /*pXY*/) {}
    // The position in axis units of the point's board; (0, 0) without a board.
    void GetAxisCoords(double* pXY) const;
    // The point's sheet: line style, fill and radius (PgPointIFBaseSheet.cpp).
    int ShowProperties(int x, int y, UINT nFlags) override;
    LONG GetStyleValue() const { return m_nStyleValue; }

    // ---- Traits.
    int GetFamilyId() const override { return kPgPointFamily; }
    BOOL IsTransformSource() const override { return TRUE; }
    BOOL IsGeometricFigure() const override { return TRUE; }
    BOOL CanCopyAsFree() const override { return TRUE; }
    BOOL IsFrameSizable() const override { return FALSE; }
    BOOL DependsOn(LONG /*nId*/) const override { return FALSE; }
    // A centre or radius point a circle or an ellipse owns: the owner takes its drags.
    BOOL IsDefiningPointOfOwner() const override;

    // ---- Records: the base record, then the point's 32 bytes.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Creation, geometry, names.
    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    BOOL IsSameGeometry(CPgBase* pOther) const override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;
    void GetDisplayName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override;
    // Places the target point from this one: mode 0 reflected in the mirror element's
    // position, mode 1 in the line through the mirror line's two end points; without
    // bKeepStyles the target takes this point's radius and styles.
    virtual void MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles);

    // ---- Hit test and drawing.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawHandles(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    // The hit code a hit answers; kinds fully set by their parents answer -1.
    virtual int HitCodeWhenHit() const { return kPgHitInside; }
    // The extra distance of the hit test: twice the radius for most kinds.
    virtual int HitExtra() const { return 2 * m_nRadius; }
    // The document's default point radius in page units.
    int DefaultRadius() const;
    void WritePointRecord(CEasyFile* pFile) const;
    // The point from its move anchor scaled from the source rectangle into the target (by
    // their widths, rounded half away from zero); FALSE, and the point stays, for a source
    // without width.
    BOOL ScaleAnchorByRects(const RECT& rcSource, const RECT& rcTarget);
    void ReadPointRecord(CEasyFile* pFile);

    POINT m_pt = {0, 0};
    LONG m_nRadius = 0;
    LONG m_nStyleValue = 0;
    // The position a move or rescale started from; not stored.
    POINT m_ptAnchor = {0, 0};
};

// The point behind a handle; null for none or an element of another kind.
inline CPgPointIFBase* PgPointOf(const CPgBase* pHandle)
{
    return dynamic_cast<CPgPointIFBase*>(PgImplOf(pHandle));
}
