// The printer list, paper answers of DeviceCapabilities and the jobs given to the queues.

#include "platform/gdi/Printers.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Rect.h"
#include "platform/gdi/CupsServer.h"

namespace lumora::printers {
namespace {

// Borrowed, not owned: the object given to SetFakeCupsServer must stay alive while it is set, and
// null brings the CUPS calls back into play.
FakeCupsServer* g_pFakeServer = nullptr;

std::vector<PrinterPaper> PdfPrinterPapers()
{
    // Sides are tenths of a millimetre in portrait, so Letter's 8.5 inches, 215.9 mm, become 2159.
    // A4 must stay first, because ChoosePaper falls back to the front entry.
    return {
        {DMPAPER_A4, u"A4 (210 x 297 毫米)", 2100, 2970},
        {DMPAPER_LETTER, u"信纸 (8.5 x 11 英寸)", 2159, 2794},
        {DMPAPER_LEGAL, u"法律专用纸 (8.5 x 14 英寸)", 2159, 3556},
        {DMPAPER_A3, u"A3 (297 x 420 毫米)", 2970, 4200},
        {DMPAPER_A5, u"A5 (148 x 210 毫米)", 1480, 2100},
        {DMPAPER_B4, u"B4 (JIS) (257 x 364 毫米)", 2570, 3640},
        {DMPAPER_B5, u"B5 (JIS) (182 x 257 毫米)", 1820, 2570},
    };
}

std::vector<PrinterInfo> ServerDestinations()
{
    if (g_pFakeServer)
        return g_pFakeServer->destinations;
    return cups::ListDestinations();
}

bool IsCustomPaper(short nId)
{
    return nId == DMPAPER_USER || nId == DMPAPER_CUSTOM;
}

} // namespace

std::vector<PrinterInfo> ListPrinters()
{
    std::vector<PrinterInfo> printers = ServerDestinations();
    // A destination named like the layer's own printer would be unreachable: the PDF printer
    // keeps its name.
    std::erase_if(printers, [](const PrinterInfo& p) { return p.strName == kPdfPrinterName || p.papers.empty(); });
    PrinterInfo pdf{kPdfPrinterName, false, true, PdfPrinterPapers()};
    // Searched only after the filter, so a default destination that was dropped no longer counts
    // and the PDF printer takes its place.
    auto itDefault = std::find_if(printers.begin(), printers.end(), [](const PrinterInfo& p) { return p.bDefault; });
    if (itDefault == printers.end()) {
        pdf.bDefault = true;
    } else {
        // Keeps only the first default when several are flagged. It has to run before the rotate,
        // which moves another element into the place itDefault points at. With A, B, C and B the
        // default, the list becomes B, A, C.
        std::for_each(printers.begin(), printers.end(), [&](PrinterInfo& p) { p.bDefault = &p == &*itDefault; });
        std::rotate(printers.begin(), itDefault, itDefault + 1);
    }
    // Done before the PDF printer joins the list, so that it alone keeps bPdf set.
    for (PrinterInfo& p : printers)
        p.bPdf = false;
    printers.insert(pdf.bDefault ? printers.begin() : printers.end(), std::move(pdf));
    return printers;
}

std::optional<PrinterInfo> FindPrinter(std::u16string_view strName)
{
    // The list is a temporary built for this call, so the match can be moved out instead of
    // copied. Names compare exactly, case included.
    for (PrinterInfo& printer : ListPrinters()) {
        if (printer.strName == strName)
            return std::move(printer);
    }
    return std::nullopt;
}

void SetFakeCupsServer(FakeCupsServer* pServer)
{
    g_pFakeServer = pServer;
}

bool SubmitPdfJob(std::u16string_view strPrinter, const std::string& strTitle, const std::vector<unsigned char>& bytes,
                  int nCopies)
{
    nCopies = std::max(nCopies, 1);
    if (g_pFakeServer) {
        const auto& dests = g_pFakeServer->destinations;
        if (std::none_of(dests.begin(), dests.end(), [&](const PrinterInfo& p) { return p.strName == strPrinter; }))
            return false;
        g_pFakeServer->jobs.push_back({std::u16string(strPrinter), "application/pdf", strTitle, bytes, nCopies});
        return true;
    }
    return cups::SubmitPdf(strPrinter, strTitle, bytes, nCopies);
}

PaperChoice ChoosePaper(const PrinterInfo& printer, const DEVMODEW* pDevMode)
{
    const bool bLandscape = pDevMode && pDevMode->dmOrientation == DMORIENT_LANDSCAPE;
    // front() needs at least one paper. ListPrinters drops destinations without papers, so its
    // printers meet this; one built by hand must too.
    const PrinterPaper& first = printer.papers.front();
    PaperChoice choice{first.nId, first.nWidth, first.nLength, bLandscape};
    if (!pDevMode)
        return choice;
    const short nId = pDevMode->dmPaperSize;
    if (!IsCustomPaper(nId)) {
        auto it = std::find_if(printer.papers.begin(), printer.papers.end(),
                               [&](const PrinterPaper& paper) { return paper.nId == nId; });
        if (it != printer.papers.end())
            return {it->nId, it->nWidth, it->nLength, bLandscape};
    }
    // Reached for a custom id and for an id the printer lacks. Both sides must be positive: a
    // width of 1000 with a length of 0 falls through to the first paper, still with the
    // orientation asked for.
    if (pDevMode->dmPaperWidth > 0 && pDevMode->dmPaperLength > 0)
        return {DMPAPER_CUSTOM, pDevMode->dmPaperWidth, pDevMode->dmPaperLength, bLandscape};
    return choice;
}

} // namespace lumora::printers

namespace {

void WritePaperNames(const std::vector<lumora::printers::PrinterPaper>& papers, LPWSTR pOutput)
{
    for (size_t i = 0; i < papers.size(); ++i) {
        WCHAR* pName = pOutput + i * kPaperNameChars;
        // Clearing the whole slot and then copying at most 63 characters leaves a terminator after
        // each name, even a cut one.
        std::fill_n(pName, kPaperNameChars, WCHAR(0));
        const std::u16string& str = papers[i].strName;
        std::copy_n(str.begin(), std::min<size_t>(str.size(), kPaperNameChars - 1), pName);
    }
}

} // namespace

int DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR, WORD fwCapability, LPWSTR pOutput, const DEVMODEW*)
{
    if (!pDevice)
        return -1;
    const std::optional<lumora::printers::PrinterInfo> printer = lumora::printers::FindPrinter(pDevice);
    if (!printer || (fwCapability != DC_PAPERS && fwCapability != DC_PAPERSIZE && fwCapability != DC_PAPERNAMES))
        return -1;
    const auto& papers = printer->papers;
    const int nCount = static_cast<int>(papers.size());
    // The caller sizes its buffer from this count, as no length is passed in: DC_PAPERNAMES with 7
    // papers writes 7 * 64 = 448 WCHARs.
    if (!pOutput)
        return nCount;
    if (fwCapability == DC_PAPERS) {
        auto* pIds = reinterpret_cast<WORD*>(pOutput);
        for (int i = 0; i < nCount; ++i)
            pIds[i] = static_cast<WORD>(papers[i].nId);
    } else if (fwCapability == DC_PAPERSIZE) {
        auto* pSizes = reinterpret_cast<POINT*>(pOutput);
        for (int i = 0; i < nCount; ++i)
            pSizes[i] = POINT{papers[i].nWidth, papers[i].nLength};
    } else {
        WritePaperNames(papers, pOutput);
    }
    return nCount;
}
