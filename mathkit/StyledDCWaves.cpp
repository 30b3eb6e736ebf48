// Underlines of text runs and wave lines.
#include "mathkit/StyledDC.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "framework/UnitMapper.h"
#include "graphics/LineAttr.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "platform/gdi/DC.h"

namespace {

constexpr int kWavesCellPoints = 7;
constexpr int kWavesHalfArchPoints = 4;
constexpr int kWavesUnderlineKindShift = 3;
constexpr int kWavesUnderlineKindMask = 0x1F;

// Zero sets square ends; both values draw flat.
void WavesSetSquareEnds(LineAttr& style, BOOL bOn)
{
    style.dwPenFlags &= ~kPenEndCapMask;
    if (!bOn)
        style.dwPenFlags |= kPenEndCapSquare;
}

// One arch of a wave row in axis coordinates: up from (x0, yb) to the top and down to (x1, yb).
void WavesArchCell(int x0, int x1, int yt, int yb, POINT* p)
{
    const int q = (x1 - x0) / 4;
    p[0] = {x0, yb};
    p[1] = {x0 + q, yb};
    p[2] = {x0 + q, yt};
    p[3] = {(x0 + x1) / 2, yt};
    p[4] = {x1 - q, yt};
    p[5] = {x1 - q, yb};
    p[6] = {x1, yb};
}

} // namespace

void DrawTextUnderline(CDC* pDC, int nFontHeight, int nStyleWord, const CUnitMapper* pMapper, const RECT* prcRun,
                       BOOL bDownwards)
{
    if (!pDC || !pMapper || !prcRun)
        return;
    const int w = std::max(1, std::abs(nFontHeight) / 12);
    const int d = std::max(2, pMapper->LogicalToDeviceLength(w, kAxisY));
    const int s = bDownwards ? 1 : -1;
    const int nKind = (nStyleWord >> kWavesUnderlineKindShift) & kWavesUnderlineKindMask;
    const int bottom = prcRun->bottom;
    LineAttr style;
    WavesSetSquareEnds(style, FALSE);
    style.byDashType = kDashSolid;
    auto line = [&](int y) { DrawLineStyled(pDC, POINT{prcRun->left, y}, POINT{prcRun->right, y}, &style, FALSE); };
    auto wave = [&](int y, int nMinCell, int nHeight, int nMinHeight) {
        const SIZE size = {std::max(2 * d, nMinCell), std::max(nHeight, nMinHeight)};
        DrawWaveLine(pDC, POINT{prcRun->left, y}, POINT{prcRun->right, y}, size, &style);
    };
    // Kinds 5..14 come in pairs: the odd kind a thin line as kind 2, the even a thick one as 4.
    static constexpr BYTE kPairDash[] = {3, 2, 7, 9, 10};
    if (nKind >= 5 && nKind <= 14) {
        style.byDashType = kPairDash[(nKind - 5) / 2];
        const bool bThick = (nKind % 2) == 0;
        style.nWidth = static_cast<DWORD>(bThick ? 2 * w : w);
        line(bThick ? bottom + s * d : bottom + s * (d + 1) / 2);
        return;
    }
    switch (nKind) {
    case 2:
        style.nWidth = static_cast<DWORD>(w);
        line(bottom + s * (d + 1) / 2);
        break;
    case 3: {
        style.nWidth = static_cast<DWORD>(w);
        const int y1 = bottom + s * (d + 1) / 2;
        line(y1);
        line(y1 + s * d);
        break;
    }
    case 4:
        style.nWidth = static_cast<DWORD>(2 * w);
        line(bottom + s * d);
        break;
    case 15:
        style.nWidth = 10;
        wave(bottom + 2 * s * d, 4, d, 2);
        break;
    case 16:
        style.nWidth = 20;
        wave(bottom + 2 * s * d, 6, d, 3);
        break;
    case 17: {
        style.nWidth = 10;
        const int y1 = bottom + s * d;
        wave(y1, 4, 2 * d / 3, 2);
        wave(y1 + s * d, 4, 2 * d / 3, 2);
        break;
    }
    default:
        break;
    }
}

void DrawWaveLine(CDC* pDC, POINT ptA, POINT ptB, SIZE wave, const LineAttr* pStyle)
{
    if (!pDC || wave.cx == 0 || wave.cy == 0)
        return;
    const int L = TruncToInt(PointDistance(ptA, ptB));
    const int n = L / wave.cx;
    if (n <= 0)
        return;  // shorter than one cell: no whole arch fits
    const double step = static_cast<double>(L) / n;
    const int yt = ptA.y - wave.cy / 2, yb = ptA.y + wave.cy / 2;
    // One styled pen for the row; each cell is still its own Bezier chain.
    std::optional<StyledDC> styled;
    if (pStyle) {
        styled.emplace(pDC);
        styled->SetLineStyle(pStyle, ViewScale::ByView);
    }
    for (int i = 0; i <= n; ++i) {
        const int x0 = ptA.x + RoundToInt((i - 0.5) * step);
        const int x1 = ptA.x + RoundToInt((i + 0.5) * step);
        POINT cell[kWavesCellPoints];
        WavesArchCell(x0, x1, yt, yb, cell);
        const POINT* pShape = cell;
        int nPoints = kWavesCellPoints;
        if (i == 0) {
            // From A at mid height down to where the first whole arch starts.
            cell[0] = {ptA.x, ptA.y};
            cell[1] = {ptA.x + (x1 - x0) / 4, ptA.y};
            cell[2] = cell[5];
            cell[3] = cell[6];
            nPoints = kWavesHalfArchPoints;
        } else if (i == n) {
            // From where the last whole arch ends up to the end of the segment at mid height.
            cell[2] = {ptA.x + L - (x1 - x0) / 4, ptA.y};
            cell[3] = {ptA.x + L, ptA.y};
            nPoints = kWavesHalfArchPoints;
        }
        RotatePointsAlongSegment(ptA, ptB, cell, nPoints);
        if (styled) {
            styled->MoveTo(pShape[0]);
            for (int k = 1; k + 2 < nPoints; k += 3)
                styled->BezierTo(pShape + k);
            continue;
        }
        if (i == 0) {
            pDC->MoveTo(ptA);
            pDC->LineTo(pShape[0]);
        } else if (i == n) {
            pDC->MoveTo(ptB);
            pDC->LineTo(pShape[nPoints - 1]);
        }
        pDC->PolyBezier(pShape, nPoints);
    }
}
