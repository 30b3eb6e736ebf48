#pragma once
// The headless render: each document opened through the application's document road, every
// page of it drawn by the page drawing of the editing view into a picture of the size asked
// for, and each picture written as a PNG file. Its steps are apart, so that the benchmark
// times opening, drawing and encoding on their own.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "program/ProgramOptions.h"

class CImageData;
class CQLDoc;
class CRenderCanvas;
class CWinApp;

// One page of a document, in the order the render writes them.
struct RenderPage {
    int nKind = 0;   // a page container kind (kPageKindSlides, ...)
    int nPage = 0;   // its index in that container
};

// The exit codes of the render.
constexpr int kRenderSucceeded = 0;
constexpr int kRenderFailed = 1;

// The document's file name without its folder and extension ("document" when nothing is left).
std::string DocumentBaseName(const std::string& strPath);
// The folder exists afterwards (made when missing); FALSE when it could not be made.
[[nodiscard]] BOOL MakeRenderFolder(const std::string& strFolder);
// Opens the document through the application's templates, with its paragraph marks hidden;
// null when it cannot be opened (the user has been told, through the host's message box).
CQLDoc* OpenRenderDocument(CWinApp& app, const std::string& strPath);
// The slides, then the notes pages and the slide masters when the options ask for them.
std::vector<RenderPage> ListRenderPages(CQLDoc& doc, const RenderOptions& options);
// Draws the page into a picture of nWidth x nHeight opaque pixels; FALSE when the page does
// not exist or the picture cannot be made.
[[nodiscard]] BOOL DrawRenderPage(CQLDoc& doc, const RenderPage& page, int nWidth, int nHeight, CImageData& image);
// The same on a canvas kept from page to page (the picture takes the canvas's size); the page
// covers whatever the canvas held.
[[nodiscard]] BOOL DrawRenderPage(CQLDoc& doc, const RenderPage& page, CRenderCanvas& canvas, CImageData& image);
// The picture as the render's PNG file (see CRenderPngEncoder), through an encoder kept by the
// calling thread.
[[nodiscard]] BOOL EncodeRenderPng(const CImageData& image, std::vector<BYTE>& bytes);
// The picture's file name: "<document>-<n>.png" for slides, "-notes-<n>" and "-master-<n>"
// for the others; n counts from 1.
std::string RenderPictureName(const std::string& strDocumentPath, const RenderPage& page);
// Writes through a temporary file in the same folder, so that no half picture is left; the file
// is not synced (the caller syncs the folder once, see CPictureWriter::SyncFolder).
[[nodiscard]] BOOL WriteRenderFile(const std::string& strPath, const std::vector<BYTE>& bytes);

// The whole render of the options' documents; the paths written go to out, one a line. A
// document that cannot be opened, or that has the name of one rendered before it, writes
// nothing of its own and makes the result kRenderFailed; the other documents are rendered all
// the same.
int RenderDocuments(CWinApp& app, const RenderOptions& options, std::ostream& out, std::ostream& err);
