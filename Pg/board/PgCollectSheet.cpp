// The board's property sheet: what a right press or a double click on the board opens.

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"

namespace pg_collect_sheet {

constexpr WORD kClassTextMark = 10030;
// Class ids beyond this one are apparatus, which keep their own styles.
constexpr WORD kLastPlainClass = 12989;
constexpr UINT kIdsFillPage = 1321;

// The bound itself is still plain: 12989 is not apparatus, 12990 is.
BOOL IsApparatus(const CPgBase* pHandle)
{
    return pHandle->GetClassTypeId() > kLastPlainClass ? TRUE : FALSE;
}

BOOL IsLine(CPgBase* pHandle)
{
    const CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr && pImpl->GetFamilyId() == kPgFamilyLine ? TRUE : FALSE;
}

} // namespace pg_collect_sheet

// Opens an undo record holding the page, the board's id and its state before the change, so it
// must run before anything is altered. The caller commits the returned journal; null means there
// is none to record in.
CUndoRedo* CPgCollect::BeginChangeRecord()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return nullptr;
    pJournal->BeginRecord(kUndoKindChanged);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(m_nPageIndex);
    pFile->WriteLong(m_nObjectId);
    SaveUndoState(kUndoKindChanged);
    return pJournal;
}

// With nothing selected the press goes to the coordinate system. Otherwise a sheet opens for the
// selection, and the undo record is committed once the sheet reports a change.
BOOL CPgCollect::OnRButtonDown(WPARAM nFlags, LPARAM x, LPARAM y)
{
    using namespace pg_collect_sheet;
    CUndoRedo* pJournal = BeginChangeRecord();
    if (m_arrSelection.empty()) {
        if (!CPgcCoord::OnRButtonDown(nFlags, x, y))
            return FALSE;
        RecomputeAll();
        if (pJournal != nullptr)
            pJournal->CommitRecord();
        RecomputeAll();
        return TRUE;
    }
    // A line and a text mark together get the line page alone. One apparatus element clears both
    // flags, and then the first selected element shows its own sheet.
    BOOL bLinePage = TRUE;
    BOOL bFillPage = TRUE;
    for (CPgBase* pSelected : m_arrSelection) {
        if (IsApparatus(pSelected))
            bLinePage = FALSE;
        if (IsApparatus(pSelected) || IsLine(pSelected) || pSelected->GetClassTypeId() == kClassTextMark)
            bFillPage = FALSE;
    }
    const BOOL bChanged = m_arrSelection.size() == 1 || (!bLinePage && !bFillPage)
                              ? ShowElementSheet(m_arrSelection.front(), static_cast<int>(x), static_cast<int>(y),
                                                 static_cast<UINT>(nFlags))
                              : ShowSharedStyleSheet(bLinePage, bFillPage);
    if (!bChanged)
        return FALSE;
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    RecomputeAll();
    return TRUE;
}

BOOL CPgCollect::ShowElementSheet(CPgBase* pElement, int x, int y, UINT nFlags)
{
    CPgInterface* pImpl = PgImplOf(pElement);
    if (pImpl == nullptr || pImpl->ShowProperties(x, y, nFlags) == 0)
        return FALSE;
    pImpl->RecomputeBoundRect();
    // m_arrDependents is a shared member, so it is emptied before this use and again afterwards.
    ClearDependents();
    CollectDependents(pElement);
    for (CPgBase* pDependent : m_arrDependents)
        PgImplOf(pDependent)->Recompute();
    ClearDependents();
    UpdateBounds();
    return TRUE;
}

// Starts from the first selected element's styles and edits copies of them, so cancelling changes
// nothing. On OK, the styles of the pages shown go to every selected element that has an
// implementation.
BOOL CPgCollect::ShowSharedStyleSheet(BOOL bLinePage, BOOL bFillPage)
{
    const CPgInterface* pFirst = PgImplOf(m_arrSelection.front());
    if (pFirst == nullptr)
        return FALSE;
    LineAttr line = *pFirst->GetLineStyle();
    SFillStyle fill = *pFirst->GetFillStyle();
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    if (bLinePage) {
        linePage.Attach(&line, nullptr, nullptr);
        sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    }
    if (bFillPage) {
        fillPage.Attach(&fill, nullptr);
        sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, pg_collect_sheet::kIdsFillPage, 0, 0u);
    }
    if (sheet.DoModal() != IDOK)
        return FALSE;
    for (CPgBase* pSelected : m_arrSelection) {
        CPgInterface* pImpl = PgImplOf(pSelected);
        if (pImpl == nullptr)
            continue;
        // Copied first, so that SetStyles is not handed pointers to the very styles it may be
        // writing.
        const LineAttr ownLine = *pImpl->GetLineStyle();
        const SFillStyle ownFill = *pImpl->GetFillStyle();
        // With the line page alone, an element takes the shared line and keeps its own fill.
        pImpl->SetStyles(bLinePage ? &line : &ownLine, bFillPage ? &fill : &ownFill);
    }
    return TRUE;
}
