#pragma once
// A polyline through points given in axis units of the board's coordinate system, such as a
// table of measured values. It owns one free point per vertex and one segment per pair of
// consecutive vertices, places them from the axis coordinates on every recompute, and draws,
// hits and stores them as its parts. Its point list is edited in the polyline sheet.
// Type id 25195.

#include <vector>

#include "Pg/curves/PgAgIFBase.h"
#include "graphics/DPointListDlg.h"

class CPgAgMultiLineIF : public CPgAgIFBase, public IMultiLinePropertyTarget {
    DECLARE_DYNCREATE(CPgAgMultiLineIF)
    DECLARE_OBJECT_TYPEID(25195)

public:
    CPgAgMultiLineIF() = default;
    ~CPgAgMultiLineIF() override;

    // The creation record's extra block is the vertex array (pairs of doubles) and its class
    // word the count; fewer than two vertices give the default ones.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    void RecomputeBoundRect() override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyles(const LineAttr* pLine, const SFillStyle* pFill) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    // ---- What the polyline sheet reads and writes.
    int GetPointCount() const override { return m_nPointCount; }
    const DPOINT* GetPoints() const override { return m_arrPoints.data(); }
    // Replaces the vertex list (fewer than two: the default vertices); null or -1 is ignored.
    void SetPoints(const DPOINT* pPoints, int nCount) override;
    using CPgInterface::GetLineStyle;
    LineAttr* GetLineStyle() override { return CPgInterface::GetLineStyle(); }
    void SetSegmentLineStyle(int nSegment, const LineAttr& line) override;
    int GetFirstPointRadius() const override;
    void SetPointRadius(int nRadius) override;
    int GetRotation() const override { return CPgAgIFBase::GetRotation(); }
    void SetRotation(int nAngle) override { CPgAgIFBase::SetRotation(nAngle); }

    int GetPointCapacity() const { return m_nPointCapacity; }
    CPgBase* GetPointHandle(int i) const { return m_arrPointHandles[static_cast<size_t>(i)]; }
    CPgBase* GetSegmentHandle(int i) const { return m_arrSegmentHandles[static_cast<size_t>(i)]; }

protected:
    enum class PartRecord { Stream, Copy };
    // The counts, the points and every part's record in each form; undo and redo steps place
    // nothing afterwards.
    void WriteBlock(CEasyFile* pFile) const override;
    void ReadBlock(CEasyFile* pFile) override { ReadAll(pFile, PartRecord::Stream, 0); }
    void WriteCopyBlock(CEasyFile* pFile) override;
    void ReadCopyBlock(CEasyFile* pFile, DWORD dwFlags) override { ReadAll(pFile, PartRecord::Copy, dwFlags); }
    void WriteStateBlock(CEasyFile* pFile, int nRecordKind, BOOL bRedo) override;
    void ReadStateBlock(CEasyFile* pFile, int nRecordKind, BOOL bRedo) override;
    void OnStateRestored() override {}
    void WriteCounts(CEasyFile* pFile) const;
    // Reads the counts (2 <= count <= capacity <= the point list's limit) and the points.
    void ReadCounts(CEasyFile* pFile, int* pCount, int* pCapacity, std::vector<DPOINT>* pPoints) const;
    void WriteParts(CEasyFile* pFile, PartRecord kind) const;
    void ReadParts(CEasyFile* pFile, PartRecord kind, DWORD dwFlags);
    void ReadAll(CEasyFile* pFile, PartRecord kind, DWORD dwFlags);
    void CreatePoints(int nFrom, int nTo);
    void CreateSegments(int nFrom, int nTo);
    void CreateEmptyParts(int nCapacity);
    void BindSegments();
    void DeleteParts();
    void SetEditFlags();
    POINT VertexPos(int i) const;

    std::vector<CPgBase*> m_arrPointHandles;    // owned: deleted in the destructor
    std::vector<CPgBase*> m_arrSegmentHandles;  // owned: deleted in the destructor
    std::vector<DPOINT> m_arrPoints;            // pointCapacity entries
    int m_nPointCount = 0;
    // Only grows; the handle arrays hold this many points and one segment less.
    int m_nPointCapacity = 0;
};
