#include "program/HeadlessRender.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <sys/stat.h>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/WinApp.h"
#include "program/PageDrawing.h"
#include "program/PictureWriter.h"
#include "program/RenderCanvas.h"
#include "program/RenderPngEncoder.h"
#include "slides/RichTextObj.h"

std::string DocumentBaseName(const std::string& strPath)
{
    const size_t nSlash = strPath.find_last_of('/');
    std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    const size_t nDot = strName.find_last_of('.');
    if (nDot != std::string::npos && nDot > 0)
        strName.erase(nDot);
    return strName.empty() ? std::string("document") : strName;
}

namespace {

int PageCountOf(CQLDoc& doc, int nKind)
{
    CDocPageContainer* pContainer = doc.GetPageContainer(nKind);
    return pContainer != nullptr ? pContainer->GetPageCount() : 0;
}

void AppendPages(CQLDoc& doc, int nKind, std::vector<RenderPage>& arrPages)
{
    const int nCount = PageCountOf(doc, nKind);
    for (int i = 0; i < nCount; ++i)
        arrPages.push_back(RenderPage{nKind, i});
}

} // namespace

BOOL MakeRenderFolder(const std::string& strFolder)
{
    if (::mkdir(strFolder.c_str(), 0777) == 0)
        return TRUE;
    struct stat info {};
    return ::stat(strFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

CQLDoc* OpenRenderDocument(CWinApp& app, const std::string& strPath)
{
    CDocument* pDocument = app.OpenDocumentFile(Utf8ToUtf16(strPath));
    auto* pDoc = dynamic_cast<CQLDoc*>(pDocument);
    if (pDoc == nullptr && pDocument != nullptr)
        pDocument->OnCloseDocument();
    // The pictures show the slides as a show or a print does, without the editing marks.
    if (pDoc != nullptr && pDoc->IsShowingParagraphMarks())
        pDoc->ToggleParagraphMarks();
    return pDoc;
}

std::vector<RenderPage> ListRenderPages(CQLDoc& doc, const RenderOptions& options)
{
    std::vector<RenderPage> arrPages;
    AppendPages(doc, kPageKindSlides, arrPages);
    if (options.bNotes)
        AppendPages(doc, kPageKindNotesPages, arrPages);
    if (options.bMasters)
        AppendPages(doc, kPageKindSlideMasters, arrPages);
    return arrPages;
}

namespace {

BOOL IsRenderSize(int nWidth, int nHeight)
{
    return nWidth >= 1 && nHeight >= 1 && nWidth <= kMaxRenderSide && nHeight <= kMaxRenderSide ? TRUE : FALSE;
}

// The render draws each page once: its container's backgrounds go straight into the page for
// the scope, not through the background cache (those its pages share are kept while the
// outermost scope lasts).
class CStraightBackgroundScope {
public:
    CStraightBackgroundScope(CQLDoc& doc, int nKind)
        : m_pContainer(dynamic_cast<CRichTextObj*>(doc.GetPageContainer(nKind)))
    {
        if (m_pContainer == nullptr)
            return;
        m_bWasStraight = m_pContainer->GetBackgroundCache().IsStraight();
        m_pContainer->GetBackgroundCache().SetStraight(TRUE);
    }
    ~CStraightBackgroundScope()
    {
        if (m_pContainer != nullptr)
            m_pContainer->GetBackgroundCache().SetStraight(m_bWasStraight);
    }
    CStraightBackgroundScope(const CStraightBackgroundScope&) = delete;
    CStraightBackgroundScope& operator=(const CStraightBackgroundScope&) = delete;

private:
    CRichTextObj* m_pContainer;
    BOOL m_bWasStraight = FALSE;
};

// The page drawn over the canvas as it stands, which has the picture's size; the page's drawing
// writes every pixel of it.
BOOL DrawOnCanvas(CQLDoc& doc, const RenderPage& page, CRenderCanvas& canvas, int nWidth, int nHeight, CImageData& image)
{
    if (!canvas.IsReady() || !canvas.HasSize(nWidth, nHeight))
        return FALSE;
    CStraightBackgroundScope straight(doc, page.nKind);
    if (!DrawDocumentPage(doc, page.nKind, page.nPage, canvas.DC(), CRect(0, 0, nWidth, nHeight)))
        return FALSE;
    return canvas.CopyTo(image);
}

} // namespace

BOOL DrawRenderPage(CQLDoc& doc, const RenderPage& page, int nWidth, int nHeight, CImageData& image)
{
    if (!IsRenderSize(nWidth, nHeight))
        return FALSE;
    CRenderCanvas canvas(nWidth, nHeight);
    return DrawOnCanvas(doc, page, canvas, nWidth, nHeight, image);
}

BOOL DrawRenderPage(CQLDoc& doc, const RenderPage& page, CRenderCanvas& canvas, CImageData& image)
{
    return DrawOnCanvas(doc, page, canvas, canvas.Width(), canvas.Height(), image);
}

BOOL EncodeRenderPng(const CImageData& image, std::vector<BYTE>& bytes)
{
    // Each thread keeps its encoder, and with it the compressor's tables and the row buffer.
    thread_local CRenderPngEncoder t_encoder;
    return t_encoder.Encode(image, bytes);
}

std::string RenderPictureName(const std::string& strDocumentPath, const RenderPage& page)
{
    std::string strName = DocumentBaseName(strDocumentPath);
    if (page.nKind == kPageKindNotesPages)
        strName += "-notes";
    else if (page.nKind == kPageKindSlideMasters)
        strName += "-master";
    return strName + "-" + std::to_string(page.nPage + 1) + ".png";
}

BOOL WriteRenderFile(const std::string& strPath, const std::vector<BYTE>& bytes)
{
    const std::string strTemporary = strPath + ".part";
    std::FILE* pFile = std::fopen(strTemporary.c_str(), "wb");
    if (pFile == nullptr)
        return FALSE;
    // No sync here: the render syncs the folder once, when every picture is written.
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    const bool bClosed = std::fclose(pFile) == 0;
    if (!bWritten || !bClosed || std::rename(strTemporary.c_str(), strPath.c_str()) != 0) {
        std::remove(strTemporary.c_str());
        return FALSE;
    }
    return TRUE;
}

namespace {

// Every page of one open document, drawn here and written by the writer's workers; no page is
// drawn after one that could not be. FALSE when a page could not be written.
BOOL RenderOpenDocument(CQLDoc& doc, const std::string& strDocument, const RenderOptions& options,
                        CPictureWriter& writer, std::ostream& out, std::ostream& err)
{
    // A size the canvas cannot take leaves it unready: the first page then reports it.
    CRenderCanvas canvas(IsRenderSize(options.nWidth, options.nHeight) ? options.nWidth : 0,
                       IsRenderSize(options.nWidth, options.nHeight) ? options.nHeight : 0);
    BOOL bAllWritten = TRUE;
    const CStraightBackgroundScope slides(doc, kPageKindSlides);
    const CStraightBackgroundScope notes(doc, kPageKindNotesPages);
    const CStraightBackgroundScope masters(doc, kPageKindSlideMasters);
    for (const RenderPage& page : ListRenderPages(doc, options)) {
        std::string strPath = options.strOutFolder + "/" + RenderPictureName(strDocument, page);
        std::unique_ptr<CImageData> pImage = writer.TakePicture();
        if (!DrawRenderPage(doc, page, canvas, *pImage)) {
            err << strPath << ": the picture could not be written\n";
            bAllWritten = FALSE;
            break;
        }
        writer.Submit(std::move(pImage), std::move(strPath));
        if (!ReportPictures(writer.TakeFinished(), out, err)) {
            bAllWritten = FALSE;
            break;
        }
    }
    // The document closes with every one of its pictures on disk or reported.
    return ReportPictures(writer.WaitForAll(), out, err) && bAllWritten;
}

} // namespace

int RenderDocuments(CWinApp& app, const RenderOptions& options, std::ostream& out, std::ostream& err)
{
    if (!MakeRenderFolder(options.strOutFolder)) {
        err << options.strOutFolder << ": the folder could not be made\n";
        return kRenderFailed;
    }
    int nResult = kRenderSucceeded;
    CPictureWriter writer(options.nJobs > 0 ? options.nJobs : GetMachineJobCount());
    std::set<std::string> setNames;
    for (const std::string& strDocument : options.arrDocuments) {
        // Two documents of one name would write the same pictures: the later one is refused
        // rather than overwrite the earlier one's.
        if (!setNames.insert(DocumentBaseName(strDocument)).second) {
            err << strDocument << ": the pictures of another document of this name are written already\n";
            nResult = kRenderFailed;
            continue;
        }
        CQLDoc* pDoc = OpenRenderDocument(app, strDocument);
        if (pDoc == nullptr) {
            err << strDocument << ": not opened\n";
            nResult = kRenderFailed;
            continue;
        }
        if (!RenderOpenDocument(*pDoc, strDocument, options, writer, out, err))
            nResult = kRenderFailed;
        pDoc->OnCloseDocument();
    }
    if (!CPictureWriter::SyncFolder(options.strOutFolder)) {
        err << options.strOutFolder << ": the pictures could not be synced to disk\n";
        nResult = kRenderFailed;
    }
    out.flush();
    return nResult;
}
