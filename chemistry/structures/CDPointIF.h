#pragma once
// The atom of a chemical structure (type id 27035): the point where bonds meet. It keeps its
// position, its bonds, at most one label and an optional dot. An atom without dot and label
// is a bare vertex and draws nothing. While atoms are dragged an atom snaps onto another atom
// it touches, and the free end of a single bond keeps the default length and angle step.

#include <vector>

#include "chemistry/structures/CDBase.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

class CCDPointIF : public CCDBase {
    DECLARE_DYNCREATE(CCDPointIF)
    DECLARE_OBJECT_TYPEID(27035)

public:
    CCDPointIF();

    int GetClassTypeId() const override { return kTypeId; }
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void ResolveLinks() override;
    void ComputeBounds(RECT* pRect) override;

    void ScaleStep(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { m_ptSaved = m_pt; }
    void EndScale() override { UpdateBounds(); }
    void BeginMove(const ChemDragRecord& drag) override;
    void MoveStep(const ChemDragRecord& drag) override;
    void EndMove(const ChemDragRecord& drag) override;
    void BeginRotate(const ChemDragRecord& /*drag*/) override { m_ptSaved = m_pt; }
    void RotateStep(const ChemDragRecord& drag) override;
    void EndRotate(const ChemDragRecord& /*drag*/) override { UpdateBounds(); }

    int HitTest(POINT pt, UINT nFlags, int nExtra) override;
    void DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawSelection(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTracking(CDC* pDC) override;

    // The bond's previous index, or -1 when it was added now.
    int AddBond(CCDBondIF* pBond);
    BOOL RemoveBond(CCDBondIF* pBond);
    BOOL RemoveBondAt(int nIndex);
    int IndexOfBond(const CCDBondIF* pBond) const;
    int IndexOfBondId(LONG nId) const;
    BOOL SetLabel(CCDBase* pLabel);
    // Appends every bond of the atom the list does not hold yet.
    void CollectBonds(std::vector<CCDBase*>* pList) const;

    int GetBondCount() const { return static_cast<int>(m_arrBonds.size()); }
    CCDBondIF* GetBond(int nIndex) const { return m_arrBonds[static_cast<size_t>(nIndex)]; }
    const std::vector<CCDBondIF*>& Bonds() const { return m_arrBonds; }
    CCDBase* GetLabel() const { return m_pLabel; }
    LONG GetLabelId() const { return m_nLabelId; }
    POINT GetPos() const { return m_pt; }
    void SetPos(POINT pt) { m_pt = pt; }
    int GetDotRadius() const { return m_nDotRadius; }
    void SetDotRadius(int nRadius) { m_nDotRadius = nRadius; }
    LineAttr& GetLineStyle() { return m_line; }
    SFillStyle& GetFill() { return m_fill; }
    CCDPointIF* GetSnapAtom() const { return m_pSnapAtom; }
    void ClearSnapAtom() { m_pSnapAtom = nullptr; }
    // The device rectangle of the dot; FALSE without a dot.
    BOOL GetDotDeviceRect(CUnitMapper* pMapper, RECT* pRect) const;

private:
    // The first atom of the structure but this one whose hit test holds the point; null when
    // none.
    CCDPointIF* FindAtomUnder(POINT pt) const;
    // TRUE when it snapped (or met an atom that may not be snapped onto): the position is set.
    BOOL SnapOnto(POINT pt, BOOL* pbBlocked);
    void DrawSnapMark() const;
    BOOL IsConstrainedBondEnd(int nFlags) const;

    LineAttr m_line;
    SFillStyle m_fill;
    POINT m_pt = {0, 0};
    std::vector<DWORD> m_arrBondIds;   // parallel to m_arrBonds
    LONG m_nLabelId = -1;
    int m_nDotRadius = 0;              // 1/100 mm; 0 means no dot
    POINT m_ptGrab = {0, 0};
    std::vector<CCDBondIF*> m_arrBonds;  // not owned
    CCDBase* m_pLabel = nullptr;       // not owned
    POINT m_ptSaved = {0, 0};
    CCDPointIF* m_pSnapAtom = nullptr; // not owned
};

// The snap cross: a cyan two-pixel cross with six-pixel arms, drawn XOR on the tracking device
// context at a device point.
void DrawChemSnapCross(CDC* pDC, POINT ptDevice);
