// Drawing a picture of a board: its image turned into its corners (a GIF playing its frames
// while a show runs), a crossed box while the view hides pictures, a black area for the mask,
// and the frame; the same image in the corners of a polygon copied from a picture.

#include "Pg/shapes/PgPictureIF.h"

#include <numbers>

#include "Pg/PgView.h"
#include "graphics/GifPlayer.h"
#include "graphics/ImageRoutines.h"
#include "graphics/Picture.h"
#include "graphics/PictureRef.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"

namespace pg_picture_draw {

constexpr int kFullTurn = 36000;
constexpr BYTE kOpaque = 255;

int IntoTurn(int nAngle)
{
    const int a = nAngle % kFullTurn;
    return a < 0 ? a + kFullTurn : a;
}

double ToRadians(int nAngle)
{
    return nAngle * std::numbers::pi / 18000.0;
}

// The corners, the centre of corners 0 and 2 and the bounding rectangle, in device pixels.
struct DeviceCorners {
    POINT corners[4] = {};
    POINT centre = {0, 0};
    RECT rcBound = {0, 0, 0, 0};
};

DeviceCorners ToDevice(const POINT* pCorners, const RECT& rcBound, int nContext)
{
    DeviceCorners device;
    std::copy(pCorners, pCorners + 4, device.corners);
    MidpointRounded(&device.centre, pCorners[0], pCorners[2]);
    device.rcBound = rcBound;
    PgDocToDevice(device.corners, 4, nContext);
    PgDocToDevice(&device.centre, 1, nContext);
    PgDocToDeviceRects(&device.rcBound, 1, nContext);
    return device;
}

// The quadrilateral with the DC's pen and brush, and its two diagonals.
void DrawCrossedBox(CDC* pDC, const POINT* pCorners)
{
    pDC->Polygon(pCorners, 4);
    pDC->MoveTo(pCorners[0]);
    pDC->LineTo(pCorners[2]);
    pDC->MoveTo(pCorners[1]);
    pDC->LineTo(pCorners[3]);
}

BOOL ShowsPictures(CDC* pDC)
{
    return pDC->IsPrinting() || IsPictureDisplayOn();
}

void FillBlack(CDC* pDC, const POINT* pCorners, int nContext)
{
    POINT device[4];
    std::copy(pCorners, pCorners + 4, device);
    PgDocToDevice(device, 4, nContext);
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(BLACK_BRUSH);
    pDC->Polygon(device, 4);
}

// The image stretched into the bounding box of the corners turned back by nTurn about their
// centre, and drawn turned by nTurn; a failure to read or draw it leaves the frame alone.
void DrawTurnedImage(CDC* pDC, LPCWSTR pszPath, const DeviceCorners& device, POINT ptCentre, int nTurn, BYTE byOpacity)
{
    POINT upright[4];
    RotatePointsInt(ptCentre, device.corners, -ToRadians(nTurn), upright, 4);
    RECT rcImage{};
    BoundingRectOfPoints(upright, 4, &rcImage);
    (void)DrawImageFileWithAlpha(pDC, pszPath, rcImage, static_cast<double>(nTurn), byOpacity);
}

} // namespace pg_picture_draw

void CPgPictureIF::DrawFrame(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const SFillStyle saved = m_fillStyle;
    m_fillStyle.nType = kFillNone;
    m_fillStyle.bPattern = 0;
    CPgPolygonIFBase::DrawShape(pDC, pMapper, nFlags);
    m_fillStyle = saved;
}

void CPgPictureIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace pg_picture_draw;
    if (pDC == nullptr || GetVertexCount() != 4)
        return;
    m_pPicture->RefreshGifState();
    POINT corners[4];
    GetVertexPositions(corners);
    const DeviceCorners device = ToDevice(corners, BoundRect(), GetBoardViewContext());
    LPCWSTR pszPath = m_pPicture->GetFilePath();
    if (!ShowsPictures(pDC)) {
        DrawCrossedBox(pDC, device.corners);
    } else if (pszPath != nullptr) {
        CGifPlayer* pPlayer = m_pPicture->IsGif() ? m_pPicture->GetGifPlayer() : nullptr;
        if (pPlayer != nullptr && PgIsShowPlaying()) {
            if (!pPlayer->IsStarted()) {
                if (pPlayer->Load(pszPath, device.corners))
                    pPlayer->SetStartTime(GetTickCount());
            } else {
                pPlayer->SetCorners(device.corners);
            }
            (void)pPlayer->DrawFrame(pDC, GetTickCount());
        } else {
            if (pPlayer != nullptr)
                pPlayer->Free();
            DrawTurnedImage(pDC, pszPath, device, device.centre, IntoTurn(GetRotation()),
                            static_cast<BYTE>(kOpaque - GetTransparency()));
        }
    }
    DrawFrame(pDC, pMapper, nFlags);
}

// The mask: the frame with no fill, then the whole picture as a black area.
void CPgPictureIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr || GetVertexCount() != 4)
        return;
    DrawFrame(pDC, pMapper, nFlags);
    POINT corners[4];
    GetVertexPositions(corners);
    pg_picture_draw::FillBlack(pDC, corners, GetBoardViewContext());
}

void DrawPictureInPolygon(CPgPolygonIFBase* pPolygon, LPCWSTR pszPath, CDC* pDC, CUnitMapper* pMapper, int nFlags,
                          const POINT* pCorners, const RECT& rcBound, int nExtraAngle, const CPgPictureIF* pSource)
{
    using namespace pg_picture_draw;
    if (pPolygon == nullptr || pDC == nullptr || pCorners == nullptr)
        return;
    const int nContext = pPolygon->GetBoardViewContext();
    if (PgIsMaskRenderDrawing()) {
        FillBlack(pDC, pCorners, nContext);
        return;
    }
    const DeviceCorners device = ToDevice(pCorners, rcBound, nContext);
    if (!ShowsPictures(pDC)) {
        DrawCrossedBox(pDC, device.corners);
    } else if (pszPath != nullptr && pSource != nullptr) {
        // Turned back by a about the corners' centre and drawn at -a: the image keeps the
        // source's turn less the copy's own.
        const int a = IntoTurn(nExtraAngle - pSource->GetRotation());
        POINT ptCentre{};
        MidpointRounded(&ptCentre, device.corners[0], device.corners[2]);
        const BYTE t = pPolygon->GetFillStyle()->bTransparent;
        DrawTurnedImage(pDC, pszPath, device, ptCentre, IntoTurn(-a), static_cast<BYTE>(kOpaque - t));
    }
    const SFillStyle saved = *pPolygon->GetFillStyle();
    SFillStyle frame = saved;
    frame.nType = kFillNone;
    frame.bPattern = 0;
    pPolygon->SetFillStyle(&frame);
    pPolygon->CPgPolygonIFBase::DrawShape(pDC, pMapper, nFlags);
    pPolygon->SetFillStyle(&saved);
}
