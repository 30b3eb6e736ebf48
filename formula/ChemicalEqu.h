#pragma once
// The chemical connectors (types 32001 to 32021): labels joined by bonds, a 3 x 3 grid of
// labels around a centre atom, a ring in front of a label, and two labels joined upright. The
// members share one class; the member number picks their labels, sizing and bonds.

#include <cstdint>
#include <vector>

#include "formula/EquationTemplate.h"

class CChemicalEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CChemicalEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // The labelled frames and upright pairs.
    enum BondParam { kPen, kSideMargin, kSpare2, kEndMargin, kUprightGap, kBondAcross, kBondDown };
    // The ring (eleven words).
    enum RingParam { kRingPen, kRingWidth, kRingHeight, kRingDrop, kRingMargin, kRingGap, kRingPad, kRingSpare7, kRingSpare8, kRingSpare9, kRingFont };
    // The grid.
    enum GridParam { kGridPen, kGridSideMargin, kColumnGap, kGridEndMargin, kRowGap, kGridSpare5, kGridSpare6 };
    static constexpr int kGridSize = 3;

    int GetMember() const { return m_nMember; }
    BOOL IsGrid() const { return m_nMember == 9; }
    BOOL IsRing() const { return m_nMember >= 10 && m_nMember <= 15; }

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

protected:
    explicit CChemicalEqu(int nMember);
    LONG OnCreate(LPARAM lParam);

private:
    // A label's box in document units; the drawing of the bonds reads it too.
    struct Box {
        std::int64_t l = 0, t = 0, r = 0, b = 0, d = 0;
        std::int64_t w() const { return r - l; }
        std::int64_t h() const { return b - t; }
        std::int64_t cx() const { return (l + r) / 2; }
        std::int64_t cy() const { return (t + b) / 2; }
    };
    struct GridMetrics {
        std::vector<std::int32_t> arrColumnWidths, arrRowHeights, arrColumnHalves, arrRowDescents;
    };
    // A line of a bond from one document point to another, each end moved after conversion by
    // these multiples of the pen width in pixels.
    struct Bond {
        std::int64_t x0, y0, x1, y1;
        int fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
    };

    Box LabelBox(int nIndex) const;
    void SetRingFromDocumentFont();
    void MeasureFrame();
    void PlaceFrame(RECT rc);
    void MeasureSideFrame();
    void PlaceSideFrame(RECT rc);
    void MeasureMirroredFrame();
    void PlaceMirroredFrame(RECT rc);
    void MeasureGrid();
    void PlaceGrid(RECT rc);
    void MeasureRing();
    void PlaceRing(RECT rc);
    void MeasureUpright();
    void PlaceUpright(RECT rc);
    std::vector<Bond> BondsOf() const;
    std::vector<Bond> FrameBondsOf() const;
    void DrawBonds(CDC* pDC, CUnitMapper* pMapper, const std::vector<Bond>& arrBonds) const;
    void DrawRing(CDC* pDC, CUnitMapper* pMapper) const;
    std::vector<std::int32_t> GridValues() const;
    void SetGridValues(const std::vector<std::int32_t>& arrValues);
    void WriteGrid(CArchive& ar) const;
    BOOL ReadGrid(CArchive& ar);
    void WriteGrid(CEasyFile* pFile) const;
    BOOL ReadGrid(CEasyFile* pFile);

    // 1 to 21.
    int m_nMember;
    GridMetrics m_grid;
};

#define LUMORA_CHEMICAL_EQU(number, typeId)                                                   \
    class CChemicalEqu##number : public CChemicalEqu {                                        \
        DECLARE_DYNCREATE(CChemicalEqu##number)                                               \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CChemicalEqu##number() : CChemicalEqu(typeId - 32000) {}                              \
    };

LUMORA_CHEMICAL_EQU(01, 32001)
LUMORA_CHEMICAL_EQU(02, 32002)
LUMORA_CHEMICAL_EQU(03, 32003)
LUMORA_CHEMICAL_EQU(04, 32004)
LUMORA_CHEMICAL_EQU(05, 32005)
LUMORA_CHEMICAL_EQU(06, 32006)
LUMORA_CHEMICAL_EQU(07, 32007)
LUMORA_CHEMICAL_EQU(08, 32008)
LUMORA_CHEMICAL_EQU(09, 32009)
LUMORA_CHEMICAL_EQU(10, 32010)
LUMORA_CHEMICAL_EQU(11, 32011)
LUMORA_CHEMICAL_EQU(12, 32012)
LUMORA_CHEMICAL_EQU(13, 32013)
LUMORA_CHEMICAL_EQU(14, 32014)
LUMORA_CHEMICAL_EQU(15, 32015)
LUMORA_CHEMICAL_EQU(16, 32016)
LUMORA_CHEMICAL_EQU(17, 32017)
LUMORA_CHEMICAL_EQU(18, 32018)
LUMORA_CHEMICAL_EQU(19, 32019)
LUMORA_CHEMICAL_EQU(20, 32020)
LUMORA_CHEMICAL_EQU(21, 32021)

#undef LUMORA_CHEMICAL_EQU
