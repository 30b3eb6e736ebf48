#pragma once
// The forms in which a document image may arrive when a file is opened: the plain image, its
// base64 text, or the packed form ("ZIP" and the tag "VMQ", then a gzip stream of the plain
// image), raw or as base64 text. Saving always writes the plain image.

#include "platform/base/WinTypes.h"

// Result codes of UnpackDocumentPayload.
constexpr int kPayloadUnrecognised = -1;
constexpr int kPayloadPlain = 0;
constexpr int kPayloadFromBase64 = 1;
constexpr int kPayloadUnpacked = 2;
constexpr int kPayloadNoTempName = 100;
constexpr int kPayloadCreateFailed = 101;
constexpr int kPayloadUnpackFailed = 102;

constexpr UINT kPayloadMinSize = 64;
constexpr UINT kPackedMarkerSize = 6;
// How many characters of a text the base64 tests decode.
constexpr int kPayloadProbeChars = 32;
// The first word of a plain image: the document magic.
constexpr DWORD kPlainImageWord = 0xA902279Fu;
// Unpacking stops here: a packed image that would grow larger is refused (result 102), so a
// crafted stream cannot exhaust memory.
constexpr UINT kPayloadUnpackLimit = 512u * 1024u * 1024u;

// *ppOut is the input for results -1 and 0, a new buffer for 1 and 2 (released with
// ReleasePayloadBuffer), and null for 100 and above. *pnSize must hold the input size.
int UnpackDocumentPayload(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnSize);
// The same with another unpack limit.
int UnpackDocumentPayloadLimited(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnSize, UINT nLimit);
void ReleasePayloadBuffer(BYTE* pBuffer);

// The tests read at least kPayloadProbeChars bytes (kPackedMarkerSize for IsPackedImage).
BOOL IsBase64PlainImage(const char* pData);
BOOL IsPackedImage(const BYTE* pData);
BOOL IsBase64PackedImage(const char* pData);

// A fresh empty "~lm" file in the private temporary folder; pszOut takes MAX_PATH units.
BOOL MakePayloadTempFileName(LPWSTR pszOut);
// The whole decompressed content of a gzip file (native path); FALSE when the file is empty,
// unreadable, damaged or would decompress past nLimit bytes. The buffer is released with
// ReleasePayloadBuffer.
BOOL GzipReadFile(const char* pszPath, BYTE** ppOut, UINT* pnSize, UINT nLimit = kPayloadUnpackLimit);

// The program's other zlib wrappers. A size-prefixed buffer: int32 size, then a zlib stream.
BOOL CompressSizedBuffer(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnOutSize);
// Accepted only when the stream gives exactly the stored size, which must be within nLimit.
BOOL UncompressSizedBuffer(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnOutSize,
                           UINT nLimit = kPayloadUnpackLimit);
// A gzip file of the buffer (native path), at the default level and strategy.
BOOL GzipWriteBuffer(const char* pszPath, const BYTE* pData, UINT nSize);
