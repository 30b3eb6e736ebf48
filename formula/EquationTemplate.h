#pragma once
// The base of the formula templates: a formula with a block of int32 design parameters,
// stored after the formula's own record in one of the shared storage forms, and the device
// conversions and drawing pieces that the templates' decorations share.

#include <array>
#include <cstdint>

#include "formula/Equation.h"

class CDC;
class CUnitMapper;

// How a template stores its parameters after the formula's record.
enum class EquationParamForm {
    Words,    // p0 .. p(n-1) in field order
    Eleven,   // p0, p4, p5, p6, p7, p8, p9, p10, p2, p3, p1
};

// Axes of the length conversions.
constexpr int kEquationAxisX = 1;
constexpr int kEquationAxisY = 2;

class CEquationTemplate : public CEquation {
    DECLARE_DYNAMIC(CEquationTemplate)

public:
    static constexpr int kMaxParams = 12;

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    int GetParam(int nIndex) const { return m_arrParams.at(static_cast<size_t>(nIndex)); }
    void SetParam(int nIndex, int nValue) { m_arrParams.at(static_cast<size_t>(nIndex)) = nValue; }
    int GetParamCount() const { return m_nParamCount; }
    // The words the document file's archive form holds: all, unless a template keeps fewer.
    int GetArchivedParamCount() const { return m_nArchivedParamCount; }

protected:
    CEquationTemplate(int nParamCount, EquationParamForm form);

    void SetArchivedParamCount(int nCount) { m_nArchivedParamCount = nCount; }
    // The stored order of the parameters.
    int StoredParamIndex(int nOrder) const;
    void WriteParams(CArchive& ar) const;
    void ReadParams(CArchive& ar);
    void WriteParams(CEasyFile* pFile) const;
    void ReadParams(CEasyFile* pFile);

    // The rectangle in device pixels: through the drawing's converter when printing, through
    // the active view otherwise.
    RECT ToDevice(CDC* pDC, CUnitMapper* pMapper, RECT rc) const;
    static int LengthToDevice(CUnitMapper* pMapper, int nValue, int nAxis);
    // A solid rule of the pen width in the formula colour.
    void DrawRule(CDC* pDC, int x0, int y0, int x1, int y1, int nWidth) const;
    // A filled polygon with a one-pixel outline, both in the formula colour.
    void FillPolygon(CDC* pDC, const POINT* pPoints, int nCount) const;
    // An arrow head tipped at (x, y), nLength long with its back notched at nNotch and nHalf
    // high either side of the axis, pointing right or left.
    void FillArrowHead(CDC* pDC, int x, int y, int nLength, int nNotch, int nHalf, BOOL bRight) const;
    // Places the slot's current size with its top-left corner at the point.
    static void MoveSlotTo(CDrawableObj* pSlot, int x, int y);
    static RECT BoundsOf(CDrawableObj* pSlot);
    // Stored bounds and parameters may lie anywhere in the int range: layouts sum them in
    // 64 bits and hold the results at the int range's ends.
    static RECT MakeRect(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom);
    // The new bounds, their centre, and the distance from the baseline to their bottom.
    void SetMeasured(RECT rc, int nDescent);

    std::array<int32_t, kMaxParams> m_arrParams{};

private:
    int m_nParamCount;
    int m_nArchivedParamCount;
    EquationParamForm m_form;
};

// Makes the active view's selection tool its current tool.
void ReturnToSelectTool();
