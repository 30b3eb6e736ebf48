#pragma once
// The data behind a DC handle: the selected objects, the drawing state that SaveDC keeps, the
// coordinate mapping, the clip region (device pixels), the open path and, for printers, the job.
// Only the drawing layer includes this header.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/Region.h"

class CBitmapData;
class CPixelBuffer;
class CPrintJob;
struct RasterClip;
struct PrinterMetrics;

enum class DCKind { Memory, Screen, Printer, Information, Buffer };

// A path as the DC records it: device points and PT_ types.
struct DCPath {
    enum class State { None, Open, Closed };
    State m_state = State::None;
    std::vector<POINT> m_arrPoints;
    std::vector<BYTE> m_arrTypes;
    bool m_bFigureOpen = false;  // a MOVETO has started a figure that later points extend

    void Clear()
    {
        m_arrPoints.clear();
        m_arrTypes.clear();
        m_bFigureOpen = false;
    }
};

// Everything SaveDC saves and RestoreDC brings back.
struct DCState {
    HGDIOBJ m_hPen = nullptr;
    HGDIOBJ m_hBrush = nullptr;
    HGDIOBJ m_hFont = nullptr;
    HGDIOBJ m_hBitmap = nullptr;
    HGDIOBJ m_hPalette = nullptr;
    COLORREF m_crBk = RGB(255, 255, 255);
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crDCBrush = RGB(255, 255, 255);
    COLORREF m_crDCPen = RGB(0, 0, 0);
    int m_nBkMode = OPAQUE;
    int m_nRop2 = R2_COPYPEN;
    int m_nPolyFillMode = ALTERNATE;
    int m_nStretchMode = BLACKONWHITE;
    int m_nArcDirection = AD_COUNTERCLOCKWISE;
    int m_nGraphicsMode = GM_COMPATIBLE;
    UINT m_nTextAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int m_nCharExtra = 0;
    float m_fMiterLimit = 10.0f;
    POINT m_ptBrushOrg{0, 0};
    POINT m_ptCurrent{0, 0};
    int m_nMapMode = MM_TEXT;
    POINT m_ptViewportOrg{0, 0};
    SIZE m_szViewportExt{1, 1};
    POINT m_ptWindowOrg{0, 0};
    SIZE m_szWindowExt{1, 1};
    std::optional<CRegion> m_clip;  // device pixels; none means the whole surface
    DCPath m_path;
};

class CDCData : public CGdiObjectData {
public:
    explicit CDCData(DCKind kind);
    ~CDCData() override;

    // The pixels drawn into; null for an information context or a printer outside a page.
    CPixelBuffer* Target() const;
    CBitmapData* SelectedBitmap() const;
    bool IsMonoTarget() const;
    int DeviceWidth() const;
    int DeviceHeight() const;
    // A printer DC's sheet: its job's, else the metrics printer DCs take by default.
    const PrinterMetrics& PrinterSheet() const;
    // A printer DC's resolution follows its job's sheet (a large sheet may have a lower one).
    void SyncPrinterResolution();

    // Logical to device mapping.
    bool IsIdentityScale() const
    {
        return m_state.m_nMapMode == MM_TEXT ||
               (m_state.m_szViewportExt.cx == m_state.m_szWindowExt.cx &&
                m_state.m_szViewportExt.cy == m_state.m_szWindowExt.cy);
    }
    POINT ToDevice(POINT pt) const;
    POINT ToDevice(int x, int y) const { return ToDevice(POINT{x, y}); }
    POINT ToLogical(POINT pt) const;
    double ScaleX() const;
    double ScaleY() const;
    // A logical length along x in device pixels (at least 1 when nLength is not 0).
    int LengthToDevice(int nLength) const;

    DCKind m_kind;
    DCState m_state;
    std::vector<DCState> m_arrSaved;
    CPixelBuffer* m_pExternal = nullptr;  // Buffer kind: pixels owned by the caller
    int m_nTechnology = DT_RASDISPLAY;
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    int m_nStylePosition = 0;  // where the dash pattern stands along connected lines
    std::unique_ptr<CPrintJob> m_pPrintJob;
    // A memory DC made like a printer DC answers that printer's sheet (a link, looked up).
    HDC m_hSheetSource = nullptr;
    // The clip the rasterizer last walked on this DC, kept while the clip and surface stay.
    mutable std::shared_ptr<const RasterClip> m_pRasterClip;

private:
    // What a memory DC draws into while the shared stock bitmap is selected: its own pixel, so
    // that the stock bitmap stays as start-up made it and any thread may create DCs.
    mutable std::unique_ptr<CPixelBuffer> m_pDefaultPixels;
};

CDCData* LookupDC(HDC hDC);

// The 1x1 mono bitmap every memory DC starts with.
HGDIOBJ GetDefaultBitmap();
// The pixels screen DCs draw into, made at the screen size on first use.
CPixelBuffer* GetScreenBuffer();
