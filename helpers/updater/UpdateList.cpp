/*
 * Turns the raw bytes of an update list into entries, or into one error for the whole list. The
 * bytes become lines, each line up to six fields, and each set of six an UpdateEntry that has to
 * pass IsSafeEntry before it is kept. The checks work on the text alone and look at nothing on
 * disk. Nothing is shared between calls; a subfolder is meant to pass the checks in its listed
 * form, before its backslashes are turned round for native use.
 */
#include "helpers/updater/UpdateList.h"

#include <algorithm>

#include "platform/base/String.h"

namespace fenwold {

namespace {

// The list's text in lines, carriage returns and NULs left out; false without the mark.
bool SplitLines(std::string_view bytes, std::vector<std::u16string>& arrLines)
{
    // The casts matter where char is signed: 0xFF would then compare as -1 and the mark would not
    // be found.
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xFE)
        return false;
    std::u16string strLine;
    // Steps over whole two-byte units after the mark; an odd last byte is dropped. Of 7 bytes, the
    // pairs at 2 and 4 are read and byte 6 is not.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (c == u'\r' || c == 0)
            continue;
        if (c == u'\n') {
            arrLines.push_back(std::move(strLine));
            strLine.clear();
            continue;
        }
        // Characters past the limit are dropped while the line goes on, so an overlong line stays
        // one line and is not split in two.
        if (strLine.size() < kMaxListLine)
            strLine.push_back(c);
    }
    if (!strLine.empty())
        arrLines.push_back(std::move(strLine));
    return true;
}

// The fields are views into the line, which must outlive them. A field counts once a comma follows
// it, so "a,b" gives just "a".
std::vector<std::u16string_view> SplitFields(std::u16string_view line)
{
    std::vector<std::u16string_view> arrFields;
    size_t nStart = 0;
    while (arrFields.size() < 6) {
        const size_t nComma = line.find(u',', nStart);
        if (nComma == std::u16string_view::npos)
            break;
        arrFields.push_back(line.substr(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    return arrFields;  // six fields when the line has six commas; the seventh is not read
}

// A cut name does not slip through: a 256-character local name has a 260-character server name,
// which is cut to 259 and then fails the length test in IsSafeEntry.
std::u16string Field(std::u16string_view field)
{
    return std::u16string(field.substr(0, kMaxListField));
}

bool HasControlCharacter(const std::u16string& str)
{
    return std::any_of(str.begin(), str.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

// A relative path whose parts are all plain names: no "." or "..", no root, drive or stream.
bool IsPlainRelativePath(const std::u16string& strPath, bool bMayBeEmpty)
{
    if (strPath.empty())
        return bMayBeEmpty;
    if (HasControlCharacter(strPath) || strPath.find(u':') != std::u16string::npos)
        return false;
    if (strPath.front() == u'/' || strPath.front() == u'\\')
        return false;
    size_t nStart = 0;
    // Both slashes separate parts, so "..\" is caught as well as "../". One separator at the end
    // passes, since "a/b/" stops after "b", but "a//b" has an empty part and is refused.
    while (nStart < strPath.size()) {
        size_t nEnd = strPath.find_first_of(u"/\\", nStart);
        if (nEnd == std::u16string::npos)
            nEnd = strPath.size();
        const std::u16string_view part(strPath.data() + nStart, nEnd - nStart);
        if (part.empty() || part == u"." || part == u"..")
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

bool IsFileName(const std::u16string& strName)
{
    return IsPlainRelativePath(strName, false) && strName.find_first_of(u"/\\") == std::u16string::npos;
}

bool IsSha256Hex(const std::u16string& strDigest)
{
    return strDigest.size() == 64 && std::all_of(strDigest.begin(), strDigest.end(), [](char16_t c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

bool EndsWithSeparator(const std::u16string& str, char16_t cSeparator)
{
    return str.empty() || str.back() == cSeparator;
}

}  // namespace

int32_t ParseListedSize(std::u16string_view field)
{
    size_t i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    bool bNegative = false;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-'))
        bNegative = field[i++] == u'-';
    int64_t nValue = 0;
    // Clamping at each digit keeps the product far inside 64 bits, however many digits come:
    // "99999999999" gives 2147483647.
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
        nValue = std::min<int64_t>(nValue * 10 + (field[i] - u'0'), INT32_MAX);
    return static_cast<int32_t>(bNegative ? -nValue : nValue);
}

bool IsSafeEntry(const UpdateEntry& entry)
{
    if (!IsFileName(entry.strLocalName) || !IsFileName(entry.strServerName))
        return false;
    // For "a.dll" the server name must have 5 + 4 characters and begin with "a.dll", as
    // "a.dll.gz_" does.
    if (entry.strServerName.size() != entry.strLocalName.size() + 4 ||
        entry.strServerName.compare(0, entry.strLocalName.size(), entry.strLocalName) != 0)
        return false;
    if (!IsPlainRelativePath(entry.strServerSubfolder, true) || !EndsWithSeparator(entry.strServerSubfolder, u'/'))
        return false;
    if (!IsPlainRelativePath(entry.strLocalSubfolder, true) || !EndsWithSeparator(entry.strLocalSubfolder, u'\\'))
        return false;
    return IsSha256Hex(entry.strDigest) && entry.nListedSize > 0;
}

ListResult ReadUpdateList(std::string_view bytes)
{
    ListResult result;
    std::vector<std::u16string> arrLines;
    if (!SplitLines(bytes, arrLines)) {
        result.error = ListError::NoByteOrderMark;
        return result;
    }
    for (size_t nLine = 0; nLine < arrLines.size(); ++nLine) {
        // Lines after the first empty one are neither read nor checked.
        if (arrLines[nLine].empty())
            break;
        const std::vector<std::u16string_view> arrFields = SplitFields(arrLines[nLine]);
        if (arrFields.size() < 6)
            continue;
        UpdateEntry entry;
        entry.strServerName = Field(arrFields[0]);
        entry.strLocalName = Field(arrFields[1]);
        entry.nListedSize = ParseListedSize(arrFields[2]);
        entry.strServerSubfolder = Field(arrFields[3]);
        entry.strDigest = Field(arrFields[4]);
        entry.strLocalSubfolder = Field(arrFields[5]);
        if (!IsSafeEntry(entry)) {
            result.error = ListError::UnsafeEntry;
            // Skipped lines count too, so the number matches the line in the list's text.
            result.nLine = static_cast<int>(nLine) + 1;
            result.arrEntries.clear();
            return result;
        }
        result.arrEntries.push_back(std::move(entry));
    }
    return result;
}

std::string NativeSubfolder(const std::u16string& strSubfolder)
{
    std::u16string str = strSubfolder;
    std::replace(str.begin(), str.end(), u'\\', u'/');
    return Utf16ToUtf8(str.c_str(), static_cast<int>(str.size()));
}

}  // namespace fenwold
