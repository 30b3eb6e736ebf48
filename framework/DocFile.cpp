// The roads between a document and its file: the save road builds the image in memory and
// replaces the file only with a complete image; the open road checks a plain document's
// header before it reads the rest of the file, unpacks it and reads the image.

#include "framework/DocFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "framework/DocData.h"
#include "framework/DocPayload.h"
#include "framework/EasyFile.h"
#include "framework/PackedImageInflater.h"
#include "framework/UniqueFileArray.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/SaveTempFiles.h"

namespace doc_file {

constexpr UINT kImageGrowBytes = 0x100000;
constexpr UINT kLargestGrowBytes = 0x10000000;
inline constexpr WCHAR kDecompressError[] = u"decompress error!";

// The image is about as long as the last one saved or read: one block of that size, with an
// eighth to spare, is grown to at once rather than a megabyte at a time.
UINT ImageGrowBytes(const DOCFILEHEADER& header)
{
    const ULONGLONG nHint = ULONGLONG(header.dwFileLength) + header.dwFileLength / 8;
    return static_cast<UINT>(std::clamp<ULONGLONG>(nHint, kImageGrowBytes, kLargestGrowBytes));
}

// Drops the save marks on every way out of the save road. While marks are prepared, every
// object that refers to an embedded file marks its entry as it is written (save flag 0), so
// that the store writes each file in use.
class CSaveMarksScope {
public:
    CSaveMarksScope(CDocData& doc, EmbeddedFileSave mode)
        : m_doc(doc), m_pFiles(doc.GetUniqueFiles()), m_nMarkUsed(doc.GetSaveFlag(kSaveFlagMarkUsed))
    {
        if (mode == EmbeddedFileSave::Referenced) {
            m_pFiles->PrepareSaveMarks();
            m_doc.SetSaveFlag(kSaveFlagMarkUsed, 1);
        } else {
            m_pFiles->DropSaveMarks();
        }
    }
    ~CSaveMarksScope()
    {
        m_doc.SetSaveFlag(kSaveFlagMarkUsed, m_nMarkUsed);
        m_pFiles->DropSaveMarks();
    }
    CSaveMarksScope(const CSaveMarksScope&) = delete;
    CSaveMarksScope& operator=(const CSaveMarksScope&) = delete;

private:
    CDocData& m_doc;
    CUniqueFileArray* m_pFiles;
    int m_nMarkUsed;
};

} // namespace doc_file

CDocImage::~CDocImage()
{
    std::free(m_pData);
}

void CDocImage::Adopt(BYTE* pData, size_t nSize)
{
    std::free(m_pData);
    m_pData = pData;
    m_nSize = nSize;
}

BOOL BuildDocumentImage(CDocData& doc, LPCWSTR pszPath, EmbeddedFileSave mode, CDocImage& image)
{
    try {
        doc_file::CSaveMarksScope marks(doc, mode);
        CMemFile file(doc_file::ImageGrowBytes(doc.GetHeader()));
        file.SetFilePath(pszPath);
        CEasyFile stream(&file);
        doc.WriteDocument(&stream);
        file.Flush();
        DOCFILEHEADER header = doc.GetHeader();
        header.UpdateChecksums(static_cast<UINT>(file.GetLength()));
        doc.SetHeader(&header);
        doc.RewriteHeader(&stream);
        // The image is written straight from the memory file's block, which is taken over here.
        const size_t nImage = static_cast<size_t>(file.GetLength());
        image.Adopt(file.Detach(), nImage);
        if (image.Data() == nullptr && nImage != 0)
            AfxThrowFileException(CFileException::genericException, -1, pszPath);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL SaveDocumentFile(CDocData& doc, LPCWSTR pszPath, EmbeddedFileSave mode)
{
    CDocImage image;
    if (!BuildDocumentImage(doc, pszPath, mode, image))
        return FALSE;
    int nError = 0;
    if (!lumora::WriteFileAtomically(lumora::NativePath(pszPath), image.Data(), image.Size(), &nError)) {
        CFileException error(CFileException::ErrnoToException(nError), -1, pszPath);
        error.ReportError();
        return FALSE;
    }
    return TRUE;
}

BOOL OpenDocumentImage(CDocData& doc, const BYTE* pData, UINT nSize)
{
    BYTE* pImage = nullptr;
    UINT nImage = nSize;
    const int nResult = UnpackDocumentPayload(pData, nSize, &pImage, &nImage);
    if (nResult >= kPayloadNoTempName) {
        AfxMessageBox(doc_file::kDecompressError, MB_OK);
        return FALSE;
    }
    BOOL bRead = FALSE;
    {
        CMemFile file(pImage, nImage);
        CEasyFile stream(&file);
        try {
            bRead = doc.ReadDocument(&stream) == 1 ? TRUE : FALSE;
        } catch (CUserException* e) {
            e->Delete();
        }
    }
    if (nResult == kPayloadFromBase64 || nResult == kPayloadUnpacked)
        ReleasePayloadBuffer(pImage);
    return bRead;
}

namespace doc_file {

// Bytes of a packed file handed to the unpacker at a time.
constexpr UINT kPackedReadBlock = 0x100000;
// The largest file read whole: the unpack limit's image as base64 text with line breaks.
constexpr UINT kMostWholeFile = kPayloadUnpackLimit / 3 * 4 + kPayloadUnpackLimit / 16;

// A packed file is unpacked from the file block by block, never read whole: damage or an image
// larger than its header states stops it at the block where it shows.
BOOL OpenPackedFile(CDocData& doc, CFile& file, const DOCFILEHEADER& first)
{
    CPackedImageInflater inflater(kPayloadUnpackLimit);
    const BYTE* pFirst = reinterpret_cast<const BYTE*>(&first);
    BOOL bFed = inflater.Feed(pFirst + kPackedMarkerSize, kDocHeaderSize - kPackedMarkerSize);
    std::unique_ptr<BYTE[]> pBlock = std::make_unique_for_overwrite<BYTE[]>(kPackedReadBlock);
    while (bFed && !inflater.IsComplete()) {
        const UINT nRead = file.Read(pBlock.get(), kPackedReadBlock);
        if (nRead == 0)
            break;
        bFed = inflater.Feed(pBlock.get(), nRead);
    }
    BYTE* pImage = nullptr;
    UINT nImage = 0;
    if (!bFed || !inflater.TakeImage(&pImage, &nImage)) {
        AfxMessageBox(kDecompressError, MB_OK);
        return FALSE;
    }
    const BOOL bRead = OpenDocumentImage(doc, pImage, nImage);
    ReleasePayloadBuffer(pImage);
    return bRead;
}

} // namespace doc_file

BOOL OpenDocumentFromFile(CDocData& doc, CFile& file)
{
    // Left uninitialised: every byte is read over.
    std::unique_ptr<BYTE[]> pData;
    UINT nSize = 0;
    try {
        const ULONGLONG nLength = file.GetLength();
        if (nLength > 0xFFFFFFFEu)
            AfxThrowFileException(CFileException::badSeek, -1, file.GetFilePath());
        nSize = static_cast<UINT>(nLength);
        // A plain document's header is read and checked first: one whose length is not the
        // file's is damaged, and its body is never read into memory.
        UINT nRead = 0;
        if (nSize >= kDocHeaderSize) {
            DOCFILEHEADER header;
            if (file.Read(&header, kDocHeaderSize) != kDocHeaderSize)
                AfxThrowFileException(CFileException::endOfFile, -1, file.GetFilePath());
            if (header.dwMagic == kDocFileMagic && (header.Check(nSize) & kDocCheckLength) != 0) {
                AfxMessageBox(IDS_DOC_DAMAGED, MB_OK);
                return FALSE;
            }
            if (IsPackedImage(reinterpret_cast<const BYTE*>(&header)))
                return doc_file::OpenPackedFile(doc, file, header);
            // Every other form is read whole: one larger than any image the program opens, or
            // than its base64 text with line breaks, is damage and is not read at all.
            if (nSize > doc_file::kMostWholeFile) {
                AfxMessageBox(IDS_DOC_DAMAGED, MB_OK);
                return FALSE;
            }
            pData = std::make_unique_for_overwrite<BYTE[]>(nSize);
            std::memcpy(pData.get(), &header, kDocHeaderSize);
            nRead = kDocHeaderSize;
        } else {
            pData = std::make_unique_for_overwrite<BYTE[]>(nSize != 0 ? nSize : 1);
        }
        if (nSize != nRead && file.Read(pData.get() + nRead, nSize - nRead) != nSize - nRead)
            AfxThrowFileException(CFileException::endOfFile, -1, file.GetFilePath());
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return OpenDocumentImage(doc, pData.get(), nSize);
}

BOOL OpenDocumentFile(CDocData& doc, LPCWSTR pszPath)
{
    lumora::RemoveAbandonedSaveFiles(lumora::SaveFolderOf(lumora::NativePath(pszPath)));
    (void)lumora::FinishPendingSaveOf(lumora::NativePath(pszPath));
    CFile file;
    CFileException error;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        error.ReportError();
        return FALSE;
    }
    return OpenDocumentFromFile(doc, file);
}
