#pragma once
// Enhanced metafiles: loading from a file or from bytes, the header, copies, and playback into a
// rectangle through the drawing calls of this layer. Also the placeable header that prefixes
// Windows metafiles on disk.

#include "platform/gdi/GdiTypes.h"

using RECTL = RECT;
using SIZEL = SIZE;
using POINTL = POINT;

constexpr DWORD EMR_HEADER = 1;
constexpr DWORD EMR_EOF = 14;
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr DWORD ENHMETA_STOCK_OBJECT = 0x80000000;

// The first record of every enhanced metafile. Older files end the record after szlMillimeters
// (88 bytes) or after bOpenGL (100 bytes); the reader fills what the file lacks with zeros.
struct ENHMETAHEADER {
    DWORD iType;           // EMR_HEADER
    DWORD nSize;           // size of this record in bytes
    RECTL rclBounds;       // inclusive bounds of the drawing, in device units
    RECTL rclFrame;        // inclusive frame of the picture, in 0.01 mm
    DWORD dSignature;      // ENHMETA_SIGNATURE
    DWORD nVersion;
    DWORD nBytes;          // size of the whole metafile
    DWORD nRecords;
    WORD nHandles;         // entries of the object table, entry 0 reserved
    WORD sReserved;
    DWORD nDescription;    // characters of the description
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;       // reference device, in pixels
    SIZEL szlMillimeters;  // reference device, in millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);
static_assert(offsetof(ENHMETAHEADER, rclFrame) == 24);
static_assert(offsetof(ENHMETAHEADER, dSignature) == 40);
static_assert(offsetof(ENHMETAHEADER, nHandles) == 56);
static_assert(offsetof(ENHMETAHEADER, szlDevice) == 72);
static_assert(offsetof(ENHMETAHEADER, szlMillimeters) == 80);
static_assert(offsetof(ENHMETAHEADER, bOpenGL) == 96);

constexpr UINT kEnhMetaHeaderMinSize = 88;

// From a file (the path in the system's form); null when the file is missing or not a metafile.
[[nodiscard]] HENHMETAFILE GetEnhMetaFileW(LPCWSTR pszFileName);
[[nodiscard]] HENHMETAFILE GetEnhMetaFile(LPCWSTR pszFileName);
// From bytes in memory (copied); null for a bad header or a metafile longer than the bytes.
[[nodiscard]] HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pData);
// Copies the header (at most nSize bytes) and returns the bytes copied; with a null buffer
// returns the header's size.
UINT GetEnhMetaFileHeader(HENHMETAFILE hEmf, UINT nSize, ENHMETAHEADER* pHeader);
// Copies the metafile's bytes and returns their count; with a null buffer returns the size.
UINT GetEnhMetaFileBits(HENHMETAFILE hEmf, UINT nSize, BYTE* pBuffer);
// A copy in memory when pszFileName is null, else also written to that file.
[[nodiscard]] HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE hEmf, LPCWSTR pszFileName);
[[nodiscard]] HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hEmf, LPCWSTR pszFileName);
BOOL DeleteEnhMetaFile(HENHMETAFILE hEmf);
// Plays the records so that the frame fills prc (logical units of hDC). The DC's state is the
// same afterwards. FALSE when a record was malformed: what came before it has been drawn.
BOOL PlayEnhMetaFile(HDC hDC, HENHMETAFILE hEmf, const RECT* prc);

// ---- Placeable Windows metafiles ------------------------------------------------------------------
constexpr DWORD PLACEABLE_META_KEY = 0x9AC6CDD7;

#pragma pack(push, 2)
struct PLACEABLEMETAHEADER {
    DWORD dwKey;        // PLACEABLE_META_KEY
    WORD hmf;
    SHORT left;         // bounds in metafile units
    SHORT top;
    SHORT right;
    SHORT bottom;
    WORD wInch;         // metafile units per inch
    DWORD dwReserved;
    WORD wChecksum;     // XOR of the ten words before it
};
#pragma pack(pop)
static_assert(sizeof(PLACEABLEMETAHEADER) == 22);

// Reads the header at the start of the bytes; FALSE when they do not start with one (wrong
// key, too short, a zero inch or empty bounds). A wrong checksum is allowed: writers get it wrong.
BOOL ReadPlaceableMetaHeader(const BYTE* pData, UINT nSize, PLACEABLEMETAHEADER* pHeader);
// The picture size in 0.01 mm of a placeable header.
SIZE GetPlaceableMetaSize(const PLACEABLEMETAHEADER& header);

// A Windows metafile (with or without its placeable header) as an enhanced metafile, so that it
// plays through PlayEnhMetaFile. The picture's extent comes from the placeable header, else
// from the metafile's first window extent. The drawing records, objects, state, clipping, text
// and device-independent bitmaps are taken over; other records are left out. Null when the
// bytes are no metafile or its extent is unknown. hdcRef and pMetaFilePict are not used.
[[nodiscard]] HENHMETAFILE SetWinMetaFileBits(UINT nSize, const BYTE* pData, HDC hdcRef, const void* pMetaFilePict);
