// The header and summary records of a document file.

#include <cstring>

#include "framework/DocFile.h"
#include "mathkit/Base64.h"
#include "platform/base/String.h"
#include "text/DocTextTables.h"

// DocFile.h spells the version out as a number and the text tables hold their own constant;
// raising one without the other stops the build here.
static_assert(kDocFileVersion == kDocWriterVersion, "one writer version for the whole program");

namespace doc_file_header {

// Both sizes are needed to walk the texts in a loop: nOffset counts bytes from the start of the
// record, nUnits counts WCHARs with the closing NUL included.
struct SummaryField {
    size_t nOffset;
    size_t nUnits;
};
constexpr SummaryField kSummaryFields[kSummaryTextCount] = {
    {offsetof(DOCSUMMARY, szTitle), 128},     {offsetof(DOCSUMMARY, szSubject), 128},
    {offsetof(DOCSUMMARY, szAuthor), 128},    {offsetof(DOCSUMMARY, szOrganization), 128},
    {offsetof(DOCSUMMARY, szComments), 512},  {offsetof(DOCSUMMARY, szKeywords), 128},
    {offsetof(DOCSUMMARY, szCategory), 128},  {offsetof(DOCSUMMARY, szManager), 128},
    {offsetof(DOCSUMMARY, szTemplate), 128},
};

// Both checksum fields are zeroed in a copy, so the result does not depend on what they held and
// comes out the same on saving and on checking. The byte sum is at most 2048 * 255 = 522240, less
// than the constant, so the unsigned subtraction wraps.
DWORD ChecksumA(const DOCFILEHEADER& header)
{
    DOCFILEHEADER copy = header;
    copy.dwChecksumA = 0;
    copy.dwChecksumB = 0;
    return ByteSumChecked(reinterpret_cast<const BYTE*>(&copy), kDocHeaderSize) - kDocHeaderSumConstant;
}

// Over the header as it stands with checksum A filled in.
DWORD ChecksumB(const DOCFILEHEADER& header)
{
    DOCFILEHEADER copy = header;
    copy.dwChecksumB = 0;
    return Crc32UpdateChecked(kDocHeaderCrcSeed, reinterpret_cast<const BYTE*>(&copy), kDocHeaderSize);
}

} // namespace doc_file_header

// Leaves both checksums at zero, so a fresh header fails the checksum test until UpdateChecksums
// has run.
void DOCFILEHEADER::Reset()
{
    std::memset(this, 0, sizeof(*this));
    dwMagic = kDocFileMagic;
    wHeaderSize = kDocHeaderSize;
    dwWriterVersion = kDocFileVersion;
    dwMinReaderVersion = kDocFileVersion;
    dwFileLength = kDocHeaderSize;
    nMinusOne = -1;
    nPreviewOffset = -1;
    ResetOptions();
    std::memset(abFill, kDocHeaderFill, sizeof(abFill));
}

void DOCFILEHEADER::ResetOptions()
{
    std::memcpy(abOptions, kDocOptionBytes, sizeof(abOptions));
    dwZero = 0;
}

BOOL DOCFILEHEADER::UpdateChecksums(UINT nFileLength)
{
    const DWORD dwOldLength = dwFileLength, dwOldA = dwChecksumA, dwOldB = dwChecksumB;
    dwFileLength = nFileLength;
    // A has to be stored before B is computed, because B's CRC covers the field of A.
    dwChecksumA = doc_file_header::ChecksumA(*this);
    dwChecksumB = doc_file_header::ChecksumB(*this);
    return dwOldLength != dwFileLength || dwOldA != dwChecksumA || dwOldB != dwChecksumB;
}

BOOL DOCFILEHEADER::IsVersionReadable() const
{
    // A minimum reader above the file's own writer version is contradictory and refused too. A
    // newer writer alone is no obstacle: writer 0x08080000 with minimum reader 0x08070102 is
    // readable.
    return dwMinReaderVersion <= dwWriterVersion && dwMinReaderVersion <= kDocFileVersion;
}

UINT DOCFILEHEADER::Check(UINT nActualLength) const
{
    UINT nFlags = 0;
    if (nActualLength != static_cast<UINT>(-1)) {
        // The smaller is taken from the larger because the lengths are unsigned. With 5000 stored,
        // an actual 5016 passes and 5017 sets the flag.
        const UINT nDifference = nActualLength > dwFileLength ? nActualLength - dwFileLength : dwFileLength - nActualLength;
        if (nDifference > kDocLengthTolerance)
            nFlags |= kDocCheckLength;
    }
    if (dwMagic != kDocFileMagic || wHeaderSize != kDocHeaderSize)
        nFlags |= kDocCheckMagic;
    if (wReserved != 0)
        nFlags |= kDocCheckReserved;
    if (!IsVersionReadable())
        nFlags |= kDocCheckVersion;
    DOCFILEHEADER copy = *this;
    // Recomputed in a copy with the stored length, so only a differing checksum can make this
    // TRUE; a wrong file length is reported by its own flag alone.
    if (copy.UpdateChecksums(dwFileLength))
        nFlags |= kDocCheckChecksum;
    return nFlags;
}

void DOCSUMMARY::Clear()
{
    std::memset(this, 0, sizeof(*this));
}

// Converts in place without looking at byFormat, so it is meant for records still holding ANSI
// text: in UTF-16 the zero high byte of a Latin letter would end the text after one character.
void DOCSUMMARY::ConvertFromAnsi()
{
    BYTE* pBase = reinterpret_cast<BYTE*>(this);
    for (const auto& field : doc_file_header::kSummaryFields) {
        const size_t nBytes = field.nUnits * sizeof(WCHAR);
        const char* pText = reinterpret_cast<const char*>(pBase + field.nOffset);
        // The search stops at the field's end, so a text without a NUL takes the whole field and
        // does not run into the next one.
        const void* pNul = std::memchr(pText, 0, nBytes);
        const size_t nLength = pNul != nullptr ? static_cast<const char*>(pNul) - pText : nBytes;
        const CString strText(pText, static_cast<int>(nLength));
        // A longer conversion is cut so that the field keeps its NUL.
        const size_t nUnits = std::min(static_cast<size_t>(strText.GetLength()), field.nUnits - 1);
        // The text was copied into strText first, since this wipes its source. A title of 200
        // single-byte letters fits the 256 bytes but is cut to 127 units, and the zeroed last unit
        // is its NUL.
        std::memset(pBase + field.nOffset, 0, nBytes);
        std::memcpy(pBase + field.nOffset, strText.GetString(), nUnits * sizeof(WCHAR));
    }
    byFormat = kSummaryFormatUnicode;
}
