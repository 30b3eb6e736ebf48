// Pictures from the clipboard: a metafile or a bitmap is stored in a temporary file (a bitmap
// as BMP, then as JPEG when it converts) and handed to the picture site, which places it on a
// geometry board of the current page.

#include "view/QLViewClipboard.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgPictureBoard.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/TempFile.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_clipboard_picture {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
// In a DIB with the plain 40-byte header, this biCompression value means that three DWORD colour
// masks follow the header.
constexpr DWORD kBitFields = 3;
constexpr int kJpegQuality = 90;

CPicturePasteSite g_defaultSite;
// Stays non-null: it starts at the default site and SetPicturePasteSite turns null back into that
// site, so PastePicture calls through it without a check.
CPicturePasteSite* g_pSite = &g_defaultSite;

// A fresh temporary file renamed to the extension; empty when none could be made.
CString MakeTempFile(LPCWSTR pszExtension)
{
    WCHAR szFolder[MAX_PATH] = {};
    WCHAR szName[MAX_PATH] = {};
    // With 0 as the unique number, GetTempFileNameW also creates an empty file to reserve the
    // name, so from here on there is a file on disk to rename or delete.
    if (::GetTempPathW(MAX_PATH, szFolder) == 0 || ::GetTempFileNameW(szFolder, u"~lq", 0, szName) == 0)
        return CString();
    CString strPath(szName);
    const int nDot = strPath.ReverseFind(u'.');
    // A reserved "~lq1A2B.tmp" with the extension "bmp" becomes "~lq1A2B.bmp". MoveFileW refuses a
    // target that exists, so a taken name gives the empty result after the reserved file is
    // deleted.
    CString strTarget = (nDot >= 0 ? strPath.Left(nDot) : strPath) + u"." + pszExtension;
    if (!::MoveFileW(strPath.GetString(), strTarget.GetString())) {
        ::DeleteFileW(strPath.GetString());
        return CString();
    }
    return strTarget;
}

// A file that cannot be opened gives FALSE as well, because the failed stream skips the write and
// is no longer good.
BOOL WriteBytes(const CString& strPath, const std::vector<BYTE>& arrBytes)
{
    std::ofstream out(lumora::NativePath(strPath.GetString()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(arrBytes.data()), static_cast<std::streamsize>(arrBytes.size()));
    return out.good() ? TRUE : FALSE;
}

// Where the pixels start after the info header and its colour table; 0 for a header that
// cannot be a DIB's.
DWORD PixelOffset(const std::vector<BYTE>& arrDib)
{
    if (arrDib.size() < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER header{};
    std::memcpy(&header, arrDib.data(), sizeof(header));
    // Longer headers such as the V4 and V5 ones pass; the 12-byte core header is turned down
    // because its fields are laid out differently.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > arrDib.size())
        return 0;
    unsigned long long nColours = header.biClrUsed;
    // Zero colours used means a full table at 8 bits or fewer: 8 bits give 256 entries of 4 bytes,
    // so the pixels start at 40 + 1024 = 1064. The 64-bit sum cannot wrap for a huge biClrUsed,
    // which then fails the size test below.
    if (nColours == 0 && header.biBitCount <= 8)
        nColours = 1ull << header.biBitCount;
    unsigned long long nOffset = header.biSize + nColours * 4;
    // Only the 40-byte header has its masks behind it, which moves the pixels of a 16 or 32-bit
    // DIB without a table from 40 to 52. Longer headers hold the masks inside biSize.
    if (header.biCompression == kBitFields && header.biSize == sizeof(BITMAPINFOHEADER))
        nOffset += 12;
    return nOffset <= arrDib.size() ? static_cast<DWORD>(nOffset) : 0;
}

// The DIB with a file header in front, as a BMP file holds it; empty when it is no DIB.
std::vector<BYTE> BmpFromDib(const std::vector<BYTE>& arrDib)
{
    const DWORD nPixels = PixelOffset(arrDib);
    // The size limit leaves room for the 14-byte file header, so bfSize still fits its DWORD.
    if (nPixels == 0 || arrDib.size() > 0x7FFFFFFFu)
        return {};
    BITMAPFILEHEADER file{};
    file.bfType = kBitmapFileType;
    file.bfSize = static_cast<DWORD>(sizeof(file) + arrDib.size());
    // Counted from the start of the file: a 32-bit DIB with a plain header and no table gives 14 +
    // 40 = 54.
    file.bfOffBits = static_cast<DWORD>(sizeof(file)) + nPixels;
    std::vector<BYTE> arrBmp(sizeof(file));
    std::memcpy(arrBmp.data(), &file, sizeof(file));
    arrBmp.insert(arrBmp.end(), arrDib.begin(), arrDib.end());
    return arrBmp;
}

std::vector<BYTE> ReadDib(COleDataObject& data)
{
    std::vector<BYTE> arrDib;
    // The handle belongs to this function and is freed even when the lock fails. GlobalSize may
    // exceed the size first asked for, so the result can carry spare bytes after the pixels.
    HGLOBAL hDib = data.GetGlobalData(CF_DIB);
    if (hDib == nullptr)
        return arrDib;
    if (const auto* p = static_cast<const BYTE*>(::GlobalLock(hDib))) {
        arrDib.assign(p, p + ::GlobalSize(hDib));
        ::GlobalUnlock(hDib);
    }
    ::GlobalFree(hDib);
    return arrDib;
}

// A bottom-up 32-bit DIB of the clipboard's CF_BITMAP; empty when there is none.
std::vector<BYTE> DibFromBitmap()
{
    std::vector<BYTE> arrDib;
    if (!::OpenClipboard(nullptr))
        return arrDib;
    int nWidth = 0, nHeight = 0;
    std::vector<DWORD> arrPixels;
    // The clipboard owns this handle, so it is not deleted here, and its pixels must be copied out
    // before CloseClipboard.
    auto* hBitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    const bool bRead = hBitmap != nullptr &&
                       lumora::gdi::ReadBitmap32(hBitmap, nWidth, nHeight, arrPixels) != lumora::gdi::Bitmap32Read::Failed;
    ::CloseClipboard();
    // The row copies below rely on exactly width times height pixels; a short array would be read
    // past its end.
    if (!bRead || nWidth <= 0 || nHeight <= 0 || arrPixels.size() != size_t(nWidth) * size_t(nHeight))
        return arrDib;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    arrDib.resize(sizeof(header) + arrPixels.size() * sizeof(DWORD));
    std::memcpy(arrDib.data(), &header, sizeof(header));
    for (int y = 0; y < nHeight; ++y) {
        // A positive biHeight means the bottom row is stored first, so the rows are copied in
        // reverse: with three rows, y = 0 takes row 2. Rows of 32-bit pixels need no padding.
        const DWORD* pRow = arrPixels.data() + size_t(nHeight - 1 - y) * size_t(nWidth);
        std::memcpy(arrDib.data() + sizeof(header) + size_t(y) * size_t(nWidth) * sizeof(DWORD), pRow,
                    size_t(nWidth) * sizeof(DWORD));
    }
    return arrDib;
}

// The bitmap as a JPEG file, else as a BMP file; empty when it reads as no picture.
CString StoreBitmap(COleDataObject& data)
{
    // CF_DIB comes first; CF_BITMAP is tried only when that yields no bytes, and it is read from
    // the system clipboard rather than through data.
    std::vector<BYTE> arrDib = ReadDib(data);
    if (arrDib.empty() && data.IsDataAvailable(CF_BITMAP))
        arrDib = DibFromBitmap();
    const std::vector<BYTE> arrBmp = BmpFromDib(arrDib);
    CImageData image;
    // Decoding comes before the first temporary file is made, so unreadable data leaves nothing on
    // disk. The same decoded image is later saved as JPEG.
    if (arrBmp.empty() || LoadImageFromMemory(arrBmp.data(), arrBmp.size(), image) != ImageError::None)
        return CString();
    const CString strBmp = MakeTempFile(u"bmp");
    if (strBmp.IsEmpty())
        return CString();
    if (!WriteBytes(strBmp, arrBmp)) {
        ::DeleteFileW(strBmp.GetString());
        return CString();
    }
    // From here on the BMP is a finished result: each JPEG failure returns it, and it is deleted
    // only once the JPEG is written. One file is left for the caller to delete.
    const CString strJpeg = MakeTempFile(u"jpg");
    if (strJpeg.IsEmpty())
        return strBmp;
    if (SaveImageToFile(image, strJpeg.GetString(), ImageFormat::Jpeg, kJpegQuality) != ImageError::None) {
        ::DeleteFileW(strJpeg.GetString());
        return strBmp;
    }
    ::DeleteFileW(strBmp.GetString());
    return strJpeg;
}

CString StoreMetaFile(COleDataObject& data)
{
    HENHMETAFILE hEmf = data.GetEnhMetaFile();
    if (hEmf == nullptr)
        return CString();
    const CString strPath = MakeTempFile(u"emf");
    // The copy writes the file and returns a second handle. Deleting that handle below closes it
    // but leaves the file on disk.
    HENHMETAFILE hWritten = strPath.IsEmpty() ? nullptr : ::CopyEnhMetaFileW(hEmf, strPath.GetString());
    ::DeleteEnhMetaFile(hEmf);
    if (hWritten == nullptr) {
        if (!strPath.IsEmpty())
            ::DeleteFileW(strPath.GetString());
        return CString();
    }
    ::DeleteEnhMetaFile(hWritten);
    return strPath;
}

// Writes the page index, the object id and then the board's state. Whatever reads the record
// depends on this order. Without a journal nothing is recorded.
void WriteInsertedRecord(CUndoRedo* pJournal, CDrawableObj* pBoard)
{
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindInserted);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pBoard->GetPageIndex());
    pFile->WriteLong(pBoard->GetObjectId());
    pBoard->SaveUndoState(kUndoKindInserted);
    pJournal->CommitRecord();
}

} // namespace qlview_clipboard_picture

CDrawableObj* CPicturePasteSite::PlacePicture(CQLView* pView, LPCWSTR pszPath)
{
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    CDocumentSite* pDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return nullptr;
    const int nPage = pView->GetCurrentPageIndex();
    CPgCollect* pBoard = MakePgPictureBoard(pDoc, pContainer, nPage, pszPath, POINT{0, 0});
    if (pBoard == nullptr)
        return nullptr;
    // The board is created at the origin and then centred by its real size: on a page 1000 wide, a
    // board from 0 to 200 moves by (1000 - 200) / 2 - 0 = 400. Without a page layout it stays
    // where it was made.
    RECT rcBoard{};
    pBoard->GetBounds(&rcBoard);
    const PAGESETUPINFO* pLayout = pDoc->GetDocData()->GetPageLayout(pContainer->GetContainerKind());
    if (pLayout != nullptr)
        pBoard->OffsetBy((pLayout->nWidth - (rcBoard.right - rcBoard.left)) / 2 - rcBoard.left,
                         (pLayout->nHeight - (rcBoard.bottom - rcBoard.top)) / 2 - rcBoard.top);
    AddObjectToContainer(pContainer, pBoard);
    return pBoard;
}

CPicturePasteSite* GetPicturePasteSite()
{
    return qlview_clipboard_picture::g_pSite;
}

void SetPicturePasteSite(CPicturePasteSite* pSite)
{
    qlview_clipboard_picture::g_pSite = pSite != nullptr ? pSite : &qlview_clipboard_picture::g_defaultSite;
}

BOOL CQLView::PastePicture(COleDataObject& data, UINT nFormat)
{
    using namespace qlview_clipboard_picture;
    const BOOL bMetaFile = nFormat == CF_ENHMETAFILE || nFormat == CF_METAFILEPICT;
    const CString strPath = bMetaFile ? StoreMetaFile(data) : StoreBitmap(data);
    CDrawableObj* pBoard = strPath.IsEmpty() ? nullptr : GetPicturePasteSite()->PlacePicture(this, strPath);
    // The file goes whether or not a board was made, so a site must have finished with it by the
    // time PlacePicture returns.
    if (!strPath.IsEmpty())
        ::DeleteFileW(strPath.GetString());
    if (pBoard == nullptr) {
        AfxMessageBox(u"Unknown PIC Format");
        return FALSE;
    }
    // The select tool becomes current first, so the new board ends up as the sole selection under
    // the tool that holds it. The undo record comes last because it takes the page index and
    // object id from the placed board.
    SetCurrentTool(&m_selectTool, 0);
    m_selectTool.DeselectAll();
    m_selectTool.Select(pBoard);
    WriteInsertedRecord(GetUndoRedo(GetQLDocument()), pBoard);
    return TRUE;
}
