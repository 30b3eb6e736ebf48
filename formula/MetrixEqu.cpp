/*
 * Lays out and stores formula templates whose text cells stand in a row, a column or a grid.
 * MeasureLayout derives the bounds and the baseline offset from the cells' sizes, and PlaceInRect
 * then sets the cells into a given rectangle; a grid does so with the row and column arrays that
 * measuring or loading filled. A grid's load lets the base class read the children first, then
 * checks the stored counts against the number of cells before it sizes the arrays. Grid cells are
 * indexed row by row, as r * columns + c, and sums are made in 64 bits.
 */
#include "formula/MetrixEqu.h"

#include <algorithm>
#include <cstdint>

#include "app/QLDoc.h"
#include "formula/MetrixSetDlg.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/SaturatedMath.h"
#include "platform/ui/WinApp.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CMetrixPairEqu, CEquationTemplate)
IMPLEMENT_DYNAMIC(CMetrixGridEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CMetrixEqu01, CMetrixPairEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu02, CMetrixPairEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu03, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu04, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu05, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu06, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu07, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu08, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu09, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu10, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu11, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu12, CMetrixGridEqu)
BIND_OBJECT_TYPE(CMetrixEqu01);
BIND_OBJECT_TYPE(CMetrixEqu02);
BIND_OBJECT_TYPE(CMetrixEqu03);
BIND_OBJECT_TYPE(CMetrixEqu04);
BIND_OBJECT_TYPE(CMetrixEqu05);
BIND_OBJECT_TYPE(CMetrixEqu06);
BIND_OBJECT_TYPE(CMetrixEqu07);
BIND_OBJECT_TYPE(CMetrixEqu08);
BIND_OBJECT_TYPE(CMetrixEqu09);
BIND_OBJECT_TYPE(CMetrixEqu10);
BIND_OBJECT_TYPE(CMetrixEqu11);
BIND_OBJECT_TYPE(CMetrixEqu12);

BEGIN_OBJECT_MESSAGE_MAP(CMetrixPairEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

BEGIN_OBJECT_MESSAGE_MAP(CMetrixGridEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace metrix_equ {

using Long = std::int64_t;

// The free grid that takes its counts from the creation record.
constexpr int kParameterGridMember = 12;
constexpr int kTableMember = 13;

// d is the distance from the baseline down to the bottom edge, so H() - d is the ascent. The
// 64-bit fields keep the difference of two extreme int edges from overflowing.
struct Box {
    Long l = 0, t = 0, r = 0, b = 0, d = 0;
    Long W() const { return r - l; }
    Long H() const { return b - t; }
};

Box BoxOf(const CEquation& equ, int nIndex)
{
    CDrawableObj* pSlot = equ.GetSlot(nIndex);
    // A missing slot measures as an all-zero box, so layout code can go on without a test of its
    // own.
    if (pSlot == nullptr)
        return Box{};
    RECT rc{};
    pSlot->GetBounds(&rc);
    return Box{rc.left, rc.top, rc.right, rc.bottom, pSlot->GetBaselineOffset()};
}

// The slot keeps its size with its bottom on the baseline plus its descent.
void PlaceOnBaseline(CDrawableObj* pSlot, Long nLeft, Long nBaseline, const Box& box)
{
    if (pSlot == nullptr)
        return;
    // With the baseline at 500, a descent of 30 and a height of 120, the slot spans 410 to 530.
    const Long nBottom = nBaseline + box.d;
    pSlot->PlaceInRect(RECT{SaturatedInt(nLeft), SaturatedInt(nBottom - box.H()), SaturatedInt(nLeft + box.W()),
                            SaturatedInt(nBottom)});
}

BOOL IsInteractive(const CEquation& equ)
{
    // No document, or one of another class, counts as not interactive.
    auto* pDoc = dynamic_cast<CQLDoc*>(equ.GetDocument());
    return pDoc != nullptr && pDoc->IsInteractiveCreation();
}

bool InRange(Long n)
{
    return n >= kMetrixMinCount && n <= kMetrixMaxCount;
}

} // namespace metrix_equ

// ---- the pairs

CMetrixPairEqu::CMetrixPairEqu(BOOL bRow) : CEquationTemplate(kParamCount, EquationParamForm::Words), m_bRow(bRow)
{
    // The values follow the order of Param. The row's 180 is its column gap; the column's first
    // and second 80 are its row gap and extra side margin. Layout goes by m_bRow, not by the two
    // counts stored in front.
    static constexpr std::int32_t kRow[kParamCount] = {1, 2, 20, 20, 180, 20, 20, 0, 0};
    static constexpr std::int32_t kColumn[kParamCount] = {2, 1, 20, 20, 40, 20, 80, 80, 80};
    for (int i = 0; i < kParamCount; ++i)
        SetParam(i, bRow ? kRow[i] : kColumn[i]);
}

LONG CMetrixPairEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    for (int i = 0; i < 2; ++i) {
        CDrawableObj* pCell = NewTextSlot(0);
        if (pCell == nullptr)
            return -1;
        AddSlot(pCell);
    }
    SetActiveChild(GetSlot(0));
    return 0;
}

void CMetrixPairEqu::MeasureLayout()
{
    using metrix_equ::Long;
    const metrix_equ::Box A = metrix_equ::BoxOf(*this, 0), B = metrix_equ::BoxOf(*this, 1);
    const Long hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin);
    if (m_bRow) {
        // The cell with the greater ascent gives the top and the one with the greater descent the
        // bottom. This uses the cells' present edges, so it counts on both standing on one
        // baseline, as PlaceInRect leaves them.
        const Long nTop = (B.H() - B.d < A.H() - A.d ? A.t : B.t) - vM;
        const Long nBottom = (B.d < A.d ? A.b : B.b) + vM;
        // Only B's width matters here, not where it stands. With the default words, cells 100 and
        // 60 wide give 20 + 100 + 180 + 60 + 20 = 380.
        SetMeasured(MakeRect(A.l - hM, nTop, A.r + GetParam(kColumnGap) + hM + B.W(), nBottom),
                    SaturatedInt(std::max(A.d, B.d) + vM));
        return;
    }
    const Long nSide = hM + GetParam(kExtraSideMargin);
    const metrix_equ::Box& wider = A.W() > B.W() ? A : B;
    // The baseline runs through the middle of the gap between the cells. With the default words
    // and a lower cell 100 high, the offset from the bottom is 40 + 100 + 20 = 160.
    SetMeasured(MakeRect(wider.l - nSide, A.t - vM, wider.r + nSide, A.b + GetParam(kRowGap) + B.H() + vM),
                SaturatedInt(GetParam(kRowGap) / 2 + B.H() + vM));
}

void CMetrixPairEqu::PlaceInRect(RECT rc)
{
    using metrix_equ::Long;
    CEquation::PlaceInRect(rc);
    const metrix_equ::Box A = metrix_equ::BoxOf(*this, 0), B = metrix_equ::BoxOf(*this, 1);
    const Long hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin);
    if (m_bRow) {
        // The offset counts up from the bottom edge and comes from measuring, so MeasureLayout has
        // to run before the cells are placed.
        const Long nBaseline = Long(rc.bottom) - GetBaselineOffset();
        metrix_equ::PlaceOnBaseline(GetSlot(0), rc.left + hM, nBaseline, A);
        // Set from the right edge, so when rc is wider than measured the extra width goes into the
        // gap.
        metrix_equ::PlaceOnBaseline(GetSlot(1), rc.right - hM - B.W(), nBaseline, B);
        return;
    }
    const Long x = (Long(rc.left) + rc.right) / 2;
    const Long nTop = Long(rc.top) + vM;
    // The right edge is the left edge plus the full width, not x plus half of it, so an odd width
    // survives the halving: with x at 200 and a width of 101, the cell spans 150 to 251.
    if (CDrawableObj* pUpper = GetSlot(0))
        pUpper->PlaceInRect(MakeRect(x - A.W() / 2, nTop, x - A.W() / 2 + A.W(), nTop + A.H()));
    const Long nLowerTop = nTop + A.H() + GetParam(kRowGap);
    if (CDrawableObj* pLower = GetSlot(1))
        pLower->PlaceInRect(MakeRect(x - B.W() / 2, nLowerTop, x - B.W() / 2 + B.W(), nLowerTop + B.H()));
}

// ---- the grids

CMetrixGridEqu::CMetrixGridEqu(int nMember, Kind kind, int nRows, int nColumns)
    : CEquationTemplate(kParamCount, EquationParamForm::Words), m_nRows(nRows), m_nColumns(nColumns), m_nMember(nMember),
      m_kind(kind)
{
    const bool bTable = kind == Kind::Table;
    // In the order of Param: a table gets margins of 40 against 20 and a column gap of 80 against
    // 180, while the row gap is 80 for both.
    const std::int32_t arrDefaults[kParamCount] = {20, bTable ? 40 : 20, bTable ? 80 : 180, bTable ? 40 : 20, 80, 80, 80};
    for (int i = 0; i < kParamCount; ++i)
        SetParam(i, arrDefaults[i]);
    // The other kinds learn their counts later, in MakeCells or ReadGrid. Called from this
    // constructor, OnArraysMade is this class's own empty version, not an override.
    if (kind == Kind::Fixed)
        MakeArrays();
}

void CMetrixGridEqu::MakeArrays()
{
    // The sizes come from m_nRows and m_nColumns, so both must be set before the call. The values
    // start at zero until measuring or loading fills them.
    m_arrColumnWidths.assign(static_cast<size_t>(m_nColumns), 0);
    m_arrColumnHalfWidths.assign(static_cast<size_t>(m_nColumns), 0);
    m_arrRowHeights.assign(static_cast<size_t>(m_nRows), 0);
    m_arrRowDescents.assign(static_cast<size_t>(m_nRows), 0);
    OnArraysMade();
}

BOOL CMetrixGridEqu::MakeCells(int nRows, int nColumns)
{
    // The old cells must go first, because HasCells holds only when the slot count is exactly rows
    // times columns. If a cell cannot be made, the grid is left short, HasCells is false and
    // layout passes it over.
    DestroySlots();
    m_nRows = std::clamp(nRows, kMetrixMinCount, kMetrixMaxCount);
    m_nColumns = std::clamp(nColumns, kMetrixMinCount, kMetrixMaxCount);
    MakeArrays();
    for (int i = 0; i < m_nRows * m_nColumns; ++i) {
        CDrawableObj* pCell = NewTextSlot(0);
        if (pCell == nullptr)
            return FALSE;
        AddSlot(pCell);
    }
    SetActiveChild(GetSlot(0));
    return TRUE;
}

void CMetrixGridEqu::AskCounts(int* pnRows, int* pnColumns) const
{
    // Only the lower bound is applied here; MakeCells holds the counts to the upper one.
    CMetrixSetDlg dlg(AfxGetMainWnd());
    dlg.m_nRows = *pnRows;
    dlg.m_nColumns = *pnColumns;
    (void)dlg.DoModal();
    *pnRows = std::max(dlg.m_nRows, kMetrixMinCount);
    *pnColumns = std::max(dlg.m_nColumns, kMetrixMinCount);
}

// Fixed grids make their cells at once; the free grids and the table ask their counts only when
// the author inserts them, and a record read later brings its own.
LONG CMetrixGridEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    if (m_kind == Kind::Fixed)
        return MakeCells(m_nRows, m_nColumns) ? 0 : -1;
    // This is success without cells: the grid stays empty until a load or a later MakeCells fills
    // it.
    if (!metrix_equ::IsInteractive(*this))
        return 0;
    int nRows = 1, nColumns = 1;
    const auto* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    // The member number is the type id less 31800, so this is type 31812. Its lCreateParam must be
    // zero or point to two 32-bit counts; the other grids get null here and ask.
    const auto* pCounts = m_nMember == metrix_equ::kParameterGridMember && pCreate != nullptr
                              ? reinterpret_cast<const std::int32_t*>(pCreate->lCreateParam)
                              : nullptr;
    // Counts from the creator are taken only within the dialog's own range.
    if (pCounts != nullptr && metrix_equ::InRange(pCounts[0]) && metrix_equ::InRange(pCounts[1])) {
        // The creator passes columns first: {5, 3} makes three rows of five cells.
        nColumns = pCounts[0];
        nRows = pCounts[1];
    } else {
        AskCounts(&nRows, &nColumns);
    }
    return MakeCells(nRows, nColumns) ? 0 : -1;
}

void CMetrixGridEqu::PrepareSlotsForLoad(int nStoredCount)
{
    // Kept for the fixed grids too, since AcceptsCounts compares it for all kinds. A fixed grid
    // then keeps the cells it has.
    m_nStoredCount = nStoredCount;
    if (m_kind == Kind::Fixed)
        return;
    DestroySlots();
    m_arrColumnWidths.clear();
    m_arrColumnHalfWidths.clear();
    m_arrRowHeights.clear();
    m_arrRowDescents.clear();
    // No grid holds more cells than the largest counts allow.
    if (nStoredCount < 1 || nStoredCount > kMetrixMaxCount * kMetrixMaxCount)
        return;
    // The cells have to exist before their contents are loaded, when the row and column counts are
    // still unread. An earlier return leaves the slot count different from the stored one, so
    // AcceptsCounts refuses the record.
    for (int i = 0; i < nStoredCount; ++i) {
        CDrawableObj* pCell = NewTextSlot(0);
        if (pCell == nullptr)
            return;
        AddSlot(pCell);
    }
}

BOOL CMetrixGridEqu::AcceptsCounts(LONG nRows, LONG nColumns) const
{
    if (!metrix_equ::InRange(nRows) || !metrix_equ::InRange(nColumns))
        return FALSE;
    // Twelve stored cells pass as 3 x 4 or 2 x 6, but not as 3 x 5. The slot count must agree as
    // well, or r * columns + c could point past the cells.
    if (std::int64_t(nRows) * nColumns != m_nStoredCount || m_nStoredCount != GetSlotCount())
        return FALSE;
    return m_kind != Kind::Fixed || (nRows == m_nRows && nColumns == m_nColumns);
}

// ---- the record

void CMetrixGridEqu::WriteGrid(CArchive& ar) const
{
    // The array lengths are not written, since the counts give them. The order is widths, heights,
    // half widths, descents, then the parameter words; both forms of ReadGrid depend on it.
    ar << static_cast<LONG>(m_nRows) << static_cast<LONG>(m_nColumns);
    for (const auto* pArray : {&m_arrColumnWidths, &m_arrRowHeights, &m_arrColumnHalfWidths, &m_arrRowDescents})
        for (std::int32_t nValue : *pArray)
            ar << static_cast<LONG>(nValue);
    WriteParams(ar);
}

BOOL CMetrixGridEqu::ReadGrid(CArchive& ar)
{
    LONG nRows = 0, nColumns = 0;
    ar >> nRows >> nColumns;
    // Tested before any member changes and before the arrays are sized from the counts.
    if (!AcceptsCounts(nRows, nColumns))
        return FALSE;
    m_nRows = nRows;
    m_nColumns = nColumns;
    MakeArrays();
    for (auto* pArray : {&m_arrColumnWidths, &m_arrRowHeights, &m_arrColumnHalfWidths, &m_arrRowDescents})
        for (std::int32_t& nValue : *pArray) {
            LONG n = 0;
            ar >> n;
            nValue = n;
        }
    ReadParams(ar);
    ReadExtra(ar);
    // MakeArrays has already called this hook, but over zeros. The second call lets a derived
    // class such as the table compute its rules from the values just read.
    OnArraysMade();
    return TRUE;
}

void CMetrixGridEqu::WriteGrid(CEasyFile* pFile) const
{
    // Same order as the archive form, with four bytes for each value.
    auto write = [pFile](std::int32_t nValue) { pFile->Write(&nValue, sizeof(nValue)); };
    write(m_nRows);
    write(m_nColumns);
    for (const auto* pArray : {&m_arrColumnWidths, &m_arrRowHeights, &m_arrColumnHalfWidths, &m_arrRowDescents})
        for (std::int32_t nValue : *pArray)
            write(nValue);
    WriteParams(pFile);
}

BOOL CMetrixGridEqu::ReadGrid(CEasyFile* pFile)
{
    auto read = [pFile] {
        LONG nValue = 0;
        // A short read leaves by an exception, as it does with CArchive, so it does not pass
        // through FinishLoad.
        if (pFile->ReadInt32(&nValue) != sizeof(nValue))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        return nValue;
    };
    const LONG nRows = read();
    const LONG nColumns = read();
    if (!AcceptsCounts(nRows, nColumns))
        return FALSE;
    m_nRows = nRows;
    m_nColumns = nColumns;
    MakeArrays();
    for (auto* pArray : {&m_arrColumnWidths, &m_arrRowHeights, &m_arrColumnHalfWidths, &m_arrRowDescents})
        for (std::int32_t& nValue : *pArray)
            nValue = read();
    ReadParams(pFile);
    ReadExtra(pFile);
    OnArraysMade();
    return TRUE;
}

BOOL CMetrixGridEqu::FinishLoad(BOOL bRead)
{
    if (bRead)
        return TRUE;
    // A failed read leaves no cells and no arrays, for fixed grids as well, so HasCells is false
    // and layout skips the grid. The hook then runs so that derived data follows the emptied
    // arrays.
    DestroySlots();
    m_arrColumnWidths.clear();
    m_arrColumnHalfWidths.clear();
    m_arrRowHeights.clear();
    m_arrRowDescents.clear();
    OnArraysMade();
    return FALSE;
}

BOOL CMetrixGridEqu::Save(CArchive& ar)
{
    (void)CEquation::Save(ar);
    WriteGrid(ar);
    // Extras come last because ReadGrid calls ReadExtra after the parameter words.
    WriteExtra(ar);
    return TRUE;
}

BOOL CMetrixGridEqu::SaveToStream(CEasyFile* pFile)
{
    (void)CEquation::SaveToStream(pFile);
    WriteGrid(pFile);
    WriteExtra(pFile);
    return TRUE;
}

BOOL CMetrixGridEqu::Load(CArchive& ar)
{
    // No product of valid counts equals -1, so a count left from an earlier load cannot let this
    // record through.
    m_nStoredCount = -1;
    if (!CEquation::Load(ar))
        return FinishLoad(FALSE);
    return FinishLoad(ReadGrid(ar));
}

BOOL CMetrixGridEqu::LoadWithContext(CArchive& ar, void* pContext)
{
    m_nStoredCount = -1;
    if (!CEquation::LoadWithContext(ar, pContext))
        return FinishLoad(FALSE);
    return FinishLoad(ReadGrid(ar));
}

BOOL CMetrixGridEqu::LoadFromStream(CEasyFile* pFile)
{
    m_nStoredCount = -1;
    if (!CEquation::LoadFromStream(pFile))
        return FinishLoad(FALSE);
    return FinishLoad(ReadGrid(pFile));
}

// ---- measuring and placing

void CMetrixGridEqu::MeasureLayout()
{
    using metrix_equ::Long;
    // A grid that has no cells yet has nothing to measure.
    if (!HasCells())
        return;
    // A row's height is its largest ascent plus its largest descent, which may come from different
    // cells. Ascents of 90 and 60 with descents of 20 and 40 give 130, more than either cell's own
    // 110 or 100.
    for (int r = 0; r < m_nRows; ++r) {
        Long nAscent = 0, nDescent = 0;
        for (int c = 0; c < m_nColumns; ++c) {
            const metrix_equ::Box box = metrix_equ::BoxOf(*this, r * m_nColumns + c);
            nAscent = std::max(nAscent, box.H() - box.d);
            nDescent = std::max(nDescent, box.d);
        }
        m_arrRowDescents[r] = SaturatedInt(nDescent);
        m_arrRowHeights[r] = SaturatedInt(nDescent + nAscent);
    }
    for (int c = 0; c < m_nColumns; ++c) {
        Long nWidth = 0;
        for (int r = 0; r < m_nRows; ++r)
            nWidth = std::max(nWidth, metrix_equ::BoxOf(*this, r * m_nColumns + c).W());
        m_arrColumnWidths[c] = SaturatedInt(nWidth);
        m_arrColumnHalfWidths[c] = m_arrColumnWidths[c] / 2;
    }
    // There is one gap fewer than there are columns. Three columns of 100 with the default matrix
    // words give 2 * 20 + 2 * 180 + 300 = 700.
    Long nWidth = 2 * Long(GetParam(kHorizontalMargin)) + Long(m_nColumns - 1) * GetParam(kColumnGap);
    for (std::int32_t n : m_arrColumnWidths)
        nWidth += n;
    Long nHeight = 2 * Long(GetParam(kVerticalMargin)) + Long(m_nRows - 1) * GetParam(kRowGap);
    for (std::int32_t n : m_arrRowHeights)
        nHeight += n;
    // A single row keeps the baseline of its text, raised by the bottom margin. Several rows take
    // the middle of the whole height, so 300 gives 150.
    const Long nDescent = m_nRows == 1 ? m_arrRowDescents[0] + Long(GetParam(kVerticalMargin)) : nHeight / 2;
    SetMeasured(MakeRect(0, 0, nWidth, nHeight), SaturatedInt(nDescent));
}

void CMetrixGridEqu::PlaceInRect(RECT rc)
{
    using metrix_equ::Long;
    CEquation::PlaceInRect(rc);
    // After PrepareSlotsForLoad the cells are back while the arrays stay empty until ReadGrid, so
    // the cell count alone does not show that the arrays can be indexed.
    if (!HasCells() || m_arrRowHeights.size() != static_cast<size_t>(m_nRows))
        return;
    Long y = 0;
    for (int r = 0; r < m_nRows; ++r) {
        // The height is added first, so y is the bottom of row r, while x below is the left edge
        // of column c. With a top of 0, a margin of 20, a height of 130 and a descent of 40, the
        // first baseline is at 110.
        y += m_arrRowHeights[r];
        const Long nBaseline = Long(rc.top) + GetParam(kVerticalMargin) + y - m_arrRowDescents[r];
        Long x = 0;
        for (int c = 0; c < m_nColumns; ++c) {
            const int nIndex = r * m_nColumns + c;
            const metrix_equ::Box box = metrix_equ::BoxOf(*this, nIndex);
            // The full width less the rounded-down half puts the centre of a column 101 wide at
            // 51. Cells are centred across the column but share the row's baseline.
            const Long nCentre = Long(rc.left) + GetParam(kHorizontalMargin) + x + m_arrColumnWidths[c] - m_arrColumnHalfWidths[c];
            if (CDrawableObj* pCell = GetSlot(nIndex)) {
                const Long nBottom = nBaseline + box.d;
                const Long nLeft = nCentre - box.W() / 2;
                pCell->PlaceInRect(MakeRect(nLeft, nBottom - box.H(), nLeft + box.W(), nBottom));
            }
            // Steps by the measured width, not by a share of rc, so spare room in rc stays at the
            // right.
            x += Long(m_arrColumnWidths[c]) + GetParam(kColumnGap);
        }
        y += GetParam(kRowGap);
    }
}
