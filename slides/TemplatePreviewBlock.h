#pragma once
// The preview block of a document or template file: a small JPEG of the first slide master,
// written after the file's other parts at the offset that header byte 52 gives, so that the
// design gallery can show a template without opening it.
//
//   start marker   "Lumora Preview jpg" in the document string form
//   image length   int32, 0 when no picture could be made
//   image          a complete JPEG file of 144 x 108 pixels
//   end marker     "Lumora Preview jpg end"
//   trailer        64 zero bytes

#include <vector>

#include "platform/base/WinTypes.h"

class CEasyFile;
class CFile;
class CImageData;
class CRichTextObj;

inline constexpr WCHAR kPreviewStartMarker[] = u"Lumora Preview jpg";
inline constexpr WCHAR kPreviewEndMarker[] = u"Lumora Preview jpg end";
// The start marker of files from the program's predecessor; read, never written.
inline constexpr WCHAR kPreviewOlderStartMarker[] = u"Dramet Preview jpg";

// Where the document header keeps the block's offset, and the header's size.
constexpr UINT kPreviewOffsetField = 52;
constexpr UINT kPreviewHeaderBytes = 2048;

// Page 0 of the container drawn as a thumbnail into 144 x 108 pixels and encoded as a JPEG;
// empty when no picture could be made.
std::vector<BYTE> EncodeContainerPreview(CRichTextObj* pContainer);

// Writes the whole block at the stream's position; returns the image length.
LONG WritePreviewBlock(CEasyFile* pFile, const std::vector<BYTE>& arrJpeg);

// The image bytes of the block the header of the file points at. FALSE, leaving arrImage
// empty, for a file without a complete header, an offset outside the file, another marker
// or an image length that runs past the end. The file is read from its start.
[[nodiscard]] BOOL ReadPreviewImage(CFile& file, std::vector<BYTE>& arrImage);
// The block's picture decoded; FALSE for a file without one or a picture that cannot be read.
[[nodiscard]] BOOL DecodePreviewImage(CFile& file, CImageData& image);
