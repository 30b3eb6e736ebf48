#pragma once
// Area fills: elements that colour a region defined by other elements of the board and follow
// them. The element keeps no geometry of its own; its painter (CQLFill) keeps the ids, the
// records and the region. The point fill (10603) fills the polygon through points, the region
// fill (10604) combines regions of other elements. The family class (10602) has no painter and
// is never made: a record naming it fails to load.

#include <memory>

#include "Pg/board/PgInterface.h"

class CQLFill;
class CRgn;

constexpr int kPgFillFamily = 10602;

class CPgFillIF : public CPgInterface {
    DECLARE_DYNAMIC(CPgFillIF)
    DECLARE_OBJECT_TYPEID(10602)

public:
    ~CPgFillIF() override;

    int GetFamilyId() const override { return kPgFillFamily; }
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    // The painter part follows the element part: undo writes it for kinds 10 and 11 (the ids
    // only for 10), redo for kinds 9 and 11 (the ids only for 9).
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    void OnOwnerChanged(CDocObject* pOwner) override;
    RECT* ComputeExtent(RECT* pOut) override;

    // Parents: the defining elements; pExtra the fill record and pEndSnap the border record
    // (SFillStyle, SFillBorder), the option the mode (1 when none is given).
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void RecomputeBoundRect() override;
    void GetDisplayName(CString& strOut) const override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    // -1 inside the region, else 0.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { DrawShape(pDC, pMapper, nFlags); }
    void DrawHandles(CDC* pDC) override;

    // The painter's region as it stands.
    BOOL GetRegion(CRgn* pOut);
    // The region rebuilt where the elements stand now, leaving the one the element hit-tests
    // with as it was.
    BOOL GetCurrentRegion(CRgn* pOut);
    CQLFill* GetPainter() const { return m_pPainter.get(); }

protected:
    CPgFillIF() = default;
    explicit CPgFillIF(std::unique_ptr<CQLFill> pPainter);
    void LinkPainterToBoard();

    std::unique_ptr<CQLFill> m_pPainter;
};

class CPgPtPolygonFillIF : public CPgFillIF {
    DECLARE_DYNCREATE(CPgPtPolygonFillIF)
    DECLARE_OBJECT_TYPEID(10603)

public:
    CPgPtPolygonFillIF();
    void GetDisplayName(CString& strOut) const override;
};

class CPgRgnCombineFillIF : public CPgFillIF {
    DECLARE_DYNCREATE(CPgRgnCombineFillIF)
    DECLARE_OBJECT_TYPEID(10604)

public:
    CPgRgnCombineFillIF();
    void GetDisplayName(CString& strOut) const override;
};
