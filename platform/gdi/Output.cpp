// Printing to PDF and saving pixels as PNG.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PrintJob.h"
#include "platform/base/AtomicFile.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"

namespace gdioutput {

std::string ToUtf8(LPCWSTR psz);

}  // namespace gdioutput

void SetPrintJobOutput(CPrintJob& job, LPCWSTR pszOutput)
{
    job.SetDefaultOutput(gdioutput::ToUtf8(pszOutput));
}

namespace gdioutput {

// Null gives an empty string, so optional names can be passed straight through.
std::string ToUtf8(LPCWSTR psz)
{
    std::string out;
    if (!psz)
        return out;
    for (int i = 0; psz[i]; ++i) {
        unsigned cp = psz[i];
        // The look-ahead reads at most the terminator, which is not a low surrogate, so a string
        // ending in a high one is not overrun.
        if (cp >= 0xD800 && cp < 0xDC00 && psz[i + 1] >= 0xDC00 && psz[i + 1] < 0xE000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written
            // below as F0 9F 98 80.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unsigned(psz[i + 1]) - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Gives null for an unknown handle, a DC that is not a printer, or a printer without a job. The DC
// keeps ownership, so callers must not delete the result.
CPrintJob* JobOf(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC && pDC->m_kind == DCKind::Printer ? pDC->m_pPrintJob.get() : nullptr;
}

// Writes pixels as an opaque PNG through the program's one PNG encoder; the file appears under
// its name only once complete.
bool WritePng(const CPixelBuffer& buffer, const char* pszUtf8Path)
{
    if (!pszUtf8Path || buffer.IsEmpty())
        return false;
    CImageData image;
    if (!CopyPixelsToImage(buffer, image))
        return false;
    std::vector<BYTE> bytes;
    // The global qualifier is needed because this function's own name hides the encoder. Nothing
    // is written to disk unless encoding succeeded.
    return ::WritePng(image, bytes) == ImageError::None &&
           lumora::WriteFileAtomically(pszUtf8Path, bytes.data(), bytes.size());
}

}  // namespace gdioutput

int StartDoc(HDC hDC, const DOCINFOW* pDocInfo)
{
    CPrintJob* pJob = gdioutput::JobOf(hDC);
    // A second document cannot begin while one is open on the same job.
    if (!pJob || !pDocInfo || pJob->IsInDoc())
        return SP_ERROR;
    // The output names the PDF file that receives the pages.
    if (!pJob->StartDoc(gdioutput::ToUtf8(pDocInfo->lpszOutput), gdioutput::ToUtf8(pDocInfo->lpszDocName)))
        return SP_ERROR;
    return 1;
}

int StartDocW(HDC hDC, const DOCINFOW* pDocInfo)
{
    return StartDoc(hDC, pDocInfo);
}

int StartPage(HDC hDC)
{
    CPrintJob* pJob = gdioutput::JobOf(hDC);
    if (!pJob || !pJob->StartPage())
        return SP_ERROR;
    // The lookup needs no null check, since JobOf has just found this DC. The sync runs only once
    // the job has accepted the page change, here and in EndPage.
    LookupDC(hDC)->SyncPrinterResolution();
    return 1;
}

int EndPage(HDC hDC)
{
    CPrintJob* pJob = gdioutput::JobOf(hDC);
    if (!pJob || !pJob->EndPage())
        return SP_ERROR;
    LookupDC(hDC)->SyncPrinterResolution();
    return 1;
}


int EndDoc(HDC hDC)
{
    CPrintJob* pJob = gdioutput::JobOf(hDC);
    return pJob && pJob->EndDoc() ? 1 : SP_ERROR;
}

int AbortDoc(HDC hDC)
{
    CPrintJob* pJob = gdioutput::JobOf(hDC);
    if (!pJob)
        return SP_ERROR;
    // Abort reports no result here, so the call succeeds whenever the DC has a job, even if no
    // document was started.
    pJob->Abort();
    return 1;
}

bool CopyPixelsToImage(const CPixelBuffer& buffer, CImageData& image)
{
    // The image's pixels are not cleared, which is fine only because the loop below writes each
    // one.
    if (buffer.IsEmpty() || !image.CreateForOverwrite(buffer.Width(), buffer.Height()))
        return false;
    DWORD* pOut = image.m_arrFrames[0].m_arrPixels.data();
    // Output rows are packed, so the pointer moves by the width, while input rows are found
    // through Row. The spare byte is forced to 0xFF, turning 0x00123456 into 0xFF123456, which
    // agrees with the cleared alpha flag.
    for (int y = 0; y < buffer.Height(); ++y, pOut += buffer.Width()) {
        const DWORD* pIn = buffer.Row(y);
        for (int x = 0; x < buffer.Width(); ++x)
            pOut[x] = pIn[x] | 0xFF000000u;
    }
    return true;
}

BOOL SaveDCToPng(HDC hDC, const char* pszUtf8Path)
{
    CDCData* pDC = LookupDC(hDC);
    CPixelBuffer* pBuffer = pDC ? pDC->Target() : nullptr;
    if (!pBuffer)
        return FALSE;
    // The shadow has to be loaded before the pixels are encoded, because WritePng reads only the
    // pixel buffer.
    if (CBitmapData* pBitmap = pDC->SelectedBitmap(); pBitmap && pBitmap->HasShadow())
        pBitmap->LoadShadow();
    return gdioutput::WritePng(*pBuffer, pszUtf8Path);
}

BOOL SaveBitmapToPng(HBITMAP hBitmap, const char* pszUtf8Path)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap)
        return FALSE;
    // Called without the HasShadow test that SaveDCToPng makes, and likewise before the pixels are
    // read.
    pBitmap->LoadShadow();
    return gdioutput::WritePng(pBitmap->m_pixels, pszUtf8Path);
}
