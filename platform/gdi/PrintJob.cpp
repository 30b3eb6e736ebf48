#include "platform/gdi/PrintJob.h"

#include <cairo-pdf.h>
#include <cairo.h>


#include "platform/gdi/CairoAtomicStream.h"

PrinterMetrics& CurrentPrinterMetrics()
{
    static PrinterMetrics metrics;
    return metrics;
}

void SetPrinterMetrics(int nPaperWidth, int nPaperHeight, int nOffsetX, int nOffsetY, int nDpi)
{
    if (nPaperWidth <= 0 || nPaperHeight <= 0 || nDpi <= 0 || nOffsetX < 0 || nOffsetY < 0 ||
        2 * nOffsetX >= nPaperWidth || 2 * nOffsetY >= nPaperHeight)
        return;
    CurrentPrinterMetrics() = PrinterMetrics{nPaperWidth, nPaperHeight, nOffsetX, nOffsetY, nDpi};
}

CPrintJob::CPrintJob(const PrinterMetrics& metrics) : m_metrics(metrics) {}

CPrintJob::~CPrintJob()
{
    Abort();
}

bool CPrintJob::StartDoc(const std::string& strUtf8Path)
{
    const std::string& strTarget = strUtf8Path.empty() ? m_strDefaultOutput : strUtf8Path;
    if (m_pSurface || strTarget.empty())
        return false;
    // The document is written beside its final name and moved there only when it is complete.
    m_strPath = strTarget;
    m_pOutput = std::make_unique<lumora::CAtomicFile>(m_strPath);
    if (!m_pOutput->Open()) {
        m_pOutput.reset();
        return false;
    }
    const double dPointsPerPixel = 72.0 / m_metrics.nDpi;
    cairo_surface_t* pSurface = cairo_pdf_surface_create_for_stream(
        CairoWriteToAtomicFile, m_pOutput.get(), m_metrics.nPaperWidth * dPointsPerPixel,
        m_metrics.nPaperHeight * dPointsPerPixel);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pSurface);
        m_pOutput.reset();
        return false;
    }
    m_pSurface = pSurface;
    m_nPages = 0;
    return true;
}

bool CPrintJob::StartPage()
{
    if (!m_pSurface || m_bInPage)
        return false;
    if (!m_page.Create(m_metrics.PrintableWidth(), m_metrics.PrintableHeight(), RowOrder::TopDown))
        return false;
    m_page.Fill(0xFFFFFF);
    m_bInPage = true;
    return true;
}

bool CPrintJob::EndPage()
{
    if (!m_pSurface || !m_bInPage)
        return false;
    cairo_surface_t* pImage = cairo_image_surface_create_for_data(static_cast<unsigned char*>(m_page.Bits()),
                                                                  CAIRO_FORMAT_RGB24, m_page.Width(), m_page.Height(),
                                                                  m_page.Stride());
    cairo_t* cr = cairo_create(m_pSurface);
    const double dScale = 72.0 / m_metrics.nDpi;
    cairo_scale(cr, dScale, dScale);
    cairo_set_source_surface(cr, pImage, m_metrics.nOffsetX, m_metrics.nOffsetY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool bOk = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(pImage);
    m_page.Release();
    m_bInPage = false;
    if (bOk)
        ++m_nPages;
    return bOk;
}

bool CPrintJob::EndDoc()
{
    if (!m_pSurface)
        return false;
    if (m_bInPage && !EndPage()) {
        Abort();
        return false;
    }
    cairo_surface_finish(m_pSurface);
    const bool bOk = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    const bool bCommitted = bOk && m_pOutput->Commit();
    m_pOutput.reset();
    return bCommitted;
}

void CPrintJob::Abort()
{
    if (m_pSurface) {
        cairo_surface_destroy(m_pSurface);
        m_pSurface = nullptr;
    }
    m_pOutput.reset();
    m_page.Release();
    m_bInPage = false;
}
