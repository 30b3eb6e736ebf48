// The program's headless render of a 100-slide deck made by the sample generator, at
// 1280 x 960: slides per second for opening the deck, for drawing its slides and for encoding
// them as PNG, each apart; the encoding also beside cairo's PNG writer on the same pixels.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "program/HeadlessRender.h"
#include "program/ProgramGlobals.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"

namespace {

using benchcompare::Cache;
using benchcompare::Work;

constexpr int kSlides = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// The encoders are compared on this many of the slides, so that a round stays short.
constexpr int kComparedSlides = 8;

// Scratch user folders, so that the bench never touches the user's own.
std::string MakeScratchRoot()
{
    std::string strRoot = "/tmp/lumora-mainjob-bench-XXXXXX";
    if (::mkdtemp(strRoot.data()) == nullptr)
        return {};
    for (const char* pszVariable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
        ::setenv(pszVariable, strRoot.c_str(), 1);
    return strRoot;
}

cairo_status_t AppendBytes(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    auto* pBytes = static_cast<std::vector<BYTE>*>(pClosure);
    pBytes->insert(pBytes->end(), pData, pData + nLength);
    return CAIRO_STATUS_SUCCESS;
}

// The same opaque pixels through cairo's own PNG writer.
bool EncodeWithCairo(CImageData& image, std::vector<BYTE>& bytes)
{
    bytes.clear();
    std::vector<DWORD>& arrPixels = image.m_arrFrames[0].m_arrPixels;
    cairo_surface_t* pSurface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(arrPixels.data()), CAIRO_FORMAT_RGB24, image.m_nWidth, image.m_nHeight,
        image.m_nWidth * static_cast<int>(sizeof(DWORD)));
    const bool bWritten = cairo_surface_write_to_png_stream(pSurface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bWritten && !bytes.empty();
}

// The PNG decodes to the picture's pixels.
bool DecodesTo(const std::vector<BYTE>& bytes, const CImageData& image)
{
    CImageData read;
    if (ReadPng(bytes.data(), bytes.size(), read) != ImageError::None || read.m_nWidth != image.m_nWidth ||
        read.m_nHeight != image.m_nHeight)
        return false;
    const std::vector<DWORD>& a = read.m_arrFrames[0].m_arrPixels;
    const std::vector<DWORD>& b = image.m_arrFrames[0].m_arrPixels;
    for (size_t i = 0; i < b.size(); ++i)
        if ((a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu))
            return false;
    return true;
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("main job");
    const std::string strRoot = MakeScratchRoot();
    CProgramGlobalsScope globals;
    if (strRoot.empty() || !globals.IsReady()) {
        report.Fail("the bench's folders or the program's globals could not be set up");
        return report.ExitStatus();
    }
    const std::string strDeck = strRoot + "/Deck.lmd";
    if (!WriteSampleDeck(strDeck, kSlides)) {
        report.Fail("the generator could not write the deck");
        return report.ExitStatus();
    }
    const char* arrArguments[] = {"Lumora"};
    LumoraSetCommandLineArguments(1, arrArguments);
    std::ostringstream out;
    std::ostringstream err;
    RenderOptions options;
    options.nWidth = kWidth;
    options.nHeight = kHeight;
    CRenderApp app(options, out, err);
    if (!app.StartForRender()) {
        report.Fail("the render's start-up failed: " + err.str());
        return report.ExitStatus();
    }

    Work open;
    open.strWork = "open a 100-slide deck through the templates";
    open.nRounds = 5;
    report.Throughput(open, [&] {
        CQLDoc* pDoc = OpenRenderDocument(app, strDeck);
        if (pDoc == nullptr)
            std::abort();
        pDoc->OnCloseDocument();
    }, kSlides, "slides/s");

    CQLDoc* pDoc = OpenRenderDocument(app, strDeck);
    if (pDoc == nullptr) {
        report.Fail("the deck did not open");
        return report.ExitStatus();
    }
    const std::vector<RenderPage> arrPages = ListRenderPages(*pDoc, options);
    if (static_cast<int>(arrPages.size()) != kSlides) {
        report.Fail("the deck has " + std::to_string(arrPages.size()) + " slides");
        return report.ExitStatus();
    }
    std::vector<CImageData> arrImages(arrPages.size());
    Work draw;
    draw.strWork = "draw every slide at 1280 x 960";
    draw.nRounds = 3;
    report.Throughput(draw, [&] {
        for (size_t i = 0; i < arrPages.size(); ++i)
            if (!DrawRenderPage(*pDoc, arrPages[i], kWidth, kHeight, arrImages[i]))
                std::abort();
    }, kSlides, "slides/s");

    std::vector<BYTE> bytes;
    Work encode;
    encode.strWork = "encode every slide as PNG";
    encode.nRounds = 3;
    report.Throughput(encode, [&] {
        for (const CImageData& image : arrImages)
            if (!EncodeRenderPng(image, bytes))
                std::abort();
    }, kSlides, "slides/s");

    std::vector<BYTE> ours;
    std::vector<BYTE> reference;
    Work compare;
    compare.strWork = "encode 8 slides as PNG";
    compare.strReference = "cairo's PNG writer";
    compare.nRounds = 5;
    report.Compare(compare,
        [&] {
            for (int i = 0; i < kComparedSlides; ++i)
                if (!EncodeRenderPng(arrImages[static_cast<size_t>(i)], ours))
                    std::abort();
        },
        [&] {
            for (int i = 0; i < kComparedSlides; ++i)
                if (!EncodeWithCairo(arrImages[static_cast<size_t>(i)], reference))
                    std::abort();
        },
        [&] {
            // The last slide of each side's run: both decode to the very pixels drawn.
            const CImageData& last = arrImages[kComparedSlides - 1];
            return DecodesTo(ours, last) && DecodesTo(reference, last);
        });

    pDoc->OnCloseDocument();
    app.CloseAllDocuments(TRUE);
    if (CWnd* pMain = app.m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
        pMain->DestroyWindow();
    (void)app.ExitInstance();
    std::error_code error;
    std::filesystem::remove_all(strRoot, error);
    return report.ExitStatus();
}
