// The e-mail history's stored value: both string forms read, every count and length checked
// against the data, the newest hundred kept, and the registry value under the user's key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialoglib/HyperLinkEmailHistory.h"
#include "platform/base/Registry.h"

namespace hyperlink_email_history_test {

// Builds the value's leading count, four bytes with the lowest first: 130 gives 82 00 00 00.
std::vector<BYTE> Count(DWORD n) { return {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)}; }

// Appends an 8-bit string in its short form, one length byte and then the text. The text has to
// stay under 255 bytes, since 0xFF as the first byte opens the longer forms.
void AppendAnsi(std::vector<BYTE>& arr, const std::vector<BYTE>& arrText)
{
    arr.push_back(static_cast<BYTE>(arrText.size()));
    arr.insert(arr.end(), arrText.begin(), arrText.end());
}

std::vector<std::string> Utf8(const std::vector<CString>& arr)
{
    std::vector<std::string> out;
    for (const CString& str : arr)
        out.push_back(Utf16ToUtf8(str));
    return out;
}

// Writes raw bytes under the user's key, creating it if needed. The type is a parameter so that a
// value of the wrong type can be stored too.
void StoreValue(const std::vector<BYTE>& arr, DWORD dwType = REG_BINARY)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kEmailLinkHistoryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(hKey, kEmailLinkHistoryValue, 0, dwType, arr.data(), static_cast<DWORD>(arr.size())), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

TEST(EmailHistoryValue, BothStringFormsAndEveryLengthStepReadBack)
{
    // One link per length step: 25 units fit a byte, 300 need the word, 70000 exceed 65535 and
    // need the double word, and the last link is empty.
    const std::vector<CString> arrLinks = {u"mailto:li@x.cn?subject=周报", CString(u'a', 300), CString(u'b', 70000), CString()};
    const std::vector<BYTE> arr = SerializeEmailHistory(arrLinks);
    // The 300-unit link's length takes the word step: 0xFF 0xFFFE 0xFF then 300.
    const size_t nSecond = 4 + 4 + 2 * 25;
    // Offset 58 skips the 4-byte count, the first link's 4-byte prefix and its 25 two-byte units.
    // The final 2C 01 is 300, low byte first.
    EXPECT_EQ(std::vector<BYTE>(arr.begin() + nSecond, arr.begin() + nSecond + 6), (std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
    const auto arrRead = ParseEmailHistory(arr.data(), arr.size());
    ASSERT_TRUE(arrRead.has_value());
    EXPECT_EQ(Utf8(*arrRead), Utf8(arrLinks));

    // 8-bit links are code page 936: "周" is D6 DC.
    std::vector<BYTE> ansi = Count(2);
    AppendAnsi(ansi, {'m', 0xD6, 0xDC});
    // An empty link is a lone 0 length byte and must come back as an entry, not be dropped.
    AppendAnsi(ansi, {});
    const auto arrAnsi = ParseEmailHistory(ansi.data(), ansi.size());
    ASSERT_TRUE(arrAnsi.has_value());
    EXPECT_EQ(Utf8(*arrAnsi), (std::vector<std::string>{"m周", ""}));
}

TEST(EmailHistoryValue, CountsAndLengthsBeyondTheDataReadAsNoHistory)
{
    // Six zero bytes follow a count of over four billion. Each reads as an empty link, so the data
    // runs out long before the count does.
    std::vector<BYTE> arrHuge = Count(0xFFFFFFFF);
    arrHuge.resize(10, 0);
    std::vector<BYTE> arrLong = Count(1);
    // The length climbs through the byte and word steps to the four-byte one and then claims far
    // more units than the bytes left over.
    arrLong.insert(arrLong.end(), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0});
    // Promises two links; the second gives a length of 5 with no text after it.
    std::vector<BYTE> arrCut = Count(2);
    AppendAnsi(arrCut, {'a'});
    arrCut.push_back(5);
    // Adds the shortest cases: no data, three bytes where the count needs four, and a count of 1
    // with no link behind it.
    const std::vector<std::vector<BYTE>> kBad = {{}, {1, 0, 0}, arrHuge, arrLong, arrCut, Count(1)};
    for (const auto& arr : kBad) {
        SCOPED_TRACE(arr.size());
        EXPECT_FALSE(ParseEmailHistory(arr.data(), arr.size()).has_value());
    }
    // A count of 0 is a valid, empty history, which is why the parser's answer is an optional: no
    // value means unreadable.
    const auto arrNone = ParseEmailHistory(Count(0).data(), 4);
    ASSERT_TRUE(arrNone.has_value());
    EXPECT_TRUE(arrNone->empty());
}

TEST(EmailHistoryValue, OnlyTheNewestHundredAreKept)
{
    std::vector<CString> arrLinks;
    for (int n = 0; n < 130; ++n)
        arrLinks.push_back(CString(u"mailto:") + CString(static_cast<WCHAR>(u'0' + n % 10)));
    arrLinks.back() = u"newest";
    std::vector<BYTE> arr = Count(130);
    const std::vector<BYTE> arrBody = SerializeEmailHistory(arrLinks);
    // The count's low byte, 100, shows that the limit is applied on writing as well as on reading.
    EXPECT_EQ(arrBody[0], 100);
    // A stored value of 130 reads as its last 100.
    for (const CString& str : arrLinks) {
        // Each link is serialized alone and its 4-byte count cut off, so the joined bodies make a
        // value of 130 entries that SerializeEmailHistory itself would have shortened.
        const std::vector<BYTE> one = SerializeEmailHistory({str});
        arr.insert(arr.end(), one.begin() + 4, one.end());
    }
    const auto arrRead = ParseEmailHistory(arr.data(), arr.size());
    ASSERT_TRUE(arrRead.has_value());
    ASSERT_EQ(arrRead->size(), 100u);
    // 130 stored less 100 kept drops links 0 to 29, so index 30 comes first.
    EXPECT_EQ(Utf16ToUtf8(arrRead->front()), Utf16ToUtf8(arrLinks[30]));
    EXPECT_EQ(Utf16ToUtf8(arrRead->back()), "newest");
}

TEST(EmailHistoryValue, TheUsersValueIsReadAtFullSizeAndAnotherTypeReadsAsEmpty)
{
    // The test works on the current user's registry, so it removes the key both here and at its
    // end.
    RegDeleteTree(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    EXPECT_TRUE(ReadEmailHistory().empty());
    std::vector<BYTE> arr = SerializeEmailHistory({u"mailto:a?subject=", u"mailto:b?subject=", u"mailto:c?subject="});
    // Padded with zeros to 5000 bytes. The count of 3 decides where reading stops, and the padding
    // must not turn into empty links.
    arr.resize(5000, 0);
    StoreValue(arr);
    EXPECT_EQ(Utf8(ReadEmailHistory()), (std::vector<std::string>{"mailto:a?subject=", "mailto:b?subject=", "mailto:c?subject="}));
    // The same readable bytes again; only the type differs, and that alone must make the history
    // empty.
    StoreValue(arr, REG_SZ);
    EXPECT_TRUE(ReadEmailHistory().empty());
    // Writing over the REG_SZ value has to restore a readable type, or the next read would be
    // empty again.
    ASSERT_TRUE(WriteEmailHistory({u"mailto:z?subject="}));
    EXPECT_EQ(Utf8(ReadEmailHistory()), (std::vector<std::string>{"mailto:z?subject="}));
    RegDeleteTree(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
    RegDeleteKey(HKEY_CURRENT_USER, kEmailLinkHistoryKey);
}

} // namespace hyperlink_email_history_test
