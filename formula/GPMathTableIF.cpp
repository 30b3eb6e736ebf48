/*
 * Keeps the form's attributes and the index that ties its cells to their rows. OnCreate takes a
 * MATHTABLEATTR, copies it into the members and has BuildLayout work out the cells; without a
 * record it falls back to the defaults. Lengths are hundredths of a millimetre in the record and
 * document units in the members, converted on the way in and out. Rows store indices into
 * m_arrCells, not cells, so after cells are removed or reordered RebuildRows has to run before a
 * row is read.
 */
#include "formula/GPMathTableIF.h"

#include <algorithm>
#include <cstring>

#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CGPMathTableIF, CDrawableObj)

namespace math_table_object {

constexpr UINT kMsgCreate = 1;
constexpr UINT kMsgActivate = 6;
// The object's own defaults, in hundredths of a millimetre.
constexpr int kDefaultCellSize = 1000;
constexpr int kDefaultGap = 400;

} // namespace math_table_object

BEGIN_OBJECT_MESSAGE_MAP(CGPMathTableIF, CDrawableObj)
    ON_OBJECT_MESSAGE(math_table_object::kMsgCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(math_table_object::kMsgActivate, kObjSig_l_wl, OnActivate)
END_OBJECT_MESSAGE_MAP()

CGPMathTableIF::CGPMathTableIF()
{
    ResetToDefaults();
}

// ---- Attributes

void CGPMathTableIF::ResetToDefaults()
{
    using namespace math_table_object;
    SetMathTableLineDefaults(m_cellFrameStyle, m_ruleStyle, m_guideStyle);
    m_nCellHeight = m_nCellWidth = HundredthsMmToDocUnits(kDefaultCellSize);
    m_nGapX = m_nGapY = HundredthsMmToDocUnits(kDefaultGap);
    m_nNewCellHeight = m_nCellHeight;
    m_nNewCellWidth = m_nCellWidth;
    std::memset(m_szFaceName, 0, sizeof(m_szFaceName));
    std::strcpy(m_szFaceName, "Arial");
    // The font size is derived from the cell size, so the cell height and width must be set first.
    m_nFontSize = MathTableFontSize(m_nCellHeight, m_nCellWidth);
    // Code 5 centres the character both ways: TextAlignFor centres it across and DrawCell lowers
    // it by half the text height.
    m_nTextAlignment = 5;
    m_nKind = kMathKindDivision;
    m_flags = MathClassFlags();
    m_byShowGrid = 0;
    m_nShowDivisionRules = 1;
    m_nBracketDivision = 1;
    m_byUnevenRules = 1;
    m_byTrapezoid = 1;
    m_byCommaShow = 1;
    m_byCommaFrame = 0;
    m_strExpression.clear();
    m_nFrenchBlockWidth = m_nRowCount = m_nOperandCount = 0;
    m_ptPosition = POINT{0, 0};
    m_nBracketColumn = m_nExtraDecimals = m_nMaxExtraDecimals = m_nMinExtraDecimals = 0;
    m_nSelectedCell = -1;
}

// Copies attributes only; cells and rows keep their old content until BuildLayout or RebuildRows
// runs, which is why OnCreate calls BuildLayout straight after.
void CGPMathTableIF::ApplyAttributes(const MATHTABLEATTR& attr)
{
    m_strExpression = GetMathTableExpression(attr).GetString();
    m_nShowDivisionRules = attr.showDivisionBar;
    m_nBracketDivision = attr.ordinaryDivision;
    m_nFrenchBlockWidth = attr.frenchBlockWidth;
    m_nRowCount = attr.rowCount;
    m_nOperandCount = attr.operandCount;
    m_ptPosition = POINT{attr.positionX, attr.positionY};
    m_nFontSize = attr.fontSize;
    std::memcpy(m_szFaceName, attr.faceName, sizeof(m_szFaceName));
    // The record's name may fill the whole array without a terminator, so the last byte is forced
    // to zero before the name is used as a string. GetAttributes copies the bytes back, so both
    // arrays must have the same size.
    m_szFaceName[kMathFaceNameBytes - 1] = 0;
    m_cellFrameStyle = attr.cellFrameStyle;
    m_ruleStyle = attr.ruleStyle;
    m_guideStyle = attr.guideStyle;
    m_nTextAlignment = attr.textAlignment;
    m_flags = attr.classFlags;
    m_byShowGrid = attr.showCells;
    m_nKind = attr.operationKind;
    m_byUnevenRules = attr.divisionBarsOfDifferentLength;
    m_byTrapezoid = attr.trapezoidShortDivision;
    m_byCommaShow = attr.showCommaSymbol;
    m_byCommaFrame = attr.showCommaFrame;
    m_nBracketColumn = attr.bracketColumn;
    m_nExtraDecimals = attr.extraDecimals;
    m_nMaxExtraDecimals = attr.extraDecimalsMax;
    m_nMinExtraDecimals = attr.extraDecimalsMin;
    m_nCellHeight = HundredthsMmToDocUnits(attr.cellHeight);
    m_nCellWidth = HundredthsMmToDocUnits(attr.cellWidth);
    m_nGapX = HundredthsMmToDocUnits(attr.cellSpacingX);
    m_nGapY = HundredthsMmToDocUnits(attr.cellSpacingY);
    m_nNewCellHeight = m_nCellHeight;
    m_nNewCellWidth = m_nCellWidth;
    // Needs the cell lengths converted above, and replaces the size copied from the record.
    m_nFontSize = MathTableFontSize(m_nCellHeight, m_nCellWidth);
}

// Not const, because it first brings the new cell size and the font size in line with the current
// cell size.
void CGPMathTableIF::GetAttributes(MATHTABLEATTR& attr)
{
    m_nNewCellHeight = m_nCellHeight;
    m_nNewCellWidth = m_nCellWidth;
    m_nFontSize = MathTableFontSize(m_nCellHeight, m_nCellWidth);
    SetMathTableExpression(attr, m_strExpression.c_str());
    attr.showDivisionBar = m_nShowDivisionRules;
    attr.ordinaryDivision = m_nBracketDivision;
    attr.frenchBlockWidth = m_nFrenchBlockWidth;
    attr.rowCount = m_nRowCount;
    attr.operandCount = m_nOperandCount;
    attr.positionX = m_ptPosition.x;
    attr.positionY = m_ptPosition.y;
    attr.fontSize = m_nFontSize;
    std::memcpy(attr.faceName, m_szFaceName, sizeof(attr.faceName));
    attr.cellFrameStyle = m_cellFrameStyle;
    // The new cell size goes out in document units, unlike cellHeight and cellWidth below, which
    // are converted.
    attr.newCellHeight = m_nNewCellHeight;
    attr.newCellWidth = m_nNewCellWidth;
    attr.textAlignment = m_nTextAlignment;
    attr.classFlags = m_flags;
    attr.ruleStyle = m_ruleStyle;
    attr.guideStyle = m_guideStyle;
    attr.showCells = m_byShowGrid;
    attr.cellHeight = LengthToHiMetric(m_nCellHeight);
    attr.cellWidth = LengthToHiMetric(m_nCellWidth);
    attr.cellSpacingX = LengthToHiMetric(m_nGapX);
    attr.cellSpacingY = LengthToHiMetric(m_nGapY);
    attr.operationKind = m_nKind;
    attr.divisionBarsOfDifferentLength = m_byUnevenRules;
    attr.trapezoidShortDivision = m_byTrapezoid;
    attr.showCommaSymbol = m_byCommaShow;
    attr.showCommaFrame = m_byCommaFrame;
    attr.bracketColumn = m_nBracketColumn;
    attr.extraDecimals = m_nExtraDecimals;
    attr.extraDecimalsMax = m_nMaxExtraDecimals;
    attr.extraDecimalsMin = m_nMinExtraDecimals;
}

// ---- Rows

int CGPMathTableIF::FindRow(int nRow) const
{
    // Searches by row number and answers the position in m_arrRows, which callers use as an index;
    // with duplicate numbers the first row wins.
    for (size_t i = 0; i < m_arrRows.size(); ++i)
        if (m_arrRows[i].nRow == nRow)
            return static_cast<int>(i);
    return -1;
}

void CGPMathTableIF::AddCell(const MATHGRID& cell)
{
    const int nRowIndex = FindRow(cell.nRow);
    // A cell whose row does not exist is dropped, so m_arrCells gains no entry that the rows do
    // not know.
    if (nRowIndex < 0)
        return;
    m_arrCells.push_back(cell);
    // The cell was pushed just before, so its index is the new size less one.
    m_arrRows[nRowIndex].arrCells.push_back(static_cast<int>(m_arrCells.size()) - 1);
}

void CGPMathTableIF::RebuildRows()
{
    m_arrRows.clear();
    // A negative count would turn into a huge size_t, so it is raised to 0. The new rows start
    // with a zero shift, and ComputeTrapezoidShifts must run again for a trapezoid layout.
    m_arrRows.resize(static_cast<size_t>(std::max(m_nRowCount, 0)));
    for (int i = 0; i < static_cast<int>(m_arrRows.size()); ++i)
        m_arrRows[i].nRow = i;
    for (size_t i = 0; i < m_arrCells.size(); ++i) {
        const int nRow = m_arrCells[i].nRow;
        // A cell with a row number out of range stays in m_arrCells but joins no row: Draw passes
        // it by, while GetBounds still counts it.
        if (nRow >= 0 && nRow < static_cast<int>(m_arrRows.size()))
            m_arrRows[nRow].arrCells.push_back(static_cast<int>(i));
    }
}

int CGPMathTableIF::GetColumnCount() const
{
    // Counts up to the highest column, gaps included: cells in columns 0, 1 and 4 give 5.
    int nHighest = -1;
    for (const MATHGRID& cell : m_arrCells)
        nHighest = std::max(nHighest, cell.nColumn);
    return m_arrCells.empty() ? 0 : nHighest + 1;
}

int CGPMathTableIF::GetOperandColumnCount() const
{
    int nHighest = -1;
    // The operand count may exceed the rows present, so the smaller of the two limits the loop.
    const int nRows = std::min(m_nOperandCount, static_cast<int>(m_arrRows.size()));
    for (int r = 0; r < nRows; ++r)
        for (int nIndex : m_arrRows[r].arrCells)
            nHighest = std::max(nHighest, m_arrCells[nIndex].nColumn);
    return nHighest + 1;
}

BOOL CGPMathTableIF::RowHasDecimalPoint(int nRowIndex) const
{
    if (nRowIndex < 0 || nRowIndex >= static_cast<int>(m_arrRows.size()))
        return FALSE;
    for (int nIndex : m_arrRows[nRowIndex].arrCells)
        if (m_arrCells[nIndex].chChar == '.')
            return TRUE;
    return FALSE;
}

int CGPMathTableIF::GetRowNumberWidth(int nRow) const
{
    const int nRowIndex = FindRow(nRow);
    if (nRowIndex < 0)
        return 0;
    const MATHROW& row = m_arrRows[nRowIndex];
    // Starts from the cell count and drops to the lowest placeholder column, leaving the cells
    // right of the placeholder. Cells in columns 0 to 3 with a placeholder in column 2 give 4,
    // then 2.
    int nWidth = row.GetCellCount();
    for (int nIndex : row.arrCells)
        if (m_arrCells[nIndex].chChar == kMathPlaceholder)
            nWidth = std::min(nWidth, m_arrCells[nIndex].nColumn);
    return std::min(nWidth, static_cast<int>(m_strExpression.size()));
}

// ---- Creation

LONG CGPMathTableIF::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    const OBJCREATE* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    const auto* pAttr = reinterpret_cast<const MATHTABLEATTR*>(pCreate->lCreateParam);
    // Without a record the object is created empty, with defaults and no layout, and this counts
    // as success.
    if (pAttr == nullptr) {
        ResetToDefaults();
        return 0;
    }
    ApplyAttributes(*pAttr);
    return BuildLayout(*pAttr) ? 0 : -1;
}
