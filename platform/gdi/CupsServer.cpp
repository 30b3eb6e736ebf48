// The print server through the CUPS client library.

#include "platform/gdi/CupsServer.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/String.h"

namespace lumora::printers::cups {
namespace {

// No server must cost the caller little: the connection gives up after this long.
constexpr int kConnectTimeoutMs = 1500;
// A print job asks for the list many times (each page's paper); the server is asked again
// once the last answer is this old.
constexpr auto kListLifetime = std::chrono::seconds(3);

// The mutex guards the other three fields; printers and when mean nothing until bValid is set.
struct ListCache {
    std::mutex mutex;
    std::vector<PrinterInfo> printers;
    std::chrono::steady_clock::time_point when;
    bool bValid = false;
};

// Built at the first call and shared by all callers in the process.
ListCache& Cache()
{
    static ListCache cache;
    return cache;
}

// A media name is matched by its start, up to and including the underscore before the dimensions:
// "iso_a4_" takes iso_a4_210x297mm but not a name that goes on as iso_a4-extra.
struct KnownMedia {
    const char* pszPrefix;
    short nId;
    const char16_t* pszName;
};

// Searched from the top, first match wins. A size listed here shows the name given here, whatever
// the server calls it.
constexpr KnownMedia kKnownMedia[] = {
    {"iso_a4_", DMPAPER_A4, u"A4 (210 x 297 毫米)"},
    {"na_letter_", DMPAPER_LETTER, u"信纸 (8.5 x 11 英寸)"},
    {"na_legal_", DMPAPER_LEGAL, u"法律专用纸 (8.5 x 14 英寸)"},
    {"iso_a3_", DMPAPER_A3, u"A3 (297 x 420 毫米)"},
    {"iso_a5_", DMPAPER_A5, u"A5 (148 x 210 毫米)"},
    {"jis_b4_", DMPAPER_B4, u"B4 (JIS) (257 x 364 毫米)"},
    {"jis_b5_", DMPAPER_B5, u"B5 (JIS) (182 x 257 毫米)"},
    {"iso_a6_", DMPAPER_A6, u"A6 (105 x 148 毫米)"},
    {"na_executive_", DMPAPER_EXECUTIVE, u"Executive (7.25 x 10.5 英寸)"},
    {"na_ledger_", DMPAPER_TABLOID, u"Tabloid (11 x 17 英寸)"},
    {"na_number-10_", DMPAPER_ENV_10, u"信封 #10"},
    {"iso_dl_", DMPAPER_ENV_DL, u"信封 DL"},
    {"iso_c5_", DMPAPER_ENV_C5, u"信封 C5"},
};

// unique_ptr calls this for a non-null connection only, so a failed connect needs no special case.
struct HttpClose {
    void operator()(http_t* p) const { httpClose(p); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

// Owns the array cupsGetDests2 allocates. The count has to stay with the pointer because
// cupsFreeDests needs both, and copying is off because two owners would free the array twice.
struct DestList {
    cups_dest_t* pDests = nullptr;
    int nCount = 0;
    DestList() = default;
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    ~DestList() { cupsFreeDests(nCount, pDests); }
};

struct DestInfoFree {
    void operator()(cups_dinfo_t* p) const { cupsFreeDestInfo(p); }
};
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// Null when no connection comes about in time. AF_UNSPEC allows IPv4 and IPv6 alike, and the 1
// asks for a blocking connection.
HttpPtr ConnectToServer()
{
    return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                                nullptr));
}

// Hundredths of a millimetre to tenths, rounded: 21590 (8.5 inches) gives 2159. The result is held
// to 1..0x7FFF, so a tiny side never becomes zero and a huge one does not wrap in the short.
short Clamp16(int nHundredths)
{
    return static_cast<short>(std::clamp((nHundredths + 5) / 10, 1, 0x7FFF));
}

// The papers of one destination, or none when its details can't be had. Numbering of unlisted
// sizes starts again for each destination, so such an id means something only together with its
// printer.
std::vector<PrinterPaper> MediaOf(http_t* pHttp, cups_dest_t* pDest)
{
    std::vector<PrinterPaper> papers;
    DestInfoPtr pInfo(cupsCopyDestInfo(pHttp, pDest));
    if (!pInfo)
        return papers;
    short nNextUserId = DMPAPER_USER + 1;
    const int nCount = cupsGetDestMediaCount(pHttp, pDest, pInfo.get(), CUPS_MEDIA_FLAGS_DEFAULT);
    std::vector<std::string> seen;
    for (int i = 0; i < nCount; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(pHttp, pDest, pInfo.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
            size.width <= 0 || size.length <= 0)
            continue;
        // Borderless and other variants of one size come as entries of their own.
        if (std::find(seen.begin(), seen.end(), size.media) != seen.end())
            continue;
        seen.emplace_back(size.media);
        // The localised name can be missing; the raw media name is shown then.
        const char* pszShown = cupsLocalizeDestMedia(pHttp, pDest, pInfo.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
        const CString strShown = Utf8ToUtf16(pszShown ? pszShown : size.media);
        papers.push_back(PaperOfMedia(size.media, size.width, size.length,
                                      std::u16string(strShown.GetString(), strShown.GetLength()), nNextUserId));
    }
    return papers;
}

// The destination's name, with "/instance" added where it has one, so two instances of one queue
// stay apart. The list shows this form and FindDest compares against it, so the two must go on
// sharing this method.
std::u16string NameOf(const cups_dest_t& dest)
{
    std::string strName = dest.name ? dest.name : "";
    if (dest.instance)
        strName += std::string("/") + dest.instance;
    const CString str = Utf8ToUtf16(strName);
    return std::u16string(str.GetString(), str.GetLength());
}

// The match is exact, case included. The pointer leads into the list's array and is good only as
// long as the list lives.
cups_dest_t* FindDest(const DestList& list, std::u16string_view strName)
{
    for (int i = 0; i < list.nCount; ++i) {
        if (NameOf(list.pDests[i]) == strName)
            return &list.pDests[i];
    }
    return nullptr;
}

// The final 1 tells the server that this is the job's last document, so it need not wait for more.
bool SendDocument(http_t* pHttp, cups_dest_t* pDest, cups_dinfo_t* pInfo, int nJobId, const std::string& strTitle,
                  const std::vector<unsigned char>& bytes)
{
    if (cupsStartDestDocument(pHttp, pDest, pInfo, nJobId, strTitle.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    const bool bWritten =
        bytes.empty() || cupsWriteRequestData(pHttp, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ==
                             HTTP_STATUS_CONTINUE;
    // Finished even after a failed write, to close the request that was started; the document
    // counts as sent only if both steps went well.
    const bool bFinished = cupsFinishDestDocument(pHttp, pDest, pInfo) == IPP_STATUS_OK;
    return bWritten && bFinished;
}

} // namespace

PrinterPaper PaperOfMedia(std::string_view strMedia, int nWidth, int nLength, const std::u16string& strShownName,
                          short& nNextUserId)
{
    // The shorter side always comes first, however the medium is described: 43180 x 27940 gives
    // 2794 and 4318.
    const short nShortSide = Clamp16(std::min(nWidth, nLength));
    const short nLongSide = Clamp16(std::max(nWidth, nLength));
    for (const KnownMedia& known : kKnownMedia) {
        if (strMedia.starts_with(known.pszPrefix))
            return {known.nId, known.pszName, nShortSide, nLongSide};
    }
    // The counter moves only for sizes outside the table, and stops at 0x7FFF instead of
    // overflowing; papers from there on share that id.
    const short nId = nNextUserId;
    if (nNextUserId < 0x7FFF)
        ++nNextUserId;
    return {nId, strShownName.empty() ? std::u16string(strMedia.begin(), strMedia.end()) : strShownName, nShortSide,
            nLongSide};
}

// One connection serves the list and every destination's media. A destination without a name or
// without any usable paper is left out, which includes one whose details could not be read.
std::vector<PrinterInfo> QueryDestinations()
{
    std::vector<PrinterInfo> printers;
    HttpPtr pHttp = ConnectToServer();
    if (!pHttp)
        return printers;
    DestList list;
    list.nCount = cupsGetDests2(pHttp.get(), &list.pDests);
    for (int i = 0; i < list.nCount; ++i) {
        cups_dest_t& dest = list.pDests[i];
        PrinterInfo info{NameOf(dest), dest.is_default != 0, false, MediaOf(pHttp.get(), &dest)};
        if (!info.strName.empty() && !info.papers.empty())
            printers.push_back(std::move(info));
    }
    return printers;
}

// The lock is held while the server is asked, so callers arriving meanwhile wait and then share
// that answer. An empty answer is kept as well, which spares a missing server from being tried on
// every call. The caller gets a copy, so a later refresh can't change it.
std::vector<PrinterInfo> ListDestinations()
{
    ListCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!cache.bValid || now - cache.when >= kListLifetime) {
        cache.printers = QueryDestinations();
        cache.when = now;
        cache.bValid = true;
    }
    return cache.printers;
}

bool SubmitPdf(std::u16string_view strDestination, const std::string& strTitle, const std::vector<unsigned char>& bytes,
               int nCopies)
{
    // Connection, list and details are declared in this order so that they are released in
    // reverse, the connection last.
    HttpPtr pHttp = ConnectToServer();
    if (!pHttp)
        return false;
    DestList list;
    list.nCount = cupsGetDests2(pHttp.get(), &list.pDests);
    cups_dest_t* pDest = FindDest(list, strDestination);
    if (!pDest)
        return false;
    DestInfoPtr pInfo(cupsCopyDestInfo(pHttp.get(), pDest));
    if (!pInfo)
        return false;
    int nJobId = 0;
    const std::string strJobTitle = strTitle.empty() ? std::string("Lumora") : strTitle;
    cups_option_t* pOptions = nullptr;
    // A count below 1 is sent as one copy.
    const int nOptions = cupsAddOption("copies", std::to_string(std::max(nCopies, 1)).c_str(), 0, &pOptions);
    const ipp_status_t status =
        cupsCreateDestJob(pHttp.get(), pDest, pInfo.get(), &nJobId, strJobTitle.c_str(), nOptions, pOptions);
    // The options are needed only to create the job, so they are freed before the result is looked
    // at and no return path leaks them.
    cupsFreeOptions(nOptions, pOptions);
    if (status != IPP_STATUS_OK || nJobId <= 0)
        return false;
    if (SendDocument(pHttp.get(), pDest, pInfo.get(), nJobId, strJobTitle, bytes))
        return true;
    // The job already exists on the server by now; cancelling it keeps one without its document
    // from staying in the queue.
    cupsCancelDestJob(pHttp.get(), pDest, nJobId);
    return false;
}

} // namespace lumora::printers::cups
