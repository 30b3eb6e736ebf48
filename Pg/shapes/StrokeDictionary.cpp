/*
 * Converts between character codes and index positions, finds the working copy of the dictionary
 * and builds a whole dictionary in memory. The builder lays out a zeroed header and index first,
 * then appends each record and fills in its index entry with the offset from the record base.
 * Numbers are stored low byte first. The path is kept in one static buffer, whose first character
 * tells whether it is set.
 */
#include "Pg/shapes/StrokeDictionary.h"

#include <cstring>

#include "mathkit/ProgramFolders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/String.h"

namespace stroke_dictionary {

constexpr char16_t kFileName[] = u"CStroke.dic";
constexpr int kPathChars = 1024;

WCHAR s_szPath[kPathChars] = {0};

// Copies no terminator; the zeroed buffer behind the text supplies it.
void PutText(std::vector<std::uint8_t>& bytes, size_t nAt, const char* pszText)
{
    std::memcpy(bytes.data() + nAt, pszText, std::strlen(pszText));
}

void PutWord(std::vector<std::uint8_t>& bytes, size_t nAt, WORD w)
{
    bytes[nAt] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[nAt + 1] = static_cast<std::uint8_t>(w >> 8);
}

// The low word goes first, so 0x03010000 is stored as 00 00 01 03.
void PutDword(std::vector<std::uint8_t>& bytes, size_t nAt, DWORD d)
{
    PutWord(bytes, nAt, static_cast<WORD>(d & 0xFFFF));
    PutWord(bytes, nAt + 2, static_cast<WORD>(d >> 16));
}

void AppendWord(std::vector<std::uint8_t>& bytes, WORD w)
{
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
}

// The character record: code, point count, stroke count, stroke table, points.
void AppendRecord(std::vector<std::uint8_t>& bytes, const StrokeDictionaryEntry& entry)
{
    WORD nPoints = 0;
    for (const auto& stroke : entry.arrStrokes)
        nPoints = static_cast<WORD>(nPoints + stroke.size() / 2);
    AppendWord(bytes, entry.wCode);
    AppendWord(bytes, nPoints);
    AppendWord(bytes, static_cast<WORD>(entry.arrStrokes.size()));
    // Each table entry holds the stroke's first point and its point count: strokes of 3 and 2
    // points give (0, 3) and (3, 2), followed by 10 bytes of points.
    WORD nFirst = 0;
    for (const auto& stroke : entry.arrStrokes) {
        AppendWord(bytes, nFirst);
        AppendWord(bytes, static_cast<WORD>(stroke.size() / 2));
        nFirst = static_cast<WORD>(nFirst + stroke.size() / 2);
    }
    // An odd last byte is dropped, as in the counts above: 7 bytes give 3 points and 6 bytes
    // written.
    for (const auto& stroke : entry.arrStrokes)
        bytes.insert(bytes.end(), stroke.begin(), stroke.begin() + static_cast<long>(stroke.size() / 2 * 2));
}

} // namespace stroke_dictionary

int StrokeCodeIndex(WORD wCode)
{
    const int nFirst = wCode >> 8;
    const int nSecond = wCode & 0xFF;
    if (nFirst < 0xB0 || nFirst > 0xF7 || nSecond < 0xA1 || nSecond > 0xFE)
        return -1;
    // Each first byte covers 94 cells: 0xB0A1 gives 0, 0xB1A1 gives 94 and 0xF7FE gives 71 * 94 +
    // 93 = 6767.
    return (nFirst - 0xB0) * kStrokeCodeCells + (nSecond - 0xA1);
}

WORD StrokeCodeAt(int nIndex)
{
    return static_cast<WORD>(((0xB0 + nIndex / kStrokeCodeCells) << 8) | (0xA1 + nIndex % kStrokeCodeCells));
}

ULONGLONG StrokeRecordBase(DWORD nCount)
{
    // For 6768 entries this is 256 + 40608 + 64 = 40928. The 64-bit product keeps a huge count
    // from wrapping.
    return kStrokeIndexOffset + static_cast<ULONGLONG>(kStrokeIndexEntryBytes) * nCount + kStrokeIndexReserved;
}

LPCWSTR StrokeDictionaryPath()
{
    using namespace stroke_dictionary;
    if (s_szPath[0] != 0)
        return s_szPath;
    CString strFolder = GetCommonDataFolder();
    (void)EnsureDirectory(strFolder);
    // No separator is added here, so the common folder's path must end with one; the program
    // folder gets its own below.
    const CString strCopy = strFolder + kFileName;
    CString strShipped = GetProgramFolder();
    strShipped += u"/";
    strShipped += kFileName;
    // An existing working copy holds the author's corrections: it is never overwritten. A
    // failed copy is not reported; the open that follows fails.
    if (::GetFileAttributesW(strCopy) == INVALID_FILE_ATTRIBUTES)
        (void)::CopyFileW(strShipped, strCopy, /*bFailIfExists=*/TRUE);
    // A longer path is cut to 1023 characters to leave room for the terminator.
    const int n = std::min(strCopy.GetLength(), kPathChars - 1);
    std::memcpy(s_szPath, strCopy.GetString(), static_cast<size_t>(n) * sizeof(WCHAR));
    s_szPath[n] = 0;
    return s_szPath;
}

void ResetStrokeDictionaryPath()
{
    // This also empties the string behind pointers handed out earlier, as they point into the same
    // buffer.
    stroke_dictionary::s_szPath[0] = 0;
}

std::vector<std::uint8_t> BuildStrokeDictionary(const std::vector<StrokeDictionaryEntry>& arrEntries)
{
    using namespace stroke_dictionary;
    const DWORD nCount = kStrokeCodeCount;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(StrokeRecordBase(nCount)), 0);
    PutText(bytes, 0, kStrokeSignature);
    PutText(bytes, 64, kStrokeVersionText);
    PutDword(bytes, 80, kStrokeVersion);
    PutDword(bytes, 84, kStrokeVersion);
    PutText(bytes, 128, kStrokeCountText);
    PutDword(bytes, 144, nCount);
    PutText(bytes, 192, kStrokeInfoListText);
    // Taken before any record is appended, so the first record has offset 0 and one after a
    // 24-byte record has 24.
    const size_t nBase = bytes.size();
    for (const StrokeDictionaryEntry& entry : arrEntries) {
        const int nIndex = StrokeCodeIndex(entry.wCode);
        // A code outside the range has no index entry, so its record is left out altogether.
        if (nIndex < 0)
            continue;
        const size_t nAt = kStrokeIndexOffset + kStrokeIndexEntryBytes * static_cast<size_t>(nIndex);
        // If a code comes twice, the later entry takes over the index, and the earlier record
        // stays in the bytes with nothing pointing to it.
        PutWord(bytes, nAt, entry.wCode);
        PutDword(bytes, nAt + 2, static_cast<DWORD>(bytes.size() - nBase));
        AppendRecord(bytes, entry);
    }
    return bytes;
}
