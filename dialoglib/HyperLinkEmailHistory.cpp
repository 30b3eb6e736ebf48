/*
 * Turns the list of used mail links into one registry value and back. Reading queries the value in
 * two steps and hands its bytes to the parser, where a bounds-checked reader takes the count and
 * then link by link; one link that does not fit rejects the whole value. Writing runs the other
 * way, building the bytes in a vector before they are stored. Both directions share the escape
 * constants, whose types set how many bytes each marker takes.
 */
#include "dialoglib/HyperLinkEmailHistory.h"

#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/Registry.h"

namespace email_history {

constexpr BYTE kLengthEscape = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kWordEscape = 0xFFFF;
constexpr DWORD kDwordEscape = 0xFFFFFFFF;

// Reads little-endian values off the value's bytes, never past its end.
class CValueReader {
public:
    CValueReader(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    size_t Left() const { return m_nSize - m_nPos; }
    bool Take(void* pOut, size_t nBytes)
    {
        if (nBytes > Left())
            return false;
        std::memcpy(pOut, m_pData + m_nPos, nBytes);
        m_nPos += nBytes;
        return true;
    }
    const BYTE* Here() const { return m_pData + m_nPos; }
    // Moves on without a check, so the caller must have compared with Left() first; going past the
    // end would make Left() wrap round to a huge size.
    void Skip(size_t nBytes) { m_nPos += nBytes; }

private:
    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

// The stepped length after its first byte: a byte, else a word, a dword, a qword.
bool ReadSteppedLength(CValueReader& in, BYTE byFirst, ULONGLONG& nLength)
{
    // Each step's highest value means that a wider field follows: the byte 0x05 is a length of 5,
    // while 0xFF 0x2C 0x01 goes on to the word 0x012C, which is 300.
    if (byFirst < kLengthEscape) {
        nLength = byFirst;
        return true;
    }
    WORD w = 0;
    if (!in.Take(&w, sizeof(w)))
        return false;
    if (w < kWordEscape) {
        nLength = w;
        return true;
    }
    DWORD dw = 0;
    if (!in.Take(&dw, sizeof(dw)))
        return false;
    if (dw < kDwordEscape) {
        nLength = dw;
        return true;
    }
    return in.Take(&nLength, sizeof(nLength));
}

bool ReadLink(CValueReader& in, CString& strLink)
{
    BYTE by = 0;
    if (!in.Take(&by, 1))
        return false;
    bool bUnicode = false;
    // The mark lies in the data as 0xFE 0xFF, low byte first. After it the length starts over with
    // a byte of its own and counts UTF-16 units instead of bytes.
    if (by == kLengthEscape && in.Left() >= 2 && in.Here()[0] == (kUnicodeMark & 0xFF) && in.Here()[1] == (kUnicodeMark >> 8)) {
        bUnicode = true;
        in.Skip(2);
        if (!in.Take(&by, 1))
            return false;
    }
    ULONGLONG nLength = 0;
    if (!ReadSteppedLength(in, by, nLength))
        return false;
    const size_t nUnit = bUnicode ? sizeof(WCHAR) : 1;
    // Dividing the bytes left avoids the overflow that multiplying a 64-bit length could cause:
    // with 11 bytes left, at most 5 UTF-16 units pass. After this test the Take and Skip below
    // stay within the data.
    if (nLength > in.Left() / nUnit)
        return false;
    const size_t nBytes = static_cast<size_t>(nLength) * nUnit;
    if (bUnicode) {
        std::u16string strUnits(static_cast<size_t>(nLength), u'\0');
        (void)in.Take(strUnits.data(), nBytes);
        strLink = CString(strUnits.data(), static_cast<int>(strUnits.size()));
        return true;
    }
    const auto* pBytes = reinterpret_cast<const char*>(in.Here());
    in.Skip(nBytes);
    const int nWide = MultiByteToWideChar(kAnsiCodePage, 0, pBytes, static_cast<int>(nBytes), nullptr, 0);
    strLink.Empty();
    if (nWide > 0) {
        MultiByteToWideChar(kAnsiCodePage, 0, pBytes, static_cast<int>(nBytes), strLink.GetBuffer(nWide), nWide);
        strLink.ReleaseBuffer(nWide);
    }
    return true;
}

void Append(std::vector<BYTE>& arr, const void* p, size_t n)
{
    const auto* pBytes = static_cast<const BYTE*>(p);
    arr.insert(arr.end(), pBytes, pBytes + n);
}

template <typename Value>
void AppendValue(std::vector<BYTE>& arr, Value value)
{
    // The type decides the bytes written: kLengthEscape gives one, kUnicodeMark two, so changing a
    // constant's type changes the stored format.
    Append(arr, &value, sizeof(value));
}

void AppendLink(std::vector<BYTE>& arr, const CString& strLink)
{
    const auto nLength = static_cast<ULONGLONG>(strLink.GetLength());
    AppendValue(arr, kLengthEscape);
    AppendValue(arr, kUnicodeMark);
    // 5 units are written as FF FE FF 05 and 10 bytes of text, 300 units as FF FE FF FF 2C 01 and
    // 600 bytes.
    if (nLength < kLengthEscape) {
        AppendValue(arr, static_cast<BYTE>(nLength));
    } else {
        AppendValue(arr, kLengthEscape);
        if (nLength < kWordEscape) {
            AppendValue(arr, static_cast<WORD>(nLength));
        } else {
            AppendValue(arr, kWordEscape);
            AppendValue(arr, static_cast<DWORD>(nLength));
        }
    }
    Append(arr, strLink.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
}

} // namespace email_history

std::optional<std::vector<CString>> ParseEmailHistory(const BYTE* pData, size_t nSize)
{
    using namespace email_history;
    if (pData == nullptr)
        return std::nullopt;
    CValueReader in(pData, nSize);
    DWORD nCount = 0;
    // Every link takes a byte at least, so a count beyond the bytes left is no history.
    if (!in.Take(&nCount, sizeof(nCount)) || nCount > in.Left())
        return std::nullopt;
    std::vector<CString> arrLinks;
    arrLinks.reserve(nCount < kEmailHistoryMaxEntries ? nCount : kEmailHistoryMaxEntries);
    // Of 130 links the first 30 are dropped. They still have to be read, because a link's start is
    // known only from the end of the one before.
    const DWORD nSkipped = nCount > kEmailHistoryMaxEntries ? static_cast<DWORD>(nCount - kEmailHistoryMaxEntries) : 0;
    for (DWORD n = 0; n < nCount; ++n) {
        CString strLink;
        if (!ReadLink(in, strLink))
            return std::nullopt;
        if (n >= nSkipped)
            arrLinks.push_back(strLink);
    }
    return arrLinks;
}

std::vector<BYTE> SerializeEmailHistory(const std::vector<CString>& arrLinks)
{
    using namespace email_history;
    const size_t nFirst = arrLinks.size() > kEmailHistoryMaxEntries ? arrLinks.size() - kEmailHistoryMaxEntries : 0;
    std::vector<BYTE> arr;
    AppendValue(arr, static_cast<DWORD>(arrLinks.size() - nFirst));
    for (size_t n = nFirst; n < arrLinks.size(); ++n)
        AppendLink(arr, arrLinks[n]);
    return arr;
}

std::vector<CString> ReadEmailHistory()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return {};
    DWORD dwType = 0;
    DWORD cbData = 0;
    std::vector<BYTE> arrData;
    // The whole value, however long: its size first.
    if (RegQueryValueEx(hKey, kEmailLinkHistoryValue, nullptr, &dwType, nullptr, &cbData) == ERROR_SUCCESS && dwType == REG_BINARY) {
        arrData.resize(cbData);
        // The value may have changed between the two queries. A failed second one may also report
        // a larger size, so the buffer is emptied then and not resized to it.
        if (RegQueryValueEx(hKey, kEmailLinkHistoryValue, nullptr, &dwType, arrData.data(), &cbData) != ERROR_SUCCESS ||
            dwType != REG_BINARY)
            arrData.clear();
        arrData.resize(arrData.empty() ? 0 : cbData);
    }
    RegCloseKey(hKey);
    std::optional<std::vector<CString>> arrLinks = ParseEmailHistory(arrData.data(), arrData.size());
    return arrLinks ? std::move(*arrLinks) : std::vector<CString>{};
}

BOOL WriteEmailHistory(const std::vector<CString>& arrLinks)
{
    HKEY hKey = nullptr;
    // An existing key keeps its kind; one created here is volatile, so it lasts until the user's
    // registry hive is unloaded.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS &&
        RegCreateKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                       nullptr) != ERROR_SUCCESS)
        return FALSE;
    const std::vector<BYTE> arrValue = SerializeEmailHistory(arrLinks);
    const LONG nResult = RegSetValueEx(hKey, kEmailLinkHistoryValue, 0, REG_BINARY, arrValue.data(), static_cast<DWORD>(arrValue.size()));
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS ? TRUE : FALSE;
}
