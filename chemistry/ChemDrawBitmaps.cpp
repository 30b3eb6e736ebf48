#include "chemistry/ChemDrawBitmaps.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "chemistry/CDCollect.h"
#include "chemistry/CDTextIF.h"
#include "chemistry/ChemTemplatePalettes.h"
#include "chemistry/ChemTemplateTable.h"
#include "chemistry/ChemTemplateThumbnail.h"
#include "chemistry/StructureBuilder.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/File.h"
#include "platform/base/Path.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MFCToolBar.h"

namespace chem_draw_bitmaps {

constexpr int kPictureMargin = 2;
constexpr int kScreenDpi = 96;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
// A pixel darker than this (green channel) is ink in the monochrome strip.
constexpr int kInkThreshold = 200;
// The aromatic palette's strip holds the six templates after its cells too.
constexpr UINT kAromaticBitmap = 192;
constexpr int kAromaticExtraFirst = 45;
constexpr int kAromaticExtraLast = 50;
// The first drawing that measures a structure's ink, round its bounds at 100 %.
constexpr int kScratchPad = 8;
constexpr int kMaxScratch = 4096;
// A picture file is a few hundred kilobytes at most; anything larger is not ours.
constexpr ULONGLONG kMaxBitmapFileBytes = 4u << 20;

// A white 32-bit DIB section selected into a memory DC, top row first.
class CStripSurface {
public:
    CStripSurface(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        m_hBitmap = lumora::gdi::CreateDib32(cx, cy, &m_pBits);
        if (m_hBitmap == nullptr || !m_dc.Attach(::CreateCompatibleDC(nullptr)))
            return;
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        std::fill(m_pBits, m_pBits + static_cast<size_t>(cx) * static_cast<size_t>(cy), kWhite);
    }
    ~CStripSurface()
    {
        if (m_dc.m_hDC != nullptr) {
            ::SelectObject(m_dc.m_hDC, m_hOld);
            m_dc.DeleteDC();
        }
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
    }
    CStripSurface(const CStripSurface&) = delete;
    CStripSurface& operator=(const CStripSurface&) = delete;

    bool IsValid() const { return m_pBits != nullptr && m_dc.m_hDC != nullptr; }
    // The box of the pixels that are ink; empty when there are none.
    RECT InkBox() const
    {
        RECT rc{m_cx, m_cy, 0, 0};
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                if (IsInk(m_pBits[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)]))
                    rc = RECT{std::min<LONG>(rc.left, x), std::min<LONG>(rc.top, y), std::max<LONG>(rc.right, x + 1),
                              std::max<LONG>(rc.bottom, y + 1)};
        return rc;
    }
    static bool IsInk(DWORD dw) { return static_cast<int>((dw >> 8) & 0xFF) < kInkThreshold; }
    CDC* DC() { return &m_dc; }
    // The strip as a black and white BMP file.
    std::vector<BYTE> ToMonochromeBmp() const
    {
        std::vector<DWORD> arrPixels(static_cast<size_t>(m_cx) * static_cast<size_t>(m_cy));
        for (size_t i = 0; i < arrPixels.size(); ++i)
            arrPixels[i] = IsInk(m_pBits[i]) ? kBlack : kWhite;
        return EncodeBmp24(m_cx, m_cy, arrPixels);
    }

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// An empty structure of the document, destroyed with the holder.
struct StructureDeleter {
    void operator()(CCDCollect* p) const { DestroyDrawableObject(p); }
};
using StructurePtr = std::unique_ptr<CCDCollect, StructureDeleter>;

StructurePtr NewStructure(CDocumentSite* pDoc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = CCDCollect::kTypeId;
    return StructurePtr(dynamic_cast<CCDCollect*>(CreateDrawableObject(pDoc, &create)));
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

// Draws the structure's ink centred in the cell, scaled down to fill it less its margins
// (never up past 100 %). The structure's bounds hold room for its handles, so the ink is
// measured in a first drawing at 100 %.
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

// The templates a palette's strip shows, one per picture: 0 for a heading cell.
std::vector<int> StripTemplates(const ChemTemplatePalette& palette)
{
    std::vector<int> arr;
    for (const UINT nCell : palette.arrCells)
        arr.push_back(nCell != 0 ? static_cast<int>(nCell - kChemTemplateCommandBase) : 0);
    if (palette.nBitmap == kAromaticBitmap)
        for (int n = kAromaticExtraFirst; n <= kAromaticExtraLast; ++n)
            arr.push_back(n);
    return arr;
}

std::vector<BYTE> DrawPaletteStrip(CDocumentSite* pDoc, const ChemTemplatePalette& palette, int nBondLength)
{
    const std::vector<int> arrTemplates = StripTemplates(palette);
    const int nSide = palette.nPicture;
    CStripSurface surface(nSide * static_cast<int>(arrTemplates.size()), nSide);
    if (!surface.IsValid())
        return {};
    for (size_t i = 0; i < arrTemplates.size(); ++i) {
        if (arrTemplates[i] == 0)
            continue;
        StructurePtr pStructure = NewStructure(pDoc);
        if (pStructure == nullptr || !AddChemTemplate(pStructure.get(), arrTemplates[i], POINT{0, 0}, nBondLength))
            return {};
        const int x = nSide * static_cast<int>(i);
        DrawFitted(pStructure.get(), surface.DC(), RECT{x, 0, x + nSide, nSide});
    }
    return surface.ToMonochromeBmp();
}

std::vector<BYTE> DrawLabelStrip(CDocumentSite* pDoc)
{
    CStripSurface surface(kChemLabelPictureWidth * kLabelPresetCount, kChemLabelPictureHeight);
    if (!surface.IsValid())
        return {};
    for (int i = 0; i < kLabelPresetCount; ++i) {
        CString strText, strCodes;
        StructurePtr pStructure = NewStructure(pDoc);
        if (pStructure == nullptr || !GetLabelPreset(i, &strText, &strCodes))
            return {};
        CStructureBuilder builder(pStructure.get());
        builder.AddLabel(builder.AddAtom(POINT{0, 0}), strText, strCodes);
        builder.Finish();
        const int x = kChemLabelPictureWidth * i;
        DrawFitted(pStructure.get(), surface.DC(), RECT{x, 0, x + kChemLabelPictureWidth, kChemLabelPictureHeight});
    }
    return surface.ToMonochromeBmp();
}

// Each group's image: its first template in a few strokes, as small as a toolbar image.
std::vector<BYTE> DrawGroupStrip()
{
    const auto& arrPalettes = GetChemTemplatePalettes();
    CStripSurface surface(kChemGroupImageSize * static_cast<int>(arrPalettes.size()), kChemGroupImageSize);
    if (!surface.IsValid())
        return {};
    for (size_t i = 0; i < arrPalettes.size(); ++i) {
        const auto it = std::find_if(arrPalettes[i].arrCells.begin(), arrPalettes[i].arrCells.end(), [](UINT n) { return n != 0; });
        const ChemTemplateDef* pDef = it != arrPalettes[i].arrCells.end() ? FindChemTemplateDef(static_cast<int>(*it - kChemTemplateCommandBase)) : nullptr;
        const int x = kChemGroupImageSize * static_cast<int>(i);
        if (pDef == nullptr || !DrawChemTemplateThumbnail(surface.DC(), *pDef, RECT{x + 1, 1, x + kChemGroupImageSize - 1, kChemGroupImageSize - 1}, RGB(0, 0, 0)))
            return {};
    }
    return surface.ToMonochromeBmp();
}

std::vector<UINT> GroupCommands()
{
    std::vector<UINT> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back(palette.nCommand);
    return arr;
}

std::vector<BYTE> ReadWholeFile(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return {};
    const ULONGLONG nLength = file.GetLength();
    if (nLength == 0 || nLength > kMaxBitmapFileBytes)
        return {};
    std::vector<BYTE> arr(static_cast<size_t>(nLength));
    if (file.Read(arr.data(), static_cast<UINT>(nLength)) != nLength)
        return {};
    return arr;
}

} // namespace chem_draw_bitmaps

std::vector<UINT> GetChemDrawBitmapIds()
{
    std::vector<UINT> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back(palette.nBitmap);
    arr.push_back(kIdbChemLabelGroups);
    arr.push_back(kIdrChemTemplateGroups);
    return arr;
}

std::vector<ChemDrawBitmap> DrawChemDrawBitmaps(CDocumentSite* pDoc, int nBondLength)
{
    using namespace chem_draw_bitmaps;
    std::vector<ChemDrawBitmap> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back({palette.nBitmap, DrawPaletteStrip(pDoc, palette, nBondLength)});
    arr.push_back({kIdbChemLabelGroups, DrawLabelStrip(pDoc)});
    arr.push_back({kIdrChemTemplateGroups, DrawGroupStrip()});
    if (std::any_of(arr.begin(), arr.end(), [](const ChemDrawBitmap& b) { return b.arrBmp.empty(); }))
        return {};
    return arr;
}

CString ChemDrawBitmapFileName(UINT nID)
{
    CString str;
    str.Format(u"%s/%u.bmp", kChemBitmapFolder, nID);
    return str;
}

int RegisterChemDrawBitmaps()
{
    using namespace chem_draw_bitmaps;
    static const int s_nFound = [] {
        // The bytes stay for the run, as the resource table keeps pointers to them.
        static std::vector<std::vector<BYTE>> s_arrFiles;
        static std::vector<BitmapResourceEntry> s_arrEntries;
        for (const UINT nID : GetChemDrawBitmapIds()) {
            std::vector<BYTE> arrBytes = ReadWholeFile(lumora::ProgramFolder() + u"/" + ChemDrawBitmapFileName(nID));
            if (arrBytes.empty())
                continue;
            // A moved vector keeps its bytes where they are.
            s_arrFiles.push_back(std::move(arrBytes));
            s_arrEntries.push_back({nID, s_arrFiles.back().data(), s_arrFiles.back().size()});
        }
        LumoraRegisterBitmaps(s_arrEntries.data(), s_arrEntries.size());
        const std::vector<UINT> arrGroups = GroupCommands();
        LumoraRegisterToolBarResource(kIdrChemTemplateGroups, arrGroups.data(), arrGroups.size(), kChemGroupImageSize,
                                      kChemGroupImageSize);
        return static_cast<int>(s_arrEntries.size());
    }();
    return s_nFound;
}
