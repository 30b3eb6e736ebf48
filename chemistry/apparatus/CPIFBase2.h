#pragma once
// The base of the apparatus drawn inside a turned rectangular frame of four corners and hit on
// a region built from their own figure: the creation drag (no default size), the nine frame
// handles, uniform scaling, rotation about the reference point and the 36-byte frame block of
// every record form. It draws nothing; a derived class gives its figures through the four
// drawing steps and the outline buffer. Chemistry vessels and physics gauges both stand on it.
// Stored and created as 16992, it answers the apparatus base's type id, 12991.

#include <array>

#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/FrameRegionCache.h"

class CCPIFBase2 : public CGPIFBase {
    DECLARE_DYNCREATE(CCPIFBase2)

public:
    static constexpr WORD kClassTypeId = 16992;
    // The most points one figure of a derived class holds.
    static constexpr int kOutlineCapacity = 50;
    static constexpr UINT kFrameBlockSize = 36;

    CCPIFBase2() = default;
    ~CCPIFBase2() override;

    int GetClassTypeId() const override { return kClassTypeId; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    void SetApparatusFlags(BYTE byFlags) { m_byApparatusFlags = byFlags; }
    const POINT* GetFrame() const { return m_frame.data(); }
    void SetFrame(const POINT frame[4]);
    const CRgn& GetHitRegion() const { return m_hitRegion; }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginScale() override { m_savedFrame = m_frame; }
    void EndScale() override;
    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void MoveBy(int dx, int dy) override { PlayProgrammaticMove(dx, dy); }
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawPathOutline(CDC* pDC) override { DrawDragOutline(pDC); }

    // ---- The four steps a derived class gives.
    // The region of the figure in device pixels, relative to the DC's viewport origin; on the
    // view's tracking DC (a scratch DC without a view) when none is given.
    virtual void RebuildHitRegion(CDC* /*pDC*/) {}
    virtual void DrawFrameLines(CDC* /*pDC*/) {}
    virtual void DrawFilledParts(CDC* /*pDC*/) {}
    virtual void DrawExtra(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}

protected:
    // The class's own block after the frame block, in every record form. The reader reads all
    // of it before it changes anything, so a short record changes nothing.
    virtual void WriteOwnBlock(CEasyFile* /*pFile*/) {}
    virtual void ReadOwnBlock(CEasyFile* /*pFile*/) {}

    // ---- Outline construction: the frame turned upright about device P0, figure points at
    // fractions of its width and height, turned back into the outline buffer.
    CPUprightFrame GetUprightFrame() const;
    // The table's points into the buffer; the count built (at most the capacity).
    int BuildOutline(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount);
    template <size_t N>
    int BuildOutline(const CPUprightFrame& frame, const CPOutlinePoint (&table)[N])
    {
        static_assert(N <= kOutlineCapacity, "a figure holds at most the buffer's points");
        return BuildOutline(frame, table, static_cast<int>(N));
    }
    const POINT* GetOutlinePoints() const { return m_outlinePoints.data(); }
    const BYTE* GetOutlineTypes() const { return m_outlineTypes.data(); }
    // The first nCount buffer points: drawn with PolyDrawCompat, stroked in a line style, or
    // turned into a region (FALSE when they give none).
    void PolyDrawOutline(CDC* pDC, int nCount) const;
    void StrokeOutline(CDC* pDC, int nCount, const LineAttr* pStyle) const;
    BOOL OutlineToRegion(CDC* pDC, int nCount, CRgn* pOut) const;
    // The region grown by the figure (or started with it).
    void AddOutlineToRegion(CDC* pDC, int nCount, CRgn* pRegion) const;

    // ---- Regions, kept between drawings while the frame in pixels and the DC's mapping stay.
    // The region of a table's figure at place nSlot on the DC (a scratch DC without one);
    // nullptr when the figure gives none. Callers only read it.
    template <size_t N>
    CRgn* FigureRegion(CDC* pDC, size_t nSlot, const CPUprightFrame& frame, const CPOutlinePoint (&table)[N])
    {
        static_assert(N <= kOutlineCapacity, "a figure holds at most the buffer's points");
        return FigureRegion(pDC, nSlot, frame, table, static_cast<int>(N));
    }
    CRgn* FigureRegion(CDC* pDC, size_t nSlot, const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount);
    // Keys the kept regions on the frame and the DC; FALSE while the hit region made for that
    // key stands, TRUE when the caller is to make it again from its figures' regions.
    BOOL BeginHitRegion(CDC* pDC, const CPUprightFrame& frame);
    // The hit region grown by the region (or started with it); nothing for nullptr.
    void AddToHitRegion(const CRgn* pPart);
    CFrameRegionCache& FrameRegions() { return m_frameRegions; }
    CRgn& HitRegion() { return m_hitRegion; }
    // Sets the corners and leaves the bounding rectangle as it is.
    void SetFrameOnly(const POINT frame[4]);
    // The DC paths and regions are built on: in a print preview the one of the output's
    // attribute handle.
    static CDC* PathDC(CDC* pDC);

private:
    void WriteFrameBlock(CEasyFile* pFile);
    void ReadFrameBlock(CEasyFile* pFile);
    void SaveJournalBlock(int nRecordKind, BOOL bRedo);
    void RestoreJournalBlock(int nRecordKind, BOOL bRedo);

    BYTE m_byApparatusFlags = 0;
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 3> m_arrReserved = {0, 0, 0};
    std::array<POINT, 4> m_frame = {};
    CRgn m_hitRegion;
    CFrameRegionCache m_frameRegions;
    // Whether m_hitRegion was made for the regions' present key.
    bool m_bHitRegionKnown = false;
    // Meaningful between the begin and the end of a scale, reshape or rotate track.
    std::array<POINT, 4> m_savedFrame = {};
    int m_nRotationAtBegin = 0;
    std::array<POINT, kOutlineCapacity> m_outlinePoints = {};
    std::array<BYTE, kOutlineCapacity> m_outlineTypes = {};
};
