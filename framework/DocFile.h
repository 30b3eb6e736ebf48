#pragma once
// The document file image: the 2048-byte header with its checks, the 4096-byte summary, and
// the roads that save a document to a file and open one from it.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CDocData;
class CFile;

constexpr DWORD kDocFileMagic = 0xA902279Fu;
constexpr WORD kDocHeaderSize = 2048;
constexpr UINT kDocSummarySize = 4096;
// Writer and minimum reader version of files this program writes (kDocWriterVersion).
constexpr DWORD kDocFileVersion = 0x08070102u;
// Files of this writer version and below are read by the older reader.
constexpr DWORD kDocOldWriterVersion = 0x07010101u;
// The length field may differ from the file's length by this much.
constexpr UINT kDocLengthTolerance = 16;
// Checksum A is the header's byte sum minus this; checksum B a CRC-32 started from this seed.
constexpr DWORD kDocHeaderSumConstant = 0x4C4D4844u;
constexpr DWORD kDocHeaderCrcSeed = 0x5EED1A5Fu;
constexpr BYTE kDocHeaderFill = 0xFF;
constexpr BYTE kDocOptionBytes[4] = {0x20, 0xA0, 0x21, 0x21};

// Check flags.
constexpr UINT kDocCheckLength = 0x01;
constexpr UINT kDocCheckMagic = 0x02;
constexpr UINT kDocCheckReserved = 0x04;
constexpr UINT kDocCheckVersion = 0x08;
constexpr UINT kDocCheckChecksum = 0x10;
// The flags that mean damage rather than a changed header.
constexpr UINT kDocCheckDamage = kDocCheckLength | kDocCheckMagic | kDocCheckReserved;

// Messages of the header verdict.
constexpr UINT IDS_DOC_DAMAGED = 1308;
// The temporary folder (%1) takes no file: a deck's embedded files cannot be laid out there.
constexpr UINT IDS_TEMP_FOLDER_UNWRITABLE = 34083;
constexpr UINT IDS_DOC_HEADER_DAMAGED = 1309;
constexpr UINT IDS_DOC_NEWER_VERSION = 1310;

struct DOCFILEHEADER {
    DWORD dwMagic;
    WORD wHeaderSize;
    WORD wReserved;
    DWORD dwWriterVersion;
    DWORD dwMinReaderVersion;
    DWORD dwFileLength;
    DWORD dwChecksumA;
    DWORD dwChecksumB;
    BYTE abZero[20];
    LONG nMinusOne;
    // Offset of the preview block from the file start; -1 when there is none.
    LONG nPreviewOffset;
    // Each byte: a 4-bit value (bits 0-3), a 3-bit value (bits 4-6) and a flag (bit 7).
    BYTE abOptions[4];
    DWORD dwZero;
    BYTE abFill[1984];

    void Reset();
    void ResetOptions();
    // Stores the length and recomputes checksum A, then B; TRUE when any of them changed.
    BOOL UpdateChecksums(UINT nFileLength);
    // nActualLength (UINT)-1: no length check.
    UINT Check(UINT nActualLength) const;
    BOOL IsVersionReadable() const;
};
static_assert(sizeof(DOCFILEHEADER) == kDocHeaderSize);
static_assert(offsetof(DOCFILEHEADER, dwChecksumA) == 20 && offsetof(DOCFILEHEADER, nPreviewOffset) == 52 &&
              offsetof(DOCFILEHEADER, abOptions) == 56 && offsetof(DOCFILEHEADER, abFill) == 64);

constexpr int kSummaryTextCount = 9;
constexpr BYTE kSummaryFormatUnicode = 1;

// Nine UTF-16 texts with their NUL and the format byte; the rest of the block is zero.
struct DOCSUMMARY {
    WCHAR szTitle[128];
    WCHAR szSubject[128];
    WCHAR szAuthor[128];
    WCHAR szOrganization[128];
    WCHAR szComments[512];
    WCHAR szKeywords[128];
    WCHAR szCategory[128];
    WCHAR szManager[128];
    WCHAR szTemplate[128];
    BYTE byFormat;
    BYTE abZero[1023];

    void Clear();
    // Texts written in the ANSI code page become UTF-16, each cut to its field.
    void ConvertFromAnsi();
};
static_assert(sizeof(DOCSUMMARY) == kDocSummarySize);
static_assert(offsetof(DOCSUMMARY, szAuthor) == 512 && offsetof(DOCSUMMARY, szOrganization) == 768 &&
              offsetof(DOCSUMMARY, szKeywords) == 2048 && offsetof(DOCSUMMARY, byFormat) == 3072);

// How the save road treats embedded files: only those the written objects mark, or every
// entry of the store.
enum class EmbeddedFileSave { Referenced, Every };

// A document image built in memory: the bytes a save writes to the file.
class CDocImage {
public:
    CDocImage() = default;
    ~CDocImage();
    CDocImage(const CDocImage&) = delete;
    CDocImage& operator=(const CDocImage&) = delete;

    const BYTE* Data() const { return m_pData; }
    size_t Size() const { return m_nSize; }
    // Takes over a block from the memory file the image was built in (freed with free).
    void Adopt(BYTE* pData, size_t nSize);

private:
    BYTE* m_pData = nullptr;  // owned
    size_t m_nSize = 0;
};

// Builds the image a save writes, header checksums included; pszPath names the document in
// messages. FALSE (with a message where the system has one) when it could not be built.
[[nodiscard]] BOOL BuildDocumentImage(CDocData& doc, LPCWSTR pszPath, EmbeddedFileSave mode, CDocImage& image);
// Builds the image in memory and writes it to a temporary file next to the target, which
// replaces the target only once it is complete: the previous file survives any failure.
// FALSE (with a message where the system has one) when the document could not be saved.
[[nodiscard]] BOOL SaveDocumentFile(CDocData& doc, LPCWSTR pszPath, EmbeddedFileSave mode = EmbeddedFileSave::Referenced);
// Reads the file, unpacks a packed form and reads the image into a freshly made, initialised
// document data. A plain document's header is checked before the rest is read: when its
// length is not the file's (within kDocLengthTolerance) the file is refused as damaged at
// once. FALSE after the user has been told; the data is then to be discarded.
[[nodiscard]] BOOL OpenDocumentFile(CDocData& doc, LPCWSTR pszPath);
// The same over a file already open for reading, from its start.
[[nodiscard]] BOOL OpenDocumentFromFile(CDocData& doc, CFile& file);
// The same over an image in memory.
[[nodiscard]] BOOL OpenDocumentImage(CDocData& doc, const BYTE* pData, UINT nSize);
