/*
 * Adds ruled lines to a grid of cells: a border in one line style and inner rules in another. The
 * grid base supplies the column widths and row heights; they are turned into rule offsets after
 * placing and again before drawing, and one line is drawn for each offset besides the top and left
 * border. The two styles are edited in a sheet that works on the members directly, with an undo
 * record written beforehand. Archives, streams and undo records hold the styles untagged, border
 * first and inner second, so each reader must keep that order.
 */
#include "formula/MetrixEqu.h"

#include <cstdint>
#include <vector>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillStyle.h"
#include "graphics/LineStylePage.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"
#include "platform/ui/WinApp.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CMetrixTableEqu, CMetrixGridEqu)
IMPLEMENT_DYNCREATE(CMetrixEqu13, CMetrixTableEqu)
BIND_OBJECT_TYPE(CMetrixEqu13);

BEGIN_OBJECT_MESSAGE_MAP(CMetrixTableEqu, CMetrixGridEqu)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace metrix_table {

using Long = std::int64_t;

constexpr int kTableMember = 13;
// The rules between cells and the border, in hundredths of a millimetre.
constexpr DWORD kInnerLineWidth = 20;
constexpr DWORD kBorderLineWidth = 40;
// The sheet's pages.
constexpr UINT kLineStylePageTemplate = 179;
constexpr UINT IDS_BORDER_LINE = 1391;
constexpr UINT IDS_INNER_LINE = 1392;
constexpr int kPageImage = 0;

// The structure goes out as raw bytes, so its memory layout is the stored format: a changed field
// or padding in LineAttr would make existing records unreadable.
void WriteLine(CArchive& ar, const LineAttr& line)
{
    ar.Write(&line, sizeof(LineAttr));
}

void ReadLine(CArchive& ar, LineAttr& line)
{
    // Read into a local first, so that a short read throws with the caller's style still
    // unchanged.
    LineAttr read;
    if (ar.Read(&read, sizeof(LineAttr)) != sizeof(LineAttr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    line = read;
}

void WriteLine(CEasyFile* pFile, const LineAttr& line)
{
    pFile->Write(&line, sizeof(LineAttr));
}

void ReadLine(CEasyFile* pFile, LineAttr& line)
{
    LineAttr read;
    if (pFile->Read(&read, sizeof(LineAttr)) != sizeof(LineAttr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    line = read;
}

// Offsets of the rules: each in the middle of the gap after its cell, the last one on the edge
// with the table's own margins and gaps.
void Rules(const std::vector<std::int32_t>& arrSizes, int nMargin, int nGap, std::vector<std::int32_t>* pRules)
{
    pRules->assign(arrSizes.size(), 0);
    Long nAt = 0;
    for (size_t i = 0; i < arrSizes.size(); ++i) {
        // With margin 10, gap 6 and sizes 50 and 30 the offsets are 10 + 3 + 50 = 63 and 63 + 6 +
        // 30 = 99. The running sum stays in 64 bits and is clamped only when stored, so a clamped
        // offset never feeds into the next one.
        nAt = i == 0 ? Long(nMargin) + nGap / 2 + arrSizes[0] : nAt + 2 * (nGap / 2) + arrSizes[i];
        (*pRules)[i] = SaturatedInt(nAt);
    }
}

} // namespace metrix_table

CMetrixTableEqu::CMetrixTableEqu() : CMetrixGridEqu(metrix_table::kTableMember, Kind::Table, 1, 1)
{
}

void CMetrixTableEqu::SetLines(const LineAttr& border, const LineAttr& inner)
{
    m_borderLine = border;
    m_innerLine = inner;
}

// Both styles start as the document's default line style and differ only in width, 0.4 mm for the
// border and 0.2 mm inside. Without a CQLDoc the other attributes stay as they were, but the
// widths are still set.
void CMetrixTableEqu::TakeDefaultLines()
{
    auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
    if (pDoc != nullptr) {
        m_borderLine = pDoc->GetDrawingDefaults().pgLineStyle;
        m_innerLine = m_borderLine;
    }
    m_innerLine.nWidth = metrix_table::kInnerLineWidth;
    m_borderLine.nWidth = metrix_table::kBorderLineWidth;
}

// The default lines are taken whatever the base returns, and its result is passed on unchanged.
LONG CMetrixTableEqu::OnCreate(LPARAM lParam)
{
    const LONG nResult = CMetrixGridEqu::OnCreate(lParam);
    TakeDefaultLines();
    return nResult;
}

// The offsets count from the table's left and top edges in logical units; DrawRules converts them
// and adds the device corner.
void CMetrixTableEqu::ComputeRules()
{
    metrix_table::Rules(m_arrColumnWidths, GetParam(kHorizontalMargin), GetParam(kColumnGap), &m_arrColumnRules);
    metrix_table::Rules(m_arrRowHeights, GetParam(kVerticalMargin), GetParam(kRowGap), &m_arrRowRules);
}

// The base goes first, so the rules are computed from the widths and heights as they stand after
// its placing.
void CMetrixTableEqu::PlaceInRect(RECT rc)
{
    CMetrixGridEqu::PlaceInRect(rc);
    ComputeRules();
}

// ---- the record

void CMetrixTableEqu::WriteExtra(CArchive& ar) const
{
    metrix_table::WriteLine(ar, m_borderLine);
    metrix_table::WriteLine(ar, m_innerLine);
}

// If the second style is cut short, the exception leaves the border already replaced and the inner
// style as it was.
void CMetrixTableEqu::ReadExtra(CArchive& ar)
{
    metrix_table::ReadLine(ar, m_borderLine);
    metrix_table::ReadLine(ar, m_innerLine);
}

void CMetrixTableEqu::WriteExtra(CEasyFile* pFile) const
{
    metrix_table::WriteLine(pFile, m_borderLine);
    metrix_table::WriteLine(pFile, m_innerLine);
}

void CMetrixTableEqu::ReadExtra(CEasyFile* pFile)
{
    metrix_table::ReadLine(pFile, m_borderLine);
    metrix_table::ReadLine(pFile, m_innerLine);
}

// ---- drawing

void CMetrixTableEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr || !HasCells())
        return;
    // Computed afresh, so drawing does not rely on PlaceInRect having run since the sizes last
    // changed.
    ComputeRules();
    // DrawRules reads the members, so the mask adjustment has to be made on them. They are put
    // back afterwards; otherwise a mask pass would alter the table's own styles and the next save
    // would store them.
    const LineAttr savedBorder = m_borderLine;
    const LineAttr savedInner = m_innerLine;
    // FIXME: the view has no query for its mask render passes yet; the styles follow the outline
    // and white-line passes, and a plain silhouette pass draws them as they are.
    if (GetMaskRenderMode() != kMaskRenderSilhouette) {
        LineAttr::AdjustForMaskRender(m_borderLine);
        LineAttr::AdjustForMaskRender(m_innerLine);
    }
    DrawRules(pDC, pMapper);
    m_borderLine = savedBorder;
    m_innerLine = savedInner;
}

void CMetrixTableEqu::DrawRules(CDC* pDC, CUnitMapper* pMapper)
{
    const RECT rc = ToDevice(pDC, pMapper, m_rcBounds);
    // Copies, because the conversion below overwrites the values in place and the members must
    // stay in logical units.
    std::vector<int> arrColumns(m_arrColumnRules.begin(), m_arrColumnRules.end());
    std::vector<int> arrRows(m_arrRowRules.begin(), m_arrRowRules.end());
    // A caller without a mapper gets the active view's. If there is none either, the offsets are
    // used unconverted.
    CUnitMapper* pConverter = pMapper != nullptr ? pMapper : GetActiveViewUnitMapper();
    if (pConverter != nullptr) {
        pConverter->LogicalToDeviceWidths(arrColumns.data(), static_cast<int>(arrColumns.size()));
        pConverter->LogicalToDeviceWidths(arrRows.data(), static_cast<int>(arrRows.size()));
    }
    auto line = [pDC](const LineAttr& style, int x0, int y0, int x1, int y1) {
        StyledDC styled(pDC);
        styled.SetLineStyle(&style, ViewScale::ByView);
        styled.MoveTo(x0, y0);
        styled.LineTo(x1, y1);
    };
    line(m_borderLine, rc.left, rc.top, rc.right, rc.top);
    for (size_t r = 0; r < arrRows.size(); ++r) {
        const int y = SaturatedSum(rc.top, arrRows[r]);
        // The last offset is the closing border and the others are inner rules. With three rows,
        // offsets 0 and 1 take the inner style and offset 2 the border style; the top border was
        // drawn separately because no offset stands for it. The columns below work the same way.
        line(r + 1 == arrRows.size() ? m_borderLine : m_innerLine, rc.left, y, rc.right, y);
    }
    line(m_borderLine, rc.left, rc.top, rc.left, rc.bottom);
    for (size_t c = 0; c < arrColumns.size(); ++c) {
        const int x = SaturatedSum(rc.left, arrColumns[c]);
        line(c + 1 == arrColumns.size() ? m_borderLine : m_innerLine, x, rc.top, x, rc.bottom);
    }
}

// ---- the line styles' sheet and its undo record

BOOL CMetrixTableEqu::OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    // A template nested in the cell the caret is in, under the point, answers first.
    if (CEquation::OnRButtonDown(wFlags, x, y))
        return TRUE;
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
        // Written before the sheet opens, while the members still hold the old styles. Nothing is
        // copied back after DoModal, so the pages change the members through the pointers they are
        // attached to.
        pJournal->BeginRecord(kUndoKindTextFrameResized);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        // The page index and object id come before the styles. RestoreUndoState reads just the two
        // styles, so these numbers must have been consumed by the time it runs.
        pFile->WriteLong(m_nPageIndex);
        pFile->WriteLong(m_nObjectId);
        metrix_table::WriteLine(pFile, m_borderLine);
        metrix_table::WriteLine(pFile, m_innerLine);
        pJournal->CommitRecord();
    }
    CAttribSheetDlg sheet(AfxGetMainWnd());
    CLineStylePage borderPage;
    CLineStylePage innerPage;
    borderPage.Attach(&m_borderLine, nullptr, nullptr);
    innerPage.Attach(&m_innerLine, nullptr, nullptr);
    sheet.AddPage(&borderPage, metrix_table::kPageImage, metrix_table::kLineStylePageTemplate, metrix_table::IDS_BORDER_LINE, 0, 0);
    sheet.AddPage(&innerPage, metrix_table::kPageImage, metrix_table::kLineStylePageTemplate, metrix_table::IDS_INNER_LINE, 0, 0);
    return sheet.DoModal() == IDOK ? TRUE : FALSE;
}

// Takes the same path as a right click, with the point at 0, 0, so the edit gets the same undo
// record.
BOOL CMetrixTableEqu::EditDrawingProperties()
{
    return OnRButtonDown(0, 0, 0);
}

void CMetrixTableEqu::RestoreUndoState(int nRecordKind)
{
    // In this class the kind stands for the line styles, whatever its name suggests. Other kinds
    // belong to the grid base.
    if (nRecordKind != kUndoKindTextFrameResized) {
        CMetrixGridEqu::RestoreUndoState(nRecordKind);
        return;
    }
    // The current styles must reach the redo file before the undo file is read over them; in the
    // other order redo would bring back the undone styles.
    if (CEasyFile* pRedo = GetRedoStateFile(GetDocument())) {
        metrix_table::WriteLine(pRedo, m_borderLine);
        metrix_table::WriteLine(pRedo, m_innerLine);
    }
    if (CEasyFile* pUndo = GetUndoStateFile(GetDocument())) {
        metrix_table::ReadLine(pUndo, m_borderLine);
        metrix_table::ReadLine(pUndo, m_innerLine);
    }
}

void CMetrixTableEqu::RestoreRedoState(int nRecordKind)
{
    if (nRecordKind != kUndoKindTextFrameResized) {
        CMetrixGridEqu::RestoreRedoState(nRecordKind);
        return;
    }
    // Reads the two styles in the order in which RestoreUndoState wrote them, with no numbers
    // before them.
    if (CEasyFile* pRedo = GetRedoStateFile(GetDocument())) {
        metrix_table::ReadLine(pRedo, m_borderLine);
        metrix_table::ReadLine(pRedo, m_innerLine);
    }
}
