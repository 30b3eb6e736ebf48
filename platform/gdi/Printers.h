#pragma once
// The printers: the print server's destinations and the layer's own PDF printer, the papers
// each one offers, and the jobs handed to a destination's queue.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/DevMode.h"
#include "platform/gdi/GdiTypes.h"

namespace lumora::printers {

struct PrinterPaper { short nId; std::u16string strName; short nWidth; short nLength; }; // tenths of a mm, portrait sides
struct PrinterInfo { std::u16string strName; bool bDefault = false; bool bPdf = false; std::vector<PrinterPaper> papers; };

// The layer's own printer, which writes each job to a PDF file.
inline constexpr const char16_t* kPdfPrinterName = u"Lumora Printer";

// Every printer, the default first: the CUPS destinations (media from the destination's
// media-supported list, mapped to DMPAPER_ ids where one exists, else ids from DMPAPER_USER + 1 up),
// then the layer's own PDF printer "Lumora Printer" (always present; the default when CUPS
// has no default) offering A4, Letter, Legal, A3, A5, B4, B5 in that order.
std::vector<PrinterInfo> ListPrinters();
std::optional<PrinterInfo> FindPrinter(std::u16string_view strName);

struct SubmittedJob { std::u16string strPrinter; std::string strMimeType; std::string strTitle; std::vector<unsigned char> bytes; int nCopies = 1; };
// Tests: while set, the server's destinations are these and every job sent to one of them is
// appended to jobs instead of reaching a CUPS server. Null asks the real server again.
struct FakeCupsServer { std::vector<PrinterInfo> destinations; std::vector<SubmittedJob> jobs; };
void SetFakeCupsServer(FakeCupsServer* pServer);

// Hands a finished PDF document to a destination's queue as one job of nCopies copies; false
// when the destination is unknown or the server refuses it.
[[nodiscard]] bool SubmitPdfJob(std::u16string_view strPrinter, const std::string& strTitle,
                                const std::vector<unsigned char>& bytes, int nCopies = 1);

// The paper a device mode asks of a printer, portrait sides in tenths of a millimetre: the
// paper of dmPaperSize when the printer has it, the width and length of the record for a
// custom size (DMPAPER_USER, 0xFFFF) or a paper the printer lacks, else the printer's first.
struct PaperChoice { short nId; short nWidth; short nLength; bool bLandscape; };
PaperChoice ChoosePaper(const PrinterInfo& printer, const DEVMODEW* pDevMode);

} // namespace lumora::printers

constexpr WORD DC_PAPERS = 2;       // WORD ids
constexpr WORD DC_PAPERSIZE = 3;    // POINTs in tenths of a millimetre (x width, y length)
constexpr WORD DC_PAPERNAMES = 16;  // 64 WCHARs each
constexpr int kPaperNameChars = 64;
// Number of entries (or -1 for an unknown printer or capability); pOutput null asks the count only.
int DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR pPort, WORD fwCapability, LPWSTR pOutput, const DEVMODEW* pDevMode);
inline int DeviceCapabilities(LPCWSTR pDevice, LPCWSTR pPort, WORD fwCapability, LPWSTR pOutput,
                              const DEVMODEW* pDevMode)
{
    return DeviceCapabilitiesW(pDevice, pPort, fwCapability, pOutput, pDevMode);
}
// A printer DC takes the paper and orientation of the device mode: at once between pages, for
// the next page while one is open. Null for a DC that is not a printer's or no device mode.
HDC ResetDCW(HDC hdc, const DEVMODEW* pDevMode);
inline HDC ResetDC(HDC hdc, const DEVMODEW* pDevMode) { return ResetDCW(hdc, pDevMode); }
