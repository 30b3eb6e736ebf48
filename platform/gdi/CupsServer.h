#pragma once
// The print server's side of the printer list: its destinations with their media, and jobs
// handed to a destination's queue. Without a server the list is empty and every job fails.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Printers.h"

namespace lumora::printers::cups {

// The destinations, the server's default marked; empty when no server answers. An answer a
// few seconds old is given again rather than asking the server once more.
std::vector<PrinterInfo> ListDestinations();
// The server asked now.
std::vector<PrinterInfo> QueryDestinations();
// One application/pdf document as one job of nCopies copies; false when the server refuses it
// or is missing.
[[nodiscard]] bool SubmitPdf(std::u16string_view strDestination, const std::string& strTitle,
                             const std::vector<unsigned char>& bytes, int nCopies);

// The paper of one of a destination's media (a PWG self-describing name, sides in hundredths
// of a millimetre): a DMPAPER_ id for the well-known sizes, else nNextUserId, which then moves
// on. strShownName names a paper without a name of the layer's own.
PrinterPaper PaperOfMedia(std::string_view strMedia, int nWidth, int nLength, const std::u16string& strShownName,
                          short& nNextUserId);

} // namespace lumora::printers::cups
