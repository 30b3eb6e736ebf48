// The 3-D graph's editing: mouse drags of its coordinate system, a surface added from the
// equation-surface sheet, the current surface deleted, and the graph's property sheet, all with
// their undo entries.

#include "graph3d/GPGraphic3DIF.h"

#include <memory>

#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Graph3DPreview.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Page3DCoordDlg.h"
#include "graph3d/PageFun3DDlg.h"
#include "graph3d/PagePropGraphic3DDlg.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/Fun3DSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/WinUser.h"
#include "view/QLViewEditCommands.h"

namespace gp_graphic3d_edit {

constexpr UINT kLineStylePageTemplate = 179;
// Indexed by the definition's nKind. Entry 0 only fills the place before the first kind, so the
// order here must match the kind values.
constexpr UINT kFunctionPageTemplates[] = {0, IDD_PAGE_FUN_XY2Z, IDD_PAGE_FUN_YZ2X, IDD_PAGE_FUN_XZ2Y,
                                           IDD_PAGE_FUN_UV2XYZ};
// The captions of the axis line and tick pages, x, y, z.
constexpr UINT kAxisLineCaptions[3] = {1362, 1536, 1537};
constexpr UINT kTickLineCaptions[3] = {1538, 1539, 1540};

// A new surface's attributes: a thin black mesh, 24 x 24, the colour ramp.
Graphic3DAttr NewSurfaceAttributes(const int nScales[3])
{
    Graphic3DAttr attr;
    attr.line = LineAttr();
    attr.line.nWidth = 1;
    attr.line.crColor = 0;
    attr.line.dwPenFlags = 2;
    attr.x = 100;
    attr.y = 100;
    attr.nRows = kDefaultSurfaceGridSize;
    attr.nColumns = kDefaultSurfaceGridSize;
    attr.nFillMode = kSurfaceFillRamp;
    attr.crFill = 0;
    attr.crPalette = kDefaultSurfacePalette;
    attr.dZoom = 1.0;
    // The scales arrive in x, y, z order, as GetGraph3DAxisScales fills them.
    attr.nScaleX = nScales[0];
    attr.nScaleY = nScales[1];
    attr.nScaleZ = nScales[2];
    return attr;
}

CString SheetText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The pages of one opening of the graph's sheet; the sheet owns none of them.
struct CGraphSheetPages {
    // Null when no surface is current or its kind has no function page, so each use has to test
    // it. The sheet is given plain pointers to these pages, which must therefore live through
    // every DoModal.
    std::unique_ptr<CPageFun3DDlg> pFunction;
    CPagePropGraphic3DDlg rotation;
    CLineStylePage surfaceLine;
    CPage3DCoordAxisDlg axis;
    CPage3DCoordLabelDlg label;
    CLineStylePage axisLines[3];
    CLineStylePage tickLines[3];
};

void RunGeneralForm(CDrawableObj* pGraph)
{
    // The cast yields null for a null pointer or another kind of object, and the call then does
    // nothing.
    if (auto* pGraph3D = dynamic_cast<CGPGraphic3DIF*>(pGraph))
        pGraph3D->AddFunctionSurface();
}

// The initialiser runs during static initialisation and registers the handler, so whoever holds
// the hook can open the surface sheet without knowing this class. The bool exists only to give the
// lambda a place to run.
const bool g_bGeneralFormInstalled = [] {
    SetGraph3DGeneralForm(&RunGeneralForm);
    return true;
}();

} // namespace gp_graphic3d_edit

using namespace gp_graphic3d_edit;

// ---- mouse

BOOL CGPGraphic3DIF::OnLButtonDown(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    m_bDragging = TRUE;
    // The part under the mouse becomes the current one before the frame is drawn, so the frame
    // shown belongs to the part about to be dragged.
    m_pCoordinate->SetCurrent(m_pCoordinate->GetHitPart());
    m_pCoordinate->DrawTrackingFrame(GetObjectViewLink()->GetTrackingDC());
    return FALSE;
}

BOOL CGPGraphic3DIF::OnMouseMove(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    // Only a press sets the flag, so moves without a held drag leave the coordinate system alone.
    if (!m_bDragging)
        return FALSE;
    CDC* pTracking = GetObjectViewLink()->GetTrackingDC();
    // Drawn once before the change and once after: on an inverting DC the first call wipes the
    // frame left by the previous step, and the second shows the new one. Both calls need the same
    // DC, and nothing may alter the coordinate system before the first.
    m_pCoordinate->DrawTrackingFrame(pTracking);
    m_pCoordinate->TrackHandle(POINT{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)});
    UpdateBounds();
    m_pCoordinate->DrawTrackingFrame(pTracking);
    return FALSE;
}

BOOL CGPGraphic3DIF::OnLButtonUp(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    m_bDragging = FALSE;
    UpdateBounds();
    return FALSE;
}

BOOL CGPGraphic3DIF::OnRButtonDown(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    const int nResult = m_pCoordinate->EditProperties();
    UpdateBounds();
    UpdateViewsForObject(nullptr);
    return nResult;
}

BOOL CGPGraphic3DIF::EditDrawingProperties()
{
    (void)m_pCoordinate->EditProperties();
    return FALSE;
}

// ---- undo entries

BOOL CGPGraphic3DIF::BeginModifyRecord()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    // Without a journal no entry is opened. The FALSE tells callers that there is nothing to
    // commit, while the edit itself can still go ahead.
    if (pJournal == nullptr)
        return FALSE;
    pJournal->BeginRecord(kUndoKindChanged);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // The page index and the object id come ahead of the graph's state, so a reader of the entry
    // has to take them in this order first.
    pFile->WriteLong(GetPageIndex());
    pFile->WriteLong(GetObjectId());
    SaveUndoState(kUndoKindChanged);
    return TRUE;
}

void CGPGraphic3DIF::CommitModifyRecord()
{
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
        pJournal->CommitRecord();
}

void CGPGraphic3DIF::InvalidateActiveView() const
{
    // The test matters because InvalidateRect with a null window repaints every window on the
    // desktop. The last argument leaves the background unerased.
    if (HWND hView = GetObjectViewLink()->GetViewWindow())
        ::InvalidateRect(hView, nullptr, FALSE);
}

BOOL CGPGraphic3DIF::OnKeyDown(WPARAM wParam, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    if (wParam != kKeyDeleteSurface)
        return FALSE;
    // An entry opened without a surface to delete stays open and is reused by the next one.
    (void)BeginModifyRecord();
    // Deletion comes after the state was written, so the entry holds the graph with the surface
    // still in it. Swapping the two would make undo restore the graph without the surface.
    if (!m_pCoordinate->DeleteCurrent())
        return FALSE;
    CommitModifyRecord();
    InvalidateActiveView();
    return TRUE;
}

// ---- a new surface

void CGPGraphic3DIF::AddFunctionSurface()
{
    CFun3DSheetDlg sheet(SheetText(IDS_GRAPH3D_SURFACE_SHEET), nullptr, 0);
    sheet.SetCoordinateSystem(m_pCoordinate.get());
    if (sheet.DoModal() != IDOK)
        return;
    Fun3DDef def;
    sheet.GetResult(def);
    // A sheet closed on a page that built nothing gives no surface.
    if (def.nKind < kSurfaceZOfXY || def.nKind > kSurfaceParametric)
        return;
    // The entry is written and committed before the surface is added, so it describes the graph
    // without it. When there is no journal the surface is added all the same.
    if (BeginModifyRecord())
        CommitModifyRecord();
    (void)AddSurface(def);
    UpdateViewsForObject(nullptr);
}

CGraphic3D* CGPGraphic3DIF::AddSurface(const Fun3DDef& def)
{
    int nScales[3];
    // The new surface takes its scales, clip frame and origin from the coordinate system as it
    // stands now, so that it lines up with the axes already drawn.
    GetGraph3DAxisScales(m_pCoordinate.get(), nScales);
    const RECT rc = m_pCoordinate->GetFrameRect();
    POINT ptCentre{};
    m_pCoordinate->GetCenter(&ptCentre);
    CGraphic3D* pSurface = CreateSurface(this, NewSurfaceAttributes(nScales), def, rc.left, rc.top, rc.right,
                                         rc.bottom, ptCentre.x, ptCentre.y);
    // A definition that could not be built leaves the coordinate system's surfaces unchanged, and
    // the caller receives the null.
    if (pSurface != nullptr)
        m_pCoordinate->Add(pSurface);
    UpdateBounds();
    return pSurface;
}

// ---- the property sheet

int CGPGraphic3DIF::EditGraphProperties(CCoordinate3D* pCoordinate)
{
    if (pCoordinate == nullptr)
        return 1;
    CAttribSheetDlg sheet(nullptr);
    CGraphSheetPages pages;
    // Null when no surface is current. The sheet then shows only the axis and label pages and the
    // line pages of the axes.
    CGraphic3D* pSurface = pCoordinate->GetAt(pCoordinate->GetCurrent());
    const CString strSurfaceGroup = SheetText(IDS_GRAPH3D_SURFACE_GROUP);
    const CString strAxesGroup = SheetText(IDS_GRAPH3D_AXES_GROUP);
    if (pSurface != nullptr) {
        const int nKind = pSurface->GetDefinition().nKind;
        pages.pFunction = CreateFun3DPageForKind(nKind);
        // The template table is read only once a page exists for the kind, which keeps a kind
        // without a page from being used as an index.
        if (pages.pFunction) {
            pages.pFunction->BindSurface(pCoordinate, pSurface);
            sheet.AddPage(pages.pFunction.get(), kAttribPageOther, kFunctionPageTemplates[nKind], CString(), 0,
                          strSurfaceGroup);
        }
        (void)pages.rotation.BindSurface(pSurface, pCoordinate);
        sheet.AddPage(&pages.rotation, kAttribPageOther, IDD_PAGE_PROP_GRAPHIC3D, CString(), 0, strSurfaceGroup);
        // The page is given the address of the surface's own line style, not a copy, which is why
        // cancelling has to call RestoreTargets.
        pages.surfaceLine.Attach(&pSurface->GetLineStyle(), nullptr, nullptr);
        sheet.AddPage(&pages.surfaceLine, kAttribPageOther, kLineStylePageTemplate, CString(), 0, strSurfaceGroup);
    }
    pages.axis.BindCoordinate(pCoordinate);
    sheet.AddPage(&pages.axis, kAttribPageOther, IDD_PAGE_3D_COORD_AXIS, CString(), 0, strAxesGroup);
    pages.label.SetCoordinate(pCoordinate);
    sheet.AddPage(&pages.label, kAttribPageOther, IDD_PAGE_3D_COORD_LABEL, CString(), 0, strAxesGroup);
    for (int a = 0; a < 3; ++a) {
        // These pages too are attached to the coordinate system's own line and arrow records, one
        // page per axis in x, y, z order, matching the caption table.
        pages.axisLines[a].Attach(pCoordinate->GetAxisLine(a), nullptr, pCoordinate->GetAxisArrow(a));
        sheet.AddPage(&pages.axisLines[a], kAttribPageOther, kLineStylePageTemplate, SheetText(kAxisLineCaptions[a]),
                      0, strAxesGroup);
    }
    for (int a = 0; a < 3; ++a) {
        pages.tickLines[a].Attach(pCoordinate->GetTickLine(a), nullptr, nullptr);
        sheet.AddPage(&pages.tickLines[a], kAttribPageOther, kLineStylePageTemplate, SheetText(kTickLineCaptions[a]),
                      0, strAxesGroup);
    }
    // The same sheet and pages are opened again after a bad expression, so the user can correct
    // the entries. The loop ends on a cancel, on an accepted definition, or at once on OK when
    // there is no function page.
    for (;;) {
        if (sheet.DoModal() != IDOK) {
            // Cancelling takes back what the pages changed in place, also after earlier rounds
            // that ended in OK with a bad expression. A new page that edits its target directly
            // needs its restore call here as well.
            if (pSurface != nullptr)
                pages.surfaceLine.RestoreTargets();
            for (int a = 0; a < 3; ++a) {
                pages.axisLines[a].RestoreTargets();
                pages.tickLines[a].RestoreTargets();
            }
            pages.axis.RestoreAttributes();
            if (pSurface != nullptr) {
                pages.rotation.RestoreSurface();
                if (pages.pFunction)
                    pages.pFunction->RestoreSurface();
            }
            break;
        }
        if (pSurface == nullptr || !pages.pFunction)
            break;
        // Read after the sheet has closed and anew in each round, so the surface is rebuilt
        // against the frame and centre in force at that moment.
        const RECT rc = pCoordinate->GetFrameRect();
        POINT ptCentre{};
        pCoordinate->GetCenter(&ptCentre);
        // The entries are checked first, and the definition is applied only if they pass. A
        // failure of either step leads to the message and another round.
        if (pages.pFunction->AreEntriesValid() &&
            pages.pFunction->ApplyDefinition(rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y))
            break;
        AfxMessageBox(SheetText(IDS_GRAPH3D_BAD_EXPRESSION), MB_OK);
    }
    // Reached after both OK and cancel, because either may have changed what the view should show.
    InvalidateActiveView();
    return 1;
}
