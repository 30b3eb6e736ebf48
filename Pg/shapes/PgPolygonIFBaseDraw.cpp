// The polygon on the page: its fill under the sides, the squares on its vertices, its outline
// while it is dragged, and its property sheet.

#include "Pg/shapes/PgPolygonIFBase.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/PgView.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/FillStyle.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace pg_polygon_draw {

// Half the side of a vertex square, in device units. It is applied after PgDocToDevice, so the
// view's scale does not change it: a vertex at device (100, 50) gives Rectangle(96, 46, 104, 54).
constexpr int kControlHalfPixels = 4;
constexpr UINT kIdsFillPage = 1321;
constexpr UINT kIdsRotationPage = 1329;
constexpr int kFullTurn = 36000;

} // namespace pg_polygon_draw

void CPgPolygonIFBase::DrawFill(CDC* pDC)
{
    if (m_fillStyle.nType == kFillNone || m_arrVertices.empty())
        return;
    // The scratch buffer is shared by the drawing methods and converted to device units in place,
    // so its contents hold only until the next of them refills it.
    GetVertexPositions(m_arrScratch.data());
    PgDocToDevice(m_arrScratch.data(), GetVertexCount(), GetBoardViewContext());
    CBrush brush;
    if (!CreateStyleBrush(brush, m_fillStyle))
        return;
    // Declared after the brush and so destroyed before it: the DC gets its old brush back while
    // this one still exists.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&brush);
    // No outline here, since the sides are drawn separately in their own styles.
    pDC->SelectStockObject(NULL_PEN);
    // With 0 the gaps of a hatch are painted white over what lies beneath. With 1 the colours are
    // ANDed with the page: white leaves it unchanged, and yellow over cyan gives green. Other
    // values keep the DC's modes.
    if (m_fillStyle.bTransparent == 0) {
        pDC->SetBkMode(OPAQUE);
        pDC->SetROP2(R2_COPYPEN);
        pDC->SetBkColor(RGB(255, 255, 255));
    } else if (m_fillStyle.bTransparent == 1) {
        pDC->SetROP2(R2_MASKPEN);
    }
    pDC->Polygon(m_arrScratch.data(), GetVertexCount());
}

void CPgPolygonIFBase::DrawEdges(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    for (CPgBase* pEdge : m_arrEdges) {
        CPgInterface* pImpl = pEdge->GetImpl();
        if (pImpl == nullptr || pImpl->IsHidden())
            continue;
        // The vertices are never drawn as points: only the side itself.
        if (!PgIsMaskRenderDrawing()) {
            pImpl->DrawBody(pDC, pMapper, nFlags);
            continue;
        }
        // The segment's own style is adjusted in place for DrawBody and then put back; an exit
        // added in between would leave the adjusted style in the element.
        const LineAttr saved = *pImpl->GetLineStyle();
        LineAttr::AdjustForMaskRender(*pImpl->GetLineStyle());
        pImpl->DrawBody(pDC, pMapper, nFlags);
        *pImpl->GetLineStyle() = saved;
    }
}

void CPgPolygonIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The fill goes first, because it would otherwise cover the inner half of the sides.
    DrawFill(pDC);
    DrawEdges(pDC, pMapper, nFlags);
}

void CPgPolygonIFBase::DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawFill(pDC);
    DrawEdges(pDC, pMapper, nFlags);
}

void CPgPolygonIFBase::DrawControlPoints(CDC* pDC)
{
    using namespace pg_polygon_draw;
    if (m_arrVertices.empty())
        return;
    GetVertexPositions(m_arrScratch.data());
    PgDocToDevice(m_arrScratch.data(), GetVertexCount(), GetBoardViewContext());
    for (int i = 0; i < GetVertexCount(); ++i) {
        const POINT& pt = m_arrScratch[static_cast<size_t>(i)];
        pDC->Rectangle(pt.x - kControlHalfPixels, pt.y - kControlHalfPixels, pt.x + kControlHalfPixels,
                       pt.y + kControlHalfPixels);
    }
}

void CPgPolygonIFBase::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || m_arrVertices.empty())
        return;
    GetVertexPositions(m_arrScratch.data());
    PgDocToDevice(m_arrScratch.data(), GetVertexCount(), GetBoardViewContext());
    // Keeps the interior unfilled. The caller's pen draws the whole outline, including sides that
    // DrawEdges would skip as hidden.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polygon(m_arrScratch.data(), GetVertexCount());
    pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
}

void CPgPolygonIFBase::DrawOutlineOnTracker()
{
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
}

BOOL CPgPolygonIFBase::RunPropertySheet(CPropertyPage* pOwnPage, UINT nOwnTemplate, UINT nOwnCaption, int* pnAngle)
{
    using namespace pg_polygon_draw;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    linePage.Attach(&m_lineStyle, nullptr, nullptr);
    CFillBrushPage fillPage;
    fillPage.Attach(&m_fillStyle, nullptr);
    CPageRotateDlg rotatePage;
    int nAngle = GetRotation();
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsFillPage, 0, 0u);
    if (pOwnPage != nullptr)
        sheet.AddPage(pOwnPage, kAttribPageOther, nOwnTemplate, nOwnCaption, 0, 0u);
    if (IsRotatable())
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // SetStyles gets copies, so writing the members cannot change its input midway.
    const LineAttr line = m_lineStyle;
    const SFillStyle fill = m_fillStyle;
    SetStyles(&line, &fill);
    // The remainder keeps the sign of the angle, hence the correction below: -4500 becomes 31500,
    // and 40500 becomes 4500.
    const int a = nAngle % pg_polygon_draw::kFullTurn;
    *pnAngle = a < 0 ? a + pg_polygon_draw::kFullTurn : a;
    return TRUE;
}

int CPgPolygonIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    int nAngle = 0;
    if (!RunPropertySheet(nullptr, 0, 0, &nAngle))
        return 0;
    if (IsRotatable()) {
        // The sheet returns an absolute angle but RotateBy takes a difference: going from 3000 to
        // 4500 turns the polygon by 1500 about the reference point.
        RotateBy(nAngle - GetRotation(), m_ptRef.x, m_ptRef.y);
        RecomputeBoundRect();
    }
    return 1;
}
