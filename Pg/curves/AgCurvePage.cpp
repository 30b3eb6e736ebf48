/*
 * Draws the live preview of a curve page and keeps its number edits and values in step. Typing
 * reaches OnChangeParam through OnCommand, which re-reads the registered fields and invalidates
 * the frame; the next paint then goes one of two ways. Without a board, the page draws axes and a
 * shape or curve in a coordinate system made from the frame. With one, it writes the values into
 * the edited element, or into a temporary one placed on the board, and has the installed renderer
 * draw the board. InitCreation or InitEditing sets the board and element that decide this.
 */
#include "Pg/curves/AgCurvePage.h"

#include <algorithm>
#include <cmath>

#include "Pg/curves/PgAgIFBase.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "framework/DocumentSite.h"
#include "framework/DocData.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace ag_curve_page {

AgBoardImageRenderer g_pfnRenderer = nullptr;

// Keeps the DC's clip region across the preview and clips to the frame meanwhile.
class CFrameClip {
public:
    CFrameClip(CDC* pDC, const CRect& rcFrame) : m_pDC(pDC)
    {
        // GetClipRgn copies into a region that must already exist, so a small one is made first.
        // It answers 1 when the DC had a clip; otherwise the destructor selects null, which
        // removes the frame's clip.
        m_saved.CreateRectRgn(0, 0, 1, 1);
        m_bHadClip = pDC->GetClipRgn(&m_saved) == 1;
        m_frame.CreateRectRgnIndirect(&rcFrame);
        pDC->SelectClipRgn(&m_frame);
    }
    ~CFrameClip() { m_pDC->SelectClipRgn(m_bHadClip ? &m_saved : nullptr); }
    CFrameClip(const CFrameClip&) = delete;
    CFrameClip& operator=(const CFrameClip&) = delete;

private:
    CDC* m_pDC;
    CRgn m_saved;
    CRgn m_frame;
    bool m_bHadClip = false;
};

// The temporary element of one creation preview, at the end of the board's object and
// draw-order lists while it lives.
class CPreviewElement {
public:
    CPreviewElement(CPgCollect* pBoard, std::unique_ptr<CPgBase> pElement) : m_pBoard(pBoard), m_pElement(std::move(pElement))
    {
        if (m_pElement == nullptr)
            return;
        m_pElement->SetOwner(pBoard);
        pBoard->AppendElement(m_pElement.get());
    }
    ~CPreviewElement()
    {
        // Runs before m_pElement frees the element, so the board's lists keep no pointer to a
        // deleted one.
        if (m_pElement != nullptr)
            m_pBoard->RemoveFromLists(m_pElement.get());
    }
    CPreviewElement(const CPreviewElement&) = delete;
    CPreviewElement& operator=(const CPreviewElement&) = delete;

    CPgInterface* Impl() const { return PgImplOf(m_pElement.get()); }

private:
    CPgCollect* m_pBoard;
    std::unique_ptr<CPgBase> m_pElement;
};

constexpr COLORREF kAxisInk = RGB(160, 160, 160);
constexpr COLORREF kCurveInk = RGB(0, 0, 0);

// The frame as a coordinate system of its own: the origin at its centre, as many pixels to the
// unit as put kAgPreviewHalfUnits units between the centre and the nearer edge.
PgAxisMapping FrameMapping(const CRect& rcFrame)
{
    PgAxisMapping map;
    const int nHalf = std::min(rcFrame.Width(), rcFrame.Height()) / 2;
    // The division is in whole numbers, and the lower limit of 1 keeps a tiny frame from getting a
    // scale of 0.
    map.ux = map.uy = std::max(1, nHalf / kAgPreviewHalfUnits);
    map.ptOrigin = rcFrame.CenterPoint();
    map.rcDevice = rcFrame;
    return map;
}

POINT FramePoint(const PgAxisMapping& map, const DPOINT& d)
{
    constexpr double kLimit = 1e6;  // failed samples lie far out; the clip hides them
    // Device y grows downward, hence the minus for y. With the origin at (100, 100), 10 pixels to
    // the unit and sx and sy at 1, (2.5, 2.5) lands on (125, 75).
    const double x = std::clamp(map.ptOrigin.x + d.x * map.ux / map.sx, -kLimit, kLimit);
    const double y = std::clamp(map.ptOrigin.y - d.y * map.uy / map.sy, -kLimit, kLimit);
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

void DrawAxes(CDC* pDC, const CRect& rcFrame, const PgAxisMapping& map)
{
    CPen pen(PS_SOLID, 1, kAxisInk);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rcFrame.left, map.ptOrigin.y);
    pDC->LineTo(rcFrame.right, map.ptOrigin.y);
    pDC->MoveTo(map.ptOrigin.x, rcFrame.top);
    pDC->LineTo(map.ptOrigin.x, rcFrame.bottom);
    // A pen still selected in a DC cannot be deleted, so the old one goes back before this one
    // leaves scope.
    pDC->SelectObject(pOld);
}

// A point shows as a dot of this radius in pixels.
constexpr int kPointDotRadius = 3;

BOOL IsFinite(const DPOINT& d)
{
    return std::isfinite(d.x) && std::isfinite(d.y);
}

void DrawShape(CDC* pDC, const PgAxisMapping& map, const AgPreviewShape& shape)
{
    if (!IsFinite(shape.pt1) || !IsFinite(shape.pt2))
        return;
    CPen pen(PS_SOLID, 1, kCurveInk);
    CBrush ink(kCurveInk);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const POINT a = FramePoint(map, shape.pt1);
    switch (shape.nKind) {
    case AgPreviewShape::kSegment: {
        const POINT b = FramePoint(map, shape.pt2);
        pDC->MoveTo(a.x, a.y);
        pDC->LineTo(b.x, b.y);
        break;
    }
    case AgPreviewShape::kEllipse: {
        // pt2 holds the half axes here, not a second point. Centre (1, 2) with half axes 3 and 1
        // gives the corners (-2, 3) and (4, 1).
        const POINT topLeft = FramePoint(map, DPOINT{shape.pt1.x - shape.pt2.x, shape.pt1.y + shape.pt2.y});
        const POINT bottomRight = FramePoint(map, DPOINT{shape.pt1.x + shape.pt2.x, shape.pt1.y - shape.pt2.y});
        pDC->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        break;
    }
    case AgPreviewShape::kPoint:
        pDC->SelectObject(&ink);
        // Ellipse leaves out the right and bottom edges, hence the + 1: radius 3 covers 7 pixels,
        // from -3 to +3.
        pDC->Ellipse(a.x - kPointDotRadius, a.y - kPointDotRadius, a.x + kPointDotRadius + 1, a.y + kPointDotRadius + 1);
        break;
    case AgPreviewShape::kNone: break;
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void DrawCurvePath(CDC* pDC, const PgAxisMapping& map, const CPgInterface& curve)
{
    CPen pen(PS_SOLID, 1, kCurveInk);
    CPen* pOld = pDC->SelectObject(&pen);
    const DPOINT* pPoints = curve.GetPathPoints();
    const BYTE* pTypes = curve.GetPathTypes();
    for (int i = 0; i < curve.GetPathCount(); ++i) {
        const POINT pt = FramePoint(map, pPoints[i]);
        // The first point starts a figure whatever its type says, since there is no earlier point
        // to draw from. After it, a type other than a move draws a straight line.
        if (i == 0 || pTypes[i] == kPgPathMoveTo)
            pDC->MoveTo(pt.x, pt.y);
        else
            pDC->LineTo(pt.x, pt.y);
    }
    pDC->SelectObject(pOld);
}

CDocData* DocDataOf(CPgCollect* pBoard)
{
    CDocumentSite* pDoc = pBoard != nullptr ? pBoard->GetDocument() : nullptr;
    return pDoc != nullptr ? pDoc->GetDocData() : nullptr;
}

} // namespace ag_curve_page

void SetAgBoardImageRenderer(AgBoardImageRenderer pfnRenderer)
{
    ag_curve_page::g_pfnRenderer = pfnRenderer;
}

AgBoardImageRenderer GetAgBoardImageRenderer()
{
    return ag_curve_page::g_pfnRenderer;
}

IMPLEMENT_DYNAMIC(CAgCurvePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAgCurvePage, CPropertyPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAgCurvePage::CAgCurvePage(const CDialogTemplate* pTemplate, UINT nTemplateId) : CPropertyPage(pTemplate)
{
    m_nIDTemplate = nTemplateId;
}

CAgCurvePage::~CAgCurvePage() = default;

void CAgCurvePage::InitCreation(CPgCollect* pBoard)
{
    m_pBoard = pBoard;
    m_pElement = nullptr;
    m_bEditing = FALSE;
}

void CAgCurvePage::InitEditing(CPgInterface* pElement)
{
    m_pElement = pElement;
    m_pBoard = pElement != nullptr ? pElement->GetBoard() : nullptr;
    m_bEditing = TRUE;
}

// The page keeps the pointer, so the value must live as long as the page, as a member of a derived
// page does.
void CAgCurvePage::AddNumberField(UINT nID, double* pValue)
{
    m_arrFields.push_back(NumberField{nID, pValue});
}

const CAgCurvePage::NumberField* CAgCurvePage::FindNumberField(UINT nID) const
{
    const auto it = std::find_if(m_arrFields.begin(), m_arrFields.end(), [nID](const NumberField& f) { return f.nID == nID; });
    return it != m_arrFields.end() ? &*it : nullptr;
}

void CAgCurvePage::ExchangeNumberFields(CDataExchange* pDX)
{
    for (const NumberField& field : m_arrFields)
        DDX_Text(pDX, static_cast<int>(field.nID), *field.pValue);
}

void CAgCurvePage::DoDataExchange(CDataExchange* pDX)
{
    // Filling an edit sends EN_CHANGE, and OnChangeParam reads all registered fields. Without the
    // flag, filling the first of three edits would read the other two while still empty and set
    // their values to 0 before they are shown.
    CAgExchangeScope exchanging(m_bExchanging);
    CPropertyPage::DoDataExchange(pDX);
    ExchangeFields(pDX);
}

double CAgCurvePage::ParseFieldText(const CString& strText)
{
    // Where the number ends is not checked, so half-typed text raises no prompt.
    LPCWSTR pszEnd = nullptr;
    return strText.IsEmpty() ? 0.0 : WcsToDouble(strText, &pszEnd);
}

void CAgCurvePage::OnChangeParam()
{
    for (const NumberField& field : m_arrFields) {
        CString strText;
        GetDlgItemText(static_cast<int>(field.nID), strText);
        *field.pValue = ParseFieldText(strText);
    }
    InvalidateCurvePreview();
}

BOOL CAgCurvePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE && FindNumberField(LOWORD(wParam)) != nullptr) {
        if (!m_bExchanging)
            OnChangeParam();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

CRect CAgCurvePage::GetPreviewRect() const
{
    CRect rc(0, 0, 0, 0);
    CWnd* pFrame = m_hWnd != nullptr ? GetDlgItem(IDC_AG_PREVIEW_FRAME) : nullptr;
    if (pFrame == nullptr)
        return rc;
    // The frame's client coordinates start at 0, 0, so they go through the screen to become the
    // page's.
    pFrame->GetClientRect(&rc);
    pFrame->ClientToScreen(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CAgCurvePage::InvalidateCurvePreview()
{
    const CRect rc = GetPreviewRect();
    if (!rc.IsRectEmpty())
        InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CAgCurvePage::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void CAgCurvePage::DrawPreview(CDC* pDC)
{
    const CRect rcFrame = GetPreviewRect();
    if (pDC == nullptr || rcFrame.IsRectEmpty())
        return;
    // Comes before the test below, so a page that cannot preview still shows a cleared frame.
    pDC->Rectangle(&rcFrame);
    if (!CanDrawPreview())
        return;
    ag_curve_page::CFrameClip clip(pDC, rcFrame);
    if (m_pBoard == nullptr)
        RenderWithoutBoard(pDC, rcFrame);
    else
        RenderTarget(pDC, rcFrame);
}

std::unique_ptr<CPgBase> CAgCurvePage::CreatePreviewElement()
{
    const int nType = GetPreviewTypeId();
    // Type 0 stands for a page with no curve element to make.
    if (nType == 0)
        return nullptr;
    auto pHandle = std::make_unique<CPgBase>();
    std::unique_ptr<CPgInterface> pImpl = CreatePgImplementation(nType, pHandle.get());
    if (pImpl == nullptr)
        return nullptr;
    pHandle->AttachImpl(std::move(pImpl));
    return pHandle;
}

void CAgCurvePage::ComputeTarget(CPgInterface* pTarget)
{
    pTarget->ComputePath();
}

// No board: the curve is made from the page's values in a temporary element, computed for the
// frame's own coordinate system and drawn over its axes.
void CAgCurvePage::RenderWithoutBoard(CDC* pDC, const CRect& rcFrame)
{
    const PgAxisMapping map = ag_curve_page::FrameMapping(rcFrame);
    ag_curve_page::DrawAxes(pDC, rcFrame, map);
    const AgPreviewShape shape = GetPreviewShape();
    // A shape needs no element, so it is drawn at once and the curve steps are skipped.
    if (shape.nKind != AgPreviewShape::kNone) {
        ag_curve_page::DrawShape(pDC, map, shape);
        return;
    }
    std::unique_ptr<CPgBase> pElement = CreatePreviewElement();
    // Only the curves of a coordinate system compute their path for a mapping alone.
    CPgInterface* pTarget = dynamic_cast<CPgAgIFBase*>(PgImplOf(pElement.get()));
    if (pTarget == nullptr)
        return;
    // Has to exist before ComputeTarget and outlive it, since the path is computed for this
    // mapping.
    const CPgAgPreviewMapping preview(map);
    WriteValuesInto(pTarget);
    ComputeTarget(pTarget);
    ag_curve_page::DrawCurvePath(pDC, map, *pTarget);
}

void CAgCurvePage::RenderTarget(CDC* pDC, const CRect& rcFrame)
{
    // A preview consumes no object id of the document, whatever its element makes.
    CPgNextIdKeeper keepIds(ag_curve_page::DocDataOf(m_pBoard));
    // Declared after keepIds, so it is destroyed first: the temporary element leaves the board
    // before the keeper ends.
    std::unique_ptr<ag_curve_page::CPreviewElement> pTemporary;
    CPgInterface* pTarget = m_pElement;
    if (!m_bEditing) {
        pTemporary = std::make_unique<ag_curve_page::CPreviewElement>(m_pBoard, CreatePreviewElement());
        pTarget = pTemporary->Impl();
    }
    if (pTarget == nullptr)
        return;
    // When editing, the values go into the board's real element, not a copy.
    WriteValuesInto(pTarget);
    // Comes before ComputeTarget because the path is computed for the board's mapping.
    m_pBoard->UpdateMapping();
    ComputeTarget(pTarget);
    // The temporary element is still in the board's lists here, so it is drawn together with the
    // rest of the board.
    if (AgBoardImageRenderer pfnRender = GetAgBoardImageRenderer())
        pfnRender(m_pBoard, pDC, rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height());
}
