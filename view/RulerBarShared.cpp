/*
 * Keeps one process-wide set of ruler resources: the number font's metrics and the marker bitmaps
 * drawn from a table of outlines. Construction and each later Rebuild take the same path: measure
 * the font, delete the old bitmaps, draw new ones in the current colours. Callers look a bitmap up
 * by id and the set keeps ownership of it. The guide line is drawn straight onto the screen in an
 * inverting mode, so showing and hiding are the same drawing, and a flag records which of the two
 * comes next.
 */
#include "view/RulerBarShared.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WinUser.h"
#include "view/UiResources.h"

namespace ruler_shared {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One marker outline in its own cell, top row first.
struct MarkerShape {
    UINT nID;
    int cx;
    int cy;
    // Zero skips the polygon and leaves the plain background, as kRulerPicTab does.
    int nPoints;
    POINT arrPoints[6];
};

// Pictures: the shapes filled in the face colour and outlined; masks: the same shapes in black
// on white, so the mask clears the shape and the picture is then XORed into it.
constexpr MarkerShape kShapes[] = {
    {kRulerPicIndent, 9, 8, 5, {{4, 0}, {8, 4}, {8, 7}, {0, 7}, {0, 4}}},
    {kRulerMaskIndentId, 9, 8, 5, {{4, 0}, {8, 4}, {8, 7}, {0, 7}, {0, 4}}},
    {kRulerPicFirstIndent, 9, 8, 5, {{0, 0}, {8, 0}, {8, 3}, {4, 7}, {0, 3}}},
    {kRulerMaskFirstIndentId, 9, 8, 5, {{0, 0}, {8, 0}, {8, 3}, {4, 7}, {0, 3}}},
    {kRulerPicBox, 9, 6, 4, {{0, 0}, {8, 0}, {8, 5}, {0, 5}}},
    {kRulerMaskBoxId, 9, 6, 4, {{0, 0}, {8, 0}, {8, 5}, {0, 5}}},
    {kRulerPicTab, 7, 7, 0, {}},
    {kRulerMaskTabLeft, 7, 7, 6, {{0, 0}, {1, 0}, {1, 5}, {6, 5}, {6, 6}, {0, 6}}},
    {kRulerMaskTabRight, 7, 7, 6, {{5, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 5}, {5, 5}}},
    {kRulerMaskTabCentre, 7, 7, 4, {{3, 0}, {3, 5}, {6, 5}, {0, 5}}},
    {kRulerMaskTabDecimal, 7, 7, 6, {{0, 0}, {1, 0}, {1, 5}, {6, 5}, {6, 6}, {0, 6}}},
};
// Must match kPictureCount: MakePictures runs to that bound and would read past the end of a
// shorter table.
static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == 11);

// Decides by exclusion, so a new picture id has to be added here or it is drawn black on white
// like a mask.
bool IsMask(UINT nID)
{
    return nID != kRulerPicIndent && nID != kRulerPicFirstIndent && nID != kRulerPicBox && nID != kRulerPicTab;
}

HBITMAP DrawShape(HDC hScreen, const MarkerShape& shape)
{
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, shape.cx, shape.cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    if (hBitmap == nullptr || hDC == nullptr) {
        if (hDC != nullptr)
            ::DeleteDC(hDC);
        return hBitmap;
    }
    // The previous bitmap is put back before DeleteDC, because a bitmap still selected into a DC
    // cannot be deleted.
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    const bool bMask = IsMask(shape.nID);
    const RECT rc = {0, 0, shape.cx, shape.cy};
    // Black around a picture leaves the target unchanged under XOR; white around a mask does the
    // same under AND.
    HBRUSH hBackground = ::CreateSolidBrush(bMask ? kWhite : kBlack);
    ::FillRect(hDC, &rc, hBackground);
    ::DeleteObject(hBackground);
    if (shape.nPoints > 0) {
        const UiResources& ui = GetUiResources();
        HPEN hPen = ::CreatePen(PS_SOLID, 1, bMask ? kBlack : ui.m_clrBtnText);
        HBRUSH hFill = ::CreateSolidBrush(bMask ? kBlack : ui.m_clrBtnFace);
        HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, hFill);
        ::Polygon(hDC, shape.arrPoints, shape.nPoints);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hFill);
        ::DeleteObject(hPen);
    }
    // The decimal marker has the same outline as the left tab; this extra dot tells them apart.
    if (shape.nID == kRulerMaskTabDecimal)
        ::SetPixel(hDC, 4, 2, kBlack);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteDC(hDC);
    return hBitmap;
}

} // namespace
} // namespace ruler_shared

CRulerShared& CRulerShared::Get()
{
    static CRulerShared s_shared;
    return s_shared;
}

CRulerShared::CRulerShared()
{
    Rebuild();
}

CRulerShared::~CRulerShared()
{
    DeletePictures();
}

void CRulerShared::Rebuild()
{
    // Handles obtained from GetPicture before this call are deleted below, so callers must not
    // keep them across a rebuild.
    MeasureFont();
    DeletePictures();
    MakePictures();
}

HFONT CRulerShared::GetNumberFont() const
{
    return GetUiResources().m_arrNumberFonts[0];
}

void CRulerShared::MeasureFont()
{
    // Without a DC the earlier metrics stay, which at first are zeros.
    HDC hDC = ::GetDC(nullptr);
    if (hDC == nullptr)
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, GetNumberFont());
    TEXTMETRICW tm{};
    if (::GetTextMetricsW(hDC, &tm)) {
        m_metrics.nAscent = tm.tmAscent;
        m_metrics.nAveWidth = tm.tmAveCharWidth;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
}

void CRulerShared::MakePictures()
{
    HDC hScreen = ::GetDC(nullptr);
    if (hScreen == nullptr)
        return;
    for (int i = 0; i < kPictureCount; ++i) {
        const ruler_shared::MarkerShape& shape = ruler_shared::kShapes[i];
        m_arrIds[i] = shape.nID;
        m_arrPictures[i] = {ruler_shared::DrawShape(hScreen, shape), shape.cx, shape.cy};
    }
    ::ReleaseDC(nullptr, hScreen);
}

void CRulerShared::DeletePictures()
{
    for (RulerPicture& picture : m_arrPictures) {
        if (picture.hBitmap != nullptr)
            ::DeleteObject(picture.hBitmap);
        // Cleared so that no deleted handle remains if MakePictures then gets no screen DC.
        picture = {};
    }
}

// The record is a copy, but its bitmap still belongs to the set.
RulerPicture CRulerShared::GetPicture(UINT nID) const
{
    for (int i = 0; i < kPictureCount; ++i)
        if (m_arrIds[i] == nID)
            return m_arrPictures[i];
    return {};
}

void CRulerShared::DrawGuide() const
{
    // The null window gives the whole screen, so the guide's end points are screen coordinates.
    HDC hDC = ::GetDC(nullptr);
    if (hDC == nullptr)
        return;
    // A black pen under plain XOR would change nothing; NOT-XOR inverts the dots, and drawing
    // the line twice still gives the screen back.
    const int nOldRop = ::SetROP2(hDC, R2_NOTXORPEN);
    // Opaque mode would also paint the gaps between the dots.
    const int nOldBkMode = ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldPen = ::SelectObject(hDC, GetUiResources().m_hpenDotted);
    ::MoveToEx(hDC, m_ptGuideFrom.x, m_ptGuideFrom.y, nullptr);
    ::LineTo(hDC, m_ptGuideTo.x, m_ptGuideTo.y);
    ::SelectObject(hDC, hOldPen);
    ::SetBkMode(hDC, nOldBkMode);
    ::SetROP2(hDC, nOldRop);
    ::ReleaseDC(nullptr, hDC);
}

void CRulerShared::ShowGuideLine(CPoint ptFrom, CPoint ptTo)
{
    // The old line has to be drawn over at its old end points before they are replaced, or it
    // would stay on the screen.
    if (m_bGuideShown)
        HideGuideLine();
    m_ptGuideFrom = ptFrom;
    m_ptGuideTo = ptTo;
    DrawGuide();
    m_bGuideShown = TRUE;
}

void CRulerShared::HideGuideLine()
{
    // Drawing without a visible line would make one appear instead of removing it.
    if (!m_bGuideShown)
        return;
    DrawGuide();
    m_bGuideShown = FALSE;
}
