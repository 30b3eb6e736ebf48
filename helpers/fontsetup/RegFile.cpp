/*
 * Turns the bytes of a registry settings file into a list of changes, without touching the
 * registry itself. ReadRegFile checks the size, decodes the bytes to UTF-16, splits them into
 * numbered logical lines and hands these to CReader, which reads them from top to bottom. A key
 * line sets the current key, and the value lines after it belong to that key, so the order of the
 * list is the order of the file. The first line that cannot be read ends the run, and the caller
 * then gets an error with its line number and an empty list.
 */
#include "helpers/fontsetup/RegFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/base/Registry.h"
#include "platform/base/String.h"

namespace fontsetup {

namespace {

constexpr char16_t kHeader5[] = u"Windows Registry Editor Version 5.00";
constexpr char16_t kHeader4[] = u"REGEDIT4";
constexpr char16_t kRootLong[] = u"HKEY_CURRENT_USER";
constexpr char16_t kRootShort[] = u"HKCU";

// Folds A to Z only; other letters stay as they are, so comparisons do not depend on the locale.
char16_t Lower(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return Lower(x) == Lower(y);
           });
}

std::u16string_view Trim(std::u16string_view str)
{
    while (!str.empty() && (str.front() == u' ' || str.front() == u'\t'))
        str.remove_prefix(1);
    // The carriage return is taken off only at the end, which is where it is left when a line
    // ending in CR LF is cut at the LF.
    while (!str.empty() && (str.back() == u' ' || str.back() == u'\t' || str.back() == u'\r'))
        str.remove_suffix(1);
    return str;
}

// The file's text: UTF-16 after its byte-order mark, else UTF-8 (with or without its mark).
std::optional<std::u16string> DecodeText(const unsigned char* p, size_t n)
{
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // UTF-16 units take two bytes each, so an odd count means a cut-off file.
        if (n % 2 != 0)
            return std::nullopt;
        std::u16string str;
        str.reserve((n - 2) / 2);
        // Starts behind the mark and puts the low byte first: 41 00 becomes the letter A.
        for (size_t i = 2; i + 1 < n; i += 2)
            str.push_back(static_cast<char16_t>(p[i] | (p[i + 1] << 8)));
        return str;
    }
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        p += 3;
        n -= 3;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(p), n);
    const CString str = Utf8ToUtf16(bytes);
    // Converting back must give the same bytes. Malformed input does not survive the round trip,
    // and so it is refused instead of being imported with replaced characters.
    if (Utf16ToUtf8(str) != bytes)
        return std::nullopt;  // not UTF-8
    return std::u16string(str.GetString(), static_cast<size_t>(str.GetLength()));
}

// A logical line, which may be joined from several lines of the file; nNumber is that of the first
// one, counted from 1.
struct Line {
    std::u16string text;
    int nNumber = 0;
};

// Lines without their ends; a value line ending in a backslash goes on in the next one.
std::vector<Line> SplitLines(const std::u16string& strText)
{
    std::vector<Line> arrLines;
    int nNumber = 0;
    bool bContinues = false;
    size_t nStart = 0;
    // The test is <= so that the text after the last line feed counts as a line too, even when it
    // is empty; nStart then moves past the end and the loop stops.
    while (nStart <= strText.size()) {
        size_t nEnd = strText.find(u'\n', nStart);
        if (nEnd == std::u16string::npos)
            nEnd = strText.size();
        ++nNumber;
        std::u16string_view line = Trim(std::u16string_view(strText).substr(nStart, nEnd - nStart));
        if (bContinues)
            arrLines.back().text += line;
        else
            arrLines.push_back({std::u16string(line), nNumber});
        // Key lines are left out because a backslash is part of a key path; one that ends in a
        // backslash is later refused for its missing bracket.
        bContinues = !arrLines.back().text.empty() && arrLines.back().text.back() == u'\\' &&
                     arrLines.back().text.front() != u'[';
        if (bContinues)
            arrLines.back().text.pop_back();
        nStart = nEnd + 1;
    }
    return arrLines;
}

// Reads the logical lines and carries the current key from one to the next. It keeps references to
// the caller's list and error, so both must outlive it.
class CReader {
public:
    CReader(std::vector<RegChange>& arrChanges, RegFileError& error) : m_arrChanges(arrChanges), m_error(error) {}

    bool Read(const std::vector<Line>& arrLines)
    {
        size_t i = 0;
        while (i < arrLines.size() && arrLines[i].text.empty())
            ++i;
        // The header must match in full, including case. When there are only blank lines there is
        // no line to name, so the error gets number 0.
        if (i == arrLines.size() ||
            (arrLines[i].text != kHeader5 && arrLines[i].text != kHeader4))
            return Fail(i < arrLines.size() ? arrLines[i].nNumber : 0, "not a registry file (no header)");
        for (++i; i < arrLines.size(); ++i) {
            const Line& line = arrLines[i];
            // Set before the line is read, because the short form of Fail and each new change take
            // their number from here.
            m_nLine = line.nNumber;
            if (line.text.empty() || line.text.front() == u';')
                continue;
            const bool bDone = line.text.front() == u'[' ? ReadKeyLine(line.text) : ReadValueLine(line.text);
            if (!bDone)
                return false;
        }
        return true;
    }

private:
    bool Fail(int nLine, const char* pszMessage)
    {
        m_error = {nLine, pszMessage};
        return false;
    }
    bool Fail(const char* pszMessage) { return Fail(m_nLine, pszMessage); }

    bool ReadKeyLine(std::u16string_view text)
    {
        if (text.back() != u']')
            return Fail("a key line must end with ]");
        // The text begins with [ and ends with ], so it has at least two characters and the
        // subtraction cannot wrap.
        text = text.substr(1, text.size() - 2);
        const bool bDelete = !text.empty() && text.front() == u'-';
        if (bDelete)
            text.remove_prefix(1);
        // Without a backslash, root is the whole text; a bare HKCU thus passes the root check and
        // is refused by the next one, so the whole root can never be deleted.
        const size_t nSlash = text.find(u'\\');
        const std::u16string_view root = text.substr(0, nSlash);
        if (!EqualNoCase(root, kRootLong) && !EqualNoCase(root, kRootShort))
            return Fail("only keys of HKEY_CURRENT_USER are taken");
        if (nSlash == std::u16string_view::npos)
            return Fail("only the program's own key and those below it are taken");
        const std::u16string_view path = text.substr(nSlash + 1);
        if (!IsOwnKeyPath(path))
            return Fail("only the program's own key and those below it are taken");
        m_strKey = path;
        // After a deleted key there is no current key, so a value line that follows it is an error
        // until a new key line comes.
        m_bInKey = !bDelete;
        RegChange change;
        change.kind = bDelete ? RegChangeKind::DeleteKey : RegChangeKind::CreateKey;
        change.strKey = m_strKey;
        change.nLine = m_nLine;
        m_arrChanges.push_back(std::move(change));
        return true;
    }

    // The program's own key or one below it, with no empty or overlong part.
    static bool IsOwnKeyPath(std::u16string_view path)
    {
        const std::u16string_view own(kOwnKey);
        if (path.size() < own.size() || !EqualNoCase(path.substr(0, own.size()), own))
            return false;
        // The own key must end here or go on with a backslash; otherwise a neighbour whose name
        // merely begins the same way would be accepted.
        if (path.size() > own.size() && path[own.size()] != u'\\')
            return false;
        size_t nStart = 0;
        // Running up to and including size() makes a trailing backslash count as an empty part,
        // which is refused, as is a doubled one.
        while (nStart <= path.size()) {
            size_t nEnd = path.find(u'\\', nStart);
            if (nEnd == std::u16string_view::npos)
                nEnd = path.size();
            const size_t nPart = nEnd - nStart;
            if (nPart == 0 || nPart > kRegMaxKeyNameLength)
                return false;
            nStart = nEnd + 1;
        }
        return true;
    }

    bool ReadValueLine(std::u16string_view text)
    {
        if (!m_bInKey)
            return Fail("a value before any key it could belong to");
        RegChange change;
        change.strKey = m_strKey;
        change.nLine = m_nLine;
        size_t nAt = 0;
        // The @ stands for the key's default value, so strName stays empty.
        if (text.front() == u'@') {
            nAt = 1;
        } else if (!ReadQuoted(text, nAt, change.strName)) {
            return Fail("a value name must be @ or in double quotes");
        }
        const std::u16string_view rest = Trim(text.substr(nAt));
        if (rest.empty() || rest.front() != u'=')
            return Fail("a value name must be followed by =");
        if (!ReadData(Trim(rest.substr(1)), change))
            return false;
        m_arrChanges.push_back(std::move(change));
        return true;
    }

    // A quoted text from text[nAt] on, with \\ and \" as its only escapes; nAt ends past it.
    static bool ReadQuoted(std::u16string_view text, size_t& nAt, std::u16string& strOut)
    {
        if (nAt >= text.size() || text[nAt] != u'"')
            return false;
        // An escape is stepped over and the character behind it kept, so "a\"b" gives a"b. Any
        // other escape, or a missing closing quote, fails.
        for (size_t i = nAt + 1; i < text.size(); ++i) {
            if (text[i] == u'"') {
                nAt = i + 1;
                return true;
            }
            if (text[i] == u'\\') {
                if (i + 1 >= text.size() || (text[i + 1] != u'\\' && text[i + 1] != u'"'))
                    return false;
                ++i;
            }
            strOut.push_back(text[i]);
        }
        return false;
    }

    bool ReadData(std::u16string_view data, RegChange& change)
    {
        // A bare minus sign, as in "Name"=-, deletes the value.
        if (data == u"-") {
            change.kind = RegChangeKind::DeleteValue;
            return true;
        }
        change.kind = RegChangeKind::SetValue;
        if (!data.empty() && data.front() == u'"')
            return ReadString(data, change);
        if (data.substr(0, 6) == u"dword:")
            return ReadDword(data.substr(6), change);
        if (data.substr(0, 4) == u"hex:") {
            change.dwType = REG_BINARY;
            return ReadHexBytes(data.substr(4), change.arrData);
        }
        if (data.substr(0, 4) == u"hex(") {
            // Since the text starts with "hex(", nClose is at least 4 when found. "hex(2):" gives
            // type 2, while "hex():" has no digits and fails.
            const size_t nClose = data.find(u"):");
            unsigned int nType = 0;
            if (nClose == std::u16string_view::npos || !ParseHex(data.substr(4, nClose - 4), 8, nType))
                return Fail("hex(type): needs a hexadecimal type");
            change.dwType = nType;
            return ReadHexBytes(data.substr(nClose + 2), change.arrData);
        }
        return Fail("unreadable value: a string, dword:, hex: or hex(type): is expected");
    }

    bool ReadString(std::u16string_view data, RegChange& change)
    {
        size_t nAt = 0;
        std::u16string str;
        // Anything but blanks behind the closing quote makes the line invalid.
        if (!ReadQuoted(data, nAt, str) || !Trim(data.substr(nAt)).empty())
            return Fail("a string value must be one quoted text");
        change.dwType = REG_SZ;
        // The stored data includes the terminating null, as REG_SZ data should, so "ab" takes six
        // bytes.
        str.push_back(u'\0');
        const auto* p = reinterpret_cast<const unsigned char*>(str.data());
        change.arrData.assign(p, p + str.size() * sizeof(char16_t));
        return true;
    }

    bool ReadDword(std::u16string_view digits, RegChange& change)
    {
        unsigned int n = 0;
        if (!ParseHex(digits, 8, n))
            return Fail("dword: needs one to eight hexadecimal digits");
        change.dwType = REG_DWORD;
        const auto value = static_cast<uint32_t>(n);
        // The low byte goes first: dword:1F becomes 1F 00 00 00.
        for (int i = 0; i < 4; ++i)
            change.arrData.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return true;
    }

    bool ReadHexBytes(std::u16string_view list, std::vector<unsigned char>& arrData)
    {
        list = Trim(list);
        // An empty list is valid and gives a value with no data.
        if (list.empty())
            return true;
        size_t nStart = 0;
        while (nStart <= list.size()) {
            size_t nEnd = list.find(u',', nStart);
            if (nEnd == std::u16string_view::npos)
                nEnd = list.size();
            unsigned int nByte = 0;
            const std::u16string_view digits = Trim(list.substr(nStart, nEnd - nStart));
            // Exactly two digits are needed, so "1" is refused. So is "01," because the loop runs
            // once more on the empty text behind the comma.
            if (digits.size() != 2 || !ParseHex(digits, 2, nByte))
                return Fail("hex bytes must be pairs of hexadecimal digits separated by commas");
            if (arrData.size() >= kMaxRegFileBytes)
                return Fail("a value larger than a settings file can be");
            arrData.push_back(static_cast<unsigned char>(nByte));
            nStart = nEnd + 1;
        }
        return true;
    }

    // Takes one to nMaxDigits digits of either case. Callers pass 8 at most, which fits 32 bits,
    // so nValue cannot overflow. On a bad digit nValue holds a partial result that must not be
    // used.
    static bool ParseHex(std::u16string_view digits, size_t nMaxDigits, unsigned int& nValue)
    {
        if (digits.empty() || digits.size() > nMaxDigits)
            return false;
        nValue = 0;
        for (char16_t ch : digits) {
            int d = -1;
            if (ch >= u'0' && ch <= u'9')
                d = ch - u'0';
            else if (Lower(ch) >= u'a' && Lower(ch) <= u'f')
                d = Lower(ch) - u'a' + 10;
            if (d < 0)
                return false;
            nValue = nValue * 16 + static_cast<unsigned int>(d);
        }
        return true;
    }

    std::vector<RegChange>& m_arrChanges;
    RegFileError& m_error;
    std::u16string m_strKey;
    bool m_bInKey = false;
    int m_nLine = 0;
};

}  // namespace

bool ReadRegFile(const unsigned char* pBytes, size_t nBytes, std::vector<RegChange>& arrChanges,
                 RegFileError& error)
{
    // Both outputs are reset first, so nothing of an earlier call is left in them.
    arrChanges.clear();
    error = {};
    if (nBytes > kMaxRegFileBytes) {
        error = {0, "larger than a settings file can be"};
        return false;
    }
    const std::optional<std::u16string> text = DecodeText(pBytes, nBytes);
    if (!text) {
        error = {0, "neither UTF-16 with its mark nor UTF-8 text"};
        return false;
    }
    CReader reader(arrChanges, error);
    if (!reader.Read(SplitLines(*text))) {
        // Drops the changes read before the bad line, so that a caller cannot apply half a file.
        arrChanges.clear();
        return false;
    }
    return true;
}

}  // namespace fontsetup
