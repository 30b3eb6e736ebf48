/*
 * Makes, writes and reads the JPEG preview that a document or template file carries. For writing,
 * EncodeContainerPreview draws page 0 on an off-screen bitmap and encodes it, and
 * WritePreviewBlock puts the bytes between two markers at the stream's position. For reading,
 * ReadPreviewImage follows the header's offset to the start marker and takes out the image bytes,
 * which DecodePreviewImage turns into pixels. WritePreviewBlock does not fill in the header's
 * offset, so its caller has to note the position beforehand. Offsets and lengths from the file are
 * checked against its size before they are used.
 */
#include "slides/TemplatePreviewBlock.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"

namespace template_preview_block {

constexpr DWORD kOpaque = 0xFF000000u;
// Set in a string's character count when the characters are 16 bits wide. The start marker has 18
// characters, so its count reads 0x80000012.
constexpr DWORD kWideStringFlag = 0x80000000u;
constexpr UINT kTrailerBytes = 64;
const BYTE kTrailer[kTrailerBytes] = {};

// A memory DC over a bitmap compatible with the screen, released on every path.
class CScreenCanvas {
public:
    CScreenCanvas(int nWidth, int nHeight)
    {
        m_hScreen = ::GetDC(nullptr);
        if (m_hScreen == nullptr)
            return;
        m_hBitmap = ::CreateCompatibleBitmap(m_hScreen, nWidth, nHeight);
        HDC hMemory = ::CreateCompatibleDC(m_hScreen);
        // The bitmap is already a member and is left to the destructor, but the memory DC is still
        // a local and has to be deleted here. As m_dc stays empty, IsReady reports either failure.
        if (m_hBitmap == nullptr || hMemory == nullptr) {
            if (hMemory != nullptr)
                ::DeleteDC(hMemory);
            return;
        }
        m_dc.Attach(hMemory);
        m_hOld = ::SelectObject(hMemory, m_hBitmap);
    }
    ~CScreenCanvas()
    {
        // The bitmap must leave the DC before it can be deleted. After TakeImage this call finds
        // no DC and does nothing.
        ReleaseMemoryDC();
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        if (m_hScreen != nullptr)
            ::ReleaseDC(nullptr, m_hScreen);
    }
    CScreenCanvas(const CScreenCanvas&) = delete;
    CScreenCanvas& operator=(const CScreenCanvas&) = delete;

    BOOL IsReady() const { return m_dc.GetSafeHdc() != nullptr ? TRUE : FALSE; }
    CDC* DC() { return &m_dc; }
    // The picture drawn so far, opaque; the DC is given up first.
    BOOL TakeImage(CImageData& image)
    {
        // GDI wants a bitmap out of any DC while its bits are fetched. Nothing more can be drawn
        // on the canvas after this.
        ReleaseMemoryDC();
        int nWidth = 0;
        int nHeight = 0;
        std::vector<DWORD> arrPixels;
        // Results other than Failed are treated alike, because the alpha bytes are overwritten
        // below: 0x00FFFFFF becomes 0xFFFFFFFF.
        if (lumora::gdi::ReadBitmap32(m_hBitmap, nWidth, nHeight, arrPixels) == lumora::gdi::Bitmap32Read::Failed ||
            !image.Create(nWidth, nHeight))
            return FALSE;
        for (DWORD& pixel : arrPixels)
            pixel |= kOpaque;
        image.m_arrFrames[0].m_arrPixels = std::move(arrPixels);
        image.m_bHasAlpha = false;
        return TRUE;
    }

private:
    void ReleaseMemoryDC()
    {
        if (m_dc.GetSafeHdc() == nullptr)
            return;
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
    }

    HDC m_hScreen = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

ULONGLONG BytesLeft(CFile& file)
{
    const ULONGLONG nLength = file.GetLength();
    const ULONGLONG nAt = file.GetPosition();
    // A position past the end gives 0, where the unsigned subtraction would wrap to a huge number.
    return nAt < nLength ? nLength - nAt : 0;
}

BOOL ReadExactly(CFile& file, void* pBuffer, UINT nCount)
{
    // The length test comes first, so a file that is too short fails without a partial read.
    return BytesLeft(file) >= nCount && file.Read(pBuffer, nCount) == nCount ? TRUE : FALSE;
}

// The marker at the stream position is one of the two start markers. Only their length is
// ever read, so a damaged count cannot make the reader take more.
BOOL ReadStartMarker(CFile& file)
{
    constexpr std::u16string_view kCurrent(kPreviewStartMarker);
    constexpr std::u16string_view kOlder(kPreviewOlderStartMarker);
    // Equal lengths let one count check and one buffer serve both markers.
    static_assert(kCurrent.size() == kOlder.size());
    DWORD dwCount = 0;
    if (!ReadExactly(file, &dwCount, sizeof(dwCount)) || dwCount != (kWideStringFlag | kCurrent.size()))
        return FALSE;
    WCHAR szMarker[kCurrent.size()] = {};
    if (!ReadExactly(file, szMarker, sizeof(szMarker)))
        return FALSE;
    const std::u16string_view marker(szMarker, kCurrent.size());
    return marker == kCurrent || marker == kOlder ? TRUE : FALSE;
}

BOOL ReadBlockImage(CFile& file, std::vector<BYTE>& arrImage)
{
    const ULONGLONG nFileLength = file.GetLength();
    if (nFileLength < kPreviewHeaderBytes)
        return FALSE;
    file.Seek(kPreviewOffsetField, CFile::begin);
    LONG nOffset = 0;
    // Any offset inside the file passes, even one within the header; the marker check that follows
    // decides whether a block is there.
    if (!ReadExactly(file, &nOffset, sizeof(nOffset)) || nOffset < 0 ||
        static_cast<ULONGLONG>(nOffset) >= nFileLength)
        return FALSE;
    file.Seek(nOffset, CFile::begin);
    if (!ReadStartMarker(file))
        return FALSE;
    LONG nImageLength = 0;
    // A length of 0, which WritePreviewBlock stores when there is no picture, counts as no
    // preview. Testing against the bytes left before the resize keeps a damaged length from asking
    // for more memory than the file could fill.
    if (!ReadExactly(file, &nImageLength, sizeof(nImageLength)) || nImageLength <= 0 ||
        static_cast<ULONGLONG>(nImageLength) > BytesLeft(file))
        return FALSE;
    arrImage.resize(static_cast<size_t>(nImageLength));
    return ReadExactly(file, arrImage.data(), static_cast<UINT>(nImageLength));
}

} // namespace template_preview_block

std::vector<BYTE> EncodeContainerPreview(CRichTextObj* pContainer)
{
    using namespace template_preview_block;
    std::vector<BYTE> arrJpeg;
    if (pContainer == nullptr)
        return arrJpeg;
    CScreenCanvas canvas(kPreviewWidth, kPreviewHeight);
    if (!canvas.IsReady())
        return arrJpeg;
    const RECT rc = {0, 0, kPreviewWidth, kPreviewHeight};
    // A container without a first page still gives the white picture the drawing leaves.
    (void)pContainer->DrawPage(canvas.DC(), &rc, 0, /*bThumbnail=*/TRUE);
    CImageData image;
    // Cleared on failure so that partly written output is not taken for a picture.
    if (!canvas.TakeImage(image) || WriteJpeg(image, kPreviewJpegQuality, arrJpeg) != ImageError::None)
        arrJpeg.clear();
    return arrJpeg;
}

LONG WritePreviewBlock(CEasyFile* pFile, const std::vector<BYTE>& arrJpeg)
{
    using namespace template_preview_block;
    // The 0 returned here cannot be told from that of a block written without a picture.
    if (pFile == nullptr || pFile->GetFile() == nullptr)
        return 0;
    pFile->WriteCString(CString(kPreviewStartMarker));
    // The length is written after the image, at the place noted here.
    const ULONGLONG nLengthAt = pFile->GetFile()->GetPosition();
    LONG nLength = 0;
    // Holds the place of the length. For a block at 5000 the reader expects 4 count bytes and 36
    // marker bytes, so the length lies at 5040 and the image starts at 5044.
    pFile->Write(&nLength, sizeof(nLength));
    if (!arrJpeg.empty())
        pFile->Write(arrJpeg.data(), static_cast<UINT>(arrJpeg.size()));
    nLength = static_cast<LONG>(arrJpeg.size());
    // WriteAt has to leave the stream behind the image, since the end marker is written at the
    // current position. It takes an int, so the block must start below 2 GB.
    pFile->WriteAt(static_cast<int>(nLengthAt), &nLength, sizeof(nLength));
    pFile->WriteCString(CString(kPreviewEndMarker));
    pFile->Write(kTrailer, sizeof(kTrailer));
    return nLength;
}

BOOL ReadPreviewImage(CFile& file, std::vector<BYTE>& arrImage)
{
    arrImage.clear();
    BOOL bRead = FALSE;
    try {
        bRead = template_preview_block::ReadBlockImage(file, arrImage);
    } catch (CException* e) {
        // A file that fails while it is read has no preview; that is all the gallery needs.
        e->Delete();
        bRead = FALSE;
    }
    // The array may already have been resized when the last read fails, so it is emptied here for
    // every failure.
    if (!bRead)
        arrImage.clear();
    return bRead;
}

BOOL DecodePreviewImage(CFile& file, CImageData& image)
{
    std::vector<BYTE> arrImage;
    if (!ReadPreviewImage(file, arrImage))
        return FALSE;
    // A decoded but empty image is refused as well, because callers use its first frame without
    // asking.
    return LoadImageFromMemory(arrImage.data(), arrImage.size(), image) == ImageError::None && !image.IsEmpty()
               ? TRUE
               : FALSE;
}
