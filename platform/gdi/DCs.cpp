// Device contexts: creation, selection, saved states and device capabilities.

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/PrintJob.h"
#include "platform/gdi/Printers.h"

namespace gdidcs {

// Every DCState in use, current or saved, owns one hold on each of its five handles. AddDC and
// SaveDC take those holds here, and each must later be given back through ReleaseState.
void RetainState(const DCState& s)
{
    CGdiHandleTable& table = CGdiHandleTable::Instance();
    for (HGDIOBJ h : {s.m_hPen, s.m_hBrush, s.m_hFont, s.m_hBitmap, s.m_hPalette})
        table.Retain(h);
}

// Gives back the holds of one state: DeleteDC calls it for the current state and each saved one,
// RestoreDC for each state it discards or overwrites. The list of handles has to match
// RetainState, or a hold leaks or is dropped twice.
void ReleaseState(const DCState& s)
{
    CGdiHandleTable& table = CGdiHandleTable::Instance();
    for (HGDIOBJ h : {s.m_hPen, s.m_hBrush, s.m_hFont, s.m_hBitmap, s.m_hPalette})
        table.ReleaseHold(h);
}

// Finishes a DC whose kind, resolution and technology the caller has already set: it selects the
// stock objects, takes their holds and hands ownership to the handle table. The state is filled
// and retained before the move because s refers into the object pDC still owns.
HDC AddDC(std::unique_ptr<CDCData> pDC)
{
    DCState& s = pDC->m_state;
    s.m_hPen = GetStockObject(BLACK_PEN);
    s.m_hBrush = GetStockObject(WHITE_BRUSH);
    s.m_hFont = GetStockObject(SYSTEM_FONT);
    s.m_hPalette = GetStockObject(DEFAULT_PALETTE);
    // The kind must be set by now, as only a memory DC starts with a bitmap. SelectBitmap likewise
    // refuses every other kind.
    if (pDC->m_kind == DCKind::Memory)
        s.m_hBitmap = GetDefaultBitmap();
    RetainState(s);
    return static_cast<HDC>(CGdiHandleTable::Instance().Add(std::move(pDC)));
}

// Compares the whole name and folds only ASCII lower case: "display" matches, "DISPLAY1" does not.
// A null name is no match.
bool IsDisplayName(LPCWSTR psz)
{
    static const char16_t kDisplay[] = u"DISPLAY";
    if (!psz)
        return false;
    int i = 0;
    for (; psz[i] && kDisplay[i]; ++i) {
        char16_t c = psz[i];
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != kDisplay[i])
            return false;
    }
    // The loop also ends when just one string runs out, so both must be at their terminator; this
    // rejects "DISP" and the empty string.
    return psz[i] == 0 && kDisplay[i] == 0;
}

// A name that is a port ("LPT1:", "FILE:") rather than a file the pages go to.
bool IsPortName(LPCWSTR psz)
{
    // The name must not be null, since a string_view cannot be built from a null pointer; CreateDC
    // tests for that first.
    std::u16string_view str(psz);
    // The slash test keeps a path that happens to end in a colon from being taken for a port:
    // "LPT1:" is one, "/tmp/out:" is not.
    return !str.empty() && str.back() == u':' && str.find(u'/') == std::u16string_view::npos;
}

// The printer a DC is made for: the named one, the default for no name. A name no printer
// has gets the layer's PDF printer, as every printer DC did before there was a list.
lumora::printers::PrinterInfo PrinterForDC(LPCWSTR pszDevice)
{
    // Null and the empty string both count as no name and lead to the first printer in the list.
    if (pszDevice && *pszDevice) {
        if (auto printer = lumora::printers::FindPrinter(pszDevice))
            return *printer;
        // Dereferenced without a test, so the printer list has to contain the PDF printer; the
        // last return likewise needs a list that is not empty.
        return *lumora::printers::FindPrinter(lumora::printers::kPdfPrinterName);
    }
    return lumora::printers::ListPrinters().front();
}

// A printer DC of kind (a DC or an information context) with the printer's sheet: the
// device mode's paper and orientation, or the printer's first paper. The layer's PDF printer
// without a device mode keeps the metrics SetPrinterMetrics gave.
std::unique_ptr<CDCData> MakePrinterDC(DCKind kind, LPCWSTR pszDevice, const void* pInitData)
{
    const lumora::printers::PrinterInfo printer = PrinterForDC(pszDevice);
    const auto* pDevMode = static_cast<const DEVMODEW*>(pInitData);
    const PrinterMetrics& device = CurrentPrinterMetrics();
    // The PDF printer leaves the current metrics only when a device mode is given; any other
    // printer gets a sheet from ChoosePaper even with a null device mode.
    const PrinterMetrics sheet = printer.bPdf && !pDevMode
                                     ? device
                                     : MetricsForPaper(lumora::printers::ChoosePaper(printer, pDevMode), device);
    auto pDC = std::make_unique<CDCData>(kind);
    pDC->m_nTechnology = DT_RASPRINTER;
    // The DC and its job take their resolution from the same sheet, so drawing coordinates and
    // page size agree.
    pDC->m_nDpiX = pDC->m_nDpiY = sheet.nDpi;
    pDC->m_pPrintJob = std::make_unique<CPrintJob>(sheet);
    pDC->m_pPrintJob->SetPrinter(printer);
    // dmCopies counts only when its bit is set in dmFields; otherwise the job keeps its own copy
    // count.
    if (pDevMode && (pDevMode->dmFields & DM_COPIES))
        pDC->m_pPrintJob->SetCopies(pDevMode->dmCopies);
    return pDC;
}

// Records which DC a bitmap is selected into, or clears the record with a null hDC. Stock bitmaps
// are skipped because many memory DCs hold the default bitmap at once, and a handle that is no
// bitmap is ignored.
void SetBitmapOwner(HGDIOBJ hBitmap, HDC hDC)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (pBitmap && !pBitmap->m_bStock)
        pBitmap->m_hSelectedDC = hDC;
}

}  // namespace gdidcs

// Makes a memory DC that takes technology and resolution from the model, so text and sizes come
// out as they would there. A null or unknown handle gives one with the screen's resolution
// instead.
HDC CreateCompatibleDC(HDC hDC)
{
    auto pDC = std::make_unique<CDCData>(DCKind::Memory);
    if (CDCData* pModel = hDC ? LookupDC(hDC) : nullptr) {
        pDC->m_nTechnology = pModel->m_nTechnology;
        pDC->m_nDpiX = pModel->m_nDpiX;
        pDC->m_nDpiY = pModel->m_nDpiY;
        // The memory DC gets no print job of its own, so it remembers the handle of the DC that
        // has one.
        if (pModel->m_pPrintJob)
            pDC->m_hSheetSource = hDC;
    } else {
        int nDpi = 96;
        GetScreenMetrics(nullptr, nullptr, &nDpi);
        pDC->m_nDpiX = pDC->m_nDpiY = nDpi;
    }
    return gdidcs::AddDC(std::move(pDC));
}

// Makes a screen DC when the driver is DISPLAY, or when the driver is null and the device is
// DISPLAY. Any other combination makes a printer DC, for which the driver name plays no further
// part.
HDC CreateDC(LPCWSTR pszDriver, LPCWSTR pszDevice, LPCWSTR pszOutput, const void* pInitData)
{
    if (gdidcs::IsDisplayName(pszDriver) || (!pszDriver && gdidcs::IsDisplayName(pszDevice))) {
        auto pDC = std::make_unique<CDCData>(DCKind::Screen);
        int nDpi = 96;
        GetScreenMetrics(nullptr, nullptr, &nDpi);
        pDC->m_nDpiX = pDC->m_nDpiY = nDpi;
        return gdidcs::AddDC(std::move(pDC));
    }
    auto pDC = gdidcs::MakePrinterDC(DCKind::Printer, pszDevice, pInitData);
    // A port name leaves the job's output as MakePrinterDC set it up; only a file name redirects
    // the pages.
    if (pszOutput && !gdidcs::IsPortName(pszOutput))
        SetPrintJobOutput(*pDC->m_pPrintJob, pszOutput);
    return gdidcs::AddDC(std::move(pDC));
}

// Chooses between screen and printer as CreateDC does, but the DC has the Information kind in both
// cases. pszOutput is ignored, so a printer information context never redirects its job's output.
HDC CreateIC(LPCWSTR pszDriver, LPCWSTR pszDevice, LPCWSTR pszOutput, const void* pInitData)
{
    if (gdidcs::IsDisplayName(pszDriver) || (!pszDriver && gdidcs::IsDisplayName(pszDevice))) {
        auto pDC = std::make_unique<CDCData>(DCKind::Information);
        GetScreenMetrics(nullptr, nullptr, &pDC->m_nDpiX);
        pDC->m_nDpiY = pDC->m_nDpiX;
        return gdidcs::AddDC(std::move(pDC));
    }
    return gdidcs::AddDC(gdidcs::MakePrinterDC(DCKind::Information, pszDevice, pInitData));
}

// Wraps pixels that the caller already has. The DC stores the pointer and copies nothing, so the
// buffer must stay alive as long as the DC draws to it. The resolution is the screen's whatever
// nTechnology says.
HDC CreateDCForBuffer(CPixelBuffer* pBuffer, int nTechnology)
{
    if (!pBuffer)
        return nullptr;
    auto pDC = std::make_unique<CDCData>(DCKind::Buffer);
    pDC->m_pExternal = pBuffer;
    pDC->m_nTechnology = nTechnology;
    int nDpi = 96;
    GetScreenMetrics(nullptr, nullptr, &nDpi);
    pDC->m_nDpiX = pDC->m_nDpiY = nDpi;
    return gdidcs::AddDC(std::move(pDC));
}

// Undoes AddDC, SaveDC and the selections: the job is aborted, the bitmap is freed for other DCs,
// all holds are given back and the handle leaves the table last. An unknown handle returns FALSE
// with nothing changed.
BOOL DeleteDC(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    if (pDC->m_pPrintJob)
        pDC->m_pPrintJob->Abort();
    // Only the current bitmap can name this DC as its owner, because SelectBitmap clears the owner
    // of the one it replaces. Without this the bitmap would keep a dead handle and could not be
    // selected into another DC.
    gdidcs::SetBitmapOwner(pDC->m_state.m_hBitmap, nullptr);
    // Each saved state has holds of its own: after two SaveDC calls every handle is released three
    // times in all, counting the current state.
    for (const DCState& s : pDC->m_arrSaved)
        gdidcs::ReleaseState(s);
    gdidcs::ReleaseState(pDC->m_state);
    return CGdiHandleTable::Instance().Remove(hDC) ? TRUE : FALSE;
}

CPixelBuffer* GetDCBuffer(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC ? pDC->Target() : nullptr;
}

BOOL IsMemoryDC(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC && pDC->m_kind == DCKind::Memory;
}

// Goes by technology and not by kind, so printer information contexts and memory DCs made
// compatible with a printer also count as printer DCs.
BOOL IsPrinterDC(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC && pDC->m_nTechnology == DT_RASPRINTER;
}

namespace gdidcs {

// Puts hNew in the slot and returns the previous handle, moving this state's hold from one to the
// other. Reselecting the same object changes no count.
HGDIOBJ Swap(HGDIOBJ& hSlot, HGDIOBJ hNew)
{
    HGDIOBJ hOld = hSlot;
    if (hOld == hNew)
        return hOld;
    CGdiHandleTable::Instance().Retain(hNew);
    hSlot = hNew;
    // Released last, when the slot no longer names the old object. The returned handle carries no
    // hold from this slot.
    CGdiHandleTable::Instance().ReleaseHold(hOld);
    return hOld;
}

// Selects a bitmap into a memory DC and returns the one it replaces. It returns null, with nothing
// changed, for other kinds of DC and for a bitmap that another DC has selected.
HGDIOBJ SelectBitmap(HDC hDC, CDCData& dc, CBitmapData& bitmap)
{
    if (dc.m_kind != DCKind::Memory)
        return nullptr;
    // A bitmap is selected into one DC at a time.
    if (!bitmap.m_bStock && bitmap.m_hSelectedDC && bitmap.m_hSelectedDC != hDC)
        return nullptr;
    HGDIOBJ hOld = dc.m_state.m_hBitmap;
    // The old owner is cleared before the new one is set. When the same bitmap is selected again,
    // the reverse order would leave it without an owner.
    SetBitmapOwner(hOld, nullptr);
    bitmap.m_hSelectedDC = bitmap.m_bStock ? nullptr : hDC;
    bitmap.LoadShadow();
    Swap(dc.m_state.m_hBitmap, bitmap.m_hHandle);
    return hOld;
}

}  // namespace gdidcs

// Sends the object to the slot for its type and returns what was there. Unknown handles, objects
// waiting to be deleted and types without a case return null; palettes are among the last and go
// through SelectPalette.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    CDCData* pDC = LookupDC(hDC);
    CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hObject);
    if (!pDC || !pData || pData->m_bDeletePending)
        return nullptr;
    DCState& s = pDC->m_state;
    switch (pData->m_dwType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return gdidcs::Swap(s.m_hPen, hObject);
    case OBJ_BRUSH: return gdidcs::Swap(s.m_hBrush, hObject);
    case OBJ_FONT: return gdidcs::Swap(s.m_hFont, hObject);
    case OBJ_BITMAP: return gdidcs::SelectBitmap(hDC, *pDC, *static_cast<CBitmapData*>(pData));
    case OBJ_REGION: {
        // For a region the result is the region kind cast to a handle, not a previous object, so
        // it must not be selected back.
        const int nKind = SelectClipRgn(hDC, static_cast<HRGN>(hObject));
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(nKind));
    }
    default: return nullptr;
    }
}

// Returns the handle as it stands in the current state without taking a hold, so it is good only
// while something else keeps the object alive.
HGDIOBJ GetCurrentObject(HDC hDC, UINT nObjectType)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return nullptr;
    const DCState& s = pDC->m_state;
    switch (nObjectType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return s.m_hPen;
    case OBJ_BRUSH: return s.m_hBrush;
    case OBJ_FONT: return s.m_hFont;
    case OBJ_BITMAP: return s.m_hBitmap;
    case OBJ_PAL: return s.m_hPalette;
    default: return nullptr;
    }
}

// The third argument is ignored. The type check matters because Swap would store any handle in the
// palette slot.
HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !GdiLookup<CPaletteData>(hPalette, OBJ_PAL))
        return nullptr;
    return static_cast<HPALETTE>(gdidcs::Swap(pDC->m_state.m_hPalette, hPalette));
}

UINT RealizePalette(HDC hDC)
{
    // True-colour surfaces map no entries.
    return LookupDC(hDC) ? 0 : GDI_ERROR;
}

COLORREF GetNearestColor(HDC hDC, COLORREF crColor)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return CLR_INVALID;
    if (pDC->IsMonoTarget()) {
        // The sum is compared with 384: (128, 128, 128) reaches it and gives white, (255, 128, 0)
        // sums to 383 and gives black. CDibFormat::NearestIndex uses the same threshold for device
        // mono bitmaps.
        const int nSum = GetRValue(crColor) + GetGValue(crColor) + GetBValue(crColor);
        return nSum >= 3 * 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return crColor & 0xFFFFFF;
}

// Pushes a copy of the current state with its own holds, so objects replaced later survive until
// the restore. The result is the new depth, counted from 1, which RestoreDC accepts as a level; 0
// means failure.
int SaveDC(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return 0;
    gdidcs::RetainState(pDC->m_state);
    pDC->m_arrSaved.push_back(pDC->m_state);
    return int(pDC->m_arrSaved.size());
}

BOOL RestoreDC(HDC hDC, int nSavedDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    const int nDepth = int(pDC->m_arrSaved.size());
    // A positive number is an absolute level, a negative one counts back from the newest. With
    // three saved states, -1 gives 3 and -3 gives 1, while 0 or -4 falls outside the range and
    // fails.
    const int nTarget = nSavedDC < 0 ? nDepth + nSavedDC + 1 : nSavedDC;
    if (nTarget < 1 || nTarget > nDepth)
        return FALSE;
    // States saved after the target are thrown away, so their levels cannot be restored later.
    while (int(pDC->m_arrSaved.size()) > nTarget) {
        gdidcs::ReleaseState(pDC->m_arrSaved.back());
        pDC->m_arrSaved.pop_back();
    }
    // The holds of the saved state pass to the current one along with its handles, so there is no
    // RetainState here; the replaced state has its own holds released below.
    DCState restored = std::move(pDC->m_arrSaved.back());
    pDC->m_arrSaved.pop_back();
    const HGDIOBJ hOldBitmap = pDC->m_state.m_hBitmap;
    gdidcs::ReleaseState(pDC->m_state);
    // A path open at the time of the save is not brought back over the current one.
    DCPath path = std::move(pDC->m_state.m_path);
    pDC->m_state = std::move(restored);
    pDC->m_state.m_path = std::move(path);
    // Ownership moves only when the bitmap really changes, and then as in SelectBitmap: old owner
    // cleared, new one set, shadow loaded.
    if (hOldBitmap != pDC->m_state.m_hBitmap) {
        gdidcs::SetBitmapOwner(hOldBitmap, nullptr);
        gdidcs::SetBitmapOwner(pDC->m_state.m_hBitmap, hDC);
        if (CBitmapData* pBitmap = pDC->SelectedBitmap())
            pBitmap->LoadShadow();
    }
    return TRUE;
}

// Answers from the printable area of the sheet for printer technology and from the screen for
// everything else, memory DCs included. An unknown handle or index gives 0.
int GetDeviceCaps(HDC hDC, int nIndex)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return 0;
    const bool bPrinter = pDC->m_nTechnology == DT_RASPRINTER;
    const PrinterMetrics& printer = pDC->PrinterSheet();
    int nScreenWidth = 0, nScreenHeight = 0;
    GetScreenMetrics(&nScreenWidth, &nScreenHeight, nullptr);
    const int nWidth = bPrinter ? printer.PrintableWidth() : nScreenWidth;
    const int nHeight = bPrinter ? printer.PrintableHeight() : nScreenHeight;
    switch (nIndex) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return pDC->m_nTechnology;
    // Millimetres are pixels times 25.4 over the dpi, scaled by ten to stay in integers: 1920
    // pixels at 96 dpi give 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(nWidth, 254, pDC->m_nDpiX * 10);
    case VERTSIZE: return MulDiv(nHeight, 254, pDC->m_nDpiY * 10);
    case HORZRES: return nWidth;
    case VERTRES: return nHeight;
    // Fixed for every DC, so a memory DC with a mono bitmap also reports 32 bits in one plane.
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMMARKERS: return 0;
    case NUMFONTS: return 0;
    case PDEVICESIZE: return 0;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_FLOODFILL |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel, about 50.9, rounded.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return pDC->m_nDpiX;
    case LOGPIXELSY: return pDC->m_nDpiY;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case PHYSICALWIDTH: return bPrinter ? printer.nPaperWidth : 0;
    case PHYSICALHEIGHT: return bPrinter ? printer.nPaperHeight : 0;
    case PHYSICALOFFSETX: return bPrinter ? printer.nOffsetX : 0;
    case PHYSICALOFFSETY: return bPrinter ? printer.nOffsetY : 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return bPrinter ? 0 : 60;
    // The desktop size is the screen's even for a printer DC, unlike HORZRES and VERTRES.
    case DESKTOPHORZRES: return nScreenWidth;
    case DESKTOPVERTRES: return nScreenHeight;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return 0xFF;
    case COLORMGMTCAPS: return 0;
    default: return 0;
    }
}

// Gives an existing printer DC a new sheet and returns the same handle. The paper is chosen from
// the job's own printer, so the device name in the device mode changes nothing. A DC without a
// job, a null device mode or a printer without papers returns null and leaves the job as it was.
HDC ResetDCW(HDC hDC, const DEVMODEW* pDevMode)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pDC->m_pPrintJob || !pDevMode)
        return nullptr;
    CPrintJob& job = *pDC->m_pPrintJob;
    if (job.Printer().papers.empty())
        return nullptr;
    job.Reset(MetricsForPaper(lumora::printers::ChoosePaper(job.Printer(), pDevMode), CurrentPrinterMetrics()));
    // Has to follow Reset, which gives the job the sheet that the DC is brought in line with.
    pDC->SyncPrinterResolution();
    if (pDevMode->dmFields & DM_COPIES)
        job.SetCopies(pDevMode->dmCopies);
    return hDC;
}
