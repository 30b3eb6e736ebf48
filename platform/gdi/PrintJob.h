#pragma once
// A printer DC's document: each page is drawn into a white page buffer at the printer's
// resolution and becomes one page of a PDF file written through cairo.

#include <memory>
#include <string>

#include "platform/gdi/PixelBuffer.h"

namespace lumora {
class CAtomicFile;
}

struct PrinterMetrics {
    int nPaperWidth = 2480;   // device pixels: A4 at 300 dpi
    int nPaperHeight = 3508;
    int nOffsetX = 50;        // unprintable margin, device pixels
    int nOffsetY = 50;
    int nDpi = 300;
    int PrintableWidth() const { return nPaperWidth - 2 * nOffsetX; }
    int PrintableHeight() const { return nPaperHeight - 2 * nOffsetY; }
};

PrinterMetrics& CurrentPrinterMetrics();

class CPrintJob {
public:
    explicit CPrintJob(const PrinterMetrics& metrics);
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Pages go to strUtf8Path, or to the output named when the DC was made when it is empty.
    [[nodiscard]] bool StartDoc(const std::string& strUtf8Path);
    void SetDefaultOutput(const std::string& strUtf8Path) { m_strDefaultOutput = strUtf8Path; }
    [[nodiscard]] bool StartPage();
    [[nodiscard]] bool EndPage();
    [[nodiscard]] bool EndDoc();
    void Abort();

    bool IsInDoc() const { return m_pSurface != nullptr; }
    bool IsInPage() const { return m_bInPage; }
    int PageCount() const { return m_nPages; }
    const PrinterMetrics& Metrics() const { return m_metrics; }
    // The printable area's pixels while a page is open.
    CPixelBuffer* Page() { return m_bInPage ? &m_page : nullptr; }

private:
    PrinterMetrics m_metrics;
    struct _cairo_surface* m_pSurface = nullptr;
    std::string m_strPath;
    std::string m_strDefaultOutput;
    // The document being written; it replaces the target only when the job ends well.
    std::unique_ptr<lumora::CAtomicFile> m_pOutput;
    CPixelBuffer m_page;
    bool m_bInPage = false;
    int m_nPages = 0;
};

// Names the file a printer DC's pages go to when StartDoc names none (UTF-16 path).
void SetPrintJobOutput(CPrintJob& job, const char16_t* pszOutput);
