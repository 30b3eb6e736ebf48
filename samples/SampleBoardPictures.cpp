/*
 * Puts a still picture, an animated GIF and a turned copy of the GIF on a board. Both pictures are
 * first written to temporary files, because the picture element is created from a path; AddPicture
 * deletes each file once the element has been asked for. The GIF's frames are computed pixel by
 * pixel and encoded in memory, with codes that stand for single pixels, so the encoder needs no
 * LZW table of its own.
 */
#include "samples/SampleBoardPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgPictureIF.h"
#include "Pg/shapes/PgPolygonRotateBySelPtIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "platform/base/String.h"
#include "samples/SampleBoardElements.h"
#include "samples/SampleDeck.h"

namespace sample_board_pictures {

constexpr int kHillsVariant = 0;
// Seven-bit codes, each written as one byte: a clear code often enough that the decoder's
// table never grows past eight bits.
constexpr int kMinimumCodeSize = 7;
constexpr int kMostColours = 1 << kMinimumCodeSize;
// Indices take 0 to 127, so clear is 128 and end is 129. LZW codes start one bit wider than the
// minimum code size, here 8 bits, which is why each fits one byte exactly.
constexpr int kClearCode = kMostColours;
constexpr int kEndCode = kMostColours + 1;
// The decoder adds an entry for each code after the first since a clear. From 130 on, 100 codes
// add 99 entries, up to 228, which stays below the 256 where codes would widen to 9 bits.
constexpr int kCodesPerClear = 100;
constexpr int kFrameDelay = 40;   // 1/100 s
// A sub-block's length is stored in one byte, so 255 is the most it can hold.
constexpr size_t kSubBlock = 255;

// GIF stores words low byte first: 300, or 0x012C, goes out as 2C 01.
void PutWord(std::vector<BYTE>& out, int n)
{
    out.push_back(static_cast<BYTE>(n & 0xFF));
    out.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
}

// The codes of one frame's indices, cut into sub-blocks.
void PutImageData(std::vector<BYTE>& out, const std::vector<BYTE>& arrIndices)
{
    std::vector<BYTE> codes;
    for (size_t i = 0; i < arrIndices.size(); ++i) {
        // True at i = 0 as well, so the stream opens with a clear code.
        if (i % kCodesPerClear == 0)
            codes.push_back(static_cast<BYTE>(kClearCode));
        codes.push_back(arrIndices[i]);
    }
    codes.push_back(static_cast<BYTE>(kEndCode));
    out.push_back(static_cast<BYTE>(kMinimumCodeSize));
    // With 600 codes the sub-blocks hold 255, 255 and 90.
    for (size_t i = 0; i < codes.size(); i += kSubBlock) {
        const size_t n = std::min(kSubBlock, codes.size() - i);
        out.push_back(static_cast<BYTE>(n));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(i),
                   codes.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    // A sub-block of length zero ends the image data.
    out.push_back(0);
}

// The colour's index in the palette, added when new; -1 when the palette is full.
int IndexOf(std::vector<DWORD>& arrPalette, DWORD crPixel)
{
    // Alpha is dropped, so pixels that differ only in it share an entry.
    const DWORD rgb = crPixel & 0xFFFFFF;
    for (size_t i = 0; i < arrPalette.size(); ++i) {
        if (arrPalette[i] == rgb)
            return static_cast<int>(i);
    }
    // Checked after the search, so a full palette still finds the colours it has.
    if (arrPalette.size() >= static_cast<size_t>(kMostColours))
        return -1;
    arrPalette.push_back(rgb);
    return static_cast<int>(arrPalette.size() - 1);
}

BOOL WriteBytes(const std::string& strPath, const std::vector<BYTE>& bytes)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return FALSE;
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too. The
    // close stands first in the condition so that it also happens after a short write.
    return std::fclose(pFile) == 0 && bWritten;
}

// The process id keeps two running programs from writing the same file. An empty TMPDIR counts as
// unset.
std::string TempPath(const char* pszName)
{
    const char* pszFolder = std::getenv("TMPDIR");
    return std::string(pszFolder != nullptr && *pszFolder != 0 ? pszFolder : "/tmp") + "/" +
           std::to_string(::getpid()) + "-" + pszName;
}

// A picture of the file placed by a click at the corner; the store keeps its own copy, so the
// file goes afterwards.
CPgBase* AddPicture(CQLDoc& doc, CPgCollect* pBoard, const std::string& strPath, POINT ptCorner)
{
    // The record points into this string's buffer, so the string must outlive the creation call.
    const CString strWide = Utf8ToUtf16(strPath);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPictureIF::kTypeId);
    params.pExtra = const_cast<WCHAR*>(strWide.GetString());
    // The file must still exist during this call; it is removed right after, whether or not an
    // element was made.
    CPgBase* pHandle = AddSampleElement(doc, pBoard, params, {});
    ::unlink(strPath.c_str());
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return nullptr;
    (void)pImpl->OnCreateEnd(ptCorner.x, ptCorner.y, 0);
    return pHandle;
}

} // namespace sample_board_pictures

// Returns no bytes when a frame's size does not match or the frames together use more than 128
// colours. All frames are indexed before anything is written, because they share one palette and
// it precedes them in the file.
std::vector<BYTE> EncodeSampleGif(int nWidth, int nHeight, const std::vector<std::vector<DWORD>>& arrFrames, int nDelay)
{
    using namespace sample_board_pictures;
    const size_t nPixels = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    std::vector<DWORD> arrPalette;
    std::vector<std::vector<BYTE>> arrIndexed;
    for (const std::vector<DWORD>& frame : arrFrames) {
        if (frame.size() != nPixels)
            return {};
        std::vector<BYTE> indices(nPixels);
        for (size_t i = 0; i < nPixels; ++i) {
            const int nIndex = IndexOf(arrPalette, frame[i]);
            if (nIndex < 0)
                return {};
            indices[i] = static_cast<BYTE>(nIndex);
        }
        arrIndexed.push_back(std::move(indices));
    }
    std::vector<BYTE> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, nWidth);
    PutWord(out, nHeight);
    // A global table of 128 colours, 8 bits each.
    out.insert(out.end(), {0xF6, 0, 0});
    // The header promises 128 entries, so unused ones are filled with black; the table is then
    // always 384 bytes.
    arrPalette.resize(kMostColours, 0);
    for (DWORD rgb : arrPalette)
        out.insert(out.end(), {static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb)});
    // Looping forever.
    const char kLoop[] = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 11});
    // Copies 11 characters and leaves out the terminating zero, matching the length byte just
    // written.
    out.insert(out.end(), kLoop, kLoop + 11);
    // The two zeros after the 1 are the repeat count, where 0 means without end.
    out.insert(out.end(), {3, 1, 0, 0, 0});
    for (const std::vector<BYTE>& indices : arrIndexed) {
        // Each frame gets its own control block, since the delay applies only to the image that
        // follows it.
        out.insert(out.end(), {0x21, 0xF9, 4, 0});
        PutWord(out, nDelay);
        // The first two zeros finish the control block; 0x2C then starts an image placed at the
        // top left corner.
        out.insert(out.end(), {0, 0, 0x2C, 0, 0, 0, 0});
        PutWord(out, nWidth);
        PutWord(out, nHeight);
        // No colour table of the frame's own, so its indices refer to the global one.
        out.push_back(0);
        PutImageData(out, indices);
    }
    out.push_back(0x3B);
    return out;
}

std::vector<BYTE> MakeSampleGif()
{
    constexpr DWORD kField = 0xFFE8F4D8, kSky = 0xFFCDE6F7, kBall = 0xFFD2462D, kShade = 0xFF8C2A1A;
    std::vector<std::vector<DWORD>> arrFrames;
    for (int f = 0; f < kSampleGifFrames; ++f) {
        std::vector<DWORD> pixels(static_cast<size_t>(kSampleGifWidth) * kSampleGifHeight);
        // The ball moves 30 pixels a frame, with centres at x = 18, 48, 78 and so on. Its height
        // of 40 and radius of 12 make it overlap the line at y = 44 between sky and field.
        const double cx = 18.0 + f * 30.0, cy = 40.0, r = 12.0;
        for (int y = 0; y < kSampleGifHeight; ++y) {
            for (int x = 0; x < kSampleGifWidth; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                DWORD c = y < 44 ? kSky : kField;
                // Distances up to 10 give the ball's colour, and those above 10 up to 12 its
                // darker rim.
                if (d <= r)
                    c = d > r - 2.0 ? kShade : kBall;
                pixels[static_cast<size_t>(y) * kSampleGifWidth + x] = c;
            }
        }
        arrFrames.push_back(std::move(pixels));
    }
    return EncodeSampleGif(kSampleGifWidth, kSampleGifHeight, arrFrames, sample_board_pictures::kFrameDelay);
}

// Elements made before a later one fails stay on the board; FALSE only reports that the set is
// incomplete.
BOOL AddSampleBoardPictures(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_board_pictures;
    // The store the pictures' files go into is the current document's.
    CCurrentDocumentScope current(&doc);
    const std::string strPng = TempPath("board-hills.png");
    const std::string strGif = TempPath("board-ball.gif");
    // The GIF is made only once the first picture has been written.
    if (!WriteSamplePicture(strPng, kHillsVariant, kSamplePngWidth, kSamplePngHeight) ||
        !WriteBytes(strGif, MakeSampleGif())) {
        ::unlink(strPng.c_str());
        return FALSE;
    }
    CPgBase* pHills = AddPicture(doc, pBoard, strPng, kSamplePngCorner);
    CPgBase* pBall = AddPicture(doc, pBoard, strGif, kSampleGifCorner);
    CPgBase* pCentre = AddSamplePoint(doc, pBoard, kSampleTurnCentre);
    if (pHills == nullptr || pBall == nullptr || pCentre == nullptr)
        return FALSE;
    // The record holds only a pointer to the angle, so it must live until the element has been
    // created.
    CPgVarVal angle(kSampleGifTurn);
    PgCreateParams turned;
    turned.wImplClass = static_cast<WORD>(CPgPolygonRotateBySelPtIF::kTypeId);
    turned.pVarValue = &angle;
    // The picture to turn comes first among the parents and the centre second; both were checked
    // for null above.
    return AddSampleElement(doc, pBoard, turned, {pBall, pCentre}) != nullptr;
}
