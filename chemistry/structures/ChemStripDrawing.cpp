#include "chemistry/structures/ChemStripDrawing.h"

#include <algorithm>

#include "chemistry/structures/CDCollect.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/Gdi.h"

namespace chem_strip_drawing {

namespace {

constexpr int kPictureMargin = 2;
constexpr int kScreenDpi = 96;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
// A pixel darker than this (green channel) is ink.
constexpr int kInkThreshold = 200;
// The first drawing that measures a structure's ink, round its bounds at 100 %.
constexpr int kScratchPad = 8;
constexpr int kMaxScratch = 4096;

DWORD PixelOf(COLORREF clr)
{
    return (DWORD(GetRValue(clr)) << 16) | (DWORD(GetGValue(clr)) << 8) | GetBValue(clr);
}

// Draws the structure at the zoom with the logical point ptCentre at the device point ptAt,
// clipped to the device rectangle, with the active view's converter at the same scale so that
// its labels take their size from it.
void DrawAt(CCDCollect* pStructure, CDC* pDC, int nZoom, POINT ptCentre, POINT ptAt, const RECT& rcClip)
{
    CUnitMapper mapper;
    mapper.SetResolution(kScreenDpi, kScreenDpi);
    mapper.SetZoom(nZoom);
    const CUnitMapper saved(*GetUnitConverter(0));
    SetUnitConverter(mapper, 0);
    mapper.LogicalToDevicePoints(&ptCentre, 1);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClip);
    pDC->SetViewportOrg(ptAt.x - ptCentre.x, ptAt.y - ptCentre.y);
    pStructure->Draw(pDC, &mapper, 0);
    pDC->RestoreDC(nSaved);
    SetUnitConverter(saved, 0);
}

} // namespace

CStripSurface::CStripSurface(int cx, int cy) : m_cx(cx), m_cy(cy)
{
    m_hBitmap = lumora::gdi::CreateDib32(cx, cy, &m_pBits);
    if (m_hBitmap == nullptr || !m_dc.Attach(::CreateCompatibleDC(nullptr)))
        return;
    m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    std::fill(m_pBits, m_pBits + static_cast<size_t>(cx) * static_cast<size_t>(cy), kWhite);
}

CStripSurface::~CStripSurface()
{
    if (m_dc.m_hDC != nullptr) {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
    }
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

RECT CStripSurface::InkBox() const
{
    RECT rc{m_cx, m_cy, 0, 0};
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x)
            if (IsInk(m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)]))
                rc = RECT{std::min<LONG>(rc.left, x), std::min<LONG>(rc.top, y), std::max<LONG>(rc.right, x + 1),
                          std::max<LONG>(rc.bottom, y + 1)};
    return rc;
}

bool CStripSurface::IsInk(DWORD dw)
{
    return static_cast<int>((dw >> 8) & 0xFF) < kInkThreshold;
}

std::vector<BYTE> CStripSurface::ToMonochromeBmp() const
{
    std::vector<DWORD> arrPixels(static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
    for (size_t i = 0; i < arrPixels.size(); ++i)
        arrPixels[i] = IsInk(m_pBits[i]) ? kBlack : kWhite;
    return EncodeBmp24(m_cx, m_cy, arrPixels);
}

std::vector<BYTE> CStripSurface::ToMaskedBmp(COLORREF clrMask) const
{
    const DWORD dwMask = PixelOf(clrMask);
    // Ink of the mask's own colour would show the bar through it; it takes the next darker grey.
    const DWORD dwNearMask = dwMask - std::min<DWORD>(dwMask & 0xFF, 1) * 0x010101;
    std::vector<DWORD> arrPixels(static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
    for (size_t i = 0; i < arrPixels.size(); ++i) {
        const DWORD dw = m_pBits[i] & 0xFFFFFF;
        arrPixels[i] = !IsInk(dw) ? dwMask : dw == dwMask ? dwNearMask : dw;
    }
    return EncodeBmp24(m_cx, m_cy, arrPixels);
}

void StructureDeleter::operator()(CCDCollect* p) const
{
    DestroyDrawableObject(p);
}

StructurePtr NewStructure(CDocumentSite* pDoc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = CCDCollect::kTypeId;
    return StructurePtr(dynamic_cast<CCDCollect*>(CreateDrawableObject(pDoc, &create)));
}

// The structure's bounds hold room for its handles, so the ink is measured in a first drawing
// at 100 %.
void DrawFitted(CCDCollect* pStructure, CDC* pDC, const RECT& rcCell)
{
    pStructure->RecomputeAll();
    const RECT rc = pStructure->GetBoundsRect();
    const POINT ptMiddle = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    CUnitMapper full;
    full.SetResolution(kScreenDpi, kScreenDpi);
    full.SetZoom(kDefaultZoom);
    RECT rcDevice = rc;
    full.LogicalToDeviceRects(&rcDevice, 1);
    const int cx = std::clamp<int>(rcDevice.right - rcDevice.left + 2 * kScratchPad, 1, kMaxScratch);
    const int cy = std::clamp<int>(rcDevice.bottom - rcDevice.top + 2 * kScratchPad, 1, kMaxScratch);
    CStripSurface scratch(cx, cy);
    if (!scratch.IsValid())
        return;
    DrawAt(pStructure, scratch.DC(), kDefaultZoom, ptMiddle, POINT{cx / 2, cy / 2}, RECT{0, 0, cx, cy});
    const RECT rcInk = scratch.InkBox();
    if (rcInk.right <= rcInk.left)
        return;
    const auto ZoomFor = [](LONG nCell, LONG nInk) {
        return ::MulDiv(std::max<int>(1, static_cast<int>(nCell) - 2 * kPictureMargin), kDefaultZoom, static_cast<int>(nInk));
    };
    const int nZoom = std::clamp(std::min(ZoomFor(rcCell.right - rcCell.left, rcInk.right - rcInk.left),
                                          ZoomFor(rcCell.bottom - rcCell.top, rcInk.bottom - rcInk.top)),
                                 kMinZoom, kDefaultZoom);
    // The middle of the ink, back in page units.
    POINT ptInk = {(rcInk.left + rcInk.right) / 2 - cx / 2, (rcInk.top + rcInk.bottom) / 2 - cy / 2};
    ptInk.x = ptMiddle.x + full.DeviceToLogicalLength(ptInk.x, kAxisX);
    ptInk.y = ptMiddle.y + full.DeviceToLogicalLength(ptInk.y, kAxisY);
    DrawAt(pStructure, pDC, nZoom, ptInk, POINT{(rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2}, rcCell);
}

} // namespace chem_strip_drawing
