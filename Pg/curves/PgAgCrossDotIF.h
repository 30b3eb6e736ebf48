#pragma once
// The dots where two curves of a board cross: it intersects the parents' cached paths in device
// pixels and keeps one free point per crossing. Dots of crossings that went away wait at the
// axis origin and are reused by later ones, so their ids stay stable. Type id 25220.

#include <vector>

#include "Pg/board/PgInterface.h"

struct DPOINT;

// At most this many crossings get dots.
constexpr int kPgAgMostCrossDots = 128;

// The crossings of two polylines (pairs of doubles, one type byte a point; type 1 ends a segment
// from the point before it), in segment order; touching counts, parallel pairs do not. At most
// nMost points are written; their number is returned.
int IntersectPolylines(const DPOINT* pPoints1, const BYTE* pTypes1, int nCount1, const DPOINT* pPoints2,
                       const BYTE* pTypes2, int nCount2, DPOINT* pOut, int nMost);

class CPgAgCrossDotIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgAgCrossDotIF)
    DECLARE_OBJECT_TYPEID(25220)

public:
    CPgAgCrossDotIF() = default;
    ~CPgAgCrossDotIF() override;
    CPgAgCrossDotIF(const CPgAgCrossDotIF&) = delete;
    CPgAgCrossDotIF& operator=(const CPgAgCrossDotIF&) = delete;

    int GetFamilyId() const override { return kTypeId; }
    // The parent list holds the two curves in order; fewer is an invalid argument.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    void RecomputeBoundRect() override;
    BOOL ResolveParents() override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    void MoveBy(int dx, int dy) override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override {}
    void EndMove(PgDragRecord* /*pRecord*/) override { Recompute(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    int GetDotCount() const { return static_cast<int>(m_arrDots.size()); }
    CPgBase* GetDot(int i) const { return m_arrDots[static_cast<size_t>(i)]; }
    POINT GetDotPos(int i) const;

protected:
    enum class DotRecord { Stream, Copy, Undo, Redo };
    // The curve's path in integer device pixels; ellipses drop repeated pixels.
    BOOL DevicePathOf(CPgBase* pCurve, std::vector<DPOINT>* pPoints, std::vector<BYTE>* pTypes) const;
    void WriteRecord(CEasyFile* pFile, DotRecord kind) const;
    void ReadRecord(CEasyFile* pFile, DotRecord kind, DWORD dwFlags);
    void CreateDots(int nFrom, int nTo, BOOL bFromParams);
    void DeleteDots();

    LONG m_nCurveId1 = 0;
    CPgBase* m_pCurve1 = nullptr;   // link
    LONG m_nCurveId2 = 0;
    CPgBase* m_pCurve2 = nullptr;   // link
    std::vector<CPgBase*> m_arrDots;   // owned: deleted in the destructor; only grows
};
