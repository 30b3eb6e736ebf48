#pragma once
// The apparatus whose picture is laid out in fractions of a four-corner frame that turns with
// the rotation (the weight, the calibrated masses, the tuning fork): one set of rules for
// creating, moving, scaling, reshaping, turning and hit-testing them, the hit region rebuilt
// from the class's own figure at the end of each drag. The classes give the picture.

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

// The frame in device pixels turned upright about corner 0: a point (a, b) of the picture is
// (x0 + a W, y0 + b H), truncated, turned forward again about corner 0.
class CGPFrameLayout {
public:
    CGPFrameLayout(const POINT corners[4], int nRotation);
    POINT At(double a, double b) const;
    // The PolyDraw list of (a, b) pairs in pixels.
    void Map(const double (*pPoints)[2], int nCount, POINT* pOut) const;

private:
    POINT Upright(double a, double b) const;

    POINT m_ptAnchor;
    double m_x0;
    double m_y0;
    double m_dWidth;
    double m_dHeight;
    double m_dAngle;
};

class CGPRotatedFrameIF : public CGPPhysicsIF {
public:
    // No child points; turning, with a movable reference point. The classes then set their
    // flags byte and records.
    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override { ScaleCorners(rcOld, rcNew); }
    void BeginScale() override { SaveCorners(); }
    void EndScale() override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveCorners(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveCorners(); }
    void RotateStep(PgDragRecord* pRecord) override { RotateCornersByDrag(pRecord); }
    void EndRotate(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    const POINT* GetCorners() const { return m_ptCorners; }
    BYTE GetFrameFlags() const { return m_byFlags; }

    static constexpr UINT kLeadingBlockSize = 36;

protected:
    // The flags byte, three alignment bytes and the corners.
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    POINT* GetCornersPtr() override { return m_ptCorners; }
    // The default size of a click, 1/100 mm.
    virtual SIZE GetDefaultSize() const = 0;
    // The sheet's captions of the attribute records, in record order.
    virtual std::vector<UINT> GetPageCaptions() const = 0;
    // The hit region filled with the fill, no border.
    void FillHitRegion(CDC* pDC, const SFillStyle* pFill) const;
    // The layout of the frame in the pixels of the active view.
    CGPFrameLayout GetPixelLayout() const;

    // Stored and copied as it was set at creation; the picture never reads it.
    BYTE m_byFlags = 0;
    POINT m_ptCorners[4] = {};
};

// A turning-frame apparatus drawn with an outline, 3-D lines and a background (the weight and
// the calibrated masses): the records from the document defaults, the flags byte from
// "DrawPolish".
class CGPPolishedFrameIF : public CGPRotatedFrameIF {
public:
    // The flags byte value stored when the document drew 3-D lines at creation.
    static constexpr BYTE kPolishFlag = 2;

    void InitFromParams(const PgCreateParams* pParams) override;

protected:
    std::vector<UINT> GetPageCaptions() const override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }

    LineAttr m_outline;
    LineAttr m_polishStyle;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
};
