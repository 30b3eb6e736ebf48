/*
 * Draws and stores a board element made of two parts: a rectangle, handled by the base classes,
 * and a character with its stroke order, handled by m_stroke. Drawing puts the box down first and
 * then hands m_stroke the box in device pixels, for the static character or for one animation
 * frame. Records follow one order throughout, rectangle first and strokes second, and each reader
 * has to mirror its writer. In the editor a window timer advances the animation of the element the
 * view names, and once the frames run out it asks the view to stop.
 */
#include "Pg/shapes/PgHanziScript.h"

#include <cmath>

#include "Pg/shapes/DlgBiHuaPreview.h"
#include "Pg/shapes/DlgBiHuaRange.h"
#include "Pg/shapes/DlgBiHuaShared.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgView.h"
#include "animation/XAnimationAct.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "view/QLView.h"

IMPLEMENT_DYNCREATE(CPgHanziScript, CPgRectangleIF)

namespace pg_hanzi_script {

constexpr UINT kIdsDisplayName = 35746;
constexpr UINT kIdsCharacterPage = 7046;
constexpr UINT kIdsDefaultColour = 7047;
constexpr UINT kIdsWrittenColour = 7048;
constexpr UINT kIdsUnwrittenColour = 7049;
constexpr UINT kIdsOutline = 7050;
constexpr UINT kIdsBoxLine = 7051;
constexpr UINT kIdsBackground = 7052;
constexpr UINT kIdsRangePage = 7060;
constexpr UINT kIdsBaseColour = 7061;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsLength = 34010;
constexpr UINT kIdsWidth = 34012;
constexpr UINT kIdsMillimetres = 1277;
// Sizes are held in hundredths of a millimetre, so a value of 2000 divided by this shows as 20.00.
constexpr int kHundredths = 100;
constexpr int kMinCreatedSize = 200;       // 2 mm
constexpr int kClickSquare = 2000;         // 20 mm
constexpr BYTE kHiddenLineKind = 0;

// Both the saving and the restoring side of undo ask this function, so a stroke record is read
// exactly for the kinds that wrote one. If the two sides disagreed, later reads from the shared
// state file would start at the wrong place.
BOOL CarriesStrokeForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The redo counterpart: an inserted element takes the place of a deleted one, because redoing an
// insertion has to bring the strokes back.
BOOL CarriesStrokeForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_hanzi_script

// A null handle, a handle of another class and an implementation of another class each end as
// null, because dynamic_cast passes null through. The handle is const but the element returned is
// not, so callers may change it.
CPgHanziScript* PgHanziScriptOf(const CDrawableObj* pHandle)
{
    const auto* pBase = dynamic_cast<const CPgBase*>(pHandle);
    return pBase != nullptr ? dynamic_cast<CPgHanziScript*>(pBase->GetImpl()) : nullptr;
}

void CPgHanziScript::InitFromParams(const PgCreateParams* pParams)
{
    // The base creation runs first so that the line kinds and the rotation setting made below are
    // the ones that remain.
    CPgRectangleIF::InitFromParams(pParams);
    m_lineStyle.byDashType = pg_hanzi_script::kHiddenLineKind;
    // Each side is an element with a line style of its own, so hiding the lines takes a change to
    // the sides as well as to m_lineStyle.
    for (CPgBase* pEdge : m_arrEdges) {
        if (CPgInterface* pImpl = pEdge->GetImpl())
            pImpl->GetLineStyle()->byDashType = pg_hanzi_script::kHiddenLineKind;
    }
    SetRotatable(FALSE);
}

void CPgHanziScript::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_hanzi_script::kIdsDisplayName);
}

// Either dimension below 2 mm is enough to replace the box: a drag of 30 mm by 1 mm also ends as
// the 20 mm square. The square is made by replaying a drag from the creation anchor to a point 20
// mm further along both axes, so the release position plays no part.
int CPgHanziScript::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace pg_hanzi_script;
    // The size test reads m_rcBound, so the rectangle has to be brought up to date before it.
    RecomputeBoundRect();
    const LONG nLeast = HundredthsMmToDocUnits(kMinCreatedSize);
    if (m_rcBound.right - m_rcBound.left < nLeast || m_rcBound.bottom - m_rcBound.top < nLeast) {
        const POINT s = PgCreateAnchor();
        const LONG nSide = HundredthsMmToDocUnits(kClickSquare);
        (void)OnCreateDrag(s.x + nSide, s.y + nSide, nFlags);
    }
    // The replayed drag may have moved the corners, so the bounds are taken again before the
    // reference point is reset.
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

int CPgHanziScript::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The loop below indexes vertices 0 to 3, so a figure with another vertex count is answered as
    // a miss.
    if (GetVertexCount() != 4)
        return SetHitCode(kPgHitMiss);
    const int nHalf = HandleHalfSize();
    for (int i = 0; i < 4; ++i) {
        POINT m;
        // Handle i sits midway between vertices i and i + 1. The remainder wraps the last one
        // round, so side 3 joins vertices 3 and 0.
        MidpointRounded(&m, VertexPos(i), VertexPos((i + 1) % 4));
        if (IsHandleHit(m, pt, nHalf)) {
            // The stored hit code tells which side was taken, while the return value says only
            // that a handle was hit.
            SetHitCode(kPgRectSideHandleFirst + i);
            return kPgHitHandle;
        }
    }
    // The handles are tried before the polygon because they lie on its sides, where the polygon
    // could otherwise answer first.
    const int nPolygon = CPgPolygonIFBase::HitTest(pt, lFirst, lSecond);
    if (nPolygon != kPgHitMiss)
        return nPolygon;
    // The whole box is the element, not only its strokes.
    return ::PtInRect(&m_rcBound, pt) ? kPgHitInside : kPgHitMiss;
}

RECT CPgHanziScript::GetDeviceBox() const
{
    // The conversion works in place, so it is given a copy and m_rcBound stays in document units.
    RECT rc = m_rcBound;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    return rc;
}

void CPgHanziScript::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // A script read from a damaged record may have no animation act.
    if (GetAnimationAct() != nullptr && GetAnimationAct()->IsShowActive())
        return;
    DrawCharacterBox(pDC, pMapper, nFlags);
}

void CPgHanziScript::DrawCharacterBox(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The polygon's drawing is called directly, and before the character so that the box fill lies
    // beneath the strokes. This method does not look for a running show; that test is in
    // DrawShape.
    CPgPolygonIFBase::DrawShape(pDC, pMapper, nFlags);
    (void)m_stroke.DrawStatic(pDC, GetDeviceBox());
}

void CPgHanziScript::DrawCharacterAtFrame(CDC* pDC, CUnitMapper* pMapper, WORD wFrame)
{
    CPgPolygonIFBase::DrawShape(pDC, pMapper, 0);
    // Past the last frame the written character stays.
    const int nLast = m_stroke.GetLastFrame();
    // The no-frame marker has to pass through unchanged, so it is excluded before the clamp. With
    // a last frame of 40, a request for 55 draws frame 40.
    if (wFrame != kStrokeNoFrame && wFrame > nLast)
        wFrame = static_cast<WORD>(nLast);
    (void)m_stroke.DrawFrame(pDC, GetDeviceBox(), wFrame);
}

int CPgHanziScript::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_hanzi_script;
    CAttribSheetDlg sheet;
    CDlgBiHuaPreview previewPage;
    // The pages receive pointers into this element or to locals of this method, so the sheet must
    // finish before either goes away. The preview and range pages hand over their settings through
    // ApplyTo after OK; the size page edits only w and l.
    previewPage.Attach(&m_stroke);
    CDlgBiHuaRange rangePage;
    rangePage.Attach(&m_stroke);
    CFillBrushPage fillPages[5];
    fillPages[0].Attach(&m_stroke.DefaultColour(), nullptr);
    fillPages[1].Attach(&m_stroke.AnimationBaseColour(), nullptr);
    fillPages[2].Attach(&m_stroke.WrittenColour(), nullptr);
    fillPages[3].Attach(&m_stroke.UnwrittenColour(), nullptr);
    fillPages[4].Attach(&m_fillStyle, nullptr);
    CLineStylePage outlinePage;
    outlinePage.Attach(&m_stroke.Outline(), nullptr, nullptr);
    CLineStylePage boxLinePage;
    boxLinePage.Attach(&m_lineStyle, nullptr, nullptr);
    int w = GetWidthHiMetric();
    int l = GetLengthHiMetric();
    // The starting sizes are kept to tell afterwards whether the user changed them.
    const int w0 = w;
    const int l0 = l;
    CString strUnit;
    strUnit.LoadString(kIdsMillimetres);
    EDIT_ITEM items[2];
    items[0].strCaption.LoadString(kIdsLength);
    items[0].pValue = &w;
    items[1].strCaption.LoadString(kIdsWidth);
    items[1].pValue = &l;
    for (EDIT_ITEM& item : items) {
        item.strFormat = CString(u"%.2f ") + strUnit;
        item.nDivisor = kHundredths;
    }
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(items, 2);
    sheet.AddPage(&previewPage, kAttribPageOther, IDD_BIHUA_PREVIEW, kIdsCharacterPage, 0, 0u);
    sheet.AddPage(&rangePage, kAttribPageOther, IDD_BIHUA_RANGE, kIdsRangePage, 0, 0u);
    sheet.AddPage(&fillPages[0], kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsDefaultColour, 0, 0u);
    sheet.AddPage(&fillPages[1], kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsBaseColour, 0, 0u);
    sheet.AddPage(&fillPages[2], kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsWrittenColour, 0, 0u);
    sheet.AddPage(&fillPages[3], kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsUnwrittenColour, 0, 0u);
    sheet.AddPage(&outlinePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsOutline, 0, 0u);
    sheet.AddPage(&boxLinePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsBoxLine, 0, 0u);
    sheet.AddPage(&fillPages[4], kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsBackground, 0, 0u);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    sheet.SetStartPage(&previewPage);
    // Leaving without OK skips ApplyTo, the style update and the resize, and reports 0.
    if (sheet.DoModal() != IDOK)
        return 0;
    previewPage.ApplyTo();
    rangePage.ApplyTo();
    // SetStyles is given copies, so its arguments do not alias the members that the pages were
    // attached to.
    const LineAttr line = m_lineStyle;
    const SFillStyle fill = m_fillStyle;
    SetStyles(&line, &fill);
    // An unchanged size is not set again, so a trip through whole hundredths cannot disturb a box
    // the user left alone.
    if (w != w0 || l != l0)
        SetSideLengths(w, l);
    m_stroke.StopAnimation();
    return 1;
}

// ---- Records

BOOL CPgHanziScript::LoadFromStream(CEasyFile* pFile)
{
    // The stroke record follows the rectangle's, as SaveToStream writes it. The result returned is
    // the rectangle's alone.
    const BOOL bLoaded = CPgRectangleIF::LoadFromStream(pFile);
    (void)m_stroke.ReadFrom(pFile);
    return bLoaded;
}

BOOL CPgHanziScript::SaveToStream(CEasyFile* pFile)
{
    CPgRectangleIF::SaveToStream(pFile);
    (void)m_stroke.WriteTo(pFile);
    return TRUE;
}

void CPgHanziScript::SaveForCopy(CEasyFile* pFile)
{
    CPgRectangleIF::SaveForCopy(pFile);
    (void)m_stroke.WriteTo(pFile);
}

void CPgHanziScript::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgRectangleIF::LoadForPaste(pFile, dwFlags);
    (void)m_stroke.ReadFrom(pFile);
}

void CPgHanziScript::SaveUndoState(int nRecordKind)
{
    CPgRectangleIF::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The rectangle's state is written for whatever kind is passed, the strokes only for the kinds
    // that need them. RestoreUndoState repeats this test and order.
    if (pFile != nullptr && pg_hanzi_script::CarriesStrokeForUndo(nRecordKind))
        (void)m_stroke.WriteTo(pFile);
}

void CPgHanziScript::SaveRedoState(int nRecordKind)
{
    CPgRectangleIF::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_hanzi_script::CarriesStrokeForRedo(nRecordKind))
        (void)m_stroke.WriteTo(pFile);
}

void CPgHanziScript::RestoreUndoState(int nRecordKind)
{
    CPgRectangleIF::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && pg_hanzi_script::CarriesStrokeForUndo(nRecordKind))
        (void)m_stroke.ReadFrom(pFile);
}

void CPgHanziScript::RestoreRedoState(int nRecordKind)
{
    CPgRectangleIF::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && pg_hanzi_script::CarriesStrokeForRedo(nRecordKind))
        (void)m_stroke.ReadFrom(pFile);
}

// ---- The editor's animation

void CPgHanziScript::AnimationTimerProc(HWND hWnd, UINT /*nMessage*/, UINT_PTR nIdEvent, DWORD /*dwTime*/)
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    // The procedure is static and has no element of its own, so it works through the active view.
    // A tick with another timer id, or for a window that is not the active view's, is dropped.
    if (nIdEvent != kPgStrokeTimerId || pView == nullptr || pView->m_hWnd != hWnd)
        return;
    CPgHanziScript* pScript = PgHanziScriptOf(pView->GetStrokeElement());
    if (pScript == nullptr)
        return;
    {
        // A client context prepared as the view's tracking context is, with the copy pen and an
        // opaque background: the host shows what a window context drew once it is released.
        CClientDC dc(pView);
        pView->OnPrepareDC(&dc);
        dc.SetROP2(R2_COPYPEN);
        dc.SetBkMode(OPAQUE);
        (void)pScript->m_stroke.DrawNextFrame(&dc, pScript->GetDeviceBox());
    }
    // The frame is read after the drawing, and the block above has already released the window
    // context before a command is sent. With a last frame of 40, frame 40 keeps the timer going
    // and 41 sends the command; the no-frame marker sends it too.
    const WORD wFrame = pScript->m_stroke.GetFrame();
    if (wFrame == kStrokeNoFrame || wFrame >= pScript->m_stroke.GetLastFrame() + 1)
        ::SendMessage(hWnd, WM_COMMAND, kPgCommandPlayStrokes, 0);
}
