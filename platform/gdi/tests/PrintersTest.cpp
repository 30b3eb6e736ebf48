/*
 * Checks how print destinations become printers and papers as GDI callers see them: the printer
 * list, DeviceCapabilitiesW, the mapping of server media to paper ids, and the paper a device mode
 * selects. Most tests that need destinations install a fake server through a scope object, since
 * the lookup goes through one process-wide pointer; only one such object may be alive at a time.
 * With no fake installed the query goes to the machine's own print server, so the test of that
 * state skips itself when one answers. Paper sizes are in tenths of a millimetre, while server
 * media come in hundredths.
 */
#include "platform/gdi/Printers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Rect.h"
#include "platform/gdi/CupsServer.h"

using lumora::printers::FakeCupsServer;
using lumora::printers::PrinterInfo;
using lumora::printers::PrinterPaper;

namespace printerstest {

// The tests compare papers by these ids, names and sizes, width before length.
const PrinterPaper kA4{DMPAPER_A4, u"A4", 2100, 2970};
const PrinterPaper kA3{DMPAPER_A3, u"A3", 2970, 4200};
const PrinterPaper kLetter{DMPAPER_LETTER, u"Letter", 2159, 2794};
// Ids above DMPAPER_USER stand for papers without a standard number. Four by six inches is 1016 by
// 1524 tenths of a millimetre.
const PrinterPaper kPhoto{DMPAPER_USER + 1, u"Photo 4x6", 1016, 1524};

// A fake server for the test's lifetime.
class FakeServerScope {
public:
    explicit FakeServerScope(std::vector<PrinterInfo> destinations)
    {
        m_server.destinations = std::move(destinations);
        // Only the address is handed over, so the printer code sees later changes to m_server, and
        // the pointer has to be cleared before the object goes.
        lumora::printers::SetFakeCupsServer(&m_server);
    }
    // A null pointer doesn't mean an empty list: queries go back to the machine's own server.
    ~FakeServerScope() { lumora::printers::SetFakeCupsServer(nullptr); }
    FakeServerScope(const FakeServerScope&) = delete;
    FakeServerScope& operator=(const FakeServerScope&) = delete;
    FakeCupsServer& Server() { return m_server; }

private:
    FakeCupsServer m_server;
};

// Keeps the order of the list, so comparing the result also checks the sorting.
std::vector<std::u16string> Names(const std::vector<PrinterInfo>& printers)
{
    std::vector<std::u16string> names;
    for (const PrinterInfo& p : printers)
        names.push_back(p.strName);
    return names;
}

} // namespace printerstest

using namespace printerstest;

// Follows the two-step use of the call: a null output asks for the number of entries, then buffers
// of that size are filled. Both printers have different orders of papers, so an answer sorted by
// id or taken from the wrong printer would fail.
TEST(Printers, DeviceCapabilitiesAnswersEachDestinationsPapersInItsOrder)
{
    FakeServerScope scope({{u"Office", false, false, {kA4, kA3}}, {u"Letters", false, false, {kLetter, kA4, kPhoto}}});
    struct Case {
        const char16_t* pszPrinter;
        std::vector<PrinterPaper> papers;
    };
    const Case kCases[] = {{u"Office", {kA4, kA3}}, {u"Letters", {kLetter, kA4, kPhoto}}};
    for (const Case& c : kCases) {
        // The trace needs a narrow string. Copying char by char works because these names are
        // ASCII.
        SCOPED_TRACE(std::string(c.pszPrinter, c.pszPrinter + std::char_traits<char16_t>::length(c.pszPrinter)));
        const int nCount = static_cast<int>(c.papers.size());
        // Fatal on a mismatch, since the buffers below are sized by this count and the next calls
        // write into them.
        ASSERT_EQ(DeviceCapabilitiesW(c.pszPrinter, nullptr, DC_PAPERS, nullptr, nullptr), nCount);
        std::vector<WORD> ids(nCount);
        std::vector<POINT> sizes(nCount);
        // Every name has a fixed field of kPaperNameChars characters. The filling with x makes a
        // missing terminator show up as a wrong name.
        std::vector<WCHAR> names(nCount * kPaperNameChars, u'x');
        // The output parameter is typed as text for each capability, but for DC_PAPERS the buffer
        // holds WORDs and for DC_PAPERSIZE POINTs, hence the casts.
        EXPECT_EQ(DeviceCapabilitiesW(c.pszPrinter, nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(ids.data()), nullptr), nCount);
        EXPECT_EQ(DeviceCapabilitiesW(c.pszPrinter, nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr),
                  nCount);
        EXPECT_EQ(DeviceCapabilitiesW(c.pszPrinter, nullptr, DC_PAPERNAMES, names.data(), nullptr), nCount);
        for (int i = 0; i < nCount; ++i) {
            EXPECT_EQ(ids[i], static_cast<WORD>(c.papers[i].nId));
            EXPECT_EQ(sizes[i].x, c.papers[i].nWidth);
            EXPECT_EQ(sizes[i].y, c.papers[i].nLength);
            // Reads from the start of field i up to its terminator.
            EXPECT_EQ(std::u16string(names.data() + i * kPaperNameChars), c.papers[i].strName);
        }
    }
    // An unknown printer, a null name and an unknown capability all give -1. A null name doesn't
    // fall back to the default printer.
    EXPECT_EQ(DeviceCapabilitiesW(u"Nowhere", nullptr, DC_PAPERS, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(nullptr, nullptr, DC_PAPERS, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, 99, nullptr, nullptr), -1);
}

TEST(Printers, TheServersDefaultComesFirstAndThePdfPrinterIsAlwaysListed)
{
    {
        // The default is put second on purpose, so that it has to move to the front. The inner
        // block ends this scope before the next one starts; otherwise its destructor would
        // uninstall the second server.
        FakeServerScope scope({{u"Office", false, false, {kA4}}, {u"Letters", true, false, {kLetter}}});
        const std::vector<PrinterInfo> printers = lumora::printers::ListPrinters();
        EXPECT_EQ(Names(printers), (std::vector<std::u16string>{u"Letters", u"Office", u"Lumora Printer"}));
        EXPECT_TRUE(printers[0].bDefault);
        EXPECT_FALSE(printers[2].bDefault);
        // The built-in PDF printer comes last when the server has a default of its own.
        EXPECT_TRUE(printers[2].bPdf);
    }
    // Without a default destination the PDF printer is the default; a destination with no
    // paper or with the PDF printer's name is left out.
    FakeServerScope scope({{u"Office", false, false, {kA4}},
                           {u"Empty", false, false, {}},
                           {u"Lumora Printer", true, false, {kA4}}});
    const std::vector<PrinterInfo> printers = lumora::printers::ListPrinters();
    // The server's entry named like the PDF printer is dropped together with its default flag, so
    // the single "Lumora Printer" here is the built-in one, as bPdf shows next.
    EXPECT_EQ(Names(printers), (std::vector<std::u16string>{u"Lumora Printer", u"Office"}));
    EXPECT_TRUE(printers[0].bDefault && printers[0].bPdf);
    EXPECT_FALSE(printers[1].bDefault);
}

TEST(Printers, WithoutAServerThePdfPrinterIsTheDefaultWithItsSevenPapers)
{
    // Makes sure that no fake is installed, so the query below asks the real machine.
    lumora::printers::SetFakeCupsServer(nullptr);
    if (!lumora::printers::cups::QueryDestinations().empty())
        GTEST_SKIP() << "a print server answers on this machine";
    const std::vector<PrinterInfo> printers = lumora::printers::ListPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].strName, u"Lumora Printer");
    EXPECT_TRUE(printers[0].bDefault);
    std::vector<short> ids;
    for (const PrinterPaper& paper : printers[0].papers)
        ids.push_back(paper.nId);
    // The order counts too: the first paper, A4, is what a caller gets when it names none.
    EXPECT_EQ(ids, (std::vector<short>{DMPAPER_A4, DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A3, DMPAPER_A5, DMPAPER_B4,
                                       DMPAPER_B5}));
    EXPECT_EQ(printers[0].papers[0].nWidth, 2100);
    EXPECT_EQ(printers[0].papers[0].nLength, 2970);
    EXPECT_EQ(DeviceCapabilitiesW(u"Lumora Printer", nullptr, DC_PAPERSIZE, nullptr, nullptr), 7);
    // Without a server there is no queue to take the job, and the caller learns this from the
    // result.
    EXPECT_FALSE(lumora::printers::SubmitPdfJob(u"Office", "Doc", {'%', 'P'}));
}

// Sizes come in hundredths of a millimetre and go out in tenths, short side first: 21590 by 27940
// becomes 2159 by 2794, and the index card's 15240 by 10160 becomes 1016 by 1524.
TEST(Printers, ServerMediaMapToKnownPaperIdsOrToUserIdsInTurn)
{
    struct Case {
        const char* pszMedia;
        int nWidth, nLength;  // hundredths of a millimetre
        short nId, nShort, nLong;
    };
    const Case kCases[] = {
        {"iso_a4_210x297mm", 21000, 29700, DMPAPER_A4, 2100, 2970},
        {"na_letter_8.5x11in", 21590, 27940, DMPAPER_LETTER, 2159, 2794},
        {"jis_b5_182x257mm", 18200, 25700, DMPAPER_B5, 1820, 2570},
        {"om_photo_100x150mm", 10000, 15000, DMPAPER_USER + 1, 1000, 1500},
        {"na_index-4x6_4x6in", 15240, 10160, DMPAPER_USER + 2, 1016, 1524},  // given long side first
        {"iso_a3_297x420mm", 29700, 42000, DMPAPER_A3, 2970, 4200},
    };
    // Passed by reference and kept across the loop, so the order of the cases matters: the photo
    // medium takes the first user id and the index card the second.
    short nNextUserId = DMPAPER_USER + 1;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszMedia);
        const PrinterPaper paper = lumora::printers::cups::PaperOfMedia(c.pszMedia, c.nWidth, c.nLength, u"Shown", nNextUserId);
        EXPECT_EQ(paper.nId, c.nId);
        EXPECT_EQ(paper.nWidth, c.nShort);
        EXPECT_EQ(paper.nLength, c.nLong);
    }
    // Two of the six media were unknown, so the counter moved on by two. The known ones, including
    // A3 after the user ids, used none up.
    EXPECT_EQ(nNextUserId, DMPAPER_USER + 3);
}

TEST(Printers, ADeviceModeChoosesItsPaperOrItsOwnSize)
{
    // This printer has only A4 and A3, so Letter and the user paper in the cases are ones it
    // lacks.
    const PrinterInfo printer{u"Office", false, false, {kA4, kA3}};
    DEVMODEW mode{};
    // Set once for all cases; the loop changes only the paper members. dmFields stays zero, so the
    // choice has to follow from the values themselves.
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    struct Case {
        short nPaper, nWidth, nLength;
        short nId, nChosenWidth, nChosenLength;
    };
    // A paper the printer has wins by its id. Otherwise a size given in the mode makes a custom
    // paper, and with no size either the first paper of the printer is taken.
    const Case kCases[] = {
        {DMPAPER_A3, 0, 0, DMPAPER_A3, 2970, 4200},
        {DMPAPER_CUSTOM, 2540, 1905, DMPAPER_CUSTOM, 2540, 1905},
        {DMPAPER_USER, 1000, 1500, DMPAPER_CUSTOM, 1000, 1500},
        {DMPAPER_LETTER, 2159, 2794, DMPAPER_CUSTOM, 2159, 2794},  // a paper the printer lacks keeps its size
        {DMPAPER_LETTER, 0, 0, DMPAPER_A4, 2100, 2970},          // ... or, with none, takes the first
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nPaper);
        mode.dmPaperSize = c.nPaper;
        mode.dmPaperWidth = c.nWidth;
        mode.dmPaperLength = c.nLength;
        const auto choice = lumora::printers::ChoosePaper(printer, &mode);
        EXPECT_EQ(choice.nId, c.nId);
        // Landscape doesn't swap the sides: A3 stays 2970 by 4200 and the turn is reported in
        // bLandscape alone.
        EXPECT_EQ(choice.nWidth, c.nChosenWidth);
        EXPECT_EQ(choice.nLength, c.nChosenLength);
        EXPECT_TRUE(choice.bLandscape);
    }
    // No device mode means the first paper, upright.
    EXPECT_EQ(lumora::printers::ChoosePaper(printer, nullptr).nId, DMPAPER_A4);
    EXPECT_FALSE(lumora::printers::ChoosePaper(printer, nullptr).bLandscape);
}
