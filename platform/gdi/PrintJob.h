#pragma once
// A printer DC's document: each page is drawn into a white page buffer at the printer's
// resolution and becomes one page of a PDF written through cairo. The layer's PDF printer
// writes the document to a file; a print server's destination receives it as one job. Each
// page takes the paper the DC had when the page started, so pages of one job may differ.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Printers.h"

namespace lumora {
class CAtomicFile;
}

struct PrinterMetrics {
    int nPaperWidth = 2480;   // device pixels: A4 at 300 dpi
    int nPaperHeight = 3508;
    int nOffsetX = 50;        // unprintable margin, device pixels
    int nOffsetY = 50;
    int nDpi = 300;
    // The sheet in PDF points when a paper gave it; 0 derives it from the pixels.
    double dPaperWidthPt = 0;
    double dPaperHeightPt = 0;
    int PrintableWidth() const { return nPaperWidth - 2 * nOffsetX; }
    int PrintableHeight() const { return nPaperHeight - 2 * nOffsetY; }
    double PaperWidthPt() const { return dPaperWidthPt > 0 ? dPaperWidthPt : nPaperWidth * 72.0 / nDpi; }
    double PaperHeightPt() const { return dPaperHeightPt > 0 ? dPaperHeightPt : nPaperHeight * 72.0 / nDpi; }
};

// The metrics printer DCs without a paper of their own take (SetPrinterMetrics sets them).
PrinterMetrics& CurrentPrinterMetrics();
// A sheet of the paper (turned for landscape) at the device's resolution and margins.
PrinterMetrics MetricsForPaper(const lumora::printers::PaperChoice& paper, const PrinterMetrics& device);

class CPrintJob {
public:
    explicit CPrintJob(const PrinterMetrics& metrics);
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Pages go to strUtf8Path, or to the output named when the DC was made when it is empty;
    // with neither, a job on a server's destination goes to its queue (strTitle names it).
    [[nodiscard]] bool StartDoc(const std::string& strUtf8Path, const std::string& strTitle = std::string());
    void SetDefaultOutput(const std::string& strUtf8Path) { m_strDefaultOutput = strUtf8Path; }
    // The printer whose papers the DC offers; a print server's destination also takes the
    // document into its queue when no file is named.
    void SetPrinter(lumora::printers::PrinterInfo printer) { m_printer = std::move(printer); }
    const lumora::printers::PrinterInfo& Printer() const { return m_printer; }
    // The copies a queued job asks of the destination.
    void SetCopies(int nCopies) { m_nCopies = std::max(nCopies, 1); }
    [[nodiscard]] bool StartPage();
    [[nodiscard]] bool EndPage();
    [[nodiscard]] bool EndDoc();
    void Abort();
    // The sheet from now on: at once between pages, from the next page while one is open.
    void Reset(const PrinterMetrics& metrics);

    bool IsInDoc() const { return m_pSurface != nullptr; }
    bool IsInPage() const { return m_bInPage; }
    int PageCount() const { return m_nPages; }
    const PrinterMetrics& Metrics() const { return m_metrics; }
    // The printable area's pixels while a page is open.
    CPixelBuffer* Page() { return m_bInPage ? &m_page : nullptr; }

private:
    bool OpenSurface();
    bool FinishDocument();

    PrinterMetrics m_metrics;
    PrinterMetrics m_nextMetrics;
    struct _cairo_surface* m_pSurface = nullptr;
    std::string m_strDefaultOutput;
    lumora::printers::PrinterInfo m_printer;
    int m_nCopies = 1;
    std::string m_strTitle;
    // A file being written replaces its target only when the job ends well; a queued job
    // gathers its bytes here until it is handed over.
    std::unique_ptr<lumora::CAtomicFile> m_pOutput;
    std::vector<unsigned char> m_queuedBytes;
    CPixelBuffer m_page;
    bool m_bInPage = false;
    int m_nPages = 0;
};

// Names the file a printer DC's pages go to when StartDoc names none (UTF-16 path).
void SetPrintJobOutput(CPrintJob& job, const char16_t* pszOutput);
