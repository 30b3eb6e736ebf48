/*
 * Turns pages drawn as pixels into a PDF that goes to a file or to a printer queue. StartDoc picks
 * the destination and opens a cairo surface; StartPage then supplies a white pixel buffer, and
 * EndPage paints it onto a sheet. EndDoc finishes the PDF before committing the file or submitting
 * the collected bytes, while Abort drops both. An open surface marks a running document, and new
 * metrics from Reset wait until the current page is over.
 */
#include "platform/gdi/PrintJob.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/CairoAtomicStream.h"
#include "platform/gdi/Printers.h"

namespace {

// An inch is 72 points or 254 tenths of a millimetre, so a width of 2100 gives about 595.3 points.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;
// A page buffer holds at most this many pixels: a sheet too large for it at the device's
// resolution is drawn at a lower one (a custom paper may be metres long).
constexpr double kMaxSheetPixels = 64.0 * 1024 * 1024;
// The reduction for large sheets does not go below this resolution.
constexpr int kMinSheetDpi = 36;

cairo_status_t AppendToBytes(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    auto* pBytes = static_cast<std::vector<unsigned char>*>(pClosure);
    pBytes->insert(pBytes->end(), pData, pData + nLength);
    return CAIRO_STATUS_SUCCESS;
}

// At 600 dpi, 2100 tenths of a millimetre are 4960.6 pixels, rounded to 4961.
int TenthMmToPixels(int nTenthMm, int nDpi)
{
    return static_cast<int>(std::lround(nTenthMm * double(nDpi) / 254.0));
}

} // namespace

PrinterMetrics& CurrentPrinterMetrics()
{
    static PrinterMetrics metrics;
    return metrics;
}

// Values that leave no printable area between the margins are ignored as a whole, and the previous
// metrics stay.
void SetPrinterMetrics(int nPaperWidth, int nPaperHeight, int nOffsetX, int nOffsetY, int nDpi)
{
    if (nPaperWidth <= 0 || nPaperHeight <= 0 || nDpi <= 0 || nOffsetX < 0 || nOffsetY < 0 ||
        2 * nOffsetX >= nPaperWidth || 2 * nOffsetY >= nPaperHeight)
        return;
    CurrentPrinterMetrics() = PrinterMetrics{nPaperWidth, nPaperHeight, nOffsetX, nOffsetY, nDpi};
}

// Landscape swaps the paper's sides, and a side below 1 is raised to 1.
PrinterMetrics MetricsForPaper(const lumora::printers::PaperChoice& paper, const PrinterMetrics& device)
{
    const int nWidth = std::max<int>(paper.bLandscape ? paper.nLength : paper.nWidth, 1);
    const int nLength = std::max<int>(paper.bLandscape ? paper.nWidth : paper.nLength, 1);
    const double dPixels = double(TenthMmToPixels(nWidth, device.nDpi)) * TenthMmToPixels(nLength, device.nDpi);
    int nDpi = device.nDpi;
    if (dPixels > kMaxSheetPixels)
        nDpi = std::max(kMinSheetDpi, static_cast<int>(device.nDpi * std::sqrt(kMaxSheetPixels / dPixels)));
    PrinterMetrics metrics;
    metrics.nDpi = nDpi;
    metrics.nPaperWidth = std::max(1, TenthMmToPixels(nWidth, nDpi));
    metrics.nPaperHeight = std::max(1, TenthMmToPixels(nLength, nDpi));
    // The device's margins (at the sheet's resolution), unless the sheet is too small to keep
    // a printable area.
    const int nOffsetX = device.nOffsetX * nDpi / device.nDpi;
    const int nOffsetY = device.nOffsetY * nDpi / device.nDpi;
    metrics.nOffsetX = 2 * nOffsetX < metrics.nPaperWidth ? nOffsetX : 0;
    metrics.nOffsetY = 2 * nOffsetY < metrics.nPaperHeight ? nOffsetY : 0;
    // Taken from the paper's own size, not from the rounded pixels, so a lower resolution does not
    // alter the sheet.
    metrics.dPaperWidthPt = nWidth * kPointsPerTenthMm;
    metrics.dPaperHeightPt = nLength * kPointsPerTenthMm;
    return metrics;
}

CPrintJob::CPrintJob(const PrinterMetrics& metrics) : m_metrics(metrics), m_nextMetrics(metrics) {}

CPrintJob::~CPrintJob()
{
    Abort();
}

// The surface keeps a pointer to the file or to m_queuedBytes and writes there until it is
// finished, so both must outlive it.
bool CPrintJob::OpenSurface()
{
    cairo_surface_t* pSurface =
        m_pOutput ? cairo_pdf_surface_create_for_stream(CairoWriteToAtomicFile, m_pOutput.get(),
                                                        m_metrics.PaperWidthPt(), m_metrics.PaperHeightPt())
                  : cairo_pdf_surface_create_for_stream(AppendToBytes, &m_queuedBytes, m_metrics.PaperWidthPt(),
                                                        m_metrics.PaperHeightPt());
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        // cairo returns an error surface instead of null, and that too has to be destroyed.
        cairo_surface_destroy(pSurface);
        return false;
    }
    m_pSurface = pSurface;
    return true;
}

bool CPrintJob::StartDoc(const std::string& strUtf8Path, const std::string& strTitle)
{
    // A given path wins over the default output, and either one wins over the queue. The queue is
    // used only without a target, for a named printer that is not the PDF one.
    const std::string& strTarget = strUtf8Path.empty() ? m_strDefaultOutput : strUtf8Path;
    const bool bQueue = !m_printer.bPdf && !m_printer.strName.empty();
    if (m_pSurface || (strTarget.empty() && !bQueue))
        return false;
    m_strTitle = strTitle;
    m_queuedBytes.clear();
    if (!strTarget.empty()) {
        // The document is written beside its final name and moved there only when it is complete.
        m_pOutput = std::make_unique<lumora::CAtomicFile>(strTarget);
        if (!m_pOutput->Open()) {
            m_pOutput.reset();
            return false;
        }
    }
    if (!OpenSurface()) {
        m_pOutput.reset();
        return false;
    }
    m_nPages = 0;
    return true;
}

// A page in progress keeps the metrics its buffer was created with; the new ones take over when it
// ends.
void CPrintJob::Reset(const PrinterMetrics& metrics)
{
    m_nextMetrics = metrics;
    if (!m_bInPage)
        m_metrics = metrics;
}

bool CPrintJob::StartPage()
{
    if (!m_pSurface || m_bInPage)
        return false;
    m_metrics = m_nextMetrics;
    if (!m_page.Create(m_metrics.PrintableWidth(), m_metrics.PrintableHeight(), RowOrder::TopDown))
        return false;
    // The new buffer is zero-filled, which is black, so the paper is painted white.
    m_page.Fill(0xFFFFFF);
    m_bInPage = true;
    return true;
}

bool CPrintJob::EndPage()
{
    if (!m_pSurface || !m_bInPage)
        return false;
    // The sheet of this page, set before anything is drawn on it.
    cairo_pdf_surface_set_size(m_pSurface, m_metrics.PaperWidthPt(), m_metrics.PaperHeightPt());
    cairo_surface_t* pImage = cairo_image_surface_create_for_data(static_cast<unsigned char*>(m_page.Bits()),
                                                                  CAIRO_FORMAT_RGB24, m_page.Width(), m_page.Height(),
                                                                  m_page.Stride());
    cairo_t* cr = cairo_create(m_pSurface);
    // From here one unit is one page pixel, so the margins can be given in pixels and the full
    // pixel sheet covers the paper exactly.
    cairo_scale(cr, m_metrics.PaperWidthPt() / m_metrics.nPaperWidth,
                m_metrics.PaperHeightPt() / m_metrics.nPaperHeight);
    cairo_set_source_surface(cr, pImage, m_metrics.nOffsetX, m_metrics.nOffsetY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    // The status must be read before the context is destroyed.
    const bool bOk = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // The image borrows the page's pixels, so it goes before the buffer is released.
    cairo_surface_destroy(pImage);
    m_page.Release();
    m_bInPage = false;
    m_metrics = m_nextMetrics;
    if (bOk)
        ++m_nPages;
    return bOk;
}

// Finishing writes the rest of the PDF through the stream callback, so an output error can still
// appear here and the status is read afterwards. The surface must not be null.
bool CPrintJob::FinishDocument()
{
    cairo_surface_finish(m_pSurface);
    const bool bOk = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    return bOk;
}

bool CPrintJob::EndDoc()
{
    if (!m_pSurface)
        return false;
    // A page left open is completed first; if that fails, the whole document is dropped.
    if (m_bInPage && !EndPage()) {
        Abort();
        return false;
    }
    const bool bWritten = FinishDocument();
    bool bDelivered = false;
    // Nothing is committed or queued unless the PDF was finished without error.
    if (m_pOutput)
        bDelivered = bWritten && m_pOutput->Commit();
    else
        bDelivered = bWritten && lumora::printers::SubmitPdfJob(m_printer.strName, m_strTitle, m_queuedBytes, m_nCopies);
    m_pOutput.reset();
    m_queuedBytes.clear();
    m_queuedBytes.shrink_to_fit();
    return bDelivered;
}

// The surface goes first because destroying it can still write to the file or the byte buffer.
// Repeated calls do no harm, so the destructor can call this after EndDoc.
void CPrintJob::Abort()
{
    if (m_pSurface) {
        cairo_surface_destroy(m_pSurface);
        m_pSurface = nullptr;
    }
    m_pOutput.reset();
    m_queuedBytes.clear();
    m_page.Release();
    m_bInPage = false;
}
